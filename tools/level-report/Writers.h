#pragma once
// The report's files: the markdown table, the machine-readable CSV and
// JSON, and the MVG drawing of the difficulty chart (ImageMagick renders it).

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "LevelFacts.h"
#include "Summary.h"

namespace report {

struct RunInfo {
    int first = 1, last = 300, seeds = 5;
    std::vector<std::string> skills;  // the first is the standard the gates use
    unsigned jobs = 1;
    double seconds = 0;
    long long evaluations = 0;
    double thinkSeconds = 0;
    long long shots = 0;
    int mispredicted = 0;
    std::string host;  // machine and load when it ran
};

inline std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

inline std::string Join(const std::vector<std::string>& v, const char* sep) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? sep : "") + v[i];
    return s;
}

inline std::string ColourText(const LevelFacts& f) {
    std::string s = std::to_string(f.colours.size());
    if (f.randomColours) s += "+random";
    return s;
}

/// The lowest win rate of the standard skill over levels [from, to], and the level holding it.
inline std::pair<double, int> Lowest(const Table& t, const std::string& skill, int from, int to) {
    double low = 2;
    int at = 0;
    for (const auto& [level, bySkill] : t) {
        if (level < from || level > to) continue;
        auto it = bySkill.find(skill);
        if (it == bySkill.end()) continue;
        if (it->second.WinRate() < low) low = it->second.WinRate(), at = level;
    }
    return {low > 1 ? 0 : low, at};
}

inline std::string Markdown(const std::vector<LevelFacts>& facts, const Table& t, const RunInfo& run) {
    const std::string& main = run.skills.front();
    std::ostringstream o;
    o << "# Levels as the bot plays them\n\n";
    o << "Levels " << run.first << "–" << run.last << ", " << run.seeds << " seeds each, skills "
      << Join(run.skills, ", ") << " (" << main << " is the one the rules below count). ";
    o << "Made by `tools/level-report` in " << Fixed(run.seconds, 0) << " s on " << run.jobs << " workers ("
      << run.host << ").\n\n";
    const auto low20 = Lowest(t, main, 1, 20), lowAll = Lowest(t, main, run.first, run.last);
    o << "- Lowest " << main << " win rate, levels 1–20: " << Fixed(100 * low20.first, 0) << " % (level "
      << low20.second << "); all levels: " << Fixed(100 * lowAll.first, 0) << " % (level " << lowAll.second << ").\n";
    int under90 = 0;
    std::string list;
    for (const auto& [level, bySkill] : t) {
        auto it = bySkill.find(main);
        if (it == bySkill.end()) continue;
        const double need = level <= 20 ? 0.99 : 0.90;
        if (it->second.WinRate() < need) {
            ++under90;
            if (under90 <= 40) list += (list.empty() ? "" : ", ") + std::to_string(level);
        }
    }
    o << "- Levels under their bar (99 % for 1–20, 90 % after): " << under90 << (under90 ? " — " + list : "")
      << (under90 > 40 ? ", …" : "") << ".\n";
    if (run.shots > 0)
      o << "- The bot tried " << run.evaluations << " shots on field copies for " << run.shots << " shots fired ("
        << Fixed(1e6 * run.thinkSeconds / static_cast<double>(run.shots), 0) << " µs of choosing a shot); "
        << run.mispredicted << " shots landed in another cell than the copy foresaw.\n";
    o << "\nColumns: *spare* is the moves left at a win (median / lowest), *scores* the winning scores' 50th / 75th "
         "/ 90th percentiles at " << main << " skill, *stars* the level's thresholds now. The atlas is "
         "[atlas.png](atlas.png), the chart [difficulty.png](difficulty.png), the numbers "
         "[report.csv](report.csv) and [report.json](report.json).\n\n";
    o << "| level | mechanics | colours | kits | moves |";
    for (const std::string& s : run.skills) o << " win " << s << " |";
    o << " spare | scores | stars |\n|---|---|---|---|---|";
    for (size_t i = 0; i < run.skills.size(); ++i) o << "---|";
    o << "---|---|---|\n";
    for (const LevelFacts& f : facts) {
        o << "| " << f.level << " | " << (f.readable ? (f.mechanics.empty() ? "–" : Join(f.mechanics, ", ")) : f.error)
          << " | " << ColourText(f) << " | " << f.kits << " | " << f.moves << " |";
        auto lv = t.find(f.level);
        const SkillStats none;
        auto stats = [&](const std::string& s) -> const SkillStats& {
            if (lv == t.end()) return none;
            auto it = lv->second.find(s);
            return it == lv->second.end() ? none : it->second;
        };
        for (const std::string& s : run.skills) o << " " << Fixed(100 * stats(s).WinRate(), 0) << " % |";
        const SkillStats& m = stats(main);
        if (m.wins)
            o << " " << Percentile(m.spare, 0.5) << " / " << *std::min_element(m.spare.begin(), m.spare.end()) << " | "
              << Percentile(m.scores, 0.5) << " / " << Percentile(m.scores, 0.75) << " / " << Percentile(m.scores, 0.9)
              << " |";
        else
            o << " – | – |";
        o << " " << f.stars[0] << " / " << f.stars[1] << " / " << f.stars[2] << " |\n";
    }
    return o.str();
}

inline std::string Csv(const std::vector<LevelFacts>& facts, const Table& t, const RunInfo& run) {
    std::ostringstream o;
    o << "level,skill,games,wins,win_rate,spare_median,spare_min,spare_mean,score_p25,score_p50,score_p75,score_p90,"
         "score_max,moves,kits,colours,mechanics,star1,star2,star3\n";
    for (const LevelFacts& f : facts) {
        auto lv = t.find(f.level);
        for (const std::string& s : run.skills) {
            SkillStats st;
            if (lv != t.end() && lv->second.count(s)) st = lv->second.at(s);
            const int spareMin = st.spare.empty() ? 0 : *std::min_element(st.spare.begin(), st.spare.end());
            o << f.level << "," << s << "," << st.games << "," << st.wins << "," << Fixed(st.WinRate(), 3) << ","
              << Percentile(st.spare, 0.5) << "," << spareMin << "," << Fixed(Mean(st.spare), 2) << ","
              << Percentile(st.scores, 0.25) << "," << Percentile(st.scores, 0.5) << "," << Percentile(st.scores, 0.75)
              << "," << Percentile(st.scores, 0.9) << "," << Percentile(st.scores, 1.0) << "," << f.moves << ","
              << f.kits << "," << f.colours.size() << "," << Join(f.mechanics, " ") << "," << f.stars[0] << ","
              << f.stars[1] << "," << f.stars[2] << "\n";
        }
    }
    return o.str();
}

inline std::string JsonText(const std::vector<LevelFacts>& facts, const Table& t, const RunInfo& run) {
    std::ostringstream o;
    o << "{\"levels\":[";
    for (size_t i = 0; i < facts.size(); ++i) {
        const LevelFacts& f = facts[i];
        o << (i ? ",\n" : "\n") << "{\"level\":" << f.level << ",\"moves\":" << f.moves << ",\"kits\":" << f.kits
          << ",\"colours\":" << f.colours.size() << ",\"stars\":[" << f.stars[0] << "," << f.stars[1] << ","
          << f.stars[2] << "],\"mechanics\":[";
        for (size_t m = 0; m < f.mechanics.size(); ++m) o << (m ? "," : "") << "\"" << f.mechanics[m] << "\"";
        o << "],\"bot\":{";
        auto lv = t.find(f.level);
        for (size_t k = 0; k < run.skills.size(); ++k) {
            SkillStats st;
            if (lv != t.end() && lv->second.count(run.skills[k])) st = lv->second.at(run.skills[k]);
            o << (k ? "," : "") << "\"" << run.skills[k] << "\":{\"games\":" << st.games << ",\"wins\":" << st.wins
              << ",\"winRate\":" << Fixed(st.WinRate(), 3) << ",\"spare\":[";
            for (size_t j = 0; j < st.spare.size(); ++j) o << (j ? "," : "") << st.spare[j];
            o << "],\"scores\":[";
            for (size_t j = 0; j < st.scores.size(); ++j) o << (j ? "," : "") << st.scores[j];
            o << "]}";
        }
        o << "}}";
    }
    o << "\n],\"seeds\":" << run.seeds << ",\"seconds\":" << Fixed(run.seconds, 1) << ",\"jobs\":" << run.jobs << "}\n";
    return o.str();
}

/// The chart: a bar per level for the win rate at each skill (the standard
/// in front), a line for the median moves spare, worlds of 30 levels marked.
inline std::string ChartMvg(const Table& t, const RunInfo& run, int width, int height) {
    const int left = 70, right = 70, top = 50, bottom = 60;
    const int n = run.last - run.first + 1;
    const double w = static_cast<double>(width - left - right) / n;
    const double h = height - top - bottom;
    int maxSpare = 1;
    for (const auto& [level, bySkill] : t)
        for (const auto& [s, st] : bySkill)
            if (s == run.skills.front()) maxSpare = std::max(maxSpare, Percentile(st.spare, 0.5));
    std::ostringstream o;
    o << "viewbox 0 0 " << width << " " << height << "\nfill white rectangle 0 0 " << width << " " << height << "\n";
    o << "font-size 15\n";
    for (int p = 0; p <= 100; p += 25) {
        const double y = top + h * (1 - p / 100.0);
        o << "stroke '#dddddd' line " << left << "," << y << " " << width - right << "," << y << "\n";
        o << "stroke none fill '#333333' text 8," << y + 5 << " '" << p << " %'\n";
    }
    // Bars: paler skills behind, the standard in front.
    const char* colours[] = {"#2e7d32", "#a5d6a7", "#1565c0"};
    for (size_t k = run.skills.size(); k-- > 0;) {
        o << "stroke none fill '" << colours[std::min<size_t>(k, 2)] << "'\n";
        for (const auto& [level, bySkill] : t) {
            auto it = bySkill.find(run.skills[k]);
            if (it == bySkill.end()) continue;
            const double x = left + (level - run.first) * w;
            const double bw = k == 0 ? w * 0.8 : w * 0.4;
            const double y = top + h * (1 - it->second.WinRate());
            o << "rectangle " << x + (w - bw) / 2 << "," << y << " " << x + (w + bw) / 2 << "," << top + h << "\n";
        }
    }
    // The bars at 90 % and 99 %.
    for (double bar : {0.9, 0.99}) {
        const double y = top + h * (1 - bar);
        o << "stroke '#c62828' stroke-dasharray 6 4 line " << left << "," << y << " " << width - right << "," << y
          << "\nstroke-dasharray\n";
    }
    // Moves spare: a polyline on the right axis.
    o << "stroke '#ef6c00' stroke-width 2 fill none polyline";
    for (const auto& [level, bySkill] : t) {
        auto it = bySkill.find(run.skills.front());
        if (it == bySkill.end()) continue;
        const double x = left + (level - run.first + 0.5) * w;
        const double y = top + h * (1 - static_cast<double>(Percentile(it->second.spare, 0.5)) / maxSpare);
        o << " " << x << "," << y;
    }
    o << "\nstroke-width 1\n";
    for (int s = 0; s <= 4; ++s) {
        const double y = top + h * (1 - s / 4.0);
        o << "stroke none fill '#ef6c00' text " << width - right + 8 << "," << y + 5 << " '" << maxSpare * s / 4 << "'\n";
    }
    for (int level = run.first; level <= run.last + 1; ++level) {
        if ((level - 1) % 30 != 0) continue;
        const double x = left + (level - run.first) * w;
        o << "stroke '#555555' line " << x << "," << top << " " << x << "," << top + h + 8 << "\n";
        if (level <= run.last)
            o << "stroke none fill '#333333' text " << x + 4 << "," << top + h + 24 << " 'world " << (level - 1) / 30 + 1
              << " (" << level << ")'\n";
    }
    o << "stroke none fill '#222222' font-size 18 text " << left << ",30 'Win rate by level (bars: " << Join(run.skills, ", ")
      << "; dashed: 90 % and 99 %) and median moves spare at a win (orange, right axis)'\n";
    o << "font-size 14 text " << left << "," << height - 12 << " 'level'\n";
    return o.str();
}

}  // namespace report
