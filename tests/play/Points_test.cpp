// The points of one bubble from the turn counters.

#include <gtest/gtest.h>

#include "board/MatchFixture.h"

// A pop earns 10 per scoring turn in a row, levelling off at 70 from the seventh; a fall earns 20
// plus 40 per dropping turn. A kit adds 500 to either, so a kit dropped on the first dropping turn
// gives 20 + 40 + 500 = 560.
TEST_F(MatchTest, PointsFollowTheTurnCounters) {
    Play(Level({{0, 5, 0, -1, -1}, {1, 5, 1, 51, -1}}));
    Bubble* plain = board->BubbleAt(0, 5);
    Bubble* kit = board->BubbleAt(1, 5);
    const struct {
        const char* name;
        Bubble* b;
        bool falling;
        int scored, dropped;
        int points;
    } cases[] = {
        {"kit popped on the third scoring turn", kit, false, 3, 0, 530},
        {"plain dropped on the second dropping turn", plain, true, 0, 2, 100},
        {"ninth scoring turn", plain, false, 9, 0, 70},
        {"eighth scoring turn", plain, false, 8, 0, 70},
        {"seventh scoring turn", plain, false, 7, 0, 70},
        {"first scoring turn", plain, false, 1, 5, 10},
        {"pop in a turn that scored nothing", plain, false, 0, 0, 0},
        {"kit dropped on the first dropping turn", kit, true, 6, 1, 560},
        {"kit popped late in a streak", kit, false, 12, 0, 570},
    };
    for (const auto& c : cases) {
        // Both counters are set in each case, so a row with the two non-zero also shows that the
        // falling flag picks which one counts.
        ctrl->shootScoredCount = c.scored;
        ctrl->shootDropedCount = c.dropped;
        EXPECT_EQ(c.b->CalculatePoint({0, 0, 0}, c.falling, -1), c.points) << c.name;
    }
}
