/*
 * Loads the stored settings and carries them to the bubble art, the sound manager and the window.
 * Install defers the full pass to the first frame; later changes go through Changed.
 */
#include "scenes/GameSettingsView.h"

#include "art/BubbleArt.h"
#include "audio/AudioClipManager.h"
#include "persistence/GameSettings.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void GameSettingsView::Install() {
    GameSettings::Load();
    BubbleArt::SetSymbolsShown(GameSettings::colourBlindSymbols);
    // The flag is shared with the lambda because it must outlive Install; the service runs each
    // frame but applies once.
    auto applied = std::make_shared<bool>(false);
    lp::Engine::Get().AddFrameService("settings", [applied] {
        if (*applied) return;
        *applied = true;
        Apply();
    });
}

void GameSettingsView::Apply() {
    BubbleArt::SetSymbolsShown(GameSettings::colourBlindSymbols);
    if (AudioClipManager* a = AudioClipManager::instance) {
        if (a->audio) a->audio->setVolume(GameSettings::soundVolume);
        if (a->music) a->music->setVolume(GameSettings::musicVolume);
    }
    lp::IVideoBackend& video = lp::Engine::Get().video();
    // Compared first, so a volume change does not switch the window mode again.
    if (video.IsFullscreen() != GameSettings::fullScreen) video.SetFullscreen(GameSettings::fullScreen);
}

void GameSettingsView::Changed() {
    GameSettings::Save();
    Apply();
}
