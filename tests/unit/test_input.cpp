// test_input.cpp: one event per poll, quit latched, mouse motion stored as given.
#include <gtest/gtest.h>

#include <ostream>

#include "csdl.h"
#include "input.h"

namespace {

// Real SDL event queue, emptied of SDL's own start-up events so only pushed ones count.
// SDL also ends each poll cycle with a marker event that makes one poll report an empty
// queue; it is switched off here so that every poll sees the next pushed event.
class InputTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_EventState(SDL_POLLSENTINEL, SDL_DISABLE);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }

    static void Push(Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void PushMotion(Sint32 x, Sint32 y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = 99;  // must not be stored
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static int Pending()
    {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    CInput state;
};

TEST_F(InputTest, StartsAtOriginWithoutQuit)
{
    EXPECT_EQ(state.MouseX(), 0);
    EXPECT_EQ(state.MouseY(), 0);
    EXPECT_FALSE(state.QuitRequested());
}

TEST_F(InputTest, EachPollTakesOneEventOldestFirst)
{
    PushMotion(3, 4);
    Push(SDL_KEYDOWN);
    PushMotion(-20, 9000);  // outside the window: stored unclamped
    Push(SDL_QUIT);

    state.Poll();
    EXPECT_EQ(state.MouseX(), 3);
    EXPECT_EQ(state.MouseY(), 4);
    EXPECT_EQ(Pending(), 3);
    state.Poll();
    EXPECT_EQ(state.MouseX(), 3);
    EXPECT_EQ(Pending(), 2);
    state.Poll();
    EXPECT_EQ(state.MouseX(), -20);
    EXPECT_EQ(state.MouseY(), 9000);
    EXPECT_FALSE(state.QuitRequested());
    state.Poll();
    EXPECT_TRUE(state.QuitRequested());
    EXPECT_EQ(Pending(), 0);
}

TEST_F(InputTest, EmptyQueueChangesNothing)
{
    PushMotion(5, 6);
    state.Poll();
    state.Poll();
    state.Poll();
    EXPECT_EQ(state.MouseX(), 5);
    EXPECT_EQ(state.MouseY(), 6);
    EXPECT_FALSE(state.QuitRequested());
}

TEST_F(InputTest, QuitStaysRequestedAfterLaterEvents)
{
    Push(SDL_QUIT);
    PushMotion(7, 8);
    Push(SDL_KEYUP);
    for (int i = 0; i < 4; ++i) {
        state.Poll();
        EXPECT_TRUE(state.QuitRequested()) << "after poll " << i + 1;
    }
    EXPECT_EQ(state.MouseX(), 7);
}

struct OtherEvent {
    const char* name;
    Uint32 type;
};

std::ostream& operator<<(std::ostream& out, const OtherEvent& event)
{
    return out << event.name;
}

class InputOtherEventTest : public InputTest, public testing::WithParamInterface<OtherEvent> {};

TEST_P(InputOtherEventTest, IsConsumedWithoutEffect)
{
    PushMotion(11, 12);
    state.Poll();
    Push(GetParam().type);
    Push(SDL_QUIT);
    state.Poll();
    EXPECT_EQ(Pending(), 1);  // only the quit is left: the poll used up this event
    EXPECT_EQ(state.MouseX(), 11);
    EXPECT_EQ(state.MouseY(), 12);
    EXPECT_FALSE(state.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Types, InputOtherEventTest,
    testing::Values(OtherEvent{"KeyDown", SDL_KEYDOWN}, OtherEvent{"KeyUp", SDL_KEYUP},
                    OtherEvent{"ButtonDown", SDL_MOUSEBUTTONDOWN},
                    OtherEvent{"ButtonUp", SDL_MOUSEBUTTONUP}, OtherEvent{"Wheel", SDL_MOUSEWHEEL},
                    OtherEvent{"Window", SDL_WINDOWEVENT}, OtherEvent{"User", SDL_USEREVENT}),
    [](const testing::TestParamInfo<OtherEvent>& info) { return std::string(info.param.name); });

}  // namespace
