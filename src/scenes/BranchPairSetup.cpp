/*
 * Shows a long level map by moving a few reusable sections instead of building every page. LoadMap
 * turns the camera height into a page, _StartSetupMap decides whether the window of pages must
 * move, and LoadPages places the sections, behind a cloud unless a fade-in is wanted. PlaceSection
 * moves one section and rebinds its buttons, and SetupPage changes its artwork. Progress and
 * positions are shared through static fields of LevelSelectController.
 */
#include "scenes/BranchPairSetup.h"

#include <algorithm>
#include <cmath>

#include "art/MapArt.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIImage.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SelectLevel.h"

using namespace lp;

namespace {

// Where the cloud over the last page starts, from the hidden seventh button
// of page 42: just above level 300, so nothing beyond it shows.
constexpr float kCloudTopLocal = -54;

}  // namespace

// With seven levels to a page, level 8 opens page 1 and level 300 lies on page 42 (299 / 7). Ids
// below 1 give page 0.
int BranchPairSetup::PageOf(int id) { return id < 8 ? 0 : (id - 1) / LEVELS_PER_PAGE; }

// Splits the page into equal bands and puts button k in the middle of its band, measured from the
// page centre. With seven levels, button 3 is at y = 0 and button 0 at -3/7 of the height. x comes
// from the path at that height, so the button lies on it.
Vector2 BranchPairSetup::ButtonLocal(int k) {
    constexpr float step = PAGE_HEIGHT / LEVELS_PER_PAGE;
    const float y = -PAGE_HEIGHT / 2 + step / 2 + step * static_cast<float>(k);
    return {MapArt::PathX(y), y};
}

// With both scales at 1, a camera at 200 gives page 0 and anything above that, up to 200 +
// PAGE_HEIGHT, gives page 1. A percentScale of 1.1 lowers the units by 40. mapScale must not be
// zero.
int BranchPairSetup::PageForCamera(float cameraY, float mapScale, float percentScale) {
    const float units = cameraY / mapScale + (percentScale - 1) * -400.0f - 200.0f;
    return static_cast<int>(std::ceil(units / PAGE_HEIGHT));
}

// Gives six neighbouring pages, held within 1 and MAXFULLMAP: c = 4 gives 1 to 6, c = 5 gives 2 to
// 7. Page 0 is left out because FirstMap shows it.
std::array<int, 2> BranchPairSetup::WindowFor(int c) {
    if (c - 3 <= 1) return {1, 6};
    if (c + 2 > MAXFULLMAP - 1) return {MAXFULLMAP - 5, MAXFULLMAP};
    return {c - 3, c + 2};
}

void BranchPairSetup::ResetAllValue() {
    BtnCounter = 0;
    LevelSelectController::FinishedSetup = false;
    LevelSelectController::StarCounter = 0;
}

// With checkPos, the section is moved to the level's page, which takes it away from the page it
// showed. Without it, the button gets the new ID but may still stand on another page.
SelectLevel* BranchPairSetup::GetButtonObject(int id, bool checkPos) {
    if (id < 1 || id > MAXLEVEL) return nullptr;
    SelectLevel* button = nullptr;
    if (id < 8) {
        button = FirstMap.buttons[static_cast<size_t>(id - 1)];
    } else {
        const int page = PageOf(id);
        Section& s = MapList[static_cast<size_t>(SectionOf(page))];
        if (checkPos && s.page != page) PlaceSection(s, page);
        button = s.buttons[static_cast<size_t>(ButtonIndexOf(id))];
    }
    if (button) button->ID = id;
    return button;
}

// Adds the button's offset to its section's and scales the sum: {30, -100} in a section at {0,
// 1000} with mapScale 0.5 gives {15, 450, 0}. Null gives the zero vector.
Vector3 BranchPairSetup::ButtonWorld(const SelectLevel* button) const {
    if (!button) return {};
    auto* rt = button->GetComponent<RectTransform>();
    Transform* parent = button->transform()->parent();
    auto* section = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    Vector2 p = rt ? rt->anchoredPosition : Vector2{};
    if (section) p = p + section->anchoredPosition;
    return {p.x * mapScale, p.y * mapScale, 0};
}

void BranchPairSetup::SetLastPos() {
    using LSC = LevelSelectController;
    // id ends as the highest unlocked level, or 1 if there is none. The others stay -1 when their
    // level is outside 1 to MAXLEVEL, and the positions that depend on them are then left as they
    // were.
    int id = 1, id2 = -1, id3 = -1, id4 = -1;
    int stars = 0;
    for (int i = 1; i <= MAXLEVEL; ++i) {
        if (SelectLevel::IsUnlocked(i)) {
            id = i;
            stars += SelectLevel::StoredStars(i);
        }
        if (i == LSC::NewUnlockedLevel) id2 = i;
        if (i == LSC::NewUnlockedLevel - 1) id3 = i;
        if (i == LSC::LastVisit) id4 = i;
    }
    LSC::StarCounter = stars;
    LSC::needUpdateStarCounterDisplay = true;
    if (id4 != -1) {
        SelectLevel* b = GetButtonObject(id4, true);
        b->SetIcon(CurrentIcon[1]);
        LSC::LastVisitLoc = ButtonWorld(b);
    }
    // Each position is stored before the next lookup, since that lookup may move the same section
    // to another page.
    if (id3 != -1) LSC::LastButtonPos = ButtonWorld(GetButtonObject(id3, true));
    if (id2 != -1) {
        LSC::newButtonPos = ButtonWorld(GetButtonObject(id2, true));
        LSC::newButtonID = id2;
    }
    LSC::HighestButton = id;
    if (CloudTop)
        if (auto* rt = CloudTop->GetComponent<RectTransform>())
            rt->anchoredPosition = {0, MAXFULLMAP * PAGE_HEIGHT + ButtonLocal(LEVELS_PER_PAGE - 1).y + kCloudTopLocal};
    for (int k = 0; k < LEVELS_PER_PAGE; ++k)
        if (SelectLevel* b = FirstMap.buttons[static_cast<size_t>(k)]) {
            b->SetLevel(k + 1);
            b->gameObject()->SetActive(true);
        }
    // Page 0 does not go through PlaceSection here, so it is marked by hand; ShowPagesInView hides
    // sections that are not placed.
    FirstMap.page = 0;
    FirstMap.placed = true;
}

void BranchPairSetup::LoadMap(bool needCheckFadein) {
    Camera* cam = GetComponent<Camera>();
    if (!cam) cam = Camera::main();
    const float y = cam ? cam->transform()->position().y : 0;
    const float pct = LevelSelectController::instance ? LevelSelectController::instance->percentScale : 1;
    _StartSetupMap(PageForCamera(y, mapScale, pct), needCheckFadein);
}

void BranchPairSetup::_StartSetupMap(int c, bool needCheckFadein) {
    // After c = 10 the stored range is 7 to 12, so 9 and 10 return here, while 8 or 11 moves the
    // window.
    if (minMap + 1 < c && c < maxMap - 1 && !needCheckFadein) return;
    const int oldMax = maxMap;
    maxMap = c + 2;
    minMap = c - 3;
    // Near either end the window no longer changes, so one load is enough. c = 4 loads pages 1 to
    // 6 and clears needReload; going on to c = 2 would ask for the same pages and returns here.
    if ((c - 3 <= 1 || c + 2 >= MAXFULLMAP) && !needReload) return;
    needReload = true;
    const std::array<int, 2> window = WindowFor(c);
    if (c - 3 <= 1 || c + 2 > MAXFULLMAP - 1) needReload = false;
    // Reaching or passing the old upper bound counts as moving up, which selects the cloud
    // animation.
    StartSequence(LoadPages(window[0], window[1], needCheckFadein, c + 2 >= oldMax));
}

Sequence BranchPairSetup::LoadPages(int from, int to, bool needCheckFadein, bool up) {
    using LSC = LevelSelectController;
    LSC::FinishedSetup = false;
    Animator* cloud = CloudWaitLoading ? CloudWaitLoading->GetComponent<Animator>() : nullptr;
    if (!needCheckFadein && CloudWaitLoading) {
        CloudWaitLoading->SetActive(true);
        if (cloud) cloud->Play(up ? "CloudTopIn" : "CloudBotIn");
        // Gives the cloud time to come in before the sections jump to their new pages.
        co_await Wait{0.45f};
    }
    for (int p = from; p <= to; ++p) PlaceSection(MapList[static_cast<size_t>(SectionOf(p))], p);
    co_await Wait{0.2f};
    // Set while the cloud is still showing; without a fade-in, the sequence runs another 0.8
    // seconds after this.
    LSC::FinishedSetup = true;
    if (needCheckFadein) {
        LSC::needPlayFadeIn = true;
        co_return;
    }
    co_await Wait{0.4f};
    if (cloud) cloud->Play(up ? "CloudTopOut" : "CloudBotOut");
    co_await Wait{0.4f};
    if (CloudWaitLoading) CloudWaitLoading->SetActive(false);
}

// SetupPage looks the section up again from page, so s must be the one SectionOf(page) names.
void BranchPairSetup::PlaceSection(Section& s, int page) {
    if (!s.root) return;
    if (auto* rt = s.root->GetComponent<RectTransform>()) rt->anchoredPosition = {0, page * PAGE_HEIGHT};
    s.root->SetActive(true);
    s.placed = true;
    if (s.ground) {
        s.ground->GetComponent<RectTransform>()->anchoredPosition = {0, page * PAGE_HEIGHT};
        s.ground->gameObject()->SetActive(true);
    }
    // Artwork changes only with the page, but the buttons below are refreshed on every call.
    if (s.page != page) {
        s.page = page;
        SetupPage(page);
    }
    for (int k = 0; k < LEVELS_PER_PAGE; ++k) {
        SelectLevel* b = s.buttons[static_cast<size_t>(k)];
        if (!b) continue;
        const int id = LevelAt(page, k);
        // The last page can have more buttons than levels left, so the surplus ones are hidden.
        if (id > MAXLEVEL) {
            b->gameObject()->SetActive(false);
            continue;
        }
        b->SetLevel(id);
        b->gameObject()->SetActive(true);
        b->SetIcon(CurrentIcon[id == LevelSelectController::CurrentID ? 0 : 1]);
    }
}

void BranchPairSetup::SetupPage(int page) {
    Section* s = nullptr;
    if (page == 0)
        s = &FirstMap;
    else
        s = &MapList[static_cast<size_t>(SectionOf(page))];
    if (s->ground) s->ground->sprite = MapArt::Ground(page);
    if (s->path) {
        s->path->sprite = MapArt::Path();
        s->path->color = MapArt::PathTint(page);
    }
    const std::vector<MapArt::Decor> decor = MapArt::Scenery(page);
    // The images are reused: those the new page does not need are hidden, and scenery beyond their
    // number is not drawn.
    for (size_t i = 0; i < s->decor.size(); ++i) {
        UIImage* img = s->decor[i];
        if (i >= decor.size()) {
            img->gameObject()->SetActive(false);
            continue;
        }
        const MapArt::Decor& d = decor[i];
        img->sprite = d.sprite;
        auto* rt = img->GetComponent<RectTransform>();
        rt->anchoredPosition = d.pos;
        rt->sizeDelta = d.size;
        // Set for unflipped pieces too, since the image may still be mirrored from its previous
        // page.
        img->transform()->localScale = {d.flip ? -1.0f : 1.0f, 1, 1};
        img->gameObject()->SetActive(true);
    }
}

// Counts placed sections even while ShowPagesInView has them switched off. Sorting is needed
// because section order need not follow page order.
std::vector<int> BranchPairSetup::LivePages() const {
    std::vector<int> pages;
    for (const Section& s : MapList)
        if (s.placed && s.page >= 1) pages.push_back(s.page);
    std::sort(pages.begin(), pages.end());
    return pages;
}

void BranchPairSetup::ShowPagesInView(float cameraY, float viewHalfHeight) {
    const auto show = [&](Section& s) {
        if (!s.root) return;
        const float centre = static_cast<float>(s.page) * PAGE_HEIGHT * mapScale;
        // A page is seen when its span overlaps the view. With a scaled page height of 1000 and a
        // half view of 600, page 2 (centre 2000) shows while the camera is between 900 and 3100.
        const bool seen = s.placed && std::fabs(centre - cameraY) < viewHalfHeight + PAGE_HEIGHT * mapScale * 0.5f;
        if (s.root->activeSelf() != seen) s.root->SetActive(seen);
        if (s.ground && s.ground->gameObject()->activeSelf() != seen) s.ground->gameObject()->SetActive(seen);
    };
    show(FirstMap);
    for (Section& s : MapList) show(s);
}
