// package_files.h: finding what cpack made, for the tests that read the packages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "tool.h"

// The one file cpack made whose name ends in suffix; a test failure unless there is
// exactly one.
std::filesystem::path PackageFile(const std::string& suffix);
