/*
 * Assembles the state text from a few engine members followed by those of the registered
 * providers. Register and Unregister edit one shared list, and Build walks it in order, calling
 * each provider that is still set.
 */
#include "platform/StateDump.h"

#include <vector>

#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/TapControls.h"
#include "platform/Time.h"

namespace lp {
namespace {
std::vector<std::pair<std::string, StateDump::Provider>> g_providers;
}

void StateDump::Register(const std::string& key, Provider provider) {
    for (auto& p : g_providers)
        if (p.first == key) {
            p.second = std::move(provider);
            return;
        }
    g_providers.emplace_back(key, std::move(provider));
}

void StateDump::Unregister(const std::string& key) {
    // The entry stays with an empty function, so registering the key again puts the member back in
    // its old place.
    for (auto& p : g_providers)
        if (p.first == key) p.second = nullptr;
}

std::string StateDump::Build() {
    JsonWriter w;
    w.BeginObject();
    w.Key("scene").String(SceneManager::ActiveSceneName());
    w.Key("frame").Int(Time::frameCount());
    w.Key("controls").BeginArray();
    for (const std::string& name : TapControls::Visible()) w.String(name);
    w.EndArray();
    // Where each control is, in window pixels from the top left (as input scripts give them).
    w.Key("controlsAt").BeginObject();
    for (const std::string& name : TapControls::Visible()) {
        Vector2 p;
        // A control without a position is listed in "controls" but left out here.
        if (!TapControls::Find(name, p)) continue;
        // Flips y to count from the top: at height 960, a y of 900 becomes 60. Fractions are cut
        // off.
        w.Key(name).BeginArray().Int(static_cast<int64_t>(p.x)).Int(static_cast<int64_t>(Screen::height() - p.y)).EndArray();
    }
    w.EndObject();
    for (auto& [key, fn] : g_providers) {
        if (!fn) continue;
        // Each provider writes to its own writer, so the key is added only once there is a value
        // to go with it.
        JsonWriter member;
        if (fn(member) && !member.Text().empty()) w.Key(key).Raw(member.Text());
    }
    w.EndObject();
    return w.Text() + "\n";
}

void StateDump::Clear() { g_providers.clear(); }

}  // namespace lp
