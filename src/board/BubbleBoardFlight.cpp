// Shots in flight: contact with the field and the bumpers' deflection.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/BoardHost.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleKinds.h"
#include "board/MapData.h"
#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/StateDump.h"

namespace {

// Checks shots in flight against the field and either lands them, turns them at a bumper or lets
// them fly on; it does not advance their position itself. UpdateFlyingBubble probes one velocity
// step ahead through MeetAnyBubble, which has CalculateVelocity turn the shot when it meets a
// bumper and otherwise reports the bubble to land on. Landing goes through AddFlyingBubble, at
// most once per call. Between calls the shot carries its own state: velocity, isBounced and
// touchedBubble.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Some collider other than the shot's own lies within radius of it.
bool ColliderNear(const Bubble* root, float radius) {
    const lp::Vector3 p = root->transform()->position();
    for (lp::Collider2D* c : lp::Physics2D::OverlapCircleAll({p.x, p.y}, radius))
        if (c->gameObject() != root->gameObject()) return true;
    return false;
}

}  // namespace

// The result has length 1 / div whatever the angle, so a deflection that goes through here also
// resets the speed. Without a controller div is 4, and 90 degrees gives about (0, 0.25).
lp::Vector2 BubbleBoard::ShotVelocity(float degrees) const {
    const float div = _gameplayController ? _gameplayController->FlyingSpeedDiv() : 4.0f;
    const float a = degrees / kDegrees;
    return {std::cos(a) / div, std::sin(a) / div};
}

void BubbleBoard::UpdateFlyingBubble() {
    if (!_gameplayController) return;
    std::vector<Bubble*>& flying = _gameplayController->FlyingBubbles();
    const float R = Bubble::BUBBLE_RADIUS;
    for (size_t i = 0; i < flying.size(); ++i) {
        Bubble* b = flying[i];
        if (IsGone(b)) continue;
        const lp::Vector3 pos = b->transform()->position();
        if (pos.y < lowestBubblePos - R) continue;
        if (pos.y > BoardY()) {
            // Landing can take the shot out of the list being walked, so the walk ends here and
            // later shots wait for the next call.
            AddFlyingBubble(b, nullptr);
            return;
        }
        const lp::Vector3 probe{pos.x + b->velocity.x, pos.y + b->velocity.y, pos.z};
        Bubble* m = MeetAnyBubble(probe, true, b);
        // A turned bumper on the grid's edge may have landed the shot already.
        if (std::find(flying.begin(), flying.end(), b) == flying.end()) return;
        if (m && !m->IsABounce()) {
            AddFlyingBubble(b, m);
            return;
        }
    }
}

Bubble* BubbleBoard::MeetAnyBubble(lp::Vector3 pos, bool transparentCheck, Bubble* root) {
    (void)transparentCheck;
    const float C = Bubble::BUBBLE_COLLIDE_RADIUS;
    if (pos.y < lowestBubblePos - (C + reduceY)) return nullptr;
    Bubble* n = nullptr;
    // The most recently appended bubble within reach wins, not the nearest. Reach is a square of
    // half-side C, so a diagonal contact counts up to about 1.4 C away.
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend(); ++it) {
        Bubble* c = *it;
        if (IsGone(c)) continue;
        const lp::Vector3 q = c->transform()->position();
        if (std::abs(q.y - pos.y) < C && std::abs(q.x - pos.x) < C) {
            n = c;
            break;
        }
    }
    if (!root || !n) return n;
    if (n->IsABounce()) {
        CalculateVelocity(root, n);
        // Set only after CalculateVelocity, which must still see whether an earlier bumper has
        // turned this shot.
        root->isBounced = true;
        return n;
    }
    // The bubble touched last is not reported again, so a repeated contact with it does not land
    // the shot.
    if (root->touchedBubble == n) return nullptr;
    root->touchedBubble = n;
    return n;
}

float BubbleBoard::TurnedBumperDegrees(int id, float d, float vy, bool isBounced) {
    namespace K = BubbleKind;
    const bool turnedMinus = id == K::BumperAMinus || id == K::BumperBMinus || id == K::BumperCMinus;
    float nd = d;
    if (!isBounced) {
        float u = 0;
        if (vy > 0) u = std::abs(d - (turnedMinus ? 120.0f : 60.0f));
        const float t = 2 * u;
        // Minus bumper with d = 90 and a rising shot: u = 30, t = 60, result 150. With d = 150 the
        // sum would be 210, so t is subtracted and the result is 90.
        nd = d + t > 180.0f ? d - t : d + t;
    } else if (turnedMinus) {
        if (vy >= 0) {
            const float u = std::abs(d - 120.0f), w = std::abs(u - 90.0f), t = 180.0f - 2 * w;
            if (d > 30.0f) {
                nd = d + t;
                if (nd > 180.0f) nd -= 180.0f;
            } else {
                nd = d + 360.0f - t;
            }
        } else {
            // This equals 600 - d: a shot falling at 270 leaves at 330.
            nd = d + 180.0f - 2 * (d - 210.0f);
        }
    } else {
        if (vy >= 0) {
            const float u = std::abs(d - 60.0f), w = std::abs(u - 90.0f), t = 180.0f - 2 * w;
            nd = d < 150.0f ? d + t : (360.0f - d) + t;
        } else {
            const float w = std::abs((d - 60.0f) - 90.0f);
            nd = d + 180.0f - 2 * w;
        }
    }
    // The angle may pass 360 (d = 230 above gives 370), which is harmless as ShotVelocity only
    // takes its cosine and sine.
    return nd;
}

void BubbleBoard::CalculateVelocity(Bubble* root, Bubble* b) {
    if (!root || !b) return;
    const float vx = root->velocity.x, vy = root->velocity.y;
    float d = std::atan2(vy, vx) * kDegrees;
    while (d < 0) d += 360.0f;
    const int id = b->ID;
    namespace K = BubbleKind;
    const bool turnedMinus = id == K::BumperAMinus || id == K::BumperBMinus || id == K::BumperCMinus;
    const bool turnedPlus = id == K::BumperAPlus || id == K::BumperBPlus || id == K::BumperCPlus;
    if (turnedMinus || turnedPlus) {
        // Rows can be negative and % keeps the sign: -3 % 2 is -1, which the added 2 turns into 1.
        const bool oddRow = ((b->_positionY % 2) + 2) % 2 == 1;
        if ((id == K::BumperBPlus || id == K::BumperCMinus) && (b->_positionX == 0 || b->_positionX == 10) && oddRow &&
            ColliderNear(root, 0.2f)) {
            // The velocity stays as it was, because AddFlyingBubble steps the shot back along it
            // if this cell turns out to be taken.
            AddFlyingBubble(root, b->_positionX == 0 ? 0 : 11, b->_positionY - 1);
            return;
        }
        root->velocity = ShotVelocity(TurnedBumperDegrees(id, d, vy, root->isBounced));
        return;
    }
    if ((id == BubbleKind::BumperB || id == BubbleKind::BumperC) && ColliderNear(root, 0.2f)) {
        root->velocity = {-vx, vy};
        return;
    }
    root->velocity = {vx, -vy};
}

void BubbleBoard::RegisterFlightDump() {
    lp::StateDump::Register("lastLanding", [this](lp::JsonWriter& w) {
        // A negative x means there is no landing to report. The callback keeps a pointer to this
        // board, so it must not run once the board is gone.
        if (lastLanding.x < 0) return false;
        w.BeginObject();
        w.Key("x").Int(lastLanding.x).Key("y").Int(lastLanding.y).Key("ID").Int(lastLanding.ID);
        w.EndObject();
        return true;
    });
}
