#pragma once
// Endless mode around its board: the board's creation in the game scene, the
// stages (every ENDLESS_TARGET_EACHLEVEL points; a colour more every
// LEVELUP_RATE stages), the queue that never runs dry, the HUD's stage, best
// and danger timer, the best score and longest stage kept in the file store,
// and the lose menu's score and best.

#include <string>

#include "platform/Component.h"

class Bubble;
class BubbleBoardEndless;
class GameplayController;
class IBubbleBoard;
namespace lp {
class TextMesh;
}

namespace EndlessMode {
/// Plugs the endless board into play.
void Register();
/// The stage a score stands at (1 from the start).
int StageFor(int score);
/// Colours a stage draws from: 4, one more every LEVELUP_RATE stages, up to 9.
int ColoursFor(int stage);
/// The creep's speed factor at a stage.
float CreepFor(int stage);
/// The best endless score and longest stage on record.
int BestScore();
int BestStage();
/// Records a finished (or running) game: keeps the larger of each.
void Record(int score, int stage);
}  // namespace EndlessMode

class EndlessSession : public lp::Component {
public:
    BubbleBoardEndless* board = nullptr;
    GameplayController* ctrl = nullptr;
    int stage = 1;
    /// The best on record when the game started.
    int best = 0;
    /// The best so far: the record or this game's score.
    int Best() const;
    std::string TypeName() const override { return "EndlessSession"; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildHud();
    void UpdateHud();
    void FillLoseMenu();
    lp::TextMesh* dangerText_ = nullptr;
    bool recorded_ = false;
    Bubble* lastWaiting_ = nullptr;
    int squirrelsPaid_ = 0;
    bool loseFilled_ = false;
};
