// picture_match.h: a whole picture compared with a closed-form mask, as a test assertion.
#pragma once

#include <gtest/gtest.h>

#include "closed_form.h"

// Every pixel is ink where the mask is set and paper elsewhere; on failure names the
// first wrong pixel and how many are wrong.
testing::AssertionResult MatchesMask(const CColor* pixels, const PixelMask& mask, CColor ink,
                                     CColor paper);
