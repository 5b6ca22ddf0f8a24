// The share button: a PNG of the screen in the data folder, named by the
// local time, and the message that goes with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "common/TempDir.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "platform/VideoFactory.h"
#include "play/EndToEndFixture.h"
#include "promo/NuvoLib.h"
#include "scenes/UiBuild.h"
#include "share/ShareScreenshot.h"

namespace {

// Checks that pressing the share button saves the screen as a PNG named by the local time, first
// on a lone button and then in the real game. The Share tests draw to an offscreen 540 by 960
// backend and replace the clock, so exact file names can be expected. Each press is followed by a
// frame before the folder is read. The last test starts the game binary as a separate process,
// which the replaced clock cannot reach, so there the name is only matched against a pattern.
std::vector<std::string> Pngs(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    // Directory iteration has no defined order. Sorting makes the comparisons stable, and with
    // these names it is also the order in time.
    std::sort(names.begin(), names.end());
    return names;
}

// Fixture with one share button on a bare canvas. The clock hook and the video backend outlive a
// single test if left alone, so TearDown puts both back.
class Share : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lp::Storage::SetPersistentDataPath(dir_.path());
        std::string error;
        auto video = lp::CreateVideoBackend(lp::VideoMode::Offscreen, 540, 960, error);
        ASSERT_TRUE(video) << error;
        lp::Engine::Get().SetVideo(std::move(video));
        NuvoLib::Get().packageName = "com.lanternpop.game";
        // Captures the fixture and reads now_ at the moment of the call, so a test moves the clock
        // just by changing a field.
        ShareScreenshot::localTime = [this] { return now_; };
        now_ = std::tm{};
        // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026 and the
        // file name becomes 2026-12-24-090507.png.
        now_.tm_year = 126, now_.tm_mon = 11, now_.tm_mday = 24, now_.tm_hour = 9, now_.tm_min = 5, now_.tm_sec = 7;
        lp::Transform* canvas = uibuild::ScreenCanvas("Test", 0)->transform();
        share_ = ShareScreenshot::AddButton(canvas, {0.5f, 0.5f}, {0, 0});
        Frame(1);
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        ShareScreenshot::localTime = nullptr;
        lp::Engine::Get().SetVideo(std::make_unique<lp::NullVideoBackend>());
        NuvoLib::Get().Reset();
        EngineTest::TearDown();
        lp::Storage::SetPersistentDataPath("");
    }
    std::tm now_{};
    ShareScreenshot* share_ = nullptr;
    lp::test::TempDir dir_;
};

TEST_F(Share, TheButtonWritesThePictureAndShowsWhereItWent) {
    share_->ButtonShare();
    Frame(1);
    // Comparing the whole list also proves that no second PNG was written.
    ASSERT_EQ(Pngs(dir_.path()), std::vector<std::string>{"2026-12-24-090507.png"});
    std::string error;
    auto picture = lp::Image::Decode(dir_.Read("2026-12-24-090507.png"), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);
    EXPECT_EQ(share_->form.field, "image");
    // The form carries a fixed file name, unlike the file on disk, but the bytes of both must be
    // the same.
    EXPECT_EQ(share_->form.fileName, "InteractiveConsole.png");
    EXPECT_EQ(share_->form.bytes, dir_.Read("2026-12-24-090507.png"));
    EXPECT_EQ(share_->mensaje, "https://play.google.com/store/apps/details?id=com.lanternpop.game");
    ASSERT_TRUE(share_->savedPanel->activeSelf());
    std::string shown = share_->savedText->text;
    std::erase(shown, '\n');  // long lines are broken to fit the panel
    EXPECT_NE(shown.find(dir_ / "2026-12-24-090507.png"), std::string::npos) << shown;
    EXPECT_NE(shown.find(share_->mensaje), std::string::npos) << shown;
}

// Four presses leave three files. Two share the second 09:05:07, the third falls on 09:05:08, and
// the fourth on 23:05:08 because the changed second stays in now_.
TEST_F(Share, OneFilePerSecondAndNoneDeleted) {
    share_->ButtonShare();
    Frame(1);
    share_->ButtonShare();
    Frame(1);
    EXPECT_EQ(Pngs(dir_.path()).size(), 1u) << "the same second overwrites";
    now_.tm_sec = 8;
    share_->ButtonShare();
    Frame(1);
    now_.tm_hour = 23;
    share_->ButtonShare();
    Frame(1);
    EXPECT_EQ(Pngs(dir_.path()), (std::vector<std::string>{"2026-12-24-090507.png", "2026-12-24-090508.png",
                                                           "2026-12-24-230508.png"}));
}

TEST_F(Share, WithoutAPictureToReadNothingIsWritten) {
    // Takes the place of the offscreen backend from SetUp, so the press finds no picture to read
    // back.
    lp::Engine::Get().SetVideo(std::make_unique<lp::NullVideoBackend>());
    // Has to exist before the press to catch the message it logs.
    lp::LogCapture log;
    share_->ButtonShare();
    Frame(1);
    EXPECT_TRUE(Pngs(dir_.path()).empty());
    EXPECT_TRUE(share_->lastFile.empty());
    EXPECT_TRUE(log.Contains("could not be read")) << log.Text();
    EXPECT_TRUE(share_->savedPanel->activeSelf()) << "the player is told";
}

// The argument says whether the game is visible: false sets the time scale to 0 and true brings it
// back to 1.
TEST_F(Share, HiddenGameStopsTime) {
    share_->OnHideGame(false);
    EXPECT_EQ(lp::Time::timeScale(), 0.0f);
    share_->OnHideGame(true);
    EXPECT_EQ(lp::Time::timeScale(), 1.0f);
}

// In the game: after a won level the win menu's share button, pressed
// through the normal input path, leaves a PNG named by the local time.
class ShareInGame : public endtoend::EndToEnd {};

TEST_F(ShareInGame, WinMenuShareButtonSavesTheScreen) {
    WriteLevels(endtoend::OneColour({{{4, 8, 0, -1, -1}}, {{5, 8, 0, 51, -1}}, {{6, 8, 0, -1, -1}}, {{7, 8, 0, -1, -1}}}, 1));
    // The interstitial before the win menu has tests of its own.
    dir_.Write("data/ads.json", R"({"interstitial": false})");
    // The shot is fired at frame 400 and the button is tapped at frame 1300, once the level is won
    // and the menu is up. The run ends at frame 1330, which leaves 30 frames for the file to be
    // written.
    dir_.Write("input.txt", "400 shoot 90\n1300 tap ShareButton\n");
    // The error stream goes to a file because it serves twice: as the message of a failed check
    // and as the log searched for the saved line below.
    std::string cmd = endtoend::Quoted(LP_BINARY) + " --headless --level 1 --frames 1330 --screenshot " +
                      endtoend::Quoted(dir_ / "shot.png") + "@1330 --assets " + endtoend::Quoted(dir_ / "assets") +
                      " --data-dir " + endtoend::Quoted(dir_ / "data") + " --input " + endtoend::Quoted(dir_ / "input.txt") +
                      " >/dev/null 2>" + endtoend::Quoted(dir_ / "err");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << dir_.Read("err");
    const std::vector<std::string> shots = Pngs(dir_ / "data");
    ASSERT_EQ(shots.size(), 1u) << dir_.Read("err");
    // The run uses the real clock, so only the shape is checked: four, two, two and six digits, as
    // in 2026-12-24-090507.png.
    EXPECT_TRUE(std::regex_match(shots[0], std::regex(R"(\d{4}-\d{2}-\d{2}-\d{6}\.png)"))) << shots[0];
    std::string error;
    auto picture = lp::Image::Decode(dir_.Read("data/" + shots[0]), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 540);
    EXPECT_NE(dir_.Read("err").find("Share: screenshot saved to"), std::string::npos);
    // Keeps the pictures for viewing when the variable names a folder. Without overwrite_existing
    // a second run would throw on the files of the first.
    if (const char* keep = std::getenv("LP_KEEP_SHOTS")) {
        std::filesystem::copy_file(dir_ / "shot.png", std::string(keep) + "/share-saved.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(dir_ / ("data/" + shots[0]), std::string(keep) + "/share-capture.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
