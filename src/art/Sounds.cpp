/*
 * Turns a name into a playable sound, using one table that pairs effect names with the functions
 * that synthesize them. Effect looks in a locked cache first and on a miss goes through
 * RenderEffect, which finds the entry, runs it and sets the level. The two music loops sit in
 * function statics instead, filled from a worker's future or on the calling thread. Prepare is
 * optional: called early, it moves the work to three background jobs.
 */
#include "art/Sounds.h"

#include <future>
#include <map>
#include <mutex>

#include "art/SoundKit.h"
#include "platform/Log.h"

const std::vector<Sounds::Recipe>& Sounds::Recipes() {
    static const std::vector<Recipe> recipes = {
        {"sfxButtonTap", ButtonTap},       {"sfxButtonRelease", ButtonRelease}, {"sfxPopupApprear", PopupAppear},
        {"sfxReadyGo", ReadyGo},           {"sfxThrow", Throw},                 {"sfxSwap", Swap},
        {"sfxBadBoonLaugh", BadBoonLaugh}, {"sfxBadBoonHit", BadBoonHit},       {"sfxKits0", KitCry},
        {"sfxKits1", KitFree},             {"sfxMama0", MamaHappy},             {"sfxMama1", MamaSad},
        {"sfxLantern0", LanternTap},       {"sfxLantern1", LanternFill},        {"sfxTallyStar", TallyStar},
        {"sfxVictory3", Victory},          {"sfxFailed1", Failed},              {"sfxBounce", Bounce},
        {"sfxBounceHit", BounceHit},       {"sfxPop", Pop},                     {"sfxMetalPop", MetalPop},
        {"sfxSpikePop", SpikePop},         {"sfxDeathHit", DeathHit},           {"sfxEffect0", Vine},
        {"sfxEffect1", Fire},              {"sfxEffect2", Sun},                 {"sfxEffect3", Water},
        {"sfxEffect4", Dragon1},           {"sfxEffect5", Dragon2},             {"sfxFirework0", FireworkBurst},
        {"sfxFirework1", FireworkShoot},   {"sfxDeathActive", DeathActive},     {"sfxSpikeHit", SpikeHit},
        {"sfxBomb", Bomb},
    };
    return recipes;
}

const std::vector<std::string>& Sounds::EffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

Sounds::Samples Sounds::RenderEffect(std::string_view name) {
    for (const Recipe& r : Recipes()) {
        if (name != r.name) continue;
        Samples s = r.make();
        lp::Synth::Normalize(s, EFFECT_PEAK);
        return s;
    }
    lp::Log::Error("Sounds: there is no sound effect named \"" + std::string(name) + "\"");
    return {};
}

namespace {

// Effects made so far. They may be made on a worker thread (Sounds::Prepare)
// while the game asks for them.
struct EffectCache {
    std::mutex mutex;
    std::map<std::string, lp::AudioClipPtr, std::less<>> clips;
};

EffectCache& Effects() {
    static EffectCache cache;
    return cache;
}

}  // namespace

lp::AudioClipPtr Sounds::Effect(std::string_view name) {
    EffectCache& effects = Effects();
    // Held through the synthesis too, so two threads asking for the same name cannot both render
    // it: the second waits and finds the clip. A request also waits while the worker renders some
    // other effect.
    std::lock_guard lock(effects.mutex);
    auto& cache = effects.clips;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Samples s = RenderEffect(name);
    // Nothing is stored for an unknown name, so asking again searches the table and logs again.
    if (s.empty()) return nullptr;
    lp::AudioClipPtr clip = lp::Synth::ToClip(std::string(name), std::move(s));
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
}

namespace {

// The music loops and effects, made on worker threads once Prepare asked for them.
struct MusicJobs {
    std::mutex mutex;
    bool started = false;
    std::shared_future<lp::AudioClipPtr> home, game;
    std::future<void> effects;
};

MusicJobs& Jobs() {
    static MusicJobs jobs;
    return jobs;
}

// The loop from its worker when one was started, else made here and now.
lp::AudioClipPtr Loop(std::shared_future<lp::AudioClipPtr> MusicJobs::*job, lp::AudioClipPtr (*make)()) {
    std::shared_future<lp::AudioClipPtr> pending;
    {
        MusicJobs& j = Jobs();
        std::lock_guard lock(j.mutex);
        // Only the copy is made under the lock. Waiting in get() with it held would block the
        // other loop and Prepare as well.
        if (j.started) pending = j.*job;
    }
    if (pending.valid()) return pending.get();
    return make();
}

}  // namespace

void Sounds::Prepare() {
    // What the workers use is made first, so that it is torn down only after
    // the jobs (whose destruction waits for them) at the end of the run.
    Effects();
    EffectNames();
    MusicJobs& j = Jobs();
    std::lock_guard lock(j.mutex);
    if (j.started) return;
    // Set under the lock that also covers the assignments below, so Loop cannot see the flag
    // before the futures are there.
    j.started = true;
    // The future has to be kept: one from std::async waits in its destructor, so dropping it would
    // make Prepare block until the effects are done.
    j.effects = std::async(std::launch::async, [] {
        for (const std::string& name : EffectNames()) Effect(name);
    });
    j.home = std::async(std::launch::async, [] { return lp::Synth::ToClip(HOME_MUSIC, RenderHomeMusic()); }).share();
    j.game = std::async(std::launch::async, [] { return lp::Synth::ToClip(GAME_MUSIC, RenderGameMusic()); }).share();
}

lp::AudioClipPtr Sounds::HomeMusic() {
    // The first call decides how the loop is made. If it comes before Prepare, the caller renders
    // it and that clip stays, even if a worker makes the loop later.
    static const lp::AudioClipPtr clip =
        Loop(&MusicJobs::home, [] { return lp::Synth::ToClip(HOME_MUSIC, RenderHomeMusic()); });
    return clip;
}

lp::AudioClipPtr Sounds::GameMusic() {
    static const lp::AudioClipPtr clip =
        Loop(&MusicJobs::game, [] { return lp::Synth::ToClip(GAME_MUSIC, RenderGameMusic()); });
    return clip;
}
