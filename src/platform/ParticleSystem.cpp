/*
 * Emitters turn elapsed time into particles, move them and hand them to the renderer as
 * screen-space commands. Update handles motion, expiry and emission in that order, on the same
 * list AppendCommands later reads. Enabled emitters register in a shared list, from which one
 * static call collects, sorts and draws them. Emitting means new particles are being produced,
 * while playing also covers the time until the last ones have died.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace lp {

namespace {
// Non-owning pointers, built on first use so no static initialisation order matters. OnDisable and
// the destructor take an emitter out again, so no dangling entry is left.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
}  // namespace

ParticleSystem::~ParticleSystem() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ParticleSystem::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    order_ = gameObject()->id();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    // A hidden emitter shows a fresh effect when it is shown again.
    Stop();
    // Must follow Stop: Clear drops the playing flag only when emission is already off.
    Clear();
    playing_ = false;
}

void ParticleSystem::Play() {
    if (emitting_) return;
    // The negated comparisons also catch NaN, which would slip past a plain duration <= 0.
    if (!(duration > 0) || !(lifetime > 0) || maxParticles < 0 || burstCount < 0 || !(rateOverTime >= 0)) {
        Log::Error("particle system on '" + name() + "': duration and lifetime must be positive, counts and rate " +
                   "not negative (duration " + std::to_string(duration) + ", lifetime " + std::to_string(lifetime) +
                   ", maxParticles " + std::to_string(maxParticles) + ", burstCount " + std::to_string(burstCount) +
                   ", rate " + std::to_string(rateOverTime) + "); not playing");
        return;
    }
    playing_ = true;
    emitting_ = true;
    StartCycle();
}

void ParticleSystem::StartCycle() {
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

// The size is read again each round, so emission ends at the cap. Particles beyond it are not
// queued.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Transform* t = transform();
    // A spread of 30 gives -15 to +15 degrees; a negative spread acts like its positive value.
    float half = std::fabs(spreadAngle) / 2;
    float angle = t->eulerZ() + Random::Range(-half, half);
    // Lets the two speeds be set in either order.
    float lo = std::min(startSpeedMin, startSpeedMax), hi = std::max(startSpeedMin, startSpeedMax);
    float speed = Random::Range(lo, hi);
    // Up (angle 0) is +y; angles turn counter-clockwise.
    float r = angle * kDeg2Rad;
    Vector2 dir{-std::sin(r), std::cos(r)};
    Vector3 p = t->position();
    particles_.push_back({{p.x, p.y}, dir * speed, 0, lifetime > 0 ? lifetime : 0});
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their slots are free for this frame's new ones,
    // which start at age 0.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        cycleTime_ += dt;
        // The part of this frame that lies inside the cycle. With duration 1, going from 0.95 to
        // 1.05 counts 0.05 s, which at rate 10 adds half a particle.
        float rateTime = std::min(cycleTime_, duration) - (cycleTime_ - dt);
        emitDebt_ += rateOverTime * std::max(rateTime, 0.0f);
        // Whole particles are emitted and the fraction is carried over, so low rates work at high
        // frame rates.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        if (cycleTime_ >= duration) {
            if (loop) {
                // Saved before StartCycle zeroes the clock; carrying the overshoot keeps loops
                // from drifting longer by part of a frame.
                float over = cycleTime_ - duration;
                StartCycle();
                cycleTime_ = over;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AppendCommands(std::vector<DrawCommand>& out, const Camera& cam) const {
    const float screenH = static_cast<float>(Screen::height());
    const float pixelsPerUnit = screenH / cam.viewHeight();
    Vector2 aspect{1, 1};
    if (sprite && sprite->rect.w > 0 && sprite->rect.h > 0) {
        // The longer side gets the full particle size: a 64 by 32 sprite scales by 1 and 0.5.
        float m = std::max(sprite->rect.w, sprite->rect.h);
        aspect = {sprite->rect.w / m, sprite->rect.h / m};
    }
    for (const Particle& p : particles_) {
        float u = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
        Color c = Color::Lerp(startColor, endColor, u);
        float size = Mathf::LerpUnclamped(startSize, endSize, u) * pixelsPerUnit;
        if (c.a <= 0 || size <= 0) continue;
        Vector3 s = cam.WorldToScreenPoint({p.position.x, p.position.y, 0});
        DrawCommand cmd;
        cmd.kind = sprite && sprite->texture ? DrawCommand::Kind::Quad : DrawCommand::Kind::Rect;
        if (sprite) {
            cmd.texture = sprite->texture;
            cmd.src = sprite->rect;
        }
        // Flips y, since the draw commands count it from the opposite edge of the screen.
        cmd.center = {s.x, screenH - s.y};
        cmd.size = {size * aspect.x, size * aspect.y};
        cmd.color = c;
        cmd.blend = blend;
        cmd.grayscale = grayscale;
        out.push_back(std::move(cmd));
    }
}

void ParticleSystem::AppendDrawCommands(DrawList& list, const Camera& cam) {
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* s : Registry())
        if (s->isActiveAndEnabled() && !s->particles_.empty()) systems.push_back(s);
    std::sort(systems.begin(), systems.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    for (const ParticleSystem* s : systems) s->AppendCommands(list.commands, cam);
}

}  // namespace lp
