// test_wine.cpp: the Windows zip as a user gets it, unpacked alone into an empty folder
// and run under Wine with a fresh prefix (the WineZipIsUnpacked fixture): what it holds,
// which DLLs the program needs, what its resources say, and veradune.exe in a window on a
// private Xvfb server.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "child_process.h"
#include "files.h"
#include "program_figures.h"
#include "program_launch.h"
#include "tool.h"
#include "window_run.h"
#include "xserver.h"

namespace {

namespace fs = std::filesystem;

const fs::path wineDir = WINE_DIR;
const fs::path unpacked = fs::path(WINE_UNPACKED_DIR) / TOP_DIR;

std::string Lower(std::string s)
{
    std::ranges::transform(s, s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A Wine tool run in the fixture's prefix, with the settings of every Wine run
// (cmake/wine.cmake).
Launch InPrefix(Launch launch)
{
    launch.Set("WINEPREFIX", WINE_PREFIX_DIR);
    launch.Set("HOME", WINE_HOME_DIR);
    for (const std::string setting : {WINE_SETTINGS})
        launch.Set(setting.substr(0, setting.find('=')), setting.substr(setting.find('=') + 1));
    return launch;
}

// The program run by Wine in the fixture's prefix.
Launch UnderWine(Launch launch)
{
    launch.args.insert(launch.args.begin(), WINE64_PATH);
    return InPrefix(launch);
}

// Every Wine program of one prefix shares one desktop, which Wine's desktop process keeps
// on the X display of the program that started it, or on none, and which ends with that
// display. A window made meanwhile on another display is never shown, or is unmapped,
// and with the desktop on no display making it fails. So the tests that start Wine take
// the prefix in turns (the wine_prefix resource lock in CMakeLists.txt), and each ends the
// prefix's Wine server, and with it the desktop, before its own display goes: declared
// after the test's X server, this is destroyed before it, and the next test starts a
// desktop of its own on its own display.
class PrefixTurn {
public:
    PrefixTurn() = default;
    PrefixTurn(const PrefixTurn&) = delete;
    PrefixTurn& operator=(const PrefixTurn&) = delete;
    ~PrefixTurn()
    {
        // Asks the server to end at once, then waits until it has; where none runs, both
        // return at once.
        for (const char* option : {"-k", "-w"}) {
            Launch launch;
            launch.args = {WINESERVER_PATH, option};
            RunToEnd(InPrefix(launch), Deadline(30));
        }
    }
};

Launch Veradune(Renderer renderer)
{
    // SDL for Windows picks its own video driver: "x11" is not one of them.
    return UnderWine(VeraduneLaunch((unpacked / "veradune.exe").string(), {.renderer = renderer}));
}

TEST(WineZipTest, HoldsTheProgramSdlAndTheDocumentsInOneFolder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(WINE_UNPACKED_DIR))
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

// The headers that MinGW's objdump prints for a program: the lines of `objdump -p`.
std::string PrivateHeaders(const fs::path& binary)
{
    return ExpectToolOutput({OBJDUMP_PATH, "-p", binary.string()});
}

// The DLLs that a program's import table names, in lower case: what the loader must find
// before the program's first instruction runs.
std::set<std::string> ImportedDlls(const fs::path& binary)
{
    std::set<std::string> dlls;
    std::istringstream lines(PrivateHeaders(binary));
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

TEST(WineZipTest, ProgramIsAWindowedOneThatGetsNoConsoleOfItsOwn)
{
    // Windows gives a program of the console subsystem (3) a console window when nothing
    // started it from one, as Explorer does; one of the GUI subsystem (2) gets none.
    const std::string headers = PrivateHeaders(unpacked / "veradune.exe");
    const std::string label = "\nSubsystem";
    const auto at = headers.find(label);
    ASSERT_NE(at, std::string::npos) << "objdump printed no Subsystem line";
    std::istringstream line(headers.substr(at + label.size()));
    std::string subsystem;
    line >> subsystem;
    EXPECT_EQ(subsystem, "00000002");
}

// What a program's resources hold, as tests/release/pe_resources.py reads them with pefile.
struct Resources {
    std::string fixedFileVersion;  // the version resource's numbers: "1.2.3.0"
    std::string fixedProductVersion;
    std::map<std::string, std::string> strings;  // its string table
    std::vector<std::string> icons;              // "WxH" of each icon image, in the order stored
};

Resources ReadResources(const fs::path& binary)
{
    Resources resources;
    std::istringstream lines(
        ExpectToolOutput({PYTHON3_PATH, PE_RESOURCES_SCRIPT, binary.string()}));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (kind == "FixedFileVersion") {
            resources.fixedFileVersion = rest;
        } else if (kind == "FixedProductVersion") {
            resources.fixedProductVersion = rest;
        } else if (kind == "String") {
            const auto space = rest.find(' ');
            resources.strings[rest.substr(0, space)] =
                space == std::string::npos ? "" : rest.substr(space + 1);
        } else if (kind == "Icon") {
            resources.icons.push_back(rest);
        }
    }
    return resources;
}

TEST(WineZipTest, ProgramCarriesItsNameTheProjectVersionAndItsIconInEverySize)
{
    const Resources program = ReadResources(unpacked / "veradune.exe");
    // Windows' version numbers have four parts; the project's version is the first three.
    const std::string version = PROJECT_VERSION;
    EXPECT_EQ(program.fixedFileVersion, version + ".0");
    EXPECT_EQ(program.fixedProductVersion, version + ".0");
    const std::map<std::string, std::string> strings = {{"FileVersion", version},
                                                        {"ProductVersion", version},
                                                        {"ProductName", figures::name},
                                                        {"FileDescription", figures::name},
                                                        {"OriginalFilename", "veradune.exe"}};
    for (const auto& [name, value] : strings) {
        const auto found = program.strings.find(name);
        EXPECT_TRUE(found != program.strings.end() && found->second == value)
            << name << " is not \"" << value << "\"";
    }
    // The icon's images, each of the size its entry names.
    const std::vector<std::string> sizes = {"16x16", "24x24",   "32x32",  "48x48",
                                            "64x64", "128x128", "256x256"};
    EXPECT_EQ(program.icons, sizes);
}

TEST(WineZipTest, SdlIsTheVersionThatTheWindowsBuildTakesFromDebian)
{
    const Resources sdl = ReadResources(unpacked / "SDL2.dll");
    EXPECT_EQ(sdl.fixedFileVersion, "2.32.4.0");
    EXPECT_EQ(sdl.fixedProductVersion, "2.32.4.0");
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
    const PrefixTurn turn;
    WindowRun run(server, Veradune(GetParam().renderer));
    ASSERT_TRUE(run.HasWindow());

    EXPECT_TRUE(IsTheProgramsWindow(run.Describe()));
    EXPECT_TRUE(run.ShowsTheTrajectory());
    // A user's close, and nothing on standard output along the way.
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

// SDL's default renderer under Wine is Direct3D 9, which Wine draws with OpenGL on Mesa.
INSTANTIATE_TEST_SUITE_P(Renderers, WineWindowTest,
                         testing::Values(RendererCase{"Default", Renderer::byDefault},
                                         RendererCase{"Software", Renderer::software}),
                         CaseName<RendererCase>);

// Where the failure line goes: standard output redirected to a pipe or to a file, which
// the windowed program must keep as they are.
struct OutputCase {
    const char* name;
    bool toFile;
};

std::ostream& operator<<(std::ostream& out, const OutputCase& c)
{
    return out << c.name;
}

class WineFailureTest : public testing::TestWithParam<OutputCase> {};

TEST_P(WineFailureTest, UnknownVideoDriverPrintsOneLineInWindowsLineEndAndExitsWithOne)
{
    const XServer server;
    ASSERT_TRUE(server.Ok()) << server.Problem();
    const PrefixTurn turn;
    Launch launch = Veradune(Renderer::byDefault);
    server.AddTo(launch);
    launch.Set("SDL_VIDEODRIVER", "nonexistent");
    launch.stdoutToFile = GetParam().toFile;
    // Windows' text-mode standard output writes every "\n" as "\r\n".
    EXPECT_TRUE(EndedWith(RunToEnd(launch, Deadline(60)), 1,
                          "Error in CSDL::Init : nonexistent not available\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, WineFailureTest,
                         testing::Values(OutputCase{"Pipe", false}, OutputCase{"File", true}),
                         CaseName<OutputCase>);

// The rows of text that a terminal shows of what Wine's console drew on it, the empty
// ones left out. Wine draws each character between hiding and showing the cursor
// (ESC [ ?25l, ESC [ ?25h), a space as an erase to the end of the row and a step of one
// column on (ESC [ K, ESC [ 1 C), and ends a row with carriage returns.
std::vector<std::string> TerminalRows(const std::string& drawn)
{
    std::vector<std::string> rows(1);
    for (std::size_t at = 0; at < drawn.size(); ++at) {
        const char c = drawn[at];
        if (c == '\x1b' && at + 1 < drawn.size() && drawn[at + 1] == '[') {
            // A control sequence: parameters, then one letter that says what it does.
            std::size_t end = at + 2;
            while (end < drawn.size() && std::isalpha(static_cast<unsigned char>(drawn[end])) == 0)
                ++end;
            if (end < drawn.size() && drawn[end] == 'C') {
                const std::string columns = drawn.substr(at + 2, end - at - 2);
                rows.back().append(columns.empty() ? 1 : std::stoul(columns), ' ');
            }
            at = end;
        } else if (c == '\r' || c == '\n') {
            if (!rows.back().empty())
                rows.emplace_back();
        } else {
            rows.back() += c;
        }
    }
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

// How the program is started from a console: by itself or by Wine's command prompt, with
// its standard output left to the console or redirected to a file there.
struct ConsoleCase {
    const char* name;
    std::vector<std::string> prompt;  // what comes between Wine and the program
    bool toFile;
};

std::ostream& operator<<(std::ostream& out, const ConsoleCase& c)
{
    return out << c.name;
}

class WineConsoleTest : public testing::TestWithParam<ConsoleCase> {};

TEST_P(WineConsoleTest, UnknownVideoDriverLineReachesTheConsoleOrTheFileItWasSentTo)
{
    // Wine gives a program started from a terminal a console there. `script` runs the
    // command on a terminal of its own (a pseudo-terminal) and copies what is drawn on it
    // to its standard output, a pipe; it ends with the command's status.
    Launch program = UnderWine(VeraduneLaunch("Z:" + (unpacked / "veradune.exe").string(),
                                              {.videoDriver = "nonexistent"}));
    std::ranges::replace(program.args.back(), '/', '\\');
    program.args.insert(program.args.begin() + 1, GetParam().prompt.begin(),
                        GetParam().prompt.end());
    std::string command;
    for (const std::string& word : program.args)
        command += "'" + word + "' ";
    const fs::path file = wineDir / (std::string(GetParam().name) + ".txt");
    fs::remove(file);
    if (GetParam().toFile)
        command += "> '" + file.string() + "'";
    Launch launch = program;
    launch.args = {SCRIPT_PATH, "--quiet", "--return", "--command", command, "/dev/null"};
    launch.Set("SHELL", "/bin/sh");
    // Nothing shows on the user's display.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY"})
        launch.Unset(display);

    const PrefixTurn turn;
    const Outcome outcome = RunToEnd(launch, Deadline(60));
    EXPECT_TRUE(EndedWith(outcome, 1, anyOutput));
    const std::string line = "Error in CSDL::Init : nonexistent not available";
    if (GetParam().toFile) {
        // All of it in the file, and nothing on the console beside it.
        EXPECT_EQ(ReadFile(file), line + "\r\n");
        EXPECT_EQ(TerminalRows(outcome.out), std::vector<std::string>{})
            << "the terminal got: " << outcome.out;
    } else {
        EXPECT_EQ(TerminalRows(outcome.out), std::vector<std::string>{line})
            << "the terminal got: " << outcome.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, WineConsoleTest,
                         testing::Values(ConsoleCase{"FromATerminal", {}, false},
                                         ConsoleCase{"FromCommandPrompt", {"cmd", "/c"}, false},
                                         ConsoleCase{"FromATerminalIntoAFile", {}, true}),
                         CaseName<ConsoleCase>);

}  // namespace
