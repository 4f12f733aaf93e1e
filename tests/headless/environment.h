// environment.h: setting an environment variable of this process, on POSIX systems and
// Windows alike.
#pragma once

#include <cstdlib>

// Sets name to value; an existing value is kept unless replace is true. Windows' C
// runtime has no setenv: _putenv_s sets the variable there, for the runtime and for
// the process.
inline void SetEnvironment(const char* name, const char* value, bool replace)
{
#ifdef _WIN32
    if (replace || std::getenv(name) == nullptr)
        _putenv_s(name, value);
#else
    setenv(name, value, replace ? 1 : 0);
#endif
}
