#pragma once
// Sharing the game: a screenshot of the screen, written as a PNG into the
// data folder under the local time, and the share message that links to the
// game's store page, prepared for a social-network service (the game
// includes none). The share button takes the picture and tells the player
// where it was saved, with the message.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace lp {
class GameObject;
class Transform;
class UIImage;
class UIText;
}  // namespace lp

class ShareScreenshot : public lp::Component {
public:
    /// The upload a social-network service would send: one file field.
    struct UploadForm {
        std::string field, fileName, bytes;
    };

    lp::UIImage* buttonShare = nullptr;
    /// The share message: the game's store page.
    std::string mensaje;
    std::vector<std::string> perms = {"public_profile", "email", "user_friends"};
    /// The form prepared by the last capture (never sent).
    UploadForm form;
    /// Where the last capture was written (empty when none was).
    std::string lastFile;
    /// The panel that tells where the picture went; its label.
    lp::GameObject* savedPanel = nullptr;
    lp::UIText* savedText = nullptr;

    /// The local time the file names use; replaceable for tests.
    static inline std::function<std::tm()> localTime;

    /// The share button: takes the screenshot and shows where it went.
    void ButtonShare();
    /// The capture: after the frame is drawn, the screen into a PNG file.
    lp::Sequence ShareImageShot();
    /// The service's screens hide (false) or uncover (true) the game.
    void OnHideGame(bool isGameShown);
    void InitCallback() {}

    /// "yyyy-MM-dd-HHmmss.png" for a local time.
    static std::string FileName(const std::tm& t);
    /// The game's store page.
    static std::string StoreLink();

    /// Builds the share button at pos (anchored at anchor of parent) and the
    /// saved-picture panel on a canvas of its own; returns the component.
    static ShareScreenshot* AddButton(lp::Transform* parent, lp::Vector2 anchor, lp::Vector2 pos);

    std::string TypeName() const override { return "ShareScreenshot"; }

protected:
    void Start() override;
};

/// The texts of a linked post for a social-network service.
class NewShare : public lp::Component {
public:
    std::string mensaje, caption, description, URLimg;
    void InitCallBack();
    void LoginAndShare();
    std::string TypeName() const override { return "NewShare"; }

protected:
    void Start() override;

private:
    lp::Sequence TakeScreenshot();
};
