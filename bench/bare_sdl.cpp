// bare_sdl.cpp: the least a program needs to show the same frame as veradune: SDL, the
// same window, renderer and texture, a 64-byte-aligned buffer filled with opaque black,
// then update, copy, present and poll until it is asked to quit.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "program_figures.h"

namespace {

[[noreturn]] void Fail(const char* name)
{
    std::printf("Error in %s : %s\n", name, SDL_GetError());
    std::exit(1);
}

}  // namespace

int main(int /*argc*/, char* /*argv*/[])
{
    const int width = figures::width, height = figures::height;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
        Fail("SDL_Init");
    SDL_Window* window = SDL_CreateWindow(figures::title, SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_SHOWN);
    if (window == nullptr)
        Fail("SDL_CreateWindow");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr)
        Fail("SDL_CreateRenderer");
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr)
        Fail("SDL_CreateTexture");
    const std::size_t count = std::size_t{width} * height;
    auto* pixels = static_cast<Uint32*>(std::aligned_alloc(64, count * sizeof(Uint32)));
    if (pixels == nullptr)
        Fail("std::aligned_alloc");

    for (bool quit = false; !quit;) {
        for (std::size_t i = 0; i < count; ++i)
            pixels[i] = 0xFF000000;
        if (SDL_UpdateTexture(texture, nullptr, pixels, width * 4) != 0)
            Fail("SDL_UpdateTexture");
        if (SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0)
            Fail("SDL_RenderCopy");
        SDL_RenderPresent(renderer);
        SDL_Event event;
        if (SDL_PollEvent(&event) != 0 && event.type == SDL_QUIT)
            quit = true;
    }
    std::free(pixels);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
