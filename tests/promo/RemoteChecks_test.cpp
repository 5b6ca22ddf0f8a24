// What the game checks before it uses anything a configuration document
// names: links, picture addresses and picture bytes; the settings file; the
// shared coin and free-coin helpers.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "common/TempDir.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/EnginePrefs.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/PixelCanvas.h"
#include "platform/Resources.h"
#include "platform/UIText.h"
#include "promo/NuvoLib.h"
#include "promo/RemotePicture.h"
#include "promo/RemoteSettings.h"
#include "promo/RemoteUrl.h"

namespace {

// Exercises the gates that outside data has to pass, from link text and picture addresses to
// picture bytes and the settings file, and then the coin helpers of NuvoLib. The checks on links
// and pictures are plain calls without state. The settings and coin tests depend on process-wide
// state (the data path, the stored preferences, the NuvoLib singleton), so their fixtures point it
// at a temporary directory and put it back afterwards.
TEST(RemoteUrlCheck, OnlyPlainWebAndStoreLinksPass) {
    // Each pair holds a link and whether it must pass. The scheme is compared without regard to
    // case, in both directions: "HTTPS" passes and "FILE" does not. Two slashes and something
    // after them are required. Blanks, quotes, shell characters and non-ASCII bytes are refused
    // wherever they stand, and so is the last link, 8 + 3000 = 3008 characters long.
    const std::vector<std::pair<std::string, bool>> links = {
        {"https://apps.example.test/a?id=1&ref=x", true},
        {"http://127.0.0.1:8080/p", true},
        {"HTTPS://EXAMPLE.TEST", true},
        {"market://details?id=com.lanternpop.game", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.test/a", false},
        {"https://", false},
        {"https:example.test", false},
        {"https://a.test/$(reboot)", false},
        {"https://a.test/`id`", false},
        {"https://a.test/x;reboot", false},
        {"https://a.test/x|sh", false},
        {"https://a.test/a b", false},
        {"https://a.test/\n", false},
        {"https://a.test/'q'", false},
        {"https://a.test/\xC3\xA9", false},
        {"--help", false},
        {"https://" + std::string(3000, 'a'), false},
    };
    // The check returns the reason for refusing, so an empty text means that the link passed.
    for (const auto& [url, ok] : links) EXPECT_EQ(RemoteUrl::CheckLink(url).empty(), ok) << url;
    EXPECT_FALSE(RemoteUrl::CheckPicture("market://details?id=x").empty()) << "pictures come over the web only";
    EXPECT_TRUE(RemoteUrl::CheckPicture("http://127.0.0.1/p.png").empty());
}

TEST(RemoteUrlCheck, ThreeLetterExtensionsOnly) {
    // Only what follows the last dot counts, and it must be three characters long. "x.png?v=12"
    // fails because "png?v=12" has eight, while the earlier dot in "a.b/c.bmp" does no harm.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"http://a.test/p.png", true}, {"http://a.test/p.jpg", true}, {"http://a.test/p.jpeg", false},
        {"http://a.test/p.gz", false}, {"http://a.test/p", false} /* the last dot is followed by "test/p" */, {"noext", false},
        {"http://a.test/x.png?v=12", false}, {"http://a.test/a.b/c.bmp", true},
    };
    for (const auto& [url, want] : cases) {
        EXPECT_EQ(RemoteUrl::HasThreeLetterExtension(url), want) << url;
    }
}

// Builds a real PNG of the given size in memory, so no picture files are needed. It uses EXPECT
// because ASSERT returns without a value and can't stand in a function that returns a string.
std::string Png(int w, int h) {
    lp::PixelCanvas c(w, h);
    c.Clear(lp::Color::Hex(0x3366cc));
    auto t = c.ToTexture();
    std::string png, error;
    EXPECT_TRUE(lp::Image::EncodePNG(t->pixels(), w, h, png, error)) << error;
    return png;
}

TEST(RemotePictureCheck, DecodesOnlyPicturesOfASaneSize) {
    std::string error;
    // Width and height differ, so swapping them would be noticed.
    auto ok = RemotePicture::DecodeChecked(Png(12, 7), error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->width(), 12);
    EXPECT_EQ(ok->height(), 7);

    // A header claiming 100000 x 100000 pixels is refused before any decoding.
    std::string huge = Png(4, 4);
    for (int i = 0; i < 2; ++i) {
        const uint32_t v = 100000;
        // In a PNG the width starts at byte 16, after the 8-byte signature, the 4-byte chunk
        // length and the 4 bytes "IHDR"; the height follows at byte 20. Both are big-endian:
        // 100000 is 0x000186A0, written as 00 01 86 A0.
        for (int b = 0; b < 4; ++b) huge[16 + 4 * i + b] = static_cast<char>((v >> (24 - 8 * b)) & 0xff);
    }
    EXPECT_FALSE(RemotePicture::DecodeChecked(huge, error));
    EXPECT_NE(error.find("100000x100000"), std::string::npos) << error;

    // The JPEG start needs its explicit length of 10, since it contains a zero byte that would
    // otherwise end the text. The PNG cut to 30 bytes still has its complete size fields but no
    // pixel data.
    for (const std::string& bytes : {std::string(), std::string("<html>not a picture</html>"),
                                     std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), Png(4, 4).substr(0, 30)}) {
        // Without clearing, the message of the previous round would satisfy the check below.
        error.clear();
        EXPECT_FALSE(RemotePicture::DecodeChecked(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

// Gives each test an empty data directory. TearDown drops the path before dir_ is destroyed, so
// the storage does not keep pointing at it.
class RemoteSettingsFile : public ::testing::Test {
protected:
    void SetUp() override { lp::Storage::SetPersistentDataPath(dir_.path()); }
    void TearDown() override { lp::Storage::SetPersistentDataPath(""); }
    lp::test::TempDir dir_;
};

TEST_F(RemoteSettingsFile, AddressesAreOffUnlessSet) {
    EXPECT_FALSE(RemoteSettings::Load().AnyAddress()) << "no file";
    // Only the "config" object is read; "other" beside it is ignored. The time is given in seconds
    // and comes back in milliseconds, 2 as 2000.
    dir_.Write("settings.json", R"({"other": 1, "config": {"moreAppUrl": "http://h/m", "pictureBytes": 4096, "seconds": 2}})");
    RemoteSettings s = RemoteSettings::Load();
    EXPECT_EQ(s.moreAppUrl, "http://h/m");
    EXPECT_EQ(s.fullScreenUrl, "");
    EXPECT_EQ(s.PictureLimits().maxBodyBytes, 4096u);
    EXPECT_EQ(s.DocumentLimits().totalTimeoutMs, 2000);

    // Capturing starts here and covers the remaining loads, the broken file included.
    lp::LogCapture log;
    dir_.Write("settings.json", R"({"config": {"rateUrl": 3, "freeCoinUrl": "http://h/f", "seconds": -1, "bogus": 1}})");
    s = RemoteSettings::Load();
    EXPECT_EQ(s.rateUrl, "");
    EXPECT_EQ(s.freeCoinUrl, "http://h/f") << "the good keys still apply";
    // A negative time is refused, and the value falls back to that of a freshly made object.
    EXPECT_EQ(s.seconds, RemoteSettings{}.seconds);
    EXPECT_TRUE(log.Contains("config.rateUrl")) << log.Text();
    EXPECT_TRUE(log.Contains("config.bogus")) << log.Text();

    dir_.Write("settings.json", "{broken");
    EXPECT_FALSE(RemoteSettings::Load().AnyAddress());
    EXPECT_TRUE(log.Contains("settings.json")) << log.Text();

    // The base ends in a slash, yet the addresses built from it must contain only one.
    s.UseServer("http://127.0.0.1:9/");
    EXPECT_EQ(s.fullScreenUrl, "http://127.0.0.1:9/fullscreen");
    EXPECT_EQ(s.freeCoinUrl, "http://127.0.0.1:9/freecoin");
}

class Coins : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lp::Storage::SetPersistentDataPath(dir_.path());
        Utilities::PlayerPrefs::ResetForTests();
        NuvoLib::Get().Reset();
    }
    // Closes the preferences while the data path still names the temporary directory. The network
    // override is removed as well, because it would otherwise carry over into later tests.
    void TearDown() override {
        NuvoLib::Get().Reset();
        lp::Network::SetReachableOverride(std::nullopt);
        lp::EnginePrefs::Close();
        Utilities::PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
        EngineTest::TearDown();
    }
    // Reads the stored value rather than a label, so the tests see what would survive a restart.
    static int Balance() { return lp::EnginePrefs::GetInt(PrefKeys::COIN.name); }
    lp::test::TempDir dir_;
};

TEST_F(Coins, AddCoinStoresAtOnceAndCountsTheLabelsUp) {
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, 7);
    auto* label = lp::GameObject::Create("Coins")->AddComponent<lp::UIText>();
    label->text = "7";
    NuvoLib::Get().coinNumbers.push_back(label);
    NuvoLib::Get().AddCoin(3);
    EXPECT_EQ(Balance(), 10) << "stored before any animation";
    // The label climbs one coin at a time from 7: unchanged after Frame(20), at 8 after Frame(15)
    // more, and at the stored 10 after Frame(30) more.
    Frame(20);
    EXPECT_EQ(label->text, "7") << "half a second before counting";
    Frame(15);
    EXPECT_EQ(label->text, "8");
    Frame(30);
    EXPECT_EQ(label->text, "10");

    NuvoLib::Get().AddCoin(-50);
    EXPECT_EQ(Balance(), 10) << "a negative reward takes nothing";
    // One below the maximum plus 5 would overflow an int; the sum has to stop at INT_MAX.
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, INT_MAX - 1);
    NuvoLib::Get().AddCoin(5);
    EXPECT_EQ(Balance(), INT_MAX) << "the balance does not wrap";
}

TEST_F(Coins, FreeCoinsNeedANetworkAndSomethingUnpaid) {
    NuvoLib& n = NuvoLib::Get();
    n.rewardInfo.rate_reward = {"https://rate", 40};
    lp::Network::SetReachableOverride(false);
    EXPECT_FALSE(n.CheckFreeCoinAvailable()) << "offline, even with rewards set";
    lp::Network::SetReachableOverride(true);
    EXPECT_TRUE(n.CheckFreeCoinAvailable());
    // Takes the rating reward out of the count; with no install offers yet, nothing payable is
    // left.
    Utilities::PlayerPrefs::SetBool(PrefKeys::RATED.name, true);
    EXPECT_FALSE(n.CheckFreeCoinAvailable()) << "already rated, nothing to install";
    // The last field is the reward: A pays 0 and B pays 30, so only B makes an offer worth
    // showing.
    n.InstallApp = {{0, "A", "", "https://i/a.png", "https://s/a", 0}, {1, "B", "", "https://i/b.png", "https://s/b", 30}};
    EXPECT_TRUE(n.checkAllAppInstall());
    EXPECT_TRUE(n.CheckFreeCoinAvailable());
    // The mark is stored under the install address, not under the id or name. With B marked, only
    // the offer paying 0 remains.
    lp::EnginePrefs::SetInt(PrefKeys::INSTALLED.For("https://s/b"), 1);
    EXPECT_FALSE(n.checkAllAppInstall()) << "the unpaid one pays nothing";
}

}  // namespace
