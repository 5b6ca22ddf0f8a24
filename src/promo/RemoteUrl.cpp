/*
 * Decides whether a configured address may be used and opens accepted links through the platform.
 * CheckLink and CheckPicture share one set of rules and differ in whether the market scheme
 * passes; an empty result means accepted. Open runs CheckLink before the platform call and logs a
 * refusal with the address shortened by ForLog.
 */
#include "promo/RemoteUrl.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/OpenURL.h"

namespace RemoteUrl {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Returns the first rule broken. Characters are checked before the address is taken apart, so the
// parsing below sees printable ASCII only.
std::string Check(std::string_view url, bool storeAllowed) {
    if (url.empty()) return "the address is empty";
    if (url.size() > 2048) return "the address is longer than 2048 characters";
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return "the address has a space, a control or a non-ASCII character";
        if (std::string_view("\"'`\\$;|<>{}^").find(static_cast<char>(c)) != std::string_view::npos)
            return std::string("the address has the character '") + static_cast<char>(c) + "'";
    }
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "the address has no scheme";
    const std::string scheme = Lower(url.substr(0, colon));
    const bool web = scheme == "http" || scheme == "https";
    if (!web && !(storeAllowed && scheme == "market"))
        return "scheme '" + scheme + "' is not allowed (only http, https" + (storeAllowed ? " and market)" : ")");
    // substr stops at the end of the text, so a bare "http:" fails this comparison instead of
    // reading past it.
    if (url.substr(colon, 3) != "://") return "the scheme is not followed by //";
    std::string_view rest = url.substr(colon + 3);
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) return "the address names no host";
    return {};
}

}  // namespace

std::string CheckLink(std::string_view url) { return Check(url, true); }

std::string CheckPicture(std::string_view url) { return Check(url, false); }

// "x/a.png" passes (7 - 3 - 1 = 3), while "a.png?v=1" does not (9 - 1 - 1 = 7), because a query
// counts as part of the extension.
bool HasThreeLetterExtension(std::string_view url) {
    const size_t dot = url.rfind('.');
    return dot != std::string_view::npos && url.size() - dot - 1 == 3;
}

std::string ForLog(std::string_view url) {
    // Without a query or fragment the search gives npos, and min turns that into 120.
    std::string out(url.substr(0, std::min(url.find_first_of("?#"), size_t{120})));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (out.size() < url.size()) out += "...";
    return out;
}

bool Open(std::string_view url, std::string_view what) {
    if (const std::string why = CheckLink(url); !why.empty()) {
        lp::Log::Warning(std::string(what) + ": refused to open '" + ForLog(url) + "': " + why);
        return false;
    }
    return lp::Platform::OpenURL(url);
}

}  // namespace RemoteUrl
