// Turn resolution: the group the shot completes, the rainbow shot, taking
// the turn's bubbles off the field, the turn counters, then the drop check
// (BubbleBoardDrop.cpp) and the victory and defeat check.

#include <algorithm>

#include "board/BoardHost.h"
#include "board/BoardTurn.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/BubbleKinds.h"
#include "board/CannonBubbleManager.h"
#include "board/LanternHooks.h"
#include "board/MapData.h"

namespace {

bool Contains(const std::vector<Bubble*>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace

bool BubbleBoard::IsNormalID(int id) { return BubbleKind::IsColour(id); }

// isVisited belongs to a single walk. isReset also clears isAddedToContainer, without which
// bubbles gathered by an earlier walk would be left out of the next container.
void BubbleBoard::ClearVisited(bool isReset) {
    for (Bubble* b : _bubbleList) {
        if (!b) continue;
        b->isVisited = false;
        if (isReset) b->isAddedToContainer = false;
    }
}

// Walks the links breadth first from bubble and appends what it reaches to container. Condition 0
// follows the same colour and matching locks, 1 follows every link, and other values collect just
// the start. Marks from earlier walks block it, so call ClearVisited first.
void BubbleBoard::GetConnectedBubble(Bubble* bubble, std::vector<Bubble*>& container, bool isCheckSecuredBubble,
                                     int times, int condition, int counter) {
    (void)times;
    (void)counter;
    if (!bubble) return;
    // A bubble already set off by another measures from that one, so delays in a chain share one
    // origin.
    Bubble* ref = bubble->rootDelay ? bubble->rootDelay : bubble;
    std::vector<Bubble*> queue{bubble};
    for (size_t head = 0; head < queue.size(); ++head) {
        Bubble* cur = queue[head];
        cur->isVisited = true;
        if (!cur->isAddedToContainer) {
            if (!isCheckSecuredBubble) {
                // The delay grows with distance in cells: from (5, 8) to (3, 7) it is 2 + 1 = 3,
                // which lets the pops spread outwards.
                cur->dieDelayCount =
                    std::abs(ref->_positionX - cur->_positionX) + std::abs(ref->_positionY - cur->_positionY);
                cur->rootDelay = ref;
            }
            container.push_back(cur);
            cur->isAddedToContainer = true;
        }
        if (condition != 0 && condition != 1) continue;
        const bool curIsLock = BubbleCatalogue::IsLock(cur->ID);
        for (Bubble* n : cur->linkedBubbles) {
            if (!n || n->isVisited) continue;
            bool follow = condition == 1;
            if (condition == 0) {
                // A same-coloured neighbour joins unless it carries an effect or the walk stands
                // on a lock. A lock joins through its dataValue, which must equal the current
                // bubble's ID.
                if (n->ID == cur->ID && n->effectID == 0 && !curIsLock) {
                    follow = true;
                } else if (BubbleCatalogue::IsLock(n->ID) && n->dataValue == cur->ID) {
                    n->IsLock();
                    follow = true;
                }
            }
            if (!follow) continue;
            // Marked when queued rather than when reached, so a bubble with two queued neighbours
            // enters the queue once.
            n->isVisited = true;
            queue.push_back(n);
        }
    }
}

// Resolves the turn of the last landed shot: gathers what it matches, takes the process list off
// the field, then runs the drop check and asks for movement. Without a landed shot it does
// nothing, and bubbles already listed wait.
void BubbleBoard::UpdateProcessList() {
    if (!_lastFlyingBubble) return;
    BoardHost* ctrl = _gameplayController;
    Bubble* shot = _lastFlyingBubble;

    if (BubbleCatalogue::IsNormal(shot->ID) && shot->effectID == 0) {
        _connectedList.clear();
        shot->dieDelayCount = 0;
        // Being its own root makes the group's delays count from the shot, not from an earlier
        // origin.
        shot->rootDelay = shot;
        ClearVisited(true);
        GetConnectedBubble(shot, _connectedList, false, 0, 0, 0);
        // The shot counts towards the three, so it needs two partners.
        if (_connectedList.size() >= 3) {
            // The group holds each bubble once, so only what the landing
            // already took can be in the list.
            const std::vector<Bubble*> before = _nextProcessList;
            int kits = 0;
            for (Bubble* b : _connectedList) {
                if (Contains(before, b)) continue;
                _nextProcessList.push_back(b);
                if (b->subID == Bubble::SUB_KIT) ++kits;
            }
            // The size includes bubbles listed before this match: one kit and five listed bubbles
            // give 0.6 + 0.1 = 0.7.
            const float delay = 0.6f * static_cast<float>(kits) + 0.02f * static_cast<float>(_nextProcessList.size());
            movingDelay += delay;
            if (ctrl) ctrl->SetDropDelay(delay);
            LanternHooks::UpdateBottleStatus(_connectedList.front()->ID, false);
        }
        _connectedList.clear();
        _lastFlyingBubble = nullptr;
    } else if (shot->effectID == Bubble::EFFECT_RAINBOW) {
        // Every touching group of two or more of one colour, whatever the
        // colours; purple and pink are left alone.
        const std::vector<Bubble*> neighbours = shot->linkedBubbles;
        for (Bubble* n : neighbours) {
            // A neighbour already listed was taken with an earlier group, so walking from it again
            // would be wasted.
            if (!n || Contains(_nextProcessList, n) || n->ID < 0 || n->ID > 4) continue;
            _connectedList.clear();
            n->dieDelayCount = 0;
            // Reset for each neighbour, or marks from the previous walk would cut this group
            // short.
            ClearVisited(true);
            GetConnectedBubble(n, _connectedList, false, 0, 0, 0);
            if (_connectedList.size() >= 2)
                for (Bubble* b : _connectedList)
                    if (!Contains(_nextProcessList, b)) _nextProcessList.push_back(b);
        }
        _connectedList.clear();
        shot->dieDelayCount = 0;
        shot->rootDelay = shot;
        // The rainbow shot goes too, even if no neighbour had a group.
        _nextProcessList.push_back(shot);
        _lastFlyingBubble = nullptr;
        needUpdateBoard = true;
    }
    // A shot carrying a power matches nothing: its power acted as it landed.

    bool fillerSeen = false;
    std::vector<Bubble*> taken;
    taken.reserve(_nextProcessList.size());
    // Chained powers may list a bubble twice; each is taken once.
    for (Bubble* p : _nextProcessList)
        if (p) p->isVisited = false;
    for (Bubble* p : _nextProcessList) {
        if (!p || p->isVisited) continue;
        // From here isVisited means "already taken", which is why the flags were cleared just
        // before.
        p->isVisited = true;
        if (p->IsLock()) GetLockedChainList(p);
        p->markedToKill = true;
        taken.push_back(p);
        if (p->dataValue == BubbleKind::Morph) {
            if (ctrl) ctrl->RemoveToLstQuestion(p);
        } else if (p->IsSmoke()) {
            if (ctrl) ctrl->RemoveToLstSmokeBubble(p);
        } else if (p->IsCannon()) {
            lp::GameObject* shown = p->ShowingPart.get();
            if (ctrl && shown) ctrl->RemoveToListCannon(shown->GetComponent<CannonBubbleManager>());
        } else if (p->subID == Bubble::SUB_BADBOON) {
            if (ctrl) ctrl->CountReducedShoot();
        } else if (p->subID == Bubble::SUB_PLUS) {
            if (ctrl) ctrl->CountAddedShoot();
        } else if (p->subID == Bubble::SUB_KIT) {
            if (ctrl) ctrl->AddRescuedKitBubble();
        } else if (p->subID == Bubble::SUB_LANTERN_FILLER) {
            // The extra wait is added once, however many fillers go in this turn.
            if (!fillerSeen) movingDelay += 1.0f;
            fillerSeen = true;
        } else if (p->ID == BubbleKind::Cloud) {
            std::erase(_CloudBubbles, p);
        }
        p->DisconnectBubble(true);
    }
    // Nothing in the loop reads the field's list or the kill list, so the
    // bubbles leave the one and join the other in one pass each.
    BoardTurn::TakeOffField(*this, taken);
    if (ctrl) ctrl->AddBubblesToKillList(taken);

    // Reached even when nothing was taken, so a shot that merely lands is passed on as well.
    if (ctrl) ctrl->CountScoringTurn();
    // Taking bubbles away may leave others unheld. A request set earlier is honoured even if this
    // turn took nothing.
    if (!_nextProcessList.empty()) needUpdateDrop = true;
    _nextProcessList.clear();

    if (needUpdateDrop) {
        // Cleared before the call, so a request raised during the drop would not be lost.
        needUpdateDrop = false;
        BoardTurn::DropUnheld(*this);
    }

    needUpdateMoving = true;
    if (ctrl) ctrl->RequestExecution();
}

// Victory is tested first, so rescuing the last kits with the final shot wins even if no chance is
// left.
void BubbleBoard::UpdateWinLose() {
    BoardHost* ctrl = _gameplayController;
    if (!ctrl || !ctrl->HasLevelRecord()) return;
    if (ctrl->AllKitsRescued()) {
        ctrl->AnnounceVictory();
    } else if (!ctrl->HasAnyChance()) {
        ctrl->AnnounceDefeated();
    }
}
