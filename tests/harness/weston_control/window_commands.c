/* window_commands.c: the control socket's answers about the mapped toplevel windows: their
 * places, sizes and titles, asking them to close, their pixels, and the size limits that
 * they asked for. */
#include <inttypes.h>
#include <stdlib.h>

#include "weston_control.h"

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

void send_windows(int fd, struct weston_compositor* compositor)
{
    for_each_window(compositor, describe, &fd);
}

void send_closed(int fd, struct weston_compositor* compositor, uintptr_t id)
{
    struct close_request request = {id, 0};
    for_each_window(compositor, ask_to_close, &request);
    send_line(fd, "%d\n", request.asked);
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

void send_sizes(int fd, struct control* control, uintptr_t id)
{
    struct sizes_request request = {id, NULL};
    for_each_window(control->compositor, find_sized, &request);
    if (request.window == NULL) {
        send_line(fd, "no window %" PRIuPTR "\n", id);
        return;
    }
    struct wl_client* client =
        weston_desktop_client_get_client(weston_desktop_surface_get_client(request.window));
    const struct asked_limits* limits = size_limits_of(control, client);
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
void send_pixels(int fd, struct weston_compositor* compositor, uintptr_t id)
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
