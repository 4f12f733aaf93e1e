// process.cpp: fork, exec and wait with a deadline.
#include "process.h"

#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "steady_deadline.h"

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

pid_t ForkExec(std::vector<std::string> args, const std::vector<std::string>* env,
               const std::function<void()>& inChild)
{
    // Everything exec needs is allocated before the fork, so the child need not.
    std::vector<std::string> entries = env != nullptr ? *env : std::vector<std::string>();
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(entries);
    const pid_t pid = fork();
    if (pid == 0) {
        inChild();
        execvpe(argv[0], argv.data(), env != nullptr ? envp.data() : environ);
        _exit(127);
    }
    return pid;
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

    const pid_t parent = getpid();
    const int outputFd = launch.stdoutToFile ? fileFd : pipeFds[1];
    const std::vector<std::string> env = launch.Environment();
    // The child runs inChild at once, while launch is still there.
    pid = ForkExec(Command(launch.args), &env, [parent, outputFd, &launch] {
        // A test that is killed (at ctest's timeout) takes its child with it, instead of
        // leaving it to draw on, unseen, for ever.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(outputFd, STDOUT_FILENO);
        // Start from default signal handling, whatever this process inherited, but for
        // the signals that the launch has ignored.
        for (const int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
            signal(s, SIG_DFL);
        for (const int s : launch.ignoredSignals)
            signal(s, SIG_IGN);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
    });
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
        if (!reaped && !sampled && std::chrono::steady_clock::now() >= lastSecond) {
            before = TimesOf(pid);
            sampled = true;
        }
        if (!reaped && std::chrono::steady_clock::now() >= deadline) {
            outcome.timedOut = true;
            outcome.atDeadline = AtDeadline(pid, before);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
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
