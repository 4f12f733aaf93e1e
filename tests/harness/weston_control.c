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
 * With VERADUNE_SERVER_DECORATIONS=1 in its environment it also offers the xdg-decoration
 * protocol and answers every window that asks with server-side decorations, as the
 * compositors that draw title bars themselves do; it draws none.
 *
 * It builds against libweston 10 and later; the few places where libweston changed are
 * chosen by its major version.
 */
#include <errno.h>
#include <inttypes.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <libweston/libweston.h>
#include <libweston/version.h>
#if WESTON_VERSION_MAJOR >= 12
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif

#include "xdg-decoration-unstable-v1-server-protocol.h"

/* libweston exports these for its backends, which create the seats; its installed headers
 * do not declare them. The entry point is weston's, declared in its frontend's header, which
 * the module has no other use for. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec,
                      const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);
WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);

struct control {
    struct weston_compositor* compositor;
    struct weston_seat seat;
    int listener;
    char path[sizeof(((struct sockaddr_un*)0)->sun_path)];
    struct wl_event_source* source;
    struct wl_listener destroy;
};

static int send_all(int fd, const void* data, size_t size)
{
    const char* p = data;
    while (size > 0) {
        const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        p += n;
        size -= (size_t)n;
    }
    return 0;
}

static int send_line(int fd, const char* format, ...) __attribute__((format(printf, 2, 3)));
static int send_line(int fd, const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0)
        return -1;
    return send_all(fd, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
}

/* Calls visit for each view of a mapped toplevel window, in stacking order from the top
 * (the desktop shell gives each window one view). Returns how many were visited. */
typedef void (*window_visitor)(struct weston_view* view, struct weston_desktop_surface* window,
                               void* data);
static int for_each_window(struct weston_compositor* compositor, window_visitor visit, void* data)
{
    struct weston_layer* layer;
    int count = 0;
    wl_list_for_each(layer, &compositor->layer_list, link)
    {
        struct weston_view* view;
        wl_list_for_each(view, &layer->view_list.link, layer_link.link)
        {
            struct weston_surface* surface = view->surface;
            if (!weston_surface_is_desktop_surface(surface) || !weston_surface_is_mapped(surface) ||
                !weston_view_is_mapped(view))
                continue;
            visit(view, weston_surface_get_desktop_surface(surface), data);
            ++count;
        }
    }
    return count;
}

static uintptr_t window_id(struct weston_desktop_surface* window)
{
    return (uintptr_t)weston_desktop_surface_get_surface(window);
}

/* A toplevel window's view has no parent: its offset is its place on the screen, a pair of
 * doubles from libweston 12 on. */
#if WESTON_VERSION_MAJOR >= 12
#define VIEW_X(view) ((int)(view)->geometry.pos_offset.x)
#define VIEW_Y(view) ((int)(view)->geometry.pos_offset.y)
#else
#define VIEW_X(view) ((int)(view)->geometry.x)
#define VIEW_Y(view) ((int)(view)->geometry.y)
#endif

/* Every visitor has the same signature; the others write through data. */
/* cppcheck-suppress constParameterCallback */
static void describe(struct weston_view* view, struct weston_desktop_surface* window, void* data)
{
    const int fd = *(const int*)data;
    const char* title = weston_desktop_surface_get_title(window);
    send_line(fd, "%" PRIuPTR " %d %d %d %d %s\n", window_id(window), VIEW_X(view), VIEW_Y(view),
              view->surface->width, view->surface->height, title != NULL ? title : "");
}

struct close_request {
    uintptr_t id; /* 0: every window */
    int asked;
};

static void ask_to_close(struct weston_view* view, struct weston_desktop_surface* window,
                         void* data)
{
    struct close_request* request = data;
    (void)view;
    if (request->id != 0 && request->id != window_id(window))
        return;
    weston_desktop_surface_close(window);
    ++request->asked;
}

struct pixels_request {
    uintptr_t id;
    struct weston_surface* surface; /* the window's, once found */
};

static void find_window(struct weston_view* view, struct weston_desktop_surface* window, void* data)
{
    struct pixels_request* request = data;
    (void)view;
    if (request->id == window_id(window))
        request->surface = weston_desktop_surface_get_surface(window);
}

/* The renderer copies the content that the client attached last as bytes R, G, B, A;
 * each pixel goes out as the little-endian 0xAARRGGBB word, bytes B, G, R, A. */
static void send_pixels(int fd, struct weston_compositor* compositor, uintptr_t id)
{
    struct pixels_request request = {id, NULL};
    for_each_window(compositor, find_window, &request);
    if (request.surface == NULL) {
        send_line(fd, "no window %" PRIuPTR "\n", id);
        return;
    }
    const int width = request.surface->width;
    const int height = request.surface->height;
    const size_t size = (size_t)width * (size_t)height * 4;
    unsigned char* pixels = malloc(size > 0 ? size : 1);
    if (pixels == NULL) {
        send_line(fd, "out of memory\n");
        return;
    }
    if (weston_surface_copy_content(request.surface, pixels, size, 0, 0, width, height) == 0) {
        for (size_t i = 0; i < size; i += 4) {
            const unsigned char red = pixels[i];
            pixels[i] = pixels[i + 2];
            pixels[i + 2] = red;
        }
        if (send_line(fd, "ok\n") == 0)
            send_all(fd, pixels, size);
    } else {
        send_line(fd, "the renderer cannot copy window %" PRIuPTR "\n", id);
    }
    free(pixels);
}

static void answer(struct control* control, int fd, const char* command)
{
    uintptr_t id = 0;
    if (strcmp(command, "windows") == 0) {
        for_each_window(control->compositor, describe, &fd);
    } else if (strcmp(command, "close") == 0 || sscanf(command, "close %" SCNuPTR, &id) == 1) {
        struct close_request request = {id, 0};
        for_each_window(control->compositor, ask_to_close, &request);
        send_line(fd, "%d\n", request.asked);
    } else if (sscanf(command, "pixels %" SCNuPTR, &id) == 1) {
        send_pixels(fd, control->compositor, id);
    } else {
        send_line(fd, "unknown command: %s\n", command);
    }
}

/* The test writes its command at once; a client that does not is dropped after a second
 * rather than holding up the compositor. */
static int on_connection(int fd, uint32_t mask, void* data)
{
    struct control* control = data;
    (void)fd;
    (void)mask;
    const int client = accept(control->listener, NULL, NULL);
    if (client < 0)
        return 0;
    const struct timeval limit = {1, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char command[256];
    size_t length = 0;
    while (length < sizeof command - 1) {
        const ssize_t n = recv(client, command + length, 1, 0);
        if (n <= 0 || command[length] == '\n')
            break;
        ++length;
    }
    command[length] = '\0';
    answer(control, client, command);
    close(client);
    return 0;
}

static void on_destroy(struct wl_listener* listener, void* data)
{
    struct control* control = wl_container_of(listener, control, destroy);
    (void)data;
    wl_list_remove(&control->destroy.link);
    wl_event_source_remove(control->source);
    close(control->listener);
    unlink(control->path);
    weston_seat_release(&control->seat);
    free(control);
}

static int listen_at(struct control* control)
{
    const char* dir = getenv("XDG_RUNTIME_DIR");
    if (dir == NULL || snprintf(control->path, sizeof control->path, "%s/control", dir) >=
                           (int)sizeof control->path)
        return -1;
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, control->path, sizeof control->path);
    control->listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (control->listener < 0)
        return -1;
    unlink(control->path);
    if (bind(control->listener, (const struct sockaddr*)&address, sizeof address) != 0 ||
        listen(control->listener, 8) != 0) {
        close(control->listener);
        return -1;
    }
    return 0;
}

/* A window's decorations are the compositor's whatever mode the client asks for. */
static void send_server_side(struct wl_resource* decoration)
{
    zxdg_toplevel_decoration_v1_send_configure(decoration,
                                               ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
}

static void destroy_resource(struct wl_client* client, struct wl_resource* resource)
{
    (void)client;
    wl_resource_destroy(resource);
}

static void decoration_set_mode(struct wl_client* client, struct wl_resource* resource,
                                uint32_t mode)
{
    (void)client;
    (void)mode;
    send_server_side(resource);
}

static void decoration_unset_mode(struct wl_client* client, struct wl_resource* resource)
{
    (void)client;
    send_server_side(resource);
}

static const struct zxdg_toplevel_decoration_v1_interface decoration_requests = {
    destroy_resource, decoration_set_mode, decoration_unset_mode};

static void get_toplevel_decoration(struct wl_client* client, struct wl_resource* manager,
                                    uint32_t id, struct wl_resource* toplevel)
{
    (void)toplevel;
    struct wl_resource* decoration =
        wl_resource_create(client, &zxdg_toplevel_decoration_v1_interface,
                           wl_resource_get_version(manager), id);
    if (decoration == NULL) {
        wl_client_post_no_memory(client);
        return;
    }
    wl_resource_set_implementation(decoration, &decoration_requests, NULL, NULL);
    send_server_side(decoration);
}

static const struct zxdg_decoration_manager_v1_interface manager_requests = {
    destroy_resource, get_toplevel_decoration};

static void bind_decoration_manager(struct wl_client* client, void* data, uint32_t version,
                                    uint32_t id)
{
    (void)data;
    struct wl_resource* manager =
        wl_resource_create(client, &zxdg_decoration_manager_v1_interface, (int)version, id);
    if (manager == NULL) {
        wl_client_post_no_memory(client);
        return;
    }
    wl_resource_set_implementation(manager, &manager_requests, NULL, NULL);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    (void)argc;
    (void)argv;
    struct control* control = calloc(1, sizeof *control);
    if (control == NULL)
        return -1;
    control->compositor = compositor;
    if (listen_at(control) != 0) {
        weston_log("weston_control: cannot listen on $XDG_RUNTIME_DIR/control: %s\n",
                   strerror(errno));
        free(control);
        return -1;
    }
    /* A keyboard and no pointer: a pointer's cursor would be drawn over a window that the
     * shell happens to place under it, and into the window's picture. SDL needs the seat,
     * not the pointer. */
    weston_seat_init(&control->seat, compositor, "default");
    if (weston_seat_init_keyboard(&control->seat, NULL) != 0)
        weston_log("weston_control: the seat has no keyboard\n");
    control->source =
        wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), control->listener,
                             WL_EVENT_READABLE, on_connection, control);
    const char* decorations = getenv("VERADUNE_SERVER_DECORATIONS");
    if (decorations != NULL && strcmp(decorations, "1") == 0 &&
        wl_global_create(compositor->wl_display, &zxdg_decoration_manager_v1_interface, 1, NULL,
                         bind_decoration_manager) == NULL)
        weston_log("weston_control: cannot offer server-side decorations\n");
    control->destroy.notify = on_destroy;
    wl_signal_add(&compositor->destroy_signal, &control->destroy);
    weston_log("weston_control: a seat, and commands on %s\n", control->path);
    return 0;
}
