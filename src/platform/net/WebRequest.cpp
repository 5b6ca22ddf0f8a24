#include "platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "platform/Log.h"

namespace lp {

namespace {

struct ServiceState {
    CURLM* multi = nullptr;
    std::unordered_map<WebRequest*, std::shared_ptr<WebRequest>> active;
    std::vector<std::shared_ptr<WebRequest>> toNotify;
    WebService::Limits limits;
    bool polling = false;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

void EnsureGlobalInit() {
    // curl_global_init is not thread-safe and must run once per process;
    // never cleaned up because other code in the process may still use curl.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ok;
}

CURLM* Multi() {
    auto& s = State();
    if (!s.multi) {
        EnsureGlobalInit();
        s.multi = curl_multi_init();
    }
    return s.multi;
}

// The address without its query or fragment: enough to tell which request
// failed, without repeating tokens a caller may have put in the query.
std::string Describe(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Empty when the scheme is http or https, otherwise why the address is refused.
std::string CheckScheme(const std::string& url) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0)
        return "refused address without an http:// or https:// scheme: '" + Describe(url) + "'";
    std::string scheme = url.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https")
        return "refused address scheme '" + scheme + "' (only http and https): '" + Describe(url) + "'";
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "refused address with a control character: '" + Describe(url) + "'";
    return {};
}

}  // namespace

// Everything that touches a request's transfer, kept out of the public header.
struct WebRequestDriver {
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        if (r->body_.size() + n > r->maxBodyBytes_) {
            r->capExceeded_ = true;
            return 0;  // anything but n makes curl abort the transfer
        }
        r->body_.append(data, n);
        return n;
    }

    static std::shared_ptr<WebRequest> Create(std::string url) {
        std::shared_ptr<WebRequest> r(new WebRequest());
        r->url_ = std::move(url);
        return r;
    }

    // Finishes a request that never reached the network (bad address, setup failure).
    static void FailAtOnce(const std::shared_ptr<WebRequest>& r, std::string error) {
        r->error_ = std::move(error);
        r->done_ = true;
        State().toNotify.push_back(r);
    }

    static void Start(const std::shared_ptr<WebRequest>& r, bool post, const WebLimits& lim) {
        if (std::string bad = CheckScheme(r->url_); !bad.empty()) return FailAtOnce(r, std::move(bad));
        CURLM* multi = Multi();
        CURL* easy = multi ? curl_easy_init() : nullptr;
        if (!easy) return FailAtOnce(r, "could not start a web request to '" + Describe(r->url_) + "'");

        r->maxBodyBytes_ = lim.maxBodyBytes;
        r->maxRedirects_ = lim.maxRedirects;
        r->totalTimeoutMs_ = lim.totalTimeoutMs;
        r->curlError_.assign(CURL_ERROR_SIZE, '\0');

        curl_easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->curlError_.data());
        // Signals would interrupt the game loop; the threaded resolver does not need them.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, lim.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, lim.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, lim.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, lim.totalTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, lim.lowSpeedBytesPerSec);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, lim.lowSpeedSeconds);
        // Lets curl refuse an announced oversized body before reading it; the
        // write callback still enforces the cap for answers without a length.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(lim.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestDriver::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "LanternPop/" LP_VERSION);
        if (post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->postData_.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->postData_.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }

        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            return FailAtOnce(r, "could not start a web request to '" + Describe(r->url_) + "'");
        }
        r->easy_ = easy;
        State().active.emplace(r.get(), r);
    }

    // Detaches the transfer; returns the service's reference so the caller
    // decides when the request may be destroyed.
    static std::shared_ptr<WebRequest> Detach(WebRequest& r) {
        auto& s = State();
        if (r.easy_) {
            curl_multi_remove_handle(s.multi, r.easy_);
            curl_easy_cleanup(r.easy_);
            r.easy_ = nullptr;
        }
        std::shared_ptr<WebRequest> keep;
        if (auto it = s.active.find(&r); it != s.active.end()) {
            keep = std::move(it->second);
            s.active.erase(it);
        }
        r.done_ = true;
        return keep;
    }

    static std::string ErrorFor(const WebRequest& r, CURLcode rc) {
        const std::string where = " ('" + Describe(r.url_) + "')";
        const std::string detail = r.curlError_.c_str()[0] ? r.curlError_.c_str() : curl_easy_strerror(rc);
        if (r.capExceeded_ || rc == CURLE_FILESIZE_EXCEEDED)
            return "response body exceeds the " + std::to_string(r.maxBodyBytes_) + "-byte cap" + where;
        switch (rc) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out (limit " + std::to_string(r.totalTimeoutMs_) + " ms): " + detail + where;
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects (limit " + std::to_string(r.maxRedirects_) + ")" + where;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "could not resolve host: " + detail + where;
        case CURLE_COULDNT_CONNECT:
            return "could not connect: " + detail + where;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "refused scheme (only http and https): " + detail + where;
        default:
            return "web request failed: " + detail + where;
        }
    }

    static void Finish(CURL* easy, CURLcode rc) {
        WebRequest* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
        if (!raw) return;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        raw->status_ = status;
        if (rc != CURLE_OK) raw->error_ = ErrorFor(*raw, rc);
        else if (status >= 400) raw->error_ = "HTTP " + std::to_string(status);
        std::shared_ptr<WebRequest> keep = Detach(*raw);
        if (keep) State().toNotify.push_back(std::move(keep));
    }

    static void Notify(WebRequest& r) {
        r.notified_ = true;
        if (!r.onDone_) return;
        // Moved out first so it runs once and its captures are released after.
        WebRequest::Callback cb = std::move(r.onDone_);
        r.onDone_ = nullptr;
        try {
            cb(r);
        } catch (const std::exception& e) {
            Log::Error("web request callback for '" + Describe(r.url_) + "' threw: " + e.what());
        } catch (...) {
            Log::Error("web request callback for '" + Describe(r.url_) + "' threw a non-standard exception");
        }
    }
};

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Fields fields) {
    return PostForm(std::move(url), std::move(fields), State().limits);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Get(std::move(url), State().limits); }

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Fields fields, const WebLimits& limits) {
    auto r = WebRequestDriver::Create(std::move(url));
    EnsureGlobalInit();
    for (const auto& [name, value] : fields) {
        char* n = curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        if (!n || !v) {
            curl_free(n);
            curl_free(v);
            WebRequestDriver::FailAtOnce(r, "could not encode form field '" + name + "'");
            return r;
        }
        if (!r->postData_.empty()) r->postData_ += '&';
        r->postData_ += n;
        r->postData_ += '=';
        r->postData_ += v;
        curl_free(n);
        curl_free(v);
    }
    WebRequestDriver::Start(r, true, limits);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, const WebLimits& limits) {
    auto r = WebRequestDriver::Create(std::move(url));
    WebRequestDriver::Start(r, false, limits);
    return r;
}

WebRequest::~WebRequest() {
    // Only reachable once the service let go, i.e. the transfer is detached;
    // kept as a guard so a handle can never leak.
    if (easy_) curl_easy_cleanup(easy_);
}

void WebRequest::Cancel() {
    if (done_) return;
    auto self = shared_from_this();  // the service's reference may be the last other one
    WebRequestDriver::Detach(*this);
    error_ = "cancelled";
    cancelled_ = true;
    onDone_ = nullptr;
    notified_ = true;
}

void WebRequest::OnDone(Callback callback) {
    onDone_ = std::move(callback);
    // Already done and past its notification: run it on the next Poll.
    if (done_ && notified_ && onDone_ && !cancelled_) {
        notified_ = false;
        State().toNotify.push_back(shared_from_this());
    }
}

namespace WebService {

void Poll() {
    auto& s = State();
    if (s.polling) return;
    s.polling = true;
    if (s.multi && !s.active.empty()) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // msg is invalid once its handle is removed, so copy what we need.
            CURL* easy = msg->easy_handle;
            CURLcode rc = msg->data.result;
            WebRequestDriver::Finish(easy, rc);
        }
    }
    // Callbacks may start or cancel requests; work on a snapshot.
    std::vector<std::shared_ptr<WebRequest>> due;
    due.swap(s.toNotify);
    for (auto& r : due) WebRequestDriver::Notify(*r);
    s.polling = false;
}

void Shutdown() {
    auto& s = State();
    std::vector<std::shared_ptr<WebRequest>> running;
    for (auto& [raw, r] : s.active) running.push_back(r);
    for (auto& r : running) r->Cancel();
    s.toNotify.clear();
    if (s.multi) {
        curl_multi_cleanup(s.multi);
        s.multi = nullptr;
    }
}

void SetLimits(const Limits& limits) { State().limits = limits; }
Limits GetLimits() { return State().limits; }
size_t ActiveCount() { return State().active.size(); }

}  // namespace WebService

}  // namespace lp
