// loaded_sdl.cpp: asking the SDL library of this process what it is.
#include "loaded_sdl.h"

#include <SDL.h>
#include <link.h>

#include <cstring>
#include <tuple>

namespace {

// Whether a library whose file name starts with prefix is mapped into this process.
bool Mapped(const char* prefix)
{
    struct Search {
        const char* prefix;
        bool found;
    } search{prefix, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const char* slash = std::strrchr(info->dlpi_name, '/');
            const char* file = slash != nullptr ? slash + 1 : info->dlpi_name;
            if (std::strncmp(file, s->prefix, std::strlen(s->prefix)) == 0)
                s->found = true;
            return s->found ? 1 : 0;
        },
        &search);
    return search.found;
}

LoadedSdl Ask()
{
    SDL_version version;
    SDL_GetVersion(&version);
    LoadedSdl sdl;
    sdl.major = version.major;
    sdl.minor = version.minor;
    sdl.patch = version.patch;
    // sdl2-compat loads SDL3 when it is itself loaded, before any call.
    sdl.overSdl3 = Mapped("libSDL3.so");
    return sdl;
}

}  // namespace

bool LoadedSdl::ClassicAtLeast(int wantMajor, int wantMinor, int wantPatch) const
{
    return !overSdl3 && std::tie(major, minor, patch) >= std::tie(wantMajor, wantMinor, wantPatch);
}

std::string LoadedSdl::Name() const
{
    const std::string number =
        std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    return overSdl3 ? "sdl2-compat " + number + " over SDL3" : "SDL " + number;
}

const LoadedSdl& SdlInUse()
{
    static const LoadedSdl sdl = Ask();
    return sdl;
}
