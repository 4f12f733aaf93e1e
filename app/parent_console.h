// parent_console.h: gives standard output to the console of the command prompt that
// started the program, where a windowed program would otherwise have none.
#pragma once

#ifdef _WIN32
// On Windows the program is a windowed (GUI-subsystem) one, so that Explorer opens no
// console window beside it; such a program starts with no console, and what it prints
// would go nowhere. Where standard output is already a valid handle (a pipe, a file, a
// console) it is left as it is. Otherwise, if the program was started from a console,
// standard output is reopened on that console; started from anywhere else it stays
// unconnected. Call before anything is printed.
void UseParentConsole();
#else
// Elsewhere standard output is the one the program was started with.
inline void UseParentConsole() {}
#endif
