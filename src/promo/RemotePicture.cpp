/*
 * Fetches a picture over the web and turns its bytes into a texture, reading the size out of the
 * header first so that an oversized picture never reaches the decoder. Download checks the
 * address, starts the request and hands the reply to DecodeChecked, whose result goes to the
 * caller's callback. WholeSprite then wraps a finished texture for display.
 */
#include "promo/RemotePicture.h"

#include <cstdint>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/WebRequest.h"
#include "promo/NuvoLib.h"
#include "promo/RemoteUrl.h"

namespace RemotePicture {

namespace {

// Big-endian read: bytes 0x01 0x02 give 258. There is no range check, so the caller makes sure
// that at + bytes stays within b. The unsigned cast keeps bytes from 0x80 up from spreading sign
// bits over v.
uint32_t Big(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// The picture's size from its header, or false with why it is not a picture we take.
bool HeaderSize(const std::string& b, uint32_t& w, uint32_t& h, std::string& error) {
    static const char png[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4), so both reads below stay in range.
    if (b.size() >= 24 && b.compare(0, 8, png, 8) == 0) {
        if (b.compare(12, 4, "IHDR") != 0) {
            error = "PNG without a header chunk";
            return false;
        }
        w = Big(b, 16, 4);
        h = Big(b, 20, 4);
        return true;
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
        // Walk the segments to the frame header, which holds the size.
        size_t at = 2;
        while (at + 4 <= b.size()) {
            if (static_cast<unsigned char>(b[at]) != 0xFF) break;
            const unsigned marker = static_cast<unsigned char>(b[at + 1]);
            // 0xFF may be repeated as fill before a marker, so move one byte on and look again.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const uint32_t length = Big(b, at + 2, 2);
            // C4, C8 and CC lie in the frame range but are not frame headers, so no size can be
            // read from them.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > b.size()) break;
                h = Big(b, at + 5, 2);
                w = Big(b, at + 7, 2);
                return true;
            }
            if (length < 2) break;
            // The length counts its own two bytes but not the two of the marker.
            at += 2 + length;
        }
        error = "JPEG without a readable frame header";
        return false;
    }
    error = "not a PNG or JPEG picture";
    return false;
}

}  // namespace

std::shared_ptr<lp::Texture> DecodeChecked(const std::string& bytes, std::string& error) {
    uint32_t w = 0, h = 0;
    if (!HeaderSize(bytes, w, h, error)) return nullptr;
    // Compared as unsigned, so a four-byte PNG size above the int range cannot turn negative and
    // pass.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide)) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is outside 1 to " +
                std::to_string(kMaxSide);
        return nullptr;
    }
    return lp::Image::Decode(bytes, error);
}

std::shared_ptr<lp::WebRequest> Download(const std::string& url, std::string_view what, Done done) {
    if (const std::string why = RemoteUrl::CheckPicture(url); !why.empty()) {
        lp::Log::Warning(std::string(what) + ": picture '" + RemoteUrl::ForLog(url) + "' refused: " + why);
        return nullptr;
    }
    auto request = lp::WebRequest::Get(url, NuvoLib::Get().settings.PictureLimits());
    // what is copied into a string because the view's text may be gone when the reply arrives.
    request->OnDone([done = std::move(done), what = std::string(what)](lp::WebRequest& r) {
        if (!r.Succeeded()) {
            lp::Log::Warning(what + ": picture download failed: " + r.Error());
            done(nullptr, r.Error());
            return;
        }
        std::string error;
        std::shared_ptr<lp::Texture> texture = DecodeChecked(r.Text(), error);
        if (!texture) lp::Log::Warning(what + ": picture '" + RemoteUrl::ForLog(r.Url()) + "' not used: " + error);
        done(texture, error);
    });
    return request;
}

std::shared_ptr<lp::Sprite> WholeSprite(std::shared_ptr<lp::Texture> texture, std::string name) {
    auto sprite = lp::Sprite::Whole(std::move(texture), 100);
    sprite->name = std::move(name);
    return sprite;
}

}  // namespace RemotePicture
