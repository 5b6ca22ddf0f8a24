#pragma once
// Per level and skill: how often the bot won, with how many moves to
// spare, and the spread of its winning scores.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Runs.h"

namespace report {

struct SkillStats {
    int games = 0, wins = 0, failed = 0;
    std::vector<int> spare;   // moves left at each win
    std::vector<int> scores;  // each winning score
    double WinRate() const { return games ? static_cast<double>(wins) / games : 0.0; }
};

/// The value below which a fraction p of the sorted values lie (nearest rank); 0 when empty.
inline int Percentile(std::vector<int> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

inline double Mean(const std::vector<int>& v) {
    if (v.empty()) return 0;
    double s = 0;
    for (int x : v) s += x;
    return s / static_cast<double>(v.size());
}

/// stats[level][skill]
using Table = std::map<int, std::map<std::string, SkillStats>>;

inline Table Summarise(const std::vector<Game>& games) {
    Table t;
    for (const Game& g : games) {
        SkillStats& s = t[g.level][g.skill];
        ++s.games;
        if (!g.ok) ++s.failed;
        if (g.ok && g.won) {
            ++s.wins;
            s.spare.push_back(g.movesLeft);
            s.scores.push_back(g.score);
        }
    }
    return t;
}

}  // namespace report
