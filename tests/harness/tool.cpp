// tool.cpp: a tool run as a child process, its status checked.
#include "tool.h"

#include <gtest/gtest.h>

#include "ended_with.h"

Outcome RunTool(const std::vector<std::string>& args)
{
    Launch launch;
    launch.args = args;
    return RunToEnd(launch, Deadline(60));
}

std::string Output(const std::vector<std::string>& args)
{
    const Outcome outcome = RunTool(args);
    const testing::AssertionResult ended = EndedWith(outcome, 0, anyOutput);
    EXPECT_TRUE(ended) << args[0] << " " << args.back();
    return ended ? outcome.out : std::string();
}
