// tool.cpp: a tool run as a child process, and its output where it succeeded.
#include "tool.h"

Outcome RunTool(const std::vector<std::string>& args)
{
    Launch launch;
    launch.args = args;
    return RunToEnd(launch, Deadline(60));
}

std::optional<std::string> OutputIfSucceeded(const Launch& launch, double seconds)
{
    Outcome outcome = RunToEnd(launch, seconds);
    if (outcome.timedOut || !outcome.exited || outcome.status != 0)
        return std::nullopt;
    return std::move(outcome.out);
}
