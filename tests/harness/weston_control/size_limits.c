/* size_limits.c: the size limits that each client's toplevel asked for last
 * (xdg_toplevel.set_min_size and set_max_size), read from every request that clients
 * send, for the control socket's sizes command. */
#include <stdbool.h>
#include <stdlib.h>
#include <string.h>

#include "weston_control.h"

/* The entry of a client: its own, else a free one that it then takes, else NULL. */
struct asked_limits* size_limits_of(struct control* control, struct wl_client* client)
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
    struct asked_limits* limits = size_limits_of(control, client);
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
        struct asked_limits* limits = size_limits_of(live_control, data);
        if (limits != NULL)
            limits->client = NULL;
    }
    wl_list_remove(&listener->link);
    free(listener);
}

void size_limits_watch(struct control* control)
{
    control->logger =
        wl_display_add_protocol_logger(control->compositor->wl_display, log_request, control);
    live_control = control;
}

void size_limits_stop(struct control* control)
{
    live_control = NULL;
    if (control->logger != NULL)
        wl_protocol_logger_destroy(control->logger);
}
