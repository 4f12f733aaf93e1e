// sdlspy.h: a recorder and fault injector that sits between the program and the real SDL.
//
// Built into a test binary, or preloaded into the real executable, it defines the SDL
// functions that the program calls, records each call and forwards it to the real
// library. The environment steers it, as the tests' Recording (recording.h) sets it:
//   SDLSPY_LOG=<file>          append one line per call to the file
//   SDLSPY_FRAMES=<file>       append the bytes of every whole-texture update to the file
//   SDLSPY_FAIL=<name> <n>     the n-th call of <name> fails instead of reaching SDL;
//                              <name> is an SDL function, or "alloc" for the pixel buffer
//   SDLSPY_ERROR=<text>        SDL's error text for that failure (default "injected failure")
//   SDLSPY_STATUS=<int>        the status that a failing status call returns (default -1)
//   SDLSPY_RENDERER=<file>     append the name of each renderer created to the file
//   SDLSPY_EVENTS=<schedule>   events to push, "<poll> <type> [x y]" separated by ';':
//                              before the <poll>-th poll (1 = the first), or at 0 right
//                              after the texture is created; the queue is emptied there
//                              first so that only these events are seen (all but a quit
//                              that SDL queued already, a signal's). Types: quit,
//                              motion, key, button, window.
//   SDLSPY_RAISE=<name> <n> <signal>[ before|after]
//                              raise the signal (raise(), in the calling thread) in the
//                              n-th call of <name>, an SDL function that the recorder
//                              defines: before the call reaches SDL (the default), or
//                              once SDL has returned; <signal> is INT, TERM (with or
//                              without "SIG") or a number. The line "raise <number>" is
//                              recorded just before the raise, after the call's line
//                              (SDL_PollEvent's line, which tells what the poll took,
//                              comes once SDL has returned). A call that goes on after a
//                              raise before it records "<name> returned" at its end. From
//                              then on an end through exit (main returning) records
//                              "exit" last, which an end through _exit or through a
//                              signal does not.
// Recorded lines read "<function> <arguments>", e.g. "SDL_Init 0x21".
#pragma once

#include <string>
#include <vector>

namespace spy {

// In-process use: starts keeping the recorded lines in memory as well.
void StartRecording();
// The lines recorded in memory since StartRecording or the last TakeCalls.
std::vector<std::string> TakeCalls();

}  // namespace spy
