// ended_with.cpp: how a child process ended, held against how it should have.
#include "ended_with.h"

#include "tool.h"

// Turns a child's Outcome into a test assertion and into words. EndedWith judges the run and takes
// its failure text from HowItEnded; ExpectToolOutput runs a tool, passes its outcome through
// EndedWith and hands back the output only if that succeeded.
testing::AssertionResult EndedWith(const Outcome& outcome, int status,
                                   const std::optional<std::string>& out)
{
    if (outcome.timedOut || !outcome.exited)
        return testing::AssertionFailure() << HowItEnded(outcome);
    if (outcome.status != status || (out && outcome.out != *out)) {
        testing::AssertionResult failure = testing::AssertionFailure();
        failure << HowItEnded(outcome) << ", not " << status;
        if (out)
            failure << " and \"" << *out << "\"";
        return failure;
    }
    return testing::AssertionSuccess();
}

std::string HowItEnded(const Outcome& outcome)
{
    const std::string printed = ", standard output \"" + outcome.out + "\"";
    // Tested before exited, because a child killed at its deadline did not exit either and would
    // otherwise be reported as ended by a signal.
    if (outcome.timedOut)
        return "still running at the deadline" +
               (outcome.atDeadline.empty() ? "" : " (" + outcome.atDeadline + ")") +
               ", then killed" + printed;
    if (!outcome.exited)
        return "ended by signal " + std::to_string(outcome.signal) + printed;
    return "exit status " + std::to_string(outcome.status) + printed;
}

std::string ExpectToolOutput(const std::vector<std::string>& args)
{
    const Outcome outcome = RunTool(args);
    // anyOutput holds no value, so only the status and the ending in time are checked here.
    const testing::AssertionResult ended = EndedWith(outcome, 0, anyOutput);
    EXPECT_TRUE(ended) << args[0] << " " << args.back();
    return ended ? outcome.out : std::string();
}
