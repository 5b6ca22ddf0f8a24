/*
 * Turns PNG or JPEG bytes into tightly packed RGBA rows, and RGBA pixels into PNG bytes, all in
 * memory. Decode checks the signature and, for a PNG, the chunk lengths before SDL_image sees the
 * data, then converts the surface and copies it out. EncodePNG wraps the caller's pixels in a
 * surface and saves it through callbacks that write into a string. Both return false with error
 * set on failure, and fill their other outputs only on success.
 */
#include "platform/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace lp::SdlImage {
namespace {

// When several threads arrive together, call_once runs the start a single time and holds the
// others until it is done.
void StartOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// An SDL_RWops that appends everything written to a std::string.
struct StringSink {
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Out(rw).size()); }
    // A position before the start fails and leaves the old one in place; one past the end is
    // accepted, and the string grows only at the next write.
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        auto& pos = Pos(rw);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos : static_cast<Sint64>(Out(rw).size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        pos = base + offset;
        return pos;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        std::string& out = Out(rw);
        auto& pos = Pos(rw);
        const size_t n = size * count;
        // Writing inside the string overwrites, and it grows only by what is lacking: 4 bytes at
        // position 8 of a 10-byte string make it 12. A gap left by a seek past the end is filled
        // with zeros.
        if (out.size() < static_cast<size_t>(pos) + n) out.resize(static_cast<size_t>(pos) + n);
        std::memcpy(out.data() + pos, data, n);
        pos += static_cast<Sint64>(n);
        // SDL expects the number of items written, not of bytes.
        return count;
    }
    // Frees only the SDL_RWops; the string and the position are locals of EncodePNG.
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
    static std::string& Out(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }
    static Sint64& Pos(SDL_RWops* rw) { return *static_cast<Sint64*>(rw->hidden.unknown.data2); }
};

// Walks a PNG's chunks and checks that each one's declared length fits in the
// bytes that follow. libpng, fed through an SDL_RWops that cannot report a
// short read, would otherwise "read" a chunk of up to 2 GB that is not there,
// checksumming nothing for seconds on a 20-byte file.
bool PngChunksFit(const std::string& bytes, std::string& error) {
    // Starts after the 8-byte signature, which Decode has already matched.
    size_t at = 8;
    while (at < bytes.size()) {
        if (bytes.size() - at < 8) {
            error = "PNG picture ends inside a chunk header at byte " + std::to_string(at);
            return false;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        // PNG lengths are big-endian: 00 00 00 0D is 13. The unsigned bytes keep values above 0x7f
        // from turning negative.
        const uint32_t length = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
        std::string type(bytes, at + 4, 4);
        for (char& c : type)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
        const size_t follow = bytes.size() - at - 8;  // its data and checksum
        // The test for fewer than 4 bytes comes before the subtraction, which would otherwise wrap
        // around to a huge number.
        if (length > 0x7fffffffu || follow < 4 || length > follow - 4) {
            error = "PNG picture chunk '" + type + "' at byte " + std::to_string(at) + " claims " +
                    std::to_string(length) + " bytes, " + std::to_string(follow < 4 ? 0 : follow - 4) + " follow";
            return false;
        }
        // Length, type and checksum take 4 bytes each: a 13-byte chunk at 8 puts the next one at
        // 33. The check above keeps the sum from overflowing and "at" from passing the end, so the
        // subtractions in the loop stay valid.
        at += 12 + length;
        if (type == "IEND") break;
    }
    // Only lengths are judged here; contents, and a missing IEND, are left to the decoder.
    return true;
}

}  // namespace

bool Decode(const std::string& bytes, std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
    if (bytes.empty()) {
        error = "picture data is empty";
        return false;
    }
    // SDL_RWFromConstMem takes its size as an int, so this is the most the cast below can carry.
    if (bytes.size() > 0x7fffffffu) {
        error = "picture data is too large (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // Only the two formats the game uses reach a decoder, by their signature:
    // SDL_image would otherwise try a dozen more (SVG, XCF, ...) on any bytes.
    const bool png = bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    const bool jpeg = bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0;
    if (!png && !jpeg) {
        error = "not a PNG or JPEG picture (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (png && !PngChunksFit(bytes, error)) return false;
    StartOnce();
    // Reads straight from the caller's bytes without a copy, so it must be closed before they go
    // away.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = std::string("cannot read the picture data: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* surf = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The format loaders leave the source open, so it is closed here whether or not loading
    // worked.
    SDL_RWclose(rw);
    if (!surf) {
        error = std::string("not a PNG or JPEG picture (") + std::to_string(bytes.size()) + " bytes): " + IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!conv) {
        error = std::string("cannot convert the picture to RGBA: ") + SDL_GetError();
        return false;
    }
    width = conv->w;
    height = conv->h;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_LockSurface(conv);
    // A surface row may be padded, so its pitch can exceed width * 4; copying row by row drops the
    // padding.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
                    static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * static_cast<size_t>(conv->pitch),
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

bool EncodePNG(const std::vector<uint8_t>& rgba, int width, int height, std::string& out, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    // Widened before multiplying, so large sizes do not overflow an int. Bytes beyond this count
    // are accepted and ignored.
    const size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() < need) {
        error = "pixel data holds " + std::to_string(rgba.size()) + " bytes, a " + std::to_string(width) + "x" +
                std::to_string(height) + " RGBA picture needs " + std::to_string(need);
        return false;
    }
    StartOnce();
    // The surface borrows the caller's pixels and does not free them. The const_cast only suits
    // SDL's signature, as saving just reads them.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        error = std::string("cannot wrap the pixels: ") + SDL_GetError();
        return false;
    }
    std::string data;
    Sint64 pos = 0;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surf);
        error = "out of memory";
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StringSink::Size;
    rw->seek = StringSink::Seek;
    rw->read = StringSink::Read;
    rw->write = StringSink::Write;
    rw->close = StringSink::Close;
    rw->hidden.unknown.data1 = &data;
    rw->hidden.unknown.data2 = &pos;
    // The final 1 makes SDL_image close rw, which frees it through StringSink::Close; freeing it
    // here again would be a double free.
    int rc = IMG_SavePNG_RW(surf, rw, 1);
    SDL_FreeSurface(surf);
    if (rc != 0) {
        error = std::string("PNG encoding failed: ") + IMG_GetError();
        return false;
    }
    out = std::move(data);
    return true;
}

}  // namespace lp::SdlImage
