/*
 * Ties the game together at startup: it installs the hooks that let separate modules call each
 * other, registers each scene under a name with its builder, and picks the scene a run begins in.
 * RegisterGameScenes must run before StartSceneFor, which looks a requested name up among the
 * registered scenes. Builders run later, when their scene is loaded, and some first request their
 * music so that it can be made meanwhile.
 */
#include "scenes/GameScenes.h"

#include "art/ArtGallery.h"
#include "art/Sounds.h"
#include "audio/AudioClipManager.h"
#include "board/Bubble.h"
#include "endless/EndlessMode.h"
#include "persistence/GlobalData.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "play/ShootVerb.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelSelectBuilder.h"
#include "scenes/LoadingController.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/PromoWiring.h"
#include "scenes/SceneHooks.h"
#include "scenes/StoreWiring.h"

using namespace lp;

namespace {

GameObject* MakeCamera(Color background) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    // Set back from the splash labels, which lie at z = 0.
    cam->transform()->localPosition = {0, 0, -10};
    Camera* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = background;
    return cam;
}

GameObject* MakeLabel(const std::string& name, const std::string& text, Vector3 pos, float size, Color color) {
    GameObject* g = GameObject::Create(name);
    g->transform()->localPosition = pos;
    TextMesh* t = g->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = size;
    t->color = color;
    return g;
}

void BuildSplash() {
    // The home screen comes next: its tune is made meanwhile.
    Sounds::RequestMusic(Sounds::HOME_MUSIC);
    MakeCamera(Color::Hex(0x10163a));
    MakeLabel("Title", "Lantern Pop", {0, 0.6f, 0}, 0.7f, Color::Hex(0xffd76a));
    MakeLabel("Subtitle", "light the way home", {0, -0.3f, 0}, 0.28f, Color::Hex(0xbfd4ff));
    GameObject::Create("Loading")->AddComponent<LoadingController>();
}

}  // namespace

void RegisterGameScenes() {
    // The board's bubbles name their sounds; the sound manager plays them.
    Bubble::playSound = [](std::string_view cue) { AudioClipManager::GetInstance()->PlayCue(cue); };
    ShootVerb::Register();
    EndlessMode::Register();
    // The home screen shows its endless button only when this hook is set and answers true.
    SceneHooks::endlessAvailable = [] { return true; };
    StoreWiring::Install();
    PromoWiring::RegisterHooks();
    SceneManager::Register("Splash", 0, BuildSplash);
    // Each scene's tune is made on a worker while the scene is built.
    SceneManager::Register("HomeScene", 1, [] {
        Sounds::RequestMusic(Sounds::HOME_MUSIC);
        HomeScene::Build();
    });
    SceneManager::Register("LevelSelect", 2, BuildLevelSelect);
    SceneManager::Register("GameScene", 3, [] {
        Sounds::RequestMusic(Sounds::GAME_MUSIC);
        BuildGameScene();
    });
    // Scenes outside the build order have no index.
    SceneManager::Register("TransitionScene", -1, LoadingSceneController::Build);
    // Every bubble look side by side, for checking the art: --scene ArtGallery.
    SceneManager::Register("ArtGallery", -1, BuildArtGallery);
}

// The options are tried in a fixed order: a scene name wins over a level, and a level over
// endless. With both a scene and level 5 given, the level is not looked at here. On failure error
// is set and the name is empty.
std::string StartSceneFor(const AppOptions& opts, std::string& error) {
    if (!opts.scene.empty()) {
        if (!SceneManager::Find(opts.scene)) {
            error = "no scene named \"" + opts.scene + "\"";
            return {};
        }
        return opts.scene;
    }
    if (opts.level) {
        // 300 is accepted and 301 is refused. The level is only checked here, not made current.
        if (*opts.level > 300) {
            error = "--level must be between 1 and 300";
            return {};
        }
        return "GameScene";
    }
    if (opts.endless) {
        // Mode and level are set before the scene is built, because builders such as the tutorial
        // overlay read the mode.
        GlobalData::gameMode = GlobalData::ENDLESS_MODE;
        GlobalData::SetCurrentLevel(1);
        return "GameScene";
    }
    return "Splash";
}
