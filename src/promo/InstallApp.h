#pragma once
// Install-to-earn: the list of promoted apps that pay coins once each when
// the player follows the install link, and the free-coins panel that shows
// the list with the coin balance.

#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Render.h"
#include "platform/Sequence.h"
#include "promo/RemoteRecords.h"

namespace lp {
class GameObject;
class RectTransform;
class Transform;
class UIButton;
class UIImage;
class UIText;
class WebRequest;
}  // namespace lp

class InstallAppItem : public lp::Component {
public:
    InstallItem iteminfo;
    lp::UIImage* icon = nullptr;
    lp::UIText* description = nullptr;
    lp::UIText* coin = nullptr;
    lp::UIText* appname = nullptr;
    lp::GameObject* Loading = nullptr;
    lp::UIButton* GetButton = nullptr;
    bool isLoaded = false;
    std::shared_ptr<lp::WebRequest> www;

    void SetInfo(const InstallItem& offer);
    /// Opens the install link and pays the offer's coins, once per offer.
    void InstallNow();
    std::string TypeName() const override { return "InstallAppItem"; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void DownloadIcon();
    lp::Sequence ShowIcon(std::shared_ptr<lp::Texture> texture);
    void ApplyIcon(std::shared_ptr<lp::Texture> texture);
};

class InstallAppController : public lp::Component {
public:
    static constexpr float kRow = 124;
    std::function<InstallAppItem*(lp::Transform* parent)> ItemTemplate;
    lp::RectTransform* ListParent = nullptr;
    bool isLoaded = false;

    std::string TypeName() const override { return "InstallAppController"; }

protected:
    void OnEnable() override;
};

namespace FreeCoinsPanel {
/// The rewarded video the panel offers: how to start it, what it pays and
/// whether it can be offered now (the row shows only then).
struct Video {
    std::function<void()> watch;
    std::function<int()> coins;
    std::function<bool()> available;
};
/// Builds the hidden free-coins panel under parent: the coin balance, the
/// install-to-earn list, the watch-video row (when video.watch is set) and
/// the close button. balance, when given, receives the balance label.
lp::GameObject* Build(lp::Transform* parent, std::function<void()> onClose, const Video& video = {},
                      lp::UIText** balance = nullptr);
/// The current scene's own panel (set by the screen that built it for its
/// free-coin button), or null once it is gone.
lp::GameObject* Current();
void SetCurrent(lp::GameObject* panel);
/// Opens or closes the current panel; Hide is false when it was not open.
void Show();
bool Hide();
bool IsOpen();
}  // namespace FreeCoinsPanel
