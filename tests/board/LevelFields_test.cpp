// The game itself, run headless on every shipped level: its state dump lists
// exactly the bubbles of the level's document, in document order, at their
// cells, with random classes resolved to one of their allowed colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "board/MapData.h"
#include "common/TempDir.h"
#include "platform/Json.h"
#include "platform/Resources.h"

namespace {

// The position in this table is the class number that indexes MapData::randomlist, so the order
// must not change: 27 is class 0, 50 is class 2 and 61 is class 12. Code 51 is not among them.
const int kRandomCodes[13] = {27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};

// Gives -1 for a code that is not random, which Compare uses to choose its case.
int RandomClass(int code) {
    for (int i = 0; i < 13; ++i)
        if (kRandomCodes[i] == code) return i;
    return -1;
}

// cls must be a real class: -1 cast to size_t becomes huge and at() throws, so callers test for >=
// 0 first.
bool Allowed(const MapData& map, int cls, int colour) {
    const auto& list = map.randomlist.at(static_cast<size_t>(cls));
    return std::find(list.begin(), list.end(), colour) != list.end();
}

// Compares one level's dump with its document; returns the first difference, or "".
std::string Compare(int level, const MapData& map, const lp::JsonValue& dump) {
    const std::string tag = "level " + std::to_string(level) + ": ";
    if (dump["level"].AsInt(-1) != level) return tag + "dump names level " + std::to_string(dump["level"].AsInt(-1));
    if (dump["mode"].AsInt(-1) != 0) return tag + "not in puzzle mode";
    const lp::JsonValue& board = dump["board"];
    const lp::JsonValue& geo = dump["geometry"];
    if (!board.IsObject() || !geo.IsObject()) return tag + "no board or geometry in the dump";
    if (board["mapSizeY"].AsInt(-1) != map.mapSizeY) return tag + "mapSizeY differs";
    // A top row of 8 gives 13 array rows: rows 8 down to 0, plus four below.
    if (board["lengthY"].AsInt(-1) != map.mapSizeY + 5) return tag + "lengthY is not mapSizeY + 5";
    const auto& bubbles = board["bubbles"].Items();
    // Entries are paired by index below, so the counts have to agree first.
    if (bubbles.size() != map.bubbleData.size())
        return tag + std::to_string(bubbles.size()) + " bubbles, the document has " +
               std::to_string(map.bubbleData.size());
    const double R = geo["R"].AsNumber(), H = geo["H"].AsNumber();
    const double bx = geo["board"]["x"].AsNumber(), by = geo["board"]["y"].AsNumber();
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const auto& d = map.bubbleData[i];
        const lp::JsonValue& b = bubbles[i];
        const int x = d[0], y = d[1], kind = d[2], sub = d[3], value = d[4];
        // The fallback is -99 because -1 is an ordinary sub type or value in a document, and a
        // missing field would pass unnoticed.
        const int id = b["ID"].AsInt(-99), dv = b["dataValue"].AsInt(-99);
        const std::string at = tag + "entry " + std::to_string(i) + " (kind " + std::to_string(kind) + "): ";
        if (b["x"].AsInt(-99) != x || b["y"].AsInt(-99) != y) return at + "placed at another cell";
        if (b["subID"].AsInt(-99) != sub) return at + "subID differs";
        // In C++ -1 % 2 is -1, so a plain comparison with 1 would miss negative odd rows. Adding 2
        // and taking the remainder again gives 1 for them.
        const bool shifted = ((y % 2) + 2) % 2 == 1;
        // For cell (3, 5) under a top row of 8, the bubble is expected at bx + 3.5 R and by - 3 H.
        const double wx = bx + R * x + (shifted ? R / 2 : 0), wy = by + H * (y - map.mapSizeY);
        // The dump rounds to 4 decimals.
        if (std::fabs(b["wx"].AsNumber() - wx) > 2e-3 || std::fabs(b["wy"].AsNumber() - wy) > 2e-3)
            return at + "world position is not its cell's";
        const int kindClass = RandomClass(kind), valueClass = RandomClass(value);
        // A random kind settles the ID and leaves the value alone. Kind 28 is class 1, so the ID
        // must be one of randomlist[1] while dataValue stays as written.
        if (kindClass >= 0) {
            if (!Allowed(map, kindClass, id)) return at + "resolved to colour " + std::to_string(id) + ", not allowed";
            if (dv != value) return at + "value changed with a random kind";
        } else if (kind == 26) {
            // Kind 26 loses its own number as ID: the dump shows a colour from 0 to 3, and 26
            // moves to dataValue, replacing the document's value.
            if (id < 0 || id > 3 || dv != 26) return at + "morph bubble is not a colour 0-3 carrying 26";
        } else {
            // Any other kind keeps its ID. Its value may still be a random code, and is then
            // checked against that class; a value such as 51 must come through unchanged.
            if (id != kind) return at + "kind became " + std::to_string(id);
            if (valueClass >= 0 ? !Allowed(map, valueClass, dv) : dv != value)
                return at + "value became " + std::to_string(dv);
        }
        // Kinds 5, 6, 7 and 8 give the bits 1, 2, 4 and 8; every other kind must have 0.
        const int bit = kind >= 5 && kind <= 8 ? 1 << (kind - 5) : 0;
        if (b["effectID"].AsInt(-1) != bit) return at + "effectID " + std::to_string(b["effectID"].AsInt(-1));
    }
    return "";
}

// Single quotes make the shell take a path with spaces as one argument.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    q += s;
    q += "'";
    return q;
}

// One run's file in the temp folder (appending keeps GCC 12's -Wrestrict quiet).
std::string Name(const char* prefix, int level, const char* suffix) {
    std::string n = prefix;
    n += std::to_string(level);
    n += suffix;
    return n;
}

}  // namespace

// Worker threads only start the game and store its exit status. All reading and checking happens
// on the main thread after the join, when every output file is complete.
TEST(LevelFields, EveryShippedLevelShowsExactlyItsDocument) {
    constexpr int kLevels = 300;
    lp::test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string assets = lp::Resources::Root();

    // Slot 0 is unused, so a level is its own index. Each level's slot is written by just one
    // worker, which is why no lock is needed.
    std::vector<int> status(kLevels + 1, -1);
    std::atomic<int> next{1};
    // hardware_concurrency may return 0 when the count is unknown; the result is held between 2
    // and 8.
    const unsigned workers = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            // The atomic increment hands each level to one worker. A worker stops on drawing a
            // number above 300, so next ends beyond kLevels.
            for (int level; (level = next++) <= kLevels;) {
                std::string cmd = Quoted(LP_BINARY);
                cmd += " --headless --frames 5 --level " + std::to_string(level);
                cmd += " --assets " + Quoted(assets);
                // Data folder, dump and error file all carry the level number, so runs going on at
                // the same time do not overwrite each other.
                cmd += " --data-dir " + Quoted(dir / Name("data", level, ""));
                cmd += " --dump-state " + Quoted(dir / Name("s", level, ".json"));
                cmd += " >/dev/null 2>" + Quoted(dir / Name("err", level, ""));
                status[static_cast<size_t>(level)] = std::system(cmd.c_str());
            }
        });
    for (auto& t : pool) t.join();

    int failures = 0;
    // Gives up after ten failed levels to keep the report readable. The log check at the end of
    // the loop does not add to that count.
    for (int level = 1; level <= kLevels && failures < 10; ++level) {
        const std::string stderrText = dir.Read(Name("err", level, ""));
        if (status[static_cast<size_t>(level)] != 0) {
            ADD_FAILURE() << "level " << level << ": exit status " << status[static_cast<size_t>(level)] << "\n"
                          << stderrText;
            ++failures;
            continue;
        }
        // The expected side is loaded here from the same assets folder that was passed to the
        // child process.
        MapData map;
        map.LoadData(level);
        lp::JsonValue dump;
        std::string error;
        if (!lp::Json::Parse(dir.Read(Name("s", level, ".json")), dump, error)) {
            ADD_FAILURE() << "level " << level << ": dump is not JSON: " << error;
            ++failures;
            continue;
        }
        const std::string diff = Compare(level, map, dump);
        if (!diff.empty()) {
            ADD_FAILURE() << diff;
            ++failures;
        }
        // Leaving off the first letter matches both "Error" and "error".
        EXPECT_EQ(stderrText.find("rror"), std::string::npos) << "level " << level << " logged:\n" << stderrText;
    }
}

TEST(LevelFields, OnlyARunStartedOnABrokenLevelEndsWithAnError) {
    // Only level 1 exists: the cache names every missing level, level 1 still
    // plays, and a run started on level 2 says why it cannot open instead of
    // showing an empty scene.
    lp::test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    lp::test::WriteText(dir / "assets/levels/json/Level_1_1.json",
                        lp::test::ReadText(lp::Resources::Root() + "/levels/json/Level_1_1.json"));
    // All runs share one folder, and each overwrites the error file, so its text must be read
    // before the next run.
    const auto run = [&](int level) {
        std::string cmd = Quoted(LP_BINARY);
        cmd += " --headless --frames 5 --level " + std::to_string(level) + " --assets " + Quoted(dir / "assets");
        cmd += " --data-dir " + Quoted(dir / "data");
        cmd += " --dump-state " + Quoted(dir / "s.json");
        cmd += " >/dev/null 2>" + Quoted(dir / "err");
        return std::system(cmd.c_str());
    };
    // A clean exit together with a logged fault for level 2: a broken level elsewhere must not
    // stop the one being played.
    EXPECT_EQ(run(1), 0);
    std::string err = dir.Read("err");
    EXPECT_NE(err.find("level 2 (levels/json/Level_1_2)"), std::string::npos) << err;

    EXPECT_NE(run(2), 0);
    err = dir.Read("err");
    EXPECT_NE(err.find("level 2 could not be loaded"), std::string::npos) << err;
}
