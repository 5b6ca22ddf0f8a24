// The preference file as the game loads it at start: any bytes as
// PlayerPrefs.txt, read, queried and written back. Damaged records are
// skipped and the damaged file kept aside; nothing may crash.
#include <filesystem>
#include <fstream>

#include "../FuzzTarget.h"
#include "persistence/PlayerPrefs.h"
#include "platform/Resources.h"

#ifndef PREFS_FILE_NAME
#define PREFS_FILE_NAME "PlayerPrefs.txt"
#endif

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    g_dir = fuzz::ScratchFolder() + "/data-" PREFS_FILE_NAME;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Utilities::PlayerPrefs;
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    std::filesystem::create_directories(g_dir, ec);
    {
        std::ofstream out(g_dir + "/" PREFS_FILE_NAME, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    lp::Storage::SetPersistentDataPath(g_dir);
    PlayerPrefs::ResetForTests();
    PlayerPrefs::GetInt("LevelStar-1");
    PlayerPrefs::GetBool("LevelUnlocked-2");
    PlayerPrefs::GetString("AudioEnable");
    PlayerPrefs::Serialize(PlayerPrefs::Snapshot());
    PlayerPrefs::SetInt("LevelStar-1", 3);
    PlayerPrefs::Flush();
    PlayerPrefs::ResetForTests();
    return 0;
}
