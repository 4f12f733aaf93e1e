// package_files.cpp: cpack's output directory.
#include "package_files.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// Lists PACKAGE_DIR without descending into it; a wrong count is a non-fatal failure, so the
// caller goes on with an empty path or the first match.
fs::path PackageFile(const std::string& suffix)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(PACKAGE_DIR))
        if (entry.path().filename().string().ends_with(suffix))
            found.push_back(entry.path());
    EXPECT_EQ(found.size(), 1u) << "files ending in " << suffix << " in " << PACKAGE_DIR;
    return found.empty() ? fs::path() : found.front();
}
