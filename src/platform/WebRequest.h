#pragma once
// Web requests on a non-blocking transfer engine, advanced once per frame by
// WebService::Poll(). Nothing here ever waits for the network: a request is
// started, the frames keep running, and the result is read (or a callback
// runs) when it is done. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lp {

/// Bounds on one transfer.
struct WebLimits {
    long connectTimeoutMs = 10000;     ///< time to establish the connection
    long totalTimeoutMs = 30000;       ///< whole transfer, redirects included
    long lowSpeedBytesPerSec = 64;     ///< abort when slower than this...
    long lowSpeedSeconds = 10;         ///< ...for this many seconds
    size_t maxBodyBytes = 8 * 1024 * 1024;  ///< answers larger than this fail
    long maxRedirects = 5;             ///< redirects followed before failing
};

/// One HTTP(S) transfer. Created by PostForm or Get and held by shared_ptr;
/// the web service keeps its own reference while the transfer runs, so a
/// caller may drop it and still get its OnDone callback.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Callback = std::function<void(WebRequest&)>;

    /// Starts a POST of the fields as application/x-www-form-urlencoded
    /// (names and values are percent-escaped here; pass them raw). The body
    /// of the answer is available as Text(). Only http:// and https://
    /// addresses are accepted; any other address finishes at once with an error.
    static std::shared_ptr<WebRequest> PostForm(std::string url, Fields fields);
    /// Starts a GET that downloads the answer's bytes (Text() holds them
    /// byte-exact, binary included). Same address rules as PostForm.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// The same with bounds of its own instead of the service-wide ones.
    static std::shared_ptr<WebRequest> PostForm(std::string url, Fields fields, const WebLimits& limits);
    static std::shared_ptr<WebRequest> Get(std::string url, const WebLimits& limits);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// True once the transfer has finished, failed or been cancelled.
    bool IsDone() const { return done_; }
    /// True when done with no error (transfer complete and HTTP status < 400).
    bool Succeeded() const { return done_ && error_.empty(); }
    /// Empty while running and on success. Otherwise a readable reason:
    /// "HTTP <status>" for status >= 400 (the body is still in Text()), or
    /// what went wrong: refused scheme, timeout, size cap, redirects, connect, DNS.
    const std::string& Error() const { return error_; }
    /// HTTP status of the last answer received, 0 when none arrived.
    long Status() const { return status_; }
    /// The answer's body as received so far (complete once IsDone()).
    const std::string& Text() const { return body_; }
    /// The address as given.
    const std::string& Url() const { return url_; }

    /// Stops a running transfer: it becomes done with the error "cancelled"
    /// and its OnDone callback is dropped without being called (so a caller
    /// being torn down can cancel safely). No effect once done.
    void Cancel();
    /// Sets the callback run once when the request is done. It is always
    /// called from WebService::Poll() on the main thread, never from inside
    /// this call, even when the request is already done (then on the next Poll).
    void OnDone(Callback callback);

private:
    friend struct WebRequestDriver;
    WebRequest() = default;

    std::string url_;
    std::string postData_;
    std::string body_;
    std::string error_;
    std::string curlError_;
    long status_ = 0;
    size_t maxBodyBytes_ = 0;
    long maxRedirects_ = 0;
    long totalTimeoutMs_ = 0;
    bool done_ = false;
    bool notified_ = false;
    bool capExceeded_ = false;
    bool cancelled_ = false;
    void* easy_ = nullptr;  // the transfer's handle while it runs
    Callback onDone_;
};

namespace WebService {
/// Advances every running transfer without waiting and finishes the ones
/// that completed, then runs due OnDone callbacks. Called once per frame by
/// the engine loop; cheap when nothing runs. Calls from inside a callback are ignored.
void Poll();
/// Cancels every running request (their callbacks are dropped) and releases
/// the transfer engine. Requests may be started again afterwards.
void Shutdown();

/// Bounds applied to requests started without their own.
using Limits = WebLimits;
void SetLimits(const Limits& limits);
Limits GetLimits();
/// Number of transfers currently running.
size_t ActiveCount();
}  // namespace WebService

}  // namespace lp
