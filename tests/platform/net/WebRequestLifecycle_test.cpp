// What callers see of a request's life: refused addresses, callbacks,
// cancelling and shutting the service down.

#include <atomic>

#include "LocalServer.h"
#include "platform/Log.h"

namespace lp::test {
namespace {

// Follows requests from creation to release: refusal, callback delivery, cancelling, shutdown and
// restart. GET handlers wait at the gate, so a test can act on a request that is surely
// unanswered, then open the gate and keep polling. POST handlers answer at once. Callbacks are
// expected from Poll, not from OnDone, so the tests check their counters both before and after
// polling.
class WebRequestLifecycleTest : public LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a request that is never answered still shows up in
            // hits_.
            ++hits_;
            gate_.Wait();
            res.set_content("hello", "text/plain");
        });
        server_.Post("/", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("posted", "text/plain");
        });
    }
    // Atomic because handlers run on server threads while the test thread reads it.
    std::atomic<int> hits_{0};
};

TEST_F(WebRequestLifecycleTest, NonHttpAddressesAreRefusedWithoutAnyTransfer) {
    const std::string port = std::to_string(port_);
    struct Case {
        std::string url;
        std::string errorMentions;
    };
    // The first three have a scheme followed by slashes, and the error must quote it. The next
    // three have no such prefix. The last has an accepted scheme, but its line break would end the
    // request line early and add a header.
    const Case cases[] = {
        {"file:///etc/passwd", "'file'"},
        {"ftp://127.0.0.1:" + port + "/", "'ftp'"},
        {"gopher://127.0.0.1:" + port + "/", "'gopher'"},
        {"javascript:alert(1)", "scheme"},
        {"127.0.0.1:" + port + "/", "scheme"},
        {"", "scheme"},
        {"http://127.0.0.1:" + port + "/\r\nX-Injected: 1", "control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        for (bool post : {false, true}) {
            auto r = post ? WebRequest::PostForm(c.url, {{"a", "b"}}) : WebRequest::Get(c.url);
            EXPECT_TRUE(r->IsDone()) << "refused without waiting for a frame";
            EXPECT_FALSE(r->Succeeded());
            EXPECT_NE(r->Error().find(c.errorMentions), std::string::npos) << r->Error();
            EXPECT_EQ(r->Status(), 0);
            EXPECT_EQ(r->Text(), "");
            // A refused request never enters the active set, so there is nothing to poll or
            // cancel.
            EXPECT_EQ(WebService::ActiveCount(), 0u);
        }
    }
    // With the gate open, a transfer started by mistake could run during these polls and be
    // counted.
    gate_.Open();
    for (int frame = 0; frame < 20; ++frame) WebService::Poll();
    EXPECT_EQ(hits_.load(), 0);
}

TEST_F(WebRequestLifecycleTest, SchemeIsMatchedWithoutRegardToCase) {
    gate_.Open();
    auto r = WebRequest::Get("HTTP://127.0.0.1:" + std::to_string(port_) + "/");
    ASSERT_NE(RunUntilDone(*r), -1);
    EXPECT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Text(), "hello");
}

TEST_F(WebRequestLifecycleTest, CallbackRunsOnceFromPollEvenWhenTheCallerLetGo) {
    int calls = 0;
    std::string seen;
    // Watches the request without owning it; the only strong reference in the test ends with the
    // block below.
    std::weak_ptr<WebRequest> weak;
    {
        auto r = WebRequest::Get(Url("/"));
        weak = r;
        r->OnDone([&](WebRequest& done) {
            ++calls;
            // The text is copied out because the request may be released once the callback
            // returns.
            seen = done.Text();
        });
    }
    ASSERT_FALSE(weak.expired()) << "the service must keep a running request alive";
    EXPECT_EQ(WebService::ActiveCount(), 1u);
    for (int frame = 0; frame < kHeldFrames; ++frame) WebService::Poll();
    EXPECT_EQ(calls, 0);
    gate_.Open();
    // Waits on the counter, since the test no longer holds a request to pass to RunUntilDone.
    for (int frame = 0; frame < kFrameLimit && calls == 0; ++frame) {
        WebService::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Further polls would expose a second delivery.
    for (int frame = 0; frame < 10; ++frame) WebService::Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "hello");
    EXPECT_TRUE(weak.expired()) << "a finished request nobody holds is released";
    EXPECT_EQ(WebService::ActiveCount(), 0u);
}

TEST_F(WebRequestLifecycleTest, CallbackOnAFinishedRequestRunsOnTheNextPoll) {
    // Refused on creation, so it is already done when the callback is set.
    auto refused = WebRequest::Get("ftp://127.0.0.1/");
    int calls = 0;
    refused->OnDone([&](WebRequest&) { ++calls; });
    EXPECT_EQ(calls, 0) << "never called from inside OnDone";
    WebService::Poll();
    EXPECT_EQ(calls, 1);
    // Setting a callback again after delivery still gets called, once.
    refused->OnDone([&](WebRequest&) { calls += 10; });
    EXPECT_EQ(calls, 1);
    // The second poll checks for repeats: 1 + 10 gives 11, while running the new callback twice
    // would give 21.
    WebService::Poll();
    WebService::Poll();
    EXPECT_EQ(calls, 11);
}

TEST_F(WebRequestLifecycleTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    LogCapture log;
    Log::SetQuiet(true);
    auto a = WebRequest::Get("ftp://a.test/");
    auto b = WebRequest::Get("ftp://b.test/");
    bool bCalled = false;
    a->OnDone([](WebRequest&) { throw std::runtime_error("boom in callback"); });
    b->OnDone([&](WebRequest&) { bCalled = true; });
    // A single poll must deliver both, so an exception has to be caught for each callback rather
    // than end the whole round.
    WebService::Poll();
    Log::SetQuiet(false);
    EXPECT_TRUE(bCalled);
    EXPECT_TRUE(log.Contains("boom in callback")) << log.Text();
    EXPECT_TRUE(log.Contains("ftp://a.test/")) << log.Text();
}

TEST_F(WebRequestLifecycleTest, CancelStopsTheTransferAndDropsTheCallback) {
    auto r = WebRequest::Get(Url("/"));
    bool called = false;
    r->OnDone([&](WebRequest&) { called = true; });
    for (int frame = 0; frame < kHeldFrames; ++frame) WebService::Poll();
    // Takes effect at once, without another Poll, as the next checks show.
    r->Cancel();
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), "cancelled");
    EXPECT_EQ(WebService::ActiveCount(), 0u);
    // Lets the server send its late answer, which must neither run the callback nor fill in the
    // text.
    gate_.Open();
    for (int frame = 0; frame < 50; ++frame) WebService::Poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(r->Text(), "");
    r->Cancel();  // a second cancel is harmless
    EXPECT_EQ(r->Error(), "cancelled");
}

TEST_F(WebRequestLifecycleTest, ShutdownCancelsEverythingAndTheServiceStartsAgain) {
    auto a = WebRequest::Get(Url("/"));
    auto b = WebRequest::Get(Url("/"));
    for (int frame = 0; frame < kHeldFrames; ++frame) WebService::Poll();
    EXPECT_EQ(WebService::ActiveCount(), 2u);
    // The gate is still closed here, so Shutdown must abandon both transfers instead of waiting
    // for answers.
    WebService::Shutdown();
    EXPECT_EQ(WebService::ActiveCount(), 0u);
    EXPECT_EQ(a->Error(), "cancelled");
    EXPECT_EQ(b->Error(), "cancelled");

    gate_.Open();
    // No explicit restart is needed: creating a request brings the service back into use.
    auto again = WebRequest::PostForm(Url("/"), {{"after", "shutdown"}});
    ASSERT_NE(RunUntilDone(*again), -1);
    EXPECT_TRUE(again->Succeeded()) << again->Error();
    EXPECT_EQ(again->Text(), "posted");
}

TEST_F(WebRequestLifecycleTest, CallbackMayStartTheNextRequest) {
    gate_.Open();
    std::shared_ptr<WebRequest> second;
    auto first = WebRequest::Get(Url("/"));
    // Starts a request while Poll is delivering callbacks, so the service must cope with its set
    // of requests growing in the middle of that work.
    first->OnDone([&](WebRequest&) { second = WebRequest::Get(Url("/")); });
    ASSERT_NE(RunUntilDone(*first), -1);
    // The pointer stays null until the callback has run, so it is tested before IsDone.
    for (int frame = 0; frame < kFrameLimit && !(second && second->IsDone()); ++frame) {
        WebService::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->Succeeded()) << second->Error();
    EXPECT_EQ(hits_.load(), 2);
}

}  // namespace
}  // namespace lp::test
