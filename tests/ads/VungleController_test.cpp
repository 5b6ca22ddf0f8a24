// Rewarded videos pay coinAddVL only when watched to the end, exactly once,
// and the payment is stored before it is logged.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "../platform/EngineFixture.h"
#include "ads/AdPlacements.h"
#include "ads/VungleController.h"
#include "common/TempDir.h"
#include "persistence/PrefKeys.h"
#include "platform/AdService.h"
#include "platform/EnginePrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/UIText.h"
#include "promo/NuvoLib.h"

namespace {

// The fixture's rewarded video lasts one second, so the tests' 0.5 s viewing ends early and their
// 1.1 s viewing runs to completion. Preferences live in a temporary directory that belongs to the
// one test.
class RewardedVideo : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lp::Storage::SetPersistentDataPath(dir_.path());
        NuvoLib::Get().Reset();
        lp::AdSettings s;
        s.rewardedSeconds = 1;
        auto service = std::make_unique<lp::SimulatedAdService>(s);
        // Take the raw pointer before the move below hands ownership to AdService. It stays usable
        // until TearDown replaces the service with null.
        ads_ = service.get();
        lp::AdService::Set(std::move(service));
        ads_->Initialize();
        video_ = VungleController::Get();
        video_->coinAddVL = 10;
    }
    void TearDown() override {
        NuvoLib::Get().Reset();
        EngineTest::TearDown();
        lp::AdService::Set(nullptr);
        // Close the preferences while dir_ still exists: gtest destroys the fixture's members only
        // after TearDown has returned.
        lp::EnginePrefs::Close();
        lp::Storage::SetPersistentDataPath("");
    }
    static int Coins() { return lp::EnginePrefs::GetInt(PrefKeys::COIN.name); }
    // Frames are counted at 60 a second and cut to a whole number, so 0.5 gives 30 and 1.1 gives
    // 66. A failed ASSERT leaves only this helper, and the calling test carries on.
    void Watch(float seconds) {
        video_->StartVideo();
        ASSERT_TRUE(ads_->IsShowingFullScreen());
        Frame(static_cast<int>(seconds * 60));
        ads_->Close();
    }

    lp::test::TempDir dir_;
    lp::SimulatedAdService* ads_ = nullptr;
    VungleController* video_ = nullptr;
};

TEST_F(RewardedVideo, ClosedEarlyPaysNothingAndWatchedPaysOnce) {
    lp::LogCapture log;
    Watch(0.5f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(log.Contains("Closed rewarded from: Simulated -> Completed False")) << log.Text();
    Watch(1.1f);
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(log.Contains("-> Completed True")) << log.Text();
    ads_->Close();
    // Two more frames give anything deferred by the second Close a chance to pay, before the
    // balance is compared.
    Frame(2);
    EXPECT_EQ(Coins(), 10) << "closing again pays nothing more";
}

TEST_F(RewardedVideo, TwoVideosInARowPayTwiceAndTheLabelsCountUp) {
    auto* label = lp::GameObject::Create("Coins")->AddComponent<lp::UIText>();
    video_->CoinText.push_back(label);
    Watch(1.1f);
    Watch(1.1f);
    EXPECT_EQ(Coins(), 20);
    // The stored balance is checked straight after the videos, but the label needs time to count
    // up, so three seconds pass and only its final text is compared.
    Frame(60 * 3);
    EXPECT_EQ(label->text, "20");
}

TEST_F(RewardedVideo, NoRewardOrNoVideoMeansNothingShownOrPaid) {
    video_->coinAddVL = 0;
    EXPECT_FALSE(video_->CanOffer()) << "no watch-video button for a reward of 0";
    lp::LogCapture log;
    // A reward of 0 withdraws the offer, yet StartVideo itself still shows the video: Watch
    // asserts that it is on screen.
    Watch(1.1f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(log.Contains("Completed True")) << "still logged";

    video_->coinAddVL = 10;
    ads_->settings().rewardedAvailable = false;
    EXPECT_FALSE(video_->CanOffer());
    // Watch cannot be used here, because it asserts that a video is showing.
    video_->StartVideo();
    EXPECT_FALSE(ads_->IsShowingFullScreen());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(RewardedVideo, APaymentLoggedSurvivesAKillRightAfter) {
    // The pipe carries one byte, which tells the parent that the child has reached the payment's
    // log line.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The sink runs inside the logging call, so pause() holds the child at that very point. A
        // payment stored only after the log line would be lost to the SIGKILL, and the balance
        // check below would fail.
        lp::Log::SetSink([fd = fds[1]](lp::LogLevel, const std::string& line) {
            if (line.find("Rewarded video paid") != std::string::npos) {
                const char c = 'p';
                (void)!write(fd, &c, 1);
                pause();  // the parent kills the game here
            }
        });
        Watch(1.1f);
        // Reached only if no payment was logged. _exit skips destructors, so the child does not
        // delete the temporary directory that the parent still needs.
        _exit(3);
    }
    // Without this close the parent would hold a write end itself, and read would block forever
    // instead of returning 0 when the child exits without writing.
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1) << "the child never logged a payment";
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    // Drop whatever the parent has loaded, so that Coins() has to go back to what the child
    // stored.
    lp::EnginePrefs::Close();
    EXPECT_EQ(Coins(), 10) << "the balance the next run reads";
}

TEST_F(RewardedVideo, PlacementsFollowTheServicesAnswers) {
    lp::AdService& service = lp::AdService::Get();
    AdPlacements::LevelMapStart();
    EXPECT_TRUE(service.IsBannerOnScreen());
    AdPlacements::LevelMapStarted();
    EXPECT_FALSE(service.IsBannerOnScreen()) << "the map hides the banner the service has";
    // Bring the banner back first, so that leaving the endless game has something to hide.
    AdPlacements::LevelMapStart();
    AdPlacements::LeavingEndlessGame();
    EXPECT_FALSE(service.IsBannerOnScreen());
    AdPlacements::Victory();
    EXPECT_TRUE(service.IsShowingFullScreen());
    ads_->Close();
    ads_->settings().interstitialAvailable = false;
    AdPlacements::DefeatAnnouncement();
    EXPECT_FALSE(service.IsShowingFullScreen());
}

}  // namespace
