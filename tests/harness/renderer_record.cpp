// renderer_record.cpp: the recorder's file of the renderers a program made.
#include "renderer_record.h"

RendererRecord::RendererRecord(Launch& launch, const std::string& spyPath)
{
    Preload(launch, spyPath);
    launch.Set("SDLSPY_RENDERER", file.path.string());
}

std::string RendererRecord::Names() const
{
    return ReadFile(file.path);
}
