#include "promo/MoreApp.h"

#include <algorithm>
#include <cmath>

#include "art/PromoArt.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "platform/WebRequest.h"
#include "promo/NuvoLib.h"
#include "promo/Parse.h"
#include "promo/PromoUi.h"
#include "promo/RemotePicture.h"
#include "promo/RemoteUrl.h"

using namespace lp;

namespace {

constexpr float kHeader = 140;  // the list starts below the panel's title bar
constexpr float kEntryX = -128;  // the left column's place; the right one mirrors it

// Both kinds start at the left column's x; right only changes the name. Fill turns the sign for
// the right column.
Item* MakeEntry(Transform* parent, bool right) {
    GameObject* g = GameObject::Create(right ? "MoreAppItemRight" : "MoreAppItemLeft", parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {kEntryX, 0};
    rt->sizeDelta = {244, 282};
    auto* tile = g->AddComponent<UIImage>();
    tile->sprite = PromoArt::Tile(244, 282);
    tile->raycastTarget = true;
    Item* item = g->AddComponent<Item>();
    auto* button = g->AddComponent<UIButton>();
    button->onClick = [item] { item->ItemClick(); };
    // Child 0 the picture, child 1 the stand-in that goes once the picture is there.
    item->image = promoui::Picture(g->transform(), "Picture", {0, 52}, {200, 150}, nullptr);
    item->image->color = Color::Clear();
    promoui::Picture(g->transform(), "Loading", {0, 52}, {150, 150}, PromoArt::Placeholder());
    item->Title = promoui::Text(g->transform(), "Title", {0, -42}, {230, 30}, "", 22, Color::Hex(0xffe9a8));
    item->Description = promoui::Text(g->transform(), "Description", {0, -80}, {224, 44}, "", 15, Color::Hex(0xd4def8));
    item->Star = promoui::Picture(g->transform(), "Star", {-60, -118}, {22, 22}, PromoArt::SmallStar())->gameObject();
    return item;
}

}  // namespace

// Texts are set before the star count is parsed, so an entry that returns false still shows them,
// but it gets no further stars and no picture.
bool Item::SetItem(const MoreVo& entry, bool landscape) {
    item = entry;
    if (Description) Description->text = promoui::Wrap(promoui::Cut(entry.description, 60), 30);
    if (Title) Title->text = promoui::Cut(entry.title, 15);
    int32_t stars = 0;
    if (!Parse::DecimalInt32(entry.star, stars)) return false;
    if (Star) {
        auto* from = Star->GetComponent<RectTransform>();
        // Starts at 1 because the template is itself the first star. A count of 5 adds four
        // copies, 25 is capped at kMaxStars and adds nine, and 1 or less adds none.
        for (int k = 1; k < std::min<int32_t>(stars, MoreApp::kMaxStars); ++k) {
            GameObject* copy = GameObject::Create("Star", Star->transform()->parent());
            auto* rt = copy->AddComponent<RectTransform>();
            rt->anchorMin = from->anchorMin;
            rt->anchorMax = from->anchorMax;
            rt->pivot = from->pivot;
            rt->sizeDelta = from->sizeDelta;
            // Stars are 22 wide and 15 apart, so neighbours overlap by 7.
            const float step = 15.0f * static_cast<float>(k);
            rt->anchoredPosition = from->anchoredPosition + (landscape ? Vector2{0, step} : Vector2{step, 0});
            copy->AddComponent<UIImage>()->sprite = PromoArt::SmallStar();
            // Keeps the copies from catching taps meant for the tile beneath them.
            copy->GetComponent<UIImage>()->raycastTarget = false;
        }
    }
    if (entry.thumbnailUrl.empty()) return true;
    Ref<Item> self(this);
    www = RemotePicture::Download(entry.thumbnailUrl, "More apps", [self](std::shared_ptr<Texture> t, const std::string&) {
        Item* it = self.get();
        if (!it || !t) return;  // a failed download keeps the stand-in
        // Kept in the entry because ShowPicture reads it only after its wait.
        it->text2d = std::move(t);
        it->StartSequence(it->ShowPicture());
    });
    return true;
}

Sequence Item::ShowPicture() {
    co_await Wait{0.5f};
    sprite = RemotePicture::WholeSprite(text2d, item.title);
    if (image) {
        image->sprite = sprite;
        image->color = Color::White();
        image->preserveAspect = true;
    }
    const auto& children = transform()->children();
    if (children.size() > 1) GameObject::Destroy(children[1]->gameObject());
}

void Item::ItemClick() { RemoteUrl::Open(item.appUrl, "More apps"); }

void Item::OnDestroy() {
    if (www) www->Cancel();
}

// Clearing only forgets the pointers; it is HideMoreApp that destroys the entries, so a showing
// should end with it before the next begins.
void MoreApp::ShowMoreApp() {
    MoreAppItem.clear();
    StopAllSequences();
    StartSequence(Fill());
}

Sequence MoreApp::Fill() {
    const auto& list = NuvoLib::Get().MoreApp;
    const size_t n = list.size();
    // Counts at least eight entries, so a short list still has the length of four rows.
    const size_t m = std::max<size_t>(n, 8);
    // Rounds up to whole pairs: 11 entries give 6 rows and 1770, while 3 entries count as 8 and
    // give 4 rows and 1180.
    dtsize = static_cast<float>((m + 1) / 2) * kPitch;
    const bool landscape = Screen::orientation() == ScreenOrientation::Landscape;
    if (Container) {
        if (!landscape) {
            Container->sizeDelta.y = dtsize + 10;
            // Half the length is taken off because the container is placed by its centre: a length
            // of 1180 puts it at -730.
            Container->anchoredPosition.y = -0.5f * dtsize - kHeader;
        } else {
            Container->sizeDelta.x = dtsize - 140;
            Container->anchoredPosition.x = 0.5f * dtsize;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        co_await NextFrame{};
        const bool odd = i % 2 == 1;
        // Checked again after each wait, as frames pass between entries.
        if (!Container || !ItemTemplates[odd ? 1 : 0]) co_return;
        Item* entry = ItemTemplates[odd ? 1 : 0](Container->transform());
        auto* rt = entry->GetComponent<RectTransform>();
        // Two entries share a row. In portrait entry 5 is odd with r = 2, so it lands at x 128, y
        // -590.
        const float r = static_cast<float>(i / 2);
        const float s = odd ? -1.0f : 1.0f;
        rt->anchoredPosition = landscape ? Vector2{kPitch * r, rt->anchoredPosition.y * s}
                                         : Vector2{rt->anchoredPosition.x * s, -kPitch * r};
        // Added before SetItem, so that HideMoreApp also destroys an entry whose star count is
        // refused.
        MoreAppItem.push_back(entry);
        if (!entry->SetItem(list[i], landscape)) co_return;  // a star count that is no number ends the list
    }
}

void MoreApp::HideMoreApp() {
    // Stopped first, so that Fill cannot add entries after the list has been cleared.
    StopAllSequences();
    // Destroying an entry also cancels its running download, through Item::OnDestroy.
    for (Item* entry : MoreAppItem) GameObject::Destroy(entry->gameObject());
    MoreAppItem.clear();
    gameObject()->SetActive(false);
}

void MoreApp::Update() {
    // Dragging anywhere on the panel scrolls the list within its length.
    if (!Container || Screen::orientation() == ScreenOrientation::Landscape) return;
    Canvas* canvas = Container->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (Input::GetMouseButtonDown(0)) {
        // The position is worked out from where the drag began, not from frame to frame, so the
        // container follows the pointer without drift.
        dragging_ = true;
        dragFrom_ = Input::mousePosition().y;
        containerFrom_ = Container->anchoredPosition.y;
    }
    if (!Input::GetMouseButton(0)) dragging_ = false;
    if (!dragging_) return;
    const float top = -0.5f * dtsize - kHeader;
    const float visible = (canvas ? canvas->size().y : 960.0f) - kHeader - 120;
    // On a 960 high canvas 700 are visible, so a dtsize of 1180 scrolls 490, from -730 to -240.
    // The max keeps bottom from falling below top, which std::clamp requires.
    const float bottom = top + std::max(0.0f, dtsize + 10 - visible);
    // Pointer positions are in screen pixels; dividing by the scale turns 100 pixels at scale 2
    // into 50 canvas units.
    const float y = containerFrom_ + (Input::mousePosition().y - dragFrom_) / scale;
    Container->anchoredPosition.y = std::clamp(y, top, bottom);
}

MoreApp* MoreApp::Build(Transform* parent, std::function<void()> onClose) {
    GameObject* panel = promoui::Overlay(parent, "MoreApp", 0.9f);
    MoreApp* list = panel->AddComponent<MoreApp>();
    GameObject* c = GameObject::Create("Container", panel->transform());
    list->Container = c->AddComponent<RectTransform>();
    list->Container->anchorMin = list->Container->anchorMax = {0.5f, 1};
    // The same four-row minimum that Fill uses, until Fill sets the real length.
    list->Container->sizeDelta = {540, 8 / 2 * kPitch + 10};
    list->ItemTemplates[0] = [](Transform* p) { return MakeEntry(p, false); };
    list->ItemTemplates[1] = [](Transform* p) { return MakeEntry(p, true); };
    // Drawn after the entries, the bars cover whatever scrolls under them.
    auto bar = [&](const std::string& name, Vector2 anchor, float h) {
        GameObject* g = GameObject::Create(name, panel->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = {0, anchor.y};
        // Anchors at 0 and 1 stretch the bar over the panel's width, so the zero in sizeDelta
        // means no difference from that width.
        rt->anchorMax = {1, anchor.y};
        rt->pivot = {0.5f, anchor.y};
        rt->sizeDelta = {0, h};
        auto* img = g->AddComponent<UIImage>();
        img->color = Color::Hex(0x19214a);
        // The bars take taps themselves, so an entry hidden under them is not opened by accident.
        img->raycastTarget = true;
        return g->transform();
    };
    Transform* header = bar("Header", {0.5f, 1}, kHeader);
    promoui::Text(header, "Title", {0, -10}, {400, 60}, "More games", 40, Color::Hex(0xffe9a8));
    promoui::CloseButton(header, "CloseMoreApp", {220, -10}, std::move(onClose));
    Transform* footer = bar("Footer", {0.5f, 0}, 110);
    promoui::Text(footer, "Hint", {0, 0}, {480, 40}, "Drag to see more, tap a game to open it", 20, Color::Hex(0xbfd4ff));
    return list;
}
