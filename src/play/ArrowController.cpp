/*
 * Draws the dotted aiming line and its continuation after a wall or bumper. CreateDots builds two
 * rows of dots, and UpdateArrow walks the main row outwards, asking CheckDirection about each
 * dot's position. CheckDirection answers partly through the shared fields stopped, needExtend and
 * bounceY, which UpdateArrow must clear before each walk. If the line rebounds, PlaceExtender puts
 * the second row at the hit point and turns it to the new direction.
 */
#include "play/ArrowController.h"

#include <cmath>

#include "board/Bubble.h"
#include "board/BubbleKinds.h"
#include "board/IBubbleBoard.h"
#include "persistence/GlobalData.h"
#include "play/GameplayController.h"

namespace {

void SetShown(lp::SpriteRenderer* r, bool shown) {
    if (r) r->SetEnabled(shown);
}

}  // namespace

bool ArrowController::IsTurnedBumper(int id) {
    return id == BubbleKind::BumperAMinus || id == BubbleKind::BumperAPlus || id == BubbleKind::BumperBMinus ||
           id == BubbleKind::BumperBPlus || id == BubbleKind::BumperCMinus || id == BubbleKind::BumperCPlus;
}

bool ArrowController::IsFlatBumper(int id) {
    return id == BubbleKind::BumperA || id == BubbleKind::BumperB || id == BubbleKind::BumperC;
}

// Purple and pink keep their own sprites even with a power. Ids 0 to 3 are their own index, and
// anything else, or any power, uses 4: id 2 gives 2 without a power and 4 with one.
int ArrowController::DotSpriteIndex(int id, int effectID) {
    if (id == BubbleKind::Purple) return 6;
    if (id == BubbleKind::Pink) return 5;
    if (effectID > 0 || id > 3 || id < 0) return 4;
    return id;
}

// Can be called again: the old dots are destroyed and both lists emptied first. If a needed object
// is missing, the lists stay empty and the other methods have nothing to loop over.
void ArrowController::CreateDots() {
    // Levels below LimitLevel get a rebound row of 2 dots, later ones 20.
    lengthExtend = GlobalData::GetCurrentLevel() < LimitLevel ? 2 : 20;
    for (lp::SpriteRenderer* r : ArrowParts)
        if (r) lp::GameObject::Destroy(r->gameObject());
    for (lp::SpriteRenderer* r : extenderParts)
        if (r) lp::GameObject::Destroy(r->gameObject());
    ArrowParts.clear();
    extenderParts.clear();
    if (!DotObject || !partsContainer || !extender) return;
    // Starting at 2 leaves a gap by the launcher: the first dot sits at 0.6, the next at 0.8.
    for (int i = 2; i < lengthNormal; ++i) {
        lp::GameObject* dot = lp::Instantiate(DotObject, partsContainer->transform());
        if (!dot) continue;
        dot->transform()->localPosition = {0.2f * static_cast<float>(i) + 0.2f, 0, 0};
        ArrowParts.push_back(dot->GetComponent<lp::SpriteRenderer>());
    }
    for (int i = 0; i < lengthExtend; ++i) {
        lp::GameObject* dot = lp::Instantiate(DotObject, extender->transform());
        if (!dot) continue;
        dot->transform()->localPosition = {0.2f * static_cast<float>(i), 0, 0};
        extenderParts.push_back(dot->GetComponent<lp::SpriteRenderer>());
    }
    // currentID holds an index into colorPack, as UpdateDotColor stores it, so the new dots can
    // take over the sprite in use.
    if (currentID >= 0) {
        const int index = currentID;
        currentID = -1;
        for (auto* list : {&ArrowParts, &extenderParts})
            for (lp::SpriteRenderer* r : *list)
                if (r) r->sprite = colorPack[static_cast<size_t>(index)];
        currentID = index;
    }
    // Nothing shows until the player aims: the controller shows the line then.
    SetHighlightVisible(false);
    extender->SetActive(false);
}

// Returns null when there is no controller, no board or no bubble with a game object, so callers
// need only one check.
Bubble* ArrowController::BubbleAt(lp::Vector3 p) const {
    GameplayController* ctrl = gameplayController ? gameplayController : GameplayController::Instance;
    IBubbleBoard* board = ctrl ? ctrl->_bubbleBoard : nullptr;
    if (!board) return nullptr;
    Bubble* b = board->MeetAnyBubble(p, false, nullptr);
    // A board that meets nothing may answer with an unplaced record.
    return b && b->gameObject() ? b : nullptr;
}

// Tests one point of the line. Bubbles are checked before walls. A side wall sets the rebound side
// and height, a bumper also fills in result.angle, and any other bubble just ends the line without
// a rebound.
CheckPos ArrowController::CheckDirection(lp::Vector3 position, float angle) {
    CheckPos result;
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    Bubble* b = BubbleAt(position);
    if (!b) {
        // Above the top wall the side walls are not tested, so no rebound starts there.
        if (position.y > GameplayController::TopWall) return result;
        if (position.x < GameplayController::LeftWall + half || position.x > GameplayController::RightWall - half) {
            stopped = true;
            needExtend = position.x < GameplayController::LeftWall + half ? EXTEND_LEFT : EXTEND_RIGHT;
            bounceY = position.y;
            result.check = false;
        }
        return result;
    }
    stopped = true;
    result.check = false;
    if (IsTurnedBumper(b->ID) || IsFlatBumper(b->ID)) {
        needExtend = EXTEND_BOUNCE;
        // A turned bumper reports 90 and a flat one the angle passed in, which is 0 from
        // UpdateArrow. PlaceExtender tells the two apart by that value.
        result.angle = IsTurnedBumper(b->ID) ? 90.0f : angle;
        result.position = position;
    }
    return result;
}

void ArrowController::UpdateArrow(bool powerUp) {
    stopped = false;
    needExtend = EXTEND_NONE;
    bounceY = 0;
    lp::Vector3 hitPosition{};
    float hitAngle = 0;
    for (size_t j = 0; j < ArrowParts.size(); ++j) {
        lp::SpriteRenderer* dot = ArrowParts[j];
        if (!dot) continue;
        if (stopped) {
            SetShown(dot, false);
            continue;
        }
        const CheckPos r = CheckDirection(dot->transform()->position(), 0);
        SetShown(dot, r.check);
        // Only a bumper hit brings an angle of 0 or more here. The dot and the one before it are
        // hidden, and the rebound starts two places back.
        if (r.angle >= 0) {
            SetShown(dot, false);
            if (j >= 1) SetShown(ArrowParts[j - 1], false);
            // Too near the launcher for a dot two places back: the rebound starts at the launcher.
            if (j >= 2 && ArrowParts[j - 2])
                hitPosition = ArrowParts[j - 2]->transform()->position();
            else
                hitPosition = startPoint ? startPoint->transform()->position() : transform()->position();
            hitAngle = r.angle;
        }
        // Every second dot is hidden but still tested, so hits are found in steps of 0.2 while the
        // visible dots are 0.4 apart.
        if (j % 2 == 0) SetShown(dot, false);
    }

    if (needExtend == EXTEND_NONE) {
        if (extender) extender->SetActive(false);
    } else if (extender) {
        const float half = Bubble::BUBBLE_RADIUS * 0.5f;
        bool blocked = false;
        for (size_t k = 0; k < extenderParts.size(); ++k) {
            lp::SpriteRenderer* dot = extenderParts[k];
            if (!dot) continue;
            if (blocked) {
                SetShown(dot, false);
                continue;
            }
            bool shown = true;
            // The first dot marks the rebound point itself and is shown without a test.
            if (k >= 1) {
                const lp::Vector3 p = dot->transform()->position();
                Bubble* b = BubbleAt(p);
                // Bubbles that bounce do not interrupt the row; any other bubble hides this dot
                // and all that follow.
                if (!b || b->IsABounce()) {
                    shown = p.x > GameplayController::LeftWall + half && p.x < GameplayController::RightWall - half;
                } else {
                    shown = false;
                    blocked = true;
                }
            }
            // Only even places show, and without the power-up none beyond 4: at most dots 0, 2 and
            // 4.
            if (k % 2 == 1 || (k > 4 && !powerUp)) shown = false;
            SetShown(dot, shown);
        }
        PlaceExtender(hitPosition, hitAngle);
        extender->SetActive(true);
    }
    if (needExtend != EXTEND_BOUNCE) punchPosition = {0, 0, 0};
}

// Needs a non-null extender and needExtend already set. A wall rebound uses bounceY and ignores
// both arguments; a bumper rebound also records punchPosition and anglee.
void ArrowController::PlaceExtender(lp::Vector3 hitPosition, float hitAngle) {
    lp::Transform* e = extender->transform();
    const float half = Bubble::BUBBLE_RADIUS * 0.5f;
    const float arrowZ = transform()->eulerZ();
    if (needExtend == EXTEND_LEFT || needExtend == EXTEND_RIGHT) {
        const float x =
            needExtend == EXTEND_LEFT ? GameplayController::LeftWall + half : GameplayController::RightWall - half;
        e->SetPosition({x, bounceY, e->position().z});
        // Mirrors the direction at an upright wall: an arrow at 60 degrees continues at 120.
        e->SetEulerZ(180 - arrowZ);
        return;
    }
    GameplayController* ctrl = gameplayController ? gameplayController : GameplayController::Instance;
    const lp::Vector3 from = ctrl && ctrl->LoadedPosition ? ctrl->LoadedPosition->position() : transform()->position();
    const float phi = std::atan2(hitPosition.y - from.y, hitPosition.x - from.x) * lp::kRad2Deg;
    e->SetPosition({hitPosition.x, hitPosition.y, e->position().z});
    if (hitAngle == 0) {
        // Mirrors at a level surface: 60 degrees becomes -60.
        e->SetEulerZ(-arrowZ);
    } else {
        // Measures the slope from the nearer side, so left and right shots mirror each other: phi
        // 60 gives 240 - 120 = 120, and phi 120 gives -120.
        const float a = phi < 90 ? phi : 180 - phi;
        float z = 240 - 2 * a;
        if (phi > 90) z = -z;
        e->localEulerZ = z;
    }
    punchPosition = hitPosition;
    anglee = phi + e->localEulerZ;
}

lp::Color ArrowController::PowerTint(int effectID) {
    // Past this check at least one of the four bits is set, so n cannot be 0 in the division
    // below.
    if (effectID < 1 || effectID > 15) return lp::Color::White();
    // Fire, water, vine, sun; a combination mixes the colours of its powers.
    static const lp::Color powers[] = {lp::Color(1.0f, 0.45f, 0.1f, 1), lp::Color(0.25f, 0.75f, 1.0f, 1),
                                       lp::Color(0.35f, 0.95f, 0.3f, 1), lp::Color(1.0f, 0.85f, 0.2f, 1)};
    float r = 0, g = 0, b = 0;
    int n = 0;
    // Each bit of effectID stands for one power, and the result is their average: 3 is fire and
    // water, giving (0.625, 0.6, 0.55).
    for (int i = 0; i < 4; ++i)
        if (effectID & (1 << i)) r += powers[i].r, g += powers[i].g, b += powers[i].b, ++n;
    return lp::Color(r / static_cast<float>(n), g / static_cast<float>(n), b / static_cast<float>(n), 1);
}

void ArrowController::UpdateDotColor(int id, int effectID) {
    // Only a bubble without a power can skip the work. Different powers can share sprite 4 and
    // differ in tint alone, so the index would not reveal the change.
    if (effectID == 0 && id == currentID) return;
    const int index = DotSpriteIndex(id, effectID);
    currentID = index;
    const lp::Color tint = PowerTint(effectID);
    for (auto* list : {&ArrowParts, &extenderParts})
        for (lp::SpriteRenderer* r : *list)
            if (r) {
                r->sprite = colorPack[static_cast<size_t>(index)];
                r->color = tint;
            }
}

void ArrowController::SetHighlightVisible(bool visible) {
    if (partsContainer) partsContainer->SetActive(visible);
}

// The dots keep their enabled flags while the container is inactive, so the container has to be
// checked first.
int ArrowController::VisibleMainDots() const {
    if (!partsContainer || !partsContainer->activeInHierarchy()) return 0;
    int n = 0;
    for (const lp::SpriteRenderer* r : ArrowParts)
        if (r && r->enabled()) ++n;
    return n;
}

int ArrowController::VisibleExtenderDots() const {
    if (!extender || !extender->activeInHierarchy()) return 0;
    int n = 0;
    for (const lp::SpriteRenderer* r : extenderParts)
        if (r && r->enabled()) ++n;
    return n;
}

void ArrowController::ResetStatics() {
    punchPosition = {};
    anglee = 0;
}
