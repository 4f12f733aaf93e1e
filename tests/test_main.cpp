// test_main.cpp: runs the tests against the real SDL, headless unless told otherwise.
#include <gtest/gtest.h>

#include "environment.h"

int main(int argc, char** argv)
{
    // Defaults only: a run can still pick another driver from its environment. The
    // software renderer lets the accelerated-renderer request succeed without a GPU.
    SetEnvironment("SDL_VIDEODRIVER", "dummy", false);
    SetEnvironment("SDL_RENDER_DRIVER", "software", false);
    // A death test's child is this program started afresh for that one test, not a fork of
    // this process. Once SDL is initialised its timer thread runs; a fork copies only the
    // forking thread, and a lock that the timer thread held at that moment (the sanitizer's
    // allocator lock, say) stays locked in the child for good, so the child's exit, where
    // the leak checker takes that lock, never ends. --gtest_death_test_style still wins.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
