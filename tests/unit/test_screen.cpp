// test_screen.cpp: the screen's buffer, its modes and what reaches the renderer, on the real SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <utility>
#include <vector>

#include "csdl.h"
#include "picture_match.h"
#include "program_figures.h"
#include "screen.h"

namespace {

// A 7 x 5 screen: not square, so swapped axes or a wrong stride show.
constexpr int width = 7;
constexpr int height = 5;
const CColor ink(0x12, 0x34, 0x56, 0x78);  // four distinct bytes
// The window's surface keeps no alpha, so what is read back from it is opaque.
const CColor opaqueInk(0x12, 0x34, 0x56, 0xFF);

std::uint32_t Word(CColor colour)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &colour, sizeof word);
    return word;
}

// What the renderer's target holds, as ARGB8888 words.
std::vector<std::uint32_t> ReadBack(SDL_Renderer* renderer)
{
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, words.data(),
                                   width * 4),
              0)
        << SDL_GetError();
    return words;
}

class ScreenTest : public testing::Test {
protected:
    void SetUp() override { screen.Init("test", width, height); }
    void TearDown() override { screen.Shutdown(); }
};

TEST_F(ScreenTest, InitStoresSizeAndOpensWindowAndRenderer)
{
    EXPECT_EQ(screen.width, width);
    EXPECT_EQ(screen.height, height);
    ASSERT_NE(screen.window, nullptr);
    ASSERT_NE(screen.renderer, nullptr);
    EXPECT_EQ(screen.pixels, nullptr);
    EXPECT_EQ(screen.texture, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(screen.window, &w, &h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(SDL_GetWindowFlags(screen.window) & (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE),
              Uint32{SDL_WINDOW_SHOWN});
}

// Memory fresh from the system is zero already, so the allocator is first handed back
// blocks full of other bytes, small ones of the buffer's size and larger ones that it
// carves smaller blocks from: without the zeroing the buffer would show those bytes.
void DirtyTheHeap()
{
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) {
        const std::size_t size = i % 8 == 0 ? 16384 : sizeof(CColor) * width * height;
        void* const block = std::malloc(size);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0xA5, size);
        blocks.push_back(block);
    }
    for (void* const block : blocks)
        std::free(block);
}

TEST_F(ScreenTest, FreshBufferIsAllZeroBytes)
{
    DirtyTheHeap();
    screen.CreatePixelBuffer();
    ASSERT_NE(screen.pixels, nullptr);
    ASSERT_NE(screen.texture, nullptr);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(Word(screen.GetPixel(x, y)), 0u) << "at (" << x << ", " << y << ")";
    EXPECT_EQ(screen.GetPixel(0, 0), CColor(0, 0, 0, 0));
}

TEST_F(ScreenTest, TextureMatchesBufferFormatAndSize)
{
    screen.CreatePixelBuffer();
    Uint32 format = 0;
    int access = -1;
    int w = 0;
    int h = 0;
    ASSERT_EQ(SDL_QueryTexture(screen.texture, &format, &access, &w, &h), 0);
    EXPECT_EQ(format, Uint32{SDL_PIXELFORMAT_ARGB8888});
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STATIC);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
}

TEST_F(ScreenTest, PresentedBufferReachesRendererUnchanged)
{
    screen.CreatePixelBuffer();
    screen.Clear(opaqueInk);
    // Every pixel different, so a wrong stride, order or channel swap shows.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x + y) % 3 == 0)
                screen.SetPixel(x, y,
                                CColor(static_cast<Uint8>(10 * x), static_cast<Uint8>(20 * y),
                                       static_cast<Uint8>(x * y), 255));
    screen.Present();

    const std::vector<std::uint32_t> shown = ReadBack(screen.renderer);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t expected =
                (x + y) % 3 == 0 ? 0xFF000000u | (10u * x) << 16 | (20u * y) << 8 | unsigned(x * y)
                                 : 0xFF123456u;
            ASSERT_EQ(shown[x + y * width], expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(ScreenTest, ClearWithBufferFillsItAndLeavesRendererDrawColour)
{
    ASSERT_EQ(SDL_SetRenderDrawColor(screen.renderer, 9, 8, 7, 6), 0);
    screen.CreatePixelBuffer();
    screen.Clear(ink);
    for (int i = 0; i < width * height; ++i)
        ASSERT_EQ(screen.pixels[i], ink) << "element " << i;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(screen.renderer, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{9, 8, 7, 6}));
}

TEST_F(ScreenTest, ClearWithoutBufferClearsRendererAndKeepsDrawColour)
{
    screen.Clear(ink);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(screen.renderer, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{0x12, 0x34, 0x56, 0x78}));
    for (const std::uint32_t word : ReadBack(screen.renderer))
        ASSERT_EQ(word, 0xFF123456u);
}

// The screen's primitives hand over to the drawing module with the screen's own buffer and
// size: each shape crosses the border, so a wrong width, height or buffer shows.
TEST_F(ScreenTest, PrimitivesDrawIntoTheBufferCutToItsEdges)
{
    const CColor paper(0x9A, 0xBC, 0xDE, 0xF0);
    screen.CreatePixelBuffer();
    screen.Clear(paper);
    screen.DrawLine(-3, -1, 9, 6, ink);
    EXPECT_TRUE(MatchesMask(screen.pixels, VisibleLine(-3, -1, 9, 6, width, height), ink, paper));
    screen.Clear(paper);
    screen.DrawRect(1, -2, 8, 3, ink);
    EXPECT_TRUE(MatchesMask(screen.pixels, RectOutline(1, -2, 8, 3, width, height), ink, paper));
    screen.Clear(paper);
    screen.FillRect(-1, 2, 4, 9, ink);
    EXPECT_TRUE(MatchesMask(screen.pixels, RectFill(-1, 2, 4, 9, width, height), ink, paper));
}

// A screen of the size, with no pixel buffer yet, and SDL not started for it. A death
// test's child is a fork of this process, and a fork copies only the forking thread: once
// SDL runs, its timer thread may hold a lock at that moment (the sanitizer's allocator
// lock, say), which then stays locked in the child for good, and the child's exit, where
// the leak checker takes that lock, never ends. Drawing needs no SDL, so none is started.
TEST(ScreenWithoutBufferTest, PrimitivesDrawNothing)
{
    CScreen subject;
    subject.width = width;
    subject.height = height;
    ASSERT_EQ(subject.pixels, nullptr);
    // A write through the null buffer would end the child process with a signal.
    EXPECT_EXIT(
        {
            subject.DrawLine(0, 0, 5, 4, ink);
            subject.DrawLine(-5, 0, 50, 4, ink);
            subject.DrawRect(0, 0, 5, 4, ink);
            subject.FillRect(0, 0, 5, 4, ink);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

struct IndexCase {
    int x, y, index;
};

std::ostream& operator<<(std::ostream& out, const IndexCase& c)
{
    return out << "(" << c.x << ", " << c.y << ") -> " << c.index;
}

class ScreenIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(ScreenIndexTest, IsColumnPlusRowTimesWidth)
{
    CScreen subject;
    subject.width = width;
    subject.height = height;
    EXPECT_EQ(subject.Index(GetParam().x, GetParam().y), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Corners, ScreenIndexTest,
                         testing::Values(IndexCase{0, 0, 0}, IndexCase{1, 0, 1},
                                         IndexCase{0, 1, width}, IndexCase{3, 2, 17},
                                         IndexCase{width - 1, height - 1, width* height - 1}));

TEST(ScreenBufferTest, SetAndGetPixelUseTheIndexedElement)
{
    std::vector<CColor> buffer(static_cast<std::size_t>(width) * height, CColor(0, 0, 0, 0));
    CScreen subject;
    subject.width = width;
    subject.height = height;
    subject.pixels = buffer.data();
    subject.SetPixel(3, 2, ink);
    EXPECT_EQ(buffer[17], ink);
    EXPECT_EQ(subject.GetPixel(3, 2), ink);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), ink), 1);
}

TEST(ScreenBufferTest, ClearOfEmptyOrNegativeAreaWritesNothing)
{
    for (const auto& [w, h] : {std::pair{0, 5}, std::pair{7, 0}, std::pair{-7, 5}}) {
        std::vector<CColor> buffer(4, CColor(0, 0, 0, 0));
        CScreen subject;
        subject.width = w;
        subject.height = h;
        subject.pixels = buffer.data();
        subject.Clear(ink);
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), ink), 0) << w << " x " << h;
    }
}

struct AllocationCase {
    int width, height;
    bool allocated;
};

std::ostream& operator<<(std::ostream& out, const AllocationCase& c)
{
    return out << c.width << " x " << c.height;
}

class PixelAllocationTest : public testing::TestWithParam<AllocationCase> {};

TEST_P(PixelAllocationTest, RefusesCountsOutsideInt)
{
    const AllocationCase& c = GetParam();
    CColor* pixels = CScreen::AllocatePixels(c.width, c.height);
    EXPECT_EQ(pixels != nullptr, c.allocated);
    if (pixels != nullptr) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pixels) % 64, 0u);
        CScreen::ReleasePixels(pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PixelAllocationTest,
    testing::Values(AllocationCase{figures::width, figures::height, true},
                    AllocationCase{0, figures::height, true},
                    AllocationCase{-1, figures::height, false},
                    AllocationCase{figures::width, -1, false},
                    AllocationCase{65536, 32768, false},            // 2^31: one past INT_MAX
                    AllocationCase{2147483647, 2147483647, false},  // would overflow int
                    AllocationCase{-2147483647 - 1, 1, false}));

// The bytes of a buffer, where a 32-bit size_t and a 64-bit one part: each count is an
// int, and four bytes a colour, rounded up to 64-byte lines, must fit in 2^32 - 1 or
// 2^64 - 1. 0 is a refusal.
struct ByteCase {
    int width, height;
    std::uint64_t bytes32, bytes64;
};

std::ostream& operator<<(std::ostream& out, const ByteCase& c)
{
    return out << c.width << " x " << c.height;
}

class PixelBytesTest : public testing::TestWithParam<ByteCase> {};

TEST_P(PixelBytesTest, FitsTheSizeTypeOrIsRefused)
{
    const ByteCase& c = GetParam();
    const std::uint64_t expected = sizeof(std::size_t) == 4 ? c.bytes32 : c.bytes64;
    EXPECT_EQ(std::uint64_t{CScreen::PixelBytes(c.width, c.height)}, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PixelBytesTest,
    testing::Values(ByteCase{figures::width, figures::height, figures::bufferBytes,
                             figures::bufferBytes},  // whole lines: nothing to round up
                    ByteCase{0, figures::height, 64, 64}, ByteCase{1, 1, 64, 64},
                    ByteCase{17, 1, 128, 128}, ByteCase{-1, figures::height, 0, 0},
                    // 2^30 - 16 colours: 2^32 - 64 bytes, the last whole line below 2^32
                    ByteCase{1073741808, 1, 4294967232, 4294967232},
                    ByteCase{16, 67108863, 4294967232, 4294967232},
                    // one colour more: 2^32 - 60 bytes, 2^32 once rounded up
                    ByteCase{1073741809, 1, 0, 4294967296},
                    ByteCase{32768, 32768, 0, 4294967296},   // 2^30 colours, 2^32 bytes
                    ByteCase{2147483647, 1, 0, 8589934592},  // INT_MAX colours
                    ByteCase{65536, 32768, 0, 0}));          // 2^31: one past INT_MAX

// Where the bytes of a count that fits in an int do not fit in a 32-bit size_t, the
// allocation is refused; worked out modulo 2^32 it would be a block of a line or two.
TEST(PixelAllocationTest, RefusesCountsWhoseBytesDoNotFitTheSizeType)
{
    if (sizeof(std::size_t) != 4)
        GTEST_SKIP() << "a 64-bit size_t holds the bytes of every int count";
    for (const auto& [w, h] : {std::pair{1073741809, 1}, std::pair{32768, 32768},
                               std::pair{1073741823, 1}, std::pair{2147483647, 1}}) {
        CColor* pixels = CScreen::AllocatePixels(w, h);
        EXPECT_EQ(pixels, nullptr) << w << " x " << h;
        CScreen::ReleasePixels(pixels);
    }
}

}  // namespace
