// The special bubbles on the field: the chain pieces a lock holds and their
// unlocking, thawing, gifts opening, the counter-boosters and the death
// bubble popped after the last kit. On the fake host unless what is checked
// is play's kill and drop lists or its end of the level.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MatchFixture.h"
#include "platform/Log.h"

namespace {

using CellXY = std::pair<int, int>;
using Entries = std::vector<std::array<int, 5>>;

// Keeps the order of the list, so comparing the result with a written-out list checks the sequence
// as well as the members. Every pointer is followed, so the list must hold no null.
std::vector<CellXY> CellsInOrder(const std::vector<Bubble*>& list) {
    std::vector<CellXY> out;
    for (const Bubble* b : list) out.emplace_back(b->_positionX, b->_positionY);
    return out;
}

}  // namespace

// Adds a field builder to the match fixture. Tests that loop over cases call TearDown and SetUp
// themselves, because the framework prepares the fixture only once per test body.
class SpecialsTest : public MatchTest {
protected:
    // Each entry is column, row, kind, sub-type and data value, added to a level without bubbles.
    // All five numbers must be written: a shorter entry still compiles, but the rest become 0,
    // which is a real value here, and not -1.
    static leveldocs::Doc Field(const Entries& entries) {
        leveldocs::Doc doc = Level({});
        for (const auto& e : entries) doc.bubbles.push_back(leveldocs::Doc::Bubble(e[0], e[1], e[2], e[3], e[4]));
        return doc;
    }
};

TEST_F(SpecialsTest, LockHoldsTheAcceptedPiecesAlongItsAxisUntilASideCloses) {
    const struct {
        const char* name;
        Entries field;
        CellXY lock;
        // The expected order of holding: the two sides take turns, moving outwards. In the first
        // case (5, 5) yields (4, 5), (6, 5), (3, 5), (7, 5). The empty cell (2, 5) closes the left
        // side, so (1, 5) stays out although it has the same kind 16 as its neighbours. A refused
        // piece closes its side too: in the second case the 16 at (3, 5) is cut off by the 38
        // before it.
        std::vector<CellXY> held;
    } cases[] = {
        {"row lock: both sides outwards, the gap closes the left side",
         {{5, 5, 19, -1, 1}, {4, 5, 16, -1, 0}, {3, 5, 16, -1, 0}, {1, 5, 16, -1, 0}, {6, 5, 38, -1, 2},
          {7, 5, 38, -1, 2}},
         {5, 5},
         {{4, 5}, {6, 5}, {3, 5}, {7, 5}}},
        {"row lock: a right-only look on the left and a left-only look on the right",
         {{5, 5, 19, -1, 1}, {4, 5, 38, -1, 0}, {3, 5, 16, -1, 0}, {6, 5, 35, -1, 2}, {7, 5, 16, -1, 2}},
         {5, 5},
         {}},
        {"row lock: a chain turned for another axis is not held",
         {{5, 5, 47, -1, 1}, {4, 5, 17, -1, 0}, {6, 5, 16, -1, 2}},
         {5, 5},
         {{6, 5}}},
        {"+60 lock in row 1: the upper right side climbs, row 0 is never held",
         {{5, 1, 21, -1, 1}, {6, 2, 18, -1, 0}, {6, 3, 40, -1, 0}, {5, 0, 18, -1, 2}, {0, 5, 0, -1, -1}},
         {5, 1},
         {{6, 2}, {6, 3}}},
        {"+60 lock in row 2: the lower left side takes row 1 and stops before row 0",
         {{5, 2, 46, -1, 1}, {4, 1, 37, -1, 0}, {4, 0, 18, -1, 0}, {0, 5, 0, -1, -1}},
         {5, 2},
         {{4, 1}}},
        {"-60 lock: upper left and lower right, alternating",
         {{5, 3, 20, -1, 1}, {5, 4, 17, -1, 0}, {4, 5, 36, -1, 0}, {6, 2, 39, -1, 2}, {6, 1, 36, -1, 2}},
         {5, 3},
         {{5, 4}, {6, 2}, {4, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayHosted(Field(c.field));
        Bubble* lock = board->BubbleAt(c.lock.first, c.lock.second);
        ASSERT_NE(lock, nullptr);
        // The list is asked for directly, without a shot, and the answer is read from the lock's
        // own ChainList.
        board->GetLockedChainList(lock);
        EXPECT_EQ(CellsInOrder(lock->ChainList), c.held);
        // Ends this case's field and prepares the next. After the last case the extra SetUp leaves
        // a live fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SpecialsTest, PoppedLockUnlocksItsPiecesOneTenthOfASecondApart) {
    // The shot at (5, 5) joins the lock (inner red) at (4, 5) and the red at (6, 5).
    Play(Field({{0, 5, 0, -1, -1}, {2, 5, 35, -1, 0}, {3, 5, 16, -1, 2}, {4, 5, 19, -1, 1}, {6, 5, 1, -1, -1}}));
    Bubble* lock = board->BubbleAt(4, 5);
    Bubble* near = board->BubbleAt(3, 5);
    Bubble* far = board->BubbleAt(2, 5);
    // Taken before the shot: once a piece is unlocked its ShowingPart is the look of its colour,
    // and the old look could no longer be reached through it.
    lp::Ref<lp::GameObject> lockLook = lock->ShowingPart, chainLook = near->ShowingPart;
    Land(5, 5, 1);
    Resolve();
    ASSERT_TRUE(lock->markedToKill);
    EXPECT_EQ(CellsInOrder(lock->ChainList), (std::vector<CellXY>{{3, 5}, {2, 5}}));

    // Steps until the near piece unlocks, so the 0.1 s wait of the far one is measured from that
    // frame. The bound of 120 frames turns a piece that never unlocks into a failure instead of an
    // endless loop.
    int frames = 0;
    while (near->Lock != 0 && frames++ < 120) Frame();
    ASSERT_EQ(near->Lock, 0) << "the nearer piece never unlocked";
    // The lock and the piece's chain break and drop away.
    for (lp::GameObject* look : {lockLook.get(), chainLook.get()}) {
        ASSERT_NE(look, nullptr);
        // A look without an animator gives an empty state, which fails the comparison instead of
        // crashing on a null pointer.
        auto* a = look->GetComponent<lp::Animator>();
        EXPECT_EQ(a ? a->GetCurrentState() : "", "LockBreak") << look->name;
    }
    // The colour comes from the entry's data value: {3, 5, 16, -1, 2} turns from kind 16 into ID
    // 2, and the far {2, 5, 35, -1, 0} turns into ID 0.
    EXPECT_EQ(near->ID, 2);
    EXPECT_EQ(far->ID, 35) << "the farther piece waits 0.1 s";
    // At 60 frames a second 0.1 s is six frames; the seventh is margin.
    Frame(7);
    EXPECT_EQ(far->ID, 0);
    EXPECT_EQ(far->Lock, 0);
    // Both stay on the field as ordinary bubbles showing their inner colour.
    for (Bubble* piece : {near, far}) {
        EXPECT_TRUE(OnField(piece->_positionX, piece->_positionY));
        EXPECT_FALSE(piece->markedToKill);
        ASSERT_NE(piece->ShowingPart.get(), nullptr);
        EXPECT_EQ(piece->ShowingPart->name, "Bubble_" + std::to_string(piece->ID));
        EXPECT_EQ(piece->AccessoryPart.get(), nullptr);
    }
}

TEST_F(SpecialsTest, FallingLockLeavesItsChainsLocked) {
    // Lock (4, 4) and chain (5, 4) hang only from the reds popped by the shot at (5, 5).
    Play(Field({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, 1, -1, -1}, {4, 4, 19, -1, 0}, {5, 4, 16, -1, 2}}));
    Bubble* lock = board->BubbleAt(4, 4);
    Bubble* chain = board->BubbleAt(5, 4);
    Land(5, 5, 1);
    Resolve();
    // Proves that the lock fell and did not pop. Without this the checks below would say nothing
    // about falling.
    ASSERT_NE(std::find(ctrl->DropList.begin(), ctrl->DropList.end(), lock), ctrl->DropList.end());
    EXPECT_TRUE(lock->ChainList.empty());
    // Unlocking runs over several frames after a pop, so time must pass before unchanged IDs mean
    // anything.
    Frame(60);
    EXPECT_EQ(lock->ID, 19);
    EXPECT_EQ(chain->ID, 16);
    EXPECT_EQ(chain->Lock, 1);
}

TEST_F(SpecialsTest, ThawNeedsAPlainPopBesideAFrozenBubbleOutsideTheSpecialList) {
    const struct {
        const char* name;
        // Zero is a pop without a power, and -1 stands for a bubble taken by fire. Each row after
        // the first changes just one condition of the plain pop, so a wrong result points at that
        // condition.
        int popperEffect;
        bool popperSpecial, frozenSpecial;
        bool thaws;
    } cases[] = {
        {"plain pop", 0, false, false, true},
        {"pop carrying a power", Bubble::EFFECT_WATER, false, false, false},
        {"bubble taken by fire", -1, false, false, false},
        {"popper in the special list", 0, true, false, false},
        {"frozen bubble in the special list", 0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayHosted(Field({{4, 5, 1, -1, -1}, {4, 4, 12, -1, -1}}));
        Bubble* popper = board->BubbleAt(4, 5);
        Bubble* frozen = board->BubbleAt(4, 4);
        // The state is forced on the finished field, then the popper is popped directly. No shot
        // is needed to bring about each combination.
        popper->effectID = c.popperEffect;
        popper->isInSpecialList = c.popperSpecial;
        frozen->isInSpecialList = c.frozenSpecial;
        popper->DisconnectBubble(true);
        Frame();
        if (c.thaws) {
            // The ice breaks first; the colour shows 0.25 s later.
            EXPECT_EQ(frozen->anim ? frozen->anim->GetCurrentState() : "", "IceBreak");
            // The bubble still counts as frozen while its ice breaks; the state and the colour
            // change together later.
            EXPECT_EQ(frozen->FrostedState, 1);
            EXPECT_NE(lp::GameObject::Find("IceShatter"), nullptr) << "the ice flies off";
            Frame(16);
            EXPECT_EQ(frozen->FrostedState, 0);
            // The thawed bubble takes the colour of the one popped beside it, here ID 1.
            EXPECT_EQ(frozen->ID, 1);
            EXPECT_EQ(frozen->ShowingPart->name, "Bubble_1");
        } else {
            // Longer than the 17 frames in which the thawing case finishes, so a late thaw would
            // be caught as well.
            Frame(20);
            EXPECT_EQ(frozen->FrostedState, 1);
            EXPECT_EQ(frozen->ID, 12);
        }
        TearDown();
        SetUp();
    }
}

// Both pops come before the next frame, so the second reaches a bubble whose thaw is already under
// way. The colours differ, 1 then 3, to show which one wins.
TEST_F(SpecialsTest, TwoPopsBesideAFrozenBubbleBreakItsIceOnceIntoTheLastColour) {
    PlayHosted(Field({{3, 5, 1, -1, -1}, {4, 5, 3, -1, -1}, {4, 4, 12, -1, -1}}));
    Bubble* frozen = board->BubbleAt(4, 4);
    board->BubbleAt(3, 5)->DisconnectBubble(true);
    board->BubbleAt(4, 5)->DisconnectBubble(true);
    Frame(20);
    EXPECT_EQ(frozen->FrostedState, 0);
    EXPECT_EQ(frozen->ID, 3);
    // Counts the colour looks in view. Two thaws that each added a look would leave two active
    // children, though the ID alone would still read 3.
    int looks = 0;
    for (lp::Transform* child : frozen->transform()->children())
        if (child->gameObject()->activeSelf() && child->gameObject()->name.rfind("Bubble_", 0) == 0) ++looks;
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(frozen->ShowingPart->name, "Bubble_3");
}

TEST_F(SpecialsTest, PopBesideAGiftOpensItIntoItsTablesKind) {
    const struct {
        const char* name;
        // A colon splits sections, a comma splits entries and a bar splits fields, the last field
        // being 1 for enabled. Kind 65 reads section 0, 66 section 1 and 67 section 2. With
        // "12|-1|1:15|3|1" kind 66 therefore gets 15|3|1 and opens as ID 3 with sub-type 15.
        const char* table;
        int gift;
        // What the gift must be afterwards. A gift that stays closed keeps its own kind as ID, and
        // its sub value is not compared.
        int id, sub, effect, frozen;
        const char* logged;  // nullptr: the gift opens
    } cases[] = {
        {"12|-1|1 opens frozen", "12|-1|1", 65, 12, 0, 0, 1, nullptr},
        {"51|2|1 opens yellow with a kit", "51|2|1", 65, 2, 51, 0, 0, nullptr},
        {"5|-1|1 opens fire", "5|-1|1", 65, 5, 0, Bubble::EFFECT_FIRE, 0, nullptr},
        {"disabled entries are never drawn", "10|-1|0,12|-1|1,6|-1|0", 65, 12, 0, 0, 1, nullptr},
        {"kind 66 takes section 1", "12|-1|1:15|3|1", 66, 3, 15, 0, 0, nullptr},
        {"malformed entries are skipped", "x|1|1,12|-1|1", 65, 12, 0, 0, 1, nullptr},
        {"no section for the kind", "12|-1|1", 66, 66, -1, 0, 0, "has no section 1"},
        {"no enabled entry", "12|-1|0", 65, 65, -1, 0, 0, "section 0 has no enabled entry"},
        {"empty table", "", 67, 67, -1, 0, 0, "has no section 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of one message below covers this gift alone.
        lp::LogCapture log;
        // The reds (3, 5), (4, 5) and the shot (5, 5) pop; the gift (6, 5) hangs from the top row.
        leveldocs::Doc doc = Field({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, 1, -1, -1}, {6, 5, c.gift, -1, -1}});
        doc.Set("@giftBubbleDatabase", leveldocs::Str(c.table));
        PlayHosted(doc);
        Bubble* gift = board->BubbleAt(6, 5);
        // Kept from before the opening, because an opened gift shows another look.
        lp::GameObject* closedLook = gift->ShowingPart.get();
        Land(5, 5, 1);
        Resolve();
        // Stops in the middle of the burst, when the old look is hidden; the 20 frames after the
        // next checks let the opening finish.
        Frame(6);
        EXPECT_FALSE(closedLook->activeSelf()) << "the gift hides while it bursts";
        EXPECT_NE(lp::GameObject::Find("GiftBurst"), nullptr);
        Frame(20);
        EXPECT_TRUE(OnField(6, 5));
        EXPECT_EQ(gift->ID, c.id);
        EXPECT_EQ(gift->effectID, c.effect);
        EXPECT_EQ(gift->FrostedState, c.frozen);
        if (c.logged) {
            EXPECT_EQ(log.Count("gift at cell (6, 5)"), 1) << log.Text();
            EXPECT_TRUE(log.Contains("level 12")) << log.Text();
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
            EXPECT_TRUE(gift->ShowingPart->activeSelf()) << "a gift that stays closed shows again";
        } else {
            EXPECT_EQ(gift->subID, c.sub);
            EXPECT_EQ(gift->dataValue, -1);
            ASSERT_NE(gift->ShowingPart.get(), nullptr);
            EXPECT_TRUE(gift->ShowingPart->activeSelf());
            // Only the fire row has an effect; its bubble must have reached full size by now.
            if (c.effect) {
                EXPECT_FLOAT_EQ(gift->transform()->localScale.x, 1.0f);
            }
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SpecialsTest, GiftThatFallsWhileOpeningFallsAsAGift) {
    // The gift (4, 4) hangs only from the reds that pop.
    leveldocs::Doc doc = Field({{0, 5, 0, -1, -1}, {3, 5, 1, -1, -1}, {4, 5, 1, -1, -1}, {4, 4, 65, -1, -1}});
    // An opened gift would become the frozen kind 12, so an ID that is still 65 shows that the
    // opening did not go through.
    doc.Set("@giftBubbleDatabase", leveldocs::Str("12|-1|1"));
    Play(doc);
    Bubble* gift = board->BubbleAt(4, 4);
    Land(5, 5, 1);
    Resolve();
    // The gift must be on the drop list, or the test would be looking at an ordinary opening.
    ASSERT_NE(std::find(ctrl->DropList.begin(), ctrl->DropList.end(), gift), ctrl->DropList.end());
    Frame(150);
    EXPECT_EQ(gift->ID, 65);
    EXPECT_FALSE(gift->gameObject()->activeSelf()) << "its fall ran to the end";
}

TEST_F(SpecialsTest, CounterBoostersNeutraliseEveryBubbleOfTheirKindOrSubType) {
    // Sub-type 14 sits on two different kinds, and 51 occurs only as a sub-type, so a search in
    // the wrong field gives a visibly wrong set.
    const Entries field = {{0, 5, 2, -1, -1}, {2, 5, 1, 14, -1}, {4, 5, 0, 14, -1}, {6, 5, 13, -1, -1},
                           {8, 5, 64, -1, -1}, {10, 5, 13, -1, -1}, {1, 4, 3, 51, -1}};
    const struct {
        // Type 1 matches ID against the sub-type and type 0 against the kind. Thus {1, 14} hits
        // (2, 5) and (4, 5), while {0, 51} hits nothing, as no bubble is of kind 51. Type 2
        // touches nothing, even with 14 on the field.
        int typeID, ID;
        std::vector<CellXY> neutralised;
    } cases[] = {
        {1, 14, {{2, 5}, {4, 5}}},
        {0, 13, {{6, 5}, {10, 5}}},
        {0, 64, {{8, 5}}},
        {2, 14, {}},
        {0, 51, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typeID << ", " << c.ID);
        PlayHosted(Field(field));
        board->ResetBadBubbles(c.typeID, c.ID);
        // Goes through the whole field, so a bubble changed by mistake fails as surely as one left
        // out. A hit bubble stays in its cell and loses its sub-type.
        for (const auto& e : field) {
            const Bubble* b = board->BubbleAt(e[0], e[1]);
            ASSERT_NE(b, nullptr);
            const bool hit = std::find(c.neutralised.begin(), c.neutralised.end(), CellXY{e[0], e[1]}) !=
                             c.neutralised.end();
            EXPECT_EQ(b->ID, hit ? Bubble::NEUTRALISED_ID : e[2]) << e[0] << "," << e[1];
            EXPECT_EQ(b->subID, hit ? -1 : e[3]) << e[0] << "," << e[1];
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SpecialsTest, DeathBubblePoppedAfterTheLastKitIsHarmless) {
    // The same pop runs twice and differs only in whether the kits are rescued: it ends the level
    // only while some are missing.
    for (bool allRescued : {true, false}) {
        SCOPED_TRACE(allRescued);
        Play(Field({{0, 5, 0, -1, -1}, {5, 5, 13, -1, -1}, {9, 5, 2, 51, -1}}));
        // Sets the count by hand; the kit at (9, 5) is not popped.
        if (allRescued) GameManager::currentInstance->result = GameManager::currentInstance->targetKit;
        Bubble* death = board->BubbleAt(5, 5);
        // No shot is fired, so the death bubble is queued and a last flying bubble is named by
        // hand before Resolve.
        board->_nextProcessList.push_back(death);
        board->_lastFlyingBubble = board->BubbleAt(0, 5);
        Resolve();
        Frame(90);
        EXPECT_EQ(ctrl->gameEnded, !allRescued);
        if (allRescued) {
            EXPECT_FALSE(death->gameObject()->activeSelf()) << "it popped like any bubble";
        }
        TearDown();
        SetUp();
    }
}
