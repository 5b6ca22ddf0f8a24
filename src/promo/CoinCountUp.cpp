/*
 * Runs a count on a throwaway object, so it does not depend on the caller's lifetime.
 */
#include "promo/CoinCountUp.h"

#include <string>

#include "platform/UIText.h"

void CoinCountUp::Start(std::vector<lp::Ref<lp::UIText>> labels, int from, int coin) {
    lp::GameObject* host = lp::GameObject::Create("CoinCountUp");
    auto* counter = host->AddComponent<CoinCountUp>();
    counter->StartSequence(counter->Count(std::move(labels), from, coin));
}

lp::Sequence CoinCountUp::Count(std::vector<lp::Ref<lp::UIText>> labels, int from, int coin) {
    static const lp::Wait half{0.5f}, tenth{0.1f};
    co_await half;
    int shown = from;
    for (int i = 0; i < coin; ++i) {
        ++shown;
        // Labels destroyed meanwhile are skipped while the others count on. From 10 with coin 3
        // they show 11, 12, 13; zero or less changes nothing.
        for (auto& label : labels)
            if (lp::UIText* t = label.get()) t->text = std::to_string(shown);
        co_await tenth;
    }
    lp::GameObject::Destroy(gameObject());
}
