// The window's wait for its next event on a real X server (run under Xvfb): something the
// server sends mid-sleep ends the wait with that event, a quiet wait ends at its time, and what
// a gamepad did during the sleep is read before the wait returns.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>

#include "ui/sdl_event_wait.h"
#include "virtual_pad.h"

// Last: the X library's header defines names (None, Status) that others use.
#include <SDL.h>
#include <SDL_syswm.h>

namespace {

using namespace std::chrono_literals;

class EventWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        // Under a bare X server no window has the focus; pads are read all the same.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("wait", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        xWindow_ = info.info.x11.window;
        Settle();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Takes every event the window's showing brought until the server has been quiet a while.
    void Settle() {
        SDL_Event e;
        for (int quiet = 0; quiet < 20;) quiet = SDL_WaitEventTimeout(&e, 10) ? 0 : quiet + 1;
    }

    SDL_Window* window_ = nullptr;
    Window xWindow_ = 0;
};

// Only the server can end this sleep: SDL's other sources are not looked at for an hour.
TEST_F(EventWaitTest, WhatTheServerSendsMidSleepEndsTheWaitWithIt) {
    ui::SdlEventWait wait(window_, std::chrono::hours(1));
    // Another client resizes the window while the wait sleeps: the server tells the window.
    std::thread other([xWindow = xWindow_] {
        std::this_thread::sleep_for(100ms);
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XResizeWindow(display, xWindow, 400, 300);
        XCloseDisplay(display);  // flushes the request
    });
    SDL_Event e;
    bool got = false;
    // Sleeping on the wrong thing would let the whole minute pass and return nothing.
    while ((got = wait.Wait(e, 60000, false)) && e.type != SDL_WINDOWEVENT) {
    }
    other.join();
    ASSERT_TRUE(got) << "the wait slept through the server's message";
    EXPECT_EQ(e.type, SDL_WINDOWEVENT);
}

TEST_F(EventWaitTest, AQuietWaitEndsWithNothing) {
    ui::SdlEventWait wait(window_);
    SDL_Event e;
    EXPECT_FALSE(wait.Wait(e, 30, false));
    EXPECT_FALSE(wait.Wait(e, 0, false));
    EXPECT_FALSE(wait.Wait(e, 30, true));
}

// Waits, as the window's loop does (a wait may end with nothing before its time), until an
// event of one of the kinds comes; false after a minute.
bool WaitForKind(ui::SdlEventWait& wait, std::initializer_list<Uint32> kinds) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    SDL_Event e;
    while (std::chrono::steady_clock::now() < end)
        if (wait.Wait(e, 1000, false) &&
            std::find(kinds.begin(), kinds.end(), e.type) != kinds.end())
            return true;
    return false;
}

// An event another thread gives SDL (a pad plugged in) is handed out by the next wait, though it
// never wakes the sleep.
TEST_F(EventWaitTest, AnEventAnotherThreadGaveSdlComesWithTheNextWait) {
    ui::SdlEventWait wait(window_, std::chrono::hours(1));
    int index = -1;
    std::thread plugger([&index] {
        std::this_thread::sleep_for(50ms);
        index = kw::testing::PlugVirtualPad("Kerbwhack plugged pad");
    });
    const bool plugged = WaitForKind(wait, {SDL_JOYDEVICEADDED, SDL_CONTROLLERDEVICEADDED});
    plugger.join();
    ASSERT_GE(index, 0) << SDL_GetError();
    EXPECT_TRUE(plugged);
    SDL_JoystickDetachVirtual(index);
}

// The quit request (SIGTERM) is turned into an event only when SDL looks. Taken by the waiting
// thread it cuts the sleep short; taken by another thread it wakes nothing, and the look the wait
// makes at least every so often finds it.
struct QuitCase {
    const char* name;
    std::chrono::milliseconds lookEvery;
    bool waitingThreadTakesIt;
};

class QuitRequest : public EventWaitTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitRequest, EndsTheWait) {
    const QuitCase c = GetParam();
    ui::SdlEventWait wait(window_, c.lookEvery);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    const pthread_t waiting = pthread_self();
    if (!c.waitingThreadTakesIt) pthread_sigmask(SIG_BLOCK, &term, nullptr);
    std::thread quitter([&] {
        std::this_thread::sleep_for(50ms);
        if (c.waitingThreadTakesIt) {
            pthread_kill(waiting, SIGTERM);
        } else {
            pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
            kill(getpid(), SIGTERM);
        }
    });
    const bool quit = WaitForKind(wait, {SDL_QUIT});
    quitter.join();
    pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
    EXPECT_TRUE(quit) << "the quit request was never looked at";
}

INSTANTIATE_TEST_SUITE_P(
    Takers, QuitRequest,
    ::testing::Values(QuitCase{"WaitingThread", std::chrono::hours(1), true},
                      QuitCase{"AnotherThread", ui::SdlEventWait::kLookAtLeastEvery, false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

// Plugs in SDL's virtual joystick as a pad and opens it; null on failure.
SDL_GameController* OpenVirtualPad(int& index) {
    index = kw::testing::PlugVirtualPad("Kerbwhack wait pad");
    return index < 0 ? nullptr : SDL_GameControllerOpen(index);
}

// A pad is read only when SDL looks at its sources, never by the sleep itself: a press made while
// the wait sleeps must be in SDL's queue when the wait returns, or the next frame would miss it.
TEST_F(EventWaitTest, APadPressMadeDuringTheSleepIsReadBeforeTheWaitReturns) {
    int index = -1;
    SDL_GameController* pad = OpenVirtualPad(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(pad);
    Settle();
    // The wait's sleep lasts its whole time: only the look after it can read the press.
    ui::SdlEventWait wait(window_, std::chrono::hours(1));
    std::thread presser([joystick] {
        std::this_thread::sleep_for(20ms);
        SDL_JoystickSetVirtualButton(joystick, kw::testing::kPadButtonA, SDL_PRESSED);
    });
    SDL_Event e;
    bool read = false;
    for (;;) {
        if (wait.Wait(e, 2000, true)) {
            if (e.type != SDL_JOYBUTTONDOWN && e.type != SDL_CONTROLLERBUTTONDOWN) continue;
            read = true;  // the look after the sleep found it
            break;
        }
        // The sleep ran its time with nothing returned: the press, made during it, must be in
        // SDL's queue already (peeking does not make SDL read its sources).
        read = SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONDOWN) > 0 ||
               SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_CONTROLLERBUTTONDOWN,
                              SDL_CONTROLLERBUTTONDOWN) > 0;
        break;
    }
    presser.join();
    EXPECT_TRUE(read) << "the pad's press waits for a later look";
    SDL_GameControllerClose(pad);
    SDL_JoystickDetachVirtual(index);
}

}  // namespace
