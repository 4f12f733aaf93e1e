// ended_with.cpp: how a child process ended, held against how it should have.
#include "ended_with.h"

testing::AssertionResult EndedWith(const Outcome& outcome, int status, const std::string& out)
{
    if (outcome.timedOut || !outcome.exited)
        return testing::AssertionFailure() << HowItEnded(outcome);
    if (outcome.status != status || outcome.out != out)
        return testing::AssertionFailure()
               << HowItEnded(outcome) << ", not " << status << " and \"" << out << "\"";
    return testing::AssertionSuccess();
}

std::string HowItEnded(const Outcome& outcome)
{
    const std::string printed = ", standard output \"" + outcome.out + "\"";
    if (outcome.timedOut)
        return "still running at the deadline" +
               (outcome.atDeadline.empty() ? "" : " (" + outcome.atDeadline + ")") +
               ", then killed" + printed;
    if (!outcome.exited)
        return "ended by signal " + std::to_string(outcome.signal) + printed;
    return "exit status " + std::to_string(outcome.status) + printed;
}
