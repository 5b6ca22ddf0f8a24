/*
 * Fills the addresses and limits of the remote configuration from a JSON file or from one server
 * base, and turns the limits into the bounds a web transfer takes. Load starts from the defaults
 * and overwrites them key by key, so a bad value costs only its own setting. DocumentLimits and
 * PictureLimits share the time bound and differ in the byte bound.
 */
#include "promo/RemoteSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

bool RemoteSettings::AnyAddress() const {
    return !fullScreenUrl.empty() || !moreAppUrl.empty() || !rateUrl.empty() || !freeCoinUrl.empty();
}

void RemoteSettings::UseServer(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    fullScreenUrl = base + "/fullscreen";
    moreAppUrl = base + "/moreapp";
    rateUrl = base + "/rateurl";
    freeCoinUrl = base + "/freecoin";
}

namespace {

// The default 8 seconds give 8000 ms in total, 3000 ms to connect and 4 seconds of tolerated low
// speed.
lp::WebLimits Bounded(size_t bytes, float seconds) {
    lp::WebLimits l;
    const long ms = static_cast<long>(std::lround(seconds * 1000));
    l.totalTimeoutMs = ms;
    l.connectTimeoutMs = ms < 3000 ? ms : 3000;
    // A trickle below this rate is given up before the whole time runs out.
    l.lowSpeedBytesPerSec = 256;
    // Whole-number division gives 0 for anything under 2 seconds, so max keeps at least one
    // second.
    l.lowSpeedSeconds = std::max(1L, ms / 2000);
    l.maxBodyBytes = bytes;
    l.maxRedirects = 3;
    return l;
}

}  // namespace

lp::WebLimits RemoteSettings::DocumentLimits() const { return Bounded(documentBytes, seconds); }
lp::WebLimits RemoteSettings::PictureLimits() const { return Bounded(pictureBytes, seconds); }

RemoteSettings RemoteSettings::Load() {
    RemoteSettings s;
    const std::string path = lp::Storage::PersistentDataPath() + "/settings.json";
    std::string text, error;
    if (!lp::Storage::ReadFile(path, text)) return s;
    lp::JsonValue doc;
    if (!lp::Json::Parse(text, doc, error) || !doc.IsObject()) {
        lp::Log::Warning(path + ": not a JSON object (" + (error.empty() ? "wrong type" : error) +
                         "); the remote configuration stays off");
        return s;
    }
    const lp::JsonValue* config = doc.Find("config");
    if (!config) return s;
    if (!config->IsObject()) {
        lp::Log::Warning(path + ": \"config\" must be an object; the remote configuration stays off");
        return s;
    }
    // The two helpers below capture the current key and value, which is why they are made anew for
    // each member.
    for (const auto& [key, v] : config->Members()) {
        auto address = [&](std::string& out) {
            if (v.IsString()) out = v.AsString();
            else lp::Log::Warning(path + ": \"config." + key + "\" must be a string");
        };
        auto bytes = [&](size_t& out) {
            // The range is tested before the cast, since converting a double that size_t cannot
            // hold is undefined. A fraction is cut off: 2048.7 becomes 2048.
            if (v.IsNumber() && v.AsNumber() >= 1024 && v.AsNumber() <= 64.0 * 1024 * 1024)
                out = static_cast<size_t>(v.AsNumber());
            else lp::Log::Warning(path + ": \"config." + key + "\" must be a byte count from 1024 to 67108864");
        };
        if (key == "fullScreenUrl") address(s.fullScreenUrl);
        else if (key == "moreAppUrl") address(s.moreAppUrl);
        else if (key == "rateUrl") address(s.rateUrl);
        else if (key == "freeCoinUrl") address(s.freeCoinUrl);
        else if (key == "documentBytes") bytes(s.documentBytes);
        else if (key == "pictureBytes") bytes(s.pictureBytes);
        else if (key == "seconds") {
            if (v.IsNumber() && v.AsNumber() >= 0.2 && v.AsNumber() <= 120) s.seconds = static_cast<float>(v.AsNumber());
            else lp::Log::Warning(path + ": \"config.seconds\" must be a number from 0.2 to 120");
        } else {
            lp::Log::Warning(path + ": unknown key \"config." + key + "\"");
        }
    }
    return s;
}
