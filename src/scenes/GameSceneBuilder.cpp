#include "scenes/GameSceneBuilder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplateManager.h"
#include "board/CannonBubbleManager.h"
#include "board/MapData.h"
#include "board/SpriteManager.h"
#include "economy/BoosterManager.h"
#include "persistence/GlobalData.h"
#include "platform/App.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

using namespace lp;

namespace {

// Stands in for the in-game scene controller and the intro until they exist:
// it starts the level when the scene starts and, once the field is built,
// pans the camera down to y = 0 the way the intro's first phase does
// (0.5 s pause, then moveTimeARow seconds per map row), so that a --level
// run shows the field. It does not start play.
class GameSceneStarter : public Component {
public:
    std::string TypeName() const override { return "GameSceneStarter"; }

protected:
    void Start() override {
        GameplayController* ctrl = GetComponent<GameplayController>();
        if (!ctrl) return;
        ctrl->StartGame();
        if (ctrl->_bubbleBoard && ctrl->_bubbleBoard->isDoneLoading()) StartSequence(PanCamera(ctrl));
    }

private:
    Sequence PanCamera(GameplayController* ctrl) {
        co_await Wait{0.5f};
        Camera* cam = Camera::main();
        MapData* map = ctrl->_bubbleBoard ? ctrl->_bubbleBoard->GetMapData() : nullptr;
        if (!cam || !map) co_return;
        Transform* t = cam->transform();
        const Vector3 from = t->position();
        const float duration = ctrl->moveTimeARow * static_cast<float>(map->mapSizeY);
        for (float elapsed = 0; elapsed < duration && std::abs(t->position().y) >= 0.05f;) {
            elapsed += Time::deltaTime();
            t->SetPosition({from.x, Mathf::Lerp(from.y, 0.0f, elapsed / duration), from.z});
            co_await NextFrame{};
        }
        t->SetPosition({from.x, 0, from.z});
    }
};

std::shared_ptr<Sprite> BackgroundSprite() {
    // A night-sky gradient, dark at the top, a little warmer towards the launcher.
    const int w = 4, h = 128;
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    const Color top = Color::Hex(0x0e1430), bottom = Color::Hex(0x2a3566);
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);  // row 0 is the top
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(255 * Mathf::Lerp(top.r, bottom.r, t));
            p[1] = static_cast<uint8_t>(255 * Mathf::Lerp(top.g, bottom.g, t));
            p[2] = static_cast<uint8_t>(255 * Mathf::Lerp(top.b, bottom.b, t));
            p[3] = 255;
        }
    }
    return Sprite::Whole(Texture::FromPixels(w, h, std::move(px)), 1);
}

GameObject* MakeBubbleObject(Transform* parent) {
    GameObject* g = GameObject::Create("Bubble", parent);
    // KillID 0: a pop thaws frozen neighbours.
    g->AddComponent<Bubble>()->KillID = 0;
    return g;
}

}  // namespace

GameplayController* BuildGameSceneObjects() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->localPosition = {0, 0, -10};
    Camera* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::Hex(0x0e1430);

    // The background rides with the camera so it fills the view during the pan.
    GameObject* bg = GameObject::Create("Background", camObj->transform());
    bg->transform()->localPosition = {0, 0, 10};
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->sprite = BackgroundSprite();
    bgr->sortingOrder = -100;
    bg->transform()->localScale = {12.0f / 4.0f, 20.0f / 128.0f, 1};

    GameObject* content = GameObject::Create("BubbleContent");
    auto* templates = content->AddComponent<BubbleTemplateManager>();
    templates->InstallDefaultContent();
    // The cannon look carries the cannon that fires from it.
    templates->CannonTemplate = [look = templates->CannonTemplate](Transform* parent) -> GameObject* {
        GameObject* g = look ? look(parent) : GameObject::Create("Cannon", parent);
        if (g) g->AddComponent<CannonBubbleManager>();
        return g;
    };
    content->AddComponent<SpriteManager>()->InstallDefaultContent();

    GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* booster = GameObject::Create("Booster")->AddComponent<BoosterManager>();
    GameObject* anchor = GameObject::Create("BoardAttachPoint");

    GameObject* ctrlObj = GameObject::Create("GameSceneController");
    auto* ctrl = ctrlObj->AddComponent<GameplayController>();
    ctrl->BoardAttachPoint = anchor->transform();
    ctrl->booster = booster;
    ctrl->boardTemplate = [](Transform* parent) {
        GameObject* g = GameObject::Create("BubbleBoard", parent);
        g->AddComponent<BubbleBoard>()->bubbleTemplate = MakeBubbleObject;
        return g;
    };
    ctrlObj->AddComponent<GameSceneStarter>();
    return ctrl;
}

void BuildGameScene() {
    static bool levelOptionApplied = false;
    const AppOptions& opts = CurrentOptions();
    if (!levelOptionApplied && opts.level) {
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        GlobalData::SetCurrentLevel(*opts.level);
    }
    levelOptionApplied = true;
    if (!GlobalData::DataLoaded && !GlobalData::LoadLevelData()) {
        Log::Error("GameScene: the level cache could not be loaded (see the line above); quitting");
        std::fflush(nullptr);
        std::exit(1);
    }
    BuildGameSceneObjects();
}
