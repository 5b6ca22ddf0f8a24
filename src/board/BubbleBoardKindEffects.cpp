// The board operations that exist only for the special bubbles: the chain
// pieces a lock holds, the counter-boosters and the opening of gifts. The
// cannons' own search and firing live in CannonBubbleManagerTurn.cpp.

#include <string>
#include <utility>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleKinds.h"
#include "board/MapData.h"
#include "board/PopEffects.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

// The six ways a lock's walk can step; the diagonal steps follow the
// neighbour rule of the level's row parity.
enum class Step { Left, Right, UpperRight, LowerLeft, UpperLeft, LowerRight };

struct Side {
    Step step;
    int accepted[2];  // the chain looks held on this side
};

// First and second side of each orientation (Lock 1, 2, 3): the first chain
// look (A) is held on either side, the second (B) only on the lock's
// left-hand side, the third (C) only on its right-hand side, always turned
// as the lock is.
constexpr int kFlat = 0, kMinus60 = 1, kPlus60 = 2;
constexpr int Chain(int look, int turn) { return BubbleKind::Chains[look][turn]; }
constexpr Side kSides[3][2] = {
    {{Step::Left, {Chain(0, kFlat), Chain(1, kFlat)}}, {Step::Right, {Chain(0, kFlat), Chain(2, kFlat)}}},
    {{Step::UpperRight, {Chain(0, kPlus60), Chain(2, kPlus60)}},
     {Step::LowerLeft, {Chain(0, kPlus60), Chain(1, kPlus60)}}},
    {{Step::UpperLeft, {Chain(0, kMinus60), Chain(1, kMinus60)}},
     {Step::LowerRight, {Chain(0, kMinus60), Chain(2, kMinus60)}}},
};

int Parity(int y) { return ((y % 2) + 2) % 2; }

// One step of a side from (x, y); false once the walk is past its bounds.
bool Advance(Step step, int& x, int& y, int s, int top) {
    const int p = Parity(y);
    switch (step) {
    case Step::Left: --x; break;
    case Step::Right: ++x; break;
    case Step::UpperRight: x += p ^ 1 ^ s; ++y; break;
    case Step::LowerLeft: x -= p ^ s; --y; break;
    case Step::UpperLeft: x -= p ^ s; ++y; break;
    case Step::LowerRight: x += p ^ 1 ^ s; --y; break;
    }
    if (x < 0 || x >= BubbleBoard::kColumns) return false;
    const bool down = step == Step::LowerLeft || step == Step::LowerRight;
    const bool up = step == Step::UpperRight || step == Step::UpperLeft;
    // Downwards the walk examines rows down to 1 only.
    if (down && y < 1) return false;
    if (up && y > top) return false;
    return true;
}

std::string CellText(const Bubble* b) {
    std::string text = "(";
    text += std::to_string(b->_positionX);
    text += ", ";
    text += std::to_string(b->_positionY);
    text += ")";
    return text;
}

}  // namespace

void BubbleBoard::GetLockedChainList(Bubble* bubble) {
    if (!bubble || !mapData || !bubble->IsLock()) return;
    const int lock = bubble->Lock;
    if (lock < 1 || lock > 3) return;
    const Side* sides = kSides[lock - 1];
    const int s = mapData->isStartWithLeft ? 1 : 0;
    const int top = mapData->mapSizeY;
    int x[2] = {bubble->_positionX, bubble->_positionX};
    int y[2] = {bubble->_positionY, bubble->_positionY};
    bool open[2] = {true, true};
    while (open[0] || open[1]) {
        for (int k = 0; k < 2; ++k) {
            if (!open[k]) continue;
            if (!Advance(sides[k].step, x[k], y[k], s, top)) {
                open[k] = false;
                continue;
            }
            Bubble* piece = BubbleAt(x[k], y[k]);
            const bool held = piece && !IsGone(piece) &&
                              (piece->ID == sides[k].accepted[0] || piece->ID == sides[k].accepted[1]);
            if (!held) {
                open[k] = false;
                continue;
            }
            bubble->ChainList.push_back(piece);
        }
    }
}

void BubbleBoard::ResetBadBubbles(int typeID, int ID) {
    if (typeID != 0 && typeID != 1) return;
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend(); ++it) {
        Bubble* b = *it;
        if (IsGone(b)) continue;
        if ((typeID == 0 ? b->ID : b->subID) != ID) continue;
        b->ResetBadBubble();
        // A puff where the bad bubble was disarmed.
        PopEffects::Burst(b->transform()->position(), Bubble::NEUTRALISED_ID, 8);
    }
}

void BubbleBoard::ResetGiftBubble(Bubble* root) {
    if (IsGone(root) || !mapData) return;
    if (!BubbleKind::IsGift(root->ID)) return;
    const int section = root->ID - BubbleKind::GiftFirst;
    // A gift that fell while it was opening falls as a gift.
    if (root->markedToKill) return;
    const std::vector<std::string_view> sections = MapData::SplitText(mapData->gift, ':');
    const bool present = static_cast<size_t>(section) < sections.size() && !mapData->gift.empty();
    if (present && GetRandomGiftBubble(root, sections[static_cast<size_t>(section)])) return;
    std::string text = "BubbleBoard: " + LevelTag() + ", gift at cell " + CellText(root);
    text += " (kind " + std::to_string(root->ID) + "): the gift table ";
    text += present ? "section " + std::to_string(section) + " has no enabled entry"
                    : "has no section " + std::to_string(section);
    text += "; the gift stays closed";
    lp::Log::Warning(text);
}

bool BubbleBoard::GetRandomGiftBubble(Bubble* root, std::string_view giftDB) {
    if (IsGone(root)) return false;
    std::vector<std::pair<int, int>> choices;
    for (std::string_view entry : MapData::SplitText(giftDB, ',')) {
        const std::vector<std::string_view> f = MapData::SplitText(entry, '|');
        int a = 0, b = 0;
        if (f.size() < 3 || !MapData::ParseInteger(f[0], a) || !MapData::ParseInteger(f[1], b)) {
            lp::Log::Warning("BubbleBoard: " + LevelTag() + ", gift at cell " + CellText(root) +
                             ": the gift entry \"" + std::string(entry) + "\" is not A|B|W; it is skipped");
            continue;
        }
        if (f[2] != "0") choices.emplace_back(a, b);
    }
    if (choices.empty()) return false;
    const auto [a, b] = choices[static_cast<size_t>(lp::Random::Range(0, static_cast<int>(choices.size())))];
    if (b == -1) {
        if (BubbleKind::IsPower(a)) root->transform()->localScale = {1, 1, 1};
        root->SetBubbleColor(a, 0, false, 0, -1);
        root->UpdateEffectID(a);
    } else {
        root->SetBubbleColor(b, 0, false, a, -1);
    }
    root->dataValue = -1;
    return true;
}
