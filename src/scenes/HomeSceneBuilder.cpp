// The home screen's objects: backdrop, drifting bubbles and lanterns, the
// title, the lantern cat, the buttons and the settings menu.

#include <cmath>
#include <string>
#include <vector>

#include "art/BubbleArt.h"
#include "art/HomeArt.h"
#include "art/LauncherArt.h"
#include "art/MapArt.h"
#include "art/MenuArt.h"
#include "art/SoundIcons.h"
#include "audio/AudioClipManager.h"
#include "audio/CustomToggle.h"
#include "audio/GameAudioSetting.h"
#include "platform/AnimClip.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/HomeScene.h"
#include "scenes/PromoWiring.h"
#include "scenes/SaveNotice.h"
#include "scenes/SceneHooks.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SoundSwitch.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {

const Vector2 kMid{0.5f, 0.5f};

// Makes a child rect holding one picture. Taps pass through it unless catches is true, so scenery
// laid over a button does not take the button's input.
UIImage* Image(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
               std::shared_ptr<Sprite> sprite, bool catches = false) {
    auto* img = uibuild::Rect(parent, name, anchor, pos, size)->gameObject()->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->raycastTarget = catches;
    return img;
}

// Image leaves the raycast flag off by default, so it is turned on here; otherwise the button
// would never get a tap.
UIButton* ButtonOn(UIImage* img, std::function<void()> action) {
    img->raycastTarget = true;
    auto* b = img->gameObject()->AddComponent<UIButton>();
    b->onClick = std::move(action);
    return b;
}

UIButton* PillButton(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size, int tint,
                     const std::string& label, std::function<void()> action) {
    UIImage* img = Image(parent, name, anchor, pos, size, MenuArt::Button(tint), true);
    uibuild::Label(img->transform(), "Label", kMid, {0, 4}, size, label, size.y * 0.44f, Color::White());
    return ButtonOn(img, std::move(action));
}

// Bubbles and lanterns drifting up the sky, swaying, and coming round again.
class FloatingBubbles : public Component {
public:
    struct Drifter {
        RectTransform* rt;
        float speed, sway, phase, x;
    };
    std::vector<Drifter> drifters;
    // The range reaches 80 units past each end of the 960-high layer. The largest drifter is 81
    // across, so it is wholly outside the layer when it jumps from top to bottom.
    float top = 560, bottom = -560;

    std::string TypeName() const override { return "FloatingBubbles"; }

protected:
    // Ambient motion: it moves on the ambient steps only, by the time since the last.
    void Update() override {
        // Time is added up on every frame, including those that return just below. Adding only the
        // ambient frames' own deltaTime would lose the skipped time and slow the bubbles down.
        held_ += Time::deltaTime();
        if (!Time::ambientStep()) return;
        const float dt = held_;
        held_ = 0;
        const auto t = static_cast<float>(Time::time());
        for (Drifter& d : drifters) {
            // The height is accumulated, while x is worked out afresh from the clock around the
            // rest column d.x, so the sway cannot wander off however long the screen stays open.
            // One full sway takes about 7 seconds (2 pi / 0.9).
            Vector2& p = d.rt->anchoredPosition;
            p.y += d.speed * dt;
            if (p.y > top) p.y = bottom;
            p.x = d.x + d.sway * std::sin(t * 0.9f + d.phase);
        }
    }

private:
    float held_ = 0;
};

// Scatters ten drifters with remainders instead of random numbers, so the layout is the same each
// time it is built. Drifter 1, for example, gets size 40 + 17 = 57, x = -230 + 151 = -79 and y =
// -480 + 263 = -217.
void BuildDrifters(Transform* root) {
    RectTransform* layer = uibuild::Rect(root, "FloatingBubbles", kMid, {0, 0}, {540, 960});
    auto* floating = layer->gameObject()->AddComponent<FloatingBubbles>();
    const int colours[] = {0, 1, 2, 3, 69, 70, 0, 2, 70, 1};
    for (int i = 0; i < 10; ++i) {
        const float size = 40.0f + static_cast<float>((i * 17) % 44);
        const float x = -230.0f + static_cast<float>((i * 151) % 460);
        const float y = -480.0f + static_cast<float>((i * 263) % 960);
        // Drifters 3 and 7 are lanterns. The others take their bubble from colours by index, so
        // that table has to grow if the loop does.
        auto sprite = i % 4 == 3 ? HomeArt::SkyLantern() : BubbleArt::Colour(colours[i]);
        UIImage* img = Image(layer->transform(), "Drifter" + std::to_string(i), kMid, {x, y}, {size, size}, sprite);
        img->color = Color(1, 1, 1, 0.8f);
        // Speeds run from 24 to 51 units a second and sways are 10, 18 or 26 units. The phase step
        // of 1.7 keeps neighbours from swaying together. x is stored separately because Update
        // overwrites the rect's own x.
        floating->drifters.push_back({img->GetComponent<RectTransform>(), 24.0f + static_cast<float>((i * 13) % 30),
                                      10.0f + static_cast<float>(i % 3) * 8, static_cast<float>(i) * 1.7f, x});
    }
}

// Builds the settings popup hidden and returns its root, the dimmed backdrop, so switching that
// one object shows or hides everything in it.
GameObject* BuildOptionMenu(Transform* root, HomeScene& home) {
    RectTransform* dim = uibuild::Rect(root, "OptionMenu", kMid, {0, 0}, {0, 0});
    dim->StretchToParent();
    dim->gameObject()->AddComponent<UIImage>()->color = Color(0.02f, 0.03f, 0.1f, 0.62f);
    AnimClips::AddPopupStates(*dim->gameObject()->AddComponent<Animator>());
    UIImage* card = Image(dim->transform(), "SettingsCard", kMid, {0, 0}, {440, 460}, MenuArt::Card(), true);
    Transform* m = card->transform();
    Image(m, "Ribbon", kMid, {0, 210}, {408, 124}, MenuArt::Ribbon(true));
    uibuild::Label(m, "Title", kMid, {0, 222}, {330, 60}, "Settings", 40, Color::Hex(0xfff6dc));
    auto* setting = dim->gameObject()->AddComponent<GameAudioSetting>();
    setting->SFXToggle = BuildSoundSwitch("SFXToggle", m, kMid, {-90, 50}, {110, 110}, SoundIcons::Speaker);
    setting->MusicToggle = BuildSoundSwitch("MusicToggle", m, kMid, {90, 50}, {110, 110}, SoundIcons::Note);
    setting->BindToggles();
    uibuild::Label(m, "SoundLabel", kMid, {-90, -26}, {160, 36}, "Sound", 28, Color::Hex(0xffe9a8));
    uibuild::Label(m, "MusicLabel", kMid, {90, -26}, {160, 36}, "Music", 28, Color::Hex(0xffe9a8));
    PillButton(m, "MoreSettings", kMid, {0, -80}, {240, 60}, 0, "More...", [] { SettingsPanel::Open(); });
    // Closing has two parts: the menu goes and the screen's state returns to NOTHING, which
    // decides what the back key does next. The HomeScene is captured by reference, so it has to
    // live as long as this button.
    PillButton(m, "CloseSettings", kMid, {0, -162}, {240, 84}, 2, "Close", [&home] {
        home.HideOptionMenu();
        home.state = Configurations::State::NOTHING;
    });
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

}  // namespace

void HomeScene::Build() {
    // The manager must exist before the settings wake, or the stored music
    // switch would find nothing to apply to.
    AudioClipManager::GetInstance();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1a1f5c);

    // Created before the buttons because their actions capture this pointer. Its references to the
    // screen's objects are still null here and are filled in as the objects are made.
    HomeScene* home = GameObject::Create("Home")->AddComponent<HomeScene>();

    Transform* root = uibuild::ScreenCanvas("Canvas", 0)->transform();
    UIImage* bg = Image(root, "Background", kMid, {0, 0}, {0, 0}, HomeArt::Background());
    bg->GetComponent<RectTransform>()->StretchToParent();
    BuildDrifters(root);

    Image(root, "TitlePlaque", kMid, {0, 300}, {500, 192}, HomeArt::TitlePlaque());
    uibuild::Label(root, "Title", kMid, {0, 312}, {480, 100}, "Lantern Pop", 76, Color::Hex(0xfff3c4));
    uibuild::Label(root, "Subtitle", kMid, {0, 232}, {420, 40}, "light the way home", 28, Color::Hex(0xffe1a0));

    UIImage* cat = Image(root, "LauncherCharacter", kMid, {0, 40}, {280, 280},
                         LauncherArt::Frame(LauncherArt::WON, 2, 0));
    cat->preserveAspect = true;
    auto* catAnim = cat->gameObject()->AddComponent<Animator>();
    catAnim->AddState("Idle", AnimClips::Pulse(1.04f, 1.4f));
    catAnim->defaultState = "Idle";
    catAnim->ambient = true;

    UIButton* play = PillButton(root, "PlayButton", kMid, {0, -190}, {330, 116}, 0, "Play", [home] { home->PlayHome(); });
    auto* playAnim = play->gameObject()->AddComponent<Animator>();
    playAnim->AddState("Breathe", AnimClips::Pulse(1.05f, 1.0f));
    playAnim->defaultState = "Breathe";
    playAnim->ambient = true;
    home->EndlessButton = PillButton(root, "EndlessButton", kMid, {0, -310}, {270, 90}, 2, "Endless",
                                     [home] { home->StartEndlessMode(); })->gameObject();

    const Vector2 bottom{0.5f, 0};
    ButtonOn(Image(root, "SettingsButton", bottom, {-90, 90}, {100, 100}, HomeArt::Icon("settings")),
             [home] { home->ShowOptionMenu(); });
    ButtonOn(Image(root, "RateButton", bottom, {90, 90}, {100, 100}, HomeArt::Icon("rate")),
             [home] { home->ShowRate(); });
    home->EndlessRecord =
        uibuild::Label(root, "EndlessRecord", bottom, {0, 22}, {500, 34}, "", 24, Color::Hex(0xfff3c4));
    // Beside the cat, clear of the title and the top banner: the promotion surfaces' buttons.
    home->PromoAnchor = uibuild::Rect(root, "PromoAnchor", {0, 1}, {76, -340}, {100, 100});
    // Across from them, the store, when the game has one.
    UIImage* store = Image(root, "StoreButton", {1, 1}, {-76, -340}, {100, 100}, MapArt::Icon("store"));
    ButtonOn(store, [] {
        if (SceneHooks::openStore) SceneHooks::openStore(1);
    });
    store->gameObject()->SetActive(SceneHooks::HasStore());

    // The popups get their own canvas with a higher order than the main one, so an open menu lies
    // over the screen's buttons.
    Transform* popups = uibuild::ScreenCanvas("Popups", 20)->transform();
    home->OptionMenu = BuildOptionMenu(popups, *home);
    // Gets the address of the state, not a copy, so both sides work on one value; it stays valid
    // only while the HomeScene lives. PromoAnchor must be set by now, since it is dereferenced
    // here.
    home->promotions = PromoWiring::AddToHome(home->PromoAnchor->transform(), &home->state);
    // Across the foot of the screen, below the buttons.
    SaveNotice::Build(25, 23);
}
