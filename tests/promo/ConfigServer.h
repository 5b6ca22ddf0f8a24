#pragma once
// Runs tools/config-server as a child process on a free local port for one
// test and stops it afterwards; drives the engine's frames while the
// configuration requests run, measuring the longest frame.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/WebRequest.h"

extern char** environ;

namespace lp::test {

inline std::string ConfigServerBinary() {
    std::string game = LP_BINARY;
    return game.substr(0, game.rfind('/') + 1) + "config-server";
}

class ConfigServer {
public:
    /// Starts the server with an optional fault; base() is empty when it failed.
    explicit ConfigServer(const std::string& fault = "") {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string bin = ConfigServerBinary();
        std::vector<std::string> args = {bin, "--lifetime", "120"};
        if (!fault.empty()) args.insert(args.end(), {"--fault", fault});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        out_ = fdopen(fds[0], "r");
        std::string line = ReadLine();
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) == 0) base_ = line.substr(prefix.size());
    }
    ~ConfigServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (out_) fclose(out_);
    }
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    const std::string& base() const { return base_; }

    /// The request lines the server printed so far (after the server is stopped: all of them).
    std::vector<std::string> StopAndReadLog() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        std::vector<std::string> lines;
        for (std::string l; !(l = ReadLine()).empty();) lines.push_back(l);
        return lines;
    }

private:
    std::string ReadLine() {
        std::string line;
        if (!out_) return line;
        for (int c; (c = fgetc(out_)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }

    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::string base_;
};

/// Runs engine frames (each polling the web) with a 1 ms pause between them
/// until done() holds or the frame limit is reached. Reports the frames run
/// and the longest one, in milliseconds of wall time.
struct FrameRun {
    int frames = 0;
    double longestMs = 0;
    bool finished = false;
};

inline FrameRun RunFramesUntil(const std::function<bool()>& done, int limit = 20000) {
    FrameRun run;
    for (; run.frames < limit; ++run.frames) {
        if (done()) {
            run.finished = true;
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        WebService::Poll();
        Engine::Get().RunFrame(1.0f / 60.0f);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        run.longestMs = std::max(run.longestMs, ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return run;
}

}  // namespace lp::test
