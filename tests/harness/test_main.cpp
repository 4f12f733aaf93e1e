// test_main.cpp: runs the tests against the real SDL, headless unless told otherwise.
#include <gtest/gtest.h>

#include "environment.h"

int main(int argc, char** argv)
{
    // Defaults only: a run can still pick another driver from its environment. The
    // software renderer lets the accelerated-renderer request succeed without a GPU.
    SetEnvironment("SDL_VIDEODRIVER", "dummy", false);
    SetEnvironment("SDL_RENDER_DRIVER", "software", false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
