#pragma once
// A game scene over a level written by the test, with its own data folder
// (preference file and engine store), so the end of a level can store its
// results without touching anything else.

#include <string>

#include "PlayFixture.h"
#include "common/TempDir.h"
#include "economy/BoosterManager.h"
#include "economy/CartController.h"
#include "economy/CoinManager.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/EnginePrefs.h"
#include "platform/Resources.h"
#include "play/GameManager.h"
#include "promo/NuvoLib.h"
#include "scenes/GameSceneController.h"
#include "scenes/LevelSelectController.h"

class EndOfLevelTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_FALSE(data_.path().empty());
        lp::EnginePrefs::Close();
        lp::Storage::SetPersistentDataPath(data_.path());
        Utilities::PlayerPrefs::ResetForTests();
        NuvoLib::Get().Reset();
    }
    /// The scene's store.
    CartController* Cart() const { return ctrl->booster ? ctrl->booster->shop : nullptr; }
    void TearDown() override {
        PlayTest::TearDown();
        Utilities::PlayerPrefs::ResetForTests();
        lp::EnginePrefs::Close();
        lp::Storage::SetPersistentDataPath("");
        NuvoLib::Get().Reset();
    }

    /// One colour, one kit in a row of four: a shot straight up (the forced
    /// first colour) pops the row and frees the kit.
    static leveldocs::Doc OneShotWin(int moves = 3) {
        leveldocs::Doc d = Level({{4, 8, 0, -1, -1}, {5, 8, 0, 51, -1}, {6, 8, 0, -1, -1}, {7, 8, 0, -1, -1}});
        OneColour(d, moves);
        return d;
    }
    /// A lone kit: no shot can pop it.
    static leveldocs::Doc NoWin(int moves = 1) {
        leveldocs::Doc d = Level({{5, 8, 0, 51, -1}});
        OneColour(d, moves);
        return d;
    }
    static void OneColour(leveldocs::Doc& d, int moves) {
        d.Set("@remainingBubble", leveldocs::Str(std::to_string(moves)));
        d.Set("@randomRedChance", leveldocs::Str("0"));
        d.Set("@cannonRedChance", leveldocs::Str("0,0,0,0,0,0"));
        d.Set("@forcedFirstBubble", leveldocs::Str("0"));
        d.Set("@forcedSecondBubble", leveldocs::Str("0"));
    }

    GameSceneController* scene() const { return dynamic_cast<GameSceneController*>(ctrl->gameSceneController); }
    static bool Open(const lp::GameObject* menu) { return menu && menu->activeSelf(); }
    void ShootUp() { Tap(Bearing(90)); }

    static int StoredInt(const std::string& key) { return Utilities::PlayerPrefs::GetInt(key, -1); }
    static int Coins() { return lp::EnginePrefs::GetInt(PrefKeys::COIN.name, 0); }

private:
    lp::test::TempDir data_;
};
