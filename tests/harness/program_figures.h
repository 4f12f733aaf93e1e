// program_figures.h: the figures of the program under test as its users meet them: its
// name and window title, the window's size, its pixel buffer and the trajectory's steps.
// Written down here from what the program is meant to do, never taken from its own
// headers, so that a test that holds the program to them can fail.
#pragma once

#include <cstddef>

namespace figures {

// The name the program goes by: in its desktop entry and Windows resources.
inline constexpr const char* name = "Veradune";
// Its window's title.
inline constexpr const char* title = name;

// The window's content, and the pixel buffer drawn into it: columns 0 to width - 1, rows
// 0 to height - 1.
inline constexpr int width = 721;
inline constexpr int height = 720;
inline constexpr std::size_t pixels = std::size_t{width} * height;
// The buffer's size, four bytes a pixel: 32,445 whole 64-byte lines.
inline constexpr std::size_t bufferBytes = pixels * 4;

// The trajectory's steps, each a segment of the polyline drawn every frame.
inline constexpr int steps = 72;

}  // namespace figures
