// test_main.cpp: runs the tests against the real SDL, headless unless told otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Defaults only: a run can still pick another driver from its environment. The
    // software renderer lets the accelerated-renderer request succeed without a GPU.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
