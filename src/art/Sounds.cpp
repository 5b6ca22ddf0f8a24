#include "art/Sounds.h"

#include <map>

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

lp::AudioClipPtr Sounds::Effect(std::string_view name) {
    static std::map<std::string, lp::AudioClipPtr, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Samples s = RenderEffect(name);
    if (s.empty()) return nullptr;
    lp::AudioClipPtr clip = lp::Synth::ToClip(std::string(name), std::move(s));
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
}

lp::AudioClipPtr Sounds::HomeMusic() {
    static const lp::AudioClipPtr clip = lp::Synth::ToClip(HOME_MUSIC, RenderHomeMusic());
    return clip;
}

lp::AudioClipPtr Sounds::GameMusic() {
    static const lp::AudioClipPtr clip = lp::Synth::ToClip(GAME_MUSIC, RenderGameMusic());
    return clip;
}
