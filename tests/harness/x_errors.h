// x_errors.h: the one owner of Xlib's error handler, which is the whole process's, and
// what it does with the errors of each connection the harness opens.
#pragma once

#include <X11/Xlib.h>

// What becomes of an error on a connection. Xlib's own handler would end the process at
// the first one, leaving the test's children running; either way the failed request's
// result (none) is left to its caller.
enum class XErrors {
    // Printed: a test's own display server, where a request about a window that has gone
    // is the program's failure to report.
    report,
    // Dropped: a desktop's display, where a window that has just gone is expected.
    ignore,
};

// Errors on display are handled as how says, from now until ForgetXErrors. An error on a
// connection that no one named is reported. (The X window tool's waits count errors with a
// handler of their own for as long as they wait, and then put this one back.)
void HandleXErrors(Display* display, XErrors how);
// Before display is closed.
void ForgetXErrors(Display* display);
