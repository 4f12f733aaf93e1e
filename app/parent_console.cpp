// parent_console.cpp: reattaches standard output of the windowed Windows program to the
// console of the command prompt that started it (built for Windows only).
#include "parent_console.h"

#include <cstdio>

#include <windows.h>

void UseParentConsole()
{
    // A redirected standard output (a pipe, a file) is a handle of a known type: the
    // line must go there, so nothing changes. Only a missing or unusable handle is
    // replaced.
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN)
        return;
    // Fails where the parent has no console, as when Explorer starts the program: then no
    // console is made, and nothing is shown. ERROR_ACCESS_DENIED says that the program has
    // a console already, which it can use as well.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return;
    // The C runtime set up stdout from the handle it found at start-up, which was none:
    // open it again on the console that is now attached. Should that fail, stdout stays
    // unconnected, as it was.
    std::freopen("CONOUT$", "w", stdout);
}
