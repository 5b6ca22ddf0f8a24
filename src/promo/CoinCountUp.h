#pragma once
// The counting animation of granted coins: after half a second the labels
// go up by one every 0.1 s from the old balance to the new one. Lives on its
// own object in the current scene and removes it when done; a scene change
// simply ends it (the balance is already stored).

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"

namespace lp {
class UIText;
}

class CoinCountUp : public lp::Component {
public:
    /// Starts counting labels from `from` up by `coin`.
    static void Start(std::vector<lp::Ref<lp::UIText>> labels, int from, int coin);
    std::string TypeName() const override { return "CoinCountUp"; }

private:
    lp::Sequence Count(std::vector<lp::Ref<lp::UIText>> labels, int from, int coin);
};
