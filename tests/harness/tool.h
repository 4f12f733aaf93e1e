// tool.h: a tool of this machine (dpkg, readelf, gdbus, ...) run to its end, for the code
// that reads what it prints. The test assertion on a tool's end is ExpectToolOutput
// (ended_with.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

// Runs a tool, args[0], to its end, at most a minute, and gives how it ended.
Outcome RunTool(const std::vector<std::string>& args);

// What the run printed, where it ended through exit with status 0 within seconds; none
// where it did not, which is no test failure (a desktop's tool fails while it starts).
std::optional<std::string> OutputIfSucceeded(const Launch& launch, double seconds);
