// A cannon's turn: counting shots, choosing the cell and firing.

#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <utility>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplateManager.h"
#include "board/CannonBubbleManager.h"
#include "board/MapData.h"
#include "board/PopEffects.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

// Multiplying turns radians into degrees; CreateBubbleCannonShot also divides by it to get back to
// radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kFlightSeconds = 0.2f;

// In C++ the remainder keeps the sign, so -3 % 2 is -1; adding 2 and reducing again gives 1, and
// rows below zero still alternate properly.
int Parity(int y) { return ((y % 2) + 2) % 2; }

}  // namespace

// The count restarts even when SetBubbleLinks found no cell or colour, so a missed firing is not
// retried on the next shot but waits a full period.
void CannonBubbleManager::Randomchance() {
    count += 1;
    if (count >= freq) {
        SetBubbleLinks();
        count = 0;
    }
}

void CannonBubbleManager::SetBubbleLinks() {
    if (!board) return;
    if (randomrange.empty()) {
        if (!silenceReported_)
            lp::Log::Warning("CannonBubbleManager: " + BubbleBoard::LevelTag() + ", cannon at cell (" +
                             std::to_string(_OrgPositionX) + ", " + std::to_string(_OrgPositionY) +
                             "): its entry of the cannon table has no colour; the cannon stays silent");
        silenceReported_ = true;
        return;
    }
    int x = 0, y = 0;
    if (!FindTargetCell(x, y)) return;
    // The cell is found before the colour is drawn, so a full grid uses up no random number; the
    // check for an empty list above keeps this index valid.
    const int id = randomrange[static_cast<size_t>(lp::Random::Range(0, static_cast<int>(randomrange.size())))];
    CreateBubbleCannonShot(id, x, y);
}

bool CannonBubbleManager::FindTargetCell(int& x, int& y) const {
    if (!board || !board->mapData) return false;
    const int top = board->mapData->mapSizeY;
    const int rows = board->lengthY;
    // Row 0 is the highest y: with mapSizeY 12, cell (3, 10) lies in row 2 at index 2 * kColumns +
    // 3.
    auto index = [&](int cx, int cy) { return (top - cy) * BubbleBoard::kColumns + cx; };
    // The column needs its own test, because column -1 would otherwise index the last cell of the
    // row before.
    auto inGrid = [&](int cx, int cy) {
        return cx >= 0 && cx < BubbleBoard::kColumns && top - cy >= 0 && top - cy < rows;
    };
    if (!inGrid(_OrgPositionX, _OrgPositionY)) return false;
    std::vector<char> seen(static_cast<size_t>(rows * BubbleBoard::kColumns), 0);
    std::deque<std::pair<int, int>> walk{{_OrgPositionX, _OrgPositionY}};
    seen[static_cast<size_t>(index(_OrgPositionX, _OrgPositionY))] = 1;
    // The walk covers the grid only, so it ends once every cell has been seen.
    while (!walk.empty()) {
        const auto [cx, cy] = walk.front();
        walk.pop_front();
        const int p = Parity(cy);
        // Neighbouring rows are shifted by half a cell, so the diagonals depend on parity: above
        // (4, 2) lie (3, 3) and (4, 3), above (4, 3) lie (4, 4) and (5, 4).
        const std::pair<int, int> next[6] = {{cx - 1, cy},           {cx - (p ^ 1), cy + 1}, {cx + p, cy + 1},
                                             {cx + 1, cy},           {cx + p, cy - 1},       {cx - (p ^ 1), cy - 1}};
        for (const auto& [nx, ny] : next) {
            if (!inGrid(nx, ny)) continue;
            char& mark = seen[static_cast<size_t>(index(nx, ny))];
            if (mark) continue;
            // Marking on discovery, not on removal from the queue, keeps a cell from being queued
            // twice.
            mark = 1;
            if (board->IsValidPosition(nx, ny)) {
                x = nx;
                y = ny;
                return true;
            }
            // A refused cell is still walked through, so the search reaches free cells behind
            // occupied ones.
            walk.emplace_back(nx, ny);
        }
    }
    return false;
}

void CannonBubbleManager::CreateBubbleCannonShot(int id, int x, int y) {
    if (!board) return;
    lp::Transform* cannonBubble = transform()->parent() ? transform()->parent() : transform();
    const lp::Vector3 from = cannonBubble->position();
    lp::GameObject* g = lp::Instantiate(board->bubbleTemplate, from);
    Bubble* b = g ? g->GetComponent<Bubble>() : nullptr;
    if (!b) {
        lp::Log::Error("CannonBubbleManager: " + BubbleBoard::LevelTag() +
                       ": the bubble template is missing or carries no Bubble; the cannon cannot fire");
        if (g) lp::GameObject::Destroy(g);
        return;
    }
    b->SetBubbleColor(id, 0, false, 0, -1);
    b->gameplayController = board->_gameplayController;
    board->AddCannonBubble(b, x, y);

    lp::Vector3 local = b->transform()->localPosition;
    local.z = -1;
    const lp::Vector3 cell = board->IndexToPosition(x, y);
    // IndexToPosition answers relative to the board, hence the local position here. A cell equally
    // far right and up gives 45 degrees.
    const float a = std::atan2(cell.y - local.y, cell.x - local.x) * kDegrees;
    cannonBubble->localEulerZ = a;

    lp::Animator* animator = anim ? anim : GetComponent<lp::Animator>();
    if (animator) {
        animator->SetEnabled(true);
        animator->Play("CannonShot");
    }
    if (BubbleTemplateManager* tm = BubbleTemplateManager::_instance) {
        // The flash leaves the barrel's mouth, half a bubble out along the aim.
        const float r = Bubble::BUBBLE_RADIUS * 0.5f, rad = a / kDegrees;
        const lp::Vector3 mouth = from + lp::Vector3{r * std::cos(rad), r * std::sin(rad), -1.0f};
        PopEffects::Show(tm->CannonFlash, mouth, a, 0.35f);
    }
    Bubble::PlaySound("Explosion");
    lp::Vector3 destination = cell;
    destination.z = -0.5f;
    b->moveToLocal(destination, kFlightSeconds, {0, 0, 0});
}
