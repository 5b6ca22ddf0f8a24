#pragma once
// A simple world-space particle emitter. Particles start at the emitter's
// world position, fly along its up direction spread by up to half
// spreadAngle either side, fall with gravity and fade and grow from their
// start to their end colour and size over their lifetime. All random draws
// come from lp::Random, so a seeded run repeats exactly.
//
// Emission: burstCount particles at the start of each cycle of duration
// seconds and rateOverTime a second during it; a looping emitter starts a
// new cycle when one ends, a one-shot emitter stops emitting. Time is
// scaled time.
//
// Drawing: the renderer calls AppendDrawCommands after the world's sprites;
// particles draw as sprites (or solid squares without one) in screen pixels.

#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector2 position;  ///< world units
        Vector2 velocity;  ///< world units a second
        float age = 0;     ///< seconds
        float lifetime = 1;
    };

    // Emission.
    float duration = 1;       ///< seconds a cycle lasts (positive)
    bool loop = false;
    bool playOnAwake = true;  ///< plays each time the component becomes enabled
    int burstCount = 0;       ///< particles at the start of each cycle
    float rateOverTime = 10;  ///< particles a second during a cycle
    int maxParticles = 100;   ///< alive at once; emission waits while full

    // Each particle.
    float lifetime = 1;       ///< seconds
    float startSpeedMin = 1, startSpeedMax = 2;  ///< world units a second
    float spreadAngle = 30;   ///< degrees, the full cone width
    Vector2 gravity{0, 0};    ///< world units a second squared
    float startSize = 0.2f, endSize = 0.2f;      ///< world units
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    std::shared_ptr<Sprite> sprite;

    /// Starts emitting from a new cycle; does nothing while already emitting.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// From Play until Stop, or until a one-shot cycle ended and its last
    /// particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Emits count particles now (bounded by maxParticles).
    void Emit(int count);

    /// This emitter's particles as draw commands seen by cam, appended to out.
    void AppendCommands(std::vector<DrawCommand>& out, const Camera& cam) const;
    /// Every active emitter's particles, ordered by sortingLayer, then
    /// sortingOrder, then creation; call after the world's renderers.
    static void AppendDrawCommands(DrawList& list, const Camera& cam);

    std::string TypeName() const override { return "ParticleSystem"; }
    ~ParticleSystem() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    void StartCycle();

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
    uint64_t order_ = 0;
};

}  // namespace lp
