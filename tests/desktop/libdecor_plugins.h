// libdecor_plugins.h: the plugins through which libdecor draws a Wayland window's title
// bar for SDL, each offered to the program alone, and none at all.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"

struct LibdecorPlugin {
    std::string name;    // "no plugin", or the plugin's file, such as "libdecor-gtk.so"
    std::string folder;  // for LIBDECOR_PLUGIN_DIR: a folder holding that plugin alone
};

// No plugin first, then each one installed, by name. The folders live as long as the
// process does.
const std::vector<LibdecorPlugin>& LibdecorPlugins();

// The launched program's libdecor finds this plugin and no other.
void UsePlugin(Launch& launch, const LibdecorPlugin& plugin);
