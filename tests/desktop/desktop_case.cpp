// desktop_case.cpp: the desktops' table and what each case expects of the SDL in use.
#include "desktop_case.h"

#include "libdecor_plugins.h"
#include "program_launch.h"

std::ostream& operator<<(std::ostream& out, const DesktopCase& c)
{
    return out << c.desktop
               << (c.driver == Driver::wayland ? " with SDL_VIDEODRIVER=wayland"
                                               : " with SDL's own driver");
}

std::string CaseName(const testing::TestParamInfo<DesktopCase>& info)
{
    return NameOf(info.param.desktop) +
           (info.param.driver == Driver::wayland ? "Wayland" : "Default");
}

std::vector<DesktopCase> DesktopCases()
{
    std::vector<DesktopCase> cases;
    for (const DesktopKind kind : {DesktopKind::sway, DesktopKind::kwinWayland, DesktopKind::mutter,
                                   DesktopKind::gnomeShell})
        for (const Driver driver : {Driver::byDefault, Driver::wayland})
            cases.push_back({kind, driver});
    // With no X display SDL's own choice is the Wayland driver on every SDL.
    cases.push_back({DesktopKind::swayWithoutXwayland, Driver::byDefault});
    for (const DesktopKind kind :
         {DesktopKind::xfwm4, DesktopKind::i3, DesktopKind::kwinX11, DesktopKind::mutterX11})
        cases.push_back({kind, Driver::byDefault});
    return cases;
}

Launch CaseLaunch(const DesktopCase& c)
{
    Launch launch = VeraduneLaunch(VERADUNE_PATH,
                                   {.videoDriver = c.driver == Driver::wayland ? "wayland" : ""});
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
    if (const std::string missing = WhyNotHere(c.desktop); !missing.empty())
        GTEST_SKIP() << missing;
    desktop = StartDesktop(c.desktop);
    ASSERT_TRUE(desktop->Ok()) << desktop->Problem();
    x11 = ExpectsX11(c, *desktop);
    if (const std::string cannot = desktop->ListProblem(x11); !cannot.empty())
        GTEST_SKIP() << cannot;
}
