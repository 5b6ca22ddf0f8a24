/*
 * Plays a level by writing input-script lines and feeding them to the running game in the same
 * frame. Install creates the player and a frame driver that calls OnFrame, which handles a tap's
 * release, the frame limit, the last shot's landing, the intro and the level's end, and goes on to
 * Decide once the game has stayed ready. Decide copies the board, asks the brain for a choice and
 * passes it to Emit, which both records and runs the line. Finish gathers the result and marks the
 * player done, upon which the driver reports it.
 */
#include "bot/BotPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "platform/App.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TapControls.h"
#include "platform/Time.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/ShootVerb.h"
#include "powers/Bottle.h"

namespace bot {
namespace {

// A decision waits for the game to have been ready this many frames in a
// row, so the turn's pops, falls and the queue's refill have settled.
constexpr int kSettleFrames = 4;
// After a tap or a swap, the next look comes this many frames later.
constexpr int kAfterActionFrames = 30;
// Where the bot taps to skip the intro and to hurry the end of a won level:
// a window point over the field, away from the HUD, the booster bar and
// the launcher (window pixels from the top left).
constexpr const char* kFieldTap = "270 420";
// Lantern names in Bottle's order (red, blue, green, yellow).
constexpr const char* kLanternControls[4] = {"bottleRed", "bottleBlue", "bottleGreen", "bottleYellow"};

// The static_cast checks nothing itself, so the type name is compared first. A missing board or
// one of another type gives null, on which CheckLanding and Decide do nothing.
BubbleBoard* PuzzleBoard(GameplayController& ctrl) {
    if (!ctrl._bubbleBoard) return nullptr;
    return ctrl._bubbleBoard->TypeName() == "BubbleBoard" ? static_cast<BubbleBoard*>(ctrl._bubbleBoard) : nullptr;
}

// Decide reads the loaded bubble without a null check and relies on this test having passed in the
// same frame.
bool ReadyToAct(GameplayController& ctrl) {
    const bool loaded = ctrl._loadedBubble && !ctrl._loadedBubble->isMoving;
    return ctrl.gameStarted && !ctrl.gameEnded && !ctrl.gamePaused && !ctrl.isShooting && !ctrl.isThrowing &&
           ctrl._flyingBubbles.empty() && loaded && ctrl.shootDelay <= 0 && !ctrl.bubbleSwapping &&
           !(ctrl._bubbleBoard && ctrl._bubbleBoard->IsMoving()) && ctrl.KillList.empty() &&
           ctrl.DropList.empty() && !ctrl.NeedExecutingBubbleList && !ctrl.AnyKitFlying() &&
           (ctrl.State() == PlayState::Playing || ctrl.State() == PlayState::ShotFired ||
            ctrl.State() == PlayState::LanternPowerLoaded);
}

// Both the script line and the aim handed to the brain go through this rounding, so 47.128 is
// judged and fired as 47.13.
std::string Degrees(float d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(d));
    return buf;
}

}  // namespace

// The text is put together by hand and the skill name goes in unescaped, so that name must hold no
// quotes or backslashes.
std::string Result::Json() const {
    std::ostringstream o;
    o << "{\"level\":" << level << ",\"seed\":" << seed << ",\"skill\":\"" << skill << "\""
      << ",\"finished\":" << (finished ? "true" : "false") << ",\"won\":" << (won ? "true" : "false")
      << ",\"moves\":" << moves << ",\"movesLeft\":" << movesLeft << ",\"shots\":" << shots
      << ",\"swaps\":" << swaps << ",\"lanterns\":" << lanterns << ",\"score\":" << score << ",\"stars\":" << stars
      << ",\"kitsRescued\":" << kitsRescued << ",\"kitsTarget\":" << kitsTarget << ",\"frames\":" << frames
      << ",\"evaluations\":" << evaluations << ",\"thinkSeconds\":" << thinkSeconds
      << ",\"mispredicted\":" << mispredicted << ",\"lastAction\":" << lastAction << "}";
    return o.str();
}

BotPlayer::BotPlayer(Skill skill, uint64_t seed, int level) : brain_(skill, seed) {
    result_.level = level;
    result_.seed = seed;
    result_.skill = skill.name;
}

// Puts the frame number in front, so "key s" at frame 120 is stored as "120 key s". The script
// object is new for each call and holds this one line; feeding the whole of script_ instead would
// run old actions again.
void BotPlayer::Emit(int64_t frame, const std::string& line) {
    result_.lastAction = frame;
    const std::string text = std::to_string(frame) + " " + line + "\n";
    script_ += text;
    lp::InputScript s;
    std::string error;
    if (!s.Parse(text, error)) {
        lp::Log::Error("bot: " + error);
        return;
    }
    s.Feed(frame);
}

// There is one slot for a waiting release. OnFrame empties it before it can reach another Tap, so
// two taps do not overwrite each other.
void BotPlayer::Tap(int64_t frame) {
    Emit(frame, std::string("down ") + kFieldTap);
    pending_ = std::to_string(frame + 1) + " up " + kFieldTap;
}

void BotPlayer::CheckLanding() {
    GameplayController* ctrl = GameplayController::Instance;
    BubbleBoard* board = ctrl ? PuzzleBoard(*ctrl) : nullptr;
    // Until the shot counter moves past the value saved by Decide, the shot has not left yet, and
    // the empty flying list would be taken for a landing.
    if (!awaitingLanding_ || !board || ctrl->shotsFired == shotsAtStart_) return;
    if (!ctrl->_flyingBubbles.empty()) return;
    awaitingLanding_ = false;
    // A negative predictedX_ means there is no forecast to compare, as when the copy lost the shot
    // below the floor.
    if (predictedX_ >= 0 && (board->lastLanding.x != predictedX_ || board->lastLanding.y != predictedY_))
    {
        ++result_.mispredicted;
        if (std::getenv("LP_BOT_DEBUG"))
            std::fprintf(stderr, "bot: foresaw (%d, %d), landed (%d, %d)\n", predictedX_, predictedY_,
                         board->lastLanding.x, board->lastLanding.y);
    }
}

// Runs at the level's end and also at the frame limit; in the second case gameEnded may still be
// false, and the result then reads as unfinished.
void BotPlayer::Finish(int64_t frame) {
    GameplayController* ctrl = GameplayController::Instance;
    const GameManager* gm = GameManager::currentInstance;
    result_.frames = frame;
    if (ctrl) {
        result_.moves = ctrl->BUBBLE_SHOOT;
        result_.shots = ctrl->shotsFired;
        // Set before movesLeft and stars, which both depend on it.
        result_.won = ctrl->State() == PlayState::VictoryRunning;
        result_.finished = ctrl->gameEnded;
        // The live count stands in when the limit strikes before OnFrame could save the victory
        // count, which is still -1 then.
        result_.movesLeft = result_.won && victoryMovesLeft_ >= 0 ? victoryMovesLeft_ : ctrl->BubblesLeft();
        result_.stars = result_.won ? ctrl->wonStars : 0;
    }
    if (gm) {
        result_.score = gm->CurrentScore;
        result_.kitsRescued = gm->result;
        result_.kitsTarget = gm->targetKit;
    }
    result_.evaluations = brain_.evaluations;
    done_ = true;
    lp::Application::Quit();
}

void BotPlayer::OnFrame(int64_t frame) {
    if (done_) return;
    // Comes before the limit check and the early returns, so a press is released on the next call
    // whatever else happens. A tap at frame 100 leaves "101 up 270 420"; the number is cut off
    // here and Emit writes the current frame back.
    if (!pending_.empty()) {
        // The second half of a tap: "FRAME up X Y".
        const std::string line = pending_.substr(pending_.find(' ') + 1);
        pending_.clear();
        Emit(frame, line);
    }
    GameplayController* ctrl = GameplayController::Instance;
    // The limit can only grow. A level of 66 moves gives 600 * 66 + 3600 = 43200, exactly the
    // default, while 80 moves give 51600.
    if (ctrl) frameLimit = std::max<int64_t>(frameLimit, int64_t{600} * ctrl->BUBBLE_SHOOT + 3600);
    if (frame >= frameLimit) return Finish(frame);
    // Tested after the limit, so a run whose controller does not appear still comes to an end.
    if (!ctrl) return;
    // Placed ahead of the end-of-level branch so that the shot that ends the level can still be
    // compared.
    CheckLanding();
    // A player taps through the intro's pan over the field.
    if (!ctrl->gameStarted && ctrl->allLoadingDone && !ctrl->startGamePhase1Ended && !introTapped_) {
        introTapped_ = true;
        Tap(frame);
        return;
    }
    if (ctrl->gameEnded) {
        if (ctrl->State() == PlayState::VictoryRunning) {
            // The bubbles left are counted before the bonus shots empty the queue,
            // and a tap hurries the field's fall and the bonus shots.
            if (victoryMovesLeft_ < 0) {
                victoryMovesLeft_ = ctrl->BubblesLeft();
                Tap(frame);
            }
            // The score is final once the results are stored (the stars are set then).
            if (ctrl->wonStars > 0) Finish(frame);
            return;
        }
        // With the level ended, these two states stop the run at once; in other states the bot
        // keeps looking each frame until the state changes or the limit is reached.
        if (ctrl->State() == PlayState::DefeatRunning || ctrl->State() == PlayState::Playing) return Finish(frame);
        return;
    }
    // Frames before waitUntil_ do not count as ready. After a decision at frame 200 counting
    // starts at 230, so the next decision comes at 233 at the earliest.
    if (frame < waitUntil_) return;
    // One frame that is not ready sets the count back to zero, since the frames must be
    // consecutive.
    readyFrames_ = ReadyToAct(*ctrl) ? readyFrames_ + 1 : 0;
    if (readyFrames_ < kSettleFrames) return;
    Decide(frame);
}

void BotPlayer::Decide(int64_t frame) {
    GameplayController& ctrl = *GameplayController::Instance;
    BubbleBoard* board = PuzzleBoard(ctrl);
    if (!board) return;
    const auto start = std::chrono::steady_clock::now();
    // Both are set before anything is chosen, so a lantern tap, a swap, a shot and a failed copy
    // all lead to the same pause.
    readyFrames_ = 0;
    waitUntil_ = frame + kAfterActionFrames;

    // A full lantern goes into the loaded bubble (only a full one: tapping an
    // empty lantern opens its refill offer, which costs coins).
    if (ctrl.bottles && ctrl._loadedBubble->effectID == 0 && lanternTries_ < 4) {
        // The index serves both the bottles and kLanternControls, so their orders must match. One
        // lantern is tapped per decision, and the next look shows whether the bubble took its
        // power. The try count is reset only by a shot, which stops a tap without effect from
        // being repeated forever.
        for (int i = 0; i < 4; ++i) {
            lp::Vector2 p;
            if (!ctrl.bottles->IsFull(i) || !lp::TapControls::Find(kLanternControls[i], p)) continue;
            ++lanternTries_;
            ++result_.lanterns;
            Emit(frame, std::string("tap ") + kLanternControls[i]);
            return;
        }
    }

    BotField field;
    if (!field.CopyFrom(*board, ctrl)) return;
    Queue q;
    q.loaded = ctrl._loadedBubble->ID;
    q.loadedEffect = ctrl._loadedBubble->effectID;
    // After a swap the waiting bubble is reported as -1 until a shot is fired, so the brain is not
    // offered the bubble it has just swapped away.
    q.waiting = ctrl._waitingBubble && !swappedThisShot_ ? ctrl._waitingBubble->ID : -1;
    q.movesLeft = ctrl.BubblesLeft();
    q.triple = ctrl._shootArrow1 && ctrl._shootArrow2;
    // Each aim as the script line will carry it, then as the launcher reads it.
    brain_.launcher = [&ctrl](float d) { return ShootVerb::FlownDegrees(ctrl, std::stof(Degrees(d))); };
    const Choice c = brain_.Choose(field, q);
    result_.thinkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (c.swap) {
        brain_.launcher = nullptr;
        swappedThisShot_ = true;
        ++result_.swaps;
        Emit(frame, "key s");
        return;
    }
    swappedThisShot_ = false;
    lanternTries_ = 0;
    // Must be read before the shoot line is fed, or CheckLanding could not tell this shot from the
    // one before.
    shotsAtStart_ = ctrl.shotsFired;
    awaitingLanding_ = true;
    // Of a triple shot the game remembers whichever lands last: no check then.
    predictedX_ = c.first.landed && !q.triple ? c.first.x : -1;
    predictedY_ = c.first.y;
    if (const char* d = std::getenv("LP_BOT_DEBUG"); d && std::string(d) == "2") {
        // The copy as the bot saw it, top row first: kind codes, '.' empty.
        std::fprintf(stderr,
                     "bot: copy top %d, start %s, origin (%.5f, %.5f), launch (%.5f, %.5f), walls %.5f %.5f %.5f "
                     "%.5f, R %.5f C %.5f H %.5f, speed div %.5f\n",
                     field.Top(), field.startWithLeft ? "left" : "right", static_cast<double>(field.originX),
                     static_cast<double>(field.originY), static_cast<double>(field.launchX),
                     static_cast<double>(field.launchY), static_cast<double>(field.left),
                     static_cast<double>(field.right), static_cast<double>(field.topWall),
                     static_cast<double>(field.botWall), static_cast<double>(field.R), static_cast<double>(field.C),
                     static_cast<double>(field.H), static_cast<double>(field.speedDiv));
        for (int y = field.Top(); y > field.Top() - field.Rows(); --y) {
            // A cell prints four characters wide, so two spaces shift a row by half a cell. With
            // startWithLeft false, row 3 starts at the margin and row 2 is indented. Comparing the
            // remainder with 0 also works for negative odd rows, where it is -1.
            std::string row = (y % 2 != 0) != field.startWithLeft ? "" : "  ";
            for (int x = 0; x < BotField::kColumns; ++x) {
                const Cell& cell = field.At(x, y);
                char buf[8];
                std::snprintf(buf, sizeof buf, "%3s ", cell.Empty() ? "." : std::to_string(cell.id).c_str());
                row += buf;
            }
            std::fprintf(stderr, "%4d %s\n", y, row.c_str());
        }
    }
    // This print calls the launcher, which is why it is cleared only at the end.
    if (std::getenv("LP_BOT_DEBUG"))
        std::fprintf(stderr, "bot: frame %lld shoot %.2f (flown %.6f) id %d effect %d -> (%d, %d) pops %d drops %d value %.0f, field %zu\n",
                     static_cast<long long>(frame), static_cast<double>(c.degrees),
                     static_cast<double>(brain_.launcher(c.degrees)), q.loaded, q.loadedEffect, c.first.x,
                     c.first.y, c.first.popped, c.first.dropped, c.value, board->_bubbleList.size());
    Emit(frame, "shoot " + Degrees(c.degrees));
    brain_.launcher = nullptr;
}

namespace {

std::unique_ptr<BotPlayer> g_player;
// A copy, because the driver goes on using the options after Install has returned.
lp::AppOptions g_botOptions;

void ReportResult() {
    if (!g_player) return;
    const std::string json = g_player->result().Json();
    std::printf("%s\n", json.c_str());
    std::fflush(stdout);
    if (!g_botOptions.botResultFile.empty() && !lp::Storage::WriteFileAtomic(g_botOptions.botResultFile, json + "\n"))
        lp::Log::Error("bot: cannot write " + g_botOptions.botResultFile);
    // The frame count in the header is the frame at which Finish ran, so the replay command covers
    // the same span as the run.
    if (!g_botOptions.recordFile.empty()) {
        const lp::AppOptions& o = g_botOptions;
        std::string header = "# Lantern Pop bot (" + g_player->result().skill + ") on level " +
                             std::to_string(o.level.value_or(0)) + ". Replay with:\n# lanternpop --headless --seed " +
                             std::to_string(o.seed.value_or(0)) + " --no-tutorials --level " +
                             std::to_string(o.level.value_or(0)) + " --frames " +
                             std::to_string(g_player->result().frames) + " --input THIS_FILE\n";
        if (!lp::Storage::WriteFileAtomic(o.recordFile, header + g_player->Script()))
            lp::Log::Error("bot: cannot write " + o.recordFile);
    }
}

}  // namespace

void Install(const lp::AppOptions& opts) {
    g_botOptions = opts;
    Skill skill;
    Skill::Named(opts.botSkill.empty() ? "standard" : opts.botSkill, skill);
    // Done before the player is built, so that the brain, the result and the recorded header share
    // one seed.
    g_botOptions.seed = lp::CurrentOptions().seed;
    g_player = std::make_unique<BotPlayer>(skill, g_botOptions.seed.value_or(0), opts.level.value_or(1));
    // The flag lives inside the lambda, so the report comes out once even if the driver is called
    // again after the quit request.
    lp::SetFrameDriver([reported = false](int64_t frame) mutable {
        g_player->OnFrame(frame);
        if (g_player->Done() && !reported) {
            reported = true;
            ReportResult();
        }
    });
}

}  // namespace bot
