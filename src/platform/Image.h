#pragma once
// Picture files: decode PNG/JPEG bytes to a texture, encode RGBA pixels as PNG.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Render.h"

namespace lp {

namespace Image {
/// Decodes PNG or JPEG bytes. Returns nullptr and sets error on bad data.
std::shared_ptr<Texture> Decode(const std::string& bytes, std::string& error);
/// Encodes RGBA8 pixels (rows top to bottom) as PNG bytes.
bool EncodePNG(const std::vector<uint8_t>& rgba, int width, int height, std::string& out, std::string& error);
}  // namespace Image

}  // namespace lp
