/* control_socket.c: the module's control socket, $XDG_RUNTIME_DIR/control: one command a
 * connection, one line, answered before the socket is closed (the commands are listed in
 * weston_control.c). */
#include <errno.h>
#include <inttypes.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "weston_control.h"

/* Loops because send may take only part of the data, and returns 0 once every byte is handed over.
   MSG_NOSIGNAL turns a client that has hung up into a -1 here, where SIGPIPE would by default end
   the whole compositor. */
int send_all(int fd, const void* data, size_t size)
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

int send_line(int fd, const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    /* vsnprintf returns the length the full text needs, not what it stored, hence the clamp below:
       a 1500-byte answer goes out as its first 1023 bytes, never reading past line. */
    const int n = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0)
        return -1;
    return send_all(fd, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
}

static void answer(struct control* control, int fd, const char* command)
{
    /* Stays 0 for a bare "close", which is how send_closed is told that no window was named. */
    uintptr_t id = 0;
    if (strcmp(command, "windows") == 0) {
        send_windows(fd, control->compositor);
    } else if (strcmp(command, "close") == 0 || sscanf(command, "close %" SCNuPTR, &id) == 1) {
        send_closed(fd, control->compositor, id);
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
    /* Reads a byte at a time up to a newline, end of input, a timeout or 255 bytes, which leaves
       room for the terminator. For "windows\n" length stops at 7 and the newline in command[7] is
       overwritten by the NUL. */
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

static int listen_at(struct control* control)
{
    const char* dir = getenv("XDG_RUNTIME_DIR");
    /* A result as large as the buffer means the path was cut short, so it is refused rather than
       bound under a wrong name. */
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
    /* A socket file left by an earlier run would make bind fail with EADDRINUSE. */
    unlink(control->path);
    if (bind(control->listener, (const struct sockaddr*)&address, sizeof address) != 0 ||
        listen(control->listener, 8) != 0) {
        close(control->listener);
        return -1;
    }
    return 0;
}

int control_socket_open(struct control* control)
{
    if (listen_at(control) != 0)
        return -1;
    /* Commands run from the compositor's own event loop, so they read its state between other
       events, without locks. */
    control->source =
        wl_event_loop_add_fd(wl_display_get_event_loop(control->compositor->wl_display),
                             control->listener, WL_EVENT_READABLE, on_connection, control);
    return 0;
}

/* Only for a control whose control_socket_open succeeded, and before it is freed. The source goes
   first, so the loop no longer watches the descriptor when it is closed. */
void control_socket_close(struct control* control)
{
    wl_event_source_remove(control->source);
    close(control->listener);
    unlink(control->path);
}
