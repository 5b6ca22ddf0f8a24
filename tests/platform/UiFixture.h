#pragma once
// Shared by the UI tests: a 540x960 screen (canvas scale 1, so canvas units
// equal screen pixels) and helpers to build canvases and buttons, to click
// and to collect what the UI draws.

#include "EngineFixture.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Screen.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UiSystem.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lp::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        lp::UIButton::SetPressSound({});
        lp::Screen::SetSize(540, 960);
        EngineTest::TearDown();
    }

    static lp::Canvas* MakeCanvas(int sortingOrder = 0) {
        auto* c = lp::GameObject::Create("canvas")->AddComponent<lp::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    static lp::RectTransform* MakeRect(lp::Transform* parent, const char* name, lp::Vector2 pos, lp::Vector2 size) {
        lp::GameObject* g = lp::GameObject::Create(name, parent);
        auto* rt = g->AddComponent<lp::RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // A 100x100 button centred at pos (canvas centre + pos), with an image.
    static lp::UIButton* MakeButton(lp::Transform* parent, lp::Vector2 pos, const char* name = "button") {
        lp::RectTransform* rt = MakeRect(parent, name, pos, {100, 100});
        rt->gameObject()->AddComponent<lp::UIImage>();
        return rt->gameObject()->AddComponent<lp::UIButton>();
    }
    // Screen point (y up) of the canvas centre plus an offset.
    static lp::Vector2 At(lp::Vector2 offset) { return lp::Vector2{270, 480} + offset; }

    static void Press(lp::Vector2 p) {
        lp::Input::QueueMouseButton(0, true, p);
        Frame();
    }
    static void Release(lp::Vector2 p) {
        lp::Input::QueueMouseButton(0, false, p);
        Frame();
    }
    static void Tap(lp::Vector2 p) {
        Press(p);
        Release(p);
    }

    // The draw commands every canvas adds for the current screen size.
    static lp::DrawList Draw() {
        lp::DrawList list;
        list.width = lp::Screen::width();
        list.height = lp::Screen::height();
        lp::UiSystem::AppendDrawCommands(list);
        return list;
    }
};
