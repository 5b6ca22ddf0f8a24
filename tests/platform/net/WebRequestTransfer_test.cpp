// Web requests against a local server: answers, failures and every bound.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>

#include "LocalServer.h"

namespace lp::test {
namespace {

// Runs real transfers against servers on the loopback address and checks the answer, the error
// text and each configured limit. Most tests register a handler that waits at the gate, start a
// request and use RunGated, which proves that polling did not block before the server answers.
// Tests that need a tighter limit change the service's limits before creating the request, and the
// base fixture restores them. The connection tests at the end use raw sockets instead, without
// that fixture, and shut the service down themselves.
class WebRequestTransferTest : public LocalServerTest {};

TEST_F(WebRequestTransferTest, FormPostDeliversEveryFieldExactlyAndReturnsTheBody) {
    // Each entry stresses the form encoding: separators in values and in a name, runs of spaces,
    // UTF-8 and an empty value. "100%25 literal" would arrive as "100% literal" if it were left
    // unescaped or decoded twice.
    const WebRequest::Fields fields = {
        {"name", "Ann & Bob = 1+1"},
        {"spaces", "  two  spaces  "},
        {"k&=+ %", "reserved characters in the name"},
        {"unicode", "Grüße 日本 🎈"},
        {"empty", ""},
        {"percent", "100%25 literal"},
    };
    // Guards the captured values, which a server thread writes and the test thread reads.
    std::mutex mutex;
    // A multimap keeps duplicates, so a field sent twice would make the size check fail.
    std::multimap<std::string, std::string> received;
    std::string contentType;
    server_.Post("/submit", [&](const httplib::Request& req, httplib::Response& res) {
        gate_.Wait();
        std::lock_guard<std::mutex> lock(mutex);
        received.insert(req.params.begin(), req.params.end());
        contentType = req.get_header_value("Content-Type");
        res.set_content("accepted: ünïcode body", "text/plain; charset=utf-8");
    });

    auto r = WebRequest::PostForm(Url("/submit"), fields);
    // RunGated adds the 5 held frames to at least 1 more, so success gives 6 or above, and its
    // failure value of -1 is rejected too.
    ASSERT_GT(RunGated(*r), kHeldFrames);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Error(), "");
    EXPECT_EQ(r->Status(), 200);
    EXPECT_EQ(r->Text(), "accepted: ünïcode body");

    std::lock_guard<std::mutex> lock(mutex);
    // A match at position 0 means "starts with", which leaves room for parameters after the media
    // type.
    EXPECT_EQ(contentType.rfind("application/x-www-form-urlencoded", 0), 0u) << contentType;
    EXPECT_EQ(received.size(), fields.size());
    for (const auto& [name, value] : fields) {
        auto it = received.find(name);
        ASSERT_NE(it, received.end()) << "field missing: " << name;
        EXPECT_EQ(it->second, value) << "field " << name;
    }
}

TEST_F(WebRequestTransferTest, ServerErrorReportsStatusAndKeepsTheBody) {
    server_.Get("/broken", [&](const httplib::Request&, httplib::Response& res) {
        gate_.Wait();
        res.status = 500;
        res.set_content("the server broke", "text/plain");
    });
    auto r = WebRequest::Get(Url("/broken"));
    ASSERT_GT(RunGated(*r), kHeldFrames);
    // The transfer itself completed, but a 500 status still counts as failure; status and body
    // stay readable.
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->Error(), "HTTP 500");
    EXPECT_EQ(r->Status(), 500);
    EXPECT_EQ(r->Text(), "the server broke");
}

TEST_F(WebRequestTransferTest, BinaryBodyComesBackByteExact) {
    std::string bytes;
    // Builds 64 * 256 = 16384 bytes. Since 7 is odd, each round holds every byte value once, NUL
    // included, and the round number shifts the sequence: b = 37 gives 259 & 255 = 3 in round 0
    // and 4 in round 1.
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>((b * 7 + round) & 0xff);
    server_.Get("/blob", [&](const httplib::Request&, httplib::Response& res) {
        gate_.Wait();
        res.set_content(bytes, "application/octet-stream");
    });
    auto r = WebRequest::Get(Url("/blob"));
    ASSERT_GT(RunGated(*r), kHeldFrames);
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    ASSERT_EQ(r->Text().size(), bytes.size());
    // Compared as a bool so that a mismatch does not print the whole binary body.
    EXPECT_TRUE(r->Text() == bytes) << "binary body differs";
}

TEST_F(WebRequestTransferTest, StalledServerIsCutOffByTheTotalTimeout) {
    auto limits = WebService::GetLimits();
    // Well under the fixture's 2000 ms, and at 1 ms or more a frame it expires long before the
    // 5000-frame limit of RunUntilDone.
    limits.totalTimeoutMs = 300;
    WebService::SetLimits(limits);
    // The gate is never opened during the test: the server sits on the request.
    server_.Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
        gate_.Wait();
        res.set_content("too late", "text/plain");
    });
    auto r = WebRequest::Get(Url("/stall"));
    const int frames = RunUntilDone(*r);
    ASSERT_NE(frames, -1) << "the timeout did not end the request";
    // Rules out a request that failed straight away for some other reason.
    EXPECT_GT(frames, kHeldFrames);
    EXPECT_FALSE(r->Succeeded());
    EXPECT_NE(r->Error().find("timed out"), std::string::npos) << r->Error();
    // The message must name the configured limit, which shows that the changed value was the one
    // applied.
    EXPECT_NE(r->Error().find("300 ms"), std::string::npos) << r->Error();
    EXPECT_EQ(WebService::ActiveCount(), 0u);
}

struct CapCase {
    // Becomes the last part of the test's name, so it must be unique and use only characters that
    // googletest accepts there.
    const char* name;
    size_t bodyBytes;
    bool chunked;  // no Content-Length: only the write callback can catch it
    // The expected outcome: true when the body is no larger than the 4096-byte cap.
    bool fits;
};

class WebRequestCapTest : public LocalServerTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(WebRequestCapTest, BodyCapIsEnforcedAtTheExactByte) {
    constexpr size_t kCap = 4096;
    const CapCase& c = GetParam();
    auto limits = WebService::GetLimits();
    limits.maxBodyBytes = kCap;
    WebService::SetLimits(limits);
    const std::string body(c.bodyBytes, 'x');
    server_.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        gate_.Wait();
        // This path announces the body's length in a header, so an oversized body can be refused
        // before it is read.
        if (!c.chunked) return res.set_content(body, "text/plain");
        // The server may still be writing chunks after the client gave up and
        // this test has returned: the provider keeps its own copy of the body.
        res.set_chunked_content_provider("text/plain", [body](size_t offset, httplib::DataSink& sink) {
            // The library calls the provider repeatedly with the offset reached so far; done()
            // ends the chunked body.
            if (offset >= body.size()) {
                sink.done();
                return true;
            }
            // Pieces of 1000 bytes do not line up with the cap. A body of 4097 arrives as four
            // full pieces and one of 97, so the limit is crossed inside the last piece.
            return sink.write(body.data() + offset, std::min<size_t>(1000, body.size() - offset));
        });
    });
    auto r = WebRequest::Get(Url("/big"));
    ASSERT_GT(RunGated(*r), kHeldFrames);
    // Holds for failures as well: a partial body may be kept, but never more than the cap.
    EXPECT_LE(r->Text().size(), kCap);
    if (c.fits) {
        EXPECT_TRUE(r->Succeeded()) << r->Error();
        EXPECT_EQ(r->Text(), body);
    } else {
        EXPECT_FALSE(r->Succeeded());
        EXPECT_NE(r->Error().find("4096-byte cap"), std::string::npos) << r->Error();
    }
}

// The sizes sit exactly at the cap, one byte over it and 256 times over it (1 << 20 = 1048576),
// each with and without a declared length.
INSTANTIATE_TEST_SUITE_P(Sizes, WebRequestCapTest,
                         ::testing::Values(CapCase{"AtCapWithLength", 4096, false, true},
                                           CapCase{"OverCapWithLength", 4097, false, false},
                                           CapCase{"FarOverCapWithLength", 1 << 20, false, false},
                                           CapCase{"AtCapChunked", 4096, true, true},
                                           CapCase{"OverCapChunked", 4097, true, false},
                                           CapCase{"FarOverCapChunked", 1 << 20, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTransferTest, RedirectsAreFollowedUpToTheLimitOnly) {
    auto limits = WebService::GetLimits();
    // Small enough to test both sides: /hop/3 needs three redirects to reach /hop/0, while /hop/4
    // needs a fourth.
    limits.maxRedirects = 3;
    WebService::SetLimits(limits);
    std::atomic<int> loopHits{0};
    server_.Get(R"(/hop/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        gate_.Wait();
        // The number in the path is the count of redirects still to come.
        const int n = std::stoi(req.matches[1]);
        if (n == 0) return res.set_content("arrived", "text/plain");
        res.set_redirect("/hop/" + std::to_string(n - 1));
    });
    server_.Get("/loop", [&](const httplib::Request&, httplib::Response& res) {
        gate_.Wait();
        ++loopHits;
        res.set_redirect("/loop");
    });

    auto withinLimit = WebRequest::Get(Url("/hop/3"));
    ASSERT_GT(RunGated(*withinLimit), kHeldFrames);
    EXPECT_TRUE(withinLimit->Succeeded()) << withinLimit->Error();
    EXPECT_EQ(withinLimit->Text(), "arrived");

    auto overLimit = WebRequest::Get(Url("/hop/4"));
    // The gate was opened by the first RunGated and stays open, so the later requests in this test
    // are simply run to their end.
    ASSERT_NE(RunUntilDone(*overLimit), -1);
    EXPECT_NE(overLimit->Error().find("too many redirects (limit 3)"), std::string::npos) << overLimit->Error();

    auto loop = WebRequest::Get(Url("/loop"));
    ASSERT_NE(RunUntilDone(*loop), -1) << "redirect loop was not bounded";
    EXPECT_NE(loop->Error().find("too many redirects"), std::string::npos) << loop->Error();
    EXPECT_EQ(loopHits.load(), 4) << "first request plus three followed redirects";
}

TEST_F(WebRequestTransferTest, RedirectToAnotherSchemeIsRefused) {
    server_.Get("/to-file", [&](const httplib::Request&, httplib::Response& res) {
        gate_.Wait();
        res.set_redirect("file:///etc/passwd");
    });
    auto r = WebRequest::Get(Url("/to-file"));
    ASSERT_GT(RunGated(*r), kHeldFrames);
    EXPECT_FALSE(r->Succeeded());
    EXPECT_FALSE(r->Error().empty());
    // Looks for text typical of that file, to show that no local content came back as the body.
    EXPECT_EQ(r->Text().find("root:"), std::string::npos);
}

// A socket bound to a port but not listening: connections to it are refused.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at zero, so the system picks a free one and getsockname reads it back.
        // If a step fails, port_ stays 0 and the tests stop at their port check.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() {
        // Holding the socket until now keeps the port taken, so no other program can start
        // listening on it during the test.
        if (fd_ >= 0) close(fd_);
    }
    int Port() const { return port_; }

protected:
    int fd_ = -1;
    int port_ = 0;
};

TEST(WebRequestConnectTest, RefusedConnectionFailsWithAConnectError) {
    RefusingPort port;
    ASSERT_GT(port.Port(), 0);
    auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(port.Port()) + "/");
    ASSERT_NE(RunUntilDone(*r), -1) << "refused connection never finished";
    EXPECT_FALSE(r->Succeeded());
    EXPECT_NE(r->Error().find("could not connect"), std::string::npos) << r->Error();
    // Status stays 0 because no HTTP answer was received.
    EXPECT_EQ(r->Status(), 0);
    WebService::Shutdown();
}

// A listening socket that answers one connection with bytes that are not HTTP.
class GarbageServer : public RefusingPort {
public:
    GarbageServer() {
        // The base constructor has already bound the socket; listening is what makes it accept
        // connections.
        if (fd_ < 0 || listen(fd_, 1) != 0) return;
        thread_ = std::thread([this] {
            pollfd p{fd_, POLLIN, 0};
            // Gives up after 5 seconds without a client, because a blocking accept would leave the
            // destructor's join waiting forever.
            if (::poll(&p, 1, 5000) <= 0) return;
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            // The request is read before answering, since closing a socket with unread input can
            // reset the connection and lose the reply.
            char buf[1024];
            (void)!read(c, buf, sizeof buf);
            // An array, so sizeof counts past the leading NUL, where strlen would report 0; the 1
            // subtracted below drops the terminator.
            const char junk[] = "\x00\xff\x13\x37 not a status line \x01\x02\r\n\r\n\xfe\xfd";
            (void)!write(c, junk, sizeof junk - 1);
            close(c);
        });
    }
    ~GarbageServer() {
        // Runs before the base destructor closes fd_, so the thread never uses a closed
        // descriptor.
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

TEST(WebRequestConnectTest, GarbageAnswerFailsWithoutCrashing) {
    GarbageServer server;
    ASSERT_GT(server.Port(), 0);
    auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/");
    ASSERT_NE(RunUntilDone(*r), -1) << "garbage answer never finished";
    EXPECT_FALSE(r->Succeeded());
    EXPECT_FALSE(r->Error().empty());
    WebService::Shutdown();
}

}  // namespace
}  // namespace lp::test
