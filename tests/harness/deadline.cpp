// deadline.cpp: the build's slowdown, handed over by cmake/deadlines.cmake.
#include "deadline.h"

double Deadline(double seconds)
{
    return seconds * VERADUNE_SLOWDOWN;
}
