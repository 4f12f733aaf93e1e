/* objects.c: the protocol objects that the module's own protocols make for clients. */
#include "weston_control.h"

/* A new protocol object of the client's, id, at version, with its requests' handlers and
 * data; NULL, with the client told, when there is no memory for it. */
struct wl_resource* new_object(struct wl_client* client, const struct wl_interface* interface,
                               int version, uint32_t id, const void* requests, void* data,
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
struct wl_resource* make_object(struct wl_client* client, struct wl_resource* parent,
                                const struct wl_interface* interface, const void* requests,
                                uint32_t id, void* data, wl_resource_destroy_func_t destroyed)
{
    return new_object(client, interface, wl_resource_get_version(parent), id, requests, data,
                      destroyed);
}

void destroy_resource(struct wl_client* client, struct wl_resource* resource)
{
    (void)client;
    wl_resource_destroy(resource);
}
