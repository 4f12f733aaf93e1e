// package_reading.h: what the package and hardening tests read: the packages that cpack
// made, and, parsed, the tools' listings of an archive, a Debian package's control fields
// and its dependencies, the owners of a file in dpkg's database, the libraries a program
// needs and where the loader finds them, a desktop entry's keys, an XPath query of an XML
// file, and the changelog's newest date.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "files.h"
#include "tool.h"

// The one file cpack made whose name ends in suffix; a test failure unless there is
// exactly one.
std::filesystem::path PackageFile(const std::string& suffix);

// The lines of text, the empty ones left out.
std::vector<std::string> Lines(const std::string& text);

// s without the blanks, tabs and newlines at either end.
std::string Trim(const std::string& s);

// One member of an archive as tar -tv (and dpkg -c) lists it.
struct Member {
    std::string mode;   // "-rwxr-xr-x", "drwxr-xr-x"
    std::string owner;  // "root/root"
    bool operator==(const Member& other) const
    {
        return mode == other.mode && owner == other.owner;
    }
};
std::ostream& operator<<(std::ostream& out, const Member& m);
using Listing = std::map<std::string, Member>;  // path below the prefix, no trailing '/'

// Parses a verbose tar listing; members outside prefix are kept with their full name so
// that they show up as unexpected.
Listing ParseListing(const std::string& text, const std::string& prefix);

// The "Field: value" lines that dpkg-deb --field prints of the package deb; a test failure
// where it fails.
std::map<std::string, std::string> ControlFields(const std::filesystem::path& deb);

// One package that a Depends field names, and the version it is compared with.
struct Relation {
    std::string package;
    std::string op;       // ">=" and the like, or empty
    std::string version;  // the version it is compared with
};

// "a (>= 1), b" into its relations; alternatives ("a | b") are not expected here.
std::vector<Relation> ParseDepends(const std::string& depends);

// The packages on this machine that hold the library that path names, as the dynamic
// loader found it: the entries of dpkg's database with that file name in the same
// directory once links are resolved (/lib and /usr/lib are one directory on Debian 12).
// Lines that report a diversion ("diversion by libc6 from: /lib/ld-linux-aarch64.so.1",
// as Debian 13 has for the loader) name no owner.
std::set<std::string> OwnersOf(const std::filesystem::path& path);

// The libraries that program asks for by name (readelf's NEEDED entries), in its order; a
// test failure where readelf fails.
std::vector<std::string> NeededLibraries(const std::filesystem::path& program);

// Where the loader finds each library of program, by its name, as ldd lists them; the
// loader itself by its path's file name (arm64 programs need it). A test failure where ldd
// fails.
std::map<std::string, std::filesystem::path> LoadedLibraries(const std::filesystem::path& program);

// The keys of a desktop entry's one group.
std::map<std::string, std::string> DesktopKeys(const std::filesystem::path& entry);

// What an XPath expression gives in the metadata file, read by libxml2's xmllint: the
// string value of an element or attribute, or a number such as count(...).
std::string XPath(const std::filesystem::path& file, const std::string& expression);

// The text of the one element at path; a test failure where there is not exactly one.
std::string Only(const std::filesystem::path& file, const std::string& path);

// The date of the newest release in the changelog, from its heading
// "## [1.0.0] - 2026-12-22"; a test failure where it has none.
std::string NewestChangelogDate(const std::filesystem::path& changelog);
