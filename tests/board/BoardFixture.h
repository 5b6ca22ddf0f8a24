#pragma once
// A board over a level written by the test (the level cache holds the
// test's document), in one of two settings: the game scene built as the game
// builds it, two frames run so that the level starts and the board lays out
// the field; or the board alone, hosted by a fake that records its reports.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FakeHost.h"
#include "LevelDocs.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplateManager.h"
#include "board/MapData.h"
#include "board/SpriteManager.h"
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
        host = nullptr;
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

    /// Lays out the cached level on a board whose host is the fake: the
    /// bubble looks, the camera the board raises, the host under the name the
    /// board looks for, the board. Returns the board even when its loading stopped.
    BubbleBoard* BuildHosted() {
        ctrl = nullptr;
        {
            lp::BuildScope scope;
            lp::GameObject* camera = lp::GameObject::Create("Main Camera");
            camera->tag = "MainCamera";
            camera->transform()->localPosition = {0, 0, -10};
            camera->AddComponent<lp::Camera>()->orthographicSize = 5;
            lp::GameObject* content = lp::GameObject::Create("BubbleContent");
            auto* templates = content->AddComponent<BubbleTemplateManager>();
            templates->InstallDefaultContent();
            templates->ArmCannons();
            content->AddComponent<SpriteManager>()->InstallDefaultContent();
            host = lp::GameObject::Create("GameSceneController")->AddComponent<FakeHost>();
            lp::GameObject* g = lp::GameObject::Create("BubbleBoard");
            board = g->AddComponent<BubbleBoard>();
            board->bubbleTemplate = [](lp::Transform* parent) {
                lp::GameObject* b = lp::GameObject::Create("Bubble", parent);
                b->AddComponent<Bubble>()->KillID = 0;
                return b;
            };
        }
        host->board = board;
        board->InitBubbleBoard();
        return board;
    }
    /// The document's field on a hosted board; null unless it loaded.
    BubbleBoard* StartHosted(const leveldocs::Doc& doc) {
        Cache(doc);
        BuildHosted();
        return board->isDoneLoading() ? board : nullptr;
    }

    /// As a level opens: the cached level laid out on a hosted board and one
    /// frame for the board's own start, the host's game not yet started.
    BubbleBoard* Open() {
        BuildHosted();
        host->started = false;
        Frame();
        return board;
    }
    BubbleBoard* Open(const leveldocs::Doc& doc) {
        Cache(doc);
        return Open();
    }

    /// The board's host: the fake, or the game scene's controller.
    BoardHost* Host() const { return host ? static_cast<BoardHost*>(host) : ctrl; }

    /// A document whose bubbles are exactly the given {x, y, kind, sub, value} entries.
    static leveldocs::Doc Level(std::initializer_list<std::array<int, 5>> entries) {
        leveldocs::Doc d = leveldocs::Doc::Valid();
        d.bubbles.clear();
        for (const auto& e : entries) d.bubbles.push_back(leveldocs::Doc::Bubble(e[0], e[1], e[2], e[3], e[4]));
        return d;
    }

    GameplayController* ctrl = nullptr;  // in the game scene
    FakeHost* host = nullptr;            // on its own
    BubbleBoard* board = nullptr;

private:
    leveldocs::TempAssets assets_;
};

/// Suites whose board is only ever hosted by the fake.
class HostedBoardTest : public BoardTest {};
