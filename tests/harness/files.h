// files.h: a file read whole or its end, and scratch files and directories that the tests and the
// display servers make and remove again.
#pragma once

#include <filesystem>
#include <string>

// Every byte of the file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// The last few thousand characters of a log, for a test's message.
std::string LogTail(const std::filesystem::path& path);

enum class Scratch { file, directory };

// A fresh empty file or directory, /tmp/veradune-<purpose>-XXXXXX, that only this user
// may read and write (a directory is 0700), removed with all it holds when the object
// goes. path is empty where it could not be made.
class ScratchPath {
public:
    ScratchPath(Scratch kind, const std::string& purpose);
    ~ScratchPath();
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;

    std::filesystem::path path;
};
