// test_process.cpp: what a child started through a Launch finds in its environment, read
// back from env(1) run as that child, and which signals it starts with ignored; and that
// nothing a test starts outlives it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "child_process.h"
#include "deadline.h"
#include "ended_with.h"
#include "files.h"

namespace {

// The environment that env(1) printed as the launch's child: each variable with every
// value that it had, in the order printed.
std::map<std::string, std::vector<std::string>> ChildEnvironment(Launch launch)
{
    // The name holds no slash, so env is looked up on PATH. launch is a copy, so the caller's args
    // stay as they were.
    launch.args = {"env"};
    const Outcome outcome = RunToEnd(launch);
    // A failure here is recorded but does not stop the test: gtest's ASSERT macros return without
    // a value, which this function cannot do.
    EXPECT_TRUE(EndedWith(outcome, 0, anyOutput));
    // The values are kept in a vector because an environment block can hold the same name twice; a
    // plain map would hide the duplicate that the tests look for.
    std::map<std::string, std::vector<std::string>> variables;
    std::istringstream lines(outcome.out);
    // Each line is split at its first '=', as a value may hold more: "ASAN_OPTIONS=detect_leaks=0"
    // gives the name ASAN_OPTIONS and the value "detect_leaks=0". A line without '=' is passed
    // over.
    for (std::string line; std::getline(lines, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            variables[line.substr(0, equals)].push_back(line.substr(equals + 1));
    return variables;
}

// The options of a colon-separated list, the empty ones left out.
std::vector<std::string> Options(const std::string& list)
{
    std::vector<std::string> options;
    std::istringstream items(list);
    // "a::b" gives a and b, so a stray colon in an inherited list does not upset a comparison.
    for (std::string item; std::getline(items, item, ':');)
        if (!item.empty())
            options.push_back(item);
    return options;
}

// The sanitizer's options of this process, which a child's list starts from.
std::vector<std::string> InheritedAsanOptions()
{
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return Options(inherited != nullptr ? inherited : "");
}

// A preloaded library that every program has loaded anyway.
const char* const library = "libc.so.6";

// Both orders must end in a single ASAN_OPTIONS entry that keeps the inherited options and holds
// both additions.
TEST(LaunchTest, PreloadAndALeakOptionGiveOneSanitizerListWhicheverComesFirst)
{
    Launch preloadFirst;
    Preload(preloadFirst, library);
    preloadFirst.Append("ASAN_OPTIONS", leaksInDisplayLibraries);
    Launch optionFirst;
    optionFirst.Append("ASAN_OPTIONS", leaksInDisplayLibraries);
    Preload(optionFirst, library);

    // Pointers, not copies, so that the loop can tell by address which launch it has and which
    // order to expect.
    for (const Launch* launch : {&preloadFirst, &optionFirst}) {
        const auto env = ChildEnvironment(*launch);
        // These two checks end the test on failure, since at() would throw and front() needs an
        // element.
        ASSERT_EQ(env.count("ASAN_OPTIONS"), 1u);
        ASSERT_EQ(env.at("ASAN_OPTIONS").size(), 1u) << "ASAN_OPTIONS given more than once";
        const std::vector<std::string> options = Options(env.at("ASAN_OPTIONS").front());
        // This process's options first, then the two added, in the order of the calls.
        std::vector<std::string> expected = InheritedAsanOptions();
        if (launch == &preloadFirst)
            expected.insert(expected.end(), {"verify_asan_link_order=0", "detect_leaks=0"});
        else
            expected.insert(expected.end(), {"detect_leaks=0", "verify_asan_link_order=0"});
        EXPECT_EQ(options, expected);
        EXPECT_EQ(env.at("LD_PRELOAD"), std::vector<std::string>{library});
    }
}

// A second Preload of the same library must change nothing: a repeated option would make the list
// one longer than expected.
TEST(LaunchTest, PreloadingTheSameLibraryTwiceAddsItsOptionOnce)
{
    Launch launch;
    Preload(launch, library);
    Preload(launch, library);
    const auto env = ChildEnvironment(launch);
    std::vector<std::string> expected = InheritedAsanOptions();
    expected.emplace_back("verify_asan_link_order=0");
    ASSERT_EQ(env.count("ASAN_OPTIONS"), 1u);
    EXPECT_EQ(Options(env.at("ASAN_OPTIONS").front()), expected);
}

// ld.so splits LD_PRELOAD at spaces and colons: a library below a folder whose name holds
// one is named relative to the working directory, which the child shares.
TEST(LaunchTest, PreloadingALibraryWhosePathHoldsASeparatorNamesItFromTheWorkingDirectory)
{
    for (const char* folder : {"My Projects", "a:b"}) {
        Launch launch;
        const auto path = std::filesystem::current_path() / folder / ".." / "libspy.so";
        Preload(launch, path.string());
        EXPECT_EQ(ChildEnvironment(launch).at("LD_PRELOAD"), std::vector<std::string>{"libspy.so"})
            << folder;
    }
}

// Whether a child of the launch starts with SIGINT and SIGTERM ignored, read from the mask
// of ignored signals that Linux shows in /proc/self/status of cat run as that child.
struct Ignored {
    bool interrupt;
    bool terminate;
    bool operator==(const Ignored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ignored& ignored)
{
    return out << "SIGINT " << (ignored.interrupt ? "ignored" : "at its default") << ", SIGTERM "
               << (ignored.terminate ? "ignored" : "at its default");
}

Ignored IgnoredInChild(Launch launch)
{
    launch.args = {"cat", "/proc/self/status"};
    const Outcome outcome = RunToEnd(launch);
    EXPECT_TRUE(EndedWith(outcome, 0, anyOutput));
    const std::string field = "\nSigIgn:";
    const std::size_t at = outcome.out.find(field);
    EXPECT_NE(at, std::string::npos) << outcome.out;
    const unsigned long long mask =
        at == std::string::npos ? 0
                                : std::stoull(outcome.out.substr(at + field.size()), nullptr, 16);
    const auto bit = [mask](int signal) { return (mask >> (signal - 1) & 1) != 0; };
    return {bit(SIGINT), bit(SIGTERM)};
}

// A child starts with both signals at their default, even where this process ignores one
// (as a background job of a shell ignores SIGINT), and with those that its launch names
// ignored.
TEST(LaunchTest, ChildIgnoresTheSignalsItsLaunchNamesAndNoOthers)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGINT, &ignore, &before), 0);
    Launch plain;
    const Ignored fromPlain = IgnoredInChild(plain);
    sigaction(SIGINT, &before, nullptr);
    EXPECT_EQ(fromPlain, (Ignored{false, false}));

    Launch terminate;
    terminate.ignoredSignals = {SIGTERM};
    EXPECT_EQ(IgnoredInChild(terminate), (Ignored{false, true}));
    Launch both;
    both.ignoredSignals = {SIGINT, SIGTERM};
    EXPECT_EQ(IgnoredInChild(both), (Ignored{true, true}));
}

// A sequence of calls on one variable, which this process has set to "inherited", and
// what the child then has of it.
struct VariableCase {
    const char* name;
    // Run on a fresh Launch, after this process has set the variable.
    std::function<void(Launch&)> calls;
    std::optional<std::string> child;  // none: not in the child's environment
};

// gtest prints a failing case through this, by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const VariableCase& c)
{
    return out << c.name;
}

const char* const variable = "VERADUNE_LAUNCH_TEST";

class LaunchVariableTest : public testing::TestWithParam<VariableCase> {};

TEST_P(LaunchVariableTest, ChildHasWhatTheLastCallSaid)
{
    // Set before the calls and the child's start, as an Append with no earlier Set or Unset builds
    // on this process's value. The 1 overwrites a value already there.
    setenv(variable, "inherited", 1);
    Launch launch;
    GetParam().calls(launch);
    const auto env = ChildEnvironment(launch);
    // Removed before the checks, because a failing ASSERT returns at once and would leave the
    // variable set for later tests.
    unsetenv(variable);
    if (GetParam().child) {
        ASSERT_EQ(env.count(variable), 1u);
        EXPECT_EQ(env.at(variable), std::vector<std::string>{*GetParam().child});
    } else {
        // The message is evaluated only when the count is not 0, so at() finds an entry there.
        EXPECT_EQ(env.count(variable), 0u) << env.at(variable).front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, LaunchVariableTest,
    testing::Values(VariableCase{"Nothing", [](Launch&) {}, "inherited"},
                    VariableCase{"Set", [](Launch& l) { l.Set(variable, "set"); }, "set"},
                    VariableCase{"SetTwice",
                                 [](Launch& l) {
                                     l.Set(variable, "first");
                                     l.Set(variable, "second");
                                 },
                                 "second"},
                    VariableCase{"Unset", [](Launch& l) { l.Unset(variable); }, std::nullopt},
                    VariableCase{"SetThenUnset",
                                 [](Launch& l) {
                                     l.Set(variable, "set");
                                     l.Unset(variable);
                                 },
                                 std::nullopt},
                    VariableCase{"UnsetThenSet",
                                 [](Launch& l) {
                                     l.Unset(variable);
                                     l.Set(variable, "set");
                                 },
                                 "set"},
                    VariableCase{"AppendToInherited", [](Launch& l) { l.Append(variable, "a"); },
                                 "inherited:a"},
                    VariableCase{"AppendTwiceToSet",
                                 [](Launch& l) {
                                     l.Set(variable, "set");
                                     // The list starts from "set", not "inherited", and grows in
                                     // call order: "set:a", then "set:a:b".
                                     l.Append(variable, "a");
                                     l.Append(variable, "b");
                                 },
                                 "set:a:b"},
                    VariableCase{"AppendAfterUnset",
                                 [](Launch& l) {
                                     l.Unset(variable);
                                     // The Unset hides the inherited value, so the list is "a"
                                     // alone, with no leading colon.
                                     l.Append(variable, "a");
                                 },
                                 "a"},
                    VariableCase{"SetAfterAppend",
                                 [](Launch& l) {
                                     l.Append(variable, "a");
                                     // Replaces the whole list, "inherited:a", and not just its
                                     // first part.
                                     l.Set(variable, "set");
                                 },
                                 "set"}),
    CaseName<VariableCase>);

// A process as /proc shows it: its parent, its start time (which tells it from a later
// process given the same id), and whether it has ended (a zombie, or gone).
struct ProcessEntry {
    pid_t parent = 0;
    std::string started;
    bool ended = true;
};

ProcessEntry EntryOf(pid_t pid)
{
    // The command's name in brackets may hold spaces: the fields follow its last ')'.
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(')');
    ProcessEntry entry;
    if (end == std::string::npos)
        return entry;
    std::istringstream fields(stat.substr(end + 1));
    std::string state;
    fields >> state >> entry.parent;
    // Field 22, the start time; the state was field 3 and the parent field 4.
    for (int number = 5; number <= 22; ++number)
        fields >> entry.started;
    entry.ended = state == "Z" || state == "X";
    return entry;
}

// Every running process below pid, with its start time.
std::map<pid_t, std::string> DescendantsOf(pid_t pid)
{
    std::map<pid_t, ProcessEntry> all;
    for (const auto& dir : std::filesystem::directory_iterator("/proc")) {
        const std::string name = dir.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos)
            all[std::stoi(name)] = EntryOf(std::stoi(name));
    }
    std::set<pid_t> below = {pid};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [id, entry] : all)
            if (!entry.ended && below.contains(entry.parent) && below.insert(id).second)
                grew = true;
    }
    below.erase(pid);
    std::map<pid_t, std::string> descendants;
    for (const pid_t id : below)
        descendants[id] = all[id].started;
    return descendants;
}

// What a test starts through the harness, started by veradune-holder.
struct HeldCase {
    const char* name;
    const char* kind;  // veradune-holder's argument
    bool asRoot;       // needs root, to start a process as another user
};

std::ostream& operator<<(std::ostream& out, const HeldCase& c)
{
    return out << c.name;
}

class KilledTestTest : public testing::TestWithParam<HeldCase> {};

// ctest kills a test at its deadline with SIGKILL, which no code of the test sees.
TEST_P(KilledTestTest, LeavesNothingItStartedRunning)
{
    if (GetParam().asRoot && getuid() != 0)
        GTEST_SKIP() << "only root starts a process as another user";
    const ScratchPath folder(Scratch::directory, "holder");
    ASSERT_FALSE(folder.path.empty());
    const std::string started = (folder.path / "started").string();
    Launch launch;
    launch.args = {VERADUNE_HOLDER_PATH, GetParam().kind, started};
    Child holder(launch);
    const TimePoint deadline = SecondsFromNow(Deadline(30));
    while (ReadFile(started).empty() && SecondsUntil(deadline) > 0)
        usleep(10000);
    ASSERT_FALSE(ReadFile(started).empty())
        << "the holder did not start it: " << HowItEnded(holder.Wait(0));
    const std::map<pid_t, std::string> descendants = DescendantsOf(holder.Pid());
    ASSERT_FALSE(descendants.empty()) << "the holder started nothing";

    kill(holder.Pid(), SIGKILL);
    const Outcome killed = holder.Wait(Deadline(10));
    EXPECT_EQ(killed.signal, SIGKILL) << HowItEnded(killed);
    std::map<pid_t, std::string> left = descendants;
    const TimePoint gone = SecondsFromNow(Deadline(10));
    while (!left.empty() && SecondsUntil(gone) > 0) {
        std::erase_if(left, [](const auto& process) {
            const ProcessEntry now = EntryOf(process.first);
            return now.ended || now.started != process.second;
        });
        usleep(10000);
    }
    for (const auto& [pid, startedAt] : left) {
        std::string command = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
        std::replace(command.begin(), command.end(), '\0', ' ');
        ADD_FAILURE() << "still running after the holder was killed: process " << pid << ", "
                      << command;
        kill(pid, SIGKILL);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Started, KilledTestTest,
    testing::Values(HeldCase{"Xvfb", "xvfb", false}, HeldCase{"Program", "program", false},
                    HeldCase{"ProcessGroup", "group", false},
                    HeldCase{"ProcessGroupOfAnotherUser", "group-as-nobody", true}),
    CaseName<HeldCase>);

}  // namespace
