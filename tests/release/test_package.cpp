// test_package.cpp: the Debian package and the tarball that cpack made from this tree:
// what they hold, what the package depends on, the desktop entry and AppStream metadata,
// and the installed program on Xvfb.
// Google Test first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "files.h"
#include "package_reading.h"
#include "program_figures.h"
#include "program_launch.h"
#include "tool.h"
#include "window_run.h"
#include "xserver.h"

namespace {

namespace fs = std::filesystem;

// The Debian package unpacked into a scratch root, as dpkg would install it.
class UnpackedDeb {
public:
    UnpackedDeb() { ExpectToolOutput({DPKG_DEB_PATH, "-x", PackageFile(".deb"), scratch.path}); }
    fs::path Root() const { return scratch.path; }
    fs::path Usr() const { return scratch.path / "usr"; }

private:
    const ScratchPath scratch{Scratch::directory, "package"};
};

const char* const fileMode = "-rw-r--r--";
const char* const programMode = "-rwxr-xr-x";
const char* const dirMode = "drwxr-xr-x";

// The AppStream component's id, which names its metadata file; once published, it stays.
const std::string appstreamId = "invalid.veradune.Veradune";
const std::string metainfoPath = "share/metainfo/" + appstreamId + ".metainfo.xml";

// What every installation holds below its prefix.
const std::map<std::string, std::string> installedFiles = {
    {"bin/veradune", programMode},
    {"share/applications/veradune.desktop", fileMode},
    {"share/doc/veradune/CHANGELOG.md", fileMode},
    {"share/doc/veradune/LICENSE", fileMode},
    {"share/doc/veradune/README.md", fileMode},
    {"share/doc/veradune/docs/veradune.png", fileMode},
    {"share/icons/hicolor/scalable/apps/veradune.svg", fileMode},
    {"share/man/man1/veradune.1.gz", fileMode},
    {metainfoPath, fileMode},
};
// What Debian's policy adds to the Debian package.
const std::map<std::string, std::string> debianFiles = {
    {"share/doc/veradune/changelog.gz", fileMode},
    {"share/doc/veradune/copyright", fileMode},
};

// The files with their modes and every directory above them, owned by owner.
Listing ExpectedListing(const std::map<std::string, std::string>& files, const std::string& owner)
{
    Listing listing;
    for (const auto& [path, mode] : files) {
        listing[path] = {mode, owner};
        for (fs::path dir = fs::path(path).parent_path(); !dir.empty(); dir = dir.parent_path())
            listing[dir.string()] = {dirMode, owner};
    }
    return listing;
}

void ExpectSameListing(const Listing& actual, const Listing& expected)
{
    for (const auto& [path, member] : expected) {
        const auto found = actual.find(path);
        if (found == actual.end())
            ADD_FAILURE() << "missing: " << path;
        else
            EXPECT_EQ(found->second, member) << path;
    }
    for (const auto& [path, member] : actual)
        EXPECT_TRUE(expected.count(path)) << "unexpected: " << path << " " << member;
}

TEST(PackageTest, DebHoldsTheInstallationAndDebiansFilesOwnedByRoot)
{
    std::map<std::string, std::string> files = installedFiles;
    files.insert(debianFiles.begin(), debianFiles.end());
    const std::string listing = ExpectToolOutput({DPKG_PATH, "--contents", PackageFile(".deb")});
    std::cout << listing;
    ExpectSameListing(ParseListing(listing, "./usr/"), ExpectedListing(files, "root/root"));
}

TEST(PackageTest, TarballHoldsTheSameFilesUnderOneTopDirectory)
{
    const fs::path tarball = PackageFile(".tar.gz");
    const std::string top =
        tarball.filename().string().substr(0, tarball.filename().string().size() -
                                                  std::string(".tar.gz").size());
    EXPECT_TRUE(top.starts_with(std::string(PROJECT_NAME) + "-" + PROJECT_VERSION + "-")) << top;
    Listing listing = ParseListing(ExpectToolOutput({TAR_PATH, "-tvzf", tarball}), top + "/");
    const Listing expected = ExpectedListing(installedFiles, "");
    for (auto& [path, member] : listing)
        member.owner.clear();  // whoever unpacks it owns it
    ExpectSameListing(listing, expected);

    // Byte for byte the files of the Debian package.
    const UnpackedDeb deb;
    const ScratchPath unpacked(Scratch::directory, "package");
    ExpectToolOutput({TAR_PATH, "-xzf", tarball, "-C", unpacked.path});
    for (const auto& [path, mode] : installedFiles)
        EXPECT_TRUE(ReadFile(unpacked.path / top / path) == ReadFile(deb.Usr() / path)) << path;
}

TEST(PackageTest, InstalledDocumentsAreTheSourceFiles)
{
    const UnpackedDeb deb;
    const fs::path source = SOURCE_DIR;
    const struct {
        const char* installed;
        fs::path source;
    } cases[] = {
        {"share/doc/veradune/README.md", source / "README.md"},
        {"share/doc/veradune/LICENSE", source / "LICENSE"},
        {"share/doc/veradune/CHANGELOG.md", source / "CHANGELOG.md"},
        {"share/doc/veradune/docs/veradune.png", source / "docs/veradune.png"},
        {"share/applications/veradune.desktop", source / "packaging/veradune.desktop"},
        {"share/icons/hicolor/scalable/apps/veradune.svg", source / "packaging/veradune.svg"},
    };
    for (const auto& c : cases) {
        const std::string text = ReadFile(c.source);
        EXPECT_FALSE(text.empty()) << c.source;
        EXPECT_TRUE(ReadFile(deb.Usr() / c.installed) == text) << c.installed;
    }
    EXPECT_EQ(ExpectToolOutput({GZIP_PATH, "-dc", deb.Usr() / "share/man/man1/veradune.1.gz"}),
              ReadFile(source / "packaging/veradune.1"));
}

TEST(PackageTest, ControlNamesTheProjectItsVersionAndThisArchitecture)
{
    const fs::path deb = PackageFile(".deb");
    auto fields = ControlFields(deb);
    const std::string arch = DEB_ARCHITECTURE;
    EXPECT_EQ(fields["Package"], PROJECT_NAME);
    EXPECT_EQ(fields["Version"], PROJECT_VERSION);
    EXPECT_EQ(fields["Architecture"], arch);
    EXPECT_EQ(deb.filename().string(),
              std::string(PROJECT_NAME) + "_" + PROJECT_VERSION + "_" + arch + ".deb");
    EXPECT_FALSE(fields["Maintainer"].empty());
    EXPECT_FALSE(fields["Description"].empty());
}

TEST(PackageTest, DependsNamesThePackagesOfTheProgramsLibrariesAndIsMetHere)
{
    const UnpackedDeb deb;
    const fs::path program = deb.Usr() / "bin/veradune";

    // The libraries the program asks for by name, and where the loader finds them.
    const std::vector<std::string> needed = NeededLibraries(program);
    ASSERT_TRUE(std::ranges::find(needed, std::string("libSDL2-2.0.so.0")) != needed.end());
    std::map<std::string, fs::path> found = LoadedLibraries(program);
    std::set<std::string> providers;
    for (const std::string& soname : needed) {
        ASSERT_TRUE(found.count(soname)) << soname << " is not found by the loader";
        const std::set<std::string> owners = OwnersOf(found[soname]);
        EXPECT_EQ(owners.size(), 1u) << soname << " at " << found[soname];
        providers.insert(owners.begin(), owners.end());
    }

    const std::vector<Relation> depends =
        ParseDepends(ControlFields(PackageFile(".deb"))["Depends"]);
    std::set<std::string> named;
    for (const Relation& r : depends) {
        named.insert(r.package);
        // dpkg-shlibdeps states the oldest version with the symbols the program uses.
        EXPECT_EQ(r.op, ">=") << r.package;
        const std::string installed =
            Trim(ExpectToolOutput({DPKG_QUERY_PATH, "--show", "--showformat=${Version}",
                                   r.package + ":" + DEB_ARCHITECTURE}));
        EXPECT_EQ(RunTool({DPKG_PATH, "--compare-versions", installed, "ge", r.version}).status, 0)
            << r.package << " " << installed << " is older than " << r.version;
    }
    EXPECT_EQ(named, providers);
    EXPECT_TRUE(
        std::ranges::any_of(named, [](const std::string& p) { return p.starts_with("libsdl2"); }));
}

TEST(PackageTest, InstalledDesktopEntryIsValidAndNamesTheInstalledProgramAndIcon)
{
    const UnpackedDeb deb;
    const fs::path entry = deb.Usr() / "share/applications/veradune.desktop";
    const Outcome validation = RunTool({DESKTOP_FILE_VALIDATE_PATH, entry});
    EXPECT_TRUE(EndedWith(validation, 0, ""));  // not even a hint

    std::map<std::string, std::string> keys = DesktopKeys(entry);
    EXPECT_EQ(keys["Name"], figures::name);
    EXPECT_EQ(keys["Terminal"], "false");
    EXPECT_TRUE(fs::is_regular_file(deb.Usr() / "bin" / keys["Exec"])) << keys["Exec"];
    EXPECT_TRUE(fs::is_regular_file(deb.Usr() / "share/icons/hicolor/scalable/apps" /
                                    (keys["Icon"] + ".svg")))
        << keys["Icon"];
}

TEST(PackageTest, InstalledMetainfoIsValidAndNamesThisReleaseAndTheDesktopEntry)
{
    const UnpackedDeb deb;
    const fs::path metainfo = deb.Usr() / metainfoPath;
    // The file alone, then the installed tree, where the desktop entry that the metadata
    // names must be. appstreamcli exits with status 0 where it found no error and no
    // warning; the infos and pedantic hints that it also prints are not faults.
    const std::vector<std::string> validations[] = {
        {APPSTREAMCLI_PATH, "validate", "--no-net", metainfo},
        {APPSTREAMCLI_PATH, "validate-tree", "--no-net", deb.Root()},
    };
    for (const std::vector<std::string>& command : validations) {
        const Outcome validation = RunTool(command);
        EXPECT_TRUE(EndedWith(validation, 0, anyOutput)) << command[1];
        for (const std::string& line : Lines(validation.out))
            EXPECT_FALSE(Trim(line).starts_with("E:") || Trim(line).starts_with("W:"))
                << command[1] << ": " << line;
    }

    EXPECT_EQ(Only(metainfo, "/component/@type"), "desktop-application");
    EXPECT_EQ(Only(metainfo, "/component/id"), appstreamId);
    EXPECT_FALSE(Only(metainfo, "/component/description/p").empty());

    // The newest release comes first: the version CMake sets, on CHANGELOG.md's date.
    const std::string newest = "/component/releases/release[1]";
    EXPECT_EQ(Only(metainfo, newest + "/@version"), PROJECT_VERSION);
    EXPECT_EQ(Only(metainfo, newest + "/@date"),
              NewestChangelogDate(fs::path(SOURCE_DIR) / "CHANGELOG.md"));

    EXPECT_EQ(Only(metainfo, "/component/launchable/@type"), "desktop-id");
    const std::string launchable = Only(metainfo, "/component/launchable");
    EXPECT_TRUE(fs::is_regular_file(deb.Usr() / "share/applications" / launchable)) << launchable;
}

// A software centre shows the metadata's name, summary and icon, a menu the desktop
// entry's: the two must not tell the user different things.
TEST(PackageTest, InstalledMetainfoAgreesWithTheDesktopEntry)
{
    const UnpackedDeb deb;
    const fs::path metainfo = deb.Usr() / metainfoPath;
    std::map<std::string, std::string> keys =
        DesktopKeys(deb.Usr() / "share/applications/veradune.desktop");
    EXPECT_EQ(Only(metainfo, "/component/name"), keys["Name"]);
    EXPECT_EQ(Only(metainfo, "/component/summary"), keys["Comment"]);
    EXPECT_EQ(Only(metainfo, "/component/icon/@type"), "stock");
    EXPECT_EQ(Only(metainfo, "/component/icon"), keys["Icon"]);

    std::vector<std::string> categories;
    const std::string count = XPath(metainfo, "count(/component/categories/category)");
    for (int i = 1; i <= std::atoi(count.c_str()); ++i)
        categories.push_back(
            XPath(metainfo, "string(/component/categories/category[" + std::to_string(i) + "])"));
    std::vector<std::string> entryCategories;
    std::istringstream list(keys["Categories"]);
    for (std::string category; std::getline(list, category, ';');)
        entryCategories.push_back(category);
    EXPECT_EQ(categories, entryCategories);
}

TEST(PackageTest, LintianFindsNoErrorsOrWarnings)
{
    const Outcome outcome =
        RunTool({LINTIAN_PATH, "--fail-on", "error,warning", PackageFile(".deb")});
    EXPECT_TRUE(EndedWith(outcome, 0, anyOutput));
    for (const std::string& line : Lines(outcome.out))
        EXPECT_FALSE(line.starts_with("E:") || line.starts_with("W:")) << line;
}

TEST(PackageTest, InstalledProgramDrawsItsPictureOnXvfbAndClosesWithStatusZero)
{
    const UnpackedDeb deb;
    XServer server;
    ASSERT_TRUE(server.Ok()) << server.Problem();
    WindowRun run(server, VeraduneLaunch(deb.Usr() / "bin/veradune", {.videoDriver = "x11"}));
    ASSERT_TRUE(run.HasWindow());
    EXPECT_TRUE(IsTheProgramsWindow(run.Describe()));

    EXPECT_TRUE(run.ShowsTheTrajectory());
    EXPECT_TRUE(EndedWith(run.Close(), 0));
}

// Every file and folder below root, relative to it.
std::set<std::string> Tree(const fs::path& root)
{
    std::set<std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree.insert(fs::relative(entry.path(), root).string());
    return tree;
}

// Plain installations from this build, twice into a prefix that already holds another
// program's desktop entry and once into one that does not exist yet, each path with a
// space and a letter outside ASCII; then packages made from the same build; then the
// script that each installation left in its prefix: only what was there before is left.
TEST(PackageTest, UninstallScriptLeavesOnlyWhatWasThereBefore)
{
    const ScratchPath scratch(Scratch::directory, "install");
    const fs::path shared = scratch.path / "My Prefix";
    fs::create_directories(shared / "share/applications");
    std::ofstream(shared / "share/applications/other.desktop") << "[Desktop Entry]\n";
    const fs::path fresh = scratch.path / "V\u00e9radune folder" / "prefix";
    const std::set<std::string> before = Tree(scratch.path);

    for (const fs::path& prefix : {shared, shared, fresh})
        ExpectToolOutput({CMAKE_PATH, "--install", BUILD_DIR, "--prefix", prefix});
    for (const auto& [path, mode] : installedFiles)
        EXPECT_TRUE(fs::is_regular_file(fresh / path)) << path;
    const fs::path script = "share/veradune/uninstall.sh";
    ASSERT_TRUE(fs::is_regular_file(shared / script));
    ASSERT_TRUE(fs::is_regular_file(fresh / script));

    const ScratchPath packages(Scratch::directory, "packages");
    // In C.UTF-8, as make_packages.cmake runs cpack: the build tree may be in a folder
    // whose name the POSIX locale cannot encode.
    ExpectToolOutput({"/usr/bin/env", "LC_ALL=C.UTF-8", CPACK_PATH, "-G", "TGZ", "--config",
                      fs::path(BUILD_DIR) / "CPackConfig.cmake", "-B", packages.path});

    for (const fs::path& prefix : {shared, fresh})
        ExpectToolOutput({"/bin/sh", prefix / script});
    EXPECT_EQ(Tree(scratch.path), before);
}

}  // namespace
