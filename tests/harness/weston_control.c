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
 *   waiting            how many windows the silent shell below holds, each waiting for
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
 * It builds against libweston 10 and later; the few places where libweston changed are
 * chosen by its major version.
 */
#include <errno.h>
#include <inttypes.h>
#include <stdarg.h>
#include <stdbool.h>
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
#include "xdg-shell-server-protocol.h"

/* libweston exports these for its backends, which create the seats; its installed headers
 * do not declare them. The entry point is weston's, declared in its frontend's header, which
 * the module has no other use for. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec,
                      const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);
WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);

/* The size limits that a client's toplevel asked for last, read from its requests as
 * they come in: libweston does not keep them for every shell. A test's client has one
 * window. */
struct asked_limits {
    struct wl_client* client; /* NULL: a free entry */
    int32_t min_width, min_height, max_width, max_height;
};

struct control {
    struct weston_compositor* compositor;
    struct asked_limits limits[16];
    struct wl_protocol_logger* logger;
    struct weston_seat seat;
    uint32_t decoration_mode; /* what every window is answered */
    struct wl_global* silent_shell;
    int waiting; /* toplevels made on the silent shell and not yet destroyed */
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

/* The entry of a client: its own, else a free one that it then takes, else NULL. */
static struct asked_limits* limits_of(struct control* control, struct wl_client* client)
{
    struct asked_limits* free_entry = NULL;
    for (size_t i = 0; i < sizeof control->limits / sizeof control->limits[0]; ++i) {
        if (control->limits[i].client == client)
            return &control->limits[i];
        if (control->limits[i].client == NULL && free_entry == NULL)
            free_entry = &control->limits[i];
    }
    if (free_entry != NULL) {
        memset(free_entry, 0, sizeof *free_entry);
        free_entry->client = client;
    }
    return free_entry;
}

static void on_client_gone(struct wl_listener* listener, void* data);

/* The module's state while the compositor runs; NULL once it is gone, after which
 * clients may still be destroyed. */
static struct control* live_control;

/* Sees every request that a client sends: a new toplevel starts with no limits, and
 * each set_min_size and set_max_size is kept. */
static void log_request(void* data, enum wl_protocol_logger_type direction,
                        const struct wl_protocol_logger_message* message)
{
    struct control* control = data;
    if (direction != WL_PROTOCOL_LOGGER_REQUEST)
        return;
    const char* interface = wl_resource_get_class(message->resource);
    const char* name = message->message->name;
    struct wl_client* client = wl_resource_get_client(message->resource);
    const bool new_toplevel =
        strcmp(interface, "xdg_surface") == 0 && strcmp(name, "get_toplevel") == 0;
    const bool min = strcmp(interface, "xdg_toplevel") == 0 && strcmp(name, "set_min_size") == 0;
    const bool max = strcmp(interface, "xdg_toplevel") == 0 && strcmp(name, "set_max_size") == 0;
    if (!new_toplevel && !min && !max)
        return;
    const bool known = wl_client_get_destroy_listener(client, on_client_gone) != NULL;
    struct asked_limits* limits = limits_of(control, client);
    if (limits == NULL)
        return;
    if (!known) {
        struct wl_listener* watch = calloc(1, sizeof *watch);
        if (watch != NULL) {
            watch->notify = on_client_gone;
            wl_client_add_destroy_listener(client, watch);
        }
    }
    if (new_toplevel) {
        limits->min_width = limits->min_height = limits->max_width = limits->max_height = 0;
    } else if (min) {
        limits->min_width = message->arguments[0].i;
        limits->min_height = message->arguments[1].i;
    } else {
        limits->max_width = message->arguments[0].i;
        limits->max_height = message->arguments[1].i;
    }
}

static void on_client_gone(struct wl_listener* listener, void* data)
{
    if (live_control != NULL) {
        struct asked_limits* limits = limits_of(live_control, data);
        if (limits != NULL)
            limits->client = NULL;
    }
    wl_list_remove(&listener->link);
    free(listener);
}

struct sizes_request {
    uintptr_t id;
    struct weston_desktop_surface* window; /* once found */
};

static void find_sized(struct weston_view* view, struct weston_desktop_surface* window, void* data)
{
    struct sizes_request* request = data;
    (void)view;
    if (request->id == window_id(window))
        request->window = window;
}

static void send_sizes(int fd, struct control* control, uintptr_t id)
{
    struct sizes_request request = {id, NULL};
    for_each_window(control->compositor, find_sized, &request);
    if (request.window == NULL) {
        send_line(fd, "no window %" PRIuPTR "\n", id);
        return;
    }
    struct wl_client* client =
        weston_desktop_client_get_client(weston_desktop_surface_get_client(request.window));
    const struct asked_limits* limits = limits_of(control, client);
    const struct weston_geometry geometry = weston_desktop_surface_get_geometry(request.window);
    if (limits == NULL) {
        send_line(fd, "too many clients\n");
        return;
    }
    send_line(fd, "%d %d %d %d %d %d\n", limits->min_width, limits->min_height, limits->max_width,
              limits->max_height, geometry.width, geometry.height);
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
    } else if (sscanf(command, "sizes %" SCNuPTR, &id) == 1) {
        send_sizes(fd, control, id);
    } else if (strcmp(command, "waiting") == 0) {
        send_line(fd, "%d\n", control->waiting);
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
    live_control = NULL;
    wl_event_source_remove(control->source);
    if (control->logger != NULL)
        wl_protocol_logger_destroy(control->logger);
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

/* A new protocol object of the client's, id, at version, with its requests' handlers and
 * data; NULL, with the client told, when there is no memory for it. */
static struct wl_resource* new_object(struct wl_client* client,
                                      const struct wl_interface* interface, int version,
                                      uint32_t id, const void* requests, void* data,
                                      wl_resource_destroy_func_t destroyed)
{
    struct wl_resource* object = wl_resource_create(client, interface, version, id);
    if (object == NULL) {
        wl_client_post_no_memory(client);
        return NULL;
    }
    wl_resource_set_implementation(object, requests, data, destroyed);
    return object;
}

/* The same, made through the parent object, at its version. */
static struct wl_resource* make_object(struct wl_client* client, struct wl_resource* parent,
                                       const struct wl_interface* interface, const void* requests,
                                       uint32_t id, void* data,
                                       wl_resource_destroy_func_t destroyed)
{
    return new_object(client, interface, wl_resource_get_version(parent), id, requests, data,
                      destroyed);
}

/* A window's decorations are drawn by the side that the compositor chose, whatever mode
 * the client asks for. */
static void send_mode(struct wl_resource* decoration)
{
    const struct control* control = wl_resource_get_user_data(decoration);
    zxdg_toplevel_decoration_v1_send_configure(decoration, control->decoration_mode);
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
    send_mode(resource);
}

static void decoration_unset_mode(struct wl_client* client, struct wl_resource* resource)
{
    (void)client;
    send_mode(resource);
}

static const struct zxdg_toplevel_decoration_v1_interface decoration_requests = {
    destroy_resource, decoration_set_mode, decoration_unset_mode};

static void get_toplevel_decoration(struct wl_client* client, struct wl_resource* manager,
                                    uint32_t id, struct wl_resource* toplevel)
{
    (void)toplevel;
    struct wl_resource* decoration =
        make_object(client, manager, &zxdg_toplevel_decoration_v1_interface, &decoration_requests,
                    id, wl_resource_get_user_data(manager), NULL);
    if (decoration != NULL)
        send_mode(decoration);
}

static const struct zxdg_decoration_manager_v1_interface manager_requests = {
    destroy_resource, get_toplevel_decoration};

static void bind_decoration_manager(struct wl_client* client, void* data, uint32_t version,
                                    uint32_t id)
{
    new_object(client, &zxdg_decoration_manager_v1_interface, (int)version, id, &manager_requests,
               data, NULL);
}

/* The silent shell: every object that a client asks for is made, every other request is
 * taken and dropped, and nothing is ever sent. Each request has its own signature, so
 * each ignored one is a function of its own. */

static void ignore_resource(struct wl_client* c, struct wl_resource* r)
{
    (void)c;
    (void)r;
}
static void ignore_uint(struct wl_client* c, struct wl_resource* r, uint32_t a)
{
    (void)c;
    (void)r;
    (void)a;
}
static void ignore_two_ints(struct wl_client* c, struct wl_resource* r, int32_t a, int32_t b)
{
    (void)c;
    (void)r;
    (void)a;
    (void)b;
}
static void ignore_four_ints(struct wl_client* c, struct wl_resource* r, int32_t a, int32_t b,
                             int32_t d, int32_t e)
{
    (void)c;
    (void)r;
    (void)a;
    (void)b;
    (void)d;
    (void)e;
}
static void ignore_object(struct wl_client* c, struct wl_resource* r, struct wl_resource* a)
{
    (void)c;
    (void)r;
    (void)a;
}
static void ignore_text(struct wl_client* c, struct wl_resource* r, const char* a)
{
    (void)c;
    (void)r;
    (void)a;
}
static void ignore_menu(struct wl_client* c, struct wl_resource* r, struct wl_resource* seat,
                        uint32_t serial, int32_t x, int32_t y)
{
    (void)c;
    (void)r;
    (void)seat;
    (void)serial;
    (void)x;
    (void)y;
}
static void ignore_move(struct wl_client* c, struct wl_resource* r, struct wl_resource* seat,
                        uint32_t serial)
{
    (void)c;
    (void)r;
    (void)seat;
    (void)serial;
}
static void ignore_object_uint(struct wl_client* c, struct wl_resource* r, struct wl_resource* a,
                               uint32_t b)
{
    (void)c;
    (void)r;
    (void)a;
    (void)b;
}
static void ignore_resize(struct wl_client* c, struct wl_resource* r, struct wl_resource* seat,
                          uint32_t serial, uint32_t edges)
{
    (void)c;
    (void)r;
    (void)seat;
    (void)serial;
    (void)edges;
}

static const struct xdg_positioner_interface silent_positioner = {
    .destroy = destroy_resource,
    .set_size = ignore_two_ints,
    .set_anchor_rect = ignore_four_ints,
    .set_anchor = ignore_uint,
    .set_gravity = ignore_uint,
    .set_constraint_adjustment = ignore_uint,
    .set_offset = ignore_two_ints,
    .set_reactive = ignore_resource,
    .set_parent_size = ignore_two_ints,
    .set_parent_configure = ignore_uint,
};

static const struct xdg_toplevel_interface silent_toplevel = {
    .destroy = destroy_resource,
    .set_parent = ignore_object,
    .set_title = ignore_text,
    .set_app_id = ignore_text,
    .show_window_menu = ignore_menu,
    .move = ignore_move,
    .resize = ignore_resize,
    .set_max_size = ignore_two_ints,
    .set_min_size = ignore_two_ints,
    .set_maximized = ignore_resource,
    .unset_maximized = ignore_resource,
    .set_fullscreen = ignore_object,
    .unset_fullscreen = ignore_resource,
    .set_minimized = ignore_resource,
};

static void toplevel_gone(struct wl_resource* toplevel)
{
    struct control* control = wl_resource_get_user_data(toplevel);
    --control->waiting;
}

static void silent_get_toplevel(struct wl_client* client, struct wl_resource* surface, uint32_t id)
{
    struct control* control = wl_resource_get_user_data(surface);
    if (make_object(client, surface, &xdg_toplevel_interface, &silent_toplevel, id, control,
                    toplevel_gone) != NULL)
        ++control->waiting;
}

static void silent_get_popup(struct wl_client* client, struct wl_resource* surface, uint32_t id,
                             struct wl_resource* parent, struct wl_resource* positioner)
{
    static const struct xdg_popup_interface silent_popup = {.destroy = destroy_resource,
                                                            .grab = ignore_move,
                                                            .reposition = ignore_object_uint};
    (void)parent;
    (void)positioner;
    make_object(client, surface, &xdg_popup_interface, &silent_popup, id, NULL, NULL);
}

static const struct xdg_surface_interface silent_surface = {
    .destroy = destroy_resource,
    .get_toplevel = silent_get_toplevel,
    .get_popup = silent_get_popup,
    .set_window_geometry = ignore_four_ints,
    .ack_configure = ignore_uint,
};

static void silent_create_positioner(struct wl_client* client, struct wl_resource* shell,
                                     uint32_t id)
{
    make_object(client, shell, &xdg_positioner_interface, &silent_positioner, id, NULL, NULL);
}

static void silent_get_surface(struct wl_client* client, struct wl_resource* shell, uint32_t id,
                               struct wl_resource* surface)
{
    (void)surface;
    make_object(client, shell, &xdg_surface_interface, &silent_surface, id,
                wl_resource_get_user_data(shell), NULL);
}

static const struct xdg_wm_base_interface silent_shell_requests = {
    .destroy = destroy_resource,
    .create_positioner = silent_create_positioner,
    .get_xdg_surface = silent_get_surface,
    .pong = ignore_uint,
};

static void bind_silent_shell(struct wl_client* client, void* data, uint32_t version, uint32_t id)
{
    new_object(client, &xdg_wm_base_interface, (int)version, id, &silent_shell_requests, data,
               NULL);
}

/* Clients see the silent shell and not weston's own. */
static bool show_global(const struct wl_client* client, const struct wl_global* global, void* data)
{
    const struct control* control = data;
    (void)client;
    return global == control->silent_shell ||
           strcmp(wl_global_get_interface(global)->name, xdg_wm_base_interface.name) != 0;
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
    if (decorations != NULL &&
        (strcmp(decorations, "1") == 0 || strcmp(decorations, "client") == 0)) {
        control->decoration_mode = strcmp(decorations, "1") == 0
                                       ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE
                                       : ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE;
        if (wl_global_create(compositor->wl_display, &zxdg_decoration_manager_v1_interface, 1,
                             control, bind_decoration_manager) == NULL)
            weston_log("weston_control: cannot offer the xdg-decoration protocol\n");
    }
    const char* silent = getenv("VERADUNE_SILENT_SHELL");
    if (silent != NULL && strcmp(silent, "1") == 0) {
        control->silent_shell = wl_global_create(compositor->wl_display, &xdg_wm_base_interface, 1,
                                                 control, bind_silent_shell);
        if (control->silent_shell == NULL)
            weston_log("weston_control: cannot offer the silent shell\n");
        else
            wl_display_set_global_filter(compositor->wl_display, show_global, control);
    }
    control->logger = wl_display_add_protocol_logger(compositor->wl_display, log_request, control);
    live_control = control;
    control->destroy.notify = on_destroy;
    wl_signal_add(&compositor->destroy_signal, &control->destroy);
    weston_log("weston_control: a seat, and commands on %s\n", control->path);
    return 0;
}
