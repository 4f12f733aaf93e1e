/* silent_shell.c: where VERADUNE_SILENT_SHELL=1 asks, weston's own xdg_wm_base is hidden
 * from clients and this one offered instead, which takes every request and never answers:
 * no window is ever configured, so a client that waits for its first configure waits for
 * ever, as on a compositor that has stopped answering. */
#include <stdbool.h>
#include <stdlib.h>
#include <string.h>

#include "weston_control.h"
#include "xdg-shell-server-protocol.h"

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
/* The object may be null, as for set_parent with no parent or set_fullscreen with no output; it is
   never looked at. */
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
/* Also serves as the popup's grab, which carries the same seat and serial. */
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

/* Every slot is filled because libwayland calls through this table, and a request that met a null
   entry would bring down the compositor. The last three requests date from version 3 of the
   protocol, so clients of this version 1 shell cannot send them. */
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

/* Only destroy has an effect: it destroys the resource, which in turn runs toplevel_gone. */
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

/* Runs whenever the toplevel's resource is destroyed, by the client's request or because the
   client disconnected, so a test client that is killed leaves the count too. */
static void toplevel_gone(struct wl_resource* toplevel)
{
    struct control* control = wl_resource_get_user_data(toplevel);
    --control->waiting;
}

static void silent_get_toplevel(struct wl_client* client, struct wl_resource* surface, uint32_t id)
{
    struct control* control = wl_resource_get_user_data(surface);
    /* Counts the window only if its object was made, since toplevel_gone is attached only then;
       each increment is thus matched by one decrement. With two toplevels made and one client
       gone, waiting goes from 2 to 1, and that is what the socket's waiting command reports. */
    if (make_object(client, surface, &xdg_toplevel_interface, &silent_toplevel, id, control,
                    toplevel_gone) != NULL)
        ++control->waiting;
}

static void silent_get_popup(struct wl_client* client, struct wl_resource* surface, uint32_t id,
                             struct wl_resource* parent, struct wl_resource* positioner)
{
    /* Static because the resource keeps a pointer to this table and uses it long after this
       function has returned. */
    static const struct xdg_popup_interface silent_popup = {.destroy = destroy_resource,
                                                            .grab = ignore_move,
                                                            .reposition = ignore_object_uint};
    (void)parent;
    (void)positioner;
    /* Popups carry no data and no destroy callback: they are not part of the waiting count. */
    make_object(client, surface, &xdg_popup_interface, &silent_popup, id, NULL, NULL);
}

/* get_toplevel is the one request here that changes the module's state. ack_configure has nothing
   to acknowledge, as no configure is sent. */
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
    /* Hands the control on: from the global to the shell object when a client binds, from there to
       this surface, and from the surface to its toplevel, where silent_get_toplevel and
       toplevel_gone need it for the count. A null here would crash the first get_toplevel. */
    make_object(client, shell, &xdg_surface_interface, &silent_surface, id,
                wl_resource_get_user_data(shell), NULL);
}

static const struct xdg_wm_base_interface silent_shell_requests = {
    .destroy = destroy_resource,
    .create_positioner = silent_create_positioner,
    .get_xdg_surface = silent_get_surface,
    .pong = ignore_uint,
};

/* Runs once for each bind by a client; data is the control given to wl_global_create, and version
   can be no higher than the 1 offered there. */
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
    /* The pointer is compared first because both shells have the same interface name. The silent
       shell passes on the pointer, weston's xdg_wm_base fails both tests and is hidden, and a
       global such as wl_compositor passes on its name. Comparing names rather than interface
       pointers works even if weston has its own copy of the interface description. */
    return global == control->silent_shell ||
           strcmp(wl_global_get_interface(global)->name, xdg_wm_base_interface.name) != 0;
}

void silent_shell_offer(struct control* control)
{
    const char* silent = getenv("VERADUNE_SILENT_SHELL");
    if (silent == NULL || strcmp(silent, "1") != 0)
        return;
    struct wl_display* display = control->compositor->wl_display;
    /* Must be stored before the filter is set: while silent_shell is NULL, show_global would hide
       both shells. */
    control->silent_shell =
        wl_global_create(display, &xdg_wm_base_interface, 1, control, bind_silent_shell);
    /* The filter is set only once there is a replacement, so if the global cannot be made, clients
       still see weston's own shell. libwayland applies the filter to binding as well as to the
       announced list, so a client cannot bind the hidden global by its number. */
    if (control->silent_shell == NULL)
        weston_log("weston_control: cannot offer the silent shell\n");
    else
        wl_display_set_global_filter(display, show_global, control);
}
