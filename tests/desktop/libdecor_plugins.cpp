// libdecor_plugins.cpp: a folder for each installed libdecor plugin, and an empty one.
#include "libdecor_plugins.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "files.h"

namespace {

// The folders made for the plugins, removed when the process ends.
std::vector<std::unique_ptr<ScratchPath>> folders;

// A null plugin leaves the folder empty, which is the "no plugin" case. An empty string is
// returned where the folder or the link could not be made.
std::string FolderHolding(const std::filesystem::path* plugin)
{
    // The vector holds pointers, so this reference stays good however the vector grows.
    auto& folder =
        *folders.emplace_back(std::make_unique<ScratchPath>(Scratch::directory, "libdecor-plugin"));
    std::error_code failed;
    if (plugin != nullptr)
        std::filesystem::create_symlink(*plugin, folder.path / plugin->filename(), failed);
    return failed || folder.path.empty() ? std::string() : folder.path.string();
}

std::vector<LibdecorPlugin> FindPlugins()
{
    std::vector<LibdecorPlugin> plugins{{"no plugin", FolderHolding(nullptr)}};
    std::vector<std::filesystem::path> installed;
    // With an error code, an unreadable directory gives an empty range and no exception; "no
    // plugin" is then the one entry.
    std::error_code unreadable;
    for (const auto& entry :
         std::filesystem::directory_iterator(VERADUNE_LIBDECOR_PLUGINS, unreadable))
        if (entry.path().extension() == ".so")
            installed.push_back(entry.path());
    // A directory is read in no fixed order.
    std::sort(installed.begin(), installed.end());
    for (const auto& plugin : installed)
        plugins.push_back({plugin.filename().string(), FolderHolding(&plugin)});
    return plugins;
}

}  // namespace

const std::vector<LibdecorPlugin>& LibdecorPlugins()
{
    // Built on the first call, so later calls share the same folders.
    static const std::vector<LibdecorPlugin> plugins = FindPlugins();
    return plugins;
}

void UsePlugin(Launch& launch, const LibdecorPlugin& plugin)
{
    launch.Set("LIBDECOR_PLUGIN_DIR", plugin.folder);
}
