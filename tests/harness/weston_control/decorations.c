/* decorations.c: the xdg-decoration protocol, offered where VERADUNE_SERVER_DECORATIONS
 * asks for it: every window that asks is answered with server-side decorations (=1), as
 * the compositors that draw title bars themselves do, though none is drawn; or with
 * client-side ones (=client), as a compositor does that has no theme of its own to draw
 * them with. */
#include <stdlib.h>
#include <string.h>

#include "weston_control.h"
#include "xdg-decoration-unstable-v1-server-protocol.h"

/* A window's decorations are drawn by the side that the compositor chose, whatever mode
 * the client asks for. */
static void send_mode(struct wl_resource* decoration)
{
    const struct control* control = wl_resource_get_user_data(decoration);
    zxdg_toplevel_decoration_v1_send_configure(decoration, control->decoration_mode);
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

void decorations_offer(struct control* control)
{
    const char* decorations = getenv("VERADUNE_SERVER_DECORATIONS");
    if (decorations == NULL ||
        (strcmp(decorations, "1") != 0 && strcmp(decorations, "client") != 0))
        return;
    control->decoration_mode = strcmp(decorations, "1") == 0
                                   ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE
                                   : ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE;
    if (wl_global_create(control->compositor->wl_display, &zxdg_decoration_manager_v1_interface, 1,
                         control, bind_decoration_manager) == NULL)
        weston_log("weston_control: cannot offer the xdg-decoration protocol\n");
}
