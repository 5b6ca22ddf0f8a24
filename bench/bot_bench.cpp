// The bot's cost of choosing a shot on the full field of level 300 at the
// start of play: one candidate (copy the field, fly and resolve the shot),
// and a whole choice at each skill (its candidates times that, plus the
// look-ahead). The counters give the candidates tried per choice.

#include <benchmark/benchmark.h>

#include <string>

#include "BoardBench.h"
#include "board/BubbleBoard.h"
#include "bot/BotBrain.h"
#include "bot/BotField.h"
#include "platform/Engine.h"
#include "play/GameplayController.h"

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
        GameplayController* ctrl = boardbench::ShippedLevelInPlay(300);
        if (!ctrl) return out;
        auto* board = static_cast<BubbleBoard*>(ctrl->_bubbleBoard);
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
