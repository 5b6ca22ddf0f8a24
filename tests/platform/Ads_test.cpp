/*
 * Drives the simulated ad service with queued mouse input and counted frames, and watches what
 * reaches the caller and the game behind the ad. A full-screen ad takes the pointer while it is
 * up, and the reward callback runs when the video is closed, saying whether it was watched to the
 * end. Settings decide whether a show request does anything; they come from a JSON file or are
 * changed on the running service. The last test replaces the global service while an ad is up and
 * checks that the old one lets go of the input.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "common/TempDir.h"
#include "platform/AdService.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using namespace lp;

namespace {

// calls is kept apart from completed, so a callback that did not run can be told from one that
// reported false.
struct Result {
    int calls = 0;
    bool completed = false;
    std::string network;
};

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads.Initialize();
    }
    // Press and release are queued together and two frames are run to process them. Ad and game
    // take the press from the same input, which is why the tests can see who got it.
    void Press(Vector2 at) {
        Input::QueueMouseButton(0, true, at);
        Input::QueueMouseButton(0, false, at);
        Frame(2);
    }
    Vector2 CloseCenter() const { return ads.closeButtonRect().Center(); }
    AdsTest() : ads(AdSettings{}) {}
    SimulatedAdService ads;
};

TEST_F(AdsTest, RewardedVideoClosedEarlyReportsNotCompleted) {
    Result r;
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo([&](bool done, const std::string& net) { ++r.calls; r.completed = done; r.network = net; });
    EXPECT_TRUE(ads.IsShowingFullScreen());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "one at a time";
    // One second at 60 frames a second, well short of the full video. The close button already
    // works, but closing now must report false.
    Frame(60);
    Press(CloseCenter());
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.network, "Simulated");
    EXPECT_FALSE(ads.IsShowingFullScreen());
}

TEST_F(AdsTest, RewardedVideoWatchedToTheEndReportsCompletedOnce) {
    Result r;
    ads.ShowRewardedVideo([&](bool done, const std::string&) { ++r.calls; r.completed = done; });
    // 301 frames are just over five seconds; the extra frame keeps rounding in the summed frame
    // times from leaving the video short of its end.
    Frame(5 * 60 + 1);
    EXPECT_EQ(r.calls, 0) << "the callback runs when the video closes";
    Press(CloseCenter());
    // The video is already closed, so this second press must not run the callback again.
    Press(CloseCenter());
    EXPECT_EQ(r.calls, 1);
    EXPECT_TRUE(r.completed);
}

TEST_F(AdsTest, FullScreenAdSwallowsGamePointerInput) {
    struct Counter : Component {
        int downs = 0;
        // The bool adds 0 or 1 per frame, so downs counts the presses the game itself got to see.
        void Update() override { downs += Input::GetMouseButtonDown(0); }
    };
    Counter* c = GameObject::Create("c")->AddComponent<Counter>();
    ads.ShowInterstitial();
    Press({10, 10});
    Press(CloseCenter());  // countdown not over: stays up
    EXPECT_TRUE(ads.IsShowingFullScreen());
    EXPECT_EQ(c->downs, 0);
    // 180 frames, on top of those run by the presses above, bring the countdown to its end, and
    // the close button takes effect.
    Frame(3 * 60);
    Press(CloseCenter());
    EXPECT_FALSE(ads.IsShowingFullScreen());
    Press({10, 10});
    // One in total: the press that closed the ad was swallowed too, and the one after it came
    // through.
    EXPECT_EQ(c->downs, 1);
}

TEST_F(AdsTest, AvailabilityFollowsSettings) {
    // settings() gives access to the live settings, so a change counts from the next show request
    // without initialising again.
    ads.settings().rewardedAvailable = false;
    ads.settings().bannerAvailable = false;
    Result r;
    ads.ShowRewardedVideo([&](bool, const std::string&) { ++r.calls; });
    EXPECT_FALSE(ads.IsShowingFullScreen());
    ads.ShowBanner(BannerPosition::Top, BannerType::Smart);
    EXPECT_FALSE(ads.IsBannerOnScreen());
    ads.settings().bannerAvailable = true;
    ads.ShowBanner(BannerPosition::Top, BannerType::Smart);
    EXPECT_TRUE(ads.IsBannerOnScreen());
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerOnScreen());
    // A refused video does not run its callback, so callers must not wait for an answer when none
    // is available.
    EXPECT_EQ(r.calls, 0);
}

TEST_F(AdsTest, SettingsFileIsReadAndBadKeysAreNamed) {
    test::TempDir dir;
    Storage::SetPersistentDataPath(dir.path());
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // Load reads it. "banner" has the wrong type and "colour" is no known key: both are named in
    // the log, while the good keys still apply.
    std::ofstream(dir / "ads.json") << R"({"rewarded": false, "rewardedSeconds": 2, "network": "Test", "banner": "yes", "colour": 1})";
    LogCapture log;
    AdSettings s = AdSettings::Load();
    EXPECT_FALSE(s.rewardedAvailable);
    EXPECT_FLOAT_EQ(s.rewardedSeconds, 2);
    EXPECT_EQ(s.networkName, "Test");
    EXPECT_TRUE(s.bannerAvailable);
    EXPECT_TRUE(log.Contains("\"banner\""));
    EXPECT_TRUE(log.Contains("\"colour\""));
    std::ofstream(dir / "ads.json") << "{broken";
    // The file cannot be parsed, so the defaults return: rewarded was false in the previous file
    // and is true again.
    EXPECT_TRUE(AdSettings::Load().rewardedAvailable);
    Storage::SetPersistentDataPath("");
}

using AdServiceLifetime = EngineTest;

TEST_F(AdServiceLifetime, ReplacedServiceStopsTakingInput) {
    struct Counter : Component {
        int downs = 0;
        void Update() override { downs += Input::GetMouseButtonDown(0); }
    };
    Counter* c = GameObject::Create("c")->AddComponent<Counter>();
    AdService::Set(std::make_unique<SimulatedAdService>(AdSettings{}));
    AdService::Get().Initialize();
    AdService::Get().ShowInterstitial();
    // Makes sure an ad really holds the input before the service is replaced; otherwise the last
    // check would prove nothing.
    ASSERT_TRUE(AdService::Get().IsShowingFullScreen());
    // The old service (and its interstitial) is gone; the new one has not been initialised.
    AdService::Set(std::make_unique<SimulatedAdService>(AdSettings{}));
    Input::QueueMouseButton(0, true, {10, 10});
    Input::QueueMouseButton(0, false, {10, 10});
    Frame(2);
    EXPECT_EQ(c->downs, 1) << "nothing may swallow the press any more";
    // The service is global, so it is taken out again before the next test.
    AdService::Set(nullptr);
}

}  // namespace
