// How the window's loop sleeps between frames: waits that end neither
// before their time nor after input has come, and the X11-only path.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/sdl/DisplayWait.h"

using namespace lp;

namespace {

using Clock = std::chrono::steady_clock;

// Both ends of a pipe, closed at the end of the test.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fd), 0); }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) close(f);
    }
    void Write() { ASSERT_EQ(write(fd[1], "x", 1), 1); }
    void CloseWriter() {
        close(fd[1]);
        fd[1] = -1;
    }
};

}  // namespace

TEST(DisplayWait, MillisecondWaitsRoundUpSoTheyNeverEndEarly) {
    struct Case {
        double seconds;
        int ms;
    };
    const Case cases[] = {
        {-1, 0},          {0, 0},          {1e-9, 1},       {0.0004, 1},   {0.001, 1},
        {0.0010001, 2},   {0.016, 16},     {1.0 / 60, 17},  {0.0499, 50},  {0.05, 50},
        {2.5, 2500},
    };
    for (const Case& c : cases) EXPECT_EQ(WaitMilliseconds(c.seconds), c.ms) << c.seconds << " s";
}

TEST(DisplayWait, SomethingAlreadyWaitingEndsTheWaitAtOnce) {
    Pipe p;
    p.Write();
    // Were it not seen, the wait would last its whole minute and the test time out.
    EXPECT_TRUE(WaitReadable(p.fd[0], 60));
    EXPECT_TRUE(WaitReadable(p.fd[0], 0)) << "a look without waiting sees it too";
}

TEST(DisplayWait, SomethingArrivingDuringTheWaitEndsIt) {
    Pipe p;
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        p.Write();
    });
    const bool woken = WaitReadable(p.fd[0], 60);
    writer.join();
    EXPECT_TRUE(woken);
}

TEST(DisplayWait, AGoneConnectionEndsTheWait) {
    // The display server went away: the wait must not sleep on, so the next
    // pump meets the lost connection.
    Pipe p;
    p.CloseWriter();
    EXPECT_TRUE(WaitReadable(p.fd[0], 60));
}

TEST(DisplayWait, NothingToReadWaitsTheWholeTime) {
    // Ending a little early makes the loop come back for the rest, and one
    // that rounds its time down ends up polling without sleeping.
    Pipe p;
    for (double seconds : {0.0, 0.0003, 0.0107, 0.03}) {
        const auto start = Clock::now();
        EXPECT_FALSE(WaitReadable(p.fd[0], seconds)) << seconds << " s";
        EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), seconds) << seconds << " s";
    }
}

TEST(DisplayWait, WindowsOffX11KeepSdlsWait) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("wait", 0, 0, 64, 64, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    DisplayWait wait;
    EXPECT_FALSE(wait.Attach(window));
    EXPECT_FALSE(wait.attached());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
}
