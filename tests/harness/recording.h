// recording.h: the SDL call recorder (sdlspy.h) in a run of the program: preloaded into
// its launch, told what to keep, push and fail, and what it kept read back. The tests set
// the recorder's variables here and nowhere else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "files.h"

// What the recorder does in a run besides forwarding the calls; a field left empty asks
// for nothing.
struct RecordingOrders {
    std::string events = "";  // events to push, "<poll> <type> [x y]" separated by ';'
    std::string fail = "";    // the call that fails, "<function> <n>": its n-th call
    // SDL's error text for that failure, where not the recorder's own.
    std::optional<std::string> error = std::nullopt;
    std::string status = "";  // what a failing status call returns, where not -1
    // A signal raised inside a call, "<function> <n> <signal>[ before|after]": in its n-th
    // call, before it reaches SDL or once SDL has returned.
    std::string raise = "";
    bool calls = false;      // keep a log of the calls
    bool frames = false;     // keep the bytes of every whole-texture update
    bool renderers = false;  // keep the name of each renderer that SDL made
};

class Recording {
public:
    // Preloads the recorder at spyPath into launch (see Preload) with the orders. Every
    // variable of the recorder is named, set or removed, so none comes in from this
    // process's environment: one recording a launch. What the recorder keeps goes into a
    // scratch directory, removed with the object.
    Recording(Launch& launch, const std::string& spyPath, const RecordingOrders& orders);

    // The calls logged so far, one a line ("SDL_Init 0x21"); a line still being written is
    // left out.
    std::vector<std::string> Calls() const;
    // The frames uploaded so far, back to back, each row after row.
    std::string Frames() const;
    // One line a renderer made, its name as SDL gives it.
    std::string Renderers() const;

private:
    const ScratchPath folder{Scratch::directory, "recording"};
};
