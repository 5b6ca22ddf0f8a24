#include "art/Sounds.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>

#include "art/SoundKit.h"
#include "platform/Log.h"
#include "platform/MemoryTrim.h"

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

std::atomic<bool> g_silent{false};
std::atomic<int64_t> g_synthesized{0};

// The stand-in of runs without sound: one silent sample under the sound's name.
lp::AudioClipPtr SilentClip(std::string name) { return lp::AudioClip::FromSamples(std::move(name), {0.0f}, 1); }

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
    std::lock_guard lock(effects.mutex);
    auto& cache = effects.clips;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    lp::AudioClipPtr clip;
    if (g_silent) {
        if (std::none_of(Recipes().begin(), Recipes().end(), [&](const Recipe& r) { return name == r.name; })) {
            lp::Log::Error("Sounds: there is no sound effect named \"" + std::string(name) + "\"");
            return nullptr;
        }
        clip = SilentClip(std::string(name));
    } else {
        Samples s = RenderEffect(name);
        if (s.empty()) return nullptr;
        clip = lp::Synth::ToClip(std::string(name), std::move(s));
        ++g_synthesized;
    }
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
}

namespace {

// A tune: the clip while something holds it, and the worker making it.
struct TuneSlot {
    const char* name;
    Sounds::Samples (*render)();
    std::weak_ptr<const lp::AudioClip> live;
    std::shared_future<lp::AudioClipPtr> pending;
};

// The workers of Prepare and of tunes asked for after it.
struct Jobs {
    std::mutex mutex;
    bool background = false;
    std::future<void> effects;
    TuneSlot tunes[2] = {{Sounds::HOME_MUSIC, Sounds::RenderHomeMusic, {}, {}},
                         {Sounds::GAME_MUSIC, Sounds::RenderGameMusic, {}, {}}};
};

Jobs& TheJobs() {
    // The effects' worker uses the effect cache: made first, it is torn down after the jobs.
    Effects();
    static Jobs jobs;
    return jobs;
}

lp::AudioClipPtr MakeTune(const TuneSlot& t) {
    if (g_silent) return SilentClip(t.name);
    lp::AudioClipPtr clip = lp::Synth::ToClip(t.name, t.render());
    ++g_synthesized;
    return clip;
}

TuneSlot* FindTune(Jobs& j, std::string_view name) {
    for (TuneSlot& t : j.tunes)
        if (name == t.name) return &t;
    lp::Log::Error("Sounds: there is no tune named \"" + std::string(name) + "\"");
    return nullptr;
}

// Starts the tune's worker unless its clip is alive or being made. Under the lock.
void StartTune(TuneSlot& t) {
    if (t.pending.valid() || !t.live.expired()) return;
    TuneSlot* slot = &t;
    t.pending = std::async(std::launch::async, [slot] {
                    lp::AudioClipPtr clip = MakeTune(*slot);
                    lp::ReturnFreedMemory();  // what making it took
                    return clip;
                }).share();
}

// The tune, from its worker when one runs (waiting for it when wait is set),
// else made here and now when make is set. Under the lock.
lp::AudioClipPtr TakeTune(TuneSlot& t, bool wait, bool make) {
    if (lp::AudioClipPtr clip = t.live.lock()) return clip;
    lp::AudioClipPtr clip;
    if (t.pending.valid()) {
        if (!wait && t.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        clip = t.pending.get();
        t.pending = {};
    } else if (make) {
        clip = MakeTune(t);
    }
    t.live = clip;
    return clip;
}

lp::AudioClipPtr Tune(const char* name) {
    Jobs& j = TheJobs();
    std::lock_guard lock(j.mutex);
    TuneSlot* t = FindTune(j, name);
    return t ? TakeTune(*t, true, true) : nullptr;
}

}  // namespace

void Sounds::Prepare() {
    // What the workers use is made first, so that it is torn down only after
    // the jobs (whose destruction waits for them) at the end of the run.
    Effects();
    EffectNames();
    Jobs& j = TheJobs();
    std::lock_guard lock(j.mutex);
    if (j.background) return;
    j.background = true;
    j.effects = std::async(std::launch::async, [] {
        for (const std::string& name : EffectNames()) Effect(name);
        lp::ReturnFreedMemory();
    });
}

void Sounds::SetSilent(bool silent) {
    EffectCache& effects = Effects();
    std::lock_guard lock(effects.mutex);
    if (g_silent.exchange(silent) != silent) effects.clips.clear();
}

int64_t Sounds::SynthesizedCount() { return g_synthesized; }

lp::AudioClipPtr Sounds::HomeMusic() { return Tune(HOME_MUSIC); }

lp::AudioClipPtr Sounds::GameMusic() { return Tune(GAME_MUSIC); }

lp::AudioClipPtr Sounds::MusicIfReady(std::string_view name) {
    Jobs& j = TheJobs();
    std::lock_guard lock(j.mutex);
    TuneSlot* t = FindTune(j, name);
    if (!t) return nullptr;
    if (j.background) StartTune(*t);
    return TakeTune(*t, false, !j.background);
}

void Sounds::RequestMusic(std::string_view name) {
    Jobs& j = TheJobs();
    std::lock_guard lock(j.mutex);
    if (TuneSlot* t = FindTune(j, name); t && j.background) StartTune(*t);
}
