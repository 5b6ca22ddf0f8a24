#pragma once
// A game-scene stand-in for bubble tests: a clean engine, a template manager
// and a sprite manager holding the game's own looks, and a bubble factory.

#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/BubbleTemplateManager.h"
#include "board/SpriteManager.h"
#include "persistence/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "scenes/ClassWideState.h"

class BubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
        lp::Random::InitState(1234);
        GlobalData::SetCurrentLevel(1);
        lp::GameObject* managers = lp::GameObject::Create("Managers");
        templates = managers->AddComponent<BubbleTemplateManager>();
        templates->InstallDefaultContent();
        sprites = managers->AddComponent<SpriteManager>();
        sprites->InstallDefaultContent();
    }
    void TearDown() override {
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
        GlobalData::SetCurrentLevel(1);
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) lp::Engine::Get().RunFrame(1.0f / 60);
    }
    static Bubble* NewBubble(lp::Vector3 at = {0, 0, 0}) {
        lp::GameObject* g = lp::GameObject::Create("Bubble");
        g->transform()->localPosition = at;
        return g->AddComponent<Bubble>();
    }
    /// The name of the object a code's template builds, or "" for none.
    static std::string TemplateName(int code, float* turn = nullptr) {
        int newId = -1;
        lp::Template t = BubbleTemplateManager::GetTemplate(code, newId);
        if (!t) return "";
        lp::GameObject* g = lp::Instantiate(t);
        if (!g) return "";
        if (turn) *turn = g->transform()->localEulerZ;
        std::string name = g->name;
        lp::GameObject::Destroy(g);
        return name;
    }

    BubbleTemplateManager* templates = nullptr;
    SpriteManager* sprites = nullptr;
};
