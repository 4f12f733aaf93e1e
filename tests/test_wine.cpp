// test_wine.cpp: the Windows zip as a user gets it, unpacked alone into an empty folder
// and run under Wine with a fresh prefix (the WineZipIsUnpacked fixture): what it holds,
// which DLLs the program needs, and veradune.exe in a window on a private Xvfb server.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files.h"
#include "process.h"
#include "window_run.h"
#include "xserver.h"

namespace {

namespace fs = std::filesystem;

const fs::path wineDir = WINE_DIR;
const fs::path unpacked = wineDir / "unpacked" / TOP_DIR;

std::string Lower(std::string s)
{
    std::ranges::transform(s, s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The program run by Wine in the fixture's prefix, with nothing of Wine's own on its
// standard output and no menu entries written for it.
Launch UnderWine(Launch launch)
{
    launch.args.insert(launch.args.begin(), WINE64_PATH);
    launch.env.emplace_back("WINEPREFIX", (wineDir / "prefix").string());
    launch.env.emplace_back("HOME", (wineDir / "home").string());
    launch.env.emplace_back("WINEDEBUG", "-all");
    launch.env.emplace_back("WINEDLLOVERRIDES", "winemenubuilder.exe=d");
    return launch;
}

Launch Veradune(Renderer renderer)
{
    // SDL for Windows picks its own video driver: "x11" is not one of them.
    return UnderWine(VeraduneLaunch((unpacked / "veradune.exe").string(), "", renderer));
}

TEST(WineZipTest, HoldsTheProgramSdlAndTheDocumentsInOneFolder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(wineDir / "unpacked"))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), unpacked).generic_string());
    const std::set<std::string> expected = {"veradune.exe",     "SDL2.dll",
                                            "README.md",        "CHANGELOG.md",
                                            "LICENSE",          "docs/veradune.png",
                                            "SDL2-LICENSE.txt", "MinGW-w64-LICENSE.txt"};
    EXPECT_EQ(files, expected);

    for (const char* document : {"README.md", "CHANGELOG.md", "LICENSE", "docs/veradune.png"})
        EXPECT_EQ(ReadFile(unpacked / document), ReadFile(fs::path(SOURCE_DIR) / document))
            << document;
    // SDL's licence is zlib's, as the project's is.
    EXPECT_NE(ReadFile(unpacked / "SDL2-LICENSE.txt").find("This software is provided 'as-is'"),
              std::string::npos);
}

// The DLLs that a program's import table names, in lower case: what the loader must find
// before the program's first instruction runs.
std::set<std::string> ImportedDlls(const fs::path& binary)
{
    Launch launch;
    launch.args = {OBJDUMP_PATH, "-p", binary.string()};
    const Outcome outcome = RunToEnd(launch, Deadline(60));
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << OBJDUMP_PATH << " -p " << binary;
    std::set<std::string> dlls;
    std::istringstream lines(outcome.out);
    const std::string label = "DLL Name: ";
    for (std::string line; std::getline(lines, line);)
        if (const auto at = line.find(label); at != std::string::npos)
            dlls.insert(Lower(line.substr(at + label.size())));
    return dlls;
}

TEST(WineZipTest, EveryImportedDllIsInTheZipOrPartOfWindows)
{
    // DLLs that every Windows installation has in its system folder.
    const std::set<std::string> windows = {"advapi32.dll", "comdlg32.dll", "gdi32.dll",
                                           "imm32.dll",    "kernel32.dll", "msvcrt.dll",
                                           "ntdll.dll",    "ole32.dll",    "oleaut32.dll",
                                           "setupapi.dll", "shell32.dll",  "shlwapi.dll",
                                           "user32.dll",   "version.dll",  "winmm.dll",
                                           "ws2_32.dll"};
    // Windows matches DLL names without regard to case.
    std::set<std::string> shipped;
    std::vector<fs::path> binaries = {unpacked / "veradune.exe"};
    for (const auto& entry : fs::directory_iterator(unpacked))
        if (Lower(entry.path().extension().string()) == ".dll") {
            shipped.insert(Lower(entry.path().filename().string()));
            binaries.push_back(entry.path());
        }

    const std::set<std::string> program = ImportedDlls(unpacked / "veradune.exe");
    EXPECT_TRUE(program.contains("sdl2.dll") && program.contains("kernel32.dll"))
        << "the import table was not read";
    for (const fs::path& binary : binaries)
        for (const std::string& dll : ImportedDlls(binary))
            EXPECT_TRUE(shipped.contains(dll) || windows.contains(dll))
                << binary.filename() << " imports " << dll
                << ", which is neither in the zip nor part of Windows";
}

struct RendererCase {
    const char* name;
    Renderer renderer;
};

std::ostream& operator<<(std::ostream& out, const RendererCase& c)
{
    return out << c.name;
}

class WineWindowTest : public testing::TestWithParam<RendererCase> {};

TEST_P(WineWindowTest, IsTitledAndSized721By720AndShowsTheExpectedPicture)
{
    XServer server;
    ASSERT_TRUE(server.Ok()) << server.Problem();
    WindowRun run(server, Veradune(GetParam().renderer));
    ASSERT_TRUE(run.HasWindow()) << "no window titled \"Veradune\" was drawn into";

    EXPECT_TRUE(IsTheProgramsWindow(run.Describe()));
    EXPECT_TRUE(run.ShowsTheTrajectory());
    // A user's close, and nothing on standard output along the way.
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

// SDL's default renderer under Wine is Direct3D 9, which Wine draws with OpenGL on Mesa.
INSTANTIATE_TEST_SUITE_P(Renderers, WineWindowTest,
                         testing::Values(RendererCase{"Default", Renderer::byDefault},
                                         RendererCase{"Software", Renderer::software}),
                         [](const testing::TestParamInfo<RendererCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(WineFailureTest, UnknownVideoDriverPrintsOneLineInWindowsLineEndAndExitsWithOne)
{
    const XServer server;
    ASSERT_TRUE(server.Ok()) << server.Problem();
    Launch launch = Veradune(Renderer::byDefault);
    server.AddTo(launch);
    launch.env.emplace_back("SDL_VIDEODRIVER", "nonexistent");
    // Windows' text-mode standard output writes every "\n" as "\r\n".
    EXPECT_TRUE(EndedWith(RunToEnd(launch, Deadline(60)), 1,
                          "Error in CSDL::Init : nonexistent not available\r\n"));
}

}  // namespace
