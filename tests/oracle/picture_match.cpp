// picture_match.cpp: the closed form's comparison reported through Google Test.
#include "picture_match.h"

#include <string>

testing::AssertionResult MatchesMask(const CColor* pixels, const PixelMask& mask, CColor ink,
                                     CColor paper)
{
    const std::string mismatch = Mismatch(pixels, mask, ink, paper);
    if (mismatch.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << mismatch;
}
