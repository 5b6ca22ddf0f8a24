// level-report: the bot plays every level for a set of seeds on all cores,
// and the results are written to docs/levels/: report.md (the table),
// report.csv and report.json (the numbers, per level and skill),
// difficulty.png (win rate and moves spare by level) and atlas.png (every
// field as drawn by the game, one world of 30 levels a row).
//
//   level-report [--game PATH] [--assets DIR] [--out DIR] [--levels A-B] [--seeds N]
//                [--first-seed S] [--skills standard,easy,strong] [--jobs N] [--no-atlas]
//
// The seeds are S to S+N-1 (S is 1 unless given): tuning the levels on one
// set of seeds and reporting on another keeps the report honest.
//
// The first skill is the one the report's bars count. Needs ImageMagick
// (convert, montage) for the two pictures.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "LevelFacts.h"
#include "Runs.h"
#include "Summary.h"
#include "Writers.h"

namespace {

namespace fs = std::filesystem;

// Returns 2 so that main can pass it straight on as the exit code, which keeps a bad command line
// apart from the 1 given for failed games or output.
int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "level-report: %s\nusage: level-report [--game PATH] [--assets DIR] [--out DIR] [--levels A-B] "
                 "[--seeds N] [--first-seed S] [--skills standard,easy,strong] [--jobs N] [--no-atlas]\n",
                 why.c_str());
    return 2;
}

// A path that cannot be opened leaves the stream failed, so the insertion does nothing and the
// result is false.
bool Write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Takes the first field of /proc/loadavg, the one-minute average. main calls this before any game
// starts, so the figure shows what else the machine was doing; where the file cannot be read, the
// load is left blank.
std::string HostLine(unsigned jobs) {
    std::string load;
    std::ifstream in("/proc/loadavg");
    in >> load;
    return std::to_string(std::thread::hardware_concurrency()) + " cores, load average " + load + " at the start, " +
           std::to_string(jobs) + " games at a time";
}

// The atlas: every field after its intro, drawn by the game in a window so
// tall that the camera shows the whole field with its top row at the same
// height every time; the band holding the field is cut out and labelled,
// 30 to a row (a world a row).
bool Atlas(const std::string& game, const std::string& assets, const fs::path& work, const fs::path& out, int first,
           int last, unsigned jobs) {
    std::vector<std::string> cmds;
    for (int l = first; l <= last; ++l) {
        // Each level gets its own data directory, so games running side by side do not share saved
        // state.
        const fs::path dir = work / ("atlas" + std::to_string(l));
        fs::create_directories(dir / "data");
        const std::string shot = (work / ("field" + std::to_string(l) + ".png")).string();
        std::string cmd = report::Quoted(game) + " --headless --no-tutorials --level " + std::to_string(l) +
                          " --window 270x1800 --frames 700 --screenshot " + report::Quoted(shot) + "@700 --data-dir " +
                          report::Quoted((dir / "data").string());
        if (!assets.empty()) cmd += " --assets " + report::Quoted(assets);
        // The redirect silences the game alone, and && runs convert only after the game exits with
        // 0. The 270x520 band shrinks to 64 pixels wide, about 123 high, gets its level number
        // underneath, and replaces the screenshot under the same name.
        cmd += " >/dev/null 2>&1 && convert " + report::Quoted(shot) +
               " -crop 270x520+0+310 +repage -resize 64x -background '#14142a' -fill white -font DejaVu-Sans "
               "-pointsize 12 label:'" + std::to_string(l) + "' -gravity center -append " + report::Quoted(shot);
        cmds.push_back(cmd);
    }
    // Shared by the workers: each next++ hands out a different index, so every command runs once
    // and a free worker takes the next one whatever the others are doing.
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < cmds.size(); i = next++)
                if (!report::Shell(cmds[i])) ++failed;
        });
    // The workers hold references to cmds, next and failed, so they must all end before failed is
    // read and before these locals go away.
    for (std::thread& t : pool) t.join();
    // One missing picture stops the atlas here, since the montage below names every field in the
    // range.
    if (failed) {
        std::fprintf(stderr, "level-report: %d field pictures failed\n", failed.load());
        return false;
    }
    std::string list;
    // Built from the level numbers rather than from the order in which the workers finished, so
    // the tiles come out in level order.
    for (int l = first; l <= last; ++l) list += " " + report::Quoted((work / ("field" + std::to_string(l) + ".png")).string());
    // Rows are filled from the first level asked for: 1-300 gives ten rows, while 15-60 would
    // start with a row of 15 to 44. Reducing to 200 colours fits the 256-entry palette of PNG8.
    return report::Shell("montage" + list + " -tile 30x -geometry +2+2 -background '#0b0b18' " +
                         report::Quoted((work / "atlas-full.png").string()) + " && convert " +
                         report::Quoted((work / "atlas-full.png").string()) + " -colors 200 PNG8:" +
                         report::Quoted((out / "atlas.png").string()));
}

}  // namespace

int main(int argc, char** argv) {
    // The default game sits one directory above the tool's own: build/tools/level-report looks for
    // build/lanternpop. --game replaces it.
    std::string game = (fs::path(argv[0]).parent_path().parent_path() / "lanternpop").string();
    std::string assets, outDir = "docs/levels", skillsText = "standard,easy,strong";
    int first = 1, last = 300, seeds = 5, firstSeed = 1;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one worker.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool atlas = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The one option without a value, so it is handled before the check that a value follows.
        if (a == "--no-atlas") {
            atlas = false;
            continue;
        }
        if (i + 1 >= argc) return Usage("missing value after " + a);
        const std::string v = argv[++i];
        if (a == "--game") {
            game = v;
        } else if (a == "--assets") {
            assets = v;
        } else if (a == "--out") {
            outDir = v;
        } else if (a == "--levels") {
            if (std::sscanf(v.c_str(), "%d-%d", &first, &last) != 2 || first < 1 || last < first)
                return Usage("--levels wants A-B");
        } else if (a == "--seeds") {
            // atoi yields 0 for text that is not a number, so the range check below turns that
            // away too.
            seeds = std::atoi(v.c_str());
            if (seeds < 1) return Usage("--seeds wants a positive number");
        } else if (a == "--first-seed") {
            firstSeed = std::atoi(v.c_str());
            if (firstSeed < 1) return Usage("--first-seed wants a positive number");
        } else if (a == "--skills") {
            skillsText = v;
        } else if (a == "--jobs") {
            // The floor is applied while the value is still signed; casting -1 first would ask for
            // billions of workers.
            jobs = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
        } else {
            return Usage("unknown option " + a);
        }
    }
    if (!fs::exists(game)) return Usage("no game binary at " + game + " (give --game)");
    report::RunInfo run;
    run.first = first, run.last = last, run.seeds = seeds, run.jobs = jobs;
    // Splits at commas: for "easy,strong" at goes 0, 5, 12 and stops past the length of 11.
    // Because the test is <=, an empty list or a trailing comma yields an empty name and is
    // refused, so run.skills has at least one entry and front() below is valid.
    for (size_t at = 0; at <= skillsText.size();) {
        const size_t comma = std::min(skillsText.find(',', at), skillsText.size());
        const std::string s = skillsText.substr(at, comma - at);
        if (s != "easy" && s != "standard" && s != "strong") return Usage("unknown skill \"" + s + "\"");
        run.skills.push_back(s);
        at = comma + 1;
    }
    run.host = HostLine(jobs);

    // This fallback serves only the reading of level facts; the game is still handed assets as
    // given, and Atlas leaves out --assets when it is empty.
    const std::string assetRoot = assets.empty() ? std::string(LP_SOURCE_ASSETS) : assets;
    std::vector<report::LevelFacts> facts;
    for (int l = first; l <= last; ++l) facts.push_back(report::ReadLevel(assetRoot, l));

    std::vector<report::Game> games;
    // Games are listed by level, then skill, then seed. The defaults make 300 x 3 x 5 = 4500
    // games.
    for (int l = first; l <= last; ++l)
        for (const std::string& s : run.skills)
            for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
                report::Game g;
                g.level = l, g.seed = seed, g.skill = s;
                games.push_back(g);
            }
    // The process id keeps two reports running at once out of each other's scratch files.
    const fs::path work = fs::temp_directory_path() / ("level-report-" + std::to_string(::getpid()));
    const auto start = std::chrono::steady_clock::now();
    std::printf("%zu games (levels %d-%d, %d seeds, %zu skills) on %u workers\n", games.size(), first, last, seeds,
                run.skills.size(), jobs);
    report::RunAll(game, assets, work, games, jobs, [&](size_t done) {
        if (done % 100 == 0 || done == games.size()) std::fprintf(stderr, "  %zu/%zu\n", done, games.size());
    });
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int failed = 0;
    for (const report::Game& g : games) {
        if (!g.ok) {
            ++failed;
            // Only the two numbers go through the fixed buffer, at most 35 characters; skill and
            // error are appended as strings, so their length does not matter.
            char head[64];
            std::snprintf(head, sizeof head, "level %d seed %d ", g.level, g.seed);
            run.failures.push_back(std::string(head).append(g.skill).append(": ").append(g.error));
            std::fprintf(stderr, "%s\n", run.failures.back().c_str());
        }
        // Failures are gathered for every skill, but these totals cover the first skill alone.
        if (g.skill == run.skills.front()) {
            run.evaluations += g.evaluations;
            run.thinkSeconds += g.thinkSeconds;
            run.shots += g.shots;
            run.mispredicted += g.mispredicted;
        }
    }
    const report::Table table = report::Summarise(games);

    std::error_code ec;
    // With ec no exception is thrown; a directory that could not be made shows up as a failed
    // Write below.
    fs::create_directories(outDir, ec);
    const fs::path out(outDir);
    bool ok = Write(out / "report.md", report::Markdown(facts, table, run)) &&
              Write(out / "report.csv", report::Csv(facts, table, run)) &&
              Write(out / "report.json", report::JsonText(facts, table, run));
    const fs::path mvg = work / "difficulty.mvg";
    fs::create_directories(work, ec);
    // The earlier ok stands last, so the chart is still attempted after a report file failed, and
    // that failure is kept. The atlas line below does the same.
    ok = Write(mvg, report::ChartMvg(facts, table, run, 1800, 720)) &&
         report::Shell("convert -font DejaVu-Sans -size 1800x720 mvg:" + report::Quoted(mvg.string()) + " " +
                       report::Quoted((out / "difficulty.png").string())) &&
         ok;
    if (atlas) ok = Atlas(game, assets, work, out, first, last, jobs) && ok;
    // Must come after the chart and the atlas, which both keep their intermediate files in work.
    fs::remove_all(work, ec);
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto low20 = report::Lowest(table, run.skills.front(), 1, 20);
    const auto lowAll = report::Lowest(table, run.skills.front(), first, last);
    std::printf("games took %.0f s, everything %.0f s; lowest %s win rate 1-20: %.0f %% (level %d), all: %.0f %% "
                "(level %d); %d games failed\n",
                run.seconds, total, run.skills.front().c_str(), 100 * low20.first, low20.second, 100 * lowAll.first,
                lowAll.second, failed);
    if (!ok) std::fprintf(stderr, "level-report: some output could not be written\n");
    // Failed games do not stop the report from being written, but they still make the exit code 1.
    return ok && failed == 0 ? 0 : 1;
}
