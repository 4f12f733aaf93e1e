// desktop_case.cpp: the desktops' table and what each case expects of the SDL in use.
#include "desktop_case.h"

#include "libdecor_plugins.h"
#include "program_launch.h"

std::ostream& operator<<(std::ostream& out, const DesktopCase& c)
{
    return out << *c.desktop
               << (c.driver == Driver::wayland ? " with SDL_VIDEODRIVER=wayland"
                                               : " with SDL's own driver");
}

// Google Test accepts only letters, digits and underscores in these names and needs each to be
// unique, so the parts are joined bare: Sway gives SwayDefault and SwayWayland.
std::string CaseName(const testing::TestParamInfo<DesktopCase>& info)
{
    return info.param.desktop->name +
           (info.param.driver == Driver::wayland ? "Wayland" : "Default");
}

std::vector<DesktopCase> DesktopCases()
{
    std::vector<DesktopCase> cases;
    // The reference matters: each case keeps the address of its row, which stays valid because
    // DesktopKinds returns a static table. A copied row would leave the pointer dangling.
    for (const DesktopKind& kind : DesktopKinds())
        for (const Driver driver : kind.drivers)
            cases.push_back({&kind, driver});
    return cases;
}

Launch CaseLaunch(const DesktopCase& c)
{
    Launch launch = VeraduneLaunch(VERADUNE_PATH,
                                   {.videoDriver = c.driver == Driver::wayland ? "wayland" : ""});
    // Relies on the list being non-empty and on its first entry being the choice without a plugin.
    UsePlugin(launch, LibdecorPlugins().front());
    return launch;
}

bool ExpectsX11(const DesktopCase& c, const Desktop& desktop)
{
    return c.driver == Driver::byDefault && desktop.OffersX11();
}

void DesktopTest::SetUp()
{
    const DesktopCase& c = GetParam();
    if (const std::string missing = c.desktop->WhyNotHere(); !missing.empty())
        GTEST_SKIP() << missing;
    desktop = c.desktop->start();
    ASSERT_TRUE(desktop->Ok()) << desktop->Problem();
    // Known only after the start, since OffersX11 reads the display name of the running desktop;
    // ListProblem then depends on it.
    x11 = ExpectsX11(c, *desktop);
    if (const std::string cannot = c.desktop->ListProblem(x11); !cannot.empty())
        GTEST_SKIP() << cannot;
}
