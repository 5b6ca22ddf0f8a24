// The in-game HUD: its layout per mode, and the bar as the game draws it
// over a level (through the game binary, on the shipped level 1 and on a
// written one-shot level).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "../../tools/shotsweep/ShotSweep.h"
#include "board/LevelDocs.h"
#include "common/ScreenBoxes.h"
#include "common/TempDir.h"
#include "persistence/GlobalData.h"
#include "platform/Json.h"
#include "scenes/HudLayout.h"

namespace {

using lp::Rect;
using lp::test::BoxOf;
using lp::test::Inside;
using lp::test::Overlap;
using lp::test::Show;

// The row the star marks take: centred on the star bar, starSize high, as wide as the bar plus a mark.
Rect StarRow(const HudLayout& l, float width) {
    const Rect bar = l.starBar.Box(width);
    const float s = l.starSize;
    return {bar.x - s / 2, bar.y + bar.h / 2 - s / 2, bar.w + s, s};
}

TEST(HudLayout, EveryModeKeepsItsPartsApartInsideTheBar) {
    for (const int mode : {static_cast<int>(GlobalData::PUZZLE_MODE), static_cast<int>(GlobalData::ENDLESS_MODE)}) {
        const HudLayout l = HudLayout::For(mode);
        const float w = lp::test::kWindowW;
        const Rect bar = l.bar.Box(w);
        EXPECT_EQ(bar, (Rect{0, 0, w, l.barHeight})) << "mode " << mode << ": the bar spans the top";
        const auto slots = l.Slots();
        for (size_t i = 1; i < slots.size(); ++i) {
            const Rect a = slots[i]->Box(w);
            EXPECT_TRUE(Inside(a, bar)) << "mode " << mode << ": " << slots[i]->name << " " << Show(a);
            for (size_t j = i + 1; j < slots.size(); ++j)
                if (slots[i]->shown && slots[j]->shown)
                    EXPECT_FALSE(Overlap(a, slots[j]->Box(w)))
                        << "mode " << mode << ": " << slots[i]->name << " and " << slots[j]->name;
        }
        // An earned star lights over its mark: it must leave the score's digits alone.
        const Rect stars = StarRow(l, w);
        EXPECT_TRUE(Inside(stars, bar)) << "mode " << mode << ": the star marks " << Show(stars);
        for (const HudSlot* s : {&l.score, &l.scoreCaption, &l.level, &l.coins, &l.coinIcon})
            EXPECT_FALSE(Overlap(stars, s->Box(w))) << "mode " << mode << ": star marks over " << s->name;
        // Every caption above its number, centred over it.
        for (const auto& [caption, number] : {std::pair{&l.scoreCaption, &l.score}, std::pair{&l.levelCaption, &l.level},
                                              std::pair{&l.kitsCaption, &l.kits}}) {
            const Rect c = caption->Box(w), n = number->Box(w);
            EXPECT_LE(c.y + c.h, n.y + 0.5f) << "mode " << mode << ": " << caption->name << " above " << number->name;
            EXPECT_NEAR(c.x + c.w / 2, n.x + n.w / 2, 1.0f) << "mode " << mode << ": " << caption->name;
        }
        // The coin icon just left of the balance, on its line.
        const Rect icon = l.coinIcon.Box(w), coins = l.coins.Box(w);
        EXPECT_LE(icon.x + icon.w, coins.x + 0.5f) << "mode " << mode;
        EXPECT_LT(coins.x - (icon.x + icon.w), 12.0f) << "mode " << mode << ": the icon belongs to the balance";
        EXPECT_NEAR(icon.y + icon.h / 2, coins.y + coins.h / 2, 2.0f) << "mode " << mode;
    }
}

class HudOnLevel : public ::testing::Test {
protected:
    lp::JsonValue Play(int level, const std::string& script, int frames, const std::string& assets = LP_SOURCE_ASSETS) {
        lp::JsonValue dump;
        EXPECT_EQ(shotsweep::RunGame(LP_BINARY, assets, dir.path() + "/run", level, script, frames, dump), "");
        return dump;
    }
    /// The shipped assets with level 1 replaced by one row of blue bubbles
    /// holding a kit under low star thresholds: any shot that reaches the row wins all three stars.
    std::string OneShotAssets() {
        const std::filesystem::path assets = dir.path() + "/assets";
        std::filesystem::copy(LP_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
        leveldocs::Doc d = leveldocs::Doc::Valid();
        d.bubbles.clear();
        for (int x = 0; x < 12; ++x) d.bubbles.push_back(leveldocs::Doc::Bubble(x, 8, 0, x == 8 ? 51 : -1));
        d.Set("@star1", leveldocs::Str("10")).Set("@star2", leveldocs::Str("20")).Set("@star3", leveldocs::Str("30"));
        d.Set("@remainingBubble", leveldocs::Str("5")).Set("@bombFill", leveldocs::Str("0"));
        d.Set("@snakeFill", leveldocs::Str("0")).Set("@randomRedChance", leveldocs::Str("0"));
        d.Set("@cannonRedChance", leveldocs::Str("0,0,0,0,0,0"));
        d.Set("@forcedFirstBubble", leveldocs::Str("0")).Set("@forcedSecondBubble", leveldocs::Str("0"));
        std::ofstream(assets / "levels/json/Level_1_1.json", std::ios::trunc) << d.Text();
        return assets.string();
    }
    lp::test::TempDir dir;
};

TEST_F(HudOnLevel, TheFieldStartsBelowAnOpaqueBar) {
    // Frame 260: the intro is over and the field rests where play starts.
    const lp::JsonValue dump = Play(1, "", 260);
    const lp::JsonValue& hud = dump["hud"];
    ASSERT_TRUE(hud.IsObject()) << "no hud member";
    EXPECT_TRUE(hud["opaque"].AsBool()) << "the field must not show through the bar";
    const Rect bar = BoxOf(hud["bar"]);
    EXPECT_EQ(bar.y, 0);
    EXPECT_EQ(bar.w, lp::test::kWindowW);
    const float r = static_cast<float>(dump["geometry"]["R"].AsNumber());
    const auto& bubbles = dump["board"]["bubbles"].Items();
    ASSERT_FALSE(bubbles.empty());
    for (const lp::JsonValue& b : bubbles) {
        const float top = lp::test::WindowY(static_cast<float>(b["wy"].AsNumber()) + r);
        EXPECT_GE(top, bar.y + bar.h) << "bubble " << b["x"].AsInt() << "," << b["y"].AsInt() << " under the bar";
    }
}

TEST_F(HudOnLevel, EarnedStarsCaptionsAndCoinsKeepTheirPlaces) {
    // One shot wins the written level with all three stars; at frame 600 the HUD still shows, the menu not yet.
    const lp::JsonValue dump = Play(1, "300 shoot 80\n", 600, OneShotAssets());
    ASSERT_EQ(dump["stars"]["bar"].AsInt(), 3) << "the shot must earn the bar's three stars";
    const lp::JsonValue& parts = dump["hud"]["parts"];
    ASSERT_TRUE(parts.IsObject()) << "no hud parts";
    const Rect score = BoxOf(parts["Score"]);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "StarDisplayGame" + std::to_string(i);
        ASSERT_TRUE(parts.Has(name)) << name;
        const Rect star = BoxOf(parts[name]);
        EXPECT_FALSE(Overlap(star, score)) << name << " " << Show(star) << " covers the score " << Show(score);
        EXPECT_TRUE(Inside(star, BoxOf(dump["hud"]["bar"]))) << name;
    }
    for (const auto& [caption, number] :
         {std::pair{"ScoreLabel", "Score"}, std::pair{"LevelCaption", "LevelLabel"}, std::pair{"TargetLabel", "Target"}}) {
        const Rect c = BoxOf(parts[caption]), n = BoxOf(parts[number]);
        EXPECT_LE(c.y + c.h, n.y + 0.5f) << caption << " must sit above " << number;
    }
    ASSERT_TRUE(parts.Has("CoinIcon")) << "the coin balance has no icon";
    const Rect icon = BoxOf(parts["CoinIcon"]), coins = BoxOf(parts["Coins"]);
    EXPECT_LE(icon.x + icon.w, coins.x + 0.5f);
    EXPECT_TRUE(Overlap({0, icon.y, lp::test::kWindowW, icon.h}, coins)) << "the icon sits on the balance's line";
}

}  // namespace
