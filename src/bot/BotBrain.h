#pragma once
// How the bot picks a shot: every aim of a fan (a step apart, from the
// flattest the launcher allows to the other side, bounces included since
// the copy's flight bounces off the walls), with the loaded bubble and, when
// swapping is allowed, with the waiting one; each tried on a copy of the
// field, scored, and the best few looked at one shot further with the
// bubble that comes next.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bot/BotField.h"

namespace bot {

struct Skill {
    std::string name = "standard";
    float stepDegrees = 1.0f;  // spacing of the candidate aims
    int lookAhead = 1;         // further shots tried after each of the best (0 or 1)
    int beam = 6;              // how many of the best first shots get the look-ahead
    bool swaps = true;         // considers shooting the waiting bubble first
    float aimError = 0.0f;     // degrees of a player's unsteady hand (drawn per shot from the bot's seed)
    /// "easy", "standard" or "strong"; false for another name.
    static bool Named(const std::string& name, Skill& out);
};

/// What the bot sees of the queue.
struct Queue {
    int loaded = -1, loadedEffect = 0;
    int waiting = -1;  // -1: no waiting bubble
    int movesLeft = 0;
    bool triple = false;  // the loaded power flies as three shots, 30 degrees apart
};

struct Choice {
    bool swap = false;
    float degrees = 90;
    double value = 0;
    ShotOutcome first;
};

/// Fires the loaded shot on the copy: one bubble, or the triple shot's
/// three (the side ones 30 degrees off, kept within 20 to 160 degrees),
/// their outcomes added up.
ShotOutcome Fire(BotField& field, float degrees, int id, int effect, bool triple);

/// How good the field is after a shot did `o` (higher is better).
double ShotValue(const ShotOutcome& o, const BotField& after);

class BotBrain {
public:
    explicit BotBrain(Skill skill, uint64_t seed);
    /// The best shot on the field for the queue. `evaluations` counts the shots tried.
    Choice Choose(const BotField& field, const Queue& queue);
    const Skill& skill() const { return skill_; }
    uint64_t evaluations = 0;
    /// The angle the launcher will fly for an aim the bot gives (its press
    /// goes through the screen and back); unset, the aim itself. Every
    /// candidate is flown at that angle, so a shot on the edge between two
    /// cells is foreseen the way the game will fly it.
    std::function<float(float)> launcher;

private:
    double Ahead(const BotField& after, int id);
    float Jitter();
    float Flown(float degrees) const { return launcher ? launcher(degrees) : degrees; }
    Skill skill_;
    uint64_t rng_;
};

}  // namespace bot
