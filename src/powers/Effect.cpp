/*
 * Draws the moving pictures of a power: a pattern picks board indices, and PlaceCell turns each
 * into an effect cell that shows one animator state for a set time. Cells come from the
 * EffectBubbles pool or from the template, and HiddenEffect puts them back when their time is up,
 * so patterns start cells and forget them. Leaf bursts make the same round trip through one slot
 * per type. Bubbles reach this code through the hooks that Awake installs. The patterns that wait
 * between waves check that the parent still exists before they place more cells.
 */
#include "powers/Effect.h"

#include <cstdlib>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "platform/Animator.h"
#include "platform/Render.h"
#include "play/GameplayController.h"

namespace {

// Row parity as 0 or 1 for negative rows too, which patterns near row 0 reach. In C++ -3 % 2 is
// -1; adding 2 and taking the remainder again gives 1.
int Parity(int y) { return ((y % 2) + 2) % 2; }

// Hex distance in the layout whose odd rows are shifted right.
int HexDistance(int x0, int y0, int x1, int y1) {
    // Turns the shifted columns into slanted axis columns. Taking off the parity first makes the
    // halving exact for negative rows as well. From (0,0), cell (0,1) gives dq 0 and dr 1, so
    // distance 1; cell (1,1) gives dq 1 and dr 1, so (1 + 1 + 2) / 2 = 2.
    const int q0 = x0 - (y0 - Parity(y0)) / 2, q1 = x1 - (y1 - Parity(y1)) / 2;
    const int dq = q1 - q0, dr = y1 - y0;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

}  // namespace

void EffectCellLooks::Show(const std::string& state) {
    auto* r = GetComponent<lp::SpriteRenderer>();
    if (!r) return;
    for (const Look& l : looks)
        if (l.state == state) {
            r->sprite = l.sprite;
            r->blend = l.blend;
            r->sortingOrder = 2;
            return;
        }
}

void Effect::Awake() {
    instance = this;
    // The hooks capture this, so they may be called only until OnDestroy empties them.
    Bubble::effectHooks.createBird = [this] { CreateBird(); };
    Bubble::effectHooks.activeEarth = [this](Bubble& b) {
        ActiveEarth(b._positionX, b._positionY, b.transform()->parent());
    };
    Bubble::effectHooks.activeEarthFire = [this](Bubble& b) {
        ActiveEarthFire(b._positionX, b._positionY, b.transform()->parent());
    };
    Bubble::effectHooks.powerPop = [this](Bubble& b) { return PowerPop(b); };
}

void Effect::OnDestroy() {
    if (instance == this) instance = nullptr;
    Bubble::effectHooks = {};
}

// The result is used as a position local to the parent. Without a controller or board it is the
// origin, still at z -2.
lp::Vector3 Effect::CellPosition(int x, int y) const {
    IBubbleBoard* board = gameplayController ? gameplayController->_bubbleBoard : nullptr;
    lp::Vector3 p = board ? board->IndexToPosition(x, y) : lp::Vector3{};
    p.z = -2;
    return p;
}

lp::GameObject* Effect::TakeCell() {
    if (!EffectBubbles.empty()) {
        lp::GameObject* g = EffectBubbles.front();
        EffectBubbles.pop_front();
        // Only the front entry is tried. One that is null, active or destroyed is dropped from the
        // pool, and a new cell is made instead of searching on.
        if (g && !g->activeSelf() && !g->isDestroyed()) return g;
    }
    if (!effect) return nullptr;
    ++cellsCreated;
    return lp::Instantiate(effect, nullptr);
}

lp::GameObject* Effect::PlaceCell(int x, int y, lp::Transform* parent, float angle, const char* state, float hideAfter) {
    lp::GameObject* g = TakeCell();
    if (!g) return nullptr;
    lp::Transform* t = g->transform();
    t->SetParent(parent, false);
    t->localPosition = CellPosition(x, y);
    t->localEulerZ = angle;
    // A reused cell keeps its last transform. A water wave running left leaves x scale -1 behind,
    // which would mirror the next effect without this reset.
    t->localScale = {1, 1, 1};
    g->SetActive(true);
    if (auto* looks = g->GetComponent<EffectCellLooks>()) looks->Show(state);
    if (auto* a = g->GetComponent<lp::Animator>()) a->Play(state);
    // Type -1 sends the cell back to the pool after hideAfter seconds.
    StartSequence(HiddenEffect(-1, g, hideAfter));
    return g;
}

lp::Sequence Effect::HiddenEffect(int type, lp::GameObject* obj, float waitTime) {
    // The object may be destroyed during the wait. The Ref then gives null and nothing goes back
    // to the pool or a slot.
    lp::Ref<lp::GameObject> alive(obj);
    co_await lp::Wait{waitTime};
    lp::GameObject* g = alive.get();
    if (!g) co_return;
    // Hidden before it is handed back, because TakeCell and Spawner turn down active objects.
    g->SetActive(false);
    switch (type) {
    case -1: EffectBubbles.push_back(g); break;
    case 0: Tree1Green = g; break;
    case 1: Tree3Green = g; break;
    case 2: Tree11Green = g; break;
    case 3: Tree3Red = g; break;
    default: break;
    }
}

void Effect::CreateFireBall(int x, int y, int angle, lp::Transform* parent) {
    PlaceCell(x, y, parent, static_cast<float>(angle), "FireActive", 0.9f);
}

void Effect::CreateEarthBall(int x, int y, lp::Transform* parent, int type) {
    if (type == 3) {
        // The wide rings of ActiveEarthRun reach 11 cells to each side, so rays outside the
        // field's width are left out before a cell is taken from the pool.
        const float lx = CellPosition(x, y).x;
        if (lx < 0 || lx > 12 * Bubble::BUBBLE_RADIUS) return;
        PlaceCell(x, y, parent, 0, "SunExplore", 1.5f);
        return;
    }
    PlaceCell(x, y, parent, 0, "EarthActive", 1.5f);
}

// Three waves 0.15 s apart: the cell itself, its 6 neighbours, then the 12 cells at distance 2, so
// 19 fireballs with the last at 0.3 s.
lp::Sequence Effect::ActiveFire(int x, int y, lp::Transform* parent) {
    // With a null parent this Ref is empty too, so the pattern stops after its first fireball.
    lp::Ref<lp::GameObject> m(parent ? parent->gameObject() : nullptr);
    const int p = Parity(y);
    CreateFireBall(x, y, 0, parent);
    co_await lp::Wait{0.15f};
    if (!m) co_return;
    CreateFireBall(x - 1, y, 90, parent);
    // The shift of odd rows decides the neighbours' columns. For x = 4 the next row holds columns
    // 3 and 4 when y is even (p = 0), but 4 and 5 when y is odd (p = 1).
    CreateFireBall(x - 1 + p, y + 1, 0, parent);
    CreateFireBall(x + p, y + 1, 0, parent);
    CreateFireBall(x + 1, y, -90, parent);
    CreateFireBall(x + p, y - 1, 180, parent);
    CreateFireBall(x - 1 + p, y - 1, 180, parent);
    co_await lp::Wait{0.15f};
    if (!m) co_return;
    // Each entry is column, row and angle, going once round the ring.
    const int ring[12][3] = {{x - 2, y, 90},          {x - 2 + p, y + 1, 40},  {x - 1, y + 2, 20},
                             {x, y + 2, 0},           {x + 1, y + 2, -20},     {x + 1 + p, y + 1, -40},
                             {x + 2, y, -90},         {x + 1 + p, y - 1, 230}, {x + 1, y - 2, 210},
                             {x, y - 2, 180},         {x - 1, y - 2, 150},     {x - 2 + p, y - 1, 130}};
    for (const auto& c : ring) CreateFireBall(c[0], c[1], c[2], parent);
}

void Effect::ActiveEarth(int x, int y, lp::Transform* parent) {
    for (int cy = y - 1; cy <= y + 1; ++cy)
        for (int cx = x - 2; cx <= x + 2; ++cx)
            if (HexDistance(x, y, cx, cy) <= 1) CreateEarthBall(cx, cy, parent, 1);
}

void Effect::ActiveEarthFire(int x, int y, lp::Transform* parent) {
    for (int cy = y - 2; cy <= y + 2; ++cy)
        for (int cx = x - 3; cx <= x + 3; ++cx)
            if (HexDistance(x, y, cx, cy) <= 2) CreateEarthBall(cx, cy, parent, 2);
}

// Starts a burst at the cell, waits 0.85 s, then sends sun rays outwards one ring every 0.15 s.
// Distances 0 to 3 are whole rings; 4 to 11 keep to the seven rows around y. The full run takes
// about 0.85 + 12 * 0.15 = 2.65 s.
lp::Sequence Effect::ActiveEarthRun(int x, int y, lp::Transform* parent) {
    lp::Ref<lp::GameObject> m(parent ? parent->gameObject() : nullptr);
    if (CombineFirstEffect) {
        lp::GameObject* g = lp::Instantiate(CombineFirstEffect, parent);
        if (g) {
            g->transform()->localPosition = CellPosition(x, y);
            if (auto* r = g->GetComponent<lp::SpriteRenderer>()) r->sortingOrder = 2;
            lp::GameObject::Destroy(g, 1.2f);
        }
    }
    co_await lp::Wait{0.85f};
    for (int ring = 0; ring <= 3; ++ring) {
        if (!m) co_return;
        for (int cy = y - ring; cy <= y + ring; ++cy)
            for (int cx = x - ring - 1; cx <= x + ring + 1; ++cx)
                if (HexDistance(x, y, cx, cy) == ring) CreateEarthBall(cx, cy, parent, 3);
        co_await lp::Wait{0.15f};
    }
    // No row here is more than 3 away while i is at least 4, so a row meets the ring in exactly
    // two cells, one per side. Each scan comes from outside and stops at its first hit.
    for (int i = 4; i <= 11; ++i) {
        if (!m) co_return;
        for (int cy = y - 3; cy <= y + 3; ++cy) {
            // The two cells of this row at distance i: the ring's left and right sides.
            for (int cx = x - i - 2; cx <= x; ++cx)
                if (HexDistance(x, y, cx, cy) == i) {
                    CreateEarthBall(cx, cy, parent, 3);
                    break;
                }
            for (int cx = x + i + 2; cx >= x; --cx)
                if (HexDistance(x, y, cx, cy) == i) {
                    CreateEarthBall(cx, cy, parent, 3);
                    break;
                }
        }
        co_await lp::Wait{0.15f};
    }
}

lp::Sequence Effect::ActiveFireCombineEffect(lp::Transform* m, int fromColumn, int toColumn, int fromRow, int toRow) {
    lp::Ref<lp::GameObject> alive(m ? m->gameObject() : nullptr);
    const bool up = fromColumn <= toColumn;
    // Both ends are included and the order of the ends sets the direction. From 0 to 12 is 13
    // columns, the last placed after 12 * 0.15 = 1.8 s. Equal ends play one column; rows must be
    // given in rising order.
    for (int col = fromColumn; up ? col <= toColumn : col >= toColumn; col += up ? 1 : -1) {
        if (!alive) co_return;
        for (int row = fromRow; row <= toRow; ++row) PlaceCell(col, row, m, up ? 270.0f : 90.0f, "FireActive", 1.0f);
        co_await lp::Wait{0.15f};
    }
}

// Walks the columns like ActiveFireCombineEffect; type 1 picks the "WaterExplore" look and other
// values "WaterActive".
lp::Sequence Effect::ActiveWaterCombineEffect(lp::Transform* m, int fromCol, int toCol, int fromRow, int toRow,
                                              int type) {
    lp::Ref<lp::GameObject> alive(m ? m->gameObject() : nullptr);
    const bool up = fromCol <= toCol;
    for (int col = fromCol; up ? col <= toCol : col >= toCol; col += up ? 1 : -1) {
        if (!alive) co_return;
        for (int row = fromRow; row <= toRow; ++row) {
            lp::GameObject* g = PlaceCell(col, row, m, 0, type == 1 ? "WaterExplore" : "WaterActive", 1.4f);
            // The wave faces the way it runs.
            if (g && !up) g->transform()->localScale = {-1, 1, 1};
        }
        co_await lp::Wait{0.15f};
    }
}

lp::GameObject* Effect::Spawner(int type, lp::Vector3 pos, const lp::Template& tpl, float TIME,
                                lp::Transform* parent) {
    lp::GameObject** slot = type == 0 ? &Tree1Green : type == 1 ? &Tree3Green : type == 2 ? &Tree11Green : &Tree3Red;
    lp::GameObject* g = *slot;
    // The slot is emptied while its burst plays, so a second burst of the same type gets its own
    // object. HiddenEffect fills the slot again. The parent is applied only to a new object; a
    // reused one keeps its own.
    if (!g || g->activeSelf() || g->isDestroyed()) g = tpl ? lp::Instantiate(tpl, parent) : nullptr;
    *slot = nullptr;
    if (!g) return nullptr;
    g->transform()->SetPosition(pos);
    g->SetActive(true);
    if (auto* a = g->GetComponent<lp::Animator>())
        if (!a->defaultState.empty()) a->Play(a->defaultState);
    StartSequence(HiddenEffect(type, g, TIME));
    return g;
}

void Effect::BreakLeafBubble(lp::Vector3 pos, int type) {
    // Types outside 0 to 3 fall back to 0, which keeps the template index in range.
    const int t = type >= 0 && type <= 3 ? type : 0;
    Spawner(t, {pos.x, pos.y, -3}, LeafTemplates[static_cast<size_t>(t)], VINE_TIME, nullptr);
}
