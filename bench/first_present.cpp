// first_present.cpp: preloaded into a program to time its start-up and take its memory.
// At the first SDL_RenderPresent it writes the CLOCK_MONOTONIC time in nanoseconds to the
// descriptor named by FIRST_PRESENT_FD. FIRST_PRESENT_FRAMES lists, in ascending order,
// the presents after which it writes the process's resident set in KiB (VmRSS); after the
// last of them it also writes the peak resident set (VmHWM) and ends the process with
// status 0, at once, or, with FIRST_PRESENT_END=quit, by queueing SDL_QUIT, as closing the
// window does, so that the program ends and cleans up in its own way and its time to exit
// can be taken. Unset, the list is "5", so that some whole frames are covered. Every value
// is an 8-byte integer.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Set up by the first present. Plain variables, not function-local statics, whose guarded
// initialisation would make this library depend on the C++ runtime (libstdc++), load it
// into every program measured, and so hide what loading it costs a program that needs it.
using Present = void (*)(SDL_Renderer*);
Present real = nullptr;
const char* frames = nullptr;
long report = 0;
long presents = 0;

void Send(std::int64_t value)
{
    const char* fd = std::getenv("FIRST_PRESENT_FD");
    if (fd == nullptr || write(std::atoi(fd), &value, sizeof value) != sizeof value)
        _exit(3);
}

// A "VmRSS" or "VmHWM" line of /proc/self/status, in KiB. Both count this process's own
// address space since exec, unlike the rusage figure, which on Linux also holds the peak
// of the forked copy of the parent.
std::int64_t StatusKiB(const char* format)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        _exit(3);
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, format, &kib) == 1)
            break;
    std::fclose(status);
    if (kib < 0)
        _exit(3);
    return kib;
}

// The next present of FIRST_PRESENT_FRAMES after the one given, or 0 after the last.
long NextReport(const char*& rest)
{
    char* end = nullptr;
    const long frame = std::strtol(rest, &end, 10);
    if (end == rest)
        return 0;
    rest = end;
    return frame;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    if (real == nullptr) {
        real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
        frames = std::getenv("FIRST_PRESENT_FRAMES");
        if (frames == nullptr)
            frames = "5";
        report = NextReport(frames);
    }
    real(renderer);
    if (++presents == 1) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        Send(std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec);
    }
    if (presents == report) {
        Send(StatusKiB("VmRSS: %lld kB"));
        report = NextReport(frames);
        if (report <= presents) {
            Send(StatusKiB("VmHWM: %lld kB"));
            const char* end = std::getenv("FIRST_PRESENT_END");
            if (end == nullptr || std::strcmp(end, "quit") != 0)
                _exit(0);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            if (SDL_PushEvent(&quit) != 1)
                _exit(3);
        }
    }
}
