// ended_with.h: the checks of how a child process ended, as test assertions: a run, and
// a tool whose output a test reads.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

// For EndedWith: whatever the run printed.
inline const std::optional<std::string> anyOutput;

// What a finished run must have done: ended through exit with status, in time, and
// printed exactly out (anything, where out is anyOutput).
testing::AssertionResult EndedWith(const Outcome& outcome, int status,
                                   const std::optional<std::string>& out = "");

// How a finished run ended and what it printed, in words for a failure's message.
std::string HowItEnded(const Outcome& outcome);

// What a tool, args[0], printed, which must have ended with status 0 within a minute
// (RunTool): a test failure otherwise, and then empty.
std::string ExpectToolOutput(const std::vector<std::string>& args);
