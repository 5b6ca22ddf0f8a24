// Scripted taps on named controls and the list of controls on screen.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "UiFixture.h"
#include "platform/AdService.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "platform/TapControls.h"
#include "platform/TapTarget.h"

using namespace lp;

namespace {

class TapTest : public UiTest {
protected:
    // Feeds the script before each frame so that the frame sees its input. Frame numbers in the
    // text count from 1 again on every call, whatever ran before. A parse failure ends only this
    // helper, not the calling test.
    void Run(const std::string& text, int frames) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(text, error)) << error;
        for (int f = 1; f <= frames; ++f) {
            script.Feed(f);
            Frame();
        }
    }
};

// The script names a control and the click has to arrive through pointer input, so a handler count
// on both buttons shows that the tap hit the right place. The spare frames leave time for press,
// hold and release.
TEST_F(TapTest, TapClicksTheNamedButtonThroughThePointerPath) {
    Canvas* canvas = MakeCanvas();
    int a = 0, b = 0;
    MakeButton(canvas->transform(), {-150, 200}, "PlayButton")->onClick = [&] { ++a; };
    MakeButton(canvas->transform(), {150, -200}, "BackButton")->onClick = [&] { ++b; };
    Run("2 tap BackButton\n", 40);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// Each button but the first fails for one reason of its own, so a name that wrongly turns up in
// the list points at the check that broke.
TEST_F(TapTest, ControlsOnScreenExcludeHiddenDisabledCoveredAndOffScreenButtons) {
    Canvas* canvas = MakeCanvas();
    MakeButton(canvas->transform(), {0, 300}, "Visible");
    MakeButton(canvas->transform(), {0, 100}, "Inactive")->gameObject()->SetActive(false);
    MakeButton(canvas->transform(), {0, -100}, "NotInteractable")->interactable = false;
    MakeButton(canvas->transform(), {0, 2000}, "OffScreen");
    MakeButton(canvas->transform(), {-200, -300}, "Covered");
    // A popup on a later canvas covering the last one.
    Canvas* popup = MakeCanvas(10);
    MakeRect(popup->transform(), "Panel", {-200, -300}, {160, 160})->gameObject()->AddComponent<UIImage>();
    Frame();
    EXPECT_EQ(TapControls::Visible(), (std::vector<std::string>{"Visible"}));

    // Being named in a script does not let a tap reach through the popup: the covered button is
    // reported just like one that does not exist, and its handler stays silent.
    int covered = 0;
    GameObject::Find("Covered")->GetComponent<UIButton>()->onClick = [&] { ++covered; };
    LogCapture log;
    Run("1 tap Covered\n2 tap Missing\n", 40);
    EXPECT_EQ(covered, 0);
    EXPECT_TRUE(log.Contains("no control named \"Covered\""));
    EXPECT_TRUE(log.Contains("no control named \"Missing\" is on screen at frame 2"));
}

TEST_F(TapTest, WorldTargetsArePressedAtTheirScreenPointAndFollowTheirCondition) {
    test::MakeCamera();
    GameObject* lantern = GameObject::Create("bottleRed");
    lantern->transform()->localPosition = {1, -2, 0};
    bool ready = false;
    lantern->AddComponent<TapTarget>()->interactable = [&] { return ready; };
    Frame();
    Vector2 p;
    EXPECT_FALSE(TapControls::Find("bottleRed", p));
    ready = true;
    // No frame runs after the flag changes, so the condition has to be asked at the time of the
    // call, not remembered from the last frame.
    ASSERT_TRUE(TapControls::Find("bottleRed", p));
    const Vector3 expect = Camera::main()->WorldToScreenPoint({1, -2, 0});
    EXPECT_FLOAT_EQ(p.x, expect.x);
    EXPECT_FLOAT_EQ(p.y, expect.y);

    // The press lands at that point, is held a frame and released on the next.
    Run("1 tap bottleRed\n", 1);
    // Run fed a single frame and its script is gone by now, so the hold and the release below must
    // come about without any further Feed.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, expect.x);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// The list is sorted and names appear once: HomeButton is made last but comes first, and the two
// PauseButtons share one entry.
TEST_F(TapTest, StateDumpListsTheControls) {
    StateDump::Clear();
    Canvas* canvas = MakeCanvas();
    MakeButton(canvas->transform(), {0, 0}, "PauseButton");
    MakeButton(canvas->transform(), {0, 200}, "PauseButton");
    MakeButton(canvas->transform(), {0, -200}, "HomeButton");
    Frame();
    EXPECT_NE(StateDump::Build().find("\"controls\":[\"HomeButton\",\"PauseButton\"]"), std::string::npos)
        << StateDump::Build();
}

TEST_F(TapTest, AFullScreenAdLeavesOnlyItsCloseControlOnceItCanBePressed) {
    // The raw pointer is taken before the move, since the service's ownership passes to AdService
    // and owned is empty afterwards.
    auto owned = std::make_unique<SimulatedAdService>(AdSettings{});
    SimulatedAdService* ads = owned.get();
    AdService::Set(std::move(owned));
    ads->Initialize();
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas->transform(), {0, 0}, "NextButton")->onClick = [&] { ++clicks; };
    ads->ShowInterstitial();
    Frame();
    EXPECT_TRUE(TapControls::Visible().empty()) << "the ad covers the button and cannot be closed yet";
    Frame(3 * 60);
    EXPECT_EQ(TapControls::Visible(), (std::vector<std::string>{"AdClose"}));
    // Four frames cover the press, the hold and the release. The button under the ad is listed
    // again afterwards, yet its count must still be zero.
    Run("1 tap AdClose\n", 4);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_EQ(TapControls::Visible(), (std::vector<std::string>{"NextButton"}));
    EXPECT_EQ(clicks, 0) << "the press that closed the ad reached nothing else";
    // The service is global, so it is taken out again to keep later tests from meeting this ad.
    AdService::Set(nullptr);
}

// Both no name and a second name are refused at parse time, before any frame is fed.
TEST_F(TapTest, TapNeedsExactlyOneName) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse("3 tap\n", error));
    EXPECT_NE(error.find("expected tap NAME"), std::string::npos) << error;
    EXPECT_FALSE(script.Parse("3 tap A B\n", error));
}

}  // namespace
