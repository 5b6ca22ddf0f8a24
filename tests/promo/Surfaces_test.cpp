// The promotion surfaces with configurations set in place: layout of the
// more-apps list, stars and cut texts, the install-to-earn payments, the
// automatic home promotions and the level advertisement button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "common/TempDir.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/Canvas.h"
#include "platform/EnginePrefs.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Network.h"
#include "platform/OpenURL.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "promo/HomePromotions.h"
#include "promo/InstallApp.h"
#include "promo/LevelAdsController.h"
#include "promo/MoreApp.h"
#include "promo/NuvoAdsController.h"
#include "promo/NuvoLib.h"
#include "promo/PromoUi.h"
#include "promo/SmartMoreApps.h"
#include "scenes/UiBuild.h"

namespace {

using lp::GameObject;

// Panels read their configuration straight from NuvoLib::Get(), so a test assigns the fields it
// needs first and builds afterwards. NuvoLib, isFirstTime, the network override and the launcher
// all live outside the fixture and outlast a test, which is why SetUp and TearDown both put them
// back.
class Surfaces : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The data path is moved to the temporary directory before any preference is reset or
        // read, so a test works on its own stored values.
        lp::Storage::SetPersistentDataPath(dir_.path());
        Utilities::PlayerPrefs::ResetForTests();
        NuvoLib::Get().Reset();
        // This flag is what limits the automatic promotions to one a run. It has to be true again
        // for each test, or the order of the tests would decide whether a panel opens.
        NuvoAdsController::isFirstTime = true;
        lp::Network::SetReachableOverride(true);
        // Stands in for the platform's way of opening a link: the last argument, the link itself,
        // is recorded and the launch is reported as successful. A link the game refuses beforehand
        // never gets here, so the size of `opened` also tells refusals apart.
        lp::Platform::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        canvas_ = uibuild::ScreenCanvas("Test", 0)->transform();
    }
    void TearDown() override {
        // The launcher set in SetUp holds `this`, so it must be replaced before the fixture is
        // destroyed.
        lp::Platform::SetLauncher({});
        lp::Network::SetReachableOverride(std::nullopt);
        NuvoLib::Get().Reset();
        NuvoAdsController::isFirstTime = true;
        EngineTest::TearDown();
        lp::EnginePrefs::Close();
        Utilities::PlayerPrefs::ResetForTests();
        lp::Storage::SetPersistentDataPath("");
    }
    // The title is also the end of the link, so a test can tell from `opened` which entry was
    // clicked. The star count is a string because the configuration delivers text, which may turn
    // out not to be a number.
    static MoreVo App(const std::string& title, const std::string& star = "2") {
        return {"https://apps.example.test/" + title, "about " + title, star, "", title};
    }
    // Reads the stored balance, not a label on a panel, so a payment counts only once it has
    // reached the preferences.
    static int Coins() { return lp::EnginePrefs::GetInt(PrefKeys::COIN.name); }

    std::vector<std::string> opened;
    lp::Transform* canvas_ = nullptr;
    lp::test::TempDir dir_;
};

TEST_F(Surfaces, FiveAppsInPortraitSitInThreeRowsOfAnEightEntryContainer) {
    NuvoLib::Get().MoreApp = {App("a"), App("b"), App("c"), App("d"), App("e")};
    MoreApp* list = MoreApp::Build(canvas_, [] {});
    list->gameObject()->SetActive(true);
    list->ShowMoreApp();
    Frame(1);
    EXPECT_EQ(list->MoreAppItem.size(), 1u) << "one entry a frame";
    // Seven frames in all for five entries: at one entry a frame there is room to spare, so a
    // sixth entry would show up too.
    Frame(6);
    ASSERT_EQ(list->MoreAppItem.size(), 5u);
    // Four rows of 295 plus 10 make 1190, although five entries fill only three rows. The expected
    // height is that of eight entries, not of the five listed.
    EXPECT_FLOAT_EQ(list->Container->sizeDelta.y, 4 * 295 + 10);
    // The container is placed by its middle: half of the four rows is 590, and 140 more below that
    // gives -730.
    EXPECT_FLOAT_EQ(list->Container->anchoredPosition.y, -0.5f * 4 * 295 - 140);
    // The row of an entry is its index halved and rounded down, times -295: entries 2 and 3 share
    // -295, and entry 4 sits alone at -590.
    const float rows[] = {0, 0, -295, -295, -590};
    for (size_t i = 0; i < 5; ++i) {
        const lp::Vector2 at = list->MoreAppItem[i]->GetComponent<lp::RectTransform>()->anchoredPosition;
        EXPECT_FLOAT_EQ(at.y, rows[i]) << i;
        // The factor flips the sign for odd entries, so one comparison covers both columns: x must
        // be negative for 0, 2 and 4 and positive for 1 and 3.
        EXPECT_LT(at.x * (i % 2 ? -1.0f : 1.0f), 0) << "even entries left, odd ones right: " << i;
    }
    list->HideMoreApp();
    Frame(1);
    EXPECT_TRUE(list->MoreAppItem.empty());
    EXPECT_FALSE(list->gameObject()->activeSelf());
}

TEST_F(Surfaces, EntriesCutTheirTextsAndCopyTheirStars) {
    // The titles lie on both sides of the cut and the star counts cover one, several and
    // unreadable. "After" is valid and stands behind the broken entry to show whether the listing
    // goes on.
    NuvoLib::Get().MoreApp = {App("ExactlyFifteen!", "1"), App("Short", "3"), App("Broken", "many"), App("After", "2")};
    ASSERT_EQ(std::string("ExactlyFifteen!").size(), 15u);
    MoreApp* list = MoreApp::Build(canvas_, [] {});
    list->gameObject()->SetActive(true);
    list->ShowMoreApp();
    Frame(10);
    // The broken entry itself is counted, since it is in the list before its stars are read;
    // "After" is the one left out.
    ASSERT_EQ(list->MoreAppItem.size(), 3u) << "a star count that is no number ends the listing at its entry";
    // A text that just reaches the limit gets the dots although no character is dropped: 15
    // characters stay and three dots follow.
    EXPECT_EQ(list->MoreAppItem[0]->Title->text, "ExactlyFifteen!...");
    EXPECT_EQ(list->MoreAppItem[1]->Title->text, "Short");
    // Collects the x positions of the star objects in child order. The template carries the same
    // name as its copies, so a count of n stars means n - 1 copies.
    auto stars = [](Item* item) {
        std::vector<float> xs;
        for (lp::Transform* c : item->transform()->children())
            if (c->gameObject()->name == "Star") xs.push_back(c->gameObject()->GetComponent<lp::RectTransform>()->anchoredPosition.x);
        return xs;
    };
    EXPECT_EQ(stars(list->MoreAppItem[0]).size(), 1u) << "star \"1\": only the template";
    const std::vector<float> three = stars(list->MoreAppItem[1]);
    ASSERT_EQ(three.size(), 3u);
    // Each copy is moved 15 further than the one before, which puts the second at 15 and the third
    // at 30 from the first.
    EXPECT_FLOAT_EQ(three[1] - three[0], 15);
    EXPECT_FLOAT_EQ(three[2] - three[0], 30);
    list->MoreAppItem[1]->ItemClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://apps.example.test/Short");
}

TEST(PromoText, CutAndWrap) {
    EXPECT_EQ(promoui::Cut("fourteen chars", 15), "fourteen chars");
    EXPECT_EQ(promoui::Cut("fifteen chars!!", 15), "fifteen chars!!...");
    // Each of these characters takes two bytes in UTF-8. A limit of 2 keeps four of the six bytes;
    // counting bytes would leave a single character.
    EXPECT_EQ(promoui::Cut("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...") << "cuts between characters, not bytes";
    // With a width of 9, "one two" fits at 7, but adding "three" would make 13, and "three four"
    // comes to 10, so both break.
    EXPECT_EQ(promoui::Wrap("one two three four", 9), "one two\nthree\nfour");
}

// The id only makes the name and the icon differ. What identifies an offer for payment is its
// link, because the stored mark is keyed by it.
InstallItem Offer(int id, const std::string& url, int coin) {
    return {id, "App" + std::to_string(id), "get it", "https://i.test/icon" + std::to_string(id) + ".png", url, coin};
}

TEST_F(Surfaces, InstallOffersPayOnceAndStayPaidAcrossRuns) {
    NuvoLib& n = NuvoLib::Get();
    // One offer for each outcome: payable, worth nothing, already paid through the mark set below,
    // and listed but with a link that will be refused.
    n.InstallApp = {Offer(0, "https://s.test/a", 60), Offer(1, "https://s.test/b", 0), Offer(2, "https://s.test/c", 30),
                    Offer(3, "file:///bin/sh", 99)};
    // The icon list is given as many slots as there are offers by hand, as the offers are set in
    // place here.
    n.IconInstallAppList.resize(4);
    lp::EnginePrefs::SetInt(PrefKeys::INSTALLED.For("https://s.test/c"), 1);
    GameObject* panel = FreeCoinsPanel::Build(canvas_, [] {});
    panel->SetActive(true);
    Frame(1);
    std::vector<InstallAppItem*> rows;
    panel->GetComponentsInChildren(rows);
    ASSERT_EQ(rows.size(), 2u) << "the paid offer and the one paying nothing are not listed";
    EXPECT_EQ(rows[0]->iteminfo.installUrl, "https://s.test/a");
    EXPECT_TRUE(rows[0]->GetButton->interactable);

    rows[0]->InstallNow();
    EXPECT_EQ(Coins(), 60);
    EXPECT_FALSE(rows[0]->GetButton->interactable);
    // The second call must neither pay nor open the link again, so `opened` still holds one entry
    // afterwards.
    rows[0]->InstallNow();
    EXPECT_EQ(Coins(), 60) << "once per offer";
    EXPECT_EQ(opened, std::vector<std::string>{"https://s.test/a"});

    // Row 1 is the offer with the file link, worth 99. The payment depends on the link having been
    // opened, so neither the coins nor `opened` may change.
    rows[1]->InstallNow();
    EXPECT_EQ(Coins(), 60) << "a link the game refuses pays nothing";
    EXPECT_EQ(opened.size(), 1u);

    // The next run reads the stored payment and leaves the offer out.
    lp::EnginePrefs::Close();
    panel->SetActive(false);
    // The panel picks its offers when it is built and shown, so a new one is needed to see the
    // stored marks. The first offer is now paid as well, while the refused one left no mark and is
    // still listed.
    GameObject* again = FreeCoinsPanel::Build(canvas_, [] {});
    again->SetActive(true);
    Frame(1);
    rows.clear();
    again->GetComponentsInChildren(rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->iteminfo.installUrl, "file:///bin/sh");
}

TEST_F(Surfaces, SmartPanelOpensByItselfOnceARunAfterTheFirstWin) {
    NuvoLib::Get().smartMoreApps = {{"https://apps.example.test/a", ""}, {"https://apps.example.test/b", ""}};
    HomePromotions::Options o;
    // Each Build plays one visit to the home screen within the same run; the static flag carries
    // over between the three.
    NuvoAdsController* first = HomePromotions::Build(o);
    Frame(2);
    EXPECT_FALSE(first->SmartMoreApp->activeSelf()) << "not before level 1 is won";

    // Level 1 counts as won once level 2 is unlocked. The first visit showed nothing, so it has
    // not used up the one opening of the run.
    Utilities::PlayerPrefs::SetBool(PrefKeys::LEVEL_UNLOCKED.For(2), true);
    NuvoAdsController* second = HomePromotions::Build(o);
    Frame(2);
    ASSERT_TRUE(second->SmartMoreApp->activeSelf());
    EXPECT_EQ(*second->state, Configurations::State::MOREAPP);
    auto* smart = second->SmartMoreApp->GetComponent<SmartMoreAppsController>();
    EXPECT_TRUE(smart->itemList[0]->gameObject()->activeSelf());
    EXPECT_TRUE(smart->itemList[1]->gameObject()->activeSelf());
    EXPECT_FALSE(smart->itemList[2]->gameObject()->activeSelf()) << "slots without an entry stay hidden";
    smart->itemList[1]->OnClickItem();
    EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example.test/b"});
    // BackPress returns true when it closed something and false when there was nothing to close,
    // so the caller knows whether the key is still free for another use.
    EXPECT_TRUE(second->BackPress());
    EXPECT_FALSE(second->SmartMoreApp->activeSelf());
    EXPECT_EQ(*second->state, Configurations::State::NOTHING);
    EXPECT_FALSE(second->BackPress()) << "nothing left to close";

    NuvoAdsController* third = HomePromotions::Build(o);
    Frame(2);
    EXPECT_FALSE(third->SmartMoreApp->activeSelf()) << "the next home visit does not open it";
}

TEST_F(Surfaces, FullScreenAdvertisementShowsOnceWhenItsPictureIsThere) {
    HomePromotions::Options o;
    NuvoAdsController* ads = HomePromotions::Build(o);
    Frame(3);
    EXPECT_FALSE(ads->FullScreen->activeSelf()) << "no picture, no advertisement";
    // The picture arrives after the panel was built, as a finished download would. The controller
    // keeps looking for it, so one more frame is enough.
    NuvoLib::Get().FullSceenImage = lp::Texture::Create(4, 6);
    NuvoLib::Get().dataInfo.appUrl = "https://apps.example.test/house";
    Frame(1);
    ASSERT_TRUE(ads->FullScreen && ads->FullScreen->activeSelf());
    EXPECT_EQ(*ads->state, Configurations::State::FULLSCREEN);
    // A click does three things: it opens the link, closes the panel so that the state returns to
    // NOTHING, and lets go of the picture.
    ads->ClickImageFull();
    EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example.test/house"});
    EXPECT_EQ(*ads->state, Configurations::State::NOTHING);
    EXPECT_FALSE(NuvoLib::Get().FullSceenImage) << "the picture goes with the panel";

    // A new picture is supplied so that a missing one cannot be the reason the panel stays closed;
    // only the limit of one a run is left.
    NuvoLib::Get().FullSceenImage = lp::Texture::Create(4, 6);
    NuvoAdsController* later = HomePromotions::Build(o);
    Frame(2);
    EXPECT_FALSE(later->FullScreen->activeSelf()) << "once a run";
}

TEST_F(Surfaces, LevelAdButtonNeedsBothALinkAndAPicture) {
    struct Case {
        std::string url, image;
        bool online, shown;
    };
    // The first row meets all the conditions, and each of the others drops exactly one: the
    // picture, the link, the connection.
    const std::vector<Case> cases = {{"https://a.test/x", "https://a.test/x.png", true, true},
                                     {"https://a.test/x", "", true, false},
                                     {"", "https://a.test/x.png", true, false},
                                     {"https://a.test/x", "https://a.test/x.png", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " | " + c.image + (c.online ? " online" : " offline"));
        NuvoLib::Get().dataInfo.levelAds = {c.url, c.image};
        lp::Network::SetReachableOverride(c.online);
        LevelAdsController* ads = LevelAdsController::Build(canvas_, canvas_);
        Frame(1);
        EXPECT_EQ(ads->levelAdsBtn->activeSelf(), c.shown);
        // The button, the popup and the controller are each destroyed by name, and the extra frame
        // lets that take effect before the next case builds its own set on the same canvas.
        GameObject::Destroy(ads->levelAdsBtn);
        GameObject::Destroy(ads->levelAds);
        GameObject::Destroy(ads->gameObject());
        Frame(1);
    }
}

TEST_F(Surfaces, LevelAdPanelOpensAndClosesBackToTheButton) {
    NuvoLib::Get().dataInfo.levelAds = {"https://a.test/game", "https://a.test/pic.jpeg"};
    LevelAdsController* ads = LevelAdsController::Build(canvas_, canvas_);
    Frame(1);
    ads->PopupLevelAds();
    EXPECT_TRUE(LevelAdsController::isPopupLevelAds);
    EXPECT_TRUE(ads->levelAds->activeSelf());
    EXPECT_TRUE(ads->loading->activeSelf()) << "a four-letter picture is never fetched: the stand-in stays";
    EXPECT_FALSE(ads->levelAdsBtn->activeSelf());
    // Following the link also closes the popup and clears isPopupLevelAds. That flag is static and
    // the fixture does not reset it, so a test that opens the popup should close it too.
    ads->HandleDownloadBtn();
    EXPECT_EQ(opened, std::vector<std::string>{"https://a.test/game"});
    EXPECT_FALSE(LevelAdsController::isPopupLevelAds);
    EXPECT_FALSE(ads->levelAds->activeSelf());
    EXPECT_TRUE(ads->levelAdsBtn->activeSelf());
}

}  // namespace

namespace {

TEST_F(Surfaces, FreeCoinsPanelOffersTheVideoOnlyWhenItCanBeWatched) {
    bool available = false;
    int watched = 0;
    // The first callback runs when the button is clicked and the last answers whether a video can
    // be offered. Both refer to the locals above, so `available` can be changed after the panel is
    // built.
    FreeCoinsPanel::Video video{[&] { ++watched; }, [] { return 25; }, [&] { return available; }};
    GameObject* panel = FreeCoinsPanel::Build(canvas_, [] {}, video);
    // The balance is stored after Build and before the panel is shown, so 42 can appear only if
    // the label is filled on opening.
    lp::EnginePrefs::SetInt(PrefKeys::COIN.name, 42);
    panel->SetActive(true);
    Frame(1);
    GameObject* row = GameObject::Find("WatchVideoRow");
    EXPECT_EQ(row, nullptr) << "hidden while no video can be offered";
    std::vector<lp::UIText*> texts;
    panel->GetComponentsInChildren(texts);
    bool balanceShown = false;
    for (lp::UIText* t : texts) balanceShown |= t->gameObject()->name == "Balance" && t->text == "42";
    EXPECT_TRUE(balanceShown) << "the balance is read when the panel opens";

    // Closing and opening again makes the panel ask anew whether a video is available; changing
    // the variable alone is not tested to have an effect.
    panel->SetActive(false);
    available = true;
    panel->SetActive(true);
    Frame(1);
    row = GameObject::Find("WatchVideoRow");
    ASSERT_NE(row, nullptr);
    std::vector<lp::UIButton*> buttons;
    row->GetComponentsInChildren(buttons);
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->onClick();
    EXPECT_EQ(watched, 1);
}

TEST_F(Surfaces, DraggingScrollsTheListWithinItsLength) {
    std::vector<MoreVo> apps;
    for (int i = 0; i < 12; ++i) apps.push_back(App("app" + std::to_string(i)));
    NuvoLib::Get().MoreApp = apps;
    MoreApp* list = MoreApp::Build(canvas_, [] {});
    list->gameObject()->SetActive(true);
    list->ShowMoreApp();
    // Twelve entries at one a frame need twelve frames. The list must be complete before its
    // resting position is taken as the upper limit.
    Frame(14);
    const float top = list->Container->anchoredPosition.y;
    // Press, move and release each get a frame of their own, so the list sees a held button with a
    // changed position between them.
    auto drag = [&](float dy) {
        lp::Input::QueueMouseButton(0, true, {270, 400});
        Frame(1);
        lp::Input::QueueMouseMove({270, 400 + dy});
        Frame(1);
        lp::Input::QueueMouseButton(0, false, {270, 400 + dy});
        Frame(1);
    };
    drag(300);
    EXPECT_GT(list->Container->anchoredPosition.y, top) << "dragging up shows the entries further down";
    drag(-5000);
    EXPECT_FLOAT_EQ(list->Container->anchoredPosition.y, top) << "no further than the first row";
    drag(50000);
    // The part of the list that can be seen at once: the canvas height less 140 and 120.
    const float visible = list->Container->canvas()->size().y - 140 - 120;
    // Twelve entries make six rows, 1780 in all, and the list may travel by what does not fit. On
    // a canvas 960 high, 700 would be visible and the travel would end at 1080.
    EXPECT_FLOAT_EQ(list->Container->anchoredPosition.y, top + (6 * 295 + 10 - visible)) << "no further than the last row";
}

}  // namespace
