// csdl.h: the program's one door to SDL; checked calls stop the process on failure.
#pragma once

#include <SDL.h>

// Thin forwarding layer over the SDL functions the program uses. Every argument reaches
// SDL unchanged. The checked calls test SDL's result (a null handle for the creating
// calls, any non-zero status for the others) and on failure print one line on standard
// output and exit with status 1, so callers never see a failure. Destroy, quit, delay,
// poll, present, hints, the environment, the version and the window's size limits are
// forwarded unchecked.
class CSDL {
public:
    void Init(Uint32 flags);
    void Quit();
    // The version of the SDL library that the process runs on, not the headers'.
    SDL_version GetVersion();
    // A hint at SDL's normal priority: an environment variable of the same name, set by
    // the user, still wins (SDL then refuses the value, which is no failure).
    void SetHint(const char* name, const char* value);
    // The hint's value as SDL sees it: the program's own, else the user's environment
    // variable of that name; null when neither is set.
    const char* GetHint(const char* name);
    // The process environment's value of the variable, null when it is not set.
    const char* GetEnvironmentValue(const char* name);

    SDL_Window* CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
    // SDL reports nothing from these two: a size it refuses leaves the limit as it was.
    void SetWindowMinimumSize(SDL_Window* window, int w, int h);
    void SetWindowMaximumSize(SDL_Window* window, int w, int h);
    void DestroyWindow(SDL_Window* window);

    SDL_Renderer* CreateRenderer(SDL_Window* window, int index, Uint32 flags);
    void DestroyRenderer(SDL_Renderer* renderer);
    void SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    void RenderClear(SDL_Renderer* renderer);
    void RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                    const SDL_Rect* dstrect);
    void RenderPresent(SDL_Renderer* renderer);

    SDL_Texture* CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h);
    void UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
    void DestroyTexture(SDL_Texture* texture);

    // Returns SDL's result unchanged: 1 when an event was taken, 0 when the queue was empty.
    int PollEvent(SDL_Event* event);
    void Delay(Uint32 ms);

    // Prints "Error in <name> : <SDL's last error text>" on standard output and exits
    // with status 1. Nothing is released first.
    [[noreturn]] void Error(const char* name);
    // The same line with a text of the caller's, for failures that are not SDL's.
    [[noreturn]] void Error(const char* name, const char* text);
};

extern CSDL sdl;
