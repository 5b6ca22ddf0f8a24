// Shots in flight against the endless field, their landing, the turn that
// follows, and the thunder, plasma, chameleon and bomb reactions.

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

#include "board/BoardHost.h"
#include "board/Bubble.h"
#include "board/BubbleKinds.h"
#include "board/GridRounding.h"
#include "endless/BubbleBoardEndless.h"
#include "endless/EndlessKinds.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Rigidbody2D.h"

namespace K = EndlessKind;

namespace {

using GridRounding::RoundHalfEven;

bool Contains(const std::vector<Bubble*>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

// The first delay given to a bubble stands, and a repeated call changes nothing. A bubble listed
// twice would reach the controller's lists twice.
void AddOnce(std::vector<Bubble*>& list, Bubble* b, int delay) {
    if (!b || Contains(list, b)) return;
    b->dieDelayCount = delay;
    list.push_back(b);
}

// A bubble leaving the field pops and falls as a plain bubble: the endless
// codes mean other things to the puzzle kinds' pop and fall rules.
void Retire(Bubble* b) {
    // Colours 1 to 4 keep their ID; other codes, such as squirrel 301 or colour 7, become Plain.
    // Read the kind before calling this, as the old code is lost.
    if (b->ID < 1 || b->ID > 4) b->ID = BubbleKind::Plain;
}

bool IsGone(const Bubble* b) { return !b || !b->gameObject() || !b->gameObject()->activeInHierarchy(); }

}  // namespace

// Tests each shot one velocity step ahead, so contact is found before the shot moves into it.
// Above highestBubblePos it lands without touching anything. At most one shot lands per call,
// since the function returns right after the landing.
void BubbleBoardEndless::UpdateFlyingBubble() {
    if (!_gameplayController) return;
    std::vector<Bubble*>& flying = _gameplayController->FlyingBubbles();
    const float R = Bubble::BUBBLE_RADIUS;
    for (size_t i = 0; i < flying.size(); ++i) {
        Bubble* b = flying[i];
        if (IsGone(b)) continue;
        const lp::Vector3 pos = b->transform()->position();
        if (pos.y < lowestBubblePos - R) continue;
        const lp::Vector3 probe{pos.x + b->velocity.x, pos.y + b->velocity.y, pos.z};
        if (pos.y > highestBubblePos || MeetAnyBubble(probe, true, b)) {
            AddFlyingBubble(b);
            return;
        }
    }
}

Bubble* BubbleBoardEndless::MeetAnyBubble(lp::Vector3 pos, bool transparentCheck, Bubble* root) {
    (void)transparentCheck;
    (void)root;
    const float C = Bubble::BUBBLE_COLLIDE_RADIUS;
    if (pos.y < lowestBubblePos - C) return nullptr;
    for (auto it = _bubbleList.begin(); it != _bubbleList.end(); ++it) {
        Bubble* c = *it;
        const lp::Vector3 q = c->transform()->position();
        if (std::abs(q.y - pos.y) < C && std::abs(q.x - pos.x) < C) return c;
    }
    return nullptr;
}

// Searches five rows around the rounded one for free cells with an occupied neighbour and keeps
// the closest by squared distance. The rounded cell, its column clamped to 0..9, remains the
// answer if no candidate turns up.
void BubbleBoardEndless::FindNearestAvailableGrid(lp::Vector3 local, int& x, int& y) const {
    const float R = Bubble::BUBBLE_RADIUS;
    const int cy = RoundHalfEven(local.y / (R + reduceY));
    float best = std::numeric_limits<float>::max();
    x = std::clamp(RoundHalfEven(local.x / R), 0, kColumns - 1), y = cy;
    bool found = false;
    for (int ry = cy - 2; ry <= cy + 2; ++ry) {
        for (int rx = 0; rx < kColumns; ++rx) {
            if (GetBubbleAtGrid(rx, ry)) continue;
            bool touches = false;
            for (int k = 0; k < 6 && !touches; ++k) {
                int nx = 0, ny = 0;
                NeighbourCell(rx, ry, k, nx, ny);
                touches = GetBubbleAtGrid(nx, ny) != nullptr;
            }
            // On an empty field no cell can touch a bubble, so the rule is waived there.
            if (!touches && !_bubbleList.empty()) continue;
            // C++ gives negative rows a negative remainder, so 2 is added before the second
            // modulo: row -3 gives -1, then 1, and counts as odd.
            const float o = (((ry % 2) + 2) % 2 == 0) ? R * 0.5f : 0.0f;
            const float dx = R * static_cast<float>(rx) + o - local.x;
            const float dy = (R + reduceY) * static_cast<float>(ry) - local.y;
            const float d = dx * dx + dy * dy;
            if (d < best) best = d, x = rx, y = ry, found = true;
        }
    }
    (void)found;
}

void BubbleBoardEndless::AddFlyingBubble(Bubble* b, Bubble* metBubble) {
    (void)metBubble;
    AddFlyingBubble(b);
}

void BubbleBoardEndless::AddFlyingBubble(Bubble* b, int x, int y) {
    (void)x;
    (void)y;
    AddFlyingBubble(b);
}

// Settles the shot in the grid and queues the thunder and plasma reactions beside it, but judges
// no match. UpdateProcessList does that, finding the shot through _lastFlyingBubble.
void BubbleBoardEndless::AddFlyingBubble(Bubble* b) {
    if (IsGone(b)) return;
    BoardHost* ctrl = _gameplayController;
    if (ctrl) {
        ctrl->ShotLanded(b);
        ctrl->SetDropDelay(0);
    }
    b->isMoving = false;
    b->gameObject()->tag = "bubble";
    // Reparenting comes before the cell search, because the search needs localPosition to be
    // relative to the board.
    b->transform()->SetParent(transform(), true);
    if (b->rigid) lp::GameObject::Destroy(b->rigid);
    b->rigid = nullptr;
    for (lp::Collider2D* c : b->gameObject()->GetComponents<lp::Collider2D>()) lp::GameObject::Destroy(c);

    int x = 0, y = 0;
    FindNearestAvailableGrid(b->transform()->localPosition, x, y);
    lp::Vector3 local = IndexToPosition(x, y);
    b->transform()->localPosition = local;
    b->transform()->localScale = {Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1};
    Place(b, x, y);
    // The shot joins the list before the reactions run. They walk _bubbleList, so the row blast or
    // plasma it sets off can take the shot too.
    _bubbleList.insert(_bubbleList.begin(), b);
    if (lp::GameObject* part = b->ShowingPart.get())
        if (lp::Animator* a = part->GetComponent<lp::Animator>()) {
            a->SetEnabled(true);
            a->Play("Touched");
        }
    const std::vector<Bubble*> neighbours = b->linkedBubbles;
    for (Bubble* n : neighbours) {
        if (lp::GameObject* part = n->ShowingPart.get())
            if (lp::Animator* a = part->GetComponent<lp::Animator>()) a->Play("Touched");
        if (n->ID == K::Thunder) ActiveThunderEffect(n);
        if (n->ID == K::Plasma) {
            ActivePlasmaEffect(b->ID);
            AddOnce(_nextProcessList, n, 0);
        }
    }
    _lastFlyingBubble = b;
    needUpdateBoard = true;
}

// The delay is the distance in columns, so the blast spreads outward: with the thunder at column
// 4, it gets 0 itself and column 7 gets 3.
void BubbleBoardEndless::ActiveThunderEffect(Bubble* root) {
    for (Bubble* b : _bubbleList)
        if (b->_positionY == root->_positionY) AddOnce(_nextProcessList, b, std::abs(b->_positionX - root->_positionX));
}

void BubbleBoardEndless::ActivePlasmaEffect(int kind) {
    // A colour shot takes its colour in every form it matches in (changing
    // bubbles, squirrels); any other shot takes its own kind.
    const int colour = K::ColourOf(kind);
    // Delays rise by one in list order; bubbles already queued are skipped so that they use up no
    // step. A shot of colour 3 takes 3, 3003 and 301.
    int delay = 1;
    for (Bubble* b : _bubbleList)
        if ((colour ? K::ColourOf(b->ID) == colour : b->ID == kind) && !Contains(_nextProcessList, b))
            AddOnce(_nextProcessList, b, delay++);
}

// Appends to container without clearing it, and the starting bubble is the first entry. With
// condition 0, a start that has no colour collects just itself. The isVisited marks are shared
// with DropLoose, so both reset them before use.
void BubbleBoardEndless::GetConnectedBubble(Bubble* bubble, std::vector<Bubble*>& container, int times, int condition,
                                            int counter) {
    (void)times;
    (void)counter;
    if (!bubble) return;
    for (Bubble* b : _bubbleList) b->isVisited = false;
    bubble->isVisited = true;
    const int colour = K::ColourOf(bubble->ID);
    std::vector<Bubble*> queue{bubble};
    for (size_t head = 0; head < queue.size(); ++head) {
        Bubble* cur = queue[head];
        container.push_back(cur);
        for (Bubble* n : cur->linkedBubbles) {
            if (!n || n->isVisited) continue;
            if (condition == 0 && (colour == 0 || K::ColourOf(n->ID) != colour)) continue;
            n->isVisited = true;
            queue.push_back(n);
        }
    }
}

// Applies the shot's effect by its kind, resolves the queue, then closes the turn. Without a shot,
// queued bubbles are still resolved but no turn is closed.
void BubbleBoardEndless::UpdateProcessList() {
    BoardHost* ctrl = _gameplayController;
    Bubble* shot = _lastFlyingBubble;
    bool resolvedTurn = false;
    if (shot) {
        resolvedTurn = true;
        if (shot->ID == K::Chameleon) {
            int last = -1;
            for (Bubble* n : shot->linkedBubbles) {
                const int c = K::ColourOf(n->ID);
                if (c == 0) continue;
                last = c;
                _connectedList.clear();
                GetConnectedBubble(n, _connectedList, 0, 0, 0);
                // Two are enough, as the shot makes the third. It takes their colour and stays in
                // _lastFlyingBubble, so the next call handles it as a colour shot. Returning here
                // leaves the queue and the end of the turn to that call.
                if (_connectedList.size() >= 2) {
                    shot->ID = c;  // resolved again next frame as a colour shot
                    needUpdateBoard = true;
                    _connectedList.clear();
                    return;
                }
            }
            _connectedList.clear();
            // With no group to join, the shot settles as the last coloured neighbour's colour, or
            // as a random one of at least 1.
            shot->SetBubbleColor(last != -1 ? last : std::max(1, GetRandomColor()), 0, true, 0, -1);
            _lastFlyingBubble = nullptr;
        } else if (shot->ID == K::Bomb) {
            std::vector<Bubble*> ring{shot};
            for (int step = 0; step < 2; ++step) {
                // A copy, since ring grows during the walk. Around a fully surrounded bomb the two
                // rounds give 1 + 6 + 12 = 19 bubbles.
                const std::vector<Bubble*> edge = ring;
                for (Bubble* e : edge)
                    for (Bubble* n : e->linkedBubbles)
                        if (!Contains(ring, n)) ring.push_back(n);
            }
            for (Bubble* b : ring) AddOnce(_nextProcessList, b, b == shot ? 0 : 1);
            if (ctrl) {
                comboCount = std::min(comboCount + 1, 15);
                ctrl->GiveComboReward(false, static_cast<int>(ring.size()));
            }
            _lastFlyingBubble = nullptr;
        } else if (K::IsColour(shot->ID)) {
            _connectedList.clear();
            GetConnectedBubble(shot, _connectedList, 0, 0, 0);
            // The shot is counted, so 3 means two others. Halving the counter pops them in pairs:
            // five bubbles get delays 0, 0, 1, 1, 2.
            if (_connectedList.size() >= 3) {
                comboCount = std::min(comboCount + 1, 15);
                int delay = 0;
                for (Bubble* b : _connectedList) AddOnce(_nextProcessList, b, delay++ / 2);
                if (ctrl) ctrl->GiveComboReward(false, static_cast<int>(_connectedList.size()));
            } else {
                comboCount = 0;
            }
            _connectedList.clear();
            _lastFlyingBubble = nullptr;
        } else {
            _lastFlyingBubble = nullptr;
        }
    }
    std::vector<Bubble*> work;
    // Swapping empties the member list, so these bubbles are not handled again on the next call.
    work.swap(_nextProcessList);
    Resolve(work);
    if (resolvedTurn) {
        UpdateChangingBubbles();
        if (ctrl) {
            ctrl->RequestExecution();
            ctrl->SetIsShooting(false);
        }
    }
}

void BubbleBoardEndless::TakeOff(const std::vector<Bubble*>& gone) {
    for (Bubble* b : gone) {
        auto it = cells_.find(Key(b->_positionX, b->_positionY));
        // The cell is cleared on condition that it still maps to this bubble, so another one
        // registered there is kept. Nothing is destroyed here; the callers still pass the bubbles
        // to the controller.
        if (it != cells_.end() && it->second == b) cells_.erase(it);
    }
    std::erase_if(_bubbleList, [&](const Bubble* b) { return Contains(gone, b); });
}

// Retire comes last in the loop because the counts and the iron test need the old kind. TakeOff
// must precede DropLoose, or removed bubbles could still act as support.
void BubbleBoardEndless::Resolve(std::vector<Bubble*>& work) {
    BoardHost* ctrl = _gameplayController;
    if (work.empty()) return;
    std::vector<Bubble*> popped, fell;
    for (Bubble* b : work) {
        if (K::IsResource(b->ID)) ++resourcesTaken;
        if (K::IsSquirrel(b->ID)) ++squirrelsTaken;
        b->markedToKill = true;
        b->DisconnectBubble(true);
        // Iron never pops: what a blast takes of it falls.
        (b->ID == K::Iron ? fell : popped).push_back(b);
        Retire(b);
    }
    TakeOff(work);
    if (ctrl) {
        ctrl->AddBubblesToKillList(popped);
        if (!fell.empty()) ctrl->AddBubblesToDropList(fell);
        ctrl->CountScoringTurn();
    }
    DropLoose();
}

void BubbleBoardEndless::DropLoose() {
    BoardHost* ctrl = _gameplayController;
    // The newest row and the anchors hold the field; iron holds nothing.
    for (Bubble* b : _bubbleList) b->isVisited = false;
    std::vector<Bubble*> queue;
    // Rows count upward, so the newest has the highest index: with _currentRowCount at 10, row 9
    // and above hold.
    const int top = _currentRowCount - 1;
    for (Bubble* b : _bubbleList)
        if ((b->_positionY >= top || b->ID == K::Anchor) && b->ID != K::Iron) {
            b->isVisited = true;
            queue.push_back(b);
        }
    // A link to a held bubble is enough to be held; what this walk never reaches falls.
    for (size_t head = 0; head < queue.size(); ++head)
        for (Bubble* n : queue[head]->linkedBubbles)
            if (n && !n->isVisited) {
                n->isVisited = true;
                queue.push_back(n);
            }
    std::vector<Bubble*> falling;
    for (Bubble* b : _bubbleList)
        if (!b->isVisited) falling.push_back(b);
    if (falling.empty()) return;
    for (Bubble* f : falling) {
        if (K::IsResource(f->ID)) ++resourcesTaken;
        if (K::IsSquirrel(f->ID)) ++squirrelsTaken;
        f->markedToKill = true;
        f->DisconnectBubble(false);
        Retire(f);
    }
    TakeOff(falling);
    if (ctrl) {
        ctrl->GiveComboReward(true, static_cast<int>(falling.size()));
        ctrl->AddBubblesToDropList(falling);
        ctrl->CountDroppingTurn();
    }
}

void BubbleBoardEndless::DropEveryThing() {
    // A copy, because TakeOff erases from _bubbleList while reading the list it is given. Unlike
    // DropLoose, this counts no resources or squirrels and gives no combo reward.
    std::vector<Bubble*> all = _bubbleList;
    for (Bubble* b : all) {
        b->markedToKill = true;
        b->DisconnectBubble(false);
        Retire(b);
    }
    TakeOff(all);
    if (!_gameplayController) return;
    _gameplayController->AddBubblesToDropList(all);
    // Called outside a turn (the lost game's end): nothing else would set the fall going.
    _gameplayController->RequestExecution();
}
