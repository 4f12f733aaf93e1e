// display_server.cpp: starting a display server's process.
#include "display_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

// Runs prepare in the forked child before output is pointed at /dev/null, so whatever prepare
// prints still reaches the test's own streams.
pid_t StartServer(std::vector<std::string> args, const std::function<void()>& prepare)
{
    return ForkExec(std::move(args), nullptr, [&prepare] {
        prepare();
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
    });
}
