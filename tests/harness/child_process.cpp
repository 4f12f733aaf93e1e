// process.cpp: fork, exec and wait with a deadline.
#include "child_process.h"

#include <elf.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "files.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX has programs declare it

namespace {

#ifdef VERADUNE_EMULATOR
// What an executable says about the machine it is for: ELF's class, byte order and machine
// fields; empty for a file that is not ELF, such as a script, which the host runs itself.
std::string MachineOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char header[sizeof(Elf32_Ehdr)] = {};
    if (!file.read(header, sizeof header) || std::memcmp(header, ELFMAG, SELFMAG) != 0)
        return {};
    return std::string(header + EI_CLASS, 2) +
           std::string(header + offsetof(Elf32_Ehdr, e_machine), sizeof(Elf32_Half));
}
#endif

// The command that starts args[0]. Where the build has an emulator (a cross build: the
// test programs themselves run under it), the build's own programs are started through
// it too; they are for the same machine as this program. Host tools such as Xvfb, dpkg or
// tar are not, and run directly, as everything does where no emulator is set.
std::vector<std::string> Command(const std::vector<std::string>& args)
{
#ifdef VERADUNE_EMULATOR
    static const std::vector<std::string> emulator = {VERADUNE_EMULATOR};
    static const std::string target = MachineOf("/proc/self/exe");
    if (!args.empty() && !target.empty() && MachineOf(args[0]) == target) {
        std::vector<std::string> command = emulator;
        command.insert(command.end(), args.begin(), args.end());
        return command;
    }
#endif
    return args;
}

// The state letter and the CPU time in seconds, all threads together, of process pid as
// /proc gives them; "" and -1 when it cannot be read.
struct ProcessTimes {
    std::string state;
    double cpu = -1;
};

ProcessTimes TimesOf(pid_t pid)
{
    // The command's name in brackets may hold spaces: the fields follow its last ')'.
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return {};
    std::istringstream fields(stat.substr(end + 1));
    ProcessTimes times;
    std::string field;
    double ticks = 0;
    // State is field 3, user and system time fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 3)
            times.state = field;
        else if (number >= 14)
            ticks += std::stod(field);
    }
    times.cpu = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    return times;
}

// What the child killed at its deadline did in its last second, from two readings of its
// times, for the failure's message.
std::string AtDeadline(pid_t pid, const ProcessTimes& before)
{
    const ProcessTimes now = TimesOf(pid);
    if (now.state.empty())
        return {};
    const std::string wait = ReadFile("/proc/" + std::to_string(pid) + "/wchan");
    std::ostringstream said;
    said << "state " << now.state;
    if (before.cpu >= 0)
        said << ", " << std::fixed << std::setprecision(2) << now.cpu - before.cpu
             << " s of CPU in its last second";
    // Linux names the kernel function a sleeping thread waits in, and "0" for one that runs.
    if (wait.empty() || wait == "0")
        said << ", main thread not waiting";
    else
        said << ", main thread waiting in " << wait;
    return said.str();
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    // exec takes char*, which only the non-const data() gives.
    // cppcheck-suppress constVariableReference
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A process group's guard, a process of this one in the group: once parent, this process,
// has ended, it kills the whole group. The group's leader dies with its parent through
// its parent-death signal, but what the leader started would outlive it. Only calls that
// are safe after a fork, as the guard never execs.
void Guard(pid_t group, pid_t parent)
{
    const pid_t guard = fork();
    if (guard != 0) {
        // In the group before Spawn returns, so that no StopProcess can miss it.
        if (guard > 0)
            setpgid(guard, group);
        return;
    }
    setpgid(0, group);
    // It needs no descriptor, and holding this process's would keep its pipes and its
    // connections open after it closed them. Where the kernel (or an emulator) lacks
    // close_range, the first thousand are closed one by one.
    if (close_range(0, ~0U, 0) != 0)
        for (int fd = 0; fd < 1024; ++fd)
            close(fd);
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, SIGUSR1);
    sigprocmask(SIG_BLOCK, &wake, nullptr);
    struct sigaction woken = {};
    woken.sa_handler = [](int) {};
    sigaction(SIGUSR1, &woken, nullptr);
    // The group's end ends the guard too.
    signal(SIGTERM, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGUSR1);
    sigset_t waiting;
    sigprocmask(SIG_SETMASK, nullptr, &waiting);
    sigdelset(&waiting, SIGUSR1);
    while (getppid() == parent)
        sigsuspend(&waiting);
    kill(-group, SIGKILL);
    _exit(0);
}

// In the forked child: its group, descriptors, signals and user as options ask, then
// the command. It allocates nothing.
[[noreturn]] void BecomeChild(const Launch& launch, const SpawnOptions& options, pid_t parent,
                              char** argv, char** envp)
{
    if (options.ownGroup)
        setpgid(0, 0);
    const int none = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (options.noInput)
        dup2(none, STDIN_FILENO);
    const int output = options.output >= 0 ? options.output : none;
    dup2(output, STDOUT_FILENO);
    if (options.errorToo)
        dup2(output, STDERR_FILENO);
    if (options.keep >= 0)
        fcntl(options.keep, F_SETFD, 0);
    for (const int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
        signal(s, SIG_DFL);
    for (const int s : launch.ignoredSignals)
        signal(s, SIG_IGN);
    sigset_t all;
    sigemptyset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    if (options.user && *options.user != getuid() &&
        (setgroups(0, nullptr) != 0 || setgid(*options.user) != 0 || setuid(*options.user) != 0))
        _exit(126);
    // Set after the change of user, which clears it. A parent that ended before this
    // leaves the child to init: it ends at once.
    if (options.dieWithParent) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
    }
    execvpe(argv[0], argv, envp);
    _exit(127);
}

}  // namespace

void Launch::Set(const std::string& name, const std::string& value)
{
    changes[name] = value;
}

void Launch::Unset(const std::string& name)
{
    changes[name] = std::nullopt;
}

void Launch::Append(const std::string& name, const std::string& option)
{
    std::string list;
    if (const auto change = changes.find(name); change != changes.end())
        list = change->second.value_or("");
    else if (const char* inherited = std::getenv(name.c_str()); inherited != nullptr)
        list = inherited;
    changes[name] = list.empty() ? option : list + ":" + option;
}

std::vector<std::string> Launch::Environment() const
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (!changes.contains(std::string(text.substr(0, text.find('=')))))
            env.emplace_back(text);
    }
    for (const auto& [name, value] : changes)
        if (value)
            env.push_back(name + "=" + *value);
    return env;
}

pid_t Spawn(const Launch& launch, const SpawnOptions& options)
{
    // Everything exec needs is made before the fork, so the child need not allocate.
    std::vector<std::string> args = Command(launch.args);
    std::vector<std::string> env = launch.Environment();
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        BecomeChild(launch, options, parent, argv.data(), envp.data());
    if (pid > 0 && options.ownGroup) {
        // As the child does, so that the group is there whichever of the two runs first.
        setpgid(pid, pid);
        if (options.dieWithParent)
            Guard(pid, parent);
    }
    return pid;
}

int StopProcess(pid_t pid, int signal, double grace, bool group)
{
    const pid_t target = group ? -pid : pid;
    // The leader alone: a compositor whose Xwayland got the signal too would see it die
    // and exit at once, leaving its X displays' lock files in /tmp, which, as root's, keep
    // those numbers from every other user.
    kill(pid, signal);
    kill(target, SIGCONT);
    int status = 0;
    const TimePoint deadline = SecondsFromNow(grace);
    // 0 while it runs; the process, or -1 where it had already been waited for.
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && SecondsUntil(deadline) > 0)
        poll(nullptr, 0, 10);
    if (ended == 0) {
        kill(target, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (group) {
        // What is left of the group, its guard among it.
        kill(-pid, SIGKILL);
        while (waitpid(-pid, nullptr, 0) > 0) {
        }
    }
    return ended < 0 ? 0 : status;
}

std::string ReadLine(int fd, TimePoint deadline)
{
    std::string line;
    char c = 0;
    pollfd readable{fd, POLLIN, 0};
    while (poll(&readable, 1, std::max(0, static_cast<int>(SecondsUntil(deadline) * 1000))) > 0 &&
           read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

std::string WaitForReady(pid_t& pid, const std::string& name, const std::filesystem::path& log,
                         const std::function<bool()>& ready, double seconds,
                         const std::string& what)
{
    const TimePoint deadline = SecondsFromNow(seconds);
    while (!ready()) {
        std::string instead;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            instead = name + " ended";
        } else if (SecondsUntil(deadline) < 0) {
            std::ostringstream waited;
            waited << "nothing within " << seconds << " s";
            instead = waited.str();
        }
        if (!instead.empty())
            return "waiting for " + what + ": " + instead + "; the end of its log:\n" +
                   LogTail(log);
        poll(nullptr, 0, 10);
    }
    return {};
}

Child::Child(const Launch& launch)
{
    int pipeFds[2] = {-1, -1};
    int fileFd = -1;
    if (launch.stdoutToFile) {
        // The child writes through the descriptor that mkstemp opens.
        char path[] = "/tmp/veradune-out-XXXXXX";
        fileFd = mkstemp(path);
        if (fileFd < 0)
            throw std::runtime_error("mkstemp failed");
        outPath = path;
    } else if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }

    SpawnOptions options;
    options.output = launch.stdoutToFile ? fileFd : pipeFds[1];
    pid = Spawn(launch, options);
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (launch.stdoutToFile) {
        close(fileFd);
    } else {
        close(pipeFds[1]);
        outFd = pipeFds[0];
    }
}

Child::~Child()
{
    if (!done)
        Wait(0);
}

Outcome Child::Wait(double seconds)
{
    Outcome outcome;
    const auto deadline = SecondsFromNow(seconds);
    int status = 0;
    bool reaped = false;
    char buffer[4096];
    // Read once, a second before the deadline, for what the child did in its last second;
    // a shorter wait has no such second.
    const auto lastSecond = deadline - std::chrono::seconds(1);
    bool sampled = seconds < 1;
    ProcessTimes before;
    while (!reaped) {
        if (outFd >= 0) {
            pollfd readable{outFd, POLLIN, 0};
            if (poll(&readable, 1, 10) > 0) {
                const ssize_t n = read(outFd, buffer, sizeof buffer);
                if (n > 0)
                    outcome.out.append(buffer, static_cast<std::size_t>(n));
                else {
                    close(outFd);
                    outFd = -1;
                }
            }
        } else {
            usleep(10000);
        }
        reaped = waitpid(pid, &status, WNOHANG) == pid;
        if (!reaped && !sampled && SecondsUntil(lastSecond) <= 0) {
            before = TimesOf(pid);
            sampled = true;
        }
        if (!reaped && SecondsUntil(deadline) <= 0) {
            outcome.timedOut = true;
            outcome.atDeadline = AtDeadline(pid, before);
            status = StopProcess(pid, SIGKILL, 0);
            reaped = true;
        }
    }
    // The child is gone; drain what it left in the pipe.
    while (outFd >= 0) {
        const ssize_t n = read(outFd, buffer, sizeof buffer);
        if (n > 0) {
            outcome.out.append(buffer, static_cast<std::size_t>(n));
        } else {
            close(outFd);
            outFd = -1;
        }
    }
    if (!outPath.empty()) {
        outcome.out = ReadFile(outPath);
        std::remove(outPath.c_str());
        outPath.clear();
    }
    done = true;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

const char* const leaksInDisplayLibraries = "detect_leaks=0";

void Preload(Launch& launch, const std::string& library)
{
    // ld.so splits LD_PRELOAD at spaces and colons, with no way to escape either: a
    // library whose path holds one (a checkout in "My Projects") is named by its path
    // relative to the working directory, which the children share with this process.
    const std::string name = library.find_first_of(" :") == std::string::npos
                                 ? library
                                 : std::filesystem::relative(library).string();
    const auto preload = launch.Changes().find("LD_PRELOAD");
    if (preload != launch.Changes().end() && preload->second == name)
        return;
    launch.Set("LD_PRELOAD", name);
    launch.Append("ASAN_OPTIONS", "verify_asan_link_order=0");
}

Outcome RunToEnd(const Launch& launch, double seconds)
{
    Child child(launch);
    return child.Wait(seconds);
}
