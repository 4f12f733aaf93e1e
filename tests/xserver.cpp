// xserver.cpp: Xvfb reports the display it chose on a pipe (-displayfd), so parallel tests
// never race for a display number.
#include "xserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// The constructor forks a child that becomes Xvfb, reads the display number from it and connects.
// Each failure leaves display null and a reason in problem. Stop resets display and pid, so the
// destructor can run it again after a test has.
XServer::XServer()
{
    int fds[2];
    if (pipe(fds) != 0) {
        problem = "pipe failed";
        return;
    }
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this write end, read would never see end of file if Xvfb died early.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        problem = "fork failed";
        return;
    }
    std::string number;
    char c = 0;
    pollfd readable{fds[0], POLLIN, 0};
    // The 20 seconds apply to each byte; "42\n" yields "42".
    while (poll(&readable, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        problem = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    name = ":" + number;
    display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        problem = "cannot connect to Xvfb on " + name;
}

XServer::~XServer()
{
    Stop(SIGTERM);
}

void XServer::Stop(int signal)
{
    // Closed before the kill, since Xlib by default exits the process when its server vanishes.
    if (display != nullptr)
        XCloseDisplay(display);
    display = nullptr;
    // kill with pid -1 would signal every process it may.
    if (pid > 0) {
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}
