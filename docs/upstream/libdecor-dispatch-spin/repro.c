/* repro.c: opens one SDL3 window on Wayland and draws frames into it until a quit event.
 *
 * When the compositor goes away while the window is up and libdecor draws its title bar
 * (a compositor without server-side decorations, such as weston or GNOME's mutter), some
 * starts never see the quit event that SDL sends for a lost connection: the main thread
 * spins at 100 % of a core inside SDL_PollEvent, in the libdecor plugin's dispatch.
 *
 *   cc -o repro repro.c $(pkg-config --cflags --libs sdl3)
 *   ./repro        prints "shown", then "quit" and exits 0 when a quit event comes
 */
#include <SDL3/SDL.h>
#include <stdio.h>

int main(void)
{
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        printf("SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("repro", 721, 720, 0);
    if (window == NULL) {
        printf("SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, NULL);
    if (renderer == NULL) {
        printf("SDL_CreateRenderer: %s\n", SDL_GetError());
        return 1;
    }
    printf("shown\n");
    fflush(stdout);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_EVENT_QUIT) {
                printf("quit\n");
                SDL_DestroyRenderer(renderer);
                SDL_DestroyWindow(window);
                SDL_Quit();
                return 0;
            }
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
}
