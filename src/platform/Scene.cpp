/*
 * Keeps a registry of scenes and a queue of requested loads. LoadScene and LoadSceneAsync only add
 * to the queue through Queue; ProcessPending later picks what is due and calls LoadNow, which
 * destroys the old objects and runs the new scene's builder. A queued load points into the
 * registry, so scenes must be registered before loads are requested.
 */
#include "platform/Scene.h"

#include <exception>
#include <map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScenePause.h"

namespace lp {
namespace {

std::vector<SceneInfo> g_scenes;
std::string g_activeName;
int g_activeIndex = -1;

struct Pending {
    const SceneInfo* info = nullptr;
    std::shared_ptr<AsyncOperation> op;  // null for an immediate load
    int framesLeft = 0;
};
std::vector<Pending> g_pending;

// Background loads take this many frames before the switch.
constexpr int kAsyncFrames = 3;

}  // namespace

void SceneManager::Register(std::string name, int buildIndex, std::function<void()> build) {
    // A known name is replaced in place, so names stay unique and the entry keeps its position.
    for (auto& s : g_scenes)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.build = std::move(build);
            return;
        }
    g_scenes.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneInfo* SceneManager::Find(std::string_view name) {
    for (auto& s : g_scenes)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::Find(int buildIndex) {
    // -1 is the default for a scene without an index, so negative numbers match nothing.
    if (buildIndex < 0) return nullptr;
    for (auto& s : g_scenes)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

static bool Queue(const SceneInfo* info, std::string_view what, std::shared_ptr<AsyncOperation> op) {
    if (!info) {
        Log::Error("no scene " + std::string(what) + " in the build");
        return false;
    }
    // framesLeft matters only when op is set; a null op marks the load as immediate.
    g_pending.push_back({info, std::move(op), kAsyncFrames});
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    return Queue(Find(name), "named \"" + std::string(name) + "\"", nullptr);
}

bool SceneManager::LoadScene(int buildIndex) {
    return Queue(Find(buildIndex), "with build index " + std::to_string(buildIndex), nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    return Queue(Find(name), "named \"" + std::string(name) + "\"", op) ? op : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    return Queue(Find(buildIndex), "with build index " + std::to_string(buildIndex), op) ? op : nullptr;
}

const std::string& SceneManager::ActiveSceneName() { return g_activeName; }
int SceneManager::ActiveSceneBuildIndex() { return g_activeIndex; }

void SceneManager::LoadNow(const SceneInfo& info) {
    SceneInfo copy = info;  // the registry must not be touched by the builder meanwhile
    Engine::Get().DestroySceneObjects();
    // A pause belongs to the scene that was paused.
    ScenePause::Set(false);
    // Set before the builder runs, so code called from it already sees the new scene as active.
    g_activeName = copy.name;
    g_activeIndex = copy.buildIndex;
    BuildScope scope;
    if (!copy.build) return;
    // A builder that throws leaves what it built so far; the frame loop goes on.
    try {
        copy.build();
    } catch (const std::exception& e) {
        Log::Error("building scene \"" + copy.name + "\" threw: " + e.what());
    } catch (...) {
        Log::Error("building scene \"" + copy.name + "\" threw an unknown exception");
    }
}

void SceneManager::ProcessPending() {
    if (g_pending.empty()) return;
    // An immediate load wins over everything queued before it; otherwise the
    // oldest background load advances.
    for (size_t i = g_pending.size(); i-- > 0;) {
        if (!g_pending[i].op) {
            Pending p = g_pending[i];
            for (auto& q : g_pending)
                if (q.op) q.op->isDone = false;
            // Emptied before LoadNow, so a load requested by the builder stays queued for the next
            // call.
            g_pending.clear();
            LoadNow(*p.info);
            return;
        }
    }
    Pending& p = g_pending.front();
    if (p.framesLeft > 1) {
        --p.framesLeft;
        // With 3 frames, successive calls report 0.3, 0.6 and then 0.9 below, where the switch
        // happens.
        p.op->progress = 0.9f * (1.0f - static_cast<float>(p.framesLeft) / kAsyncFrames);
        return;
    }
    p.op->progress = 0.9f;
    // The held load stays at the front, so later background loads wait behind it; an immediate
    // load still gets through.
    if (!p.op->allowSceneActivation) return;
    // Copied and erased first because the builder may queue another load, which could move the
    // vector's storage and leave p dangling.
    Pending done = p;
    g_pending.erase(g_pending.begin());
    LoadNow(*done.info);
    done.op->progress = 1;
    done.op->isDone = true;
}

void SceneManager::Reset() {
    g_scenes.clear();
    // Must be cleared along with g_scenes, whose entries the pending loads point to.
    g_pending.clear();
    g_activeName.clear();
    g_activeIndex = -1;
}

}  // namespace lp
