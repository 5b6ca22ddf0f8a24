#pragma once
// The bot at the controls: once a frame, before the input script is fed, it
// looks at the level in play and, when a player could act, decides — a full
// lantern is tapped, the queue swapped or a shot fired — and writes the
// decision as input-script lines ("FRAME tap bottleRed", "FRAME key s",
// "FRAME shoot DEG"). Those lines are run by the same script machinery an
// --input file goes through, so the shots enter through the launcher like a
// player's, and the lines it wrote replay the game exactly.
//
// It buys nothing: it never taps a booster, an empty lantern or a store
// button, and a lost level ends its run at the offer of more bubbles.

#include <cstdint>
#include <string>

#include "bot/BotBrain.h"

namespace lp {
struct AppOptions;
}

namespace bot {

struct Result {
    int level = 0;
    uint64_t seed = 0;
    std::string skill;
    bool finished = false;  // the level ended (won or lost) before the frame limit
    bool won = false;
    int moves = 0;          // the level's move count
    int movesLeft = 0;      // bubbles left when the level ended
    int shots = 0;
    int swaps = 0, lanterns = 0;
    int score = 0, stars = 0;
    int kitsRescued = 0, kitsTarget = 0;
    int64_t frames = 0;
    uint64_t evaluations = 0;   // shots tried on copies
    double thinkSeconds = 0;    // time spent choosing
    int mispredicted = 0;       // shots that landed elsewhere than the copy said
    int64_t lastAction = 0;     // the frame of the bot's last tap, swap or shot
    std::string Json() const;
};

class BotPlayer {
public:
    BotPlayer(Skill skill, uint64_t seed, int level);
    /// Called by the frame driver at the start of frame `frame`.
    void OnFrame(int64_t frame);
    /// The script of everything the bot did, replayable with --input.
    const std::string& Script() const { return script_; }
    const Result& result() const { return result_; }
    bool Done() const { return done_; }
    /// Past this frame a run stops unfinished: twelve minutes of play, or
    /// ten seconds a move for a level with more than 66 moves.
    int64_t frameLimit = 60 * 60 * 12;

private:
    void Emit(int64_t frame, const std::string& line);
    void Decide(int64_t frame);
    void Finish(int64_t frame);
    void CheckLanding();
    /// A press at a point over the field now and its release on the next frame.
    void Tap(int64_t frame);

    BotBrain brain_;
    Result result_;
    std::string script_;
    bool done_ = false;
    int readyFrames_ = 0;
    int64_t waitUntil_ = 0;
    bool swappedThisShot_ = false;
    int lanternTries_ = 0;
    int shotsAtStart_ = 0;
    bool awaitingLanding_ = false;
    int predictedX_ = -1, predictedY_ = 0;
    int victoryMovesLeft_ = -1;
    bool introTapped_ = false;
    std::string pending_;  // a line due on the next frame
};

/// Sets the bot up for this run from the command line (--bot, --bot-skill,
/// --bot-result, --record; the seed from the options in force) and installs
/// its frame driver. At the end of the level the run stops, the result is
/// printed as one JSON line (and written to --bot-result) and the bot's
/// script written to --record.
void Install(const lp::AppOptions& opts);

}  // namespace bot
