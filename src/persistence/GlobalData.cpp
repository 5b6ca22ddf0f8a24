#include "persistence/GlobalData.h"

#include <exception>
#include <string>

#include "platform/Log.h"

GlobalData::GameMode GlobalData::gameMode = GlobalData::PUZZLE_MODE;
int GlobalData::Level = 50;
std::map<int, MapData> GlobalData::PreloadedMapData;
bool GlobalData::DataLoaded = false;
std::vector<TutorialItem> GlobalData::lstTutorial;

bool GlobalData::LoadLevelData() {
    if (DataLoaded) return true;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        // Levels go in ascending order, so the slot found here is where the
        // new level belongs: one search per level, not two.
        const auto slot = PreloadedMapData.lower_bound(level);
        if (slot != PreloadedMapData.end() && slot->first == level) continue;
        MapData map;
        try {
            map.LoadData(level);
        } catch (const MapDataError& e) {
            lp::Log::Error(e.what());
            return false;
        } catch (const std::exception& e) {
            lp::Log::Error("level " + std::to_string(level) + " (" + MapData::ResourcePath(level) + "): " + e.what());
            return false;
        }
        PreloadedMapData.emplace_hint(slot, level, std::move(map));
    }
    DataLoaded = true;
    return true;
}

void GlobalData::ResetStatics() {
    gameMode = PUZZLE_MODE;
    Level = 50;
    PreloadedMapData.clear();
    DataLoaded = false;
    lstTutorial.clear();
}
