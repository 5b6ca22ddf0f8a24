#include "scenes/HomeScene.h"

#include "art/SoundIcons.h"
#include "art/Sounds.h"
#include "audio/AudioClipManager.h"
#include "audio/CustomToggle.h"
#include "audio/GameAudioSetting.h"
#include "persistence/GlobalData.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PixelCanvas.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "promo/HomePromotions.h"
#include "promo/NuvoAdsController.h"
#include "promo/NuvoLib.h"
#include "scenes/PromoWiring.h"
#include "scenes/SoundSwitch.h"

using namespace lp;

namespace {

std::shared_ptr<Sprite> ButtonSprite() {
    static std::shared_ptr<Sprite> sprite = [] {
        PixelCanvas c(560, 176);
        c.FillRoundedRect({8, 14, 544, 156}, 70, Color(0, 0, 0, 0.35f));
        c.FillRoundedRect({8, 4, 544, 156}, 70, Color::Hex(0xf2a93b));
        c.FillRoundedRect({20, 12, 520, 70}, 34, Color(1, 1, 1, 0.25f));
        c.StrokeRoundedRect({8, 4, 544, 156}, 70, 6, Color::Hex(0x8a4b12));
        return Sprite::Whole(c.ToTexture(2), 100);
    }();
    return sprite;
}

GameObject* MakeText(const char* name, Transform* parent, const std::string& text, float size, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->StretchToParent();
    UIText* t = g->AddComponent<UIText>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = true;
    t->outline = Color(0, 0, 0, 0.45f);
    return g;
}

// The sound and music switches in the top right corner.
void BuildSoundPanel(Transform* canvas) {
    GameObject* panel = GameObject::Create("AudioSetting", canvas);
    panel->AddComponent<RectTransform>()->StretchToParent();
    GameAudioSetting* setting = panel->AddComponent<GameAudioSetting>();
    setting->SFXToggle = BuildSoundSwitch("SFXToggle", panel->transform(), {1, 1}, {-160, -70}, {84, 84},
                                          SoundIcons::Speaker);
    setting->MusicToggle = BuildSoundSwitch("MusicToggle", panel->transform(), {1, 1}, {-64, -70}, {84, 84},
                                            SoundIcons::Note);
    setting->BindToggles();
}

}  // namespace

void HomeScene::Build() {
    // The manager must exist before the sound panel wakes, or the stored
    // music switch would find nothing to apply to.
    AudioClipManager::GetInstance();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1b2f5e);

    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();

    GameObject* title = MakeText("Title", canvasObj->transform(), "Lantern Pop", 76, Color::Hex(0xffd76a));
    RectTransform* tr = title->GetComponent<RectTransform>();
    tr->anchorMin = {0, 0.7f};
    tr->anchorMax = {1, 0.85f};

    GameObject* play = GameObject::Create("PlayButton", canvasObj->transform());
    RectTransform* pr = play->AddComponent<RectTransform>();
    pr->anchorMin = pr->anchorMax = {0.5f, 0.38f};
    pr->sizeDelta = {280, 88};
    play->AddComponent<UIImage>()->sprite = ButtonSprite();
    UIButton* button = play->AddComponent<UIButton>();
    MakeText("Label", play->transform(), "Play", 44, Color::White());

    BuildSoundPanel(canvasObj->transform());

    GameObject* promo = GameObject::Create("PromoAnchor", canvasObj->transform());
    RectTransform* anchor = promo->AddComponent<RectTransform>();
    anchor->anchorMin = anchor->anchorMax = {0, 1};
    anchor->anchoredPosition = {84, -120};
    anchor->sizeDelta = {100, 100};
    NuvoAdsController* promotions = PromoWiring::AddToHome(anchor->transform());

    HomeScene* home = GameObject::Create("Home")->AddComponent<HomeScene>();
    home->promotions_ = promotions;
    button->onClick = [home] { home->PlayHome(); };
}

void HomeScene::Start() {
    AudioClipManager::GetInstance()->PlayMusic(Sounds::HomeMusic());
    NuvoLib::Get().RequestOncePerRun();
}

void HomeScene::PlayHome() {
    AudioClipManager::GetInstance()->ReleaseButton();
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(1);
    SceneManager::LoadScene("GameScene");
}

void HomeScene::Update() {
    if (!Input::BackPressed()) return;
    if (HomePromotions::HideFreeCoins()) return;
    if (promotions_ && promotions_->BackPress()) return;
    Application::Quit();
}
