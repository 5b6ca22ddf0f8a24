// A level document as the level cache reads it: any bytes in place of
// Level_1_1.json, loaded with MapData::LoadData. A broken document must end
// in a MapDataError, never in a crash, a hang or an unbounded allocation.
#include <filesystem>
#include <fstream>

#include "../FuzzTarget.h"
#include "board/MapData.h"
#include "platform/Resources.h"

namespace {
std::string g_file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    const std::string root = fuzz::ScratchFolder() + "/assets";
    std::filesystem::create_directories(root + "/levels/json");
    lp::Resources::SetRoot(root);
    g_file = root + "/levels/json/Level_1_1.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    MapData map;
    try {
        map.LoadData(1);
    } catch (const MapDataError&) {
    }
    return 0;
}
