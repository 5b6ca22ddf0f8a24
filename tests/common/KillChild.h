#pragma once
// Crash tests: a forked child works in a loop and is killed with SIGKILL at a
// chosen moment; what it had reported through a pipe tells the parent how far
// it got.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/Log.h"

namespace lp::test {

// Reads whole 4-byte numbers from the pipe until the writer is gone; the
// last one, or fallback when there was none.
inline std::int32_t LastNumber(int fd, std::int32_t fallback) {
    std::int32_t last = fallback, n = 0;
    while (::read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    return last;
}

// Kills a test makes: LP_KILL_ROUNDS when set (tools/kills.sh runs long
// campaigns that way), else fallback.
inline int KillRounds(int fallback) {
    const char* v = std::getenv("LP_KILL_ROUNDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

// Writes one 4-byte number to the parent; false when the pipe is gone.
inline bool Report(int fd, std::int32_t n) { return ::write(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n); }

// What the parent saw of a killed child: the number it reported first and the
// last whole one it got out before the kill.
struct Killed {
    std::int32_t first = -1;
    std::int32_t last = -1;
};

// Forks a child that runs work (which reports through the pipe it is handed
// and never returns), waits for its first report, lets it run for delay and
// kills it with SIGKILL. Call it under ASSERT_NO_FATAL_FAILURE.
inline void RunAndKill(const std::function<void(int fd)>& work, std::chrono::microseconds delay, Killed& out) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        Log::SetQuiet(true);
        work(fds[1]);
        _exit(5);
    }
    ::close(fds[1]);
    ASSERT_EQ(::read(fds[0], &out.first, sizeof out.first), static_cast<ssize_t>(sizeof out.first))
        << "child died early";
    std::this_thread::sleep_for(delay);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    out.last = LastNumber(fds[0], out.first);
    ::close(fds[0]);
}

}  // namespace lp::test
