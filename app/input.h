// input.h: the input state that the frame loop reads, fed one SDL event per poll.
#pragma once

#include <SDL_stdinc.h>

// The quit request and the last mouse position. The quit flag is set once, by the poll
// that takes a quit event, and never cleared. The position is stored as SDL gives it,
// relative to the window and unclamped; nothing reads it yet.
class CInput {
public:
    // Takes at most one pending event, however many are waiting; an empty queue changes
    // nothing, and events other than quit and mouse motion are dropped.
    void Poll();
    bool QuitRequested() const;
    void Delay(Uint32 ms);

    int MouseX() const { return mouseX; }
    int MouseY() const { return mouseY; }

private:
    Sint32 mouseX = 0;
    Sint32 mouseY = 0;
    bool quit = false;
};

extern CInput input;
