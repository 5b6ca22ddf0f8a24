// The picture decoder (PNG or JPEG bytes, as downloaded pictures arrive).
#include "../FuzzTarget.h"
#include "platform/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto tex = lp::Image::Decode(std::string(fuzz::Text(data, size)), error);
    if (tex) {
        // A decoded picture has all its pixels.
        if (tex->pixels().size() != static_cast<size_t>(tex->width()) * static_cast<size_t>(tex->height()) * 4)
            __builtin_trap();
    }
    return 0;
}
