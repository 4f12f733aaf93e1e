// files.cpp: reading whole files and their ends, and making and removing scratch files and
// directories.
#include "files.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

// Reads files whole or by their end, and ties a scratch file or directory in /tmp to an object's
// lifetime. A failure shows as an empty string or an empty path, not as an exception from the file
// operation.
std::string ReadFile(const std::filesystem::path& path)
{
    const std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LogTail(const std::filesystem::path& path)
{
    const std::size_t kept = 3000;
    const std::string log = ReadFile(path);
    // A log of 5000 bytes is cut to start at byte 2000; one of 3000 or fewer comes back whole.
    return log.size() > kept ? log.substr(log.size() - kept) : log;
}

ScratchPath::ScratchPath(Scratch kind, const std::string& purpose)
{
    const std::string pattern = "/tmp/veradune-" + purpose + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp and mkstemp overwrite the X's in place, so they need a writable, null-terminated
    // copy of the pattern.
    name.push_back('\0');
    if (kind == Scratch::directory) {
        if (mkdtemp(name.data()) != nullptr)
            path = name.data();
    } else if (const int fd = mkstemp(name.data()); fd >= 0) {
        close(fd);
        path = name.data();
    }
}

ScratchPath::~ScratchPath()
{
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}
