// The board's frame step and the field's scrolling: re-centring on the
// lowest bubble, and the lift and return around a power shot, on a board
// hosted by the fake.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoardFixture.h"

namespace {

float BoardY(const BubbleBoard* b) { return b->transform()->position().y; }

// A tall level: rows 14 down to 0, one bubble a row in column 0.
leveldocs::Doc Tall(int top = 14, int bottom = 0) {
    leveldocs::Doc d = leveldocs::Doc::Valid();
    d.bubbles.clear();
    for (int y = top; y >= bottom; --y) d.bubbles.push_back(leveldocs::Doc::Bubble(0, y, y % 4));
    return d;
}

}  // namespace

class ScrollTest : public HostedBoardTest {
protected:
    void Play() {
        ASSERT_NE(board, nullptr);
        host->started = true;
    }
    /// Runs frames until the scroll has ended (and no other is due); returns the frames run.
    int RunUntilIdle(int limit = 600) {
        int n = 0;
        do {
            Frame();
            ++n;
        } while ((board->isMoving || BubbleBoard::needUpdateMoving) && n < limit);
        return n;
    }
    void Remove(int x, int y) {
        Bubble* b = board->BubbleAt(x, y);
        ASSERT_NE(b, nullptr);
        board->_bubblesArray[static_cast<size_t>(board->ArrayRow(y))][static_cast<size_t>(x)] = nullptr;
        std::erase(board->_bubbleList, b);
        lp::GameObject::Destroy(b->gameObject());
    }
};

TEST_F(ScrollTest, FrameStepWaitsForPlayAndStopsWhenTheGameEnds) {
    Open(Tall());
    BubbleBoard::needUpdateMoving = true;
    Frame(3);
    EXPECT_TRUE(BubbleBoard::needUpdateMoving) << "before play starts nothing is consumed";
    EXPECT_FALSE(board->isMoving);
    host->started = true;
    host->ended = true;
    Frame(3);
    EXPECT_TRUE(BubbleBoard::needUpdateMoving) << "after the end nothing is consumed";
    host->ended = false;
    Frame();
    EXPECT_FALSE(BubbleBoard::needUpdateMoving);
    EXPECT_TRUE(board->isMoving);
}

TEST_F(ScrollTest, TurnRequestIsConsumedOnTheNextPlayingFrame) {
    Open(Tall());
    Play();
    board->SetNeedUpdateBoard(true);
    Frame();
    EXPECT_FALSE(board->needUpdateBoard);
}

TEST_F(ScrollTest, SmallFieldRestsAtTheTopLimit) {
    Open(Tall(4));
    Play();
    ASSERT_FLOAT_EQ(BoardY(board), host->field.TopLimit);
    host->shooting = true;
    host->arrowUpdates = 0;
    BubbleBoard::needUpdateMoving = true;
    Frame();
    // Already at rest: the scroll ends at once, releasing the shot lock.
    EXPECT_FALSE(board->isMoving);
    EXPECT_FALSE(host->shooting);
    EXPECT_GT(host->arrowUpdates, 0);
    EXPECT_FLOAT_EQ(BoardY(board), host->field.TopLimit);
}

TEST_F(ScrollTest, TallFieldKeepsItsLowestBubbleTwoRowsAboveTheBottom) {
    Open(Tall());
    Play();
    const float H = board->RowHeight();
    // Laid out with the top row at H (top + 1): the lowest bubble one row up.
    ASSERT_NEAR(BoardY(board), H * 15, 1e-4f);
    BubbleBoard::needUpdateMoving = true;
    RunUntilIdle();
    EXPECT_NEAR(BoardY(board), H * 16 + host->field.BotLimit, 1e-4f);
    EXPECT_NEAR(board->lowestBubblePos, 2 * H, 1e-4f);

    // Clearing the lowest row lowers the field by one row.
    Remove(0, 0);
    BubbleBoard::needUpdateMoving = true;
    RunUntilIdle();
    EXPECT_NEAR(BoardY(board), H * 15, 1e-4f);
    EXPECT_EQ(board->lowestBubbleY, 1);

    // A bubble added below raises it by one row.
    ASSERT_NE(board->CreateBubbleAt(0, 0, 1, 0, -1, -1), nullptr);
    BubbleBoard::needUpdateMoving = true;
    RunUntilIdle();
    EXPECT_NEAR(BoardY(board), H * 16, 1e-4f);
    EXPECT_FALSE(host->shooting);
}

TEST_F(ScrollTest, RecentringWaitsForTheDropTimeOnlyWhenAsked) {
    for (bool needDelay : {true, false}) {
        Open(Tall());
        Play();
        board->needDelay = needDelay;
        board->movingDelay = 0.25f;
        board->drop_time = 0.5f;
        const float y0 = BoardY(board);
        BubbleBoard::needUpdateMoving = true;
        int still = 0;
        while (still < 600) {
            Frame();
            if (std::fabs(BoardY(board) - y0) > 1e-6f) break;
            ++still;
        }
        if (needDelay)
            EXPECT_NEAR(still, 45, 1) << "0.25 + 0.5 s at 60 frames a second";
        else
            EXPECT_LE(still, 2);
        RunUntilIdle();
        EXPECT_FLOAT_EQ(board->drop_time, 0);
        EXPECT_FLOAT_EQ(board->movingDelay, 0);
        lp::Engine::Get().Shutdown();
    }
}

TEST_F(ScrollTest, LiftThenReturnThenRecentre) {
    Open(Tall(4));
    Play();
    const float y0 = BoardY(board);
    board->distance = 0.9f;
    BubbleBoard::needUpdateMoving = true;

    // Lift: popping waits, one frame passes, then 0.03 per frame down.
    Frame();
    EXPECT_TRUE(board->isMoving);
    EXPECT_TRUE(host->waitToKill);
    int liftFrames = 0;
    while (!board->needMovingBack && liftFrames < 200) {
        Frame();
        ++liftFrames;
    }
    EXPECT_NEAR(liftFrames, 31, 1) << "0.9 at 0.03 a frame, after one frame's wait";
    EXPECT_NEAR(BoardY(board), y0 - 0.9f, 1e-5f);
    EXPECT_FALSE(host->waitToKill);
    EXPECT_TRUE(BubbleBoard::needUpdateMoving);
    EXPECT_FALSE(board->isMoving);

    // Return: starts on the next frame, adds its own length to the drop delay,
    // waits 0.3 s, then steps back up.
    Frame();
    EXPECT_TRUE(board->isMovingBack);
    EXPECT_FALSE(board->needMovingBack);
    EXPECT_NEAR(host->dropDelay, 0.9f / 0.03f / 60.0f + 0.3f, 1e-4f);
    int waited = 0;
    while (std::fabs(BoardY(board) - (y0 - 0.9f)) < 1e-6f && waited < 200) {
        Frame();
        ++waited;
    }
    EXPECT_GE(waited, 18) << "at least 0.3 s before the return moves";
    EXPECT_LE(waited, 19);
    while (board->isMovingBack && waited < 400) {
        Frame();
        ++waited;
    }
    EXPECT_NEAR(BoardY(board), y0, 1e-5f);
    EXPECT_FLOAT_EQ(board->distance, 0);
    EXPECT_TRUE(BubbleBoard::needUpdateMoving) << "a re-centring follows";

    // The re-centring finds the small field already at rest.
    Frame();
    EXPECT_FALSE(BubbleBoard::needUpdateMoving);
    EXPECT_FALSE(board->isMoving);
    EXPECT_NEAR(BoardY(board), y0, 1e-5f);
}

TEST_F(ScrollTest, ATurnEndingDuringALiftWaitsForItAndTheFieldComesToRest) {
    // A triple power shot: the first bubble lands above the top wall and lifts
    // the field; the last lands a few frames later and asks for the turn's
    // scroll while the lift still runs.
    Open(Tall(4));
    Play();
    const float y0 = BoardY(board);
    board->distance = 0.9f;
    BubbleBoard::needUpdateMoving = true;
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_TRUE(board->isMoving);
    lp::GameObject* g = lp::GameObject::Create("Shot");
    Bubble* last = g->AddComponent<Bubble>();
    last->SetBubbleColor(1, 0, false, -1, -1);
    board->AddFlyingBubble(last, 1, 4);
    ASSERT_EQ(board->BubbleAt(1, 4), last);

    const int frames = RunUntilIdle(2000);
    EXPECT_LT(frames, 2000) << "the field never came to rest";
    EXPECT_FALSE(board->isMoving);
    EXPECT_FALSE(host->shooting) << "the next shot is allowed";
    EXPECT_NEAR(BoardY(board), y0, 1e-5f);
    EXPECT_FLOAT_EQ(board->distance, 0);
}
