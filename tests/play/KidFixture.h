#pragma once
// A game-scene stand-in for kit tests: a clean engine, a 540 x 960 screen
// seen by a main camera 10 units high (edges at x = -2.8125 and 2.8125), the
// level record and the in-game controller, and a kit factory.

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SkeletonAnimation.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/Kid.h"

class KidTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        lp::Engine::Get().Shutdown();
        lp::Random::InitState(77);
        lp::Screen::SetSize(540, 960);
        lp::GameObject* cam = lp::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<lp::Camera>()->orthographicSize = 5;
        gm = lp::GameObject::Create("GameManager")->AddComponent<GameManager>();
        ctrl = lp::GameObject::Create("GameSceneController")->AddComponent<GameplayController>();
    }
    void TearDown() override { lp::Engine::Get().Shutdown(); }

    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) lp::Engine::Get().RunFrame(kFrame);
    }
    static void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }

    /// A captive kit at a world position, awake and past its first frame.
    static Kid* NewKid(lp::Vector3 at) {
        lp::GameObject* g = Kid::Create(nullptr);
        g->transform()->localPosition = at;
        Kid* kid = g->GetComponent<Kid>();
        Frame();
        return kid;
    }
    /// What the bubble does when it frees its kit: the kit joins the
    /// controller's list and is released.
    void Free(Kid* kid) {
        ctrl->AddKitToKitList(kid);
        kid->Move();
    }
    /// Runs frames until the kit has landed or the limit passes; the frames run.
    static int RunUntilLanded(const Kid* kid, int limit = 600) {
        int n = 0;
        while (!kid->HasLanded() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    static const std::string& FreeAnimation(const Kid* kid) { return kid->Children[Kid::FREE]->AnimationName(0); }

    GameManager* gm = nullptr;
    GameplayController* ctrl = nullptr;
};
