// desktop_case.h: the table the desktop suites run over: each desktop with each video
// driver that a user would start the program with there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktops.h"
#include "window_run.h"

struct DesktopCase {
    const DesktopKind* desktop;  // its row in DesktopKinds()
    Driver driver;
};

std::ostream& operator<<(std::ostream& out, const DesktopCase& c);
std::string CaseName(const testing::TestParamInfo<DesktopCase>& info);

// Every desktop of the table with each of its drivers.
std::vector<DesktopCase> DesktopCases();

// The program's launch for the case: the driver, SDL's default renderer, and no libdecor
// plugin, so that a title bar SDL draws is none and the window's content is all of it.
Launch CaseLaunch(const DesktopCase& c);

// Whether SDL is expected to open an X11 window (on the desktop's X server or Xwayland)
// rather than a native Wayland one: with SDL's own choice of driver, wherever the desktop
// offers an X display. Classic SDL 2 tries X11 first by itself; SDL3 (under sdl2-compat)
// would take Wayland first where the compositor offers the fifo protocol, and the program
// has it try X11 first as well.
bool ExpectsX11(const DesktopCase& c, const Desktop& desktop);

// A fixture that starts the case's desktop, or skips where this release has none that
// can do what the case needs (its row's WhyNotHere and ListProblem).
class DesktopTest : public testing::TestWithParam<DesktopCase> {
protected:
    void SetUp() override;

    std::unique_ptr<Desktop> desktop;
    bool x11 = true;  // whether the window is expected on X11
};
