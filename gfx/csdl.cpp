// csdl.cpp: SDL calls, each checked one ending the process when SDL reports a failure.
#include "csdl.h"

#include <cstdio>
#include <cstdlib>

// Forwards calls to SDL and turns a reported failure into the end of the process, so CScreen can
// use each returned handle without testing it. A failed check passes its method's name to the
// one-argument Error, which adds SDL's error text and hands both to the two-argument one, where
// the process exits. The object holds no data of its own: the state lives in SDL and in the
// handles callers keep. A window must exist before its renderer, and a renderer before its
// textures.
CSDL sdl;

void CSDL::Init(Uint32 flags)
{
    // May be called more than once: CScreen::Init starts the event subsystem first, then video and
    // timer in a second call.
    if (SDL_Init(flags) != 0)
        Error("CSDL::Init");
}

void CSDL::Quit()
{
    // Shuts down every subsystem however often Init ran, so one call is enough.
    SDL_Quit();
}

SDL_version CSDL::GetVersion()
{
    SDL_version version;
    // Fills in all three fields and works before SDL_Init, which lets CScreen::Init choose its
    // hints first.
    SDL_GetVersion(&version);
    return version;
}

void CSDL::SetHint(const char* name, const char* value)
{
    SDL_SetHint(name, value);
}

const char* CSDL::GetHint(const char* name)
{
    return SDL_GetHint(name);
}

const char* CSDL::GetEnvironmentValue(const char* name)
{
    return SDL_getenv(name);
}

SDL_Window* CSDL::CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags)
{
    SDL_Window* window = SDL_CreateWindow(title, x, y, w, h, flags);
    if (window == nullptr)
        Error("CSDL::CreateWindow");
    return window;
}

void CSDL::SetWindowMinimumSize(SDL_Window* window, int w, int h)
{
    SDL_SetWindowMinimumSize(window, w, h);
}

void CSDL::SetWindowMaximumSize(SDL_Window* window, int w, int h)
{
    SDL_SetWindowMaximumSize(window, w, h);
}

void CSDL::DestroyWindow(SDL_Window* window)
{
    SDL_DestroyWindow(window);
}

SDL_Renderer* CSDL::CreateRenderer(SDL_Window* window, int index, Uint32 flags)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags);
    if (renderer == nullptr)
        Error("CSDL::CreateRenderer");
    return renderer;
}

void CSDL::DestroyRenderer(SDL_Renderer* renderer)
{
    SDL_DestroyRenderer(renderer);
}

void CSDL::SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    if (SDL_SetRenderDrawColor(renderer, r, g, b, a) != 0)
        Error("CSDL::SetRenderDrawColor");
}

void CSDL::RenderClear(SDL_Renderer* renderer)
{
    if (SDL_RenderClear(renderer) != 0)
        Error("CSDL::RenderClear");
}

void CSDL::RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                      const SDL_Rect* dstrect)
{
    if (SDL_RenderCopy(renderer, texture, srcrect, dstrect) != 0)
        Error("CSDL::RenderCopy");
}

void CSDL::RenderPresent(SDL_Renderer* renderer)
{
    // SDL 2 returns no status here, so there is nothing to check.
    SDL_RenderPresent(renderer);
}

SDL_Texture* CSDL::CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, w, h);
    if (texture == nullptr)
        Error("CSDL::CreateTexture");
    return texture;
}

void CSDL::UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    // The pitch is in bytes, not pixels: a row of 720 four-byte colours needs 2880.
    if (SDL_UpdateTexture(texture, rect, pixels, pitch) != 0)
        Error("CSDL::UpdateTexture");
}

void CSDL::DestroyTexture(SDL_Texture* texture)
{
    SDL_DestroyTexture(texture);
}

int CSDL::PollEvent(SDL_Event* event)
{
    return SDL_PollEvent(event);
}

void CSDL::Delay(Uint32 ms)
{
    SDL_Delay(ms);
}

void CSDL::Error(const char* name)
{
    // SDL keeps only its latest error message, so call this before any other SDL call can replace
    // it.
    Error(name, SDL_GetError());
}

void CSDL::Error(const char* name, const char* text)
{
    std::printf("Error in %s : %s\n", name, text);
    // exit, not _Exit: the runtime's normal exit flushes standard output, so the line
    // reaches a pipe or a file too.
    std::exit(1);
}
