#pragma once
// The loading scene "TransitionScene": it shows the loading picture (when
// asked for) and loads the scene it was asked for in the background; that
// scene then replaces it.

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace lp {
struct AsyncOperation;
}

class LoadingSceneController : public lp::Component {
public:
    /// The scene the loading scene loads, and whether it shows its picture.
    static inline std::string NextSceneName;
    static inline bool NeedGraphic = true;
    /// Remembers name and needGraphic, then loads "TransitionScene" in place
    /// of the current scene.
    static void AsyncLoadScene(const std::string& name, bool needGraphic);

    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics() {
        NextSceneName.clear();
        NeedGraphic = true;
    }

    /// The loading picture.
    lp::GameObject* loadingCanvas = nullptr;

    /// Builds the loading scene's objects in the current scene.
    static void Build();

    std::string TypeName() const override { return "LoadingSceneController"; }

protected:
    void Awake() override;

private:
    lp::Sequence LoadNextScene();
    std::shared_ptr<lp::AsyncOperation> loading_;
};
