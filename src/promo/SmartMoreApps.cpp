/*
 * Builds the panel of promoted apps and fills its slots with downloaded pictures. Build makes the
 * slots switched off and hands them to the controller; OnEnable then copies the configured entries
 * into them and starts their downloads. Each slot goes through LoadSlotPicture, which swaps the
 * placeholder for the picture, and keeps its request so that it can be cancelled on destruction.
 */
#include "promo/SmartMoreApps.h"

#include <algorithm>

#include "art/PromoArt.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "platform/WebRequest.h"
#include "promo/NuvoLib.h"
#include "promo/PromoUi.h"
#include "promo/RemotePicture.h"
#include "promo/RemoteUrl.h"

using namespace lp;

// done runs only after a successful download with owner still alive. A refused address, a failed
// transfer or a bad picture leaves the placeholder showing.
std::shared_ptr<WebRequest> LoadSlotPicture(Component* owner, const std::string& url, UIImage* imageAds,
                                            GameObject* loading, GameObject* downloadBtn,
                                            std::function<void(std::shared_ptr<Sprite>)> done) {
    // A slot without a picture keeps the stand-in.
    if (loading) loading->SetActive(true);
    if (url.empty()) return nullptr;
    if (!RemoteUrl::HasThreeLetterExtension(url)) return nullptr;
    // The reply can come after the screen has gone. The callback tests alive before it touches the
    // raw pointers, so imageAds, loading and downloadBtn must live at least as long as owner.
    Ref<Component> alive(owner);
    return RemotePicture::Download(url, "Promotion", [=](std::shared_ptr<Texture> t, const std::string&) {
        if (!alive || !t) return;
        auto sprite = RemotePicture::WholeSprite(std::move(t), url);
        if (imageAds) {
            imageAds->sprite = sprite;
            imageAds->color = Color::White();
            imageAds->preserveAspect = true;
        }
        if (loading) loading->SetActive(false);
        if (downloadBtn) downloadBtn->SetActive(true);
        done(sprite);
    });
}

void SmartMoreAppItem::Load() {
    Ref<SmartMoreAppItem> self(this);
    www_ = LoadSlotPicture(this, imageUrl, imageAds, loading, downloadBtn, [self](std::shared_ptr<Sprite> s) {
        if (auto* me = self.get()) me->icon = std::move(s);
    });
}

void SmartMoreAppItem::OnClickItem() {
    if (!appUrl.empty()) RemoteUrl::Open(appUrl, "More games");
}

void SmartMoreAppItem::OnDestroy() {
    // Once cancelled, the request no longer calls back for this slot.
    if (www_) www_->Cancel();
}

// The flag is static and outlives the panel. Without this reset, a rebuilt panel would find it
// true and never fill its slots.
void SmartMoreAppsController::Awake() { isLoaded = false; }

// The first opening settles the content, even when the list is empty; entries that arrive later
// show only after a new controller has woken.
void SmartMoreAppsController::OnEnable() {
    if (isLoaded) return;
    const auto& entries = NuvoLib::Get().smartMoreApps;
    // Six entries for four slots fill four and drop the rest; two entries leave the last two slots
    // switched off.
    const size_t n = std::min(entries.size(), itemList.size());
    for (size_t i = 0; i < n; ++i) {
        SmartMoreAppItem* slot = itemList[i];
        slot->appUrl = entries[i].url;
        slot->imageUrl = entries[i].image;
        slot->gameObject()->SetActive(true);
        slot->Load();
    }
    if (emptyLabel) emptyLabel->SetActive(n == 0);
    isLoaded = true;
}

namespace {

SmartMoreAppItem* MakeSlot(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    UIImage* tile = promoui::Picture(parent, name, pos, size, PromoArt::Tile(static_cast<int>(size.x), static_cast<int>(size.y)));
    // Picture lets presses through, but the button on this object needs the tile to catch them.
    tile->raycastTarget = true;
    GameObject* g = tile->gameObject();
    auto* slot = g->AddComponent<SmartMoreAppItem>();
    // The raw pointer is enough here because button and slot sit on the same object.
    g->AddComponent<UIButton>()->onClick = [slot] { slot->OnClickItem(); };
    slot->imageAds = promoui::Picture(g->transform(), "Picture", {0, 0}, {size.x - 20, size.y - 20}, nullptr);
    // There is no sprite yet, so the image stays invisible until LoadSlotPicture turns it white.
    slot->imageAds->color = Color::Clear();
    slot->loading = promoui::Picture(g->transform(), "Loading", {0, 0}, {size.y * 0.6f, size.y * 0.6f},
                                     PromoArt::Placeholder())->gameObject();
    slot->loading->SetActive(false);
    // Sits in the lower right corner. On a 136 x 136 tile the centre is (24, -42), so the right
    // edge is at 62, 6 units inside the tile's 68.
    UIImage* get = promoui::Picture(g->transform(), "Download", {size.x / 2 - 44, -size.y / 2 + 26}, {76, 34}, nullptr);
    get->color = Color::Hex(0x3fbf5a);
    promoui::Text(get->transform(), "Label", {0, 1}, {76, 34}, "GET", 20, Color::White());
    slot->downloadBtn = get->gameObject();
    slot->downloadBtn->SetActive(false);
    // Stays hidden until OnEnable has an entry for it.
    g->SetActive(false);
    return slot;
}

}  // namespace

SmartMoreAppsController* SmartMoreAppsController::Build(Transform* parent, std::function<void()> onSeeAll,
                                                        std::function<void()> onClose) {
    GameObject* panel = promoui::Overlay(parent, "SmartMoreApp");
    UIImage* card = promoui::Card(panel->transform(), "SmartCard", {0, 0}, {500, 800}, "More games");
    Transform* c = card->transform();
    promoui::CloseButton(c, "CloseSmartMoreApp", {218, 368}, std::move(onClose));
    GameObject* empty =
        promoui::Text(c, "SmartMoreAppEmpty", {0, 60}, {420, 40}, "No games to show right now", 24, Color::Hex(0xbfd4ff))
            ->gameObject();
    empty->SetActive(false);
    // Slots are added before the controller wakes, so it sees them all.
    std::vector<SmartMoreAppItem*> slots = {MakeSlot(c, "SmartBig", {0, 180}, {440, 220}),
                                            MakeSlot(c, "Smart1", {-148, -50}, {136, 136}),
                                            MakeSlot(c, "Smart2", {0, -50}, {136, 136}),
                                            MakeSlot(c, "Smart3", {148, -50}, {136, 136})};
    promoui::Button(c, "SeeAllApps", {0, -300}, {300, 86}, 2, "All games", std::move(onSeeAll));
    auto* ctrl = panel->AddComponent<SmartMoreAppsController>();
    // Order matters: the first entry fills SmartBig and the next three the small slots. The list
    // must be set before the panel is first shown, as OnEnable reads it then.
    ctrl->itemList = std::move(slots);
    ctrl->emptyLabel = empty;
    return ctrl;
}
