// sdlspy.cpp: records the program's SDL calls, forwards them, and fails one on demand or
// raises a signal inside one.
#include "sdlspy.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace {

struct Settings {
    std::FILE* log = nullptr;
    std::FILE* frames = nullptr;
    std::string failName;
    long failCall = 0;
    std::string errorText = "injected failure";
    int status = -1;
    struct Push {
        long poll;
        std::string type;
        int x, y;
    };
    std::vector<Push> events;
    // SDLSPY_RAISE: the signal raised in the raiseCall-th call of raiseName (0: none).
    std::string raiseName;
    long raiseCall = 0;
    int raiseSignal = 0;
    bool raiseAfter = false;
};

// SIGINT and SIGTERM by name, with or without "SIG", or any signal by its number; 0 for
// anything else.
int SignalNamed(const std::string& name)
{
    const std::string bare = name.rfind("SIG", 0) == 0 ? name.substr(3) : name;
    if (bare == "INT")
        return SIGINT;
    if (bare == "TERM")
        return SIGTERM;
    if (!bare.empty() && bare.find_first_not_of("0123456789") == std::string::npos)
        return std::atoi(bare.c_str());
    return 0;
}

Settings ReadSettings()
{
    Settings settings;
    if (const char* path = std::getenv("SDLSPY_LOG"))
        settings.log = std::fopen(path, "a");
    if (const char* path = std::getenv("SDLSPY_FRAMES"); path != nullptr && *path != '\0')
        settings.frames = std::fopen(path, "ab");
    if (const char* fail = std::getenv("SDLSPY_FAIL")) {
        std::istringstream in(fail);
        in >> settings.failName >> settings.failCall;
    }
    if (const char* text = std::getenv("SDLSPY_ERROR"))
        settings.errorText = text;
    if (const char* status = std::getenv("SDLSPY_STATUS"); status != nullptr && *status != '\0')
        settings.status = std::atoi(status);
    if (const char* schedule = std::getenv("SDLSPY_EVENTS")) {
        std::istringstream in(schedule);
        std::string item;
        while (std::getline(in, item, ';')) {
            std::istringstream fields(item);
            Settings::Push push{0, "", 0, 0};
            if (fields >> push.poll >> push.type) {
                fields >> push.x >> push.y;
                settings.events.push_back(push);
            }
        }
    }
    if (const char* request = std::getenv("SDLSPY_RAISE")) {
        std::istringstream in(request);
        std::string signal;
        std::string moment = "before";
        in >> settings.raiseName >> settings.raiseCall >> signal >> moment;
        settings.raiseSignal = SignalNamed(signal);
        settings.raiseAfter = moment == "after";
        if (settings.raiseSignal == 0 || (moment != "before" && moment != "after")) {
            std::fprintf(stderr,
                         "sdlspy: SDLSPY_RAISE is \"<name> <n> <signal>[ before|after]\"\n");
            std::abort();
        }
    }
    return settings;
}

Settings& Config()
{
    static Settings settings = ReadSettings();
    return settings;
}

bool recordInMemory = false;
std::vector<std::string>& Memory()
{
    static std::vector<std::string> lines;
    return lines;
}

void Record(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (std::FILE* log = Config().log) {
        std::fprintf(log, "%s\n", line);
        std::fflush(log);
    }
    if (recordInMemory)
        Memory().emplace_back(line);
}

// True when this call of the named function is the one chosen to fail; the failure is
// recorded and SDL's error text set as a real failure would.
bool ShouldFail(const char* name)
{
    static std::map<std::string, long> calls;
    const Settings& settings = Config();
    const long call = ++calls[name];
    if (settings.failName != name || settings.failCall != call)
        return false;
    SDL_SetError("%s", settings.errorText.c_str());
    Record("%s failed", name);
    return true;
}

// After a raise: an end through exit (main returning), and not through _exit or a signal,
// is recorded, so that the log tells the two apart.
extern "C" void RecordExit()
{
    Record("exit");
}

void RaiseChosen()
{
    const int signal = Config().raiseSignal;
    Record("raise %d", signal);
    static bool registered = false;
    if (!registered)
        registered = std::atexit(RecordExit) == 0;
    raise(signal);
}

// Set up at the top of a watched call, after its line is recorded: counts the call, and in
// the one that SDLSPY_RAISE chooses raises the signal there (before), or once the call is
// over, SDL having returned (after, at the guard's end). A call that goes on after a raise
// before it records "<name> returned" at its end, so that the log tells a signal that
// acted inside the call from one that was held until the call was over.
class RaiseInCall {
public:
    explicit RaiseInCall(const char* name) : name(name)
    {
        static std::map<std::string, long> calls;
        const Settings& settings = Config();
        if (settings.raiseSignal == 0)
            return;
        chosen = settings.raiseName == name && settings.raiseCall == ++calls[name];
        if (chosen && !settings.raiseAfter)
            RaiseChosen();
    }
    ~RaiseInCall()
    {
        if (!chosen)
            return;
        if (Config().raiseAfter)
            RaiseChosen();
        else
            Record("%s returned", name);
    }
    RaiseInCall(const RaiseInCall&) = delete;
    RaiseInCall& operator=(const RaiseInCall&) = delete;

private:
    const char* name;
    bool chosen = false;
};

template <typename Function>
Function Real(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "sdlspy: no %s after the spy\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

// NOLINTNEXTLINE(bugprone-macro-parentheses): name is a function name, also stringised
#define REAL(name) static const auto real = Real<decltype(&name)>(#name)

// Appends the bytes of a whole-texture update, row after row, to the frames file: what
// the program hands SDL, alpha included, which no window shows.
void SaveUpload(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    std::FILE* frames = Config().frames;
    int height = 0;
    if (frames == nullptr || rect != nullptr || pixels == nullptr || pitch <= 0 ||
        SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &height) != 0)
        return;
    std::fwrite(pixels, static_cast<std::size_t>(pitch), static_cast<std::size_t>(height), frames);
    std::fflush(frames);
}

void PushEvents(long poll)
{
    for (const Settings::Push& push : Config().events) {
        if (push.poll != poll)
            continue;
        SDL_Event event;
        std::memset(&event, 0, sizeof event);
        if (push.type == "quit") {
            event.type = SDL_QUIT;
        } else if (push.type == "motion") {
            event.type = SDL_MOUSEMOTION;
            event.motion.x = push.x;
            event.motion.y = push.y;
        } else if (push.type == "key") {
            event.type = SDL_KEYDOWN;
        } else if (push.type == "button") {
            event.type = SDL_MOUSEBUTTONDOWN;
        } else if (push.type == "window") {
            event.type = SDL_WINDOWEVENT;
        }
        SDL_PushEvent(&event);
    }
}

void StartEventSchedule()
{
    if (Config().events.empty())
        return;
    SDL_PumpEvents();
    // A quit that SDL has queued by now (a signal's, turned into one by SDL's handler) is
    // the program's to take, as it would be without the recorder.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_QUIT - 1);
    SDL_FlushEvents(SDL_QUIT + 1, SDL_LASTEVENT);
    PushEvents(0);
}

}  // namespace

namespace spy {

void StartRecording()
{
    Memory().clear();
    recordInMemory = true;
}

std::vector<std::string> TakeCalls()
{
    std::vector<std::string> lines;
    lines.swap(Memory());
    return lines;
}

}  // namespace spy

extern "C" {

int SDL_Init(Uint32 flags)
{
    REAL(SDL_Init);
    Record("SDL_Init 0x%x", flags);
    const RaiseInCall raising("SDL_Init");
    if (ShouldFail("SDL_Init"))
        return Config().status;
    return real(flags);
}

SDL_bool SDL_SetHint(const char* name, const char* value)
{
    REAL(SDL_SetHint);
    Record("SDL_SetHint %s %s", name, value);
    const RaiseInCall raising("SDL_SetHint");
    return real(name, value);
}

void SDL_Quit(void)
{
    REAL(SDL_Quit);
    Record("SDL_Quit");
    const RaiseInCall raising("SDL_Quit");
    real();
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags)
{
    REAL(SDL_CreateWindow);
    Record("SDL_CreateWindow \"%s\" 0x%x 0x%x %d %d 0x%x", title, x, y, w, h, flags);
    const RaiseInCall raising("SDL_CreateWindow");
    if (ShouldFail("SDL_CreateWindow"))
        return nullptr;
    return real(title, x, y, w, h, flags);
}

void SDL_SetWindowMinimumSize(SDL_Window* window, int w, int h)
{
    REAL(SDL_SetWindowMinimumSize);
    Record("SDL_SetWindowMinimumSize %s %d %d", window != nullptr ? "window" : "null", w, h);
    const RaiseInCall raising("SDL_SetWindowMinimumSize");
    real(window, w, h);
}

void SDL_SetWindowMaximumSize(SDL_Window* window, int w, int h)
{
    REAL(SDL_SetWindowMaximumSize);
    Record("SDL_SetWindowMaximumSize %s %d %d", window != nullptr ? "window" : "null", w, h);
    const RaiseInCall raising("SDL_SetWindowMaximumSize");
    real(window, w, h);
}

void SDL_DestroyWindow(SDL_Window* window)
{
    REAL(SDL_DestroyWindow);
    Record("SDL_DestroyWindow %s", window != nullptr ? "window" : "null");
    const RaiseInCall raising("SDL_DestroyWindow");
    real(window);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags)
{
    REAL(SDL_CreateRenderer);
    Record("SDL_CreateRenderer %s %d 0x%x", window != nullptr ? "window" : "null", index, flags);
    const RaiseInCall raising("SDL_CreateRenderer");
    if (ShouldFail("SDL_CreateRenderer"))
        return nullptr;
    SDL_Renderer* renderer = real(window, index, flags);
    // Which driver SDL chose: it may pass over the one a hint names without a word.
    SDL_RendererInfo info;
    const char* path = std::getenv("SDLSPY_RENDERER");
    if (path != nullptr && renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0)
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s\n", info.name);
            std::fclose(file);
        }
    return renderer;
}

void SDL_DestroyRenderer(SDL_Renderer* renderer)
{
    REAL(SDL_DestroyRenderer);
    Record("SDL_DestroyRenderer %s", renderer != nullptr ? "renderer" : "null");
    const RaiseInCall raising("SDL_DestroyRenderer");
    real(renderer);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    REAL(SDL_SetRenderDrawColor);
    Record("SDL_SetRenderDrawColor %s %d %d %d %d", renderer != nullptr ? "renderer" : "null", r, g,
           b, a);
    const RaiseInCall raising("SDL_SetRenderDrawColor");
    if (ShouldFail("SDL_SetRenderDrawColor"))
        return Config().status;
    return real(renderer, r, g, b, a);
}

int SDL_RenderClear(SDL_Renderer* renderer)
{
    REAL(SDL_RenderClear);
    Record("SDL_RenderClear %s", renderer != nullptr ? "renderer" : "null");
    const RaiseInCall raising("SDL_RenderClear");
    if (ShouldFail("SDL_RenderClear"))
        return Config().status;
    return real(renderer);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                   const SDL_Rect* dstrect)
{
    REAL(SDL_RenderCopy);
    Record("SDL_RenderCopy %s %s %s %s", renderer != nullptr ? "renderer" : "null",
           texture != nullptr ? "texture" : "null", srcrect != nullptr ? "rect" : "null",
           dstrect != nullptr ? "rect" : "null");
    const RaiseInCall raising("SDL_RenderCopy");
    if (ShouldFail("SDL_RenderCopy"))
        return Config().status;
    return real(renderer, texture, srcrect, dstrect);
}

void SDL_RenderPresent(SDL_Renderer* renderer)
{
    REAL(SDL_RenderPresent);
    Record("SDL_RenderPresent %s", renderer != nullptr ? "renderer" : "null");
    const RaiseInCall raising("SDL_RenderPresent");
    real(renderer);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h)
{
    REAL(SDL_CreateTexture);
    Record("SDL_CreateTexture %s 0x%x %d %d %d", renderer != nullptr ? "renderer" : "null", format,
           access, w, h);
    const RaiseInCall raising("SDL_CreateTexture");
    if (ShouldFail("SDL_CreateTexture"))
        return nullptr;
    SDL_Texture* texture = real(renderer, format, access, w, h);
    StartEventSchedule();
    return texture;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    REAL(SDL_UpdateTexture);
    Record("SDL_UpdateTexture %s %s %s %d", texture != nullptr ? "texture" : "null",
           rect != nullptr ? "rect" : "null", pixels != nullptr ? "pixels" : "null", pitch);
    const RaiseInCall raising("SDL_UpdateTexture");
    if (ShouldFail("SDL_UpdateTexture"))
        return Config().status;
    SaveUpload(texture, rect, pixels, pitch);
    return real(texture, rect, pixels, pitch);
}

void SDL_DestroyTexture(SDL_Texture* texture)
{
    REAL(SDL_DestroyTexture);
    Record("SDL_DestroyTexture %s", texture != nullptr ? "texture" : "null");
    const RaiseInCall raising("SDL_DestroyTexture");
    real(texture);
}

int SDL_PollEvent(SDL_Event* event)
{
    REAL(SDL_PollEvent);
    // Its line tells what the poll took, so it follows the call, and a raise before it.
    const RaiseInCall raising("SDL_PollEvent");
    static long polls = 0;
    PushEvents(++polls);
    const int result = real(event);
    if (result != 0 && event != nullptr)
        Record("SDL_PollEvent %d 0x%x", result, event->type);
    else
        Record("SDL_PollEvent %d", result);
    return result;
}

void SDL_Delay(Uint32 ms)
{
    REAL(SDL_Delay);
    Record("SDL_Delay %u", ms);
    const RaiseInCall raising("SDL_Delay");
    real(ms);
}

}  // extern "C"

// The pixel buffer is the program's only aligned_alloc, so this is where its allocation is
// seen and can be made to fail, and its release is the free of that pointer. SDL's
// threads allocate and free as well, so the pointer is read and swapped atomically.
namespace {
void* pixelBuffer = nullptr;
}  // namespace

extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    REAL(aligned_alloc);
    Record("alloc %zu %zu", size, alignment);
    if (ShouldFail("alloc"))
        return nullptr;
    void* pointer = real(alignment, size);
    __atomic_store_n(&pixelBuffer, pointer, __ATOMIC_SEQ_CST);
    return pointer;
}

// Every free of the process comes here, the first ones while the sanitizers' runtime is
// still starting (it frees dlsym's error texts), before the shadow memory that their
// checks read exists: so this function is built without those checks and calls nothing
// built with them until the pointer is the buffer's. The library's own free is found on
// the first call; a free that comes while dlsym finds it is dropped, not sent round again.
// (glibc names the parameter with a name reserved to the implementation.)
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" [[gnu::no_sanitize("address", "undefined")]] void free(void* pointer) noexcept
{
    using Free = void (*)(void*);
    static Free real = nullptr;
    static bool finding = false;
    Free next = __atomic_load_n(&real, __ATOMIC_ACQUIRE);
    if (next == nullptr) {
        if (__atomic_exchange_n(&finding, true, __ATOMIC_SEQ_CST))
            return;
        next = reinterpret_cast<Free>(dlsym(RTLD_NEXT, "free"));
        if (next == nullptr)
            std::abort();
        __atomic_store_n(&real, next, __ATOMIC_RELEASE);
    }
    void* buffer = pointer;
    if (pointer != nullptr && __atomic_compare_exchange_n(&pixelBuffer, &buffer, nullptr, false,
                                                          __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
        Record("free %zu", std::size_t{64});
    next(pointer);
}
