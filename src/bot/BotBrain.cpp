#include "bot/BotBrain.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleKinds.h"

namespace bot {
namespace {

// The launcher's flattest upward aim either side.
constexpr float kMinAim = 8.0f;

struct Tried {
    bool swap;
    float degrees;
    double value;
    ShotOutcome outcome;
    BotField after;
};

// Kits still on the field, and how close each is to leaving it: a kit in a
// group of its colour needs fewer shots to pop, a kit with free cells
// around it can be reached.
double KitProspects(const BotField& f) {
    double v = 0;
    for (int r = 0; r < f.Rows(); ++r) {
        const int y = f.Top() - r;
        for (int x = 0; x < BotField::kColumns; ++x) {
            const Cell& c = f.At(x, y);
            if (c.Empty() || c.sub != BubbleSubType::Kit) continue;
            v -= 60;
            int same = 0, open = 0;
            const int p = ((y % 2) + 2) % 2;
            const int s = f.startWithLeft ? 1 : 0;
            const int nx[6] = {x - 1, x - (p ^ s), x + (p ^ 1 ^ s), x + 1, x + (p ^ 1 ^ s), x - (p ^ s)};
            const int ny[6] = {y, y + 1, y + 1, y, y - 1, y - 1};
            for (int k = 0; k < 6; ++k) {
                if (nx[k] < 0 || nx[k] >= BotField::kColumns || ny[k] > f.Top()) continue;
                const Cell& n = f.At(nx[k], ny[k]);
                if (n.Empty())
                    ++open;
                else if (n.id == c.id)
                    ++same;
            }
            v += 10.0 * std::min(same, 2) + 2.0 * std::min(open, 3);
        }
    }
    return v;
}

}  // namespace

bool Skill::Named(const std::string& name, Skill& out) {
    Skill s;
    s.name = name;
    if (name == "easy") {
        s.stepDegrees = 4.0f, s.lookAhead = 0, s.beam = 0, s.swaps = false, s.aimError = 1.5f;
    } else if (name == "standard") {
        s.stepDegrees = 1.0f, s.lookAhead = 1, s.beam = 6, s.swaps = true;
    } else if (name == "strong") {
        s.stepDegrees = 0.5f, s.lookAhead = 1, s.beam = 12, s.swaps = true;
    } else {
        return false;
    }
    out = s;
    return true;
}

ShotOutcome Fire(BotField& field, float degrees, int id, int effect, bool triple) {
    ShotOutcome main = field.Shoot(degrees, id, effect);
    if (!triple) return main;
    for (float side : {degrees + 30 < 160 ? degrees + 30 : 160.0f, degrees - 30 > 20 ? degrees - 30 : 20.0f}) {
        const ShotOutcome o = field.Shoot(side, id, effect);
        main.popped += o.popped, main.dropped += o.dropped, main.kits += o.kits;
        main.plus += o.plus, main.badboon += o.badboon, main.fillers += o.fillers;
        main.lowestRow = o.lowestRow;
    }
    return main;
}

double ShotValue(const ShotOutcome& o, const BotField& after) {
    // A shot lost below the floor changes nothing but costs a move.
    if (!o.landed) return KitProspects(after) - 80;
    const int kitsLeft = after.KitsLeft();
    double v = 0;
    if (kitsLeft == 0) v += 100000;
    v += 400.0 * o.kits;
    v += 6.0 * o.popped + 9.0 * o.dropped;
    v += 40.0 * o.plus - 40.0 * o.badboon + 4.0 * o.fillers;
    if (o.wasted) v -= 40;
    if (o.popped == 0) v += 5.0 * std::min(o.sameNeighbours, 2) - 8;
    v += KitProspects(after);
    return v;
}

BotBrain::BotBrain(Skill skill, uint64_t seed) : skill_(std::move(skill)), rng_(seed * 0x9E3779B97F4A7C15ull + 1) {}

float BotBrain::Jitter() {
    if (skill_.aimError <= 0) return 0;
    // xorshift64*: the bot's own draws, apart from the game's random source.
    rng_ ^= rng_ >> 12, rng_ ^= rng_ << 25, rng_ ^= rng_ >> 27;
    const uint64_t r = rng_ * 2685821657736338717ull;
    const double u = static_cast<double>(r >> 11) / 9007199254740992.0;
    return static_cast<float>((u * 2 - 1) * skill_.aimError);
}

double BotBrain::Ahead(const BotField& after, int id) {
    double best = -1e18;
    // The next shot is only a guide: a coarser fan does.
    for (float d = kMinAim; d <= 180 - kMinAim + 1e-3f; d += std::max(2 * skill_.stepDegrees, 2.0f)) {
        BotField f = after;
        const ShotOutcome o = f.Shoot(Flown(d), id, 0);
        ++evaluations;
        best = std::max(best, ShotValue(o, f));
    }
    return best;
}

Choice BotBrain::Choose(const BotField& field, const Queue& queue) {
    std::vector<Tried> tried;
    const bool canSwap = skill_.swaps && queue.waiting >= 0 && queue.loadedEffect == 0 && queue.waiting != queue.loaded;
    for (int sw = 0; sw <= (canSwap ? 1 : 0); ++sw) {
        const int id = sw ? queue.waiting : queue.loaded;
        const int effect = sw ? 0 : queue.loadedEffect;
        for (float d = kMinAim; d <= 180 - kMinAim + 1e-3f; d += skill_.stepDegrees) {
            Tried t{sw == 1, d, 0, {}, field};
            t.outcome = Fire(t.after, Flown(d), id, effect, sw ? false : queue.triple);
            ++evaluations;
            t.value = ShotValue(t.outcome, t.after);
            tried.push_back(std::move(t));
        }
    }
    if (tried.empty()) return {};
    // tried is in fan order (per slot); order holds its indices best first.
    std::vector<size_t> order(tried.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto byValue = [&](size_t a, size_t b) { return tried[a].value > tried[b].value; };
    std::stable_sort(order.begin(), order.end(), byValue);
    if (skill_.lookAhead > 0 && queue.movesLeft > 1) {
        const size_t beam = std::min<size_t>(static_cast<size_t>(skill_.beam), order.size());
        for (size_t i = 0; i < beam; ++i) {
            Tried& t = tried[order[i]];
            if (t.after.KitsLeft() == 0) continue;
            // The next shot is the other slot's bubble (after a swap, the one that was loaded).
            const int next = t.swap ? queue.loaded : queue.waiting;
            if (next < 0 || !BubbleKind::IsColour(next)) continue;
            t.value += 0.8 * Ahead(t.after, next);
        }
        for (size_t i = beam; i < order.size(); ++i) tried[order[i]].value -= 1e9;
        std::stable_sort(order.begin(), order.end(), byValue);
    }
    const size_t at = order.front();
    const Tried& best = tried[at];
    // The centre of the run of neighbouring aims that land where the best one
    // does with the same result, so a small error in the flight changes nothing.
    auto same = [&](size_t i) {
        const Tried& t = tried[i];
        return t.swap == best.swap && t.outcome.landed == best.outcome.landed && t.outcome.x == best.outcome.x &&
               t.outcome.y == best.outcome.y && t.outcome.popped == best.outcome.popped &&
               t.outcome.dropped == best.outcome.dropped;
    };
    size_t lo = at, hi = at;
    while (lo > 0 && same(lo - 1)) --lo;
    while (hi + 1 < tried.size() && same(hi + 1)) ++hi;
    Choice c;
    c.swap = best.swap;
    c.degrees = best.degrees;
    c.value = best.value;
    c.first = best.outcome;
    // The centre is an aim of its own: a flat shot that bounces many times
    // may end elsewhere between two aims that agree, so it is flown too and
    // kept only when it does the same.
    const float centre = (tried[lo].degrees + tried[hi].degrees) / 2;
    if (hi > lo && centre != best.degrees) {
        BotField f = field;
        const int id = best.swap ? queue.waiting : queue.loaded;
        const ShotOutcome o = Fire(f, Flown(centre), id, best.swap ? 0 : queue.loadedEffect, best.swap ? false : queue.triple);
        ++evaluations;
        if (o.landed == best.outcome.landed && o.x == best.outcome.x && o.y == best.outcome.y &&
            o.popped == best.outcome.popped && o.dropped == best.outcome.dropped)
            c.degrees = centre;
    }
    c.degrees = std::clamp(c.degrees + Jitter(), kMinAim, 180 - kMinAim);
    return c;
}

}  // namespace bot
