/* seat.c: the input seat that a desktop always has and weston's headless backend lacks,
 * with a keyboard and no pointer: a pointer's cursor would be drawn over a window that the
 * shell happens to place under it, and into the window's picture. SDL needs the seat, not
 * the pointer. */
#include "weston_control.h"

/* libweston exports these for its backends, which create the seats; its installed headers
 * do not declare them. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec,
                      const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);

void seat_add(struct control* control)
{
    weston_seat_init(&control->seat, control->compositor, "default");
    if (weston_seat_init_keyboard(&control->seat, NULL) != 0)
        weston_log("weston_control: the seat has no keyboard\n");
}

void seat_remove(struct control* control)
{
    weston_seat_release(&control->seat);
}
