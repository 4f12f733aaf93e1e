// quit_signals.h: SIGINT and SIGTERM end the program with status 0 while SDL starts and
// its window is made, where SDL's own handling of them cannot yet act.
#pragma once

// SDL's event subsystem catches SIGINT and SIGTERM (those left at their default action)
// and turns each into a quit event, which only the program's next poll of the queue
// takes. Until the window exists there is no such poll: SDL may wait on the display
// server inside its initialisation or inside window creation, for as long as the server
// does not answer. In that time these calls let either signal end the process at once,
// with status 0, as a quit event would once the window is there.
//
// The calls come in this order around the start of SDL, each once. A signal that SDL
// leaves alone (one that was ignored when the program started, or both when
// SDL_NO_SIGNAL_HANDLERS is set) is left alone here too.
//
// On Windows, where a windowed program gets neither signal from a console, they do
// nothing.
class CQuitSignals {
public:
#ifdef _WIN32
    void Hold() {}
    void EndAtOnce() {}
    void GiveBackToSdl() {}
#else
    // Before SDL starts: SIGINT and SIGTERM are held back (blocked), so that one sent
    // now waits instead of ending the process through its default action.
    void Hold();
    // Once SDL's event subsystem is started and has put in its handlers: each of SDL's
    // handlers is set aside and replaced by one that ends the process at once with
    // status 0 (it calls only _exit); then the signals are let through, a held one
    // first.
    void EndAtOnce();
    // Once the window is there: SDL's handlers are put back, so the signal becomes a
    // quit event again.
    void GiveBackToSdl();
#endif
};

#ifdef _WIN32
inline CQuitSignals quitSignals;
#else
extern CQuitSignals quitSignals;
#endif
