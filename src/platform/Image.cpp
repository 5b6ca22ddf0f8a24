/*
 * Hands picture decoding and PNG encoding to SdlImage and wraps decoded pixels in a Texture; a
 * failed decode yields nullptr before any texture is made.
 */
#include "platform/Image.h"

#include "platform/sdl/SdlImage.h"

namespace lp {

std::shared_ptr<Texture> Image::Decode(const std::string& bytes, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!SdlImage::Decode(bytes, rgba, w, h, error)) return nullptr;
    return Texture::FromPixels(w, h, std::move(rgba));
}

bool Image::EncodePNG(const std::vector<uint8_t>& rgba, int width, int height, std::string& out, std::string& error) {
    return SdlImage::EncodePNG(rgba, width, height, out, error);
}

}  // namespace lp
