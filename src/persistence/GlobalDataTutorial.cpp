// The tutorial list: every value is JSON text ("3", "true", "0.5").

#include <cstdlib>
#include <string>

#include "persistence/GlobalData.h"
#include "platform/JsonDocument.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

std::string Text(const lp::JsonView& obj, std::string_view key) {
    auto v = obj.Find(key);
    return v ? std::string(v->AsString()) : std::string();
}

int Int(const lp::JsonView& obj, std::string_view key) { return std::atoi(Text(obj, key).c_str()); }

float Float(const lp::JsonView& obj, std::string_view key) {
    // strtof follows the C locale, which the game never changes: "." is the decimal point.
    return std::strtof(Text(obj, key).c_str(), nullptr);
}

bool Bool(const lp::JsonView& obj, std::string_view key) {
    std::string t = Text(obj, key);
    for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return t == "true";
}

TutorialArrowItem ParseTutorialArrow(const lp::JsonView& a) {
    TutorialArrowItem arrow;
    arrow.direction = static_cast<Direction>(Int(a, "@direction"));
    arrow.hudAnchor = Text(a, "@HUDAnchor");
    arrow.hudSUIButtonOverride = Text(a, "@HUDSUIButtonOverride");
    arrow.xloc = Float(a, "@xloc");
    arrow.yloc = Float(a, "@yloc");
    return arrow;
}

}  // namespace

void GlobalData::LoadTutorial() {
    if (!lstTutorial.empty()) return;
    std::string text;
    // A build without tutorials ships no list; there is nothing to read then.
    if (!lp::Resources::LoadText("TutorialList", text)) return;
    lp::JsonDocument doc;
    std::string error;
    if (!doc.Parse(text, error)) {
        lp::Log::Error("TutorialList: " + error);
        return;
    }
    auto list = doc.Root().Find("TutorialList");
    auto steps = list ? list->Find("Tutorial") : std::nullopt;
    if (!steps || !steps->IsArray()) {
        lp::Log::Error("TutorialList: no \"TutorialList\".\"Tutorial\" array");
        return;
    }
    for (const lp::JsonView& s : steps->Items()) {
        TutorialItem item;
        item.tutorialAppear = static_cast<TutorialAppear>(Int(s, "@tutorialAppear"));
        item.dismissMethod = static_cast<DismissMethod>(Int(s, "@dismissMethod"));
        item.world = Int(s, "@world");
        item.level = Int(s, "@level");
        item.xloc = Float(s, "@xloc");
        item.yloc = Float(s, "@yloc");
        item.showOnce = Bool(s, "@showsOnce");
        item.disableGameInput = Bool(s, "@disableGameInput");
        item.fillSnake = Bool(s, "@fillSnake");
        item.fillHorz = Bool(s, "@fillHorz");
        item.fillBomb = Bool(s, "@fillBomb");
        item.fillFirework = Bool(s, "@fillFirework");
        item.text = Text(s, "@text");
        item.useArtTemplate = Text(s, "@useArtPrefab");
        item.sui = Text(s, "@sui");
        if (auto arrows = s.Find("TutorialArrow")) {
            if (arrows->IsArray()) {
                for (const lp::JsonView& a : arrows->Items()) item.tutorialArrows.push_back(ParseTutorialArrow(a));
            } else if (arrows->IsObject()) {
                item.tutorialArrows.push_back(ParseTutorialArrow(*arrows));
            }
        }
        lstTutorial.push_back(std::move(item));
    }
}
