// first_present.cpp: preloaded into a program to time its start-up and take its peak
// memory. At the first SDL_RenderPresent it writes the CLOCK_MONOTONIC time in
// nanoseconds to the descriptor named by FIRST_PRESENT_FD; a few presents later, so that
// some whole frames are covered, it writes the process's peak resident set in KiB
// (VmHWM) and ends the process with status 0. Both are 8-byte integers.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int presentsBeforeExit = 5;
int presents = 0;

void Send(std::int64_t value)
{
    const char* fd = std::getenv("FIRST_PRESENT_FD");
    if (fd == nullptr || write(std::atoi(fd), &value, sizeof value) != sizeof value)
        _exit(3);
}

// The peak of this process's own address space since exec, unlike the rusage figure,
// which on Linux also holds the peak of the forked copy of the parent.
std::int64_t PeakResidentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        _exit(3);
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmHWM: %lld kB", &kib) == 1)
            break;
    std::fclose(status);
    if (kib < 0)
        _exit(3);
    return kib;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    if (++presents == 1) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        Send(std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec);
    }
    if (presents == presentsBeforeExit) {
        Send(PeakResidentKiB());
        _exit(0);
    }
}
