// A whole turn on a level written for the test: a shot lands through the
// board's own landing, completes a group of three, the group pops outwards
// at its delays, the bubbles that hung from it fall, and the score is what
// the point rules give for the turn's counters.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/MatchFixture.h"
#include "platform/Rigidbody2D.h"

TEST_F(MatchTest, ShotCompletingThreePopsThemAndDropsWhatHungBelow) {
    // Reds at (4, 5) and (5, 5); yellows hang from them at (5, 4) and (5, 3);
    // a blue with a kit keeps the ceiling and the level going.
    Play(Level({{0, 5, 0, 51, -1}, {4, 5, 1, -1, -1}, {5, 5, 1, -1, -1}, {5, 4, 2, -1, -1}, {5, 3, 2, -1, -1},
                {9, 5, 3, -1, -1}, {9, 4, 3, -1, -1}}));
    Bubble* shot = MakeShot(1, CellWorld(6, 5));
    const std::vector<Bubble*> reds{shot, board->BubbleAt(5, 5), board->BubbleAt(4, 5)};
    const std::vector<Bubble*> hanging{board->BubbleAt(5, 4), board->BubbleAt(5, 3)};
    const std::vector<Bubble*> staying{board->BubbleAt(0, 5), board->BubbleAt(9, 5), board->BubbleAt(9, 4)};
    std::vector<float> startY;
    for (Bubble* b : hanging) startY.push_back(b->transform()->position().y);
    ctrl->_flyingBubbles.push_back(shot);
    board->AddFlyingBubble(shot, 6, 5);
    ASSERT_EQ(board->BubbleAt(6, 5), shot);

    // The landing marks the turn; the next frame resolves it, a later one
    // starts the execution.
    int resolved = -1, executed = -1;
    for (int f = 1; f <= 5 && executed < 0; ++f) {
        Frame();
        if (resolved < 0 && !ctrl->KillList.empty()) resolved = f;
        if (resolved > 0 && ctrl->KillList.empty()) executed = f;
    }
    ASSERT_EQ(resolved, 1);
    ASSERT_GT(executed, 0);
    const int scored = ctrl->shootScoredCount;
    const int dropped = ctrl->shootDropedCount;
    EXPECT_EQ(scored, 1);
    EXPECT_EQ(dropped, 1);
    const float dropDelay = 0.02f * 3;  // three popped, no kit among them

    // Frame by frame from the execution: when each red bursts and each
    // hanging bubble leaves the field.
    std::vector<int> burstAt(reds.size(), -1), fallAt(hanging.size(), -1);
    for (int f = 1; f <= 180; ++f) {
        Frame();
        for (size_t i = 0; i < reds.size(); ++i)
            if (burstAt[i] < 0 && reds[i]->anim && reds[i]->anim->GetCurrentState() == "Burst") burstAt[i] = f;
        for (size_t i = 0; i < hanging.size(); ++i)
            if (fallAt[i] < 0 && hanging[i]->transform()->parent() == nullptr) fallAt[i] = f;
        if (f == 30) {
            for (size_t i = 0; i < hanging.size(); ++i) EXPECT_LT(hanging[i]->transform()->position().y, startY[i]);
        }
    }

    // Exactly the three reds popped, outwards from the shot: dieDelayCount
    // steps of 0.05 s (a wait of none still takes the next frame).
    for (size_t i = 0; i < reds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reds[i]->dieDelayCount, static_cast<int>(i));
        const int frames = std::max(1, static_cast<int>(std::lround(reds[i]->dieDelayCount * 0.05 * 60)));
        EXPECT_EQ(burstAt[i], frames);
        EXPECT_FALSE(reds[i]->gameObject()->activeSelf());
    }
    for (size_t i = 0; i < hanging.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fallAt[i], static_cast<int>(std::ceil(dropDelay * 60 - 1e-3f)));
        ASSERT_NE(hanging[i]->rigid, nullptr);
        EXPECT_FALSE(hanging[i]->gameObject()->activeSelf());
        EXPECT_NE(hanging[i]->anim->GetCurrentState(), "Burst");
    }
    for (Bubble* b : staying) {
        EXPECT_TRUE(b->gameObject()->activeSelf());
        EXPECT_FALSE(b->markedToKill);
    }
    EXPECT_EQ(board->_bubbleList, staying);

    // Pops earn 10 per scoring turn in a row, falls 20 plus 40 per dropping turn.
    const int expected = 3 * (10 * scored) + 2 * (20 + 40 * dropped);
    EXPECT_EQ(Score(), expected);
}

TEST_F(MatchTest, ThirdScoringTurnInARowPaysTheKitItPops) {
    // Three turns, each completing a pair on the top row; the third pair carries a kit.
    Play(Level({{0, 5, 1, -1, -1}, {1, 5, 1, -1, -1}, {4, 5, 2, -1, -1}, {5, 5, 2, -1, -1}, {8, 5, 3, 51, -1},
                {9, 5, 3, -1, -1}, {11, 5, 0, 51, -1}}));
    Bubble::showPointTexts = false;
    const struct {
        int x, id;
    } shots[] = {{2, 1}, {6, 2}, {10, 3}};
    int before = 0;
    for (size_t turn = 0; turn < std::size(shots); ++turn) {
        SCOPED_TRACE(turn);
        ctrl->gameEnded = false;
        Bubble* shot = MakeShot(shots[turn].id, CellWorld(shots[turn].x, 5));
        ctrl->_flyingBubbles.push_back(shot);
        board->AddFlyingBubble(shot, shots[turn].x, 5);
        Frame(90);
        const int s = static_cast<int>(turn) + 1;
        EXPECT_EQ(ctrl->shootScoredCount, s);
        const int kit = turn == 2 ? 500 : 0;
        EXPECT_EQ(Score() - before, 3 * 10 * s + kit);
        before = Score();
    }
    // The kit bubble itself was worth 30 + 500.
    EXPECT_EQ(GameManager::currentInstance->result, 1);
}

TEST_F(MatchTest, ATurnThatTakesNothingStartsBothCountsAgain) {
    const struct {
        const char* name;
        int beside;  // the kind at (4, 5), beside the red shot at (5, 5) and a red at (3, 5)
        int scoredAfter, droppedAfter;
    } cases[] = {
        {"pair joined", 1, 3, 2},
        {"other colour between", 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play(Level({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, c.beside, -1, -1}}));
        ctrl->shootScoredCount = 2;
        ctrl->shootDropedCount = 2;
        ASSERT_NE(Land(5, 5, 1), nullptr);
        Resolve();
        EXPECT_EQ(ctrl->shootScoredCount, c.scoredAfter);
        EXPECT_EQ(ctrl->shootDropedCount, c.droppedAfter);
        EXPECT_TRUE(ctrl->NeedExecutingBubbleList);
        TearDown();
        SetUp();
    }
}
