/* weston_control.h: the state of the weston module that the Wayland tests load, and what
 * each of its parts (the seat, the control socket and its window commands, the size limits
 * that clients asked for, the decoration server, the silent shell) offers the others.
 * Every part is built into the one module; only its entry point is exported. */
#pragma once

#include <stdint.h>
#include <sys/un.h>

#include <libweston/libweston.h>
#include <libweston/version.h>
#if WESTON_VERSION_MAJOR >= 12
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif

/* The size limits that a client's toplevel asked for last, read from its requests as
 * they come in: libweston does not keep them for every shell. A test's client has one
 * window. */
struct asked_limits {
    struct wl_client* client; /* NULL: a free entry */
    int32_t min_width, min_height, max_width, max_height;
};

struct control {
    struct weston_compositor* compositor;
    /* The seat (seat.c). */
    struct weston_seat seat;
    /* The control socket (control_socket.c). */
    int listener;
    char path[sizeof(((struct sockaddr_un*)0)->sun_path)];
    struct wl_event_source* source;
    /* The size limits asked for (size_limits.c). */
    struct asked_limits limits[16];
    struct wl_protocol_logger* logger;
    /* The decoration server (decorations.c): what every window is answered. */
    uint32_t decoration_mode;
    /* The silent shell (silent_shell.c), and the toplevels made on it and not yet
     * destroyed. */
    struct wl_global* silent_shell;
    int waiting;
    struct wl_listener destroy;
};

/* seat.c: a seat with a keyboard, and its release. */
void seat_add(struct control* control);
void seat_remove(struct control* control);

/* control_socket.c: listens on $XDG_RUNTIME_DIR/control and answers each connection's
 * command; -1, with errno set, where it cannot listen. Closing removes the socket. */
int control_socket_open(struct control* control);
void control_socket_close(struct control* control);
/* One line of printf's format to the test; -1 where it could not be sent. */
int send_line(int fd, const char* format, ...) __attribute__((format(printf, 2, 3)));
/* Every byte of data to the test; -1 where it could not be sent. */
int send_all(int fd, const void* data, size_t size);

/* window_commands.c: the answers about windows, written to fd: every window's place, size
 * and title; the number of windows asked to close (id 0: every one); a window's pixels;
 * its asked size limits and its geometry's size. */
void send_windows(int fd, struct weston_compositor* compositor);
void send_closed(int fd, struct weston_compositor* compositor, uintptr_t id);
void send_pixels(int fd, struct weston_compositor* compositor, uintptr_t id);
void send_sizes(int fd, struct control* control, uintptr_t id);

/* size_limits.c: watches every client's requests for the size limits of its toplevel
 * until stopped; the entry of a client, taken if it had none, or NULL where every entry
 * is taken. */
void size_limits_watch(struct control* control);
void size_limits_stop(struct control* control);
struct asked_limits* size_limits_of(struct control* control, struct wl_client* client);

/* decorations.c: the xdg-decoration protocol, where VERADUNE_SERVER_DECORATIONS asks. */
void decorations_offer(struct control* control);

/* silent_shell.c: a shell that never answers in place of weston's own, where
 * VERADUNE_SILENT_SHELL asks. */
void silent_shell_offer(struct control* control);

/* objects.c: a new protocol object of the client's, id, at version, with its requests'
 * handlers and data; NULL, with the client told, when there is no memory for it. The
 * second makes it through the parent object, at its version. The destroy request of
 * every object the module makes. */
struct wl_resource* new_object(struct wl_client* client, const struct wl_interface* interface,
                               int version, uint32_t id, const void* requests, void* data,
                               wl_resource_destroy_func_t destroyed);
struct wl_resource* make_object(struct wl_client* client, struct wl_resource* parent,
                                const struct wl_interface* interface, const void* requests,
                                uint32_t id, void* data, wl_resource_destroy_func_t destroyed);
void destroy_resource(struct wl_client* client, struct wl_resource* resource);
