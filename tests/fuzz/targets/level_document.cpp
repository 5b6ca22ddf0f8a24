// A level document as the level cache reads it: any bytes in place of
// Level_1_1.json, loaded with MapData::LoadData. A broken document must end
// in a MapDataError, never in a crash, a hang or an unbounded allocation.
#include "../FuzzTarget.h"
#include "board/MapData.h"

namespace {
std::string g_file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file = fuzz::AssetFile("levels/json/Level_1_1.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(g_file, data, size);
    MapData map;
    try {
        map.LoadData(1);
    } catch (const MapDataError&) {
    }
    return 0;
}
