// ended_with.h: the check of how a child process ended, as a test assertion.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "child_process.h"

// For EndedWith: whatever the run printed.
inline const std::optional<std::string> anyOutput;

// What a finished run must have done: ended through exit with status, in time, and
// printed exactly out (anything, where out is anyOutput).
testing::AssertionResult EndedWith(const Outcome& outcome, int status,
                                   const std::optional<std::string>& out = "");

// How a finished run ended and what it printed, in words for a failure's message.
std::string HowItEnded(const Outcome& outcome);
