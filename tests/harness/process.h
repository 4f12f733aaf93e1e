// process.h: starting a program as a child process and collecting its output and status.
#pragma once

// Only light standard headers here: MinGW's pthread.h includes <process.h>, which finds
// this file in a build that has tests/ on its include path.
#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "deadline.h"

// A program built by this build is started through the build's emulator where it has one
// (CMAKE_CROSSCOMPILING_EMULATOR of a cross build), with the same arguments; any other
// program, and every program where there is none, is started directly.
//
// The child's environment is this process's with the launch's changes, one per variable:
// the last Set or Unset of a name wins over what came before, and Append adds to a list of
// options whatever the order of the calls, so that helpers can each add their part.
class Launch {
public:
    std::vector<std::string> args;  // args[0] is the program's path
    bool stdoutToFile = false;      // a regular file instead of a pipe
    // Signals that the child starts with ignored (SIG_IGN), as a shell leaves SIGINT for
    // a background job; every other signal starts at its default action.
    std::vector<int> ignoredSignals;

    // name is value in the child, whatever this process or an earlier call said.
    void Set(const std::string& name, const std::string& value);
    // name is not in the child's environment.
    void Unset(const std::string& name);
    // option is added at the end of name's list of colon-separated options (ASAN_OPTIONS):
    // the list that the launch sets, or where it says nothing of name, this process's own.
    // An Append after an Unset starts an empty list.
    void Append(const std::string& name, const std::string& option);

    // What the launch does to each variable it names: its value, or none where it is unset.
    const std::map<std::string, std::optional<std::string>>& Changes() const { return changes; }
    // The child's environment, entries "NAME=value".
    std::vector<std::string> Environment() const;

private:
    std::map<std::string, std::optional<std::string>> changes;
};

struct Outcome {
    bool exited = false;  // ended through exit: status is valid
    int status = -1;
    int signal = 0;         // the signal that ended it, if any
    bool timedOut = false;  // still running at the deadline, then killed
    // What a child killed at its deadline was doing in its last second: its state and
    // the CPU time it used, and what its main thread waited in, as Linux tells them. A
    // child that spins and one that waits for ever fail alike otherwise.
    std::string atDeadline;
    std::string out;  // everything written to standard output
};

// Forks a child that runs inChild, then executes args: args[0] is looked up on PATH
// unless it holds a slash. The child's environment is env (entries "NAME=value"), or
// where env is null its own, as inChild left it. Returns the child's process id, or -1
// when fork fails; a child whose exec fails ends with status 127.
pid_t ForkExec(std::vector<std::string> args, const std::vector<std::string>* env,
               const std::function<void()>& inChild);

// A running child with its standard output collected from a pipe or a file.
class Child {
public:
    explicit Child(const Launch& launch);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid; }
    // Waits up to seconds for the child to end, killing it after that.
    Outcome Wait(double seconds);

private:
    pid_t pid = -1;
    int outFd = -1;
    std::string outPath;  // standard output, where it goes to a file
    bool done = false;
};

// The option for a program on a video driver that draws through a display's libraries:
// on X11, Wayland and offscreen, SDL loads D-Bus, Mesa's OpenGL and the display's client
// libraries at start-up and unloads them in SDL_Quit; the little they keep is reported at
// exit from code no longer mapped, with no name that a suppression could match. Leak
// checking stays on everywhere else (the dummy-driver runs and the test processes);
// valgrind checks the X11 run with named suppressions instead.
extern const char* const leaksInDisplayLibraries;

// Preloads library into launch's program (LD_PRELOAD) and lets a sanitised build run
// with it, as its runtime otherwise objects to a library loaded before itself (an option
// appended to ASAN_OPTIONS). A launch that already preloads library is left as it is. A
// library whose path holds a space or a colon is named relative to the working directory.
void Preload(Launch& launch, const std::string& library);

// Runs a child to its end, or kills it after seconds.
Outcome RunToEnd(const Launch& launch, double seconds = Deadline(30));
