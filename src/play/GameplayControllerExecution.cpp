// Execution of the board's kill and drop lists, and the per-shot and
// per-turn hooks of the smoke, cannon and morph bubbles.

#include <algorithm>

#include "board/Bubble.h"
#include "board/BubbleKinds.h"
#include "board/CannonBubbleManager.h"
#include "board/IBubbleBoard.h"
#include "platform/AnimClip.h"
#include "platform/Animator.h"
#include "platform/SkeletonAnimation.h"
#include "play/GameplayController.h"

namespace {

// Compares pointers, not bubble contents; the cost is linear in the list's length.
bool Listed(const std::vector<Bubble*>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

// The smoke cloud's and the morph mark's looks may come without the states
// these hooks play; they get simple ones the first time.
void EnsureState(lp::Animator* a, const std::string& name) {
    // A state the animator already has is left alone, so the made-up clips below only fill gaps.
    if (!a || a->HasState(name)) return;
    using lp::AnimClip;
    // The lengths match the waits in the hooks: the 1.3333 s fade-in is the time
    // UpdateSmokeAnimation waits before looping, and the 0.5 s Fade is the time
    // UpdateQuestionBubble waits before recolouring. The looped clip ends at the alpha it starts
    // with, 1, so it repeats without a jump.
    if (name == "smoke_bubble2")
        a->AddState(name, AnimClip::Make(name, 1.3333f).Alpha(0, 0).Alpha(1.3333f, 1, lp::Ease::Out).Share());
    else if (name == "smoke_bubble")
        a->AddState(name, AnimClip::Make(name, 2.0f, true).Alpha(0, 1).Alpha(1.0f, 0.85f, lp::Ease::InOut)
                              .Alpha(2.0f, 1, lp::Ease::InOut).Share());
    else if (name == "Fade")
        a->AddState(name, AnimClip::Make(name, 0.5f).Alpha(0, 1).Alpha(0.25f, 0.2f).Alpha(0.5f, 1).Share());
}

// Skeletal looks play by name; the procedural ones through their animator.
void PlayOn(lp::GameObject* g, const std::string& name, bool loop) {
    if (!g) return;
    // The skeleton takes precedence when an object has both components; the animator is then not
    // touched.
    if (auto* skel = g->GetComponent<lp::SkeletonAnimation>()) {
        skel->SetAnimation(0, name, loop);
        return;
    }
    if (auto* a = g->GetComponent<lp::Animator>()) {
        EnsureState(a, name);
        a->SetEnabled(true);
        a->Play(name);
    }
}

}  // namespace

// Shares its test with AddBubbleToDropList, so a bubble sits in one of the two lists at most and
// the first call wins. The mark also makes the smoke and morph hooks pass the bubble over.
void GameplayController::AddBubbleToKillList(Bubble* b) {
    if (!b || Listed(KillList, b) || Listed(DropList, b)) return;
    b->markedToKill = true;
    KillList.push_back(b);
}

void GameplayController::AddBubbleToDropList(Bubble* b) {
    if (!b || Listed(KillList, b) || Listed(DropList, b)) return;
    b->markedToKill = true;
    DropList.push_back(b);
}

namespace {

// Sorts a copy so that equal pointers become neighbours; the caller's order, which decides who is
// last in the list, stays as it was.
bool HasDuplicates(const std::vector<Bubble*>& bubbles) {
    std::vector<Bubble*> sorted = bubbles;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

// Appends each bubble not yet in either list, as the single operations do,
// without scanning both lists once per bubble.
void AppendUnlisted(std::vector<Bubble*>& target, const std::vector<Bubble*>& kill, const std::vector<Bubble*>& drop,
                    const std::vector<Bubble*>& bubbles) {
    // The snapshot holds both lists because target is one of them and grows in the loop. It is not
    // updated as bubbles are added, so the input must hold no repeats: given {a, a}, both would be
    // appended.
    std::vector<Bubble*> listed = kill;
    listed.insert(listed.end(), drop.begin(), drop.end());
    std::sort(listed.begin(), listed.end());
    for (Bubble* b : bubbles) {
        if (!b || std::binary_search(listed.begin(), listed.end(), b)) continue;
        b->markedToKill = true;
        target.push_back(b);
    }
}

}  // namespace

void GameplayController::AddBubblesToKillList(const std::vector<Bubble*>& bubbles) {
    // Repeats go through the single-bubble path, which looks at the live lists and so drops the
    // second copy.
    if (HasDuplicates(bubbles)) {
        for (Bubble* b : bubbles) AddBubbleToKillList(b);
        return;
    }
    AppendUnlisted(KillList, KillList, DropList, bubbles);
}

void GameplayController::AddBubblesToDropList(const std::vector<Bubble*>& bubbles) {
    // Same split as for kills: a bubble already in KillList is not moved to the drop list by
    // either path.
    if (HasDuplicates(bubbles)) {
        for (Bubble* b : bubbles) AddBubbleToDropList(b);
        return;
    }
    AppendUnlisted(DropList, KillList, DropList, bubbles);
}

lp::Vector3 GameplayController::CalculateLowestPosition(const std::vector<Bubble*>& list) {
    lp::Vector3 lowest{0, 0, 0};
    bool first = true;
    for (Bubble* b : list) {
        if (!b) continue;
        const lp::Vector3 p = b->transform()->position();
        if (first || p.y < lowest.y) lowest = {p.x, p.y - 0.2f, p.z - 1};
        first = false;
    }
    return lowest;
}

// Starts the kills, then the drops, without waiting for either kind to finish. It is done once the
// last sequence has been started, and both lists are then empty for the next turn.
lp::Sequence GameplayController::ExecuteBubbleLists() {
    const lp::Vector3 lowest = CalculateLowestPosition(KillList);
    const int killCount = static_cast<int>(KillList.size());
    const int dropCount = static_cast<int>(DropList.size());
    while (WAIT_TO_KILL) co_await lp::NextFrame{};

    // Only the list's last bubble carries the group's position and size.
    for (size_t i = 0; i < KillList.size(); ++i) {
        // With three bubbles, the first two get a count of -1 and the third gets the position and
        // 3.
        Bubble* b = KillList[i];
        if (!b) continue;
        if (i + 1 == KillList.size())
            b->StartSequence(b->Kill(lowest, killCount));
        else
            b->StartSequence(b->Kill({0, 0, 0}, -1));
    }
    KillList.clear();

    if (!DropList.empty()) {
        // The group's position takes x and z from the first listed bubble but a fixed height; a
        // null first entry leaves x and z at 0.
        lp::Vector3 dropPosition{0, -1.52f, 0};
        if (Bubble* first = DropList.front()) {
            const lp::Vector3 p = first->transform()->position();
            dropPosition = {p.x, -1.52f, p.z};
        }
        // The delay is used up here, so time added for this drop does not carry over to the next
        // one.
        co_await lp::Wait{DROP_DELAY_TIME};
        DROP_DELAY_TIME = 0;
        // Walks backwards, so the bubble carrying the group's data starts first. The index is
        // unsigned, hence the test before the decrement: for three entries it takes 2, 1, 0 and
        // stops.
        for (size_t i = DropList.size(); i-- > 0;) {
            Bubble* b = DropList[i];
            if (!b) continue;
            if (i + 1 == DropList.size())
                b->StartSequence(b->Drop(dropPosition, dropCount));
            else
                b->StartSequence(b->Drop({0, 0, 0}, -1));
        }
    }
    DropList.clear();
}

void GameplayController::RemoveToLstSmokeBubble(Bubble* b) { std::erase(lstSmokeBubble, b); }

void GameplayController::RemoveToListCannon(CannonBubbleManager* c) {
    if (c) std::erase(lstCannon, c);
}

// Flips each listed smoke bubble's cloud between shown and hidden, by way of UpdateSmokeAnimation.
lp::Sequence GameplayController::UpdateSmokeBubble() {
    co_await lp::Wait{0.5f};
    // Works on a copy, so a change to lstSmokeBubble while the loop runs cannot upset the
    // iteration.
    const std::vector<Bubble*> smokes = lstSmokeBubble;
    for (Bubble* b : smokes) {
        if (!b || b->markedToKill) continue;
        lp::GameObject* shown = b->ShowingPart.get();
        // The cloud is the first child of the showing part; a bubble without one has nothing to
        // flip.
        if (!shown || shown->transform()->childCount() == 0) continue;
        lp::Transform* cloud = shown->transform()->GetChild(0);
        if (b->ID == BubbleKind::SmallSmokeCovered || b->ID == BubbleKind::SmallSmokeUncovered) cloud->localScale = {0.7f, 0.7f, 0};
        if (b->IsSmoke()) StartSequence(UpdateSmokeAnimation(cloud->gameObject()));
    }
}

lp::Sequence GameplayController::UpdateSmokeAnimation(lp::GameObject* cloud) {
    if (!cloud) co_return;
    // The cloud may go away during the waits below, so it is fetched again through ref after each
    // one instead of using the raw pointer.
    lp::Ref<lp::GameObject> ref = cloud;
    if (cloud->activeSelf()) {
        PlayOn(cloud, "smoke_bubble_fade_out", false);
        co_await lp::Wait{0.9f};
        if (lp::GameObject* c = ref.get()) c->SetActive(false);
    } else {
        // The object must be active before its fade-in is played; in the other branch it is
        // switched off only after the fade-out has had its 0.9 s.
        cloud->SetActive(true);
        PlayOn(cloud, "smoke_bubble2", false);
        co_await lp::Wait{1.3333f};
        if (lp::GameObject* c = ref.get()) PlayOn(c, "smoke_bubble", true);
    }
}

lp::Sequence GameplayController::UpdateCannonBubble() {
    co_await lp::Wait{1.0f};
    // A field that is already being cleared away takes no more bubbles.
    if (gameEnded) co_return;
    // Randomchance runs over a copy, so cannons added or removed meanwhile do not break the loop.
    const std::vector<CannonBubbleManager*> cannons = lstCannon;
    for (CannonBubbleManager* c : cannons)
        if (c) c->Randomchance();
}

lp::Sequence GameplayController::UpdateQuestionMarkBubbles(float wait) {
    co_await lp::Wait{wait};
    const std::vector<Bubble*> morphs = lstQuestion;
    // The morphs are started side by side, not one after another; those already marked for a kill
    // or drop keep their colour.
    for (Bubble* b : morphs)
        if (b && !b->markedToKill) StartSequence(UpdateQuestionBubble(b));
    // The pause grows with the number of morphs, 2.4 s for five, and the bullets are refreshed
    // after it. With no morphs it is zero, but the refresh still happens.
    co_await lp::Wait{static_cast<float>(lstQuestion.size()) * 0.48f};
    UpdateBulletBubbles();
}

lp::Sequence GameplayController::UpdateQuestionBubble(Bubble* b) {
    if (!b) co_return;
    // The owner is held by reference so that a bubble removed during the half second is not
    // recoloured.
    lp::Ref<lp::GameObject> owner = b->gameObject();
    PlayOn(b->AccessoryPart.get(), "Fade", false);
    co_await lp::Wait{0.5f};
    if (owner.get()) b->ChangeRandomColor();
}

// Does not check for repeats; RemoveToLstSmokeBubble erases every matching entry.
void GameplayController::AddToLstSmokeBubble(Bubble* b) {
    if (b) lstSmokeBubble.push_back(b);
}

void GameplayController::AddToListCannon(CannonBubbleManager* c) {
    if (c) lstCannon.push_back(c);
}
