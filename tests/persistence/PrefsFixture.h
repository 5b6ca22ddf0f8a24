#pragma once
// A fresh persistent data folder for each test, and helpers to look at the
// preference file the way the next run of the game would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "persistence/PlayerPrefs.h"
#include "platform/AppInfo.h"
#include "platform/Resources.h"

namespace lp::test {

using Utilities::PlayerPrefs;

/// The file's records; their order carries no meaning.
inline std::multiset<std::string> Records(const std::string& text) {
    std::multiset<std::string> out;
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(" ; ", pos);
        std::string piece = text.substr(pos, hit == std::string::npos ? std::string::npos : hit - pos);
        if (!piece.empty()) out.insert(piece);
        if (hit == std::string::npos) break;
        pos = hit + 3;
    }
    return out;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        // A fixed device id keeps the cipher key the same on every machine.
        AppInfo::SetMachineIdPathForTests(ids_.Write("machine-id", "0123456789abcdef0123456789abcdef\n"));
        Storage::SetPersistentDataPath(dir_.path());
        PlayerPrefs::SetKeyConstant(PlayerPrefs::DEFAULT_KEY_CONSTANT);
        PlayerPrefs::ResetForTests();
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetKeyConstant(PlayerPrefs::DEFAULT_KEY_CONSTANT);
        Storage::SetPersistentDataPath("");
        AppInfo::SetMachineIdPathForTests("");
    }

    /// Forgets the table, so the next use loads the files as a new run would.
    static void Restart() { PlayerPrefs::ResetForTests(); }

    std::string Plain() const { return dir_ / "PlayerPrefs.txt"; }
    std::string Secure() const { return dir_ / "AdvancedPlayerPrefs.txt"; }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    /// Names of the files in the data folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
    TempDir ids_;
};

}  // namespace lp::test
