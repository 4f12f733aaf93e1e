// bench_startup.cpp: start-up to the first presented frame, the whole run to the exit and
// peak resident memory of the real executable and of the bare SDL program, each started
// afresh as a process, and
// the real executable's resident memory after its 100th and its 10,000th frame.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX has programs declare it

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;          // from just before the spawn to the first present's return
    double exitSeconds = 0;      // from just before the spawn to the end of the process
    double cpuSeconds = 0;       // the processor time the process used, all its threads
    std::vector<double> rssKiB;  // the resident set after each of the frames asked for
    double peakKiB = 0;          // the peak resident set up to the last of them
};

std::int64_t Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Reads one 8-byte value, waiting at most 2 minutes, longer than 10,000 frames take on
// Xvfb: a program that stops presenting must not hang the run.
bool Receive(int fd, std::int64_t& value)
{
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, 120000) == 1 && read(fd, &value, sizeof value) == sizeof value;
}

// Runs the program with the first-present library preloaded, which reports the resident
// set after each of the given frames (ascending) and ends the program after the last:
// at once, or, with quit, through an SDL_QUIT event, which the program handles as a
// closed window, releasing everything on its way out.
// posix_spawn shares the parent's memory until the exec instead of copying it, so the
// spawn costs the same however large this process is.
Run StartProgram(const char* path, const std::vector<long>& frames, bool quit)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::string list;
    for (const long frame : frames)
        list += std::to_string(frame) + " ";
    // ld.so splits LD_PRELOAD at spaces and colons: a path that holds one (a checkout in
    // "My Projects") is given relative to the working directory, which the program shares.
    std::string preload = FIRST_PRESENT_PATH;
    if (preload.find_first_of(" :") != std::string::npos)
        preload = std::filesystem::relative(preload).string();
    std::vector<std::string> settings{"LD_PRELOAD=" + preload,
                                      "FIRST_PRESENT_FD=" + std::to_string(fds[1]),
                                      "FIRST_PRESENT_FRAMES=" + list,
                                      std::string("FIRST_PRESENT_END=") + (quit ? "quit" : "exit")};
    std::vector<char*> env;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (!std::string_view(*variable).starts_with("LD_PRELOAD="))
            env.push_back(*variable);
    // posix_spawn takes char*, which only the non-const data() gives.
    // cppcheck-suppress constVariableReference
    for (std::string& setting : settings)
        env.push_back(setting.data());
    env.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(path), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);

    pid_t child = 0;
    const std::int64_t start = Now();
    const bool spawned = posix_spawn(&child, path, &actions, nullptr, argv, env.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::int64_t presented = 0, peak = 0;
    Run run;
    bool received = spawned && Receive(fds[0], presented);
    for (std::size_t i = 0; received && i < frames.size(); ++i) {
        std::int64_t rss = 0;
        received = Receive(fds[0], rss);
        run.rssKiB.push_back(static_cast<double>(rss));
    }
    received = received && Receive(fds[0], peak);
    close(fds[0]);
    if (spawned && !received)
        kill(child, SIGKILL);
    int status = 0;
    // The child's own processor time (wait4's ru_utime and ru_stime hold only the child's,
    // unlike its ru_maxrss): on a busy machine it waits for a core as well, which the
    // times from the spawn count and this does not.
    rusage usage{};
    const bool exited = spawned && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0;
    const std::int64_t end = Now();
    if (!received || !exited)
        return {};
    run.ok = true;
    run.seconds = static_cast<double>(presented - start) * 1e-9;
    run.exitSeconds = static_cast<double>(end - start) * 1e-9;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakKiB = static_cast<double>(peak);
    return run;
}

// The time to the first present is the benchmark's; the time to the exit, after the fifth
// frame, the processor time of the whole run and the peak memory are counters.
void Startup(benchmark::State& state, const char* path)
{
    double peak = 0, exit = 0, cpu = 0;
    for (auto _ : state) {
        const Run run = StartProgram(path, {5}, true);
        if (!run.ok) {
            state.SkipWithError("the program did not reach its first present");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak += run.peakKiB;
        exit += run.exitSeconds * 1e3;
        cpu += run.cpuSeconds * 1e3;
    }
    state.counters["peak_kib"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
    state.counters["exit_ms"] = benchmark::Counter(exit, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void BM_StartupProgram(benchmark::State& state)
{
    Startup(state, VERADUNE_PATH);
}
BENCHMARK(BM_StartupProgram)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartupBare(benchmark::State& state)
{
    Startup(state, BARE_PATH);
}
BENCHMARK(BM_StartupBare)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The real executable's resident set after its 100th and its 10,000th frame: memory that
// grows with the frames shows as the difference. Each run is a long one (10,000 frames
// take seconds, on Xvfb tens of seconds), so scripts/bench.sh runs it apart, with a few
// repetitions; its time is the run's, from the spawn to the last frame.
void BM_MemoryProgram(benchmark::State& state)
{
    double early = 0, late = 0, peak = 0;
    for (auto _ : state) {
        const auto start = Now();
        const Run run = StartProgram(VERADUNE_PATH, {100, 10000}, false);
        if (!run.ok) {
            state.SkipWithError("the program did not reach its 10,000th frame");
            return;
        }
        state.SetIterationTime(static_cast<double>(Now() - start) * 1e-9);
        early += run.rssKiB[0];
        late += run.rssKiB[1];
        peak += run.peakKiB;
    }
    state.counters["rss_100_kib"] = benchmark::Counter(early, benchmark::Counter::kAvgIterations);
    state.counters["rss_10000_kib"] = benchmark::Counter(late, benchmark::Counter::kAvgIterations);
    state.counters["peak_kib"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MemoryProgram)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
