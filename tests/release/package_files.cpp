// package_files.cpp: the package tools run as child processes, and cpack's output directory.
#include "package_files.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

Outcome RunTool(const std::vector<std::string>& args)
{
    Launch launch;
    launch.args = args;
    return RunToEnd(launch, Deadline(60));
}

std::string Output(const std::vector<std::string>& args)
{
    const Outcome outcome = RunTool(args);
    EXPECT_TRUE(outcome.exited && outcome.status == 0)
        << args[0] << " " << args.back() << " failed (status " << outcome.status << "):\n"
        << outcome.out;
    return outcome.exited && outcome.status == 0 ? outcome.out : std::string();
}

fs::path PackageFile(const std::string& suffix)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(PACKAGE_DIR))
        if (entry.path().filename().string().ends_with(suffix))
            found.push_back(entry.path());
    EXPECT_EQ(found.size(), 1u) << "files ending in " << suffix << " in " << PACKAGE_DIR;
    return found.empty() ? fs::path() : found.front();
}
