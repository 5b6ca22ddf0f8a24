/*
 * Formats the gathered level facts and bot statistics as text; the functions return strings and
 * leave saving them to the caller. Markdown, Csv and JsonText go through the facts in order and
 * look up each level's statistics in the Table by level and skill, while ChartMvg goes through the
 * level range in RunInfo. A level or skill absent from the Table is treated as having no games, or
 * is left out of the drawing. RunInfo's skill list must not be empty, because its first entry is
 * the one judged against the win-rate bars.
 */
#pragma once
// The report's files: the markdown table, the machine-readable CSV and
// JSON, and the MVG drawing of the difficulty chart (ImageMagick renders it).

#include <algorithm>
#include <cstdio>
#include <map>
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
    std::vector<std::string> failures;  // games without a result: "level L seed S skill: why"
};

// Fixed-point text, so Fixed(2.0 / 3, 3) gives "0.667". snprintf never writes past the buffer; a
// longer text would be cut off.
inline std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Puts sep before every item except the first, so one item has no separator and an empty list
// gives an empty string.
inline std::string Join(const std::vector<std::string>& v, const char* sep) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? sep : "") + v[i];
    return s;
}

// For the markdown table only: five colours plus random codes read "5+random". Csv and JsonText
// write just the number.
inline std::string ColourText(const LevelFacts& f) {
    std::string s = std::to_string(f.colours.size());
    if (f.randomColours) s += "+random";
    return s;
}

/// The lowest win rate of the standard skill over levels [from, to], and the level holding it.
inline std::pair<double, int> Lowest(const Table& t, const std::string& skill, int from, int to) {
    // Starts above any possible rate, since rates end at 1. If it is still 2 at the end, no level
    // matched, and the result is rate 0 at level 0.
    double low = 2;
    int at = 0;
    for (const auto& [level, bySkill] : t) {
        if (level < from || level > to) continue;
        auto it = bySkill.find(skill);
        if (it == bySkill.end()) continue;
        // The map runs in ascending level order and the comparison is strict, so of several levels
        // tied for the lowest rate the first is kept.
        if (it->second.WinRate() < low) low = it->second.WinRate(), at = level;
    }
    return {low > 1 ? 0 : low, at};
}

inline std::string Markdown(const std::vector<LevelFacts>& facts, const Table& t, const RunInfo& run) {
    // Needs at least one skill in the list; front() on an empty vector is undefined.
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
        // A rate equal to the bar passes: 9 wins in 10 games is enough at level 21, but at level
        // 20 it is not. Games without a result count as played, so they pull the rate down.
        // ChartMvg uses the same two bars for its colours and its dashed line; change them
        // together, along with the texts that quote them.
        const double need = level <= 20 ? 0.99 : 0.90;
        if (it->second.WinRate() < need) {
            ++under90;
            // The count goes on past 40 but the list stops there; the ellipsis below shows that it
            // was cut.
            if (under90 <= 40) list += (list.empty() ? "" : ", ") + std::to_string(level);
        }
    }
    o << "- Levels under their bar (99 % for 1–20, 90 % after): " << under90 << (under90 ? " — " + list : "")
      << (under90 > 40 ? ", …" : "") << ".\n";
    // Also guards the division: with no shots fired there is no average time to give.
    if (run.shots > 0)
      o << "- The bot tried " << run.evaluations << " shots on field copies for " << run.shots << " shots fired ("
        << Fixed(1e6 * run.thinkSeconds / static_cast<double>(run.shots), 0) << " µs of choosing a shot); "
        << run.mispredicted << " shots landed in another cell than the copy foresaw.\n";
    if (!run.failures.empty()) {
        o << "- Games without a result (not counted as wins): " << run.failures.size() << ".\n";
        for (const std::string& f : run.failures) o << "  - " << f << "\n";
    }
    o << "\nColumns: *spare* is the moves left at a win (median / lowest), *scores* the winning scores' 50th / 75th "
         "/ 90th percentiles at " << main << " skill, *stars* the level's thresholds now. The atlas is "
         "[atlas.png](atlas.png), the chart [difficulty.png](difficulty.png), the numbers "
         "[report.csv](report.csv) and [report.json](report.json).\n\n";
    o << "| level | mechanics | colours | kits | moves |";
    for (const std::string& s : run.skills) o << " win " << s << " |";
    o << " spare | scores | stars |\n|---|---|---|---|---|";
    // The separator row needs one cell for each heading: five fixed, one for each skill, then
    // three. With two skills that makes ten.
    for (size_t i = 0; i < run.skills.size(); ++i) o << "---|";
    o << "---|---|---|\n";
    for (const LevelFacts& f : facts) {
        // An unreadable level keeps its row, with the error text in the mechanics column and zeros
        // for its counts.
        o << "| " << f.level << " | " << (f.readable ? (f.mechanics.empty() ? "–" : Join(f.mechanics, ", ")) : f.error)
          << " | " << ColourText(f) << " | " << f.kits << " | " << f.moves << " |";
        auto lv = t.find(f.level);
        // Stands in for a level or skill without games. It is declared outside the lambda because
        // the lambda returns a reference to it, which must last until the row is written.
        const SkillStats none;
        auto stats = [&](const std::string& s) -> const SkillStats& {
            if (lv == t.end()) return none;
            auto it = lv->second.find(s);
            return it == lv->second.end() ? none : it->second;
        };
        for (const std::string& s : run.skills) o << " " << Fixed(100 * stats(s).WinRate(), 0) << " % |";
        const SkillStats& m = stats(main);
        // Summarise adds one spare value and one score for each win, so a non-zero count means
        // both lists have entries and min_element has something to point at. Without wins, dashes
        // are shown so that no one reads a score of 0.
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

// One row for each pair of level and skill, in the order of the facts and of the skill list. Pairs
// without games are written too, with zeros, so the number of rows does not depend on how the runs
// went.
inline std::string Csv(const std::vector<LevelFacts>& facts, const Table& t, const RunInfo& run) {
    std::ostringstream o;
    o << "level,skill,games,wins,win_rate,spare_median,spare_min,spare_mean,score_p25,score_p50,score_p75,score_p90,"
         "score_max,moves,kits,colours,mechanics,star1,star2,star3\n";
    for (const LevelFacts& f : facts) {
        auto lv = t.find(f.level);
        for (const std::string& s : run.skills) {
            SkillStats st;
            // The table is const, so the entry is read with at() after a count() check; operator[]
            // could insert and would not compile here.
            if (lv != t.end() && lv->second.count(s)) st = lv->second.at(s);
            // 0 stands both for no wins and for a win with the last move; the wins column tells
            // them apart.
            const int spareMin = st.spare.empty() ? 0 : *std::min_element(st.spare.begin(), st.spare.end());
            // The order must match the heading row above. Mechanics are joined with spaces, since
            // a comma would split them over several columns.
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

// Holds the raw lists behind the percentiles, so other tools can work out their own figures. Each
// level has an entry for each skill, with zero counts and empty lists when it was not played.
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
            // Spare moves and scores were added together for each win, so entry j of both arrays
            // belongs to the same game.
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

/// The difficulty chart as an MVG drawing: above, each level's win rate at
/// the first skill (a bar, red when under its bar of 99 % for levels 1–20
/// and 90 % after) with the other skills as ticks; below, the share of the
/// level's moves left at a win (median), so a level that is hard shows as a
/// low bar in both, and a world's curve reads left to right.
inline std::string ChartMvg(const std::vector<LevelFacts>& facts, const Table& t, const RunInfo& run, int width,
                            int height) {
    const int left = 70, right = 20, top = 56, gap = 70, bottom = 56;
    const int n = run.last - run.first + 1;
    // Width of one level's slot; not rounded, so the slots fill the plot exactly. A width of 1590
    // with 300 levels gives (1590 - 90) / 300 = 5. The range must hold at least one level.
    const double w = static_cast<double>(width - left - right) / n;
    // The two panels share what the margins and the gap leave: a height of 782 gives (782 - 56 -
    // 70 - 56) / 2 = 300 each, so the upper starts at 56 and the lower at 426.
    const double panel = (height - top - gap - bottom) / 2.0;
    const double topA = top, topB = top + panel + gap;
    // Taken in turn by the skills after the first, blue and then purple; the legend text at the
    // end names these colours in words.
    const char* tickColours[] = {"#1565c0", "#6a1b9a"};
    std::map<int, int> moves;
    for (const LevelFacts& f : facts) moves[f.level] = f.moves;
    // Null means no games were recorded, which the callers leave blank, unlike a rate of 0.
    auto stats = [&](int level, const std::string& skill) -> const SkillStats* {
        auto lv = t.find(level);
        if (lv == t.end()) return nullptr;
        auto it = lv->second.find(skill);
        return it == lv->second.end() ? nullptr : &it->second;
    };
    auto spareShare = [&](int level, const SkillStats& s) {
        // The count() check keeps operator[] from adding an empty entry for a level without facts.
        const int m = moves.count(level) ? moves[level] : 0;
        // A median of 6 moves left out of 24 gives 0.25. No wins or no known move count gives 0,
        // and the clamp keeps the bar inside its panel if more moves are left than the level began
        // with.
        return s.wins && m > 0 ? std::clamp(static_cast<double>(Percentile(s.spare, 0.5)) / m, 0.0, 1.0) : 0.0;
    };
    std::ostringstream o;
    o << "viewbox 0 0 " << width << " " << height << "\nfill white rectangle 0 0 " << width << " " << height << "\n";
    o << "font-size 14\n";
    auto axis = [&](double y0, const char* unit) {
        for (int p = 0; p <= 100; p += 25) {
            // Drawing y grows downwards, hence the 1 - share: 100 % lies on the panel's top edge
            // and 0 % on its foot. The bars and ticks below use the same formula.
            const double y = y0 + panel * (1 - p / 100.0);
            o << "stroke '#e0e0e0' fill none line " << left << "," << y << " " << width - right << "," << y << "\n";
            o << "stroke none fill '#444444' text 6," << y + 5 << " '" << p << unit << "'\n";
        }
    };
    axis(topA, " %");
    axis(topB, " %");
    // Worlds: a line before each and its name under the lower panel.
    for (int level = run.first; level <= run.last + 1; ++level) {
        // A world is 30 levels, so lines fall at 1, 31, 61 and so on. The loop goes one level past
        // the end so that a range ending on a full world, such as 300, also gets its closing line;
        // the check below leaves that one without a name.
        if ((level - 1) % 30 != 0) continue;
        const double x = left + (level - run.first) * w;
        for (double y0 : {topA, topB})
            o << "stroke '#9e9e9e' fill none line " << x << "," << y0 << " " << x << "," << y0 + panel << "\n";
        if (level <= run.last)
            o << "stroke none fill '#333333' text " << x + 4 << "," << topB + panel + 20 << " 'world "
              << (level - 1) / 30 + 1 << " (" << level << "–" << std::min(level + 29, run.last) << ")'\n";
    }
    const std::string& main = run.skills.front();
    // Far enough to the left that the first label always goes on the upper line.
    double lastLabel = -1e9;
    int labelLine = 0;
    for (int level = run.first; level <= run.last; ++level) {
        const SkillStats* s = stats(level, main);
        if (!s) continue;
        // Leaves 12 % of the slot free on each side, so neighbouring bars stay apart: a slot 5
        // wide holds a bar 3.8 wide.
        const double x0 = left + (level - run.first) * w + w * 0.12, x1 = left + (level - run.first + 1) * w - w * 0.12;
        const bool under = s->WinRate() < (level <= 20 ? 0.99 : 0.90);
        const double ya = topA + panel * (1 - s->WinRate());
        o << "stroke none fill '" << (under ? "#d32f2f" : "#43a047") << "' rectangle " << x0 << "," << ya << " " << x1
          << "," << topA + panel << "\n";
        // Without a win the share is 0, so this bar has no height and only the empty slot shows.
        const double yb = topB + panel * (1 - spareShare(level, *s));
        o << "stroke none fill '#fb8c00' rectangle " << x0 << "," << yb << " " << x1 << "," << topB + panel << "\n";
        if (under) {
            // Labels of neighbouring levels go on alternate lines so they do not run together.
            labelLine = x0 - lastLabel < 30 ? 1 - labelLine : 0;
            // Remembers the last label drawn, not the last level, so levels that meet their bar do
            // not affect the alternation. With slots 5 wide, failing levels 40, 41 and 42 go on
            // the upper, lower and upper line.
            lastLabel = x0;
            o << "stroke none fill '#d32f2f' text " << x0 - 6 << "," << topA + panel + 16 + 15 * labelLine << " '"
              << level << "'\n";
        }
    }
    // The other skills: a tick a level in each panel.
    for (size_t k = 1; k < run.skills.size(); ++k) {
        // Stroke settings stay in force in MVG until changed, so one line here covers all of this
        // skill's ticks.
        o << "stroke '" << tickColours[(k - 1) % 2] << "' stroke-width 2 fill none\n";
        for (int level = run.first; level <= run.last; ++level) {
            const SkillStats* s = stats(level, run.skills[k]);
            if (!s) continue;
            // Ticks span the whole slot, unlike the bars, so neighbouring levels with equal rates
            // join into a continuous line.
            const double x0 = left + (level - run.first) * w, x1 = x0 + w;
            const double ya = topA + panel * (1 - s->WinRate());
            o << "line " << x0 << "," << ya << " " << x1 << "," << ya << "\n";
            // No wins means no median, so the lower tick is left out; drawn at 0 it would look
            // like wins with nothing to spare.
            if (s->wins) {
                const double yb = topB + panel * (1 - spareShare(level, *s));
                o << "line " << x0 << "," << yb << " " << x1 << "," << yb << "\n";
            }
        }
        // Puts the width back, or the next skill's settings aside, everything drawn later would
        // keep the thick stroke.
        o << "stroke-width 1\n";
    }
    // Each level's bar: 99 % for 1–20, 90 % after, dashed.
    o << "stroke '#b71c1c' fill none\n";
    for (int level = run.first; level <= run.last; ++level) {
        const double y = topA + panel * (1 - (level <= 20 ? 0.99 : 0.90));
        const double x0 = left + (level - run.first) * w;
        // Drawing only the even levels' slots makes the dashes: one slot drawn, one left open.
        if (level % 2 == 0) o << "line " << x0 << "," << y << " " << x0 + w << "," << y << "\n";
    }
    std::string others;
    // Builds the legend's tail from the second skill on; with a single skill it stays empty and
    // the titles mention only bars.
    for (size_t k = 1; k < run.skills.size(); ++k)
        others += std::string(", ") + (k == 1 ? "blue" : "purple") + " ticks " + run.skills[k];
    o << "stroke none fill '#212121' font-size 17 text " << left << "," << topA - 14 << " 'Win rate by level — bars "
      << main << " (red: under its bar, dashed: 99 % for levels 1–20, 90 % after)" << others << "'\n";
    // Sets no colour or size of its own: it relies on the fill and font size from the title above,
    // so the two must stay in this order.
    o << "text " << left << "," << topB - 14 << " 'Moves left at a win, as a share of the level’s moves (median) — bars "
      << main << others << "'\n";
    return o.str();
}

}  // namespace report
