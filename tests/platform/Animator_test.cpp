/*
 * Checks the time-driven animation components by running frames of 1/60 second and reading the
 * resulting transform, colours and clock values. Eases and key tracks come first, then the
 * Animator, which plays named states made of clips, then the older clip player and the skeleton
 * component with its completion and pose callbacks. Animator poses are relative to rest values
 * taken from the object, so several tests alternate between poses written by a clip and values
 * written by the game. Play applies a pose at once; further progress needs frames and follows the
 * speed and the global time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/LegacyAnimation.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/SkeletonAnimation.h"
#include "platform/UIImage.h"

using namespace lp;

namespace {

class AnimatorTest : public EngineTest {
protected:
    // A popup: an object with a sprite, and a child with a UI image.
    Animator* MakePopup(const std::string& name) {
        // The sprite sits on the root and the UI image on a child, so a fade must cover both kinds
        // of renderer and the hierarchy. Both pointers are overwritten by the next call.
        GameObject* g = GameObject::Create(name);
        sprite = g->AddComponent<SpriteRenderer>();
        child = GameObject::Create("child", g->transform())->AddComponent<UIImage>();
        auto* a = g->AddComponent<Animator>();
        AnimClips::AddPopupStates(*a);
        return a;
    }
    SpriteRenderer* sprite = nullptr;
    UIImage* child = nullptr;
};

// Scale runs from 1 to 3 over the length, so the expected scale is 1 + 2 * progress; halfway
// through it is 2.
std::shared_ptr<const AnimClip> Grow(float seconds, bool loop = false) {
    return AnimClip::Make("Grow", seconds, loop).Scale(0, 1).Scale(seconds, 3).Share();
}

TEST(AnimEaseTest, EveryEaseRunsFromZeroToOneWithoutGoingBack) {
    for (Ease e : {Ease::Linear, Ease::In, Ease::Out, Ease::InOut, Ease::Step}) {
        EXPECT_FLOAT_EQ(ApplyEase(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(ApplyEase(e, 1), 1) << static_cast<int>(e);
        float last = 0;
        for (int i = 1; i <= 20; ++i) {
            float v = ApplyEase(e, i / 20.0f);
            // Equal neighbours are allowed, because Step stays flat before it jumps.
            EXPECT_GE(v, last) << static_cast<int>(e) << " at " << i;
            last = v;
        }
    }
    // In starts slowly and is behind the straight line at the middle; Out starts fast and is ahead
    // of it.
    EXPECT_LT(ApplyEase(Ease::In, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::Out, 0.5f), 0.5f);
}

TEST(AnimTrackTest, KeysAddedOutOfOrderAreSortedAndEndsHold) {
    AnimTrack<float> t;
    t.Add(1, 10, Ease::Linear);
    t.Add(0, 0, Ease::Linear);
    t.Add(2, 0, Ease::Linear);
    EXPECT_FLOAT_EQ(t.Evaluate(-1), 0);
    // Halfway between key 0 (value 0) and key 1 (value 10). The key for time 1 was added first, so
    // this needs the sorted order. Times before the first key or after the last take the value of
    // that end key.
    EXPECT_FLOAT_EQ(t.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(t.Evaluate(1.5f), 5);
    EXPECT_FLOAT_EQ(t.Evaluate(9), 0);
}

TEST_F(AnimatorTest, PlayAppliesTheFirstPoseAtOnce) {
    Animator* a = MakePopup("popup-first-pose");
    ASSERT_TRUE(a->Play("OpenCoinPopup"));
    // No frame has run since Play, so the pose was set inside the call. Waiting for the next
    // update could show the popup at full size for a moment.
    EXPECT_EQ(a->transform()->localScale.x, 0);
    EXPECT_EQ(sprite->color.a, 0);
    EXPECT_EQ(child->color.a, 0) << "alpha reaches the children";
    EXPECT_EQ(a->GetCurrentState(), "OpenCoinPopup");
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(AnimatorTest, OneShotStateRunsToItsEndAndStops) {
    auto* a = GameObject::Create("grower")->AddComponent<Animator>();
    a->AddState("Grow", Grow(1));
    a->Play("Grow");
    Frame(30);
    // 30 frames are 0.5 s of a 1 s clip: progress 0.5 and scale 1 + 2 * 0.5 = 2.
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(a->transform()->localScale.x, 2, 1e-3f);
    EXPECT_TRUE(a->IsPlaying());
    Frame(30);
    // Progress stops at 1 for a clip that does not loop. The state remains current after it has
    // ended, so GetCurrentState alone does not tell whether it is still running.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FLOAT_EQ(a->transform()->localScale.x, 3);
    Frame(10);
    EXPECT_FLOAT_EQ(a->transform()->localScale.x, 3) << "the last pose holds";
    EXPECT_EQ(a->GetCurrentState(), "Grow");
}

TEST_F(AnimatorTest, PlayRestartsARunningState) {
    auto* a = GameObject::Create("restart")->AddComponent<Animator>();
    a->AddState("Grow", Grow(1));
    a->Play("Grow");
    Frame(45);
    a->Play("Grow");
    // After 45 frames progress was 0.75 and the scale 2.5. Playing the same state again takes both
    // back to the start without waiting for a frame.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(a->transform()->localScale.x, 1);
}

TEST_F(AnimatorTest, LoopingStateKeepsPlayingAndCountsLoops) {
    auto* a = GameObject::Create("looper")->AddComponent<Animator>();
    a->AddState("Grow", Grow(0.5f, true));
    a->Play("Grow");
    Frame(45);
    EXPECT_TRUE(a->IsPlaying());
    // 0.75 s divided by the 0.5 s length is 1.5: the whole part counts finished loops and the
    // fraction is the place in the current one, which gives a scale of 2 again.
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(a->transform()->localScale.x, 2, 1e-2f);
}

TEST_F(AnimatorTest, StateWithNextGoesOnWhenItEnds) {
    auto* a = GameObject::Create("chain")->AddComponent<Animator>();
    // The third argument names the state to follow. It may refer to a state that is added later,
    // as "Idle" is here, so the name needs to exist by the time the first state ends.
    a->AddState("Open", AnimClips::OpenCoinPopup(), "Idle");
    a->AddState("Idle", AnimClips::Pulse());
    a->Play("Open");
    // 20 frames are 0.333 s and still inside the opening clip; two more reach 0.367 s and are past
    // it.
    Frame(20);
    EXPECT_EQ(a->GetCurrentState(), "Open");
    Frame(2);
    EXPECT_EQ(a->GetCurrentState(), "Idle");
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(AnimatorTest, UnknownStateWarnsOncePerNameAndChangesNothing) {
    auto* a = GameObject::Create("warner-unique")->AddComponent<Animator>();
    a->AddState("Grow", Grow(1));
    a->Play("Grow");
    LogCapture log;
    EXPECT_FALSE(a->Play("Nope"));
    EXPECT_FALSE(a->Play("Nope"));
    EXPECT_FALSE(a->Play("Other"));
    // Two failed calls with the same name give one warning, while a different name gets its own.
    // The running state goes on untouched.
    EXPECT_EQ(log.Count("'Nope'"), 1);
    EXPECT_EQ(log.Count("'Other'"), 1);
    EXPECT_TRUE(log.Contains("warner-unique"));
    EXPECT_EQ(a->GetCurrentState(), "Grow");
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(AnimatorTest, HiddenPopupOpensAgainAtItsOwnScaleAndAlpha) {
    Animator* a = MakePopup("popup-reopen");
    // Scale 2 and alpha 0.8 are the rest values that the clips are applied to. Hiding leaves both
    // at 0. If the next Play took those zeros as the rest, the popup would open at 0 * 1 = 0 and
    // stay invisible.
    a->transform()->localScale = {2, 2, 1};
    sprite->color.a = 0.8f;
    a->Play("HideCoinPopup");
    Frame(31);
    EXPECT_EQ(a->transform()->localScale.x, 0);
    EXPECT_EQ(sprite->color.a, 0);
    a->Play("OpenCoinPopup");
    Frame(22);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FLOAT_EQ(a->transform()->localScale.x, 2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
    EXPECT_FLOAT_EQ(child->color.a, 1);
}

TEST_F(AnimatorTest, ValuesSetByTheGameBetweenStatesBecomeTheNewRest) {
    Animator* a = MakePopup("popup-rest");
    a->Play("HideCoinPopup");
    Frame(31);
    // The clip left the scale at 0, so a 3 found there must come from the game. Play takes it as
    // the new rest and the popup opens to 3, not to its scale before hiding.
    a->transform()->localScale = {3, 3, 1};
    a->Play("OpenCoinPopup");
    Frame(22);
    EXPECT_FLOAT_EQ(a->transform()->localScale.x, 3);
}

TEST_F(AnimatorTest, SpeedAndTimeScaleChangeHowFastStatesRun) {
    auto* a = GameObject::Create("fast")->AddComponent<Animator>();
    a->AddState("Grow", Grow(1));
    // At speed 2 the 30 frames advance the clip by a full second, so it has ended.
    a->speed = 2;
    a->Play("Grow");
    Frame(30);
    EXPECT_FALSE(a->IsPlaying());
    a->speed = 1;
    a->Play("Grow");
    Time::setTimeScale(0);
    Frame(30);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
    // The time scale is global, so it is set back to 1 before other tests count frames.
    Time::setTimeScale(1);
}

TEST_F(AnimatorTest, FloatUpMovesFromWhereItStartedAndRestartsFromThere) {
    GameObject* g = GameObject::Create("score");
    g->transform()->localPosition = {1, 2, 0};
    auto* a = g->AddComponent<Animator>();
    // The clip moves by an offset, here 1.5 up in 0.5 s, added to the position where the state
    // started. From y = 2 it ends at 3.5, and 31 frames are enough to finish.
    a->AddState("Fly", AnimClips::FloatUpAndFade(1.5f, 0.5f));
    a->Play("Fly");
    Frame(31);
    EXPECT_NEAR(g->transform()->localPosition.y, 3.5f, 1e-4f);
    EXPECT_NEAR(g->transform()->localPosition.x, 1, 1e-4f);
    a->Play("Fly");
    EXPECT_NEAR(g->transform()->localPosition.y, 2, 1e-4f) << "its own offset is not a new start";
    g->transform()->localPosition = {0, 0, 0};
    a->Play("Fly");
    Frame(31);
    EXPECT_NEAR(g->transform()->localPosition.y, 1.5f, 1e-4f) << "a position set by the game is";
}

TEST_F(AnimatorTest, DefaultStatePlaysWhenEnabled) {
    GameObject* g = GameObject::Create("idle");
    // Inactive while it is being set up, so that the state and its name are in place before the
    // component is first enabled.
    g->SetActive(false);
    auto* a = g->AddComponent<Animator>();
    a->AddState("Idle", AnimClips::Pulse());
    a->defaultState = "Idle";
    EXPECT_EQ(a->GetCurrentState(), "");
    g->SetActive(true);
    // Holds right after activation: the default state starts on enabling, without a frame in
    // between.
    EXPECT_EQ(a->GetCurrentState(), "Idle");
}

TEST_F(AnimatorTest, NullClipIsRefused) {
    LogCapture log;
    auto* a = GameObject::Create("null-clip")->AddComponent<Animator>();
    a->AddState("Empty", nullptr);
    // A refused clip leaves no state behind, so the name is not registered without anything to
    // play.
    EXPECT_FALSE(a->HasState("Empty"));
    EXPECT_TRUE(log.Contains("Empty"));
}

TEST_F(AnimatorTest, LegacyAnimationPlaysStopsAndAutoPlays) {
    GameObject* g = GameObject::Create("legacy");
    g->SetActive(false);
    auto* anim = g->AddComponent<LegacyAnimation>();
    anim->AddClip(Grow(0.5f), "Grow");
    anim->AddClip(AnimClips::Shake(), "Shake");
    // The first clip added becomes the default, and adding "Shake" does not change that. This is
    // the clip that starts on activation.
    EXPECT_EQ(anim->defaultClip, "Grow");
    g->SetActive(true);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("Grow"));
    Frame(31);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(g->transform()->localScale.x, 3);

    anim->Play("Shake");
    Frame(3);
    // Stopped in the middle of the shake: the pose is held where it was, neither played on nor
    // returned to the start.
    anim->Stop();
    Vector3 held = g->transform()->localPosition;
    Frame(10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(g->transform()->localPosition, held);

    LogCapture log;
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(log.Contains("'Missing'"));
}

// ---- Skeleton stand-in ----

class SkeletonAnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        skel = GameObject::Create("cat")->AddComponent<SkeletonAnimation>();
        skel->OnComplete = [this](int track, const std::string& name) {
            // Records track, name and frame number, so a test can check when a completion came as
            // well as how often.
            completions.push_back(std::to_string(track) + ":" + name + "@" + std::to_string(Time::frameCount()));
        };
        // Because of this frame, a clip started in a test body ends one frame number later than
        // its own length: 0.5 s is 30 frames and completes on frame 31.
        Frame();  // Start runs; frame 1
    }
    SkeletonAnimation* skel = nullptr;
    std::vector<std::string> completions;
};

TEST_F(SkeletonAnimationTest, OneShotCompletesOnceAtItsEnd) {
    skel->SetDuration("nem2", 0.5f);
    skel->SetAnimation(0, "nem2", false);
    EXPECT_EQ(skel->AnimationName(), "nem2");
    EXPECT_FALSE(skel->Loop());
    // One frame short of the end, so the callback must not come early; the single frame below
    // triggers it.
    Frame(29);
    EXPECT_TRUE(completions.empty());
    Frame();
    EXPECT_EQ(completions, (std::vector<std::string>{"0:nem2@31"}));
    Frame(60);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(skel->IsComplete());
    EXPECT_FLOAT_EQ(skel->AnimationTime(), 0.5f);
}

TEST_F(SkeletonAnimationTest, LoopCompletesEveryLoop) {
    skel->SetDuration("dung im2", 0.25f);
    skel->SetAnimation(0, "dung im2", true);
    Frame(60);
    // 0.25 s is 15 frames, so 60 frames finish four loops. The track time runs on to 1 s, while
    // the animation time wraps and stays below the loop length.
    EXPECT_EQ(completions.size(), 4u);
    EXPECT_NEAR(skel->TrackTime(), 1, 1e-4f);
    EXPECT_LT(skel->AnimationTime(), 0.25f);
}

TEST_F(SkeletonAnimationTest, SettingTheSameAnimationRestartsIt) {
    skel->SetAnimation(0, "thang", false);  // default length 1 s
    Frame(40);
    skel->SetAnimation(0, "thang", false);
    EXPECT_EQ(skel->TrackTime(), 0);
    Frame(40);
    // 80 frames have passed in total, more than the 60 of the default length, but just 40 since
    // the restart. The next 20 complete it.
    EXPECT_TRUE(completions.empty()) << "the restart pushed the end back";
    Frame(20);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(SkeletonAnimationTest, CompleteCallbackMaySwitchAnimation) {
    skel->SetDuration("nem1", 0.1f);
    skel->OnComplete = [this](int, const std::string& name) {
        completions.push_back(name);
        // The callback changes the track while its completion is being handled. The new animation
        // must stay in place and start at 0, without taking over time from the frame that ended
        // the old one.
        if (name == "nem1") skel->SetAnimation(0, "lolang1", true);
    };
    skel->SetAnimation(0, "nem1", false);
    Frame(6);
    EXPECT_EQ(completions, (std::vector<std::string>{"nem1"}));
    EXPECT_EQ(skel->AnimationName(), "lolang1");
    EXPECT_TRUE(skel->Loop());
    EXPECT_EQ(skel->TrackTime(), 0);
}

TEST_F(SkeletonAnimationTest, PoseHookSeesTimeWithTimeScale) {
    std::vector<float> times;
    skel->onPose = [&](const std::string& anim, float t) {
        EXPECT_EQ(anim, "smoke");
        times.push_back(t);
    };
    skel->SetAnimation(0, "smoke", true);
    skel->timeScale = 2;
    Frame(3);
    // An assertion rather than an expectation, because times is indexed below. It also shows that
    // the hook runs once per frame.
    ASSERT_EQ(times.size(), 3u);
    // Three frames at the component's own time scale of 2 are 6/60 = 0.1 s.
    EXPECT_NEAR(times[2], 0.1f, 1e-5f);
    Time::setTimeScale(0.5f);
    Frame();
    // Both scales multiply: 2 * 0.5 is 1, so this frame adds exactly 1/60 s.
    EXPECT_NEAR(times[3], 0.1f + 1 / 60.0f, 1e-5f);
    Time::setTimeScale(1);
}

TEST_F(SkeletonAnimationTest, BadTracksNamesAndLengthsAreRefused) {
    skel->SetAnimation(0, "thua", false);
    LogCapture log;
    skel->SetAnimation(-1, "x", false);
    // Valid tracks run from 0 to kMaxTracks - 1, so the limit itself is refused just like -1.
    skel->SetAnimation(SkeletonAnimation::kMaxTracks, "x", false);
    skel->SetAnimation(0, "", true);
    skel->SetDuration("thua", 0);
    EXPECT_EQ(log.Count("out of range"), 2);
    EXPECT_TRUE(log.Contains("empty animation name"));
    EXPECT_TRUE(log.Contains("positive length"));
    EXPECT_EQ(skel->AnimationName(), "thua");
    // The zero length was turned down, so the animation keeps the default of 1 s. The refused
    // calls also left "thua" current on track 0.
    EXPECT_FLOAT_EQ(skel->Duration("thua"), 1);
}

}  // namespace
