// test_color.cpp: a colour's bytes in memory are one ARGB8888 pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "case_name.h"
#include "color.h"

namespace {

// Both columns describe the same four bytes, and they agree only on a little-endian machine: the
// word 0x78123456 is stored as 56 34 12 78, blue first and alpha last.
struct Layout {
    const char* name;
    CColor colour;
    std::array<std::uint8_t, 4> bytes;  // in memory order
    std::uint32_t word;                 // read as one native 32-bit word
};

// Google Test prints the parameter through this when a case fails; without it the message would
// show a raw byte dump.
std::ostream& operator<<(std::ostream& out, const Layout& layout)
{
    return out << layout.name;
}

class ColorLayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(ColorLayoutTest, BytesAndWordMatchArgb8888)
{
    const Layout& expected = GetParam();
    std::array<std::uint8_t, 4> bytes{};
    // Copying the bytes out reads the object's representation without the aliasing violation that
    // a cast to a word pointer would bring.
    std::memcpy(bytes.data(), &expected.colour, 4);
    std::uint32_t word = 0;
    std::memcpy(&word, &expected.colour, 4);
    EXPECT_EQ(bytes, expected.bytes);
    EXPECT_EQ(word, expected.word);
}

// Black and red repeat byte values, so some swapped channels would go unnoticed there; 0x12, 0x34,
// 0x56 and 0x78 all differ, so any swap shows.
INSTANTIATE_TEST_SUITE_P(
    Constructors, ColorLayoutTest,
    testing::Values(
        Layout{"DefaultIsOpaqueBlack", CColor(), {0x00, 0x00, 0x00, 0xFF}, 0xFF000000},
        Layout{"OpaqueRed", CColor(255, 0, 0, 255), {0x00, 0x00, 0xFF, 0xFF}, 0xFFFF0000},
        Layout{"DistinctChannels",
               CColor(0x12, 0x34, 0x56, 0x78),
               {0x56, 0x34, 0x12, 0x78},
               0x78123456},
        Layout{"PackedBlack", CColor(Uint32{0xFF000000}), {0x00, 0x00, 0x00, 0xFF}, 0xFF000000},
        Layout{"PackedDistinct", CColor(Uint32{0x78123456}), {0x56, 0x34, 0x12, 0x78}, 0x78123456}),
    CaseName<Layout>);

TEST(ColorTest, ConstructorsAgree)
{
    EXPECT_EQ(CColor(), CColor(0, 0, 0, 255));
    EXPECT_EQ(CColor(Uint32{0xFF000000}), CColor());
    EXPECT_EQ(CColor(Uint32{0x78123456}), CColor(0x12, 0x34, 0x56, 0x78));
    // These differ in alpha alone, so comparison has to include it.
    EXPECT_NE(CColor(0, 0, 0, 0), CColor());
}

}  // namespace
