// input.cpp: taking events from SDL's queue, one per call.
#include "input.h"

#include "csdl.h"

// Each poll moves at most one SDL event into this shared object, whose quit flag ends the frame
// loop.
CInput input;

void CInput::Poll()
{
    SDL_Event event;
    // With no event taken, event stays uninitialised and its type must not be read.
    if (sdl.PollEvent(&event) == 0)
        return;
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_MOUSEMOTION:
        mouseX = event.motion.x;
        mouseY = event.motion.y;
        break;
    default:
        break;
    }
}

bool CInput::QuitRequested() const
{
    return quit;
}

void CInput::Delay(Uint32 ms)
{
    sdl.Delay(ms);
}
