// package_files.h: running the package tools, and finding and unpacking what cpack made, for
// the tests that read the packages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "process.h"

// Runs a tool to its end, at most a minute, and gives what it printed.
Outcome RunTool(const std::vector<std::string>& args);

// What a tool printed, which must have succeeded; empty after a test failure.
std::string Output(const std::vector<std::string>& args);

// The one file cpack made whose name ends in suffix; a test failure unless there is
// exactly one.
std::filesystem::path PackageFile(const std::string& suffix);
