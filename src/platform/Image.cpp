#include "platform/Image.h"

namespace lp {

std::shared_ptr<Texture> Image::Decode(const std::string&, std::string& error) {
    error = "picture decoding is not available in this build";
    return nullptr;
}

bool Image::EncodePNG(const std::vector<uint8_t>&, int, int, std::string&, std::string& error) {
    error = "PNG encoding is not available in this build";
    return false;
}

}  // namespace lp
