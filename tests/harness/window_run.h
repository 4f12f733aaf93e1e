// window_run.h: a program in a window on a test's display server: starting it, waiting
// for its window, reading the window and closing it, the same on every kind of display.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "child_process.h"
#include "display_server.h"
#include "ended_with.h"
#include "program_figures.h"

// How a picture is held against the expected frame.
enum class Colours {
    exact,  // every pixel opaque white or opaque black exactly
    lit,    // which pixels are lit (brighter than mid-grey) and which are not, for a
            // display that cannot hold the program's colours exactly
};

class WindowRun {
public:
    // Starts launch with what leads it to the display, and waits up to seconds for its
    // window titled title to be drawn into. A program whose window did not come is ended
    // there and then, so that the failure can say how it ended and what it printed.
    WindowRun(DisplayServer& display, Launch launch, const std::string& title = figures::title,
              double seconds = Deadline(30));

    testing::AssertionResult HasWindow() const;
    WindowId Id() const { return window; }
    WindowInfo Describe() const { return display.Describe(window); }

    // Whether the window shows the whole expected frame: the white trajectory on black,
    // every pixel of it. The first picture read may be part of a frame, so the window is
    // read again for up to Deadline(10) seconds; the result reports the last picture's
    // first wrong pixel and the count.
    testing::AssertionResult ShowsTheTrajectory(Colours colours = Colours::exact) const;

    // Asks the window to close as its close button would, and waits for the program.
    Outcome Close(double seconds = Deadline(30));
    // Waits for the program to end, killing it after seconds.
    Outcome Wait(double seconds = Deadline(30));
    pid_t Pid() const { return program->Pid(); }

private:
    DisplayServer& display;
    std::unique_ptr<Child> program;
    WindowId window = 0;
    std::string missing;           // what the failure to find the window reports
    std::optional<Outcome> ended;  // how the program ended, once it has
};

// Whether a window is the program's as the display describes it: its title and the size of
// its content the program's figures.
testing::AssertionResult IsTheProgramsWindow(const WindowInfo& info);
