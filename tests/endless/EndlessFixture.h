#pragma once
// The endless board on its own, hosted by the recording fake: a field laid
// out by the test, shots placed at a cell and the turn resolved by hand, no
// frames (so the field does not creep under the test).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleTemplateManager.h"
#include "board/FakeHost.h"
#include "board/SpriteManager.h"
#include "endless/BubbleBoardEndless.h"
#include "endless/EndlessKinds.h"
#include "endless/EndlessLooks.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "scenes/ClassWideState.h"

class EndlessBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
        lp::Random::InitState(5);
        BubbleTemplateManager::kindLooks = [](int id) { return EndlessLooks::TemplateFor(id); };
        lp::BuildScope scope;
        lp::GameObject* content = lp::GameObject::Create("BubbleContent");
        content->AddComponent<BubbleTemplateManager>()->InstallDefaultContent();
        content->AddComponent<SpriteManager>()->InstallDefaultContent();
        host = lp::GameObject::Create("GameSceneController")->AddComponent<FakeHost>();
        board = lp::GameObject::Create("BubbleBoardEndless")->AddComponent<BubbleBoardEndless>();
        board->bubbleTemplate = [](lp::Transform* parent) {
            lp::GameObject* b = lp::GameObject::Create("Bubble", parent);
            b->AddComponent<Bubble>()->KillID = 0;
            return b;
        };
        host->board = board;
        board->_gameplayController = host;
        board->didFinishLoading = true;
    }
    void TearDown() override {
        BubbleTemplateManager::kindLooks = nullptr;
        lp::Engine::Get().Shutdown();
        ClassWideState::ResetAll();
    }

    /// Lays out rows given top row first, one character a cell: '.' empty,
    /// '1'..'9' colours, 'I' iron, 'T' thunder, 'P' plasma, 'C' changing
    /// colour 1, 'S' a squirrel of colour 1. The top row is the newest (it
    /// holds the field); the bottom row is row 0.
    void Field(const std::vector<std::string>& rows) {
        namespace K = EndlessKind;
        const int n = static_cast<int>(rows.size());
        for (int r = 0; r < n; ++r) {
            const int y = n - 1 - r;
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
                const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
                if (c == '.') continue;
                const int kind = c == 'I' ? K::Iron : c == 'T' ? K::Thunder : c == 'P' ? K::Plasma
                                 : c == 'C' ? K::Changing(1) : c == 'S' ? K::Squirrel(1) : c - '0';
                board->CreateBubbleAt(x, y, kind);
            }
        }
        board->_currentRowCount = n;
    }

    /// The bubble in a cell (nullptr when empty).
    Bubble* At(int x, int y) const { return board->GetBubbleAtGrid(x, y); }

    /// A shot of a kind that comes to rest at cell (x, y): it lands and the
    /// turn is resolved (twice over, as the frames would, while the shot asks
    /// for another pass).
    Bubble* Shoot(int kind, int x, int y) {
        lp::GameObject* g = board->bubbleTemplate(nullptr);
        Bubble* b = g->GetComponent<Bubble>();
        b->SetBubbleColor(kind, 0, false, 0, -1);
        g->transform()->SetPosition(board->transform()->position() + board->IndexToPosition(x, y));
        host->flying.push_back(b);
        board->AddFlyingBubble(b);
        for (int pass = 0; pass < 3 && board->needUpdateBoard; ++pass) {
            board->needUpdateBoard = false;
            board->UpdateProcessList();
        }
        return b;
    }

    static bool In(const std::vector<Bubble*>& list, const Bubble* b) {
        return std::find(list.begin(), list.end(), b) != list.end();
    }
    bool Popped(const Bubble* b) const { return In(host->killed, b); }
    bool Fell(const Bubble* b) const { return In(host->dropped, b); }
    bool Stays(const Bubble* b) const { return !Popped(b) && !Fell(b) && In(board->_bubbleList, b); }

    FakeHost* host = nullptr;
    BubbleBoardEndless* board = nullptr;
};
