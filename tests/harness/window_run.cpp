// window_run.cpp: a program in a window on a test's display server.
#include "window_run.h"

#include <unistd.h>

#include <sstream>

#include "picture_match.h"

// The constructor starts the program and looks for its window once, and the later calls work on
// what it found. Without a window, the program is waited for at once and its outcome kept in
// ended, so Close and Wait return that outcome. HasWindow belongs before any reading of the
// picture, since window is 0 when none came.
WindowRun::WindowRun(DisplayServer& display, Launch launch, const std::string& title,
                     double seconds)
    : display(display)
{
    // What the display sets or removes wins over what launch says of the same variable.
    display.AddTo(launch);
    program = std::make_unique<Child>(launch);
    window = display.WaitForWindow(title, seconds);
    if (window == 0) {
        ended = program->Wait(0);
        std::ostringstream report;
        report << "no window titled \"" << title << "\" within " << seconds
               << " s; the program: " << HowItEnded(*ended);
        missing = report.str();
    }
}

testing::AssertionResult WindowRun::HasWindow() const
{
    if (window == 0)
        return testing::AssertionFailure() << missing;
    return testing::AssertionSuccess();
}

testing::AssertionResult WindowRun::ShowsTheTrajectory(Colours colours) const
{
    const PixelMask expected = ExpectedTrajectory();
    const CColor white(255, 255, 255, 255);
    const CColor black(0, 0, 0, 255);
    const std::size_t size = static_cast<std::size_t>(expected.width) * expected.height;
    const auto matches = [&](std::vector<CColor>& picture) {
        // MatchesMask gets a bare pointer with no length, so a picture of another size, such as an
        // empty one, has to be turned away first.
        if (picture.size() != size)
            return testing::AssertionFailure()
                   << "the window holds " << picture.size() << " pixels, not " << size;
        // The channels' sum decides: 128, 127, 127 makes 382 and turns white, while 127, 127, 127
        // makes 381 and turns black.
        if (colours == Colours::lit)
            for (CColor& pixel : picture)
                pixel = pixel.r + pixel.g + pixel.b > 3 * 127 ? white : black;
        return MatchesMask(picture.data(), expected, white, black);
    };
    // A read every 50 ms.
    const int attempts = static_cast<int>(Deadline(10) * 20);
    std::vector<CColor> picture = display.Picture(window);
    testing::AssertionResult result = matches(picture);
    for (int attempt = 0; attempt < attempts && !result; ++attempt) {
        usleep(50000);
        picture = display.Picture(window);
        result = matches(picture);
    }
    return result;
}

Outcome WindowRun::Close(double seconds)
{
    // Once ended is set, window may be 0 or already gone, so nothing is asked of the display.
    if (!ended)
        display.RequestClose(window);
    return Wait(seconds);
}

Outcome WindowRun::Wait(double seconds)
{
    // The outcome is kept, so a repeated Wait returns it without waiting again.
    if (!ended)
        ended = program->Wait(seconds);
    return *ended;
}

testing::AssertionResult IsTheProgramsWindow(const WindowInfo& info)
{
    if (info.title != figures::title || info.width != figures::width ||
        info.height != figures::height)
        return testing::AssertionFailure()
               << "the window \"" << info.title << "\" is " << info.width << " x " << info.height
               << ", not \"" << figures::title << "\" at " << figures::width << " x "
               << figures::height;
    return testing::AssertionSuccess();
}
