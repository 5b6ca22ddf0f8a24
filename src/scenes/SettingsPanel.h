#pragma once
// The desktop settings panel, opened from the home screen's and the game's
// settings popups ("More" button): colour-blind symbols, full screen,
// reduced motion, sound and music volume, and moving progress to and from a
// file in the home folder. It lies over everything on its own canvas.

#include <string>

#include "platform/Component.h"

namespace lp {
class UIText;
}

class SettingsPanel : public lp::Component {
public:
    /// Opens the panel in the current scene (once; a second call does nothing).
    static void Open();
    /// Closes the open panel; false when none was open. Scenes call it first
    /// from their back-key chain.
    static bool CloseOnBack();
    static bool IsOpen() { return open_ != nullptr; }
    /// The file progress goes to and comes from: ~/lanternpop-progress.json.
    static std::string ProgressFile();

    std::string TypeName() const override { return "SettingsPanel"; }

protected:
    void OnDestroy() override;

private:
    void Build();
    void Refresh();
    void Close();
    void Export();
    void Import();
    void Say(const std::string& text);

    lp::UIText* symbols_ = nullptr;
    lp::UIText* fullScreen_ = nullptr;
    lp::UIText* motion_ = nullptr;
    lp::UIText* sound_ = nullptr;
    lp::UIText* music_ = nullptr;
    lp::UIText* status_ = nullptr;
    lp::GameObject* askRow_ = nullptr;
    bool closing_ = false;
    static inline SettingsPanel* open_ = nullptr;
};
