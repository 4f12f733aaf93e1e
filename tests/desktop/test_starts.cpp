// test_starts.cpp: the program started over and over on each desktop, a few at a time,
// with each libdecor plugin: every start must show its window, and end with status 0 on
// SIGTERM.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "deadline.h"
#include "desktop_case.h"
#include "libdecor_plugins.h"
#include "loaded_sdl.h"

namespace {

// How many starts a case makes, and how many run at once: VERADUNE_DESKTOP_STARTS and
// VERADUNE_DESKTOP_AT_ONCE, 8 and 4 unless set. A hang seen a few times in a thousand
// starts needs a count in the thousands, run by hand.
int Setting(const char* name, int byDefault)
{
    const char* value = std::getenv(name);
    const int number = value != nullptr ? std::atoi(value) : 0;
    return number > 0 ? number : byDefault;
}

// The one plugin whose starts are counted, by its name ("no plugin", "libdecor-gtk.so"):
// VERADUNE_DESKTOP_PLUGIN, each of them unless set.
bool Counted(const LibdecorPlugin& plugin)
{
    const char* only = std::getenv("VERADUNE_DESKTOP_PLUGIN");
    return only == nullptr || *only == '\0' || plugin.name == only;
}

struct StartOutcome {
    bool shown = false;  // the desktop listed a window of the program's process, with a
                         // title and a size
    Outcome ended;       // how it ended on SIGTERM
};

// Starts count programs at once, waits for each one's window, then ends each with SIGTERM.
std::vector<StartOutcome> StartTogether(Desktop& desktop, const Launch& program, int count)
{
    std::vector<std::unique_ptr<Child>> programs;
    for (int i = 0; i < count; ++i) {
        Launch launch = program;
        desktop.AddTo(launch);
        programs.push_back(std::make_unique<Child>(launch));
    }
    std::vector<StartOutcome> starts(programs.size());
    const auto shownAll = [&starts] {
        return std::all_of(starts.begin(), starts.end(),
                           [](const StartOutcome& s) { return s.shown; });
    };
    const TimePoint deadline = SecondsFromNow(Deadline(30));
    while (!shownAll() && SecondsUntil(deadline) > 0) {
        for (const DesktopWindow& window : desktop.Windows()) {
            // A Wayland window is listed as soon as its program has made it, before its
            // first frame has given it a size: a start that never got that far has not
            // shown its window. (Its title is not held against the program's: KWin tells
            // windows of one title apart as "Veradune <2>" and so on.)
            if (window.info.title.empty() || window.info.width == 0 || window.info.height == 0)
                continue;
            const auto of =
                std::find_if(programs.begin(), programs.end(),
                             [&window](const auto& p) { return p->Pid() == window.pid; });
            if (of != programs.end())
                starts[of - programs.begin()].shown = true;
        }
        poll(nullptr, 0, 50);
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        kill(programs[i]->Pid(), SIGTERM);
        starts[i].ended = programs[i]->Wait(Deadline(30));
    }
    return starts;
}

// Whether SDL3 opens this window with libdecor's GTK plugin where the desktop's row says
// that the plugin may never let it show (DesktopLimits::gtkPluginHangs). Such a start is
// counted, and must still end with status 0 on SIGTERM.
bool GtkPluginMayHang(const DesktopCase& c, const LibdecorPlugin& plugin, bool x11)
{
    return !x11 && c.driver == Driver::wayland && SdlInUse().overSdl3 &&
           plugin.name == "libdecor-gtk.so" && !c.desktop->cannot.gtkPluginHangs.empty();
}

struct Count {
    int hung = 0;          // starts that never showed their window
    std::string failures;  // a line for each start that failed, empty where none did
};

// Starts the program starts times, atOnce at a time. A start fails where it does not end
// with status 0 on SIGTERM, or never shows its window where no hang is allowed.
Count CountStarts(Desktop& desktop, const Launch& program, int starts, int atOnce, bool mayHang)
{
    Count count;
    std::ostringstream failures;
    for (int started = 0; started < starts; started += atOnce) {
        const std::vector<StartOutcome> batch =
            StartTogether(desktop, program, std::min(atOnce, starts - started));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            count.hung += batch[i].shown ? 0 : 1;
            if (EndedWith(batch[i].ended, 0) && (batch[i].shown || mayHang))
                continue;
            failures << "\n  start " << started + i + 1 << ": "
                     << (batch[i].shown ? "showed its window" : "never showed a window")
                     << "; on SIGTERM: " << HowItEnded(batch[i].ended);
        }
    }
    count.failures = failures.str();
    return count;
}

// No plugin, then each one: through a plugin SDL may draw a native Wayland window's title
// bar, and on a Wayland desktop an X11 window is started with each too, as SDL would fall
// back to Wayland where X11 failed. An X11 desktop's window takes no plugin, so it is
// started once.
TEST_P(DesktopTest, EveryStartShowsItsWindow)
{
    const int starts = Setting("VERADUNE_DESKTOP_STARTS", 8);
    const int atOnce = Setting("VERADUNE_DESKTOP_AT_ONCE", 4);
    const std::size_t plugins = desktop->OffersWayland() ? LibdecorPlugins().size() : 1;
    for (std::size_t p = 0; p < plugins; ++p) {
        const LibdecorPlugin& plugin = LibdecorPlugins()[p];
        if (!Counted(plugin))
            continue;
        const std::string with =
            (x11 ? "an X11 window, libdecor with " : "libdecor with ") + plugin.name;
        SCOPED_TRACE(with);
        ASSERT_FALSE(plugin.folder.empty()) << "no folder could be made for the plugin";
        const bool mayHang = GtkPluginMayHang(GetParam(), plugin, x11);
        Launch program = CaseLaunch(GetParam());
        UsePlugin(program, plugin);
        const Count count = CountStarts(*desktop, program, starts, atOnce, mayHang);
        // Where the plugin's fault is known and the user named the driver, a start that
        // hangs is counted, not failed.
        std::cout << with << ": " << starts - count.hung << " of " << starts
                  << " starts showed their window"
                  << (mayHang ? " (" + GetParam().desktop->cannot.gtkPluginHangs + ")" : "")
                  << '\n';
        EXPECT_TRUE(count.failures.empty())
            << count.hung << " of " << starts << " starts never showed a window" << count.failures;
    }
}

}  // namespace
