// Executing the board's kill and drop lists: the lowest position, a bubble
// listed twice, popping held while the field scrolls, falls after the drop
// delay; and the per-shot and per-turn hooks of smoke, cannon and morph bubbles.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/CannonBubbleManager.h"
#include "board/MatchFixture.h"
#include "platform/Rigidbody2D.h"

namespace {

int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)); }

}  // namespace

class ExecutionTest : public MatchTest {
protected:
    // A field of four plain bubbles on the top row and one below; a kit on
    // a bubble never touched here keeps the level from being won.
    void PlayField() {
        Play(Level({{0, 5, 0, 51, -1}, {3, 5, 1, -1, -1}, {4, 5, 2, -1, -1}, {5, 5, 3, -1, -1}, {4, 4, 1, -1, -1}}));
        Bubble::showPointTexts = false;
    }
};

TEST_F(ExecutionTest, LowestPositionComparesAgainstTheLoweredCandidate) {
    PlayField();
    Bubble* a = board->BubbleAt(3, 5);
    Bubble* b = board->BubbleAt(4, 5);
    Bubble* c = board->BubbleAt(5, 5);
    a->transform()->SetPosition({1, 1.0f, -0.5f});
    b->transform()->SetPosition({2, 0.9f, -0.5f});  // lower than a, not lower than a's lowered y
    c->transform()->SetPosition({3, 0.5f, -0.5f});
    const struct {
        std::vector<Bubble*> list;
        lp::Vector3 expected;
    } cases[] = {
        {{}, {0, 0, 0}},
        {{a}, {1, 0.8f, -1.5f}},
        {{a, b}, {1, 0.8f, -1.5f}},
        {{b, a}, {2, 0.7f, -1.5f}},
        {{a, b, c}, {3, 0.3f, -1.5f}},
        {{nullptr, c}, {3, 0.3f, -1.5f}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const lp::Vector3 p = GameplayController::CalculateLowestPosition(cases[i].list);
        EXPECT_NEAR(p.x, cases[i].expected.x, 1e-5f) << i;
        EXPECT_NEAR(p.y, cases[i].expected.y, 1e-5f) << i;
        EXPECT_NEAR(p.z, cases[i].expected.z, 1e-5f) << i;
    }
}

TEST_F(ExecutionTest, BubbleListedTwiceIsExecutedOnce) {
    PlayField();
    ctrl->shootScoredCount = 1;
    Bubble* b = board->BubbleAt(3, 5);
    ctrl->AddBubbleToKillList(b);
    ctrl->AddBubbleToKillList(b);
    ctrl->AddBubbleToDropList(b);
    EXPECT_EQ(ctrl->KillList.size(), 1u);
    EXPECT_TRUE(ctrl->DropList.empty());
    EXPECT_TRUE(b->markedToKill);
    ctrl->NeedExecutingBubbleList = true;
    Frame(FramesFor(2.0f));
    EXPECT_EQ(Score(), 10);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Still parented to the field: it popped, it did not fall.
    EXPECT_NE(b->transform()->parent(), nullptr);
}

TEST_F(ExecutionTest, PoppingWaitsWhileTheFieldScrolls) {
    PlayField();
    ctrl->shootScoredCount = 1;
    Bubble* first = board->BubbleAt(3, 5);
    Bubble* late = board->BubbleAt(4, 5);
    ctrl->AddBubbleToKillList(first);
    GameplayController::WAIT_TO_KILL = true;
    ctrl->NeedExecutingBubbleList = true;
    Frame(30);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(ctrl->KillList.size(), 1u);
    // Listed while the run waits: popped by the same run.
    ctrl->AddBubbleToKillList(late);
    GameplayController::WAIT_TO_KILL = false;
    Frame();
    EXPECT_TRUE(ctrl->KillList.empty());
    Frame();
    EXPECT_EQ(Score(), 20);
    EXPECT_EQ(first->anim->GetCurrentState(), "Burst");
    EXPECT_EQ(late->anim->GetCurrentState(), "Burst");
    GameplayController::WAIT_TO_KILL = false;
}

TEST_F(ExecutionTest, FallsStartAfterTheDropDelayWhichIsThenReset) {
    PlayField();
    Bubble* popping = board->BubbleAt(3, 5);
    Bubble* falling = board->BubbleAt(4, 4);
    ctrl->AddBubbleToKillList(popping);
    ctrl->AddBubbleToDropList(falling);
    const float startY = falling->transform()->position().y;
    GameplayController::DROP_DELAY_TIME = 0.5f;
    ctrl->NeedExecutingBubbleList = true;
    Frame();  // the run starts and the pops with it
    int popFrame = -1, fallFrame = -1;
    for (int f = 1; f <= 60; ++f) {
        Frame();
        if (popFrame < 0 && popping->anim->GetCurrentState() == "Burst") popFrame = f;
        if (fallFrame < 0 && falling->transform()->parent() == nullptr) fallFrame = f;
    }
    EXPECT_EQ(popFrame, 1);
    EXPECT_EQ(fallFrame, FramesFor(0.5f));
    EXPECT_EQ(GameplayController::DROP_DELAY_TIME, 0.0f);
    ASSERT_NE(falling->rigid, nullptr);
    EXPECT_LT(falling->transform()->position().y, startY);
}

TEST_F(ExecutionTest, SmokeCloudsToggleAfterEveryShot) {
    Play(Level({{0, 5, 0, 51, -1}, {2, 5, 72, -1, -1}, {4, 5, 73, -1, -1}, {6, 5, 76, -1, -1}, {8, 5, 77, -1, -1},
                {10, 5, 72, -1, -1}}));
    auto cloud = [&](int x) { return board->BubbleAt(x, 5)->ShowingPart->transform()->GetChild(0); };
    board->BubbleAt(10, 5)->markedToKill = true;  // leaving the field: left alone
    ctrl->StartSequence(ctrl->UpdateSmokeBubble());
    Frame(FramesFor(0.5f));
    // The small clouds are set to 70 % as the hook reaches them.
    EXPECT_NEAR(cloud(6)->localScale.x, 0.7f, 0.01f);
    EXPECT_NEAR(cloud(2)->localScale.x, 1.0f, 0.01f);
    Frame(FramesFor(0.9f) + 2);
    EXPECT_FALSE(cloud(2)->gameObject()->activeSelf());
    EXPECT_TRUE(cloud(4)->gameObject()->activeSelf());
    EXPECT_FALSE(cloud(6)->gameObject()->activeSelf());
    EXPECT_TRUE(cloud(8)->gameObject()->activeSelf());
    EXPECT_TRUE(cloud(10)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cloud(8)->localScale.x, 0.7f);
    EXPECT_FLOAT_EQ(cloud(8)->localScale.y, 0.7f);
    // The next shot covers and uncovers them again.
    ctrl->StartSequence(ctrl->UpdateSmokeBubble());
    Frame(FramesFor(0.5f + 1.3333f) + 2);
    EXPECT_TRUE(cloud(2)->gameObject()->activeSelf());
    EXPECT_FALSE(cloud(4)->gameObject()->activeSelf());
}

TEST_F(ExecutionTest, CannonsCountShotsAndRestartAtTheirPeriod) {
    Play(Level({{0, 5, 0, 51, -1}}));
    const struct {
        int freq;
        std::vector<int> counts;  // after each shot
    } cases[] = {{3, {1, 2, 0, 1, 2, 0}}, {1, {0, 0, 0}}, {0, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freq);
        lp::GameObject* g = lp::GameObject::Create("Cannon");
        auto* cannon = g->AddComponent<CannonBubbleManager>();
        cannon->freq = c.freq;
        ctrl->lstCannon = {cannon};
        for (int expected : c.counts) {
            ctrl->StartSequence(ctrl->UpdateCannonBubble());
            Frame(FramesFor(1.0f) - 1);
            Frame();
            EXPECT_EQ(cannon->count, expected);
        }
        ctrl->RemoveToListCannon(cannon);
        EXPECT_TRUE(ctrl->lstCannon.empty());
    }
}

TEST_F(ExecutionTest, MorphBubblesChangeColourThenTheQueueColoursAreChecked) {
    Play(Level({{0, 5, 0, 51, -1}, {2, 5, 26, -1, -1}, {4, 5, 26, -1, -1}, {6, 5, 26, -1, -1}}));
    ASSERT_EQ(ctrl->lstQuestion.size(), 3u);
    std::vector<int> before;
    for (const Bubble* b : ctrl->lstQuestion) before.push_back(b->ID);
    // A queue bubble of a colour the field does not hold waits for the check.
    Frame(30);
    Bubble* loaded = ctrl->_loadedBubble ? ctrl->_loadedBubble : ctrl->_waitingBubble;
    ASSERT_NE(loaded, nullptr);
    loaded->SetBubbleColor(70, 0, false, 0, -1);
    ctrl->needUpdateBullet = false;
    ctrl->NeedUpdateQuestionBubble = true;
    Frame();  // the frame loop starts the hook
    Frame(FramesFor(0.8f + 0.5f));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NE(ctrl->lstQuestion[i]->ID, before[i]) << i;
        EXPECT_GE(ctrl->lstQuestion[i]->ID, 0);
        EXPECT_LE(ctrl->lstQuestion[i]->ID, 3);
    }
    // 0.8 + 3 × 0.48 = 2.24 s after the flag.
    Frame(FramesFor(2.24f) - FramesFor(0.8f + 0.5f) - 2);
    EXPECT_EQ(loaded->ID, 70);
    Frame(3);
    EXPECT_NE(loaded->ID, 70);
}
