// suite_main.cpp: runs the tests against the real SDL, headless unless told otherwise.
#include <gtest/gtest.h>

#include "headless_sdl.h"

int main(int argc, char** argv)
{
    UseHeadlessSdl();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
