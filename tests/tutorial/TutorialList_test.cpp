// Reading the tutorial list, and the shipped list against the shipped levels.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/BubbleTemplateManager.h"
#include "persistence/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "scenes/ClassWideState.h"

namespace {

// Steps go in as raw JSON text with their commas already in place, so a test can pass one step,
// several, or an item that is no step at all.
std::string Doc(const std::string& steps) { return R"({"TutorialList":{"Tutorial":[)" + steps + "]}}"; }

// The switches mix TRUE, False and tRuE, and xloc is negative, so a sloppy reader shows up. Other
// cases are made by editing this text, so the exact spelling of each member and the closing brace
// at the very end matter.
const std::string kGood =
    R"({"@tutorialAppear":"1","@dismissMethod":"12","@world":"2","@level":"10","@xloc":"-1.25","@yloc":"0.5",)"
    R"("@showsOnce":"TRUE","@disableGameInput":"False","@fillSnake":"true","@fillHorz":"tRuE","@fillBomb":"false",)"
    R"("@fillFirework":"FALSE","@text":"tutorial_1_10_1","@useArtPrefab":"","@sui":"RainbowBubble"})";

std::string With(const std::string& member) {
    // kGood with one more member (a later duplicate is not looked at, so replace instead).
    std::string s = kGood;
    // The last character is the closing brace, so inserting at size() - 1 puts the new member just
    // inside the object.
    s.insert(s.size() - 1, "," + member);
    return s;
}

// Changes the first match only. If from does not occur, find gives npos and replace throws
// std::out_of_range, so a case that no longer matches kGood fails instead of quietly testing an
// unbroken step.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

// A file that cannot be opened gives an empty string and no error here, so any complaint has to
// come from parsing the result.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::string kAssets = std::string(LP_TEST_DATA) + "/../../assets/";

}  // namespace

TEST(TutorialList, AWellFormedStepReadsEveryMember) {
    std::vector<std::string> errors;
    auto steps = GlobalData::ParseTutorialList(Doc(kGood), errors);
    // The message is evaluated only when the check fails, and then errors holds at least one line,
    // so front() is valid.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(steps.size(), 1u);
    const TutorialItem& s = steps[0];
    // The list writes enum values as numbers in text: "1" is afterFirstThrow and "12" is
    // laternToFill.
    EXPECT_EQ(s.tutorialAppear, TutorialAppear::afterFirstThrow);
    EXPECT_EQ(s.dismissMethod, DismissMethod::laternToFill);
    EXPECT_EQ(s.world, 2);
    EXPECT_EQ(s.level, 10);
    EXPECT_FLOAT_EQ(s.xloc, -1.25f);
    EXPECT_FLOAT_EQ(s.yloc, 0.5f);
    // Booleans in any case.
    EXPECT_TRUE(s.showOnce);
    EXPECT_FALSE(s.disableGameInput);
    EXPECT_TRUE(s.fillSnake);
    EXPECT_TRUE(s.fillHorz);
    EXPECT_FALSE(s.fillBomb);
    EXPECT_FALSE(s.fillFirework);
    EXPECT_EQ(s.text, "tutorial_1_10_1");
    EXPECT_EQ(s.sui, "RainbowBubble");
    // kGood has no TutorialArrow member, which must read as an empty list and not as an error.
    EXPECT_TRUE(s.tutorialArrows.empty());
}

// Both shapes must end up as a vector: a bare object as one arrow, an array as one arrow per item,
// in order. Both parses append to the same errors vector, so one check covers them.
TEST(TutorialList, OneArrowObjectOrAnArrayOfThem) {
    const std::string a1 = R"({"@direction":"3","@HUDAnchor":"BottomLeft","@HUDSUIButtonOverride":"x","@xloc":"1.5","@yloc":"-2"})";
    const std::string a2 = R"({"@direction":"1","@xloc":"0","@yloc":"0.25"})";
    std::vector<std::string> errors;
    auto one = GlobalData::ParseTutorialList(Doc(With("\"TutorialArrow\":" + a1)), errors);
    auto many = GlobalData::ParseTutorialList(Doc(With("\"TutorialArrow\":[" + a1 + "," + a2 + "]")), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(one[0].tutorialArrows.size(), 1u);
    EXPECT_EQ(one[0].tutorialArrows[0].direction, Direction::right);
    EXPECT_EQ(one[0].tutorialArrows[0].hudAnchor, "BottomLeft");
    EXPECT_FLOAT_EQ(one[0].tutorialArrows[0].xloc, 1.5f);
    ASSERT_EQ(many[0].tutorialArrows.size(), 2u);
    EXPECT_EQ(many[0].tutorialArrows[1].direction, Direction::down);
    EXPECT_FLOAT_EQ(many[0].tutorialArrows[1].yloc, 0.25f);
}

// Each case spoils one member of a step and puts that step between two sound ones. Only the middle
// one may be lost, with a single log line that leads an editor of the list to the mistake.
TEST(TutorialList, ABrokenStepIsNamedAndLeftOutTheOthersKept) {
    struct Case {
        const char* what;
        std::string step;
        const char* member;  // the member the log line must name
    };
    // Replace spoils a member kGood has; With adds an arrow, as kGood has none to spoil. A
    // sensible value of the wrong JSON type is broken too: "@world":2 is refused because numbers
    // must be written as text. A bad arrow costs the whole step, not just the arrow.
    const Case cases[] = {
        {"comma decimal", Replace(kGood, R"("-1.25")", R"("-1,25")"), "@xloc"},
        {"number not text", Replace(kGood, R"("@world":"2")", R"("@world":2)"), "@world"},
        {"bool not text", Replace(kGood, R"("@fillSnake":"true")", R"("@fillSnake":true)"), "@fillSnake"},
        {"word for a bool", Replace(kGood, R"("@fillBomb":"false")", R"("@fillBomb":"yes")"), "@fillBomb"},
        {"word for an int", Replace(kGood, R"("@level":"10")", R"("@level":"ten")"), "@level"},
        {"trailing junk", Replace(kGood, R"("@level":"10")", R"("@level":"10x")"), "@level"},
        {"unknown moment", Replace(kGood, R"("@tutorialAppear":"1")", R"("@tutorialAppear":"9")"), "@tutorialAppear"},
        {"unknown dismissal", Replace(kGood, R"("@dismissMethod":"12")", R"("@dismissMethod":"3")"), "@dismissMethod"},
        {"text not text", Replace(kGood, R"("@text":"tutorial_1_10_1")", R"("@text":["a"])"), "@text"},
        {"arrow not an object", With(R"("TutorialArrow":"up")"), "TutorialArrow"},
        {"arrow comma decimal", With(R"("TutorialArrow":[{"@direction":"0","@xloc":"0,5"}])"), "@xloc"},
        {"arrow direction number", With(R"("TutorialArrow":{"@direction":0})"), "@direction"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto steps = GlobalData::ParseTutorialList(Doc(kGood + "," + c.step + "," + kGood), errors);
        EXPECT_EQ(steps.size(), 2u) << c.what;
        // This has to be an ASSERT, because the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // The log counts steps from 1, so the middle one of three is "step 2".
        EXPECT_NE(errors[0].find("step 2"), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.member), std::string::npos) << c.what << ": " << errors[0];
    }
}

// When the outer shape is wrong there is no step to name, so the whole document yields one error.
// A lone object in place of the Tutorial array is refused, unlike a lone TutorialArrow.
TEST(TutorialList, AForeignDocumentGivesNoStepsAndSaysWhy) {
    const char* docs[] = {
        "not json",
        R"({"TutorialList":{"Tutorial":{"@text":"x"}}})",  // not an array
        R"({"TutorialList":{}})",
        R"({"Other":[]})",
    };
    for (const char* d : docs) {
        std::vector<std::string> errors;
        EXPECT_TRUE(GlobalData::ParseTutorialList(d, errors).empty()) << d;
        EXPECT_EQ(errors.size(), 1u) << d;
    }
    std::vector<std::string> errors;
    // A string among the step objects is handled like a broken step: it costs one error and its
    // neighbours survive.
    auto steps = GlobalData::ParseTutorialList(Doc(kGood + ",\"loose text\"," + kGood), errors);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(errors.size(), 1u);
}

// A missing member logs nothing, while one that is present but malformed drops the step. World
// stays 0, which no shipped step may have, since worlds count from 1.
TEST(TutorialList, AbsentMembersKeepTheirDefaults) {
    std::vector<std::string> errors;
    auto steps = GlobalData::ParseTutorialList(Doc(R"({"@text":"tutorial_2_1_1"})"), errors);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(steps[0].world, 0);
    EXPECT_FALSE(steps[0].fillBomb);
    EXPECT_EQ(steps[0].text, "tutorial_2_1_1");
}

// ---- The shipped list ----

namespace {

// Sets are enough because the checks ask only whether a code occurs, not how often. The fills are
// keyed by the JSON member name, @ included, and hold only members found in the file, so at()
// throws for an absent one.
struct LevelFacts {
    std::set<int> kinds, subTypes;
    std::map<std::string, double> fills;
};

// The file name holds the world and the place within it. Level 10 gives (10 + 9) / 10 = 1 and 9 %
// 10 + 1 = 10, so Level_1_10; level 11 gives Level_2_1.
LevelFacts Facts(int level) {
    const std::string path = kAssets + "levels/json/Level_" + std::to_string((level + 9) / 10) + "_" +
                             std::to_string((level - 1) % 10 + 1) + ".json";
    lp::JsonValue doc;
    std::string error;
    LevelFacts f;
    if (!lp::Json::Parse(ReadFile(path), doc, error)) {
        // ADD_FAILURE marks the test as failed but lets it run on, so one run can report several
        // unreadable levels.
        ADD_FAILURE() << path << ": " << error;
        return f;
    }
    const lp::JsonValue* l = doc.Find("Level");
    if (!l) return f;
    for (const char* k : {"@bombFill", "@horzFill", "@snakeFill", "@fireFill"})
        if (const lp::JsonValue* v = l->Find(k)) f.fills[k] = std::stod(v->AsString());
    if (const lp::JsonValue* bubbles = l->Find("Bubble"))
        for (const lp::JsonValue& b : bubbles->Items()) {
            f.kinds.insert(std::stoi(b.Find("@typeID")->AsString()));
            f.subTypes.insert(std::stoi(b.Find("@normalBubbleSubType")->AsString()));
        }
    return f;
}

// Undoes the split made in Facts: world 2, level 10 gives 1 * 10 + 10 = 20, and Facts(20) opens
// Level_2_10.
int LevelOf(const TutorialItem& s) { return (s.world - 1) * 10 + s.level; }

}  // namespace

// GoogleTest builds a new fixture object for each test, so the list and the level files are read
// afresh and no test sees another's changes to them.
class ShippedTutorials : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        steps = GlobalData::ParseTutorialList(ReadFile(kAssets + "TutorialList.json"), errors);
        // A broken shipped step is left out of steps, so it must be reported here; later checks
        // would not see it.
        for (const std::string& e : errors) ADD_FAILURE() << e;
        // Levels start at 1, which leaves 0 free to mean "no level" in FirstLevel.
        for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level) facts[level] = Facts(level);
    }
    /// The first level whose field or lanterns show the mechanic.
    int FirstLevel(const std::function<bool(const LevelFacts&)>& uses) const {
        // std::map walks its keys in ascending order, so the first match is the lowest level.
        for (const auto& [level, f] : facts)
            if (uses(f)) return level;
        return 0;
    }
    bool Carries(int level, const std::string& text) const {
        for (const TutorialItem& s : steps)
            if (LevelOf(s) == level && s.text == text) return true;
        return false;
    }
    // Kept in list order; the check on aiming and shooting relies on steps[0] being the first
    // entry.
    std::vector<TutorialItem> steps;
    std::map<int, LevelFacts> facts;
};

// Checks both directions: a key used by a step must exist among the texts, and each key listed
// below must be used by some step.
TEST_F(ShippedTutorials, EveryTextKeyExistsAndEveryTextWithWordsIsTaught) {
    // The text lookup belongs to a component, so a GameObject is needed. Shutdown and reset run
    // before it is created, and the second shutdown comes after the last use of tm.
    lp::Engine::Get().Shutdown();
    ClassWideState::ResetAll();
    auto* tm = lp::GameObject::Create("Templates")->AddComponent<BubbleTemplateManager>();
    std::set<std::string> used;
    for (const TutorialItem& s : steps) {
        // has_value tells a missing key from one whose text is empty; empty text is allowed for
        // picture steps.
        EXPECT_TRUE(tm->GetTutorialText(s.text).has_value()) << s.text;
        EXPECT_GE(s.world, 1);
        // Outside 1 to 10, LevelOf would be ambiguous: world 1, level 11 and world 2, level 1 both
        // give 11.
        EXPECT_TRUE(s.level >= 1 && s.level <= 10) << s.text;
        // A picture step shows a picture the scene draws; a text step has words.
        if (s.useArtTemplate.empty() && s.tutorialAppear != TutorialAppear::laternFill)
            EXPECT_FALSE(tm->GetTutorialText(s.text).value_or("").empty()) << s.text;
        used.insert(s.text);
    }
    for (const char* key : {"tutorial_1_1_1", "tutorial_1_1_2", "tutorial_1_2_1", "tutorial_1_2_2", "tutorial_1_2_3",
                            "tutorial_1_3_1", "tutorial_1_4_1", "tutorial_1_5_1", "tutorial_1_5_2", "tutorial_1_5_3",
                            "tutorial_1_6_1", "tutorial_1_7_1", "tutorial_1_7_2", "tutorial_1_8_1", "tutorial_1_8_2",
                            "tutorial_1_9_1", "tutorial_1_10_1", "tutorial_1_10_2", "tutorial_2_1_1", "tutorial_2_2_1",
                            "tutorial_2_3_1", "tutorial_2_4_2", "tutorial_2_5_1", "tutorial_2_5_2", "tutorial_2_6_1",
                            "tutorial_2_7_1", "tutorial_2_7_2", "tutorial_2_8_1", "tutorial_2_8_2", "tutorial_2_10_1",
                            "tutorial_3_1_1", "tutorial_3_2_1", "tutorial_4_1_1", "tutorial_5_1_1", "tutorial_6_1_1",
                            "tutorial_7_1_1", "tutorial_7_1_2", "tutorial_8_1_1", "tutorial_9_1_1", "tutorial_10_1_1",
                            "tutorial_22_1_1"})
        EXPECT_TRUE(used.count(key)) << key << " is taught nowhere";
    lp::Engine::Get().Shutdown();
}

// The expected level is not written down but computed from the level files, so moving a mechanic
// to an earlier level fails here until its step moves too.
TEST_F(ShippedTutorials, EachMechanicIsTaughtOnTheFirstLevelThatUsesIt) {
    // The codes are copied into a vector because the array behind an initializer_list is gone by
    // the time the returned predicate runs.
    auto kind = [](std::initializer_list<int> list) {
        return [codes = std::vector<int>(list)](const LevelFacts& f) {
            for (int c : codes)
                if (f.kinds.count(c)) return true;
            return false;
        };
    };
    auto sub = [](int code) { return [code](const LevelFacts& f) { return f.subTypes.count(code) != 0; }; };
    // at() makes a level file without this member an exception instead of a silent "not used".
    auto fill = [](const char* k) { return [k](const LevelFacts& f) { return f.fills.at(k) > 0; }; };
    // Counts the lanterns with a fill above zero. Fills of 0, 0, 5 and 3 give 2, which satisfies
    // fills(2) but not fills(3).
    auto fills = [](int n) {
        return [n](const LevelFacts& f) {
            int on = 0;
            for (const auto& [k, v] : f.fills) on += v > 0;
            return on >= n;
        };
    };
    struct Mechanic {
        const char* name;
        std::function<bool(const LevelFacts&)> uses;
        const char* text;
    };
    const Mechanic mechanics[] = {
        {"fire lantern", fill("@bombFill"), "tutorial_1_5_2"},
        {"vine lantern", fill("@snakeFill"), "tutorial_1_8_2"},
        {"water lantern", fill("@horzFill"), "tutorial_2_5_2"},
        {"sun lantern", fill("@fireFill"), "tutorial_2_8_2"},
        {"fire bubble", kind({5}), "tutorial_1_6_1"},
        {"water bubble", kind({6}), "tutorial_2_6_1"},
        {"vine bubble", kind({7}), "tutorial_1_9_1"},
        {"sun bubble", kind({8}), "tutorial_2_8_1"},
        {"metal", kind({10}), "tutorial_2_1_1"},
        {"spike", kind({11}), "tutorial_4_1_1"},
        {"frozen", kind({12}), "tutorial_3_1_1"},
        {"death", kind({13}), "tutorial_10_1_1"},
        {"bumper", kind({22, 23, 29, 30, 33, 34, 41, 42, 43}), "tutorial_5_1_1"},
        {"morph", kind({26}), "tutorial_6_1_1"},
        {"lock and chain", kind({16, 17, 18, 19, 20, 21, 35, 36, 37, 38, 39, 40, 44, 45, 46, 47, 48, 49}),
         "tutorial_7_1_1"},
        {"badboon", sub(14), "tutorial_8_1_1"},
        {"plus", sub(15), "tutorial_9_1_1"},
        {"cloud", kind({63}), "tutorial_10_2_1"},
        {"lantern drain", kind({64}), "tutorial_17_1_1"},
        {"gift", kind({65, 66, 67, 68}), "tutorial_13_1_1"},
        {"smoke", kind({72, 73, 76, 77}), "tutorial_17_2_1"},
        {"cannon", kind({78, 79, 80, 81, 82, 83}), "tutorial_15_1_1"},
        {"new colours", kind({69, 70}), "tutorial_22_1_1"},
    };
    for (const Mechanic& m : mechanics) {
        const int first = FirstLevel(m.uses);
        // Without this stop, a mechanic no level uses would go on to look for its step on level 0.
        ASSERT_GT(first, 0) << m.name << " is used by no shipped level";
        EXPECT_TRUE(Carries(first, m.text)) << m.name << " first appears on level " << first << " without " << m.text;
    }
    // What every level allows (kits, combining lanterns) is taught one thing
    // per level in the first levels; each such step's level has what it teaches.
    const Mechanic spread[] = {
        {"kits", sub(51), "tutorial_1_2_2"},
        {"two lanterns", fills(2), "tutorial_1_10_1"},
        {"three lanterns", fills(3), "tutorial_2_7_2"},
        {"four lanterns", fills(4), "tutorial_2_10_1"},
    };
    for (const Mechanic& m : spread) {
        // Without found, a text that no step carries would skip the checks in the loop and pass.
        bool found = false;
        for (const TutorialItem& s : steps) {
            if (s.text != m.text) continue;
            found = true;
            EXPECT_TRUE(m.uses(facts.at(LevelOf(s)))) << m.name << " taught on level " << LevelOf(s);
            // If the first level with two lanterns were 8, the step could sit no later than level
            // 13.
            EXPECT_LE(LevelOf(s), FirstLevel(m.uses) + 5) << m.name << " taught long after it first appears";
        }
        EXPECT_TRUE(found) << m.name;
    }
    // Aiming and shooting are taught on level 1, right after the start.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].text, "tutorial_1_1_1");
    EXPECT_EQ(LevelOf(steps[0]), 1);
    EXPECT_EQ(steps[0].tutorialAppear, TutorialAppear::afterReadyGo);
    EXPECT_EQ(steps[0].tutorialArrows.size(), 1u);
}

TEST_F(ShippedTutorials, BoosterStepsSitOnLevelsWhoseBarShowsTheirBooster) {
    std::set<std::string> seen;
    for (const TutorialItem& s : steps) {
        // An empty sui means that the step points at no booster.
        if (s.sui.empty()) continue;
        seen.insert(s.sui);
        EXPECT_FALSE(s.tutorialArrows.empty()) << s.sui << " points at its button";
        // The Dragon Egg's slot gives way to a counter-booster on levels with bad bubbles.
        if (s.sui == "DragonBubble") {
            const LevelFacts& f = facts.at(LevelOf(s));
            // These are the codes the mechanics table calls death, lantern drain and badboon.
            EXPECT_FALSE(f.kinds.count(13) || f.kinds.count(64) || f.subTypes.count(14)) << LevelOf(s);
        }
    }
    // Comparing whole sets catches both a booster that is never taught and a misspelt or
    // unexpected name.
    EXPECT_EQ(seen, (std::set<std::string>{"RainbowBubble", "PrecisionReticle", "BubbleQueue", "DragonBubble"}));
}

// The check runs one way: each lantern a step flags must have a fill above zero on its level, but
// the level may fill others too.
TEST_F(ShippedTutorials, LanternStepsNameTheLanternsTheirLevelFills) {
    for (const TutorialItem& s : steps) {
        if (s.dismissMethod != DismissMethod::laternToFill) continue;
        const LevelFacts& f = facts.at(LevelOf(s));
        const int level = LevelOf(s);
        if (s.fillBomb) EXPECT_GT(f.fills.at("@bombFill"), 0) << level;
        if (s.fillHorz) EXPECT_GT(f.fills.at("@horzFill"), 0) << level;
        if (s.fillSnake) EXPECT_GT(f.fills.at("@snakeFill"), 0) << level;
        if (s.fillFirework) EXPECT_GT(f.fills.at("@fireFill"), 0) << level;
        // A step with no flag set would skip the four checks above, so at least one is required.
        EXPECT_TRUE(s.fillBomb || s.fillHorz || s.fillSnake || s.fillFirework) << level;
    }
}
