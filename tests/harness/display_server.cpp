// display_server.cpp: starting a display server's process.
#include "display_server.h"

#include <fcntl.h>
#include <unistd.h>

pid_t StartServer(std::vector<std::string> args, const std::function<void()>& prepare)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // exec takes char*, which only the non-const data() gives.
    // cppcheck-suppress constVariableReference
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        prepare();
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}
