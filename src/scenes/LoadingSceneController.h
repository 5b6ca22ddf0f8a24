#pragma once
// The loading scene "TransitionScene": shows the loading picture (when asked
// to) and loads the next scene in the background; that scene then replaces it.

#include <string>

#include "platform/Component.h"

namespace lp {
class GameObject;
}

class LoadingSceneController : public lp::Component {
public:
    static inline std::string NextSceneName = "HomeScene";
    static inline bool NeedGraphic = true;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();
    /// The loading picture.
    lp::GameObject* loadingCanvas = nullptr;

    /// Remembers the scene to load and whether to show the picture, then
    /// replaces the current scene with "TransitionScene".
    static void AsyncLoadScene(const std::string& name, bool needGraphic);
    /// Builds the loading scene's objects.
    static void Build();

    std::string TypeName() const override { return "LoadingSceneController"; }

protected:
    void Awake() override;

private:
    lp::Sequence LoadNext();
};
