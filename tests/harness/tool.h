// tool.h: a tool of this machine (dpkg, readelf, objdump, ...) run to its end, for the tests
// that read what it prints.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"

// Runs a tool, args[0], to its end, at most a minute, and gives how it ended.
Outcome RunTool(const std::vector<std::string>& args);

// What a tool printed, which must have ended with status 0: a test failure otherwise,
// and then empty.
std::string Output(const std::vector<std::string>& args);
