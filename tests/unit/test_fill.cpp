// test_fill.cpp: every way of filling a run of colours sets exactly the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fill.h"
#include "program_figures.h"

namespace {

using Fill = void (*)(CColor*, std::size_t, CColor);

// One fill under test, by name: FillColours as callers get it, and the portable copy fill,
// which is FillColours itself where there is no string store (arm64).
struct FillVariant {
    const char* name;
    Fill fill;
};

std::ostream& operator<<(std::ostream& out, const FillVariant& variant)
{
    return out << variant.name;
}

std::vector<FillVariant> FillVariants()
{
    return {{"FillColours", FillColours}, {"CopyFill", CopyFill}};
}

// Where the run starts in the array (offsets that leave it off every alignment) and how
// long it is: around the copy fill's 16-colour seed and 4096-colour block, around a
// 32-byte vector, and the program's whole screen.
struct Run {
    std::size_t offset;
    std::size_t count;
};

std::ostream& operator<<(std::ostream& out, const Run& run)
{
    return out << "offset " << run.offset << ", count " << run.count;
}

class FillTest : public testing::TestWithParam<std::tuple<FillVariant, Run>> {};

TEST_P(FillTest, SetsTheRunAndNothingElse)
{
    const auto [variant, run] = GetParam();
    const CColor ink(0x12, 0x34, 0x56, 0x78);  // four distinct bytes
    const CColor paper(0x9A, 0xBC, 0xDE, 0xF0);
    constexpr std::size_t margin = 40;  // more than a vector's width on either side
    std::vector<CColor> colours(run.offset + run.count + margin, paper);

    variant.fill(colours.data() + run.offset, run.count, ink);

    std::size_t wrong = 0;
    std::size_t first = colours.size();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const bool inRun = i >= run.offset && i < run.offset + run.count;
        if (colours[i] != (inRun ? ink : paper)) {
            ++wrong;
            first = std::min(first, i);
        }
    }
    EXPECT_EQ(wrong, 0u) << "first wrong colour at element " << first;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FillTest,
    testing::Combine(testing::ValuesIn(FillVariants()),
                     testing::Values(Run{0, 0}, Run{3, 0}, Run{0, 1}, Run{1, 7}, Run{0, 15},
                                     Run{1, 16}, Run{3, 17}, Run{0, 33}, Run{5, 4095}, Run{0, 4096},
                                     Run{2, 4097}, Run{7, 8193}, Run{0, figures::pixels},
                                     Run{1, figures::pixels})),
    [](const testing::TestParamInfo<FillTest::ParamType>& info) {
        const Run run = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(run.offset) + "_" +
               std::to_string(run.count);
    });

}  // namespace
