#pragma once
// A game scene around a level written by the test: the level cache holds the
// test's document, the scene is built as the game builds it, and two frames
// run so that the level starts and the board lays out the field.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LevelDocs.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/MapData.h"
#include "persistence/GlobalData.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "play/GameplayController.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameSceneBuilder.h"

class BoardTest : public ::testing::Test {
protected:
    static constexpr int kLevel = 12;

    void SetUp() override {
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
        lp::Screen::SetSize(540, 960);
        lp::Random::InitState(7);
    }
    void TearDown() override {
        lp::Engine::Get().Shutdown();
        // Starting a level sets class-wide values (the bubble geometry from the view, the walls).
        ClassWideState::ResetAll();
    }

    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) lp::Engine::Get().RunFrame(1.0f / 60.0f);
    }

    /// Reads the document into the cache as the level in play.
    MapData& Cache(const leveldocs::Doc& doc) {
        assets_.Write(kLevel, doc);
        MapData map;
        map.LoadData(kLevel);
        GlobalData::Level = kLevel;
        return GlobalData::PreloadedMapData[kLevel] = map;
    }

    /// Builds the game scene over the cached level and runs its first two
    /// frames: the level starts in the first, the board's own start runs in the second.
    BubbleBoard* Start() {
        {
            lp::BuildScope scope;
            ctrl = BuildGameSceneObjects();
        }
        Frame(2);
        board = ctrl ? dynamic_cast<BubbleBoard*>(ctrl->_bubbleBoard) : nullptr;
        return board;
    }
    BubbleBoard* Start(const leveldocs::Doc& doc) {
        Cache(doc);
        return Start();
    }

    /// Gives a document thirteen random classes (blue and red each), so every
    /// random code has colours to draw.
    static leveldocs::Doc& ThirteenRandomClasses(leveldocs::Doc& d) {
        const std::string all = "1,1,1,1,1,1,1,1,1,1,1,1,1", none = "0,0,0,0,0,0,0,0,0,0,0,0,0";
        for (const char* k : {"@randomBlueChance", "@randomRedChance"}) d.Set(k, leveldocs::Str(all));
        for (const char* k : {"@randomYellowChance", "@randomGreenChance", "@randomPurpleChance", "@randomPinkChance"})
            d.Set(k, leveldocs::Str(none));
        return d;
    }

    /// A document whose bubbles are exactly the given {x, y, kind, sub, value} entries.
    static leveldocs::Doc Level(std::initializer_list<std::array<int, 5>> entries) {
        leveldocs::Doc d = leveldocs::Doc::Valid();
        d.bubbles.clear();
        for (const auto& e : entries) d.bubbles.push_back(leveldocs::Doc::Bubble(e[0], e[1], e[2], e[3], e[4]));
        return d;
    }

    GameplayController* ctrl = nullptr;
    BubbleBoard* board = nullptr;

private:
    leveldocs::TempAssets assets_;
};
