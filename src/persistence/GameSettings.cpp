/*
 * Moves the settings between their static fields and the preference store, passing volumes through
 * Volume in both directions.
 */
#include "persistence/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"

namespace {

using Utilities::PlayerPrefs;

// NaN and infinities become full volume, since clamp cannot bring NaN into range. Finite values
// are clamped: 1.7 gives 1 and -0.2 gives 0.
float Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

}  // namespace

void GameSettings::Load() {
    colourBlindSymbols =
        PlayerPrefs::GetBool(PrefKeys::COLOUR_BLIND_SYMBOLS.name, PrefKeys::COLOUR_BLIND_SYMBOLS.defaultValue);
    soundVolume = Volume(PlayerPrefs::GetFloat(PrefKeys::SOUND_VOLUME.name, PrefKeys::SOUND_VOLUME.defaultValue));
    musicVolume = Volume(PlayerPrefs::GetFloat(PrefKeys::MUSIC_VOLUME.name, PrefKeys::MUSIC_VOLUME.defaultValue));
    fullScreen = PlayerPrefs::GetBool(PrefKeys::FULL_SCREEN.name, PrefKeys::FULL_SCREEN.defaultValue);
    reduceMotion = PlayerPrefs::GetBool(PrefKeys::REDUCE_MOTION.name, PrefKeys::REDUCE_MOTION.defaultValue);
}

void GameSettings::Save() {
    PlayerPrefs::SetBool(PrefKeys::COLOUR_BLIND_SYMBOLS.name, colourBlindSymbols);
    // Only the stored value is limited; the field itself keeps what it held.
    PlayerPrefs::SetFloat(PrefKeys::SOUND_VOLUME.name, Volume(soundVolume));
    PlayerPrefs::SetFloat(PrefKeys::MUSIC_VOLUME.name, Volume(musicVolume));
    PlayerPrefs::SetBool(PrefKeys::FULL_SCREEN.name, fullScreen);
    PlayerPrefs::SetBool(PrefKeys::REDUCE_MOTION.name, reduceMotion);
    PlayerPrefs::Flush();
}

// Must match the initial values in the class. Stored preferences stay as they are until Save is
// called.
void GameSettings::ResetStatics() {
    colourBlindSymbols = true;
    soundVolume = musicVolume = 1;
    fullScreen = reduceMotion = false;
}
