// package_reading.cpp: cpack's output directory, and the package tests' readers of what
// the tools print and of the files that the packages hold.
#include "package_reading.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ended_with.h"

namespace fs = std::filesystem;

// The check records a failure without ending the test, so callers still get a path: an empty one
// where nothing matched, or one of several in whatever order the directory lists them.
fs::path PackageFile(const std::string& suffix)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(PACKAGE_DIR))
        if (entry.path().filename().string().ends_with(suffix))
            found.push_back(entry.path());
    EXPECT_EQ(found.size(), 1u) << "files ending in " << suffix << " in " << PACKAGE_DIR;
    return found.empty() ? fs::path() : found.front();
}

// Leaving out the empty lines lets a caller look at a line's first character without checking its
// length.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\n");
    const auto last = s.find_last_not_of(" \t\n");
    // Text of blanks alone has no first character to keep, so it gives an empty string before
    // substr can be called with npos.
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

std::ostream& operator<<(std::ostream& out, const Member& m)
{
    return out << m.mode << " " << m.owner;
}
// With the prefix "./", a line for "./usr/bin/" is stored under "usr/bin". A path listed twice
// keeps its last entry.
Listing ParseListing(const std::string& text, const std::string& prefix)
{
    Listing listing;
    for (const std::string& line : Lines(text)) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, path;
        // Reading by words ends the path at the first blank, so the " -> target" that follows a
        // symbolic link's name is left out.
        fields >> mode >> owner >> size >> date >> time >> path;
        // The root directory itself would otherwise end up under an empty name.
        if (path == "./" || path == prefix)
            continue;
        if (path.starts_with(prefix))
            path.erase(0, prefix.size());
        if (path.ends_with("/"))
            path.pop_back();
        listing[path] = {mode, owner};
    }
    return listing;
}

std::map<std::string, std::string> ControlFields(const fs::path& deb)
{
    std::map<std::string, std::string> fields;
    for (const std::string& line : Lines(ExpectToolOutput({DPKG_DEB_PATH, "--field", deb}))) {
        const auto colon = line.find(':');
        // A line that starts with a blank continues the field above it and may hold a colon of its
        // own, so it is skipped and such a field keeps just its first line. Splitting at the first
        // colon leaves later ones in the value.
        if (line[0] != ' ' && colon != std::string::npos)
            fields[line.substr(0, colon)] = Trim(line.substr(colon + 1));
    }
    return fields;
}

std::vector<Relation> ParseDepends(const std::string& depends)
{
    std::vector<Relation> relations;
    std::istringstream in(depends);
    for (std::string item; std::getline(in, item, ',');) {
        Relation r;
        std::istringstream words(item);
        words >> r.package;
        std::string op;
        // For "libc6 (>= 2.36)" the words are "libc6", "(>=" and "2.36)", and the brackets are cut
        // off the last two. The operator and the version must have a blank between them. A package
        // without a version ends after its first word and leaves both empty.
        if (words >> op) {
            r.op = op.substr(1);  // "(>="
            words >> r.version;
            r.version.pop_back();  // ")"
        }
        relations.push_back(r);
    }
    return relations;
}

std::set<std::string> OwnersOf(const fs::path& path)
{
    std::set<std::string> owners;
    const fs::path dir = fs::canonical(path.parent_path());
    // The search is by file name in any directory, because dpkg may have recorded the file under
    // /lib where the loader reports /usr/lib, or the reverse. The outcome's status is not
    // examined, so a name without entries gives an empty set.
    const Outcome search = RunTool({DPKG_QUERY_PATH, "--search", "*/" + path.filename().string()});
    for (const std::string& line : Lines(search.out)) {
        // The blank and slash tell the colon before the path from the one before an architecture,
        // as in "libc6:amd64: /lib/libc.so.6".
        const auto colonSpace = line.find(": /");
        if (colonSpace == std::string::npos || line.starts_with("diversion by "))
            continue;
        const fs::path file = line.substr(colonSpace + 2);
        std::error_code error;
        // With an error code, canonical returns an empty path for a directory that does not exist
        // instead of throwing, and that never equals dir.
        if (file.filename() != path.filename() || fs::canonical(file.parent_path(), error) != dir)
            continue;
        std::istringstream packages(line.substr(0, colonSpace));
        // Packages that share a file are listed with commas; one installed for two architectures
        // is a single owner once the suffix is gone.
        for (std::string package; std::getline(packages, package, ',');)
            owners.insert(Trim(package.substr(0, package.find(':'))));  // drop ":amd64"
    }
    return owners;
}

std::vector<std::string> NeededLibraries(const fs::path& program)
{
    std::vector<std::string> needed;
    for (const std::string& line : Lines(ExpectToolOutput({READELF_PATH, "--dynamic", program}))) {
        const auto open = line.find("(NEEDED)");
        // The name stands between square brackets, as in "Shared library: [libc.so.6]".
        if (open != std::string::npos)
            needed.push_back(line.substr(line.find('[') + 1, line.find(']') - line.find('[') - 1));
    }
    return needed;
}

std::map<std::string, fs::path> LoadedLibraries(const fs::path& program)
{
    std::map<std::string, fs::path> found;
    for (const std::string& line : Lines(ExpectToolOutput({LDD_PATH, program}))) {
        std::istringstream words(line);
        std::string soname, arrow, path;
        // A line such as "libc.so.6 => /lib/libc.so.6 (0x...)" has all three words. The loader's
        // line has only its path and an address, so reading fails at the third word, but soname is
        // already set for the test below. The kernel's virtual library has no path and matches
        // neither.
        if (words >> soname >> arrow >> path && arrow == "=>")
            found[soname] = path;
        else if (soname.starts_with("/"))  // the loader, by its path (arm64 programs need it)
            found[fs::path(soname).filename().string()] = soname;
    }
    return found;
}

std::map<std::string, std::string> DesktopKeys(const fs::path& entry)
{
    std::map<std::string, std::string> keys;
    // The group's heading has no equals sign and is passed over. Each line is split at its first
    // one, so a value may contain more.
    for (const std::string& line : Lines(ReadFile(entry)))
        if (line.find('=') != std::string::npos)
            keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    return keys;
}

std::string XPath(const fs::path& file, const std::string& expression)
{
    // The --nonet option keeps xmllint from fetching anything over the network, and Trim takes off
    // the newline it prints after the result.
    return Trim(ExpectToolOutput({XMLLINT_PATH, "--nonet", "--xpath", expression, file.string()}));
}

std::string Only(const fs::path& file, const std::string& path)
{
    // The count is checked apart because string() hides a wrong number: it gives the first of
    // several nodes, and an empty string for none.
    EXPECT_EQ(XPath(file, "count(" + path + ")"), "1") << path;
    return XPath(file, "string(" + path + ")");
}

std::string NewestChangelogDate(const fs::path& changelog)
{
    // The first matching heading is returned, so the changelog must list its newest release at the
    // top. A heading without "] - ", such as "## [Unreleased]", is passed over.
    for (const std::string& line : Lines(ReadFile(changelog)))
        if (line.starts_with("## [") && line.find("] - ") != std::string::npos)
            return Trim(line.substr(line.find("] - ") + 4));
    ADD_FAILURE() << changelog << " has no release heading";
    return "";
}
