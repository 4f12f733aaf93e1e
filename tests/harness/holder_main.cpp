// holder_main.cpp: veradune-holder KIND FILE starts what KIND names through the harness,
// as a test does, writes FILE once it runs, and then waits to be killed. The harness's
// suite kills it with SIGKILL, as ctest does at a test's deadline, and looks for what it
// started.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "child_process.h"
#include "deadline.h"
#include "xserver.h"

int main(int argc, char** argv)
{
    const std::string kind = argc == 3 ? argv[1] : "";
    // Kept until the end, which never comes.
    std::unique_ptr<XServer> server;
    std::unique_ptr<Child> program;
    Launch launch;
    if (kind == "xvfb") {
        // A display server: Xvfb.
        server = std::make_unique<XServer>();
        if (!server->Ok()) {
            std::fprintf(stderr, "%s\n", server->Problem().c_str());
            return 1;
        }
    } else if (kind == "program") {
        // A program as the program under test is started.
        launch.args = {"sleep", "600"};
        program = std::make_unique<Child>(launch);
    } else if (kind == "group" || kind == "group-as-nobody") {
        // A process group whose leader has started a process of its own, as a desktop
        // starts its Xwayland; the other user is the one a desktop that refuses root runs
        // as. The leader says on a pipe when its process is there.
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return 1;
        launch.args = {"sh", "-c", "sleep 600 & echo started; wait"};
        SpawnOptions options{.output = fds[1], .ownGroup = true};
        if (kind == "group-as-nobody")
            options.user = 65534;
        const pid_t leader = Spawn(launch, options);
        close(fds[1]);
        if (leader < 0 || ReadLine(fds[0], SecondsFromNow(Deadline(30))) != "started") {
            std::fprintf(stderr, "the group's leader did not start its process\n");
            return 1;
        }
    } else {
        std::fprintf(stderr, "usage: veradune-holder xvfb|program|group|group-as-nobody FILE\n");
        return 2;
    }
    std::ofstream(argv[2]) << "started\n";
    for (;;)
        pause();
}
