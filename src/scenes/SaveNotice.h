#pragma once
// A strip at the foot of a screen telling the player that progress cannot be
// saved, and why. It catches no presses: everything under it still works.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace lp {
class GameObject;
class UIText;
}  // namespace lp

class SaveNotice : public lp::Component {
public:
    /// The whole sentence shown for a problem, or empty when there is none.
    static std::string Sentence(const std::string& problem);

    /// Builds the notice on a canvas of its own at sortingOrder, its strip's
    /// centre `fromBottom` canvas units above the screen's foot. With showWhen
    /// set, it shows only while that holds (a level: once it has ended).
    static SaveNotice* Build(int sortingOrder, float fromBottom, std::function<bool()> showWhen = {});

    /// The sentence on screen now, or empty.
    const std::string& shown() const { return shown_; }

    std::string TypeName() const override { return "SaveNotice"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    std::function<bool()> showWhen_;
    lp::GameObject* strip_ = nullptr;
    lp::UIText* reason_ = nullptr;
    std::string problem_;
    std::string shown_;
    double nextCheck_ = 0;
    // The notice whose sentence the state dump gives.
    static inline SaveNotice* dumped_ = nullptr;
};
