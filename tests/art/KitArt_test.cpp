/*
 * Checks the kit's animation art at two levels. The plain tests ask KitArt for poses by name and
 * time, turn a whole loop into comparable samples and run no frames. The fixture tests put a real
 * kit or banner into the engine, advance time and read back the sprite, angle and scale, so they
 * also cover how the skeleton and the animator apply those poses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "play/KidFixture.h"
#include "art/KitArt.h"
#include "platform/Animator.h"
#include "platform/Render.h"

namespace {

// A pose sampled as numbers, for comparing animations.
struct Sample {
    // Sprites are compared by address, so two samples match only when KitArt hands out the same
    // sprite object for both.
    const lp::Sprite* sprite;
    float x, y, turn, sx, sy;
    // Orders by the first field that differs, which std::set needs in order to count distinct
    // poses.
    bool operator<(const Sample& o) const {
        return std::tie(sprite, x, y, turn, sx, sy) < std::tie(o.sprite, o.x, o.y, o.turn, o.sx, o.sy);
    }
    // Equality follows from the ordering, so floats must match exactly, with no tolerance.
    bool operator==(const Sample& o) const { return !(*this < o) && !(o < *this); }
    // gtest finds this by argument lookup and uses it to print a readable pose when a comparison
    // fails.
    friend void PrintTo(const Sample& s, std::ostream* os) {
        *os << (s.sprite ? s.sprite->name : "none") << " at (" << s.x << ", " << s.y << ") turned " << s.turn
            << " scaled (" << s.sx << ", " << s.sy << ")";
    }
};

// Takes n evenly spaced times from 0 up to, but not including, the end. For a one-second animation
// and n = 24 they are 0, 1/24 and so on to 23/24; the end is left out because in a loop it is the
// start again.
std::vector<Sample> Samples(const std::string& anim, int n = 24) {
    std::vector<Sample> out;
    for (int i = 0; i < n; ++i) {
        const float t = KitArt::Duration(anim) * static_cast<float>(i) / static_cast<float>(n);
        const KitArt::Pose p = KitArt::FreePose(anim, t);
        out.push_back({p.sprite.get(), p.offset.x, p.offset.y, p.eulerZ, p.scale.x, p.scale.y});
    }
    return out;
}

std::set<const lp::Sprite*> Drawings(const std::vector<Sample>& samples) {
    std::set<const lp::Sprite*> s;
    for (const Sample& x : samples) s.insert(x.sprite);
    return s;
}

TEST(KitArt, EveryFlyingAnimationHasItsOwnMotion) {
    std::vector<std::vector<Sample>> all;
    for (const char* anim : Kid::FLY_ANIMATIONS) {
        std::vector<Sample> s = Samples(anim);
        for (const Sample& x : s) ASSERT_NE(x.sprite, nullptr) << anim;
        // Something changes over the loop.
        EXPECT_GT(std::set<Sample>(s.begin(), s.end()).size(), 1u) << anim;
        all.push_back(std::move(s));
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i], all[j]) << Kid::FLY_ANIMATIONS[i] << " and " << Kid::FLY_ANIMATIONS[j] << " look the same";
    EXPECT_NE(Samples("idle"), all[0]);
}

TEST(KitArt, TheFlapBeatsThroughThreeWingDrawingsAndTheSpinTurnsOnce) {
    EXPECT_EQ(Drawings(Samples("fly_01")).size(), 3u);
    // One full turn over the loop makes a quarter of the duration -90 degrees. The sign matters,
    // since +90 would be a spin the other way.
    const float quarter = KitArt::Duration("fly_02") / 4;
    EXPECT_FLOAT_EQ(KitArt::FreePose("fly_02", quarter).eulerZ, -90);
    EXPECT_FLOAT_EQ(KitArt::FreePose("fly_02", 0).eulerZ, 0);
}

TEST(KitArt, UnknownAnimationsPoseAsIdle) {
    // 1.95 lies past the one-second duration reported for an unknown name, so the fallback is also
    // checked beyond that length.
    for (float t : {0.0f, 0.3f, 0.7f, 1.95f}) {
        const KitArt::Pose unknown = KitArt::FreePose("no_such_animation", t);
        const KitArt::Pose idle = KitArt::FreePose("idle", t);
        EXPECT_EQ(unknown.sprite, idle.sprite) << t;
        EXPECT_FLOAT_EQ(unknown.offset.y, idle.offset.y) << t;
        EXPECT_FLOAT_EQ(unknown.scale.y, idle.scale.y) << t;
    }
    EXPECT_FLOAT_EQ(KitArt::Duration("no_such_animation"), 1);
}

TEST(KitArt, TheSettleSquashesAndThenGivesWayToTheHover) {
    // The third argument asks for the landing squash. A third of the way in, the kit must be
    // clearly flatter and wider than normal; once SETTLE_TIME is over, the flag must make no
    // difference.
    const KitArt::Pose settle = KitArt::FreePose("idle", KitArt::SETTLE_TIME / 3, true);
    EXPECT_LT(settle.scale.y, 0.95f);
    EXPECT_GT(settle.scale.x, 1.05f);
    const KitArt::Pose after = KitArt::FreePose("idle", KitArt::SETTLE_TIME + 0.1f, true);
    const KitArt::Pose hover = KitArt::FreePose("idle", KitArt::SETTLE_TIME + 0.1f, false);
    EXPECT_EQ(after.sprite, hover.sprite);
    EXPECT_FLOAT_EQ(after.scale.y, hover.scale.y);
}

// gtest does not allow TEST and TEST_F under one suite name, so the tests that need KidTest's
// engine get a name of their own.
class KitArtOnKit : public KidTest {};

TEST_F(KitArtOnKit, TheSkeletonDrivesTheFreeLookAndSettlesOnlyAfterAFlight) {
    Kid* kid = NewKid({1, 0, 0});
    Seconds(0.1f);  // past the kit's own first "idle"
    lp::SkeletonAnimation* skeleton = kid->Children[Kid::FREE];
    lp::GameObject* free = skeleton->gameObject();
    free->SetActive(true);
    auto* renderer = free->GetComponent<lp::SpriteRenderer>();

    skeleton->SetAnimation(0, "fly_02", true);
    Seconds(KitArt::Duration("fly_02") / 4);
    EXPECT_EQ(renderer->sprite, KitArt::FreePose("fly_02", 0).sprite);
    // Frames advance in steps and may not land exactly on the quarter, hence the tolerance of 8
    // degrees.
    EXPECT_NEAR(free->transform()->localEulerZ, -90, 8);

    // Going from a flying animation to idle counts as a landing, so the squash must show.
    skeleton->SetAnimation(0, "idle", true);
    Seconds(KitArt::SETTLE_TIME / 3);
    EXPECT_LT(free->transform()->localScale.y, 0.95f);

    // idle after idle: no landing, no squash.
    Seconds(1.0f);
    skeleton->SetAnimation(0, "idle", true);
    Seconds(KitArt::SETTLE_TIME / 3);
    // The limit sits above the 0.95 of a landing, but leaves idle's own slight movement room below
    // 1.
    EXPECT_GT(free->transform()->localScale.y, 0.97f);
}

TEST_F(KitArtOnKit, TheBannerIsFoundByNameAndInvisibleUntilItPops) {
    lp::GameObject* banner = KitArt::MakeBabySavedBanner(nullptr);
    Frame();
    EXPECT_EQ(lp::GameObject::Find("BabySaved"), banner);
    EXPECT_FLOAT_EQ(banner->transform()->localScale.x, 0);
    auto* text = banner->GetComponentInChildren<lp::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Baby Saved!");
    ASSERT_TRUE(banner->GetComponent<lp::Animator>()->Play("BabysaveAppear"));
    Seconds(0.5f);
    EXPECT_NEAR(banner->transform()->localScale.x, 1, 0.06f);
    EXPECT_GT(banner->GetComponent<lp::SpriteRenderer>()->color.a, 0.9f);
    // By now 1.2 seconds have passed since Play, and the banner must have shrunk back to nothing
    // by itself.
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(banner->transform()->localScale.x, 0);
}

}  // namespace
