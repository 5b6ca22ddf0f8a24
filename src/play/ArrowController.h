#pragma once
// The aiming line: a row of dots from the launcher along the aim, stopping
// at the first bubble, and the extender, a second row showing the rebound
// off a side wall or a bumper. One on the main arrow; the triple shot adds
// two branch arrows. The arrow object sits at the launcher and is turned to
// the aim angle; its dots lie along its local x axis, under partsContainer,
// which also holds the extender.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Render.h"

class GameplayController;
class Bubble;

/// The line test's answer for one dot.
struct CheckPos {
    bool check = true;     // the dot is visible
    float angle = -1;
    lp::Vector3 position;  // non-zero only when a bumper was met
};

class ArrowController : public lp::Component {
public:
    /// Extender kinds.
    static constexpr int EXTEND_NONE = 0, EXTEND_LEFT = -1, EXTEND_RIGHT = 1, EXTEND_BOUNCE = 2;

    int lengthNormal = 42;  // main dots + 2 (scene value)
    int lengthExtend = 0;   // set by CreateDots
    int LimitLevel = 10;    // first level with the long extender (scene value)
    lp::Template DotObject;  // one dot: a SpriteRenderer
    /// Dot looks: 0-3 the basic colours, 4 powers and other kinds, 5 pink (70), 6 purple (69).
    std::array<std::shared_ptr<lp::Sprite>, 7> colorPack{};
    std::vector<lp::SpriteRenderer*> ArrowParts;     // main line, nearest first
    std::vector<lp::SpriteRenderer*> extenderParts;  // extender, nearest first
    GameplayController* gameplayController = nullptr;
    lp::GameObject* extender = nullptr;
    lp::GameObject* partsContainer = nullptr;
    lp::GameObject* startPoint = nullptr;
    int currentID = -1;
    bool stopped = false;
    int needExtend = EXTEND_NONE;
    float bounceY = 0;

    /// Where the line met a bumper ((0, 0, 0) when it did not) and the
    /// rebound direction then, in degrees; read by the shot's flight.
    static inline lp::Vector3 punchPosition{};
    static inline float anglee = 0;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    /// Builds the dots once per level (the current level decides the extender's length).
    void CreateDots();
    /// Recomputes which dots show, and where the extender goes.
    void UpdateArrow(bool powerUp);
    /// The line test for one dot at a world position.
    CheckPos CheckDirection(lp::Vector3 position, float angle);
    /// Gives every dot the look of a loaded bubble of kind id and effect bits effectID.
    void UpdateDotColor(int id, int effectID);
    /// Shows or hides the main line as a whole.
    void SetHighlightVisible(bool visible);

    /// The dots' tint for a loaded shot's power bits (white without powers).
    static lp::Color PowerTint(int effectID);
    /// The colorPack index for a loaded bubble.
    static int DotSpriteIndex(int id, int effectID);
    /// Bumpers whose rebound comes from the hit direction (first group) or
    /// mirrors the line (second group).
    static bool IsTurnedBumper(int id);
    static bool IsFlatBumper(int id);
    /// Dots drawn now (renderer enabled; the main line also needs its container shown).
    int VisibleMainDots() const;
    int VisibleExtenderDots() const;

    std::string TypeName() const override { return "ArrowController"; }

private:
    /// The field bubble at a world point, or nullptr.
    Bubble* BubbleAt(lp::Vector3 p) const;
    void PlaceExtender(lp::Vector3 hitPosition, float hitAngle);
};
