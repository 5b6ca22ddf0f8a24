/*
 * Builds three cards, the pause, settings and invite menus, under one canvas root and stores each
 * in a field of the scene controller, which opens and closes them from then on. The buttons hold
 * no state of their own: nearly all capture the controller by reference and call one of its
 * methods, so the controller must outlive the menus. The pause button is wired separately, because
 * its object is made elsewhere and only gets its action and press effect here.
 */
#include "scenes/GameScenePauseMenus.h"

#include "art/MenuArt.h"
#include "art/SoundIcons.h"
#include "audio/GameAudioSetting.h"
#include "persistence/GlobalData.h"
#include "platform/Animator.h"
#include "platform/AnimClip.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/GameSceneController.h"
#include "scenes/MenuBuild.h"
#include "scenes/PanelPause.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SoundSwitch.h"
#include "share/ShareScreenshot.h"

using namespace lp;
using menubuild::Button;
using menubuild::Card;
using menubuild::Image;
using menubuild::Text;

namespace {

const Color kCream = Color::Hex(0xffe9a8);
const Color kSoft = Color::Hex(0xbfd4ff);

// A button whose action carries its own delay (the pause toggles 0.3 s after the press).
UIButton* Immediate(UIButton* b) {
    b->actionDelay = 0;
    return b;
}

void BuildPauseMenu(Transform* root, GameSceneController& scene) {
    GameObject* menu = Card(root, "PauseMenu", {440, 580}, true, "Paused");
    Transform* m = menu->transform();
    Image(m, "Glow", {0, 150}, {300, 150}, MenuArt::Glow());
    Text(m, "Hint", {0, 176}, {380, 30}, "The kits will wait for you", 22, kSoft);
    // Resume and the X run their action on the press itself, while Settings, Restart and the leave
    // button keep the delay that Button gives them.
    Immediate(Button(m, "ResumeButton", {0, 100}, {300, 92}, 0, "Resume", [&scene] { scene.ResumeButtonAction(); }));
    Button(m, "SettingButton", {0, 0}, {300, 80}, 2, "Settings", [&scene] { scene.OpenSetting(); });
    Button(m, "RestartButton", {0, -94}, {300, 80}, 1, "Restart", [&scene] { scene.RestartLevel(); });
    // Leaving goes to the map after a puzzle level and home from endless mode.
    const char* away = GlobalData::gameMode == GlobalData::PUZZLE_MODE ? "Map" : "Home";
    // The label is chosen once, while the menu is built, so gameMode has to be set before the
    // scene is made. The action is the same for both labels.
    Button(m, "HomeButton", {0, -188}, {300, 80}, 2, away, [&scene] { scene.GoToHomeScene(); });
    Immediate(Button(m, "ClosePauseButton", {206, 276}, {64, 64}, 1, "X", [&scene] { scene.ClosePause(); }));
    scene.PauseMenu = menu;

    // A press outside the panel closes the pause.
    auto* outside = root->gameObject()->AddComponent<PanelPause>();
    // The component sits on the root, not on the card, and is told which card to watch and which
    // scene to notify.
    outside->panel = menu;
    outside->scene = &scene;
}

// The settings popup: the sound and music switches.
void BuildOptionMenu(Transform* root, GameSceneController& scene) {
    GameObject* menu = Card(root, "OptionMenu", {440, 460}, true, "Settings");
    Transform* m = menu->transform();
    // The component lives on the menu object itself. Both of its toggles must be assigned before
    // BindToggles is called below, since that call works on the two fields.
    GameAudioSetting* setting = menu->AddComponent<GameAudioSetting>();
    Text(m, "SoundLabel", {-70, 100}, {200, 50}, "Sound", 34, kCream);
    setting->SFXToggle = BuildSoundSwitch("SFXToggle", m, {0.5f, 0.5f}, {100, 100}, {96, 96}, SoundIcons::Speaker);
    Text(m, "MusicLabel", {-70, 0}, {200, 50}, "Music", 34, kCream);
    setting->MusicToggle = BuildSoundSwitch("MusicToggle", m, {0.5f, 0.5f}, {100, 0}, {96, 96}, SoundIcons::Note);
    setting->BindToggles();
    Button(m, "MoreSettings", {0, -92}, {240, 60}, 2, "More...", [] { SettingsPanel::Open(); });
    Button(m, "CloseSettingButton", {0, -172}, {260, 76}, 0, "Back", [&scene] { scene.CloseSetting(); });
    scene.OptionMenu = menu;
}

// Reached from the lose menu: ask a friend along.
void BuildInviteMenu(Transform* root, GameSceneController& scene) {
    GameObject* menu = Card(root, "InviteMenu", {440, 460}, false, "Ask a Friend");
    Transform* m = menu->transform();
    Image(m, "Glow", {0, 80}, {260, 200}, MenuArt::Glow());
    // The stars stand 70 apart around the middle: i = 0, 1, 2 gives x = -70, 0, 70.
    for (int i = 0; i < 3; ++i)
        Image(m, "Star" + std::to_string(i), {-70.0f + 70.0f * static_cast<float>(i), 100}, {56, 56},
              MenuArt::Star(true));
    Text(m, "Message", {0, 30}, {400, 90}, "Two can set more kits free.\nTell a friend about Lantern Pop!", 26,
         kCream);
    // Something to tell: the game's store page, broken after its last '/' to fit the card.
    std::string link = ShareScreenshot::StoreLink();
    // The break goes in behind the slash, so the slash stays on the first line: "a/b/c" becomes
    // "a/b/" and "c". A link without a slash is left as it is.
    if (const size_t slash = link.rfind('/'); slash != std::string::npos) link.insert(slash + 1, "\n");
    Text(m, "Link", {0, -56}, {400, 60}, "Share this link:\n" + link, 17, kSoft);
    Button(m, "CloseInviteButton", {0, -150}, {260, 84}, 2, "Back", [&scene] { scene.HideInviteMenu(); });
    scene.InviteMenu = menu;
}

}  // namespace

void BuildPauseMenus(Transform* root, GameSceneController& scene) {
    BuildPauseMenu(root, scene);
    BuildOptionMenu(root, scene);
    BuildInviteMenu(root, scene);
}

// Does nothing when the object has no UIButton, so neither the action nor the effect is set up
// then. The object itself must exist.
void BuildPauseButton(GameObject* button, GameSceneController& scene) {
    auto* b = button->GetComponent<UIButton>();
    if (!b) return;
    // The action plays the press effect and waits on its own.
    b->actionDelay = 0;
    b->animatePress = false;
    b->onClick = [&scene] { scene.PauseButtonAction(); };
    // Made on the first call and shared by later ones, so rebuilding the scene does not make the
    // clip again. It shrinks to 0.82 in the first 0.1 s and is back at full size at 0.3 s.
    static const auto effect = AnimClip::Make("ButtonEffect", 0.3f)
                                   .Scale(0, 1.0f)
                                   .Scale(0.1f, 0.82f, Ease::Out)
                                   .Scale(0.3f, 1.0f, Ease::InOut)
                                   .Share();
    // An Animator already on the button is reused, so its other states stay next to the new one.
    auto* a = button->GetComponent<Animator>();
    if (!a) a = button->AddComponent<Animator>();
    a->AddState("ButtonEffect", effect);
}
