// renderer_record.cpp: the recorder's file of the renderers a program made.
#include "renderer_record.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Reserves a uniquely named temporary file, hands its path to the launch's preloaded recorder
// through SDLSPY_RENDERER, and deletes it on destruction, so the object must outlive the run.
RendererRecord::RendererRecord(Launch& launch, const std::string& spyPath)
{
    char name[] = "/tmp/veradune-renderer-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0)
        close(fd);
    path = name;
    Preload(launch, spyPath);
    launch.env.emplace_back("SDLSPY_RENDERER", path);
}

RendererRecord::~RendererRecord()
{
    std::remove(path.c_str());
}

std::string RendererRecord::Names() const
{
    const std::ifstream in(path);
    std::ostringstream text;
    // An empty or unopened file inserts nothing, so the result is "".
    text << in.rdbuf();
    return text.str();
}
