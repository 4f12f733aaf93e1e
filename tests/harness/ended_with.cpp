// ended_with.cpp: how a child process ended, held against how it should have.
#include "ended_with.h"

testing::AssertionResult EndedWith(const Outcome& outcome, int status, const std::string& out)
{
    if (outcome.timedOut)
        return testing::AssertionFailure() << "still running at the deadline, then killed";
    if (!outcome.exited)
        return testing::AssertionFailure() << "ended by signal " << outcome.signal;
    if (outcome.status != status || outcome.out != out)
        return testing::AssertionFailure()
               << "exit status " << outcome.status << ", standard output \"" << outcome.out
               << "\", not " << status << " and \"" << out << "\"";
    return testing::AssertionSuccess();
}
