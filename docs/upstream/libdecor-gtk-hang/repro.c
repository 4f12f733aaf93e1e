/* repro.c: opens one SDL3 window on Wayland, presents one frame and ends.
 *
 * On a compositor that leaves title bars to its clients (GNOME's mutter) with libdecor's
 * GTK plugin, a few starts in a thousand never return from SDL_CreateWindow: the main
 * thread waits in the plugin's dispatch, in poll() on the Wayland socket, using no CPU.
 *
 *   cc -o repro repro.c $(pkg-config --cflags --libs sdl3)
 *   ./repro        prints "shown" and exits 0, or hangs before printing anything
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
    printf("shown\n");
    fflush(stdout);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, "software");
    if (renderer != NULL) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
