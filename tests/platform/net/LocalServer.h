#pragma once
// A local HTTP server for the web request tests, and a frame loop that
// drives requests the way the game does: one WebService::Poll() a frame.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/WebRequest.h"

namespace lp::test {

/// Handlers wait on the gate before answering, so a test decides when the
/// server answers and can check that frames keep running meanwhile.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    /// False when the gate stayed closed for the whole wait.
    bool Wait(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, limit, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

inline constexpr int kFrameLimit = 5000;  // ~5 s at 1 ms a frame: the bound on every loop

/// Polls once a frame until the request is done; the number of frames it
/// took, or -1 when it was still running after kFrameLimit frames.
inline int RunUntilDone(const WebRequest& r) {
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        WebService::Poll();
        if (r.IsDone()) return frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

class LocalServerTest : public ::testing::Test {
protected:
    static constexpr int kHeldFrames = 5;

    void SetUp() override {
        savedLimits_ = WebService::GetLimits();
        WebService::Limits limits;
        limits.connectTimeoutMs = 1000;
        limits.totalTimeoutMs = 2000;
        WebService::SetLimits(limits);
        // One request per connection, so stopping the server never waits on an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0) << "could not bind a local port";
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is a no-op until the server runs, so TearDown could otherwise hang.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server_.is_running()) << "local server did not start";
    }

    void TearDown() override {
        gate_.Open();
        server_.stop();
        if (thread_.joinable()) thread_.join();
        WebService::Shutdown();
        WebService::SetLimits(savedLimits_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    /// Runs frames while the server is held at the gate, checks the request is
    /// still pending (so Poll did not wait for it), then lets the server answer.
    /// Returns the frames the request took in all, or -1 when unbounded.
    int RunGated(const WebRequest& r) {
        for (int frame = 0; frame < kHeldFrames; ++frame) {
            WebService::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(r.IsDone()) << "finished while the server was still held: " << r.Error();
        gate_.Open();
        const int more = RunUntilDone(r);
        return more < 0 ? -1 : kHeldFrames + more;
    }

    httplib::Server server_;
    Gate gate_;
    int port_ = 0;

private:
    std::thread thread_;
    WebService::Limits savedLimits_;
};

}  // namespace lp::test
