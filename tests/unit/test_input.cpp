// test_input.cpp: one event per poll, quit latched, mouse motion stored as given.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"
#include "csdl.h"
#include "input.h"
#include "loaded_sdl.h"
#include "program_figures.h"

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

// The flag is set, not flipped: a second quit event, as a close request followed by a
// signal brings, leaves it set.
TEST_F(InputTest, SecondQuitKeepsQuitRequested)
{
    Push(SDL_QUIT);
    Push(SDL_QUIT);
    state.Poll();
    EXPECT_TRUE(state.QuitRequested()) << "after the first quit";
    ASSERT_EQ(Pending(), 1) << "SDL did not queue the second quit";
    state.Poll();
    EXPECT_TRUE(state.QuitRequested()) << "after the second quit";
    EXPECT_EQ(Pending(), 0);
}

// Events as a desktop sends them, each with the contents SDL gives it. None of them may
// touch the input state: only a quit event sets the quit flag, and only mouse motion moves
// the position. The window close request is among them: SDL queues a quit event of its
// own behind it, and that quit is what ends the program. Left out are SDL's poll-cycle
// marker, switched off here; the system window-manager event, which SDL sends only to a
// program that turns it on, and this one never does; and the controller type that later
// SDL 2 headers reserve for SDL3, which no SDL 2 sends. Types and sub-events that came
// after Debian 12's SDL 2.26 are tried where the headers have them.
struct OtherEvent {
    const char* name;
    SDL_Event event;  // windowID is left 0: the test names its own window
};

std::ostream& operator<<(std::ostream& out, const OtherEvent& event)
{
    return out << event.name;
}

// Events whose body is only their type.
SDL_Event Bare(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

// Any other body, filled in by fill.
template <typename Fill>
SDL_Event With(Uint32 type, Fill fill)
{
    SDL_Event event = Bare(type);
    fill(event);
    return event;
}

// A key as the keyboard sends it: mod holds the modifiers down at the time, the key's own
// included once it is pressed; repeat is 1 while a held key repeats.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0)
{
    SDL_Event event = Bare(type);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Window(Uint8 what, Sint32 data1 = 0, Sint32 data2 = 0)
{
    SDL_Event event = Bare(SDL_WINDOWEVENT);
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// A button of the system mouse (instance 0) at (x, y) in the window.
SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, Sint32 x, Sint32 y)
{
    SDL_Event event = Bare(type);
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Whole steps in x and y, the exact amounts in preciseX and preciseY, and the pointer at
// (mouseX, mouseY) in the window.
SDL_Event Wheel(Sint32 x, Sint32 y, float preciseX, float preciseY, Uint32 direction, Sint32 mouseX,
                Sint32 mouseY)
{
    SDL_Event event = Bare(SDL_MOUSEWHEEL);
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    event.wheel.preciseX = preciseX;
    event.wheel.preciseY = preciseY;
    event.wheel.mouseX = mouseX;
    event.wheel.mouseY = mouseY;
    return event;
}

SDL_Event Text(const char* text)
{
    SDL_Event event = Bare(SDL_TEXTINPUT);
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    return event;
}

// A finger of touch device 1 at (x, y), in parts of the window's width and height.
SDL_Event Finger(Uint32 type, float x, float y, float dx, float dy, float pressure)
{
    SDL_Event event = Bare(type);
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 0;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.dx = dx;
    event.tfinger.dy = dy;
    event.tfinger.pressure = pressure;
    return event;
}

// The strings of dropped files and text and of long compositions are SDL's to allocate and
// the program's to free; the input state drops them unread, so here they are the test's own.
char editedText[] = "\xE3\x81\x8B\xE3\x81\xAA";  // "kana" being composed
char droppedFile[] = "/home/user/Pictures/curve.png";
char droppedText[] = "x(n+1) = 0.95 x(n) (1 - x(n))";

SDL_Event Drop(Uint32 type, char* file)
{
    return With(type, [file](SDL_Event& e) { e.drop.file = file; });
}

int userData = 72;

const OtherEvent otherEvents[] = {
    // Keys, with the modifiers SDL reports while they are held.
    {"EscapeDown", Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE)},
    {"EscapeUp", Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE)},
    {"QDown", Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_NONE)},
    {"QRepeat", Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_NONE, 1)},
    {"QUp", Key(SDL_KEYUP, SDL_SCANCODE_Q, SDLK_q, KMOD_NONE)},
    {"QDownWithNumLock", Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_NUM)},
    {"LeftAltDown", Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT)},
    {"AltF4Down", Key(SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT)},
    {"AltF4Up", Key(SDL_KEYUP, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT)},
    {"LeftAltUp", Key(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE)},
    {"CtrlQDown", Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL)},
    {"CtrlCDown", Key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL)},
    {"CtrlWDown", Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w, KMOD_LCTRL)},
    {"SuperQDown", Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_LGUI)},
    {"ShiftQDown", Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_LSHIFT)},
    {"QDownWithCapsLock", Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS)},
    {"KeymapChanged", Bare(SDL_KEYMAPCHANGED)},
    // Text typed and text being composed by an input method.
    {"TextInput", Text("q")},
    {"TextInputAccented", Text("\xC3\xA9")},
    {"TextEditing", With(SDL_TEXTEDITING,
                         [](SDL_Event& e) {
                             SDL_strlcpy(e.edit.text, editedText, sizeof e.edit.text);
                             e.edit.start = 1;
                             e.edit.length = 0;
                         })},
    {"TextEditingExtended", With(SDL_TEXTEDITING_EXT,
                                 [](SDL_Event& e) {
                                     e.editExt.text = editedText;
                                     e.editExt.start = 0;
                                     e.editExt.length = 2;
                                 })},
    // Every window sub-event, with the data SDL gives each: a position, a size or a display.
    {"WindowShown", Window(SDL_WINDOWEVENT_SHOWN)},
    {"WindowHidden", Window(SDL_WINDOWEVENT_HIDDEN)},
    {"WindowExposed", Window(SDL_WINDOWEVENT_EXPOSED)},
    {"WindowMoved", Window(SDL_WINDOWEVENT_MOVED, 240, 180)},
    {"WindowResized", Window(SDL_WINDOWEVENT_RESIZED, figures::width, figures::height)},
    {"WindowSizeChanged", Window(SDL_WINDOWEVENT_SIZE_CHANGED, figures::width, figures::height)},
    {"WindowMinimized", Window(SDL_WINDOWEVENT_MINIMIZED)},
    {"WindowMaximized", Window(SDL_WINDOWEVENT_MAXIMIZED)},
    {"WindowRestored", Window(SDL_WINDOWEVENT_RESTORED)},
    {"WindowEnter", Window(SDL_WINDOWEVENT_ENTER)},
    {"WindowLeave", Window(SDL_WINDOWEVENT_LEAVE)},
    {"WindowFocusGained", Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
    {"WindowFocusLost", Window(SDL_WINDOWEVENT_FOCUS_LOST)},
    {"WindowClose", Window(SDL_WINDOWEVENT_CLOSE)},
    {"WindowTakeFocus", Window(SDL_WINDOWEVENT_TAKE_FOCUS)},
    {"WindowHitTest", Window(SDL_WINDOWEVENT_HIT_TEST)},
    {"WindowIccProfileChanged", Window(SDL_WINDOWEVENT_ICCPROF_CHANGED, 0)},
    {"WindowDisplayChanged", Window(SDL_WINDOWEVENT_DISPLAY_CHANGED, 1)},
    // Each mouse button pressed and released where the pointer is, and a double click.
    {"LeftDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 360, 359)},
    {"LeftUp", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 362, 357)},
    {"LeftDoubleClick", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 362, 357)},
    {"MiddleDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 10, 700)},
    {"MiddleUp", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 10, 700)},
    {"RightDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 720, 0)},
    {"RightUp", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 719, 1)},
    {"BackDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 55, 66)},
    {"BackUp", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 1, 55, 66)},
    {"ForwardDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 1, 600, 123)},
    {"ForwardUp", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2, 1, 600, 123)},
    // The wheel: a notch each way, sideways, with natural scrolling, and a touchpad's
    // fraction of a step.
    {"WheelUp", Wheel(0, 1, 0.0f, 1.0f, SDL_MOUSEWHEEL_NORMAL, 300, 200)},
    {"WheelDown", Wheel(0, -1, 0.0f, -1.0f, SDL_MOUSEWHEEL_NORMAL, 301, 201)},
    {"WheelLeft", Wheel(-1, 0, -1.0f, 0.0f, SDL_MOUSEWHEEL_NORMAL, 5, 715)},
    {"WheelFlipped", Wheel(0, -2, 0.0f, -2.0f, SDL_MOUSEWHEEL_FLIPPED, 700, 20)},
    {"WheelFraction", Wheel(0, 0, 0.0f, 0.25f, SDL_MOUSEWHEEL_NORMAL, 360, 360)},
    // Touch screens and their gestures: positions are in parts of the window.
    {"FingerDown", Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 0.0f, 0.0f, 1.0f)},
    {"FingerMotion", Finger(SDL_FINGERMOTION, 0.52f, 0.3f, 0.02f, 0.05f, 0.8f)},
    {"FingerUp", Finger(SDL_FINGERUP, 0.52f, 0.3f, 0.0f, 0.0f, 0.0f)},
    {"MultiGesture", With(SDL_MULTIGESTURE,
                          [](SDL_Event& e) {
                              e.mgesture.touchId = 1;
                              e.mgesture.dTheta = 0.1f;
                              e.mgesture.dDist = -0.02f;
                              e.mgesture.x = 0.4f;
                              e.mgesture.y = 0.6f;
                              e.mgesture.numFingers = 2;
                          })},
    {"DollarGesture", With(SDL_DOLLARGESTURE,
                           [](SDL_Event& e) {
                               e.dgesture.touchId = 1;
                               e.dgesture.gestureId = 0x5eed;
                               e.dgesture.numFingers = 1;
                               e.dgesture.error = 0.3f;
                               e.dgesture.x = 0.7f;
                               e.dgesture.y = 0.2f;
                           })},
    {"DollarRecord", With(SDL_DOLLARRECORD,
                          [](SDL_Event& e) {
                              e.dgesture.touchId = 1;
                              e.dgesture.gestureId = 0x5eed;
                          })},
    // Files and text dropped on the window.
    {"DropBegin", Drop(SDL_DROPBEGIN, nullptr)},
    {"DropFile", Drop(SDL_DROPFILE, droppedFile)},
    {"DropText", Drop(SDL_DROPTEXT, droppedText)},
    {"DropComplete", Drop(SDL_DROPCOMPLETE, nullptr)},
    {"ClipboardUpdate", Bare(SDL_CLIPBOARDUPDATE)},
    // The application's life on systems that suspend it, and the user's locale.
    {"AppTerminating", Bare(SDL_APP_TERMINATING)},
    {"AppLowMemory", Bare(SDL_APP_LOWMEMORY)},
    {"AppWillEnterBackground", Bare(SDL_APP_WILLENTERBACKGROUND)},
    {"AppDidEnterBackground", Bare(SDL_APP_DIDENTERBACKGROUND)},
    {"AppWillEnterForeground", Bare(SDL_APP_WILLENTERFOREGROUND)},
    {"AppDidEnterForeground", Bare(SDL_APP_DIDENTERFOREGROUND)},
    {"LocaleChanged", Bare(SDL_LOCALECHANGED)},
    // Displays turned, plugged in and taken away.
    {"DisplayOrientation", With(SDL_DISPLAYEVENT,
                                [](SDL_Event& e) {
                                    e.display.display = 0;
                                    e.display.event = SDL_DISPLAYEVENT_ORIENTATION;
                                    e.display.data1 = SDL_ORIENTATION_PORTRAIT;
                                })},
    {"DisplayConnected", With(SDL_DISPLAYEVENT,
                              [](SDL_Event& e) {
                                  e.display.display = 1;
                                  e.display.event = SDL_DISPLAYEVENT_CONNECTED;
                              })},
    {"DisplayDisconnected", With(SDL_DISPLAYEVENT,
                                 [](SDL_Event& e) {
                                     e.display.display = 1;
                                     e.display.event = SDL_DISPLAYEVENT_DISCONNECTED;
                                 })},
// SDL's version is tested through its plain number macros: a function-like macro in #if
// is an error to a cppcheck that does not read SDL's headers, as the lint stage's does.
#if SDL_MAJOR_VERSION > 2 || (SDL_MAJOR_VERSION == 2 && SDL_MINOR_VERSION >= 28)
    {"DisplayMoved", With(SDL_DISPLAYEVENT,
                          [](SDL_Event& e) {
                              e.display.display = 1;
                              e.display.event = SDL_DISPLAYEVENT_MOVED;
                          })},
#endif
    // A joystick: its axes, ball, hat and buttons, plugging and its battery.
    {"JoystickAxis", With(SDL_JOYAXISMOTION,
                          [](SDL_Event& e) {
                              e.jaxis.which = 0;
                              e.jaxis.axis = 1;
                              e.jaxis.value = -32768;
                          })},
    {"JoystickBall", With(SDL_JOYBALLMOTION,
                          [](SDL_Event& e) {
                              e.jball.which = 0;
                              e.jball.ball = 0;
                              e.jball.xrel = 3;
                              e.jball.yrel = -2;
                          })},
    {"JoystickHat", With(SDL_JOYHATMOTION,
                         [](SDL_Event& e) {
                             e.jhat.which = 0;
                             e.jhat.hat = 0;
                             e.jhat.value = SDL_HAT_RIGHTUP;
                         })},
    {"JoystickButtonDown", With(SDL_JOYBUTTONDOWN,
                                [](SDL_Event& e) {
                                    e.jbutton.which = 0;
                                    e.jbutton.button = 2;
                                    e.jbutton.state = SDL_PRESSED;
                                })},
    {"JoystickButtonUp", With(SDL_JOYBUTTONUP,
                              [](SDL_Event& e) {
                                  e.jbutton.which = 0;
                                  e.jbutton.button = 2;
                                  e.jbutton.state = SDL_RELEASED;
                              })},
    {"JoystickAdded", With(SDL_JOYDEVICEADDED, [](SDL_Event& e) { e.jdevice.which = 0; })},
    {"JoystickRemoved", With(SDL_JOYDEVICEREMOVED, [](SDL_Event& e) { e.jdevice.which = 0; })},
    {"JoystickBattery", With(SDL_JOYBATTERYUPDATED,
                             [](SDL_Event& e) {
                                 e.jbattery.which = 0;
                                 e.jbattery.level = SDL_JOYSTICK_POWER_LOW;
                             })},
    // A game controller: trigger, buttons, plugging, its touchpad and motion sensor.
    {"ControllerAxis", With(SDL_CONTROLLERAXISMOTION,
                            [](SDL_Event& e) {
                                e.caxis.which = 0;
                                e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
                                e.caxis.value = 32767;
                            })},
    {"ControllerButtonDown", With(SDL_CONTROLLERBUTTONDOWN,
                                  [](SDL_Event& e) {
                                      e.cbutton.which = 0;
                                      e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
                                      e.cbutton.state = SDL_PRESSED;
                                  })},
    {"ControllerButtonUp", With(SDL_CONTROLLERBUTTONUP,
                                [](SDL_Event& e) {
                                    e.cbutton.which = 0;
                                    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
                                    e.cbutton.state = SDL_RELEASED;
                                })},
    {"ControllerAdded", With(SDL_CONTROLLERDEVICEADDED, [](SDL_Event& e) { e.cdevice.which = 0; })},
    {"ControllerRemoved",
     With(SDL_CONTROLLERDEVICEREMOVED, [](SDL_Event& e) { e.cdevice.which = 0; })},
    {"ControllerRemapped",
     With(SDL_CONTROLLERDEVICEREMAPPED, [](SDL_Event& e) { e.cdevice.which = 0; })},
    {"ControllerTouchpadDown", With(SDL_CONTROLLERTOUCHPADDOWN,
                                    [](SDL_Event& e) {
                                        e.ctouchpad.which = 0;
                                        e.ctouchpad.x = 0.1f;
                                        e.ctouchpad.y = 0.9f;
                                        e.ctouchpad.pressure = 1.0f;
                                    })},
    {"ControllerTouchpadMotion", With(SDL_CONTROLLERTOUCHPADMOTION,
                                      [](SDL_Event& e) {
                                          e.ctouchpad.which = 0;
                                          e.ctouchpad.x = 0.2f;
                                          e.ctouchpad.y = 0.8f;
                                          e.ctouchpad.pressure = 0.9f;
                                      })},
    {"ControllerTouchpadUp", With(SDL_CONTROLLERTOUCHPADUP,
                                  [](SDL_Event& e) {
                                      e.ctouchpad.which = 0;
                                      e.ctouchpad.x = 0.2f;
                                      e.ctouchpad.y = 0.8f;
                                  })},
    {"ControllerSensor", With(SDL_CONTROLLERSENSORUPDATE,
                              [](SDL_Event& e) {
                                  e.csensor.which = 0;
                                  e.csensor.sensor = SDL_SENSOR_ACCEL;
                                  e.csensor.data[1] = SDL_STANDARD_GRAVITY;
                              })},
#if SDL_MAJOR_VERSION > 2 || (SDL_MAJOR_VERSION == 2 && SDL_MINOR_VERSION >= 30)
    {"ControllerSteamHandle",
     With(SDL_CONTROLLERSTEAMHANDLEUPDATED, [](SDL_Event& e) { e.cdevice.which = 0; })},
#endif
    // Sound devices plugged in and taken away: an output by its index, a microphone by
    // its id.
    {"AudioDeviceAdded", With(SDL_AUDIODEVICEADDED,
                              [](SDL_Event& e) {
                                  e.adevice.which = 1;
                                  e.adevice.iscapture = 0;
                              })},
    {"AudioDeviceRemoved", With(SDL_AUDIODEVICEREMOVED,
                                [](SDL_Event& e) {
                                    e.adevice.which = 2;
                                    e.adevice.iscapture = 1;
                                })},
    {"Sensor", With(SDL_SENSORUPDATE,
                    [](SDL_Event& e) {
                        e.sensor.which = 0;
                        e.sensor.data[2] = -SDL_STANDARD_GRAVITY;
                    })},
    {"RenderTargetsReset", Bare(SDL_RENDER_TARGETS_RESET)},
    {"RenderDeviceReset", Bare(SDL_RENDER_DEVICE_RESET)},
    {"User", With(SDL_USEREVENT,
                  [](SDL_Event& e) {
                      e.user.code = 1;
                      e.user.data1 = &userData;
                  })},
};

// Writes id into the window field of the events that name one.
void NameWindow(SDL_Event& event, Uint32 id)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        event.window.windowID = id;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.key.windowID = id;
        break;
    case SDL_TEXTEDITING:
        event.edit.windowID = id;
        break;
    case SDL_TEXTEDITING_EXT:
        event.editExt.windowID = id;
        break;
    case SDL_TEXTINPUT:
        event.text.windowID = id;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.button.windowID = id;
        break;
    case SDL_MOUSEWHEEL:
        event.wheel.windowID = id;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        event.tfinger.windowID = id;
        break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
        event.drop.windowID = id;
        break;
    case SDL_USEREVENT:
        event.user.windowID = id;
        break;
    default:
        break;
    }
}

// Whether the SDL 2 form of an event of this type holds text: typed, being composed or
// dropped. sdl2-compat's SDL_PushEvent passes such an event on to SDL3 in that form, so
// SDL3 takes characters for a pointer: the push crashes or is refused, or the event
// crashes the poll that takes it. Under sdl2-compat these cases cannot be pushed.
bool HoldsText(Uint32 type)
{
    return type == SDL_TEXTINPUT || type == SDL_TEXTEDITING || type == SDL_TEXTEDITING_EXT ||
           type == SDL_DROPFILE || type == SDL_DROPTEXT;
}

// The events come for a real window of the program's size, as they would on a desktop.
class InputOtherEventTest : public InputTest, public testing::WithParamInterface<OtherEvent> {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        if (HasFatalFailure())
            return;
        window = SDL_CreateWindow("input", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  figures::width, figures::height, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        if (window != nullptr)
            SDL_DestroyWindow(window);
        InputTest::TearDown();
    }

    SDL_Window* window = nullptr;
};

TEST_P(InputOtherEventTest, IsConsumedWithoutEffect)
{
    // Off the origin, and away from every position in the table.
    const Sint32 x = 431;
    const Sint32 y = 207;
    if (SdlInUse().overSdl3 && HoldsText(GetParam().event.type))
        GTEST_SKIP() << SdlInUse().Name() << " cannot take this event from SDL_PushEvent";
    PushMotion(x, y);
    state.Poll();
    SDL_Event event = GetParam().event;
    NameWindow(event, SDL_GetWindowID(window));
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    Push(SDL_QUIT);
    SDL_Event first;
    ASSERT_EQ(SDL_PeepEvents(&first, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    ASSERT_EQ(first.type, event.type) << "SDL queued another event in its place";

    state.Poll();
    EXPECT_EQ(Pending(), 1);  // only the quit is left: the poll used up this event
    EXPECT_EQ(state.MouseX(), x);
    EXPECT_EQ(state.MouseY(), y);
    EXPECT_FALSE(state.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(OtherEvents, InputOtherEventTest, testing::ValuesIn(otherEvents),
                         CaseName<OtherEvent>);

}  // namespace
