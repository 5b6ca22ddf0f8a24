// A shot joins the field: the cell it snaps into, its placement and the
// reactions of its new neighbours; the cannons' direct placement.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "board/BoardHost.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleKinds.h"
#include "board/GridRounding.h"
#include "board/LanternHooks.h"
#include "board/MapData.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"

namespace {

using GridRounding::RoundHalfEven;

bool CarriesPower(const Bubble* b) { return b->effectID >= 1 && b->effectID <= 15; }

bool IsNormal(int id) { return BubbleKind::IsColour(id); }

// Past this many back-steps a shot is not sliding anywhere (no speed, or
// bouncing sideways along a full row).
constexpr int kMaxBackSteps = 4000;

}  // namespace

void BubbleBoard::CellFromLocal(lp::Vector3 local, bool lowerToTop, int& x, int& y) const {
    const float R = Bubble::BUBBLE_RADIUS;
    const int top = mapData ? mapData->mapSizeY : 0;
    y = top + RoundHalfEven(local.y / RowHeight());
    // The row offset is the one of the row the shot lands in, so a shot
    // reaching above the top row keeps its column.
    if (lowerToTop && y > top) y = top;
    const float o = IsShiftedRow(y) ? R * 0.5f : 0.0f;
    x = std::clamp(RoundHalfEven((local.x - o) / R), 0, kColumns - 1);
}

bool BubbleBoard::CellTaken(int x, int y) const { return BubbleAt(x, y) != nullptr; }

void BubbleBoard::GrowGridFor(int r) {
    while (r >= lengthY) lengthY += 2;
    if (static_cast<int>(_bubblesArray.size()) < lengthY) {
        std::array<Bubble*, kColumns> empty{};
        _bubblesArray.resize(static_cast<size_t>(lengthY), empty);
    }
}

bool BubbleBoard::CellInPlay(int x, int y) const { return x >= 0 && x < kColumns && !(x == kColumns - 1 && IsShiftedRow(y)); }

bool BubbleBoard::CellTouchesField(int x, int y) const {
    if (mapData && y == mapData->mapSizeY) return true;
    for (int k = 0; k < 6; ++k) {
        int nx = 0, ny = 0;
        if (NeighbourCell(x, y, k, nx, ny) && CellTaken(nx, ny)) return true;
    }
    return false;
}

bool BubbleBoard::NearestFreeCell(lp::Vector3 local, int& x, int& y, bool topRowFirst) const {
    const int top = mapData ? mapData->mapSizeY : 0;
    constexpr float kNone = std::numeric_limits<float>::max();
    float best = kNone;
    for (int r = 0; r < lengthY; ++r) {
        // The top row holds whatever it carries, so a free cell there is always attached.
        if (r == 1 && topRowFirst && best < kNone) return true;
        const int cy = top - r;
        for (int cx = 0; cx < kColumns; ++cx) {
            if (!CellInPlay(cx, cy) || CellTaken(cx, cy) || !CellTouchesField(cx, cy)) continue;
            const lp::Vector3 c = CellLocalPosition(cx, cy);
            const float d = r == 0 && topRowFirst ? std::abs(c.x - local.x) : std::hypot(c.x - local.x, c.y - local.y);
            if (d < best) best = d, x = cx, y = cy;
        }
    }
    return best < kNone;
}

void BubbleBoard::TakeShot(Bubble* root) {
    movingDelay = 0;
    if (_gameplayController) {
        _gameplayController->ShotLanded(root);
        _gameplayController->SetDropDelay(0);
    }
    root->isMoving = false;
    root->gameObject()->tag = "bubble";
    root->transform()->SetParent(tmpTransform, true);
}

void BubbleBoard::AddFlyingBubble(Bubble* root, Bubble* metBubble) {
    (void)metBubble;
    if (IsGone(root) || !mapData) return;
    TakeShot(root);
    const int top = mapData->mapSizeY;
    const lp::Vector2 s = root->velocity / 10.0f;
    const float R = Bubble::BUBBLE_RADIUS;
    const PlayField field = BoardHost::FieldOf(_gameplayController);
    const float leftStop = field.LeftWall + R * 0.5f;
    const float rightStop = field.RightWall - R * 0.5f;
    lp::Transform* t = root->transform();
    lp::Vector2 back = s;
    int x = 0, y = 0;
    CellFromLocal(t->localPosition, true, x, y);
    int r = top - y;
    int steps = 0;
    while (r < lengthY && r >= 0 && CellTaken(x, y) && steps++ < kMaxBackSteps) {
        lp::Vector3 p = t->position();
        p.x -= back.x;
        p.y -= back.y;
        if (p.x <= leftStop) {
            p.x = leftStop;
            p.z = 0;
            back.x = -back.x;
        } else if (p.x >= rightStop) {
            p.x = rightStop;
            back.x = -back.x;
        }
        t->SetPosition(p);
        CellFromLocal(t->localPosition, false, x, y);
        r = top - y;
    }
    if (r < 0 || (r < lengthY && CellTaken(x, y))) {
        // A falling shot slid back above the top row (or slid nowhere): it
        // stays in the grid, in the nearest free cell, the top row first.
        if (!NearestFreeCell(t->localPosition, x, y)) {
            GrowGridFor(lengthY);
            y = top - (lengthY - 1);
            x = 0;
        }
        r = top - y;
    }
    // A fast or banked shot can reach a bubble diagonally while its centre
    // is still over a cell that touches nothing: it goes to the nearest
    // cell that hangs from the field instead of floating there.
    if (!CellInPlay(x, y) || !CellTouchesField(x, y)) {
        int ax = x, ay = y;
        if (NearestFreeCell(t->localPosition, ax, ay, false)) x = ax, y = ay, r = top - y;
    }
    GrowGridFor(r);
    AppendFlyingBubble(root, x, y, r);
}

void BubbleBoard::AddFlyingBubble(Bubble* root, int x, int y) {
    if (IsGone(root) || !mapData) return;
    const int r = mapData->mapSizeY - y;
    if (x < 0 || x >= kColumns || r < 0 || CellTaken(x, y)) {
        lp::Log::Error("BubbleBoard: a shot cannot be put into cell (" + std::to_string(x) + ", " +
                       std::to_string(y) + "), outside the grid or taken; it snaps where it is");
        AddFlyingBubble(root, nullptr);
        return;
    }
    TakeShot(root);
    GrowGridFor(r);
    AppendFlyingBubble(root, x, y, r);
}

void BubbleBoard::RemovePhysics(Bubble* b) {
    if (b->rigid) lp::GameObject::Destroy(b->rigid);
    b->rigid = nullptr;
    for (lp::Collider2D* c : b->gameObject()->GetComponents<lp::Collider2D>()) lp::GameObject::Destroy(c);
}

void BubbleBoard::AppendFlyingBubble(Bubble* root, int x, int y, int indY) {
    if (IsGone(root) || x < 0 || x >= kColumns || indY < 0) return;
    GrowGridFor(indY);
    lp::Transform* t = root->transform();
    lp::Vector3 local = CellLocalPosition(x, y);
    local.z = -0.5f;
    t->localPosition = local;
    if (root->effectID == 0 || root->effectID == Bubble::EFFECT_RAINBOW)
        t->localScale = {Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1};
    root->_positionX = x;
    root->_positionY = y;
    SetBubbleLinks(root);
    _bubbleList.push_back(root);
    _bubblesArray[static_cast<size_t>(indY)][static_cast<size_t>(x)] = root;
    lastLanding = {x, y, root->ID};

    if (root->effectID == 0)
        if (lp::GameObject* part = root->ShowingPart.get())
            if (lp::Animator* a = part->GetComponent<lp::Animator>()) {
                a->SetEnabled(true);
                if (!root->IsABounce()) a->Play("Touched");
            }

    // A lift under way (or its return still due) keeps its length for the return.
    if (!isMoving && !needMovingBack) distance = 0;
    if (CarriesPower(root)) {
        const float wy = t->position().y;
        const float topWall = BoardHost::FieldOf(_gameplayController).TopWall;
        if (wy > topWall) {
            distance = wy - topWall;
            needUpdateMoving = true;
        }
        UpdateProccessListForSpecialBubble(root, _connectedList, nullptr);
    }

    bool hasNormal = false;
    for (Bubble* n : root->linkedBubbles)
        if (!IsGone(n) && IsNormal(n->ID)) hasNormal = true;

    auto take = [this](Bubble* n) {
        // A bubble already taken (by an earlier shot of the same turn) is not queued twice.
        if (n->isInSpecialList && n->markedToKill) return;
        n->markedToKill = true;
        n->isInSpecialList = true;
        _nextProcessList.push_back(n);
    };
    bool drained = false;
    const std::vector<Bubble*> neighbours = root->linkedBubbles;
    for (Bubble* n : neighbours) {
        if (IsGone(n)) continue;
        const int id = n->ID;
        if (id == BubbleKind::Spike && !hasNormal) {
            if (!root->markedToKill) {
                Bubble::PlaySound("SpikeHit");
                root->markedToKill = true;
                _nextProcessList.push_back(root);
            }
        } else if (id == BubbleKind::Cloud || n->IsSmoke() || id == BubbleKind::Neutralised) {
            take(n);
        } else if (id == BubbleKind::LanternDrain) {
            take(n);
            if (!drained) LanternHooks::DrainLanterns();
            drained = true;
        } else if (id == BubbleKind::Death && !hasNormal) {
            Bubble::PlaySound("DeathActive");
            n->StartSequence(n->ActiveDeath());
            _lastFlyingBubble = nullptr;
            needUpdateBoard = true;
            RemovePhysics(root);
            return;
        }
        // A power bubble the shot's own power already took has gone off.
        if (n != root && CarriesPower(n) && !InProcessList(n))
            UpdateProccessListForSpecialBubble(n, _connectedList, nullptr);
        if (!n->IsABounce() && !n->IsSmoke()) n->StartSequence(MoveTouchedBubble(root, n));
    }

    _lastFlyingBubble = (_gameplayController && _gameplayController->FlyingBubbles().empty()) ? root : nullptr;
    needUpdateBoard = true;
    RemovePhysics(root);
}

lp::Sequence BubbleBoard::MoveTouchedBubble(Bubble* root, Bubble* n) {
    lp::Transform* t = n->transform();
    const lp::Vector3 from = root->transform()->position();
    const lp::Vector3 to = t->position();
    const float phi = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
    const lp::Vector2 v = ShotVelocity(phi) / 6.0f;
    // A bubble still nudged by an earlier landing goes back to its cell, not
    // to where that nudge had pushed it.
    lp::Vector3 home = t->localPosition;
    if (n->_positionX >= 0 && t->parent() == tmpTransform) {
        const lp::Vector3 cell = CellLocalPosition(n->_positionX, n->_positionY);
        home.x = cell.x;
        home.y = cell.y;
    }
    for (int i = 0; i < 2; ++i) {
        t->Translate({v.x, v.y, 0});
        co_await lp::Wait{0.03f};
        // A bubble leaving the field moves on its own from here.
        if (n->markedToKill) co_return;
    }
    t->localPosition = home;
}

void BubbleBoard::AddCannonBubble(Bubble* b, int x, int y) {
    if (IsGone(b) || !mapData) return;
    const int r = mapData->mapSizeY - y;
    if (x < 0 || x >= kColumns || r < 0 || CellTaken(x, y)) {
        lp::Log::Error("BubbleBoard: a cannon cannot fire into cell (" + std::to_string(x) + ", " +
                       std::to_string(y) + "), outside the grid or taken");
        return;
    }
    b->transform()->localScale = {Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1};
    b->transform()->SetParent(tmpTransform, true);
    b->_positionX = x;
    b->_positionY = y;
    GrowGridFor(r);
    SetBubbleLinks(b);
    _bubbleList.push_back(b);
    _bubblesArray[static_cast<size_t>(r)][static_cast<size_t>(x)] = b;
}
