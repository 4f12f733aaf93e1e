// recording.cpp: the recorder's variables for a run, and the files it wrote.
#include "recording.h"

#include <sstream>

// Turns the orders into environment variables of a launch, then reads back what the child wrote
// into the scratch folder. The child takes its environment when it starts, so this must be built
// before that and outlive the last read. Each file name given to keep must match the one its
// reader opens.
Recording::Recording(Launch& launch, const std::string& spyPath, const RecordingOrders& orders)
{
    Preload(launch, spyPath);
    const auto keep = [&](const char* variable, bool kept, const char* file) {
        if (kept)
            launch.Set(variable, (folder.path / file).string());
        else
            launch.Unset(variable);
    };
    keep("SDLSPY_LOG", orders.calls, "calls");
    keep("SDLSPY_FRAMES", orders.frames, "frames");
    keep("SDLSPY_RENDERER", orders.renderers, "renderers");
    const auto order = [&](const char* variable, const std::optional<std::string>& value) {
        if (value)
            launch.Set(variable, *value);
        else
            launch.Unset(variable);
    };
    // An empty order becomes no value, so order removes its variable instead of setting it empty.
    const auto given = [](const std::string& value) {
        return value.empty() ? std::nullopt : std::optional<std::string>(value);
    };
    order("SDLSPY_EVENTS", given(orders.events));
    order("SDLSPY_FAIL", given(orders.fail));
    order("SDLSPY_ERROR", orders.error);  // an empty text is a text
    order("SDLSPY_STATUS", given(orders.status));
    order("SDLSPY_RAISE", given(orders.raise));
}

std::vector<std::string> Recording::Calls() const
{
    const std::string log = ReadFile(folder.path / "calls");
    std::vector<std::string> calls;
    // With no newline yet, rfind gives npos and npos + 1 wraps to 0, leaving no lines.
    std::istringstream lines(log.substr(0, log.rfind('\n') + 1));
    for (std::string line; std::getline(lines, line);)
        calls.push_back(line);
    return calls;
}

std::string Recording::Frames() const
{
    return ReadFile(folder.path / "frames");
}

std::string Recording::Renderers() const
{
    return ReadFile(folder.path / "renderers");
}
