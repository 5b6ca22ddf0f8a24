#pragma once
// The cannon on a cannon bubble's visible part. The board installs its cell
// and its entry of the level's cannon table when it builds the field; the
// firing after each shot belongs to the special bubbles.

#include <vector>

#include "platform/Component.h"

namespace lp {
class Animator;
}

class CannonBubbleManager : public lp::Component {
public:
    lp::Animator* anim = nullptr;
    int _OrgPositionX = 0, _OrgPositionY = 0;
    int range = 0;                 // item 0 of the cannon entry; carried, drives nothing
    int freq = 0;                  // fire period, in shots
    std::vector<int> randomrange;  // the colours it fires
    int count = 0;                 // shots since the last firing

    /// One shot has passed: fires after every freq-th shot (every shot for
    /// freq 1 or less).
    void Randomchance();
    /// Fires at the nearest free cell. The firing itself arrives with the
    /// special bubbles; until then a cannon only counts.
    void SetBubbleLinks();

    std::string TypeName() const override;
};
