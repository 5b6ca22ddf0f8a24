/*
 * Checks how many particles an emitter holds over time, how they start and move, that a seed
 * repeats them, and how they are drawn. Emitters are built on inactive objects, given their
 * settings and then activated; activation starts playback and releases the burst at once, before
 * any frame runs. Frame() then advances emission, ageing and gravity, and the tests read the
 * particles back. The frame counts below assume 1/60 s a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"

using namespace lp;

namespace {

class ParticleTest : public EngineTest {
protected:
    // An emitter that is built inactive so its settings are in place before it plays.
    static ParticleSystem* MakeEmitter(const char* name = "sparks") {
        GameObject* g = GameObject::Create(name);
        // Must come before AddComponent: on an active object the component would be enabled inside
        // that call and play with its default settings. The caller activates the object when its
        // fields are set.
        g->SetActive(false);
        auto* p = g->AddComponent<ParticleSystem>();
        return p;
    }
};

TEST_F(ParticleTest, LiveParticlesNeverExceedTheMaximum) {
    ParticleSystem* p = MakeEmitter();
    p->loop = true;
    p->rateOverTime = 1000;
    // The burst alone is over the limit, so 80 is cut to 50 on activation. The rate then keeps
    // pushing against a full emitter, and with a 5 s lifetime no particle dies within the 2 s
    // loop.
    p->burstCount = 80;
    p->maxParticles = 50;
    p->lifetime = 5;
    p->gameObject()->SetActive(true);
    EXPECT_EQ(p->particleCount(), 50);
    for (int i = 0; i < 120; ++i) {
        Frame();
        ASSERT_LE(p->particleCount(), 50);
    }
    EXPECT_EQ(p->particleCount(), 50);
}

TEST_F(ParticleTest, OneShotBurstDiesAfterItsLifetime) {
    ParticleSystem* p = MakeEmitter();
    p->burstCount = 12;
    p->rateOverTime = 0;
    p->duration = 0.2f;
    p->lifetime = 0.5f;
    p->gameObject()->SetActive(true);
    EXPECT_EQ(p->particleCount(), 12);
    EXPECT_TRUE(p->isPlaying());
    // After 29 frames, about 0.48 s, the 0.2 s of emission is over but the 0.5 s lifetime is not.
    // Two more frames pass it. The check avoids frame 30 itself, where rounding would decide.
    Frame(29);
    EXPECT_EQ(p->particleCount(), 12);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()) << "still playing while particles live";
    Frame(2);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, RateEmitsAboutRateTimesSeconds) {
    ParticleSystem* p = MakeEmitter();
    p->rateOverTime = 30;
    p->duration = 1;
    p->lifetime = 10;
    // The lifetime and the limit are set high so that neither deaths nor the cap disturb the
    // count: 30 a second for 1 s gives 30, give or take one at the ends.
    p->maxParticles = 1000;
    p->gameObject()->SetActive(true);
    Frame(60);
    EXPECT_NEAR(p->particleCount(), 30, 1);
    Frame(60);
    EXPECT_NEAR(p->particleCount(), 30, 1) << "a one-shot cycle emits only during its duration";
}

TEST_F(ParticleTest, StopKeepsLiveParticlesAndClearRemovesThem) {
    ParticleSystem* p = MakeEmitter();
    p->loop = true;
    p->rateOverTime = 60;
    p->lifetime = 2;
    p->gameObject()->SetActive(true);
    Frame(10);
    p->Stop();
    int alive = p->particleCount();
    EXPECT_GT(alive, 0);
    Frame(10);
    // The 2 s lifetime outlasts all 20 frames, so an equal count means that nothing was emitted
    // after Stop and nothing was removed by it.
    EXPECT_EQ(p->particleCount(), alive);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, ParticlesFlyInsideTheConeAndFallWithGravity) {
    ParticleSystem* p = MakeEmitter();
    p->transform()->localEulerZ = -90;  // up turned clockwise: particles fly along +x
    p->spreadAngle = 40;
    p->burstCount = 200;
    p->maxParticles = 200;
    p->rateOverTime = 0;
    p->startSpeedMin = 2;
    p->startSpeedMax = 3;
    p->gravity = {0, -10};
    p->lifetime = 3;
    p->gameObject()->SetActive(true);
    // Read straight after activation, before a frame lets gravity change the velocities. The
    // spread is the full angle of the cone, so 40 allows 20 degrees to either side of +x.
    for (const auto& q : p->particles()) {
        float angle = std::atan2(q.velocity.y, q.velocity.x) * kRad2Deg;
        EXPECT_LE(std::fabs(angle), 20 + 1e-3f);
        float speed = q.velocity.Magnitude();
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
    }
    std::vector<float> vy;
    for (const auto& q : p->particles()) vy.push_back(q.velocity.y);
    // Six frames are 0.1 s, and gravity of -10 takes 1.0 off each vertical speed. Matching by
    // index works because nothing is emitted or dies in that time, so the particles keep their
    // places.
    Frame(6);
    for (size_t i = 0; i < vy.size(); ++i) EXPECT_NEAR(p->particles()[i].velocity.y, vy[i] - 1.0f, 1e-3f);
}

// Shutdown removes the previous run's emitter, so it cannot draw from the same random sequence,
// and seeding comes before anything is created. The particles are returned by value because the
// next call destroys the emitter that owns them.
std::vector<ParticleSystem::Particle> RunSeeded(uint64_t seed) {
    Engine::Get().Shutdown();
    Random::InitState(seed);
    GameObject* g = GameObject::Create("seeded");
    g->SetActive(false);
    auto* p = g->AddComponent<ParticleSystem>();
    p->loop = true;
    p->burstCount = 5;
    p->rateOverTime = 20;
    p->spreadAngle = 90;
    p->gameObject()->SetActive(true);
    for (int i = 0; i < 40; ++i) Engine::Get().RunFrame(1 / 60.0f);
    return p->particles();
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    auto a = RunSeeded(42), b = RunSeeded(42), c = RunSeeded(43);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Another seed may change the number of particles too, so a different count is enough, and the
    // index is checked against c before comparing velocities.
    bool differs = a.size() != c.size();
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        if (i < c.size() && !(a[i].velocity == c[i].velocity)) differs = true;
    }
    EXPECT_TRUE(differs) << "another seed gives other particles";
}

TEST_F(ParticleTest, DrawCommandsFollowSortOrderAndCamera) {
    Screen::SetSize(540, 960);
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->orthographicSize = 4.8f;  // 100 px a unit on a 960 px screen
    ParticleSystem* front = MakeEmitter("front");
    ParticleSystem* back = MakeEmitter("back");
    for (ParticleSystem* p : {front, back}) {
        p->burstCount = 1;
        p->rateOverTime = 0;
        // With no speed the particle stays on its emitter, which makes the expected screen
        // position exact.
        p->startSpeedMin = p->startSpeedMax = 0;
        p->startSize = p->endSize = 0.5f;
        p->startColor = p->endColor = Color::White();
    }
    front->sortingOrder = 2;
    back->transform()->localPosition = {1, 1, 0};
    front->gameObject()->SetActive(true);
    back->gameObject()->SetActive(true);
    DrawList list;
    RenderSystem::Build(list);  // particles take their emitter's place in the draw order
    ASSERT_EQ(list.commands.size(), 2u);
    // "front" was created and activated first, so finding "back" here shows that sortingOrder
    // decides. World (1, 1) lies 100 pixels right of and above the centre (270, 480); a size of
    // 0.5 becomes 50 pixels.
    EXPECT_NEAR(list.commands[0].center.x, 270 + 100, 1e-2f) << "the back emitter first";
    EXPECT_NEAR(list.commands[0].center.y, 480 - 100, 1e-2f);
    EXPECT_NEAR(list.commands[1].center.x, 270, 1e-2f);
    EXPECT_NEAR(list.commands[1].size.x, 50, 1e-2f);
}

TEST_F(ParticleTest, HidingAnEmitterClearsItAndShowingReplays) {
    ParticleSystem* p = MakeEmitter();
    p->burstCount = 4;
    p->rateOverTime = 0;
    p->gameObject()->SetActive(true);
    Frame(3);
    p->gameObject()->SetActive(false);
    // Hiding clears the particles at once, without a frame. Showing again gives 4 and not 8, so
    // nothing is left from the first play.
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->gameObject()->SetActive(true);
    EXPECT_EQ(p->particleCount(), 4);
}

TEST_F(ParticleTest, BadSettingsAreReportedAndNothingPlays) {
    ParticleSystem* p = MakeEmitter();
    p->lifetime = 0;
    p->burstCount = 3;
    // The capture has to exist before activation, because that is when the settings are checked
    // and the message is logged.
    LogCapture log;
    p->gameObject()->SetActive(true);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(log.Contains("lifetime 0"));
}

}  // namespace
