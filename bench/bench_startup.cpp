// bench_startup.cpp: start-up to the first presented frame and peak resident memory of
// the real executable and of the bare SDL program, each started afresh as a process.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX has programs declare it

namespace {

struct Run {
    bool ok;
    double seconds;  // from just before the spawn to the first present's return
    double peakKiB;  // the program's peak resident set over its first frames
};

std::int64_t Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Reads one 8-byte value, waiting at most 20 s: a program that never presents must not
// hang the run.
bool Receive(int fd, std::int64_t& value)
{
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, 20000) == 1 && read(fd, &value, sizeof value) == sizeof value;
}

// Runs the program with the first-present library preloaded. posix_spawn shares the
// parent's memory until the exec instead of copying it, so the spawn costs the same
// however large this process is.
Run StartProgram(const char* path)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {false, 0, 0};
    std::vector<std::string> settings{std::string("LD_PRELOAD=") + FIRST_PRESENT_PATH,
                                      "FIRST_PRESENT_FD=" + std::to_string(fds[1])};
    std::vector<char*> env;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::string(*variable).rfind("LD_PRELOAD=", 0) != 0)
            env.push_back(*variable);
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
    const bool received = spawned && Receive(fds[0], presented) && Receive(fds[0], peak);
    close(fds[0]);
    if (spawned && !received)
        kill(child, SIGKILL);
    int status = 0;
    const bool exited = spawned && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0;
    if (!received || !exited)
        return {false, 0, 0};
    return {true, static_cast<double>(presented - start) * 1e-9, static_cast<double>(peak)};
}

void Startup(benchmark::State& state, const char* path)
{
    double peak = 0;
    for (auto _ : state) {
        const Run run = StartProgram(path);
        if (!run.ok) {
            state.SkipWithError("the program did not reach its first present");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak += run.peakKiB;
    }
    state.counters["peak_kib"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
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

}  // namespace
