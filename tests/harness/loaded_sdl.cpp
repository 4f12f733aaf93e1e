// loaded_sdl.cpp: asking the SDL library of this process what it is.
#include "loaded_sdl.h"

#include <SDL.h>

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

namespace {

// SDL3's SDL_GetVersion, major * 1000000 + minor * 1000 + patch, as "3.4.18".
std::string VersionText(int (*getVersion)())
{
    const int number = getVersion();
    return std::to_string(number / 1000000) + "." + std::to_string(number / 1000 % 1000) + "." +
           std::to_string(number % 1000);
}

#ifdef _WIN32

// The version of SDL3.dll if this process has loaded it, or "".
std::string Sdl3InProcess()
{
    HMODULE library = GetModuleHandleA("SDL3.dll");
    if (library == nullptr)
        return "";
    FARPROC symbol = GetProcAddress(library, "SDL_GetVersion");
    // Through the generic function type, which any function pointer converts to and from.
    return symbol != nullptr
               ? VersionText(reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(symbol)))
               : "?";
}

#else

// The path of the first library mapped into this process whose file name starts with
// prefix, or "" if there is none.
std::string MappedPath(const char* prefix)
{
    struct Search {
        const char* prefix;
        std::string path;
    } search{prefix, ""};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const char* slash = std::strrchr(info->dlpi_name, '/');
            const char* file = slash != nullptr ? slash + 1 : info->dlpi_name;
            if (std::strncmp(file, s->prefix, std::strlen(s->prefix)) != 0)
                return 0;
            s->path = info->dlpi_name;
            return 1;
        },
        &search);
    return search.path;
}

// The version of libSDL3 if it is mapped into this process, or "".
std::string Sdl3InProcess()
{
    const std::string path = MappedPath("libSDL3.so");
    if (path.empty())
        return "";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return "?";
    void* symbol = dlsym(library, "SDL_GetVersion");
    std::string version =
        symbol != nullptr ? VersionText(reinterpret_cast<int (*)()>(symbol)) : "?";
    dlclose(library);
    return version;
}

#endif

LoadedSdl Ask()
{
    SDL_version version;
    SDL_GetVersion(&version);
    LoadedSdl sdl;
    sdl.major = version.major;
    sdl.minor = version.minor;
    sdl.patch = version.patch;
    // sdl2-compat loads SDL3 when it is itself loaded, before any call.
    sdl.sdl3Version = Sdl3InProcess();
    sdl.overSdl3 = !sdl.sdl3Version.empty();
    return sdl;
}

}  // namespace

std::string LoadedSdl::Name() const
{
    const std::string number =
        std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    return overSdl3 ? "sdl2-compat " + number + " over SDL3 " + sdl3Version : "SDL " + number;
}

const LoadedSdl& SdlInUse()
{
    static const LoadedSdl sdl = Ask();
    return sdl;
}
