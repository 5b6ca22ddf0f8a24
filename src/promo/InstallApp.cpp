/*
 * Builds the free-coins panel with its list of install offers, and pays an offer once its link has
 * opened. Enabling the list makes a row for each offer still to be earned; SetInfo fills the row
 * and takes the icon from the cache in NuvoLib or downloads it, and a finished download goes back
 * into that cache. A stored mark for the install address says whether an offer is paid, and the
 * list, the hint, the button and the payment go by it.
 */
#include "promo/InstallApp.h"

#include "art/MenuArt.h"
#include "art/PromoArt.h"
#include "persistence/PrefKeys.h"
#include "platform/EnginePrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "platform/WebRequest.h"
#include "promo/NuvoLib.h"
#include "promo/PromoUi.h"
#include "promo/RemotePicture.h"
#include "promo/RemoteUrl.h"

using namespace lp;

namespace {

// The mark belongs to the install address, not to the id, so two offers with the same address
// count as paid together.
bool Paid(const InstallItem& offer) {
    return EnginePrefs::GetInt(PrefKeys::INSTALLED.For(offer.installUrl), PrefKeys::INSTALLED.defaultValue) != 0;
}

// An offer's id doubles as its index in the icon cache; an id out of range gives null. The pointer
// leads into the list itself, so callers ask for it afresh instead of keeping it across a
// download.
std::shared_ptr<Sprite>* CacheSlot(int id) {
    auto& cache = NuvoLib::Get().IconInstallAppList;
    return id >= 0 && static_cast<size_t>(id) < cache.size() ? &cache[static_cast<size_t>(id)] : nullptr;
}

constexpr const char* kInstallHint = "Install a game, earn coins once";
constexpr const char* kNoOfferHint = "No games to install right now";

// Whether the install list has a row to show: an offer not yet paid that pays something.
bool AnyOfferLeft() {
    // This has to stay the same test as in InstallAppController::OnEnable, or the hint would
    // contradict the rows below it.
    for (const InstallItem& offer : NuvoLib::Get().InstallApp)
        if (!Paid(offer) && offer.coin > 0) return true;
    return false;
}

InstallAppItem* MakeRow(Transform* parent) {
    UIImage* tile = promoui::Picture(parent, "InstallAppItem", {0, 0}, {440, 112}, PromoArt::Tile(440, 112));
    auto* rt = tile->GetComponent<RectTransform>();
    // Anchor and pivot sit at the top centre, so the y position set later is the distance of the
    // row's top edge from the list's top edge.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    GameObject* g = tile->gameObject();
    auto* row = g->AddComponent<InstallAppItem>();
    Transform* t = g->transform();
    row->icon = promoui::Picture(t, "Icon", {-164, 0}, {84, 84}, nullptr);
    // Transparent until a sprite arrives; the Loading placeholder covers the same spot until then.
    row->icon->color = Color::Clear();
    row->Loading = promoui::Picture(t, "Loading", {-164, 0}, {84, 84}, PromoArt::Placeholder())->gameObject();
    row->appname = promoui::Text(t, "Name", {-10, 24}, {200, 30}, "", 24, Color::Hex(0xffe9a8), TextAnchor::MiddleLeft);
    row->description = promoui::Text(t, "Description", {-10, -14}, {200, 26}, "", 16, Color::Hex(0xd4def8), TextAnchor::MiddleLeft);
    promoui::Picture(t, "CoinIcon", {110, 26}, {30, 30}, MenuArt::Coin());
    row->coin = promoui::Text(t, "Coin", {150, 26}, {60, 30}, "", 24, Color::Hex(0xffd76a));
    row->GetButton = promoui::Button(t, "GetButton", {140, -22}, {120, 50}, 0, "Install", [row] { row->InstallNow(); });
    return row;
}

}  // namespace

void InstallAppItem::SetInfo(const InstallItem& offer) {
    iteminfo = offer;
    if (appname) appname->text = offer.name;
    if (description) description->text = promoui::Cut(offer.description, 40);
    if (coin) coin->text = "+" + std::to_string(offer.coin);
    std::shared_ptr<Sprite>* cached = CacheSlot(offer.id);
    if (!cached || !*cached) {
        DownloadIcon();
        // Means that a download was asked for, not that it succeeded. OnEnable needs it to tell a
        // row that has its offer from one that SetInfo has not filled yet.
        isLoaded = true;
    } else {
        if (icon) {
            icon->sprite = *cached;
            icon->color = Color::White();
        }
        if (Loading) GameObject::Destroy(Loading);
        Loading = nullptr;
    }
    if (GetButton) GetButton->interactable = !Paid(offer);
}

void InstallAppItem::OnEnable() {
    std::shared_ptr<Sprite>* cached = CacheSlot(iteminfo.id);
    // Tries again when the row is shown with its icon still not in the cache, unless a request is
    // still running.
    if (isLoaded && (!cached || !*cached) && !(www && !www->IsDone())) DownloadIcon();
}

void InstallAppItem::DownloadIcon() {
    if (www) www->Cancel();
    www = nullptr;
    // An address whose last "." is at position 2 or earlier, or that has none, is not fetched.
    const size_t dot = iteminfo.iconUrl.rfind('.');
    // In "ab.png" the dot is at 2, so nothing is fetched; in "abc.png" it is at 3 and the download
    // starts.
    if (dot == std::string::npos || dot <= 2) return;
    // The row may be destroyed before the answer comes, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<InstallAppItem> self(this);
    www = RemotePicture::Download(iteminfo.iconUrl, "Install list", [self](std::shared_ptr<Texture> t, const std::string&) {
        InstallAppItem* me = self.get();
        if (!me || !t) return;
        // A closed panel gets the icon at once, ready for when it opens again.
        if (me->gameObject()->activeInHierarchy()) me->StartSequence(me->ShowIcon(std::move(t)));
        else me->ApplyIcon(std::move(t));
    });
}

// The texture is taken by value because the sequence outlives the callback that starts it; a
// reference would dangle after the wait.
Sequence InstallAppItem::ShowIcon(std::shared_ptr<Texture> texture) {
    co_await Wait{0.5f};
    ApplyIcon(std::move(texture));
}

void InstallAppItem::ApplyIcon(std::shared_ptr<Texture> texture) {
    auto sprite = RemotePicture::WholeSprite(std::move(texture), iteminfo.name);
    if (icon) {
        icon->sprite = sprite;
        icon->color = Color::White();
        icon->preserveAspect = true;
    }
    // Stored even when the row has no icon image, so that a later row with this id needs no
    // download.
    if (std::shared_ptr<Sprite>* slot = CacheSlot(iteminfo.id)) *slot = sprite;
    if (Loading) GameObject::Destroy(Loading);
    Loading = nullptr;
}

void InstallAppItem::InstallNow() {
    if (Paid(iteminfo)) return;
    // A link the game refuses to open installs nothing, so it pays nothing.
    if (!RemoteUrl::Open(iteminfo.installUrl, "Install list")) return;
    // The paid mark and the coins in one transaction: a stop between them
    // could otherwise keep the mark and lose the coins.
    if (!NuvoLib::Get().AddCoinOnce(iteminfo.coin, PrefKeys::INSTALLED.For(iteminfo.installUrl))) return;
    // Reached only when the link opened and AddCoinOnce returned true. After a failure in either
    // the button stays usable and the player can tap again.
    if (GetButton) GetButton->interactable = false;
    Log::Message("Install reward: +" + std::to_string(iteminfo.coin) + " coins for " + iteminfo.name);
}

void InstallAppItem::OnDestroy() {
    if (www) www->Cancel();
}

void InstallAppController::OnEnable() {
    // Build adds this component before it sets ItemTemplate and ListParent, so an OnEnable that
    // comes in between has to turn back here without marking the list as loaded.
    if (isLoaded || !ItemTemplate || !ListParent) return;
    const auto& offers = NuvoLib::Get().InstallApp;
    int row = 0;
    for (const InstallItem& offer : offers) {
        if (Paid(offer) || offer.coin <= 0) continue;
        InstallAppItem* item = ItemTemplate(ListParent->transform());
        // The counter moves on only for rows really made, so skipped offers leave no gap: with the
        // first of three offers paid, the other two stand at 0 and -124. Rows are 112 high, which
        // leaves 12 between them.
        item->GetComponent<RectTransform>()->anchoredPosition = {0, -kRow * static_cast<float>(row++)};
        item->SetInfo(offer);
    }
    // An empty offer list is looked at again at the next enabling. Once there were offers the rows
    // are final, and one paid later keeps its row with the button disabled.
    if (!offers.empty()) isLoaded = true;
    // Half the list's height of 1000 set in Build; the two must change together.
    ListParent->anchoredPosition.y = -500;
}

namespace FreeCoinsPanel {

namespace {
// A Ref, so that a panel destroyed with its scene reads as null here and Show, Hide and IsOpen do
// nothing with it.
Ref<GameObject> g_current;
}

GameObject* Current() { return g_current.get(); }

void SetCurrent(GameObject* panel) { g_current = panel; }

void Show() {
    if (GameObject* panel = g_current.get()) panel->SetActive(true);
}

bool IsOpen() { return g_current && g_current->activeSelf(); }

bool Hide() {
    if (!IsOpen()) return false;
    g_current->SetActive(false);
    return true;
}

GameObject* Build(Transform* parent, std::function<void()> onClose, const Video& video, UIText** balanceOut) {
    GameObject* panel = promoui::Overlay(parent, "FreeCoins");
    UIImage* card = promoui::Card(panel->transform(), "FreeCoinsCard", {0, 0}, {500, 800}, "Free coins");
    Transform* c = card->transform();
    promoui::CloseButton(c, "CloseFreeCoins", {218, 368}, std::move(onClose));
    promoui::Picture(c, "BalanceIcon", {-40, 310}, {40, 40}, MenuArt::Coin());
    UIText* balance = promoui::Text(c, "Balance", {30, 310}, {120, 40}, "", 32, Color::Hex(0xffd76a));
    // The balance is read afresh each time the panel opens (AddCoin counts it
    // up), and the video row shows only while a video can be offered.
    struct Refresh : Component {
        UIText* label = nullptr;
        GameObject* videoRow = nullptr;
        UIText* installHint = nullptr;
        std::function<bool()> videoAvailable;
        // label is used without a null check, so Build must have set it before the panel is first
        // enabled.
        void OnEnable() override {
            label->text = std::to_string(EnginePrefs::GetInt(PrefKeys::COIN.name, PrefKeys::COIN.defaultValue));
            NuvoLib::Get().AddCoinLabel(label);
            // Without a videoAvailable function the row shows at every opening.
            if (videoRow) videoRow->SetActive(!videoAvailable || videoAvailable());
            // With no offer left to earn from, the hint says so rather than
            // promising a list that stays empty.
            if (installHint) installHint->text = AnyOfferLeft() ? kInstallHint : kNoOfferHint;
        }
        std::string TypeName() const override { return "FreeCoinsRefresh"; }
    };
    auto* refresh = panel->AddComponent<Refresh>();
    refresh->label = balance;
    refresh->videoAvailable = video.available;
    if (balanceOut) *balanceOut = balance;
    // The upper edge of the free space in the card, moved down as parts are added. The video row
    // spans 250 to 138, and taking off 124 leaves a gap of 12, so the hint is centred at 110;
    // without the row it is at 234.
    float top = 250;
    if (video.watch) {
        UIImage* row = promoui::Picture(c, "WatchVideoRow", {0, top - 56}, {440, 112}, PromoArt::Tile(440, 112));
        promoui::Text(row->transform(), "Label", {-60, 14}, {280, 34}, "Watch a video", 26, Color::Hex(0xffe9a8));
        UIText* reward = promoui::Text(row->transform(), "Reward", {-60, -22}, {280, 28}, "", 20, Color::Hex(0xffd76a));
        // The amount is read once, while the panel is built; later openings do not refresh it.
        if (video.coins) reward->text = "+" + std::to_string(video.coins()) + " coins";
        promoui::Button(row->transform(), "WatchVideoButton", {140, 0}, {120, 56}, 1, "Watch", video.watch);
        refresh->videoRow = row->gameObject();
        top -= 124;
    }
    refresh->installHint =
        promoui::Text(c, "InstallHint", {0, top - 16}, {440, 30}, kInstallHint, 20, Color::Hex(0xbfd4ff));
    GameObject* host = GameObject::Create("InstallListTop", c);
    auto* hostRt = host->AddComponent<RectTransform>();
    hostRt->anchoredPosition = {0, top - 40};
    // With no height, the host's top edge, where the list is anchored, lies exactly at its own
    // position: 86 with the video row, 210 without.
    hostRt->sizeDelta = {440, 0};
    GameObject* listObj = GameObject::Create("InstallList", host->transform());
    auto* list = listObj->AddComponent<RectTransform>();
    list->anchorMin = list->anchorMax = {0.5f, 1};
    // The list hangs from its top edge: its centre at -500 puts that edge here.
    list->sizeDelta = {440, 1000};
    auto* ctrl = listObj->AddComponent<InstallAppController>();
    ctrl->ListParent = list;
    ctrl->ItemTemplate = [](Transform* p) { return MakeRow(p); };
    return panel;
}

}  // namespace FreeCoinsPanel
