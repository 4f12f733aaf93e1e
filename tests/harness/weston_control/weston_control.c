/* weston_control.c: a module for a headless weston that the Wayland tests start. It gives
 * the compositor an input seat with a keyboard, which a desktop always has and the headless
 * backend lacks, and it answers the test on a control socket, $XDG_RUNTIME_DIR/control:
 * one command a connection, one line, and the answer follows before the socket is closed.
 *
 *   windows            one line a mapped toplevel window:
 *                      "ID X Y WIDTH HEIGHT TITLE", X and Y its top-left corner on the
 *                      screen, WIDTH and HEIGHT its surface's, then the connection closes
 *   close [ID]         asks that window, or every one, to close (xdg_toplevel.close) as a
 *                      close button does; answers the number asked
 *   pixels ID          "ok\n" and the WIDTH x HEIGHT pixels of that window's own content,
 *                      row after row, each a little-endian 0xAARRGGBB word; or a line
 *                      saying why not
 *
 *   sizes ID           "MINW MINH MAXW MAXH WIDTH HEIGHT": the smallest and largest
 *                      size that window asked to keep (xdg_toplevel.set_min_size and
 *                      set_max_size; 0: none), and the size of its window geometry, in
 *                      the same terms (with a title bar that the client draws, if any)
 *   waiting            how many windows the silent shell holds, each waiting for
 *                      the configure that never comes
 *
 * With VERADUNE_SERVER_DECORATIONS=1 in its environment it also offers the xdg-decoration
 * protocol and answers every window that asks with server-side decorations, as the
 * compositors that draw title bars themselves do; it draws none. With
 * VERADUNE_SERVER_DECORATIONS=client it offers the protocol and answers every window
 * with client-side decorations instead, as a compositor does that has no theme of its
 * own to draw them with.
 *
 * With VERADUNE_SILENT_SHELL=1 it hides weston's own xdg_wm_base from clients and offers
 * one of its own, which takes every request and never answers: no window is ever
 * configured, so a client that waits for its first configure waits for ever, as on a
 * compositor that has stopped answering.
 *
 * Each part is a file of its own: the seat (seat.c), the control socket (control_socket.c)
 * and its answers about windows (window_commands.c), the size limits that clients asked
 * for (size_limits.c), the decoration server (decorations.c), the silent shell
 * (silent_shell.c) and the protocol objects that the last two make (objects.c); this file
 * sets them up when weston loads the module and takes them down with the compositor.
 *
 * It builds against libweston 10 and later; the few places where libweston changed are
 * chosen by its major version.
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "weston_control.h"

/* The entry point is weston's, declared in its frontend's header, which the module has no
 * other use for. */
WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);

static void on_destroy(struct wl_listener* listener, void* data)
{
    struct control* control = wl_container_of(listener, control, destroy);
    (void)data;
    wl_list_remove(&control->destroy.link);
    size_limits_stop(control);
    control_socket_close(control);
    seat_remove(control);
    free(control);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    (void)argc;
    (void)argv;
    struct control* control = calloc(1, sizeof *control);
    if (control == NULL)
        return -1;
    control->compositor = compositor;
    if (control_socket_open(control) != 0) {
        weston_log("weston_control: cannot listen on $XDG_RUNTIME_DIR/control: %s\n",
                   strerror(errno));
        free(control);
        return -1;
    }
    seat_add(control);
    decorations_offer(control);
    silent_shell_offer(control);
    size_limits_watch(control);
    control->destroy.notify = on_destroy;
    wl_signal_add(&compositor->destroy_signal, &control->destroy);
    weston_log("weston_control: a seat, and commands on %s\n", control->path);
    return 0;
}
