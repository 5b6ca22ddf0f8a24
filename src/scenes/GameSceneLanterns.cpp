/*
 * Builds the panel of four lanterns and connects it to the Bottle component that runs it. One loop
 * makes each lantern from glow, glass, water, icon and touchable frame, plus its bursts and a
 * spark, then files the pointers under the component's members for that colour. A tap on a frame
 * goes to Bottle::UseBottle. Lanterns, bursts, sparks and the power label start inactive, while
 * the Bottle sits on an object of its own that is left active. An index from 0 to 3 means the same
 * colour in the name tables, the art calls and Bottle's constants, so their order has to agree.
 */
#include "scenes/GameSceneLanterns.h"

#include <string>

#include "art/LanternArt.h"
#include "board/BubbleTemplateManager.h"
#include "platform/AnimClip.h"
#include "platform/AnimClips.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/GameplayController.h"
#include "powers/Bottle.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace {

const char* const kButtonNames[] = {"bottleRed", "bottleBlue", "bottleGreen", "bottleYellow"};
const char* const kTitle[] = {"Red", "Blue", "Green", "Yellow"};

// Touch is off for these layers so that a tap on glass, water or icon goes to the lantern's frame.
UIImage* Image(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
               std::shared_ptr<Sprite> sprite, Color color = Color::White()) {
    auto* img = uibuild::Rect(parent, name, anchor, pos, size)->gameObject()->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = false;
    return img;
}

// The lantern's own animations: appear, the bright wobble of a full
// lantern (looping), and the shudder as it empties.
void AddLanternStates(Animator& a, int i) {
    a.AddState(Bottle::AppearState(i), AnimClips::Pop());
    // The loop starts and ends at scale 1.0 and 0 degrees, so it repeats without a jump.
    a.AddState(Bottle::FullState(i), AnimClip::Make(Bottle::FullState(i), 1.2f, true)
                                         .Scale(0, 1.0f).Scale(0.3f, 1.1f, Ease::Out).Scale(0.6f, 1.0f, Ease::In)
                                         .Rotate(0, 0).Rotate(0.3f, 4).Rotate(0.9f, -4).Rotate(1.2f, 0)
                                         .Share());
    a.AddState(Bottle::EmptyState(i), AnimClip::Make(Bottle::EmptyState(i), 0.6f)
                                          .Scale(0, 1.12f).Scale(0.15f, 0.9f).Scale(0.6f, 1.0f, Ease::Out)
                                          .Rotate(0, -6).Rotate(0.1f, 6).Rotate(0.2f, -4).Rotate(0.3f, 0)
                                          .Share());
}

// A burst over a lantern (its power leaving, or a drain blowing it out).
GameObject* LanternBurst(Transform* lantern, const std::string& name, int i, Color tint, float seconds) {
    UIImage* img = Image(lantern, name, {0.5f, 0.5f}, {0, 0}, {130, 130}, LanternArt::Flash(i), tint);
    auto* a = img->gameObject()->AddComponent<Animator>();
    // The key at 0.25 s is fixed while the later ones follow seconds, so seconds must be longer
    // than that to keep the keys in order; the callers pass 0.45 and 1.5. At 0.45, alpha has
    // dropped to 0.8 by 0.27 s.
    a->AddState("Burst", AnimClip::Make("Burst", seconds)
                             .Scale(0, 0.2f).Scale(0.25f, 1.2f, Ease::Out).Scale(seconds, 0.9f)
                             .Rotate(0, 0).Rotate(seconds, 90)
                             .Alpha(0, 1).Alpha(seconds * 0.6f, 0.8f).Alpha(seconds, 0, Ease::In)
                             .Share());
    a->defaultState = "Burst";
    img->gameObject()->SetActive(false);
    return img->gameObject();
}

// A world-space spark with a glittering trail (flies between field, lantern and launcher).
GameObject* MakeSpark(Transform* parent, int i) {
    // The index must be 0 to 3, as it reads kTitle. The parent may be null, which leaves the spark
    // at the top level of the scene.
    GameObject* g = GameObject::Create(std::string("Spark") + kTitle[i], parent);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = LanternArt::Spark(i);
    r->sortingOrder = 30;
    r->blend = BlendMode::Additive;
    g->transform()->localScale = {1.6f, 1.6f, 1};
    auto* trail = g->AddComponent<ParticleSystem>();
    trail->sprite = LanternArt::Spark(i);
    trail->loop = true;
    // At 40 a second and 0.45 s of life, about 18 glitter particles are alive at a time.
    trail->rateOverTime = 40;
    trail->lifetime = 0.45f;
    trail->startSpeedMin = 0.1f;
    trail->startSpeedMax = 0.5f;
    trail->spreadAngle = 360;
    trail->startSize = 0.22f;
    trail->endSize = 0.02f;
    trail->startColor = Color::Lerp(LanternArt::Colour(i), Color::White(), 0.3f);
    const Color c = LanternArt::Colour(i);
    // Fading to the lantern's own colour at alpha 0 keeps the hue while the particle vanishes.
    trail->endColor = Color(c.r, c.g, c.b, 0);
    trail->blend = BlendMode::Additive;
    trail->sortingOrder = 29;
    auto* a = g->AddComponent<Animator>();
    // Each loop jumps from 90 degrees back to 0, which goes unseen as long as the sprite looks the
    // same after a quarter turn.
    a->AddState("Twinkle", AnimClip::Make("Twinkle", 0.3f, true).Rotate(0, 0).Rotate(0.3f, 90).Share());
    a->defaultState = "Twinkle";
    return g;
}

}  // namespace

Bottle* BuildLanternPanel(GameplayController& ctrl, BubbleTemplateManager& templates) {
    Canvas* canvas = uibuild::ScreenCanvas("LanternPanel", 11);
    Transform* root = canvas->transform();
    GameObject* holder = GameObject::Create("Bottles");
    auto* bottles = holder->AddComponent<Bottle>();
    bottles->gamePlayController = &ctrl;
    // Read from the controller once, so ctrl.booster has to be set before this call.
    bottles->booster = ctrl.booster;
    ctrl.bottles = bottles;

    // Two by two at the bottom right, beside the launcher: red, blue on top, green, yellow below.
    const Vector2 at[] = {{-88, 124}, {-34, 124}, {-88, 48}, {-34, 48}};
    // Columns lie 54 apart, exactly one lantern width, so neighbours touch; rows lie 76 apart,
    // leaving a gap of 8.
    const Vector2 size{54, 68};
    for (int i = 0; i < 4; ++i) {
        RectTransform* rt = uibuild::Rect(root, kButtonNames[i], {1, 0}, at[i], size);
        GameObject* lantern = rt->gameObject();
        // The glow has to be the first child: the next line finds it as child 0, and the layers
        // added later are drawn over it.
        Image(rt->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {120, 120}, LanternArt::Glow(i))->gameObject()->SetActive(false);
        bottles->glows[static_cast<size_t>(i)] = rt->transform()->GetChild(0)->gameObject();
        // The body's rectangle inside the frame holds the glass and the water over it.
        const Vector2 body{size.x * LanternArt::BODY_W, size.y * LanternArt::BODY_H};
        // The BODY values are fractions of the frame, and this turns the body's centre into an
        // offset from the frame's centre. For instance, BODY_X of 0.2 and BODY_W of 0.6 would put
        // the centre at 0.5, an x offset of 54 * 0.5 - 27 = 0.
        const Vector2 bodyAt{size.x * (LanternArt::BODY_X + LanternArt::BODY_W / 2) - size.x / 2,
                             size.y * (LanternArt::BODY_Y + LanternArt::BODY_H / 2) - size.y / 2};
        Image(rt->transform(), "Glass", {0.5f, 0.5f}, bodyAt, body, LanternArt::Glass(i));
        UIImage* water = Image(rt->transform(), std::string(Bottle::Name(i)) + "Water", {0.5f, 0.5f}, bodyAt, body,
                               LanternArt::Water(i));
        // The water shares the glass's rectangle, so a fill of 0.5 stands at half the height of
        // the glass.
        water->type = UIImage::Type::Filled;
        water->fillMethod = UIImage::FillMethod::Vertical;
        water->fillOrigin = 0;
        water->SetFillAmount(0);
        UIImage* icon = Image(rt->transform(), "Icon", {0.5f, 0.5f}, bodyAt, {body.x * 0.8f, body.x * 0.8f},
                              LanternArt::Icon(i));
        // The frame is what the finger hits.
        auto* frame = lantern->AddComponent<UIImage>();
        frame->sprite = LanternArt::Frame(i);
        frame->raycastTarget = true;
        auto* button = lantern->AddComponent<UIButton>();
        // UseBottle counts from 1, so red passes 1 and yellow 4. Both captures are copies, as
        // bottles and i are locals here.
        button->onClick = [bottles, i] { bottles->UseBottle(i + 1); };
        auto* anim = lantern->AddComponent<Animator>();
        AddLanternStates(*anim, i);

        GameObject* effect = LanternBurst(rt->transform(), std::string(Bottle::Name(i)) + "Effect", i, Color::White(), 0.45f);
        GameObject* drain = LanternBurst(rt->transform(), std::string(kTitle[i]) + "DrainExplosion", i,
                                         Color(0.55f, 0.35f, 0.8f, 1), 1.5f);
        // No parent: the spark moves in world space, while the lantern lives on a canvas.
        GameObject* particle = MakeSpark(nullptr, i);
        particle->SetActive(false);

        bottles->icons[static_cast<size_t>(i)] = icon;
        // Bottle keeps these parts in separate members per colour, not in arrays, so the index is
        // spelled out here; yellow, the last one, takes the default branch.
        switch (i) {
        case Bottle::RED:
            bottles->bottleRed = lantern, bottles->redAnim = anim, bottles->redWater = water;
            bottles->redEffect = effect, bottles->ParticleRed = particle, bottles->RedDrainExplosion = drain;
            break;
        case Bottle::BLUE:
            bottles->bottleBlue = lantern, bottles->blueAnim = anim, bottles->blueWater = water;
            bottles->blueEffect = effect, bottles->ParticleBlue = particle, bottles->BlueDrainExplosion = drain;
            break;
        case Bottle::GREEN:
            bottles->bottleGreen = lantern, bottles->greenAnim = anim, bottles->greenWater = water;
            bottles->greenEffect = effect, bottles->ParticleGreen = particle, bottles->GreenDrainExplosion = drain;
            break;
        default:
            bottles->bottleYellow = lantern, bottles->yellowAnim = anim, bottles->yellowWater = water;
            bottles->yellowEffect = effect, bottles->ParticleYellow = particle, bottles->YellowDrainExplosion = drain;
            break;
        }
        lantern->SetActive(false);
    }

    // The flash at the launcher as a power arrives in the loaded bubble.
    GameObject* last = GameObject::Create("LastEffect");
    auto* lr = last->AddComponent<SpriteRenderer>();
    // One flash serves whichever power arrives, so its art is fixed to index 3.
    lr->sprite = LanternArt::Flash(3);
    lr->sortingOrder = 30;
    lr->blend = BlendMode::Additive;
    auto* la = last->AddComponent<Animator>();
    la->AddState("Arrive", AnimClip::Make("Arrive", 1.05f)
                               .Scale(0, 0.3f).Scale(0.2f, 1.6f, Ease::Out).Scale(1.05f, 1.0f)
                               .Alpha(0, 1).Alpha(1.05f, 0, Ease::In).Rotate(0, 0).Rotate(1.05f, 120)
                               .Share());
    la->defaultState = "Arrive";
    last->SetActive(false);
    bottles->lastEffect = last;

    // The sparks a lantern filler sends to its lantern. The manager is handed
    // in: while the scene is being built it has not woken, so its instance is unset.
    templates.RedParticle = [](Transform* p) { return MakeSpark(p, Bottle::RED); };
    // These are factories that make a new spark per call, unlike the single ready-made spark each
    // lantern got above.
    templates.BlueParticle = [](Transform* p) { return MakeSpark(p, Bottle::BLUE); };
    templates.GreenParticle = [](Transform* p) { return MakeSpark(p, Bottle::GREEN); };
    templates.YellowParticle = [](Transform* p) { return MakeSpark(p, Bottle::YELLOW); };

    // Empty and hidden at first, the label is anchored at the middle of the bottom edge, 250 units
    // up.
    UIText* power = uibuild::Label(root, "LoadedPower", {0.5f, 0}, {0, 250}, {300, 30}, "", 22, Color::Hex(0xfff2b0));
    power->gameObject()->AddComponent<Animator>()->AddState("Pulse", AnimClips::Pulse(1.06f, 0.7f));
    power->gameObject()->GetComponent<Animator>()->defaultState = "Pulse";
    power->gameObject()->SetActive(false);
    bottles->txtLoadedPower = power;

    return bottles;
}
