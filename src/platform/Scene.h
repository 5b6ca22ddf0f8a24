#pragma once
// Scenes of the build: registered by name and build index with a builder
// that creates the scene's objects. One scene is loaded at a time; loading
// another destroys every object not kept with DontDestroyOnLoad.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lp {

/// Progress of a background scene load. isDone turns true on the frame the
/// new scene has replaced the old one.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    /// When false the load stops at progress 0.9 until it is set again.
    bool allowSceneActivation = true;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void()> build;  // creates the scene's objects
};

class SceneManager {
public:
    /// Registers (or replaces) a scene. Call before the loop starts.
    static void Register(std::string name, int buildIndex, std::function<void()> build);
    static const SceneInfo* Find(std::string_view name);
    static const SceneInfo* Find(int buildIndex);

    /// Replaces the current scene at the end of this frame. Returns false
    /// (and logs) when no such scene is registered.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    /// Loads in the background: the new scene replaces the current one a few
    /// frames later. Returns nullptr (and logs) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    /// The scene now loaded ("" / -1 before the first load).
    static const std::string& ActiveSceneName();
    static int ActiveSceneBuildIndex();

    /// Engine use: performs due loads at the frame's end.
    static void ProcessPending();
    /// Engine use: replaces the current scene now (start-up, tests).
    static void LoadNow(const SceneInfo& info);
    /// Forgets registrations and pending loads (tests).
    static void Reset();
};

}  // namespace lp
