/*
 * Sends queued mouse and touch events through engine frames and checks which UI element takes
 * them, when a button's action runs and what the pointer is over. Press and Release each queue one
 * event and run one frame, so a Tap takes two frames. A button's action waits 18 frames after the
 * frame that handles the release, so the tests run further frames before they count clicks. The
 * press sound is shared by all buttons and its lambdas refer to locals of the test, which is why
 * the fixture clears it in TearDown.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/GraphicRaycaster.h"
#include "platform/ScreenFader.h"
#include "platform/UIText.h"
#include "platform/UiSystem.h"

using namespace lp;

namespace {

TEST_F(UiTest, ClickRunsActionEighteenFramesLaterAndPlaysSoundOnce) {
    int sounds = 0, clicks = 0;
    UIButton::SetPressSound([&] { ++sounds; });
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    b->onClick = [&] { ++clicks; };

    Press(At({10, 10}));
    EXPECT_TRUE(b->isPressed());
    EXPECT_NEAR(b->transform()->localScale.x, 0.92f, 1e-5f);
    // The sound belongs to a completed click, not to the press: it is still silent here and plays
    // in the release frame.
    EXPECT_EQ(sounds, 0);
    Release(At({10, 10}));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(clicks, 0);
    // The frame run inside Release is not part of the delay. 17 more frames leave the action
    // waiting and the next one, the 18th, runs it.
    Frame(17);
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 1);
    // Running well past the delay shows that neither the action nor the sound repeats.
    Frame(30);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 1);
    // The press pulse is over and the button is back at its own size.
    EXPECT_NEAR(b->transform()->localScale.x, 1, 1e-5f);
}

TEST_F(UiTest, ReleaseOutsideTheButtonDoesNotClick) {
    int sounds = 0, clicks = 0;
    UIButton::SetPressSound([&] { ++sounds; });
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    b->onClick = [&] { ++clicks; };
    Press(At({0, 0}));
    // The button reaches 50 units either side of its centre, so 200 is well outside it while the
    // mouse button is still held.
    Input::QueueMouseMove(At({200, 0}));
    Frame();
    EXPECT_NEAR(b->transform()->localScale.x, 1, 1e-5f) << "held look ends when the pointer leaves";
    Release(At({200, 0}));
    Frame(30);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, 0);
    EXPECT_FALSE(b->isPressed());
}

TEST_F(UiTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    Canvas* canvas = MakeCanvas();
    UIButton* a = MakeButton(canvas->transform(), {-100, 0}, "a");
    UIButton* b = MakeButton(canvas->transform(), {100, 0}, "b");
    int clicks = 0;
    // Both buttons share one counter, so a total of 0 covers the two of them.
    a->onClick = b->onClick = [&] { ++clicks; };
    Press(At({-100, 0}));
    Release(At({100, 0}));
    Frame(30);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, DisabledRaycasterBlocksClicks) {
    Canvas* canvas = MakeCanvas();
    auto* ray = canvas->gameObject()->AddComponent<GraphicRaycaster>();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    // The other tests here add no raycaster and still get clicks. One that is present but disabled
    // takes the whole canvas out of pointer handling, so the pointer does not count as over the UI
    // either.
    ray->SetEnabled(false);
    Tap(At({0, 0}));
    EXPECT_FALSE(UiSystem::IsPointerOverUI());
    Frame(30);
    EXPECT_EQ(clicks, 0);
    ray->SetEnabled(true);
    Tap(At({0, 0}));
    EXPECT_TRUE(UiSystem::IsPointerOverUI());
    Frame(30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ImageDrawnAboveButtonBlocksIt) {
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    // The cover spans x -20..80 and the button -50..50. Being the later sibling, the cover is
    // drawn on top and takes presses where they overlap, though it has no button of its own.
    auto* cover = MakeRect(canvas->transform(), "cover", {30, 0}, {100, 100})->gameObject()->AddComponent<UIImage>();
    Tap(At({20, 0}));  // under the cover
    Frame(30);
    EXPECT_EQ(clicks, 0);
    Tap(At({-40, 0}));  // the part of the button the cover leaves free
    Frame(30);
    EXPECT_EQ(clicks, 1);
    // The cover is still drawn, but presses now go through it to the button, so the same point
    // that was blocked before gives the second click.
    cover->raycastTarget = false;
    Tap(At({20, 0}));
    Frame(30);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, LabelInsideButtonPassesThePressToIt) {
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    // The label is a child drawn over the middle of the button, right where the tap lands.
    auto* label = MakeRect(b->transform(), "label", {0, 0}, {80, 40})->gameObject()->AddComponent<UIText>();
    label->text = "Play";
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    Tap(At({0, 0}));
    Frame(30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, NonInteractableButtonIgnoresPressesButStillBlocks) {
    int sounds = 0;
    UIButton::SetPressSound([&] { ++sounds; });
    Canvas* canvas = MakeCanvas();
    UIButton* below = MakeButton(canvas->transform(), {0, 0}, "below");
    // Both buttons fill the same square and this one is on top as the later sibling. A count of 0
    // means the tap did not fall through to the lower button; the later count of 1, not 2, means a
    // single button acted.
    UIButton* top = MakeButton(canvas->transform(), {0, 0}, "top");
    int clicks = 0;
    below->onClick = top->onClick = [&] { ++clicks; };
    top->interactable = false;
    Tap(At({0, 0}));
    Frame(30);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, 0);
    EXPECT_NEAR(top->transform()->localScale.x, 1, 1e-5f);
    top->interactable = true;
    Tap(At({0, 0}));
    Frame(30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TouchesPressAndClickLikeTheMouse) {
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    Input::QueueTouch(3, TouchPhase::Began, At({0, 0}));
    Frame();
    EXPECT_TRUE(b->isPressed());
    Input::QueueTouch(3, TouchPhase::Ended, At({5, 5}));
    // One frame handles the end of the touch and 18 more make up the delay. The finger lifts at a
    // slightly different point, which still counts because it is inside the button.
    Frame(19);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DeactivatingButtonBeforeTheDelayCancelsTheAction) {
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    Tap(At({0, 0}));
    // 5 frames is short of the 18, so the action is still waiting when the button goes inactive.
    Frame(5);
    b->gameObject()->SetActive(false);
    Frame(30);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, PointerOverUiOnlyOverRaycastTargets) {
    Canvas* canvas = MakeCanvas();
    MakeRect(canvas->transform(), "panel", {0, 0}, {100, 100})->gameObject()->AddComponent<UIImage>();
    Input::QueueMouseMove(At({10, 10}));
    Frame();
    EXPECT_TRUE(UiSystem::IsPointerOverUI());
    EXPECT_EQ(UiSystem::Raycast(At({10, 10}))->name, "panel");
    Input::QueueMouseMove(At({200, 200}));
    Frame();
    EXPECT_FALSE(UiSystem::IsPointerOverUI());
    // This point is inside the canvas but outside the panel's 50 unit reach: a canvas alone is not
    // something the pointer can hit.
    EXPECT_EQ(UiSystem::Raycast(At({200, 200})), nullptr);
}

TEST_F(UiTest, PointerOverUiFollowsTheUiUnderAStillPointer) {
    // The pointer rests (no press, no motion): what is under it is found
    // when asked, from the elements of that moment.
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas->transform(), "panel", {0, 0}, {100, 100})->gameObject();
    panel->AddComponent<UIImage>();
    panel->SetActive(false);
    // This is the only pointer event in the test. Later answers can change only because the panel
    // is switched on and off.
    Input::QueueMouseMove(At({10, 10}));
    Frame();
    EXPECT_FALSE(UiSystem::IsPointerOverUI());
    panel->SetActive(true);
    Frame();
    EXPECT_TRUE(UiSystem::IsPointerOverUI()) << "the panel opened under the pointer";
    EXPECT_TRUE(UiSystem::IsPointerOverUI()) << "asking again gives the same answer";
    panel->SetActive(false);
    Frame(3);
    EXPECT_FALSE(UiSystem::IsPointerOverUI()) << "the panel closed";
}

TEST_F(UiTest, ClicksWorkAgainAfterEngineShutdown) {
    MakeCanvas();
    // Shutdown happens with a canvas alive. The test keeps no pointer to it and builds a new
    // canvas and button afterwards, which must receive input as in a fresh run.
    Engine::Get().Shutdown();
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    Tap(At({0, 0}));
    Frame(20);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ScreenFaderFadesOnTopAndBlocksThePointer) {
    Canvas* canvas = MakeCanvas();
    UIButton* b = MakeButton(canvas->transform(), {0, 0});
    int clicks = 0, done = 0;
    b->onClick = [&] { ++clicks; };
    auto* fader = GameObject::Create("fader")->AddComponent<ScreenFader>();
    // Fading in starts fully opaque and goes down to 0, so alpha is 1 before a single frame has
    // run.
    fader->FadeIn(0.5f, [&] { ++done; });
    EXPECT_FLOAT_EQ(fader->alpha(), 1);
    DrawList list = Draw();
    // One command is the button's image and the other the fader's rectangle, which comes last so
    // that it covers everything. Once alpha is 0 the fader adds no command and one is left.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands.back().kind, DrawCommand::Kind::Rect);
    EXPECT_EQ(list.commands.back().size, (Vector2{540, 960}));

    Tap(At({0, 0}));
    Frame(15);
    EXPECT_EQ(clicks, 0) << "presses during the fade are swallowed";
    EXPECT_GT(fader->alpha(), 0);
    EXPECT_LT(fader->alpha(), 1);
    Frame(20);
    EXPECT_EQ(fader->alpha(), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Draw().commands.size(), 1u);
    Tap(At({0, 0}));
    Frame(20);
    // This also settles the first tap: had it reached the button, its action would have run by now
    // and the count would be 2.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
