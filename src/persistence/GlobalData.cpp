#include "persistence/GlobalData.h"

#include <exception>
#include <string>

#include "platform/Log.h"

GlobalData::GameMode GlobalData::gameMode = GlobalData::PUZZLE_MODE;
int GlobalData::Level = 50;
std::map<int, MapData> GlobalData::PreloadedMapData;
bool GlobalData::DataLoaded = false;
std::vector<TutorialItem> GlobalData::lstTutorial;
std::map<int, std::string> GlobalData::BrokenLevels;

bool GlobalData::LoadLevelData() {
    if (DataLoaded) return true;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        // Levels go in ascending order, so the slot found here is where the
        // new level belongs: one search per level, not two.
        const auto slot = PreloadedMapData.lower_bound(level);
        if (slot != PreloadedMapData.end() && slot->first == level) continue;
        MapData map;
        std::string fault;
        try {
            map.LoadData(level);
        } catch (const MapDataError& e) {
            fault = e.what();
        } catch (const std::exception& e) {
            fault = "level " + std::to_string(level) + " (" + MapData::ResourcePath(level) + "): " + e.what();
        }
        if (!fault.empty()) {
            // One bad document costs its own level only: the map shows it as unavailable.
            lp::Log::Error(fault);
            BrokenLevels[level] = fault;
            continue;
        }
        BrokenLevels.erase(level);
        PreloadedMapData.emplace_hint(slot, level, std::move(map));
    }
    DataLoaded = true;
    return BrokenLevels.empty();
}

void GlobalData::ResetStatics() {
    gameMode = PUZZLE_MODE;
    Level = 50;
    PreloadedMapData.clear();
    DataLoaded = false;
    lstTutorial.clear();
    BrokenLevels.clear();
}
