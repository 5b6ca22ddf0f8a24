#pragma once
// Picture decoding and PNG encoding through SDL2_image; what Image.h uses.
// Safe to call from any thread, without a window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Render.h"

namespace lp::SdlImage {

/// Decodes PNG or JPEG bytes into RGBA8 rows top to bottom. Returns false
/// and sets error (naming what was wrong) on bad data.
bool Decode(const std::string& bytes, std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);
/// Encodes RGBA8 rows top to bottom as PNG bytes.
bool EncodePNG(const std::vector<uint8_t>& rgba, int width, int height, std::string& out, std::string& error);

}  // namespace lp::SdlImage
