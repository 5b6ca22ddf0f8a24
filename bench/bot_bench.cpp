// The bot's cost of choosing a shot on the full field of level 300 at the
// start of play: one candidate (copy the field, fly and resolve the shot),
// and a whole choice at each skill (its candidates times that, plus the
// look-ahead). The counters give the candidates tried per choice.

#include <benchmark/benchmark.h>

#include <string>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "bot/BotBrain.h"
#include "bot/BotField.h"
#include "persistence/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "play/GameplayController.h"
#include "scenes/GameSceneBuilder.h"

namespace {

struct Start {
    bot::BotField field;
    bot::Queue queue;
    bool ok = false;
};

// Level 300 brought to its first shot once; its field copied.
const Start& Level300() {
    static Start s = [] {
        Start out;
        lp::Engine::Get().Shutdown();
        lp::Screen::SetSize(540, 960);
        lp::Random::InitState(1);
        if (!GlobalData::DataLoaded && !GlobalData::LoadLevelData()) return out;
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        GlobalData::SetCurrentLevel(300);
        GameplayController* ctrl = nullptr;
        {
            lp::BuildScope scope;
            ctrl = BuildGameSceneObjects();
        }
        for (int i = 0; i < 1200 && !(ctrl->gameStarted && ctrl->_loadedBubble && !ctrl->_loadedBubble->isMoving); ++i)
            lp::Engine::Get().RunFrame(1.0f / 60.0f);
        auto* board = static_cast<BubbleBoard*>(ctrl->_bubbleBoard);
        if (!ctrl->gameStarted || !ctrl->_loadedBubble || !board) return out;
        out.ok = out.field.CopyFrom(*board, *ctrl);
        out.queue.loaded = ctrl->_loadedBubble->ID;
        out.queue.waiting = ctrl->_waitingBubble ? ctrl->_waitingBubble->ID : -1;
        out.queue.movesLeft = ctrl->BubblesLeft();
        lp::Engine::Get().Shutdown();
        return out;
    }();
    return s;
}

void BM_BotOneCandidate(benchmark::State& state) {
    const Start& s = Level300();
    if (!s.ok) return state.SkipWithError("level 300 did not reach play");
    float degrees = 8;
    for (auto _ : state) {
        bot::BotField copy = s.field;
        const bot::ShotOutcome o = copy.Shoot(degrees, s.queue.loaded, 0);
        benchmark::DoNotOptimize(bot::ShotValue(o, copy));
        degrees = degrees >= 172 ? 8 : degrees + 1.7f;
    }
}
BENCHMARK(BM_BotOneCandidate)->Unit(benchmark::kMicrosecond);

void BM_BotChooseShot(benchmark::State& state, const char* skillName) {
    const Start& s = Level300();
    if (!s.ok) return state.SkipWithError("level 300 did not reach play");
    bot::Skill skill;
    bot::Skill::Named(skillName, skill);
    bot::BotBrain brain(skill, 1);
    uint64_t choices = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(brain.Choose(s.field, s.queue));
        ++choices;
    }
    state.counters["candidates"] = static_cast<double>(brain.evaluations) / static_cast<double>(choices);
}
BENCHMARK_CAPTURE(BM_BotChooseShot, easy, "easy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BotChooseShot, standard, "standard")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BotChooseShot, strong, "strong")->Unit(benchmark::kMillisecond);

}  // namespace
