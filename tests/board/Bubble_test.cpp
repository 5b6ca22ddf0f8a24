// A bubble's kind and visuals: SetBubbleColor, the random colours, effect
// bits, power overlays, neutralising, and the two lookups it relies on.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "BubbleFixture.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Render.h"

namespace {

// The tests put a bubble through its own calls and then read its public parts: the look in
// ShowingPart, the accessory and the four power parts. The fixture rebuilds the engine, both
// managers, the random seed and level 1 before each test, so runs of random draws repeat exactly.
// Destroyed objects vanish only once a frame has run, which is why checks on dead references
// follow a Frame call. The effect hooks are static and capture locals of a test, so the tests that
// set them clear them again.
std::string NameOf(const lp::Ref<lp::GameObject>& g) { return g ? g->name : "<none>"; }

}  // namespace

TEST_F(BubbleTest, GeometryFollowsTheViewWidth) {
    EXPECT_FLOAT_EQ(Bubble::BUBBLE_RADIUS, 0.43f);
    EXPECT_FLOAT_EQ(Bubble::BUBBLE_COLLIDE_RADIUS, 0.32f);
    EXPECT_FLOAT_EQ(Bubble::BUBBLE_SCALE, 1.0f);
    Bubble::ApplyViewWidth(9.0f);
    EXPECT_FLOAT_EQ(Bubble::BUBBLE_RADIUS, 0.75f);
    EXPECT_FLOAT_EQ(Bubble::BUBBLE_SCALE, 1.25f);
    EXPECT_FLOAT_EQ(Bubble::BUBBLE_COLLIDE_RADIUS, 0.61f);
}

TEST_F(BubbleTest, NewBubbleStartsWithTheRecordsInitialValues) {
    Bubble* b = NewBubble();
    EXPECT_EQ(b->ID, 0);
    EXPECT_EQ(b->subID, 0);
    EXPECT_EQ(b->dataValue, -1);
    EXPECT_EQ(b->Lock, 0);
    EXPECT_EQ(b->KillID, -1);
    EXPECT_EQ(b->_positionX, -1);
    EXPECT_EQ(b->_positionY, -1);
    EXPECT_EQ(b->effectID, 0);
    EXPECT_FALSE(b->ShowingPart);
    EXPECT_EQ(b->m_transform, b->transform());
    EXPECT_FLOAT_EQ(b->zeroPointZeroTwo.seconds, 0.1f);
    EXPECT_FLOAT_EQ(b->twoPointThree.seconds, 2.3f);
}

TEST_F(BubbleTest, ChainShowsItsTurnedLookWithTheInnerColourUpright) {
    Bubble* b = NewBubble({1, 2, 0});
    // The fourth argument is the subID and the last one the colour held inside. Lock also becomes
    // 3, but that comes from code 17, the -60° turn, and not from the last argument.
    b->SetBubbleColor(17, 0, false, 0, 3);
    EXPECT_EQ(b->ID, 17);
    EXPECT_EQ(b->Lock, 3);
    EXPECT_EQ(NameOf(b->ShowingPart), "ChainA");
    EXPECT_FLOAT_EQ(b->ShowingPart->transform()->localEulerZ, -60);
    ASSERT_TRUE(b->AccessoryPart);
    EXPECT_EQ(b->AccessoryPart->name, "Bubble_3");
    EXPECT_EQ(b->AccessoryPart->transform()->parent(), b->s_transform);
    // eulerZ is the world angle: the colour must not take over the -60° of the chain it hangs in.
    EXPECT_NEAR(b->AccessoryPart->transform()->eulerZ(), 0, 1e-3);
    EXPECT_NEAR(b->AccessoryPart->transform()->position().z, 0.2f, 1e-4);
    EXPECT_EQ(b->a_transform, b->AccessoryPart->transform());
}

TEST_F(BubbleTest, SubTypeTakesTheAccessorySlotOfALock) {
    Bubble* b = NewBubble();
    // There is one accessory slot and the subtype wins it: Kit is shown, not the inner colour 2.
    // Lock stays 0 on this path, although IsLock sets 1 for code 44.
    b->SetBubbleColor(44, 0, false, Bubble::SUB_KIT, 2);
    EXPECT_EQ(NameOf(b->AccessoryPart), "Kit");
    EXPECT_EQ(b->Lock, 0);
}

TEST_F(BubbleTest, MorphBecomesAPlainColourMarkedWith26) {
    std::set<int> colours;
    // The seed is fixed, so these 40 draws come out the same on each run; they are enough for all
    // four colours to appear.
    for (int i = 0; i < 40; ++i) {
        Bubble* b = NewBubble();
        b->SetBubbleColor(26, 0, false, -1, -1);
        EXPECT_GE(b->ID, 0);
        EXPECT_LE(b->ID, 3);
        colours.insert(b->ID);
        // ID turns into the rolled colour, so dataValue is what still tells that the bubble was a
        // morph.
        EXPECT_EQ(b->dataValue, 26);
        EXPECT_EQ(NameOf(b->ShowingPart), "Bubble_" + std::to_string(b->ID));
        ASSERT_TRUE(b->AccessoryPart);
        EXPECT_EQ(b->AccessoryPart->name, "MorphMark");
        EXPECT_EQ(b->AccessoryPart->transform()->parent(), b->ShowingPart->transform());
    }
    EXPECT_EQ(colours.size(), 4u);
}

TEST_F(BubbleTest, UnknownKindIsLoggedAndBecomesARandomColour) {
    lp::LogCapture log;
    Bubble* b = NewBubble();
    b->SetBubbleColor(14, 0, false, -1, -1);
    EXPECT_TRUE(log.Contains("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 14")) << log.Text();
    // One warning for one call: the lookup may not be repeated for the same unknown code.
    EXPECT_EQ(log.Count("ID NOT EXIST"), 1);
    EXPECT_GE(b->ID, 0);
    EXPECT_LE(b->ID, 3);
    // The look and the ID must come from the same roll, which is what the out value of GetTemplate
    // is for.
    EXPECT_EQ(NameOf(b->ShowingPart), "Bubble_" + std::to_string(b->ID));
}

TEST_F(BubbleTest, GetTemplateSetsTheOutValueOnlyForUnknownCodes) {
    lp::LogCapture log;
    int newId = 123;
    EXPECT_TRUE(BubbleTemplateManager::GetTemplate(10, newId));
    EXPECT_EQ(newId, 123);
    EXPECT_FALSE(log.Contains("ID NOT EXIST"));
    EXPECT_TRUE(BubbleTemplateManager::GetTemplate(-7, newId));
    EXPECT_GE(newId, 0);
    EXPECT_LE(newId, 3);
    EXPECT_TRUE(log.Contains("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> -7"));
}

TEST_F(BubbleTest, WithoutATemplateManagerNothingIsBuiltAndTheFaultIsNamed) {
    // Both managers sit on this one object, and it is gone only after the frame. From then on
    // neither templates nor sprites may be used.
    lp::GameObject::Destroy(templates->gameObject());
    Frame();
    int newId = -1;
    EXPECT_FALSE(BubbleTemplateManager::GetTemplate(0, newId));
    lp::LogCapture log;
    Bubble* b = NewBubble();
    b->SetBubbleColor(1, 0, false, -1, -1);
    EXPECT_FALSE(b->ShowingPart);
    EXPECT_TRUE(log.Contains("no BubbleTemplateManager")) << log.Text();
}

TEST_F(BubbleTest, RandomSlotsWidenAboveLevel210ButNeverReachPink) {
    struct Case { int level; int highest; };
    for (Case c : {Case{1, 3}, Case{210, 3}, Case{211, 5}, Case{300, 5}}) {
        GlobalData::SetCurrentLevel(c.level);
        std::set<int> slots;
        // The size check below needs every slot to turn up at least once, hence so many draws.
        // Lowest 0, highest 3 and size 4 together leave no gap.
        for (int i = 0; i < 400; ++i) slots.insert(BubbleTemplateManager::GetRandomNormalBubble());
        EXPECT_EQ(*slots.begin(), 0) << c.level;
        EXPECT_EQ(*slots.rbegin(), c.highest) << c.level;
        EXPECT_EQ(static_cast<int>(slots.size()), c.highest + 1) << c.level;
    }
    // Slots are numbers from 0 to 5, not kind codes. At this level code 27 does show Bubble_4 and
    // Bubble_69, so the widening reaches the looks too.
    GlobalData::SetCurrentLevel(250);
    std::set<std::string> looks;
    for (int i = 0; i < 400; ++i) looks.insert(TemplateName(27));
    EXPECT_TRUE(looks.count("Bubble_4"));
    EXPECT_TRUE(looks.count("Bubble_69"));
    EXPECT_FALSE(looks.count("Bubble_70"));
}

TEST_F(BubbleTest, SubTypesShowTheirAccessoryInFront) {
    struct Case { int subID; const char* look; lp::Vector3 offset; };
    const Case cases[] = {
        {Bubble::SUB_BADBOON, "Badboon", {0, 0, -0.2f}},
        {Bubble::SUB_PLUS, "Plus", {0, 0, -0.2f}},
        {Bubble::SUB_KIT, "Kit", {0, -0.04f, -0.2f}},
        {Bubble::SUB_LANTERN_FILLER, "LanternFiller", {0, 0, -0.2f}},
        {-1, nullptr, {}},
        {0, nullptr, {}},
        {16, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("subID " + std::to_string(c.subID));
        // Off the origin, so the expected place is bubble plus offset: for Kit, y is 3 - 0.04 =
        // 2.96.
        Bubble* b = NewBubble({2, 3, 0});
        b->SetBubbleColor(1, 0, false, c.subID, -1);
        EXPECT_EQ(b->subID, c.subID);
        if (!c.look) {
            EXPECT_FALSE(b->AccessoryPart);
            continue;
        }
        ASSERT_TRUE(b->AccessoryPart);
        EXPECT_EQ(b->AccessoryPart->name, c.look);
        EXPECT_EQ(b->AccessoryPart->transform()->parent(), b->s_transform);
        lp::Vector3 p = b->AccessoryPart->transform()->position();
        EXPECT_NEAR(p.x, 2 + c.offset.x, 1e-4);
        EXPECT_NEAR(p.y, 3 + c.offset.y, 1e-4);
        EXPECT_NEAR(p.z, c.offset.z, 1e-4);
    }
}

TEST_F(BubbleTest, SetBubbleColorReplacesTheLookAndPointsThePowerPartsAtIt) {
    Bubble* b = NewBubble();
    b->SetBubbleColor(2, 0, false, Bubble::SUB_PLUS, -1);
    // Copied first, since SetBubbleColor replaces what these fields hold and the old objects are
    // needed for the checks.
    lp::Ref<lp::GameObject> old = b->ShowingPart;
    lp::Ref<lp::GameObject> oldAccessory = b->AccessoryPart;
    b->SetBubbleColor(12, 0, false, -1, -1);
    EXPECT_EQ(b->FrostedState, 1);
    EXPECT_EQ(NameOf(b->ShowingPart), "Ice");
    EXPECT_FALSE(b->AccessoryPart);
    // The old look is still alive here and only switched off, so it is not drawn together with the
    // new one before the frame removes it.
    EXPECT_FALSE(old->activeSelf());
    // Without an overlay of their own, the power parts all point at the look itself. Code that
    // hides one of them then hides the whole bubble.
    for (auto* part : {&b->firePart, &b->waterPart, &b->vinePart, &b->sunPart})
        EXPECT_EQ(part->get(), b->ShowingPart.get());
    EXPECT_NE(b->anim, nullptr);
    Frame();
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldAccessory);
    EXPECT_EQ(b->transform()->childCount(), 1);
}

TEST_F(BubbleTest, EffectBitsAddUpAndAllFourCallTheBirds) {
    struct Case { std::vector<int> ids; int start; int expected; int birds; };
    // Bits combine with the start value: 7 already holds 1, 2 and 4, and code 8 adds the last bit
    // to make 15. Starting from EFFECT_RAINBOW, fire gives 16 + 1 = 17, which has no other power
    // bit set, so no bird comes.
    const Case cases[] = {
        {{5}, 0, 1, 0},
        {{6}, 0, 2, 0},
        {{7, 8}, 0, 12, 0},
        {{5, 6, 7, 8}, 0, 15, 1},
        {{0, 1, 4, 9, 10, 12, 15, 26, 999}, 0, 0, 0},
        {{5}, Bubble::EFFECT_RAINBOW, 17, 0},
        {{8}, 7, 15, 1},
    };
    for (const Case& c : cases) {
        int birds = 0;
        Bubble::effectHooks.createBird = [&] { ++birds; };
        Bubble* b = NewBubble();
        b->effectID = c.start;
        for (int id : c.ids) b->UpdateEffectID(id);
        EXPECT_EQ(b->effectID, c.expected);
        EXPECT_EQ(birds, c.birds);
    }
    // The hook refers to birds, which is gone once the loop ends, so it has to be cleared before
    // the next call.
    Bubble::effectHooks = {};
    Bubble* b = NewBubble();
    for (int id : {5, 6, 7, 8}) b->UpdateEffectID(id);  // no effect player: nothing to call
    EXPECT_EQ(b->effectID, 15);
}

TEST_F(BubbleTest, PowerOverlaysSitUnderTheShowingPart) {
    Bubble* b = NewBubble({1, 1, 0});
    b->SetBubbleColor(3, 0, false, -1, -1);
    b->AttachFire2(5);
    b->AttachFire2(6);
    b->AttachFire2(7);
    b->AttachFire2(8);
    struct Case { lp::Ref<lp::GameObject>* part; const char* look; int order; };
    for (Case c : {Case{&b->firePart, "Fire", 0}, Case{&b->waterPart, "Water", 1}, Case{&b->vinePart, "Leaf", -1},
                   Case{&b->sunPart, "Sun", -1}}) {
        // SetBubbleColor left these parts pointing at the look, so the name, not mere presence,
        // proves that an overlay was attached.
        ASSERT_TRUE(*c.part) << c.look;
        EXPECT_EQ((*c.part)->name, c.look);
        EXPECT_EQ((*c.part)->transform()->parent(), b->ShowingPart->transform());
        if (c.order >= 0) {
            EXPECT_EQ((*c.part)->GetComponent<lp::SpriteRenderer>()->sortingOrder, c.order);
        }
    }
    int before = b->ShowingPart->transform()->childCount();
    b->AttachFire2(9);
    b->AttachFire2(4);
    EXPECT_EQ(b->ShowingPart->transform()->childCount(), before);
}

TEST_F(BubbleTest, HideAllPartHidesPowersAndSilencesBoosterOverlays) {
    Bubble* b = NewBubble();
    b->SetBubbleColor(0, 0, false, -1, -1);
    b->AttachFire2(5);
    b->AttachFire2(6);
    lp::GameObject* rainbow = lp::Instantiate(templates->RainbowTemplate, b->ShowingPart->transform());
    b->SetRainbowPart(rainbow);
    b->HideAllPart();
    EXPECT_FALSE(b->firePart->activeSelf());
    EXPECT_FALSE(b->waterPart->activeSelf());
    EXPECT_FALSE(b->ShowingPart->activeSelf());  // vine and sun are still the bubble itself
    EXPECT_FALSE(rainbow->GetComponent<lp::SpriteRenderer>()->enabled());
}

TEST_F(BubbleTest, SetPartVisibleRestoresUnitScale) {
    Bubble* b = NewBubble();
    b->SetBubbleColor(0, 0, false, -1, -1);
    b->ShowingPart->transform()->localScale = {0, 0, 1};
    b->SetPartVisible();
    lp::Vector3 s = b->ShowingPart->transform()->localScale;
    EXPECT_FLOAT_EQ(s.x, 1);
    EXPECT_FLOAT_EQ(s.y, 1);
    EXPECT_FLOAT_EQ(s.z, 1);
}

TEST_F(BubbleTest, ChangeRandomColorAlwaysMovesToAnotherOfTheFourColours) {
    // 69 and 70 are normal colours too but lie outside the four, so the first change has to bring
    // them inside.
    for (int start : {0, 1, 2, 3, 69, 70}) {
        Bubble* b = NewBubble();
        b->SetBubbleColor(start, 0, false, -1, -1);
        int previous = b->ID;
        for (int i = 0; i < 30; ++i) {
            b->ChangeRandomColor();
            EXPECT_NE(b->ID, previous);
            EXPECT_GE(b->ID, 0);
            EXPECT_LE(b->ID, 3);
            EXPECT_EQ(b->ShowingPart->GetComponent<lp::SpriteRenderer>()->sprite, SpriteManager::GetSprite(b->ID));
            // Only a repeat of the last colour is ruled out; going back to an earlier one is fine.
            previous = b->ID;
        }
    }
}

TEST_F(BubbleTest, ChangeRandomColorRestartsTheAnimator) {
    Bubble* b = NewBubble();
    b->SetBubbleColor(1, 0, false, -1, -1);
    ASSERT_NE(b->anim, nullptr);
    // Takes the animator out of Idle, so the check at the end cannot pass unless it was restarted.
    b->anim->Play("Touched");
    b->ChangeRandomColor();
    EXPECT_EQ(b->anim->GetCurrentState(), "Idle");
}

TEST_F(BubbleTest, RandomColoursRepeatWithTheSeed) {
    auto run = [this](uint64_t seed) {
        // Reseeding inside the run makes each of the 21 IDs depend on the seed alone. Any draw
        // from another source would break the comparison of the two runs with seed 77.
        lp::Random::InitState(seed);
        std::vector<int> ids;
        Bubble* b = NewBubble();
        b->SetBubbleColor(26, 0, false, -1, -1);
        ids.push_back(b->ID);
        for (int i = 0; i < 20; ++i) {
            b->ChangeRandomColor();
            ids.push_back(b->ID);
        }
        return ids;
    };
    EXPECT_EQ(run(77), run(77));
    EXPECT_NE(run(77), run(78));
}

TEST_F(BubbleTest, ResetBadBubbleLeavesAnEmptyShell) {
    Bubble* b = NewBubble();
    b->SetBubbleColor(1, 0, false, Bubble::SUB_BADBOON, -1);
    // Kept separately because ResetBadBubble empties the slot at once, while the object itself is
    // gone only after the next frame.
    lp::Ref<lp::GameObject> badboon = b->AccessoryPart;
    ASSERT_TRUE(badboon);
    b->ResetBadBubble();
    EXPECT_EQ(b->ID, Bubble::NEUTRALISED_ID);
    EXPECT_EQ(b->subID, -1);
    EXPECT_FALSE(b->AccessoryPart);
    // The look object stays and merely gets the transparent sprite, so code that reads ShowingPart
    // still finds something.
    EXPECT_EQ(b->ShowingPart->GetComponent<lp::SpriteRenderer>()->sprite, SpriteManager::TransparentSprite());
    EXPECT_EQ(SpriteManager::TransparentSprite(), sprites->TransparentBubble);
    Frame();
    EXPECT_FALSE(badboon);
    EXPECT_EQ(b->ShowingPart->transform()->childCount(), 0);
}

TEST_F(BubbleTest, SunEffectsHideTheSunAndCallTheEffectPlayer) {
    std::vector<std::string> calls;
    Bubble::effectHooks.activeEarth = [&](Bubble&) { calls.push_back("earth"); };
    Bubble::effectHooks.activeEarthFire = [&](Bubble&) { calls.push_back("earthfire"); };
    Bubble* b = NewBubble();
    b->SetBubbleColor(8, 0, false, -1, -1);
    b->ActiveSunEffect();
    EXPECT_FALSE(b->sunPart->activeSelf());
    b->ActiveSunFireEffect();
    EXPECT_EQ(calls, (std::vector<std::string>{"earth", "earthfire"}));
    Bubble::effectHooks = {};
}

TEST_F(BubbleTest, TutorialTextsByFieldName) {
    struct Case { const char* name; const char* text; };
    // Texts are compared letter for letter, so any change of wording has to be made here as well.
    // An empty text belongs to a known field; only an unknown name gives no value.
    const Case cases[] = {
        {"tutorial_1_1_1", "Tab where you want to throw!"},
        {"tutorial_1_5_1", "Fill landterns by popping or dropping bubbles of that color!"},
        {"tutorial_2_3_2", "The Super Aim gives you more precise aiming, even off wall bounces!"},
        {"tutorial_2_7_3", "The more landterns you combine, the bigger the blast!"},
        {"tutorial_2_8_2", "Tab the lantern to active Sun!"},
        {"tutorial_4_1_1", "Avoid Spike Bubbles - They will pop any unmatched bubbles that touch them!"},
        {"tutorial_22_1_1", "Woah, look! New Bubble colors , Pop them!"},
        {"tutorial_1_1_3", ""},
        {"tutorial_47_1_1", ""},
    };
    for (const Case& c : cases) {
        auto text = templates->GetTutorialText(c.name);
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(*text, c.text) << c.name;
        EXPECT_EQ(templates->GetTutorialDesc(c.name), text);
    }
    for (const char* missing : {"tutorial_2_4_3", "tutorial_99_1_1", "", "TUTORIAL_1_1_1"})
        EXPECT_FALSE(templates->GetTutorialText(missing).has_value()) << missing;
}

TEST_F(BubbleTest, TutorialIndexLookups) {
    // The first name is listed twice to show that the lowest index is returned.
    templates->TutorialList = {"tutorial_1_1_1", "tutorial_1_2_1", "tutorial_1_1_1"};
    EXPECT_EQ(BubbleTemplateManager::GetIndexOf("tutorial_1_2_1"), 1);
    EXPECT_EQ(templates->IndexOf("tutorial_1_1_1"), 0);
    EXPECT_EQ(templates->IndexOf("tutorial_9_9_9"), -1);
    lp::GameObject::Destroy(templates->gameObject());
    Frame();
    // The static lookup goes through the living manager and answers -1 without one.
    EXPECT_EQ(BubbleTemplateManager::GetIndexOf("tutorial_1_2_1"), -1);
}

TEST_F(BubbleTest, SpriteManagerServesColoursZeroToFour) {
    for (int id = -1; id <= 6; ++id) {
        auto sprite = SpriteManager::GetSprite(id);
        EXPECT_EQ(sprite != nullptr, id >= 0 && id <= 4) << id;
    }
    // Two codes sharing one sprite would still pass the null checks above, so the five are also
    // counted as distinct.
    std::set<lp::Sprite*> distinct;
    for (int id = 0; id <= 4; ++id) distinct.insert(SpriteManager::GetSprite(id).get());
    EXPECT_EQ(distinct.size(), 5u);
    lp::GameObject::Destroy(sprites->gameObject());
    Frame();
    EXPECT_EQ(SpriteManager::GetSprite(0), nullptr);
}
