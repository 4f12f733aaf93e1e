// renderer_record.h: which renderer SDL made for a program, as the recorder preloaded into
// it saw it.
#pragma once

#include <string>

#include "child_process.h"
#include "files.h"

class RendererRecord {
public:
    // Preloads the recorder at spyPath into launch (see Preload) and has it write each
    // renderer's name into a scratch file, removed with the object.
    RendererRecord(Launch& launch, const std::string& spyPath);

    // One line a renderer created, its name as SDL gives it.
    std::string Names() const;

private:
    const ScratchPath file{Scratch::file, "renderer"};
};
