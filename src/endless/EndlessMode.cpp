/*
 * Runs the endless game around its board: a factory sets up the board, and a session component
 * beside it steers the game frame by frame. Register hands CreateBoard to ModeBoards; CreateBoard
 * prepares the looks, the starting score and the first two bubbles, then lets the board fill
 * itself. From then on Update refills the queue, swaps in special shots, pays squirrel bonuses and
 * turns the score into a stage, which in turn sets the creep speed and the number of colours. Best
 * score and stage go through PlayerPrefs, recorded when the game ends and again when the session
 * is destroyed.
 */
#include "endless/EndlessMode.h"

#include <algorithm>
#include <cstdio>

#include "board/Bubble.h"
#include "board/BubbleTemplateManager.h"
#include "endless/BubbleBoardEndless.h"
#include "endless/EndlessKinds.h"
#include "endless/EndlessLooks.h"
#include "persistence/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/PrefKeys.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/StateDump.h"
#include "platform/UIText.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "play/ModeBoards.h"
#include "play/ScoreText.h"

namespace {

// Queue bubbles kept ready: the endless queue never runs out, and never
// falls to the few-bubbles warning and the cat's worry (fewer than 9).
constexpr size_t kQueueReserve = 12;
// Points for each squirrel bubble taken, popped or fallen.
constexpr int kSquirrelBonus = 5000;

IBubbleBoard* CreateBoard(GameplayController& ctrl) {
    lp::GameObject* g = lp::GameObject::Create("BubbleBoardEndless", ctrl.BoardAttachPoint);
    auto* board = g->AddComponent<BubbleBoardEndless>();
    board->bubbleTemplate = ctrl.bubbleTemplate;
    auto* session = g->AddComponent<EndlessSession>();
    // The session keeps plain pointers to the board and the controller; Update does nothing until
    // both are set.
    session->board = board;
    session->ctrl = &ctrl;
    // A process-wide hook, so it outlives this board unless cleared: EndlessSession::OnDestroy
    // sets it back to nullptr. It is set before InitBubbleBoard, so the endless looks are there
    // when the board is filled.
    BubbleTemplateManager::kindLooks = [](int id) { return EndlessLooks::TemplateFor(id); };
    ctrl.BUBBLE_SHOOT = static_cast<int>(kQueueReserve) * 2;
    if (GameManager* gm = GameManager::currentInstance) {
        // The score starts at 0 here because the stage is worked out from it; a score left from an
        // earlier game would start this one at a higher stage.
        gm->CurrentScore = 0;
        gm->CurrentHighScore = EndlessMode::BestScore();
        gm->RequiredResource = 1;
        gm->forcedFirstBubble = lp::Random::Range(1, EndlessKind::StartColours + 1);
        gm->forcedSecondBubble = lp::Random::Range(1, EndlessKind::StartColours + 1);
    }
    board->InitBubbleBoard();
    return board;
}

}  // namespace

void EndlessMode::Register() {
    ModeBoards::createEndless = CreateBoard;
}

// Whole division, so a stage begins exactly on its multiple: 199999 points are stage 1, 200000 are
// stage 2 and 450000 are stage 3. A negative score counts as 0 and gives stage 1.
int EndlessMode::StageFor(int score) { return 1 + std::max(0, score) / GlobalData::ENDLESS_TARGET_EACHLEVEL; }

// With 4 colours at the start and 6 stages per added colour, stages 1 to 6 give 4, stage 7 gives 4
// + 6 / 6 = 5, and from stage 31 on the cap of 9 holds. Stages below 1 count as 1.
int EndlessMode::ColoursFor(int stage) {
    return std::min(EndlessKind::MaxColours, EndlessKind::StartColours + (std::max(1, stage) - 1) / GlobalData::LEVELUP_RATE);
}

// Grows in a straight line without an upper limit: 1.0 at stage 1, 1.6 at stage 6, 2.2 at stage
// 11.
float EndlessMode::CreepFor(int stage) { return 1.0f + 0.12f * static_cast<float>(std::max(1, stage) - 1); }

// Reading with a default adds the key when it is absent, so asking for the best score can itself
// leave the store marked as changed.
int EndlessMode::BestScore() {
    return Utilities::PlayerPrefs::GetInt(PrefKeys::ENDLESS_BEST_SCORE.name, PrefKeys::ENDLESS_BEST_SCORE.defaultValue);
}

int EndlessMode::BestStage() {
    return Utilities::PlayerPrefs::GetInt(PrefKeys::ENDLESS_BEST_STAGE.name, PrefKeys::ENDLESS_BEST_STAGE.defaultValue);
}

void EndlessMode::Record(int score, int stage) {
    // Worked out before the two writes below: once they have run, BestScore and BestStage return
    // the new values and the comparison would come out false. Score and stage are judged apart, so
    // a game can improve one and leave the other.
    const bool better = score > BestScore() || stage > BestStage();
    if (score > BestScore()) Utilities::PlayerPrefs::SetInt(PrefKeys::ENDLESS_BEST_SCORE.name, score);
    if (stage > BestStage()) Utilities::PlayerPrefs::SetInt(PrefKeys::ENDLESS_BEST_STAGE.name, stage);
    // On disk at once: a player who quits on the lose menu keeps the record.
    if (better) Utilities::PlayerPrefs::Flush();
}

void EndlessSession::Start() {
    best = EndlessMode::BestScore();
    BuildHud();
    // The callback holds this session's pointer, so OnDestroy has to unregister it before the
    // session is gone.
    lp::StateDump::Register("endless", [this](lp::JsonWriter& w) {
        w.BeginObject();
        w.Key("stage").Int(stage);
        w.Key("dangerTimer").Number(board ? board->dangerTimer : 0.0);
        w.Key("best").Int(Best());
        w.Key("colours").Int(board ? board->bubbleTypes : 0);
        w.Key("onWarning").Bool(board && board->onWarning);
        w.EndObject();
        return true;
    });
}

// Also covers a game left before it ended, which Update has not recorded. After a finished game
// the second Record changes nothing unless the score or stage has grown since.
void EndlessSession::OnDestroy() {
    lp::StateDump::Unregister("endless");
    BubbleTemplateManager::kindLooks = nullptr;
    if (GameManager* gm = GameManager::currentInstance) EndlessMode::Record(gm->CurrentScore, stage);
}

void EndlessSession::Update() {
    if (!board || !ctrl) return;
    // The queue never runs out.
    if (ctrl->lstQueueBubble.size() < kQueueReserve)
        for (size_t i = 0; i < kQueueReserve; ++i) ctrl->CreateQueueBubble();
    // A new waiting bubble may become a chameleon shot or a bomb.
    if (ctrl->_waitingBubble && ctrl->_waitingBubble != lastWaiting_) {
        // Remembered by pointer so that NextShotKind is asked once for a waiting bubble and not on
        // each frame. Kinds other than the bomb and the chameleon leave the bubble as it was made.
        lastWaiting_ = ctrl->_waitingBubble;
        const int kind = board->NextShotKind();
        if (kind == EndlessKind::Bomb || kind == EndlessKind::Chameleon)
            lastWaiting_->SetBubbleColor(kind, 0, false, 0, -1);
    }
    // Every squirrel taken scores its bonus.
    if (board->squirrelsTaken > squirrelsPaid_) {
        // Pays the difference since the last frame: going from 3 squirrels taken to 5 gives 2 *
        // 5000 = 10000 points, and squirrelsPaid_ then catches up so that none is paid twice.
        ctrl->GiveBubblePoint(kSquirrelBonus * (board->squirrelsTaken - squirrelsPaid_));
        squirrelsPaid_ = board->squirrelsTaken;
    }
    const GameManager* gm = GameManager::currentInstance;
    const int score = gm ? gm->CurrentScore : 0;
    const int now = EndlessMode::StageFor(score);
    // The stage only rises, even if the score should drop. One large gain may skip several stages,
    // so the colours are added in a loop until they reach the new stage's count.
    if (now > stage) {
        stage = now;
        board->creepScale = EndlessMode::CreepFor(stage);
        while (board->bubbleTypes < EndlessMode::ColoursFor(stage)) board->increaseBubbleType();
    }
    if (ctrl->gameEnded && !recorded_) {
        // The flag keeps this to one Record per session, since gameEnded stays readable on later
        // frames while the menus are up.
        recorded_ = true;
        EndlessMode::Record(score, stage);
    }
    UpdateHud();
    FillLoseMenu();
}

// The record from the start of the game is compared with the running score, so the HUD's best
// climbs with the player as soon as the old record is passed.
int EndlessSession::Best() const {
    const GameManager* gm = GameManager::currentInstance;
    return std::max(best, gm ? gm->CurrentScore : 0);
}

void EndlessSession::BuildHud() {
    lp::GameObject* cam = lp::GameObject::Find("Main Camera");
    lp::Transform* parent = cam ? cam->transform() : nullptr;
    auto label = [parent](const char* name, lp::Vector3 at, float size, lp::Color colour) {
        lp::GameObject* g = lp::GameObject::Create(name, parent);
        g->transform()->localPosition = at;
        auto* t = g->AddComponent<lp::TextMesh>();
        t->characterSize = size;
        t->color = colour;
        t->sortingOrder = 50;
        return t;
    };
    dangerText_ = label("EndlessDanger", {0, -1.6f, 10}, 0.42f, lp::Color::Hex(0xff4d4d));
    // Hidden at first; UpdateHud shows it while the board is on warning.
    dangerText_->gameObject()->SetActive(false);
}

void EndlessSession::UpdateHud() {
    // The bar's middle and right-hand numbers read stage and best here (their
    // captions say so); the queue never runs dry, so its count is not shown.
    for (lp::UIText* t : ctrl->txtLevelLabels)
        if (t) t->text = std::to_string(stage);
    if (lp::UIText* t = ctrl->txtTarget) {
        t->text = GroupedDigits(Best());
        // Chosen by the length of the grouped text, so that big numbers still fit: 7 characters or
        // more get the smaller size.
        t->fontSize = t->text.size() > 6 ? 22.0f : 30.0f;
    }
    if (ctrl->txtRemain) ctrl->txtRemain->gameObject()->SetActive(false);
    if (!dangerText_) return;
    // The warning goes away once the game has ended, even if the board still reports it.
    const bool danger = board->onWarning && !ctrl->gameEnded;
    dangerText_->gameObject()->SetActive(danger);
    if (danger) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "DANGER %.1f", static_cast<double>(board->dangerTimer));
        dangerText_->text = buf;
    }
}

// Called from Update on each frame, because the banner and the lose menu can appear some time
// after the game ends. The banner is rewritten while it is shown; the menu is filled once.
void EndlessSession::FillLoseMenu() {
    if (!ctrl->gameEnded) return;
    constexpr const char* kTitle = "The field came down";
    // The banner over the field as the game ends says what happened.
    if (lp::Animator* a = ctrl->FinishGameAnimator)
        if (auto* u = a->GetComponent<lp::UIText>(); u && a->gameObject()->activeInHierarchy()) {
            u->text = kTitle;
            // Longer than the puzzle's banners: a smaller size keeps it on screen.
            u->fontSize = 48;
        }
    if (loseFilled_) return;
    lp::GameObject* menu = lp::GameObject::Find("LoseMenu");
    if (!menu || !menu->activeInHierarchy()) return;
    // Set only after the menu has been found active, so earlier frames keep looking for it.
    loseFilled_ = true;
    // Update calls Record before it comes here, so the stored bests read below already include
    // this game.
    const GameManager* gm = GameManager::currentInstance;
    const int score = gm ? gm->CurrentScore : 0;
    // Writes the text to every label collected under the named child; a menu without that child is
    // left as it is.
    auto set = [menu](const char* name, const std::string& text) {
        lp::Transform* t = menu->transform()->Find(name);
        if (!t) return;
        std::vector<lp::UIText*> texts;
        t->gameObject()->GetComponentsInChildren<lp::UIText>(texts, true);
        for (lp::UIText* u : texts) u->text = text;
    };
    set("Title", kTitle);
    // The puzzle's titles are shorter: a smaller size keeps this one inside its box on the banner.
    if (lp::Transform* t = menu->transform()->Find("Title"))
        if (auto* u = t->gameObject()->GetComponent<lp::UIText>()) u->fontSize = 32;
    set("Message", "Score " + GroupedDigits(score) + " at stage " + std::to_string(stage));
    set("Hint", "Best " + GroupedDigits(std::max(Best(), EndlessMode::BestScore())) + ", longest stage " +
                    std::to_string(std::max(stage, EndlessMode::BestStage())));
    set("MapButton", "Home");
}
