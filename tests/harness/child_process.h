// child_process.h: starting programs as child processes, waiting for them, collecting
// their output and status, and ending them, so that none outlives the test that started it.
#pragma once

#include <sys/types.h>

#include <filesystem>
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

// How Spawn starts a process, besides its command and environment.
struct SpawnOptions {
    // Where standard output goes, and with errorToo standard error as well: a descriptor
    // of this process, or -1 for /dev/null. Standard error stays this process's otherwise.
    int output = -1;
    bool errorToo = false;
    // Standard input from /dev/null, instead of this process's.
    bool noInput = false;
    // A descriptor that the process keeps although it was opened with O_CLOEXEC (the end of
    // a pipe that a server writes its display or address to); -1: none.
    int keep = -1;
    // The process leads a process group of its own, so that StopProcess ends what it starts
    // too (a desktop's Xwayland, its helpers).
    bool ownGroup = false;
    // The user (and group of the same number) that it runs as; none: this process's.
    std::optional<uid_t> user = std::nullopt;
    // It is killed (SIGKILL) when this process ends, however that ends, a SIGKILL at a
    // test's deadline included; with ownGroup a guard in its group kills the whole group.
    bool dieWithParent = true;
};

// Starts launch's program with launch's environment, as options say, with default signal
// handling and no signal blocked, whatever this process has. Returns its process id, or
// -1 where fork fails; a process whose exec fails ends with status 127, one that cannot
// become options.user with status 126.
pid_t Spawn(const Launch& launch, const SpawnOptions& options);

// Ends a process that Spawn started: sends it signal (and SIGCONT, for a stopped one to
// take it), and SIGKILL where it has not ended within grace seconds. With group (see
// SpawnOptions::ownGroup) the signal still goes to the leader alone, which ends what it
// started its own way, and then SIGKILL ends what is left of the group. Returns the
// process's wait status; 0 where it had already been waited for.
int StopProcess(pid_t pid, int signal, double grace, bool group = false);

// A line that a process writes to the pipe fd, without its newline: what came before the
// deadline or the end of the pipe, where no newline came first.
std::string ReadLine(int fd, TimePoint deadline);

// Waits up to seconds for ready to hold while process pid runs. Returns empty once it
// holds; otherwise, for a test's message, what was awaited and what came instead (name's
// process ended, and pid is set to -1 as it has been waited for; or the time ran out),
// then the end of log.
std::string WaitForReady(pid_t& pid, const std::string& name, const std::filesystem::path& log,
                         const std::function<bool()>& ready, double seconds,
                         const std::string& what);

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
