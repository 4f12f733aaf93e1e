// ended_with.h: the check of how a child process ended, as a test assertion.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "process.h"

// What a finished run must have done: ended through exit with status, in time, and
// printed exactly out.
testing::AssertionResult EndedWith(const Outcome& outcome, int status, const std::string& out = "");

// How a finished run ended and what it printed, in words for a failure's message.
std::string HowItEnded(const Outcome& outcome);
