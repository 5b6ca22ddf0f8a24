// The power branch of a bubble's pop, row by row of its effectID, and the
// dragon and the birds of the four powers.

#include "board/Bubble.h"
#include "platform/Animator.h"
#include "platform/Render.h"
#include "powers/Effect.h"

namespace {

// Turns off only the renderer; the object stays active, and case 16 can show it again by enabling
// the renderer.
void HideVisible(Bubble& b) {
    if (lp::GameObject* g = b.ShowingPart.get())
        if (auto* r = g->GetComponent<lp::SpriteRenderer>()) r->SetEnabled(false);
}

void Hide(lp::Ref<lp::GameObject>& part) {
    if (lp::GameObject* g = part.get()) g->SetActive(false);
}

}  // namespace

// The patterns started here run side by side; the waits only space out their starts and hold this
// sequence open. Position and parent are read once before the first wait, but b itself is used
// after waits in several cases, so the bubble must outlive the sequence.
lp::Sequence Effect::PowerPop(Bubble& b) {
    const int x = b._positionX, y = b._positionY;
    lp::Transform* m = b.transform()->parent();
    const lp::Vector3 at = b.transform()->position();
    // The jungle of the big combos stands three rows under the bubble, mid-field.
    const lp::Vector3 jungle{-0.2f, at.y - 3 * (Bubble::BUBBLE_RADIUS - 0.06f), at.z};
    // The right half begins at the bubble's own column and the left half one beside it, so that
    // column plays once: x = 5 gives 5 to 12 and 4 down to 0. Its captured references stay valid
    // across waits because the locals live in the sequence's frame.
    auto bothWays = [&](int fromRow, int toRow, int type) {
        StartSequence(ActiveWaterCombineEffect(m, x, 12, fromRow, toRow, type));
        StartSequence(ActiveWaterCombineEffect(m, x - 1, 0, fromRow, toRow, type));
    };
    switch (b.effectID) {
    case 1:
        Bubble::PlaySound("Fire");
        HideVisible(b);
        StartSequence(ActiveFire(x, y, m));
        break;
    case 2:
        b.HideAllPart();
        Bubble::PlaySound("Water");
        bothWays(y, y, 0);
        break;
    case 3:
        HideVisible(b);
        Bubble::PlaySound("Fire");
        Bubble::PlaySound("Water");
        StartSequence(ActiveFire(x, y, m));
        // The last fire wave starts at 0.3 s, so the water sets out once the fire has fully
        // spread, while its cells, shown for 0.9 s, are still visible.
        co_await lp::Wait{0.6f};
        bothWays(y - 1, y + 1, 1);
        break;
    case 4:
        Hide(b.vinePart);
        Bubble::PlaySound("Vine");
        BreakLeafBubble(at, 0);
        break;
    case 5:
        Bubble::PlaySound("Fire");
        HideVisible(b);
        StartSequence(ActiveFire(x, y, m));
        co_await lp::Wait{0.6f};
        Bubble::PlaySound("Vine");
        BreakLeafBubble(at, 3);
        break;
    case 6:
        HideVisible(b);
        Bubble::PlaySound("Water");
        bothWays(y - 1, y + 1, 0);
        co_await lp::Wait{1.0f};
        Bubble::PlaySound("Vine");
        BreakLeafBubble(at, 1);
        break;
    case 7:
        b.HideAllPart();
        Bubble::PlaySound("Vine");
        // The stages start 1.5 s apart: leaves at 0, water at 1.5 s, fire at 3 s. The water needs
        // 1.8 s to reach column 0, so the fire enters there while the last water columns are still
        // being placed.
        BreakLeafBubble(jungle, 2);
        co_await lp::Wait{1.5f};
        Bubble::PlaySound("Water");
        StartSequence(ActiveWaterCombineEffect(m, 12, 0, y - 3, y + 3, 0));
        co_await lp::Wait{1.5f};
        Bubble::PlaySound("Fire");
        StartSequence(ActiveFireCombineEffect(m, 0, 12, y - 3, y + 3));
        co_await lp::Wait{1.5f};
        break;
    case 8:
        Bubble::PlaySound("Sun");
        b.ActiveSunEffect();
        co_await lp::Wait{0.2f};
        break;
    case 9:
        Bubble::PlaySound("Fire");
        b.HideAllPart();
        StartSequence(ActiveFire(x, y, m));
        co_await lp::Wait{0.7f};
        Bubble::PlaySound("Sun");
        // HideAllPart ran at the start of this case, so the sun part is switched on here, ahead of
        // ActiveSunFireEffect.
        if (lp::GameObject* s = b.sunPart.get()) s->SetActive(true);
        b.ActiveSunFireEffect();
        co_await lp::Wait{0.7f};
        break;
    case 10:
        b.HideAllPart();
        Bubble::PlaySound("Sun");
        b.ActiveSunEffect();
        co_await lp::Wait{1.2f};
        Bubble::PlaySound("Water");
        bothWays(y, y + 1, 0);
        co_await lp::Wait{1.0f};
        break;
    case 11:
        b.HideAllPart();
        Bubble::PlaySound("Sun");
        StartSequence(ActiveEarthRun(x, y, m));
        // Shorter than the whole sun run: by 1.8 s the rings up to distance 6 have started (0.85 +
        // 6 * 0.15 = 1.75), and the outer ones go on under the water.
        co_await lp::Wait{1.8f};
        Bubble::PlaySound("Water");
        StartSequence(ActiveWaterCombineEffect(m, 12, 0, y - 3, y + 3, 0));
        co_await lp::Wait{1.5f};
        Bubble::PlaySound("Fire");
        StartSequence(ActiveFireCombineEffect(m, 0, 12, y - 3, y + 3));
        co_await lp::Wait{2.3f};
        break;
    case 12:
        Hide(b.vinePart);
        Bubble::PlaySound("Sun");
        b.ActiveSunEffect();
        co_await lp::Wait{0.8f};
        Bubble::PlaySound("Vine");
        BreakLeafBubble(at, 0);
        break;
    // Both cases share the sun and the jungle, then part at 3.3 s. The ID is read again there, so
    // it must not change while the pop plays.
    case 13:
    case 14:
        HideVisible(b);
        Bubble::PlaySound("Sun");
        StartSequence(ActiveEarthRun(x, y, m));
        co_await lp::Wait{1.8f};
        Bubble::PlaySound("Vine");
        BreakLeafBubble(jungle, 2);
        co_await lp::Wait{1.5f};
        if (b.effectID == 13) {
            Bubble::PlaySound("Fire");
            StartSequence(ActiveFireCombineEffect(m, 0, 12, y - 3, y + 3));
            co_await lp::Wait{1.8f};
        } else {
            Bubble::PlaySound("Water");
            StartSequence(ActiveWaterCombineEffect(m, 11, 0, y - 3, y + 3, 0));
            co_await lp::Wait{1.5f};
        }
        break;
    // The dragon comes at 0, the birds at 0.5 s, and at 1.1 s fire and water run outwards from
    // mid-field, columns 5 to 0 and 6 to 12, over nine rows. The case ends at 2.1 s.
    case 15:
        HideVisible(b);
        b.HideAllPart();
        Bubble::PlaySound("Dragon1");
        BurstDragon(at);
        co_await lp::Wait{0.3f};
        CreateCrystal();
        co_await lp::Wait{0.2f};
        EnableBird();
        co_await lp::Wait{0.6f};
        DisableBird();
        Bubble::PlaySound("Dragon2");
        StartSequence(ActiveFireCombineEffect(m, 5, 0, y - 4, y + 4));
        StartSequence(ActiveWaterCombineEffect(m, 6, 12, y - 4, y + 4, 0));
        co_await lp::Wait{0.5f};
        Bubble::PlaySound("Dragon2");
        co_await lp::Wait{0.5f};
        break;
    case 16:
        Hide(b.rainbowPart);
        if (lp::GameObject* g = b.ShowingPart.get())
            if (auto* r = g->GetComponent<lp::SpriteRenderer>()) r->SetEnabled(true);
        // The renderer is enabled first because an earlier HideVisible would leave the burst
        // unseen.
        if (b.anim) b.anim->Play("Burst");
        break;
    default:
        break;
    }
}

void Effect::BurstDragon(lp::Vector3 Pos) {
    if (!DragonBurst) return;
    tmp = lp::Instantiate(DragonBurst, {Pos.x, Pos.y, -4}, nullptr);
    if (tmp) lp::GameObject::Destroy(tmp, 3.0f);
}

// Fills only slots that are empty or whose bird is destroyed, so repeated calls make no
// duplicates. New birds wait inactive for EnableBird; a slot without a template stays null.
void Effect::CreateBird() {
    const lp::Template* templates[] = {&Bird2, &bird3, &birds[0], &birds[1]};
    for (size_t i = 0; i < 4; ++i) {
        if (birdSlots[i] && !birdSlots[i]->isDestroyed()) continue;
        birdSlots[i] = *templates[i] ? lp::Instantiate(*templates[i], nullptr) : nullptr;
        if (birdSlots[i]) birdSlots[i]->SetActive(false);
    }
}

void Effect::EnableBird() {
    // Makes up for birds that were not prepared through the createBird hook; ready ones are kept.
    CreateBird();
    for (lp::GameObject* g : birdSlots)
        if (g && !g->isDestroyed()) {
            g->SetActive(true);
            if (auto* a = g->GetComponent<lp::Animator>()) a->Play("FlyOver");
        }
}

void Effect::DisableBird() {
    // The birds finish their pass and leave.
    for (lp::GameObject*& g : birdSlots) {
        if (g && !g->isDestroyed()) lp::GameObject::Destroy(g, BIRD_FLY_TIME);
        // The slot is freed at once although the bird lives on for BIRD_FLY_TIME, so the next
        // CreateBird builds a new set without touching the departing one.
        g = nullptr;
    }
}

// This bird is in no slot; the returned pointer is good only until its timed destruction after
// BIRD_FLY_TIME seconds.
lp::GameObject* Effect::BirdFlying() {
    lp::GameObject* g = BirdTemplate ? lp::Instantiate(BirdTemplate, nullptr) : nullptr;
    if (g) lp::GameObject::Destroy(g, BIRD_FLY_TIME);
    return g;
}
