#pragma once
// The frame the scene would show, drawn by an offscreen video backend and
// read back (RGBA rows, top first). With LP_PICTURE_DIR set the picture is
// also kept there as NAME.png, to look at.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/RenderSystem.h"
#include "platform/VideoFactory.h"

namespace lp::test {

inline std::vector<uint8_t> DrawnPicture(IVideoBackend& video, const std::string& name, int& w, int& h) {
    DrawList list;
    RenderSystem::Build(list);
    video.Present(list);
    std::vector<uint8_t> rgba;
    w = h = 0;
    EXPECT_TRUE(video.ReadPixels(rgba, w, h));
    if (const char* dir = std::getenv("LP_PICTURE_DIR")) {
        std::string png, error;
        if (Image::EncodePNG(rgba, w, h, png, error))
            std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary) << png;
    }
    return rgba;
}

}  // namespace lp::test
