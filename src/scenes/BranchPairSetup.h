#pragma once
// The level map's page loader. The map is 43 pages of seven level buttons
// along a path: page 0 is a section of its own (FirstMap), pages 1 to 42 are
// drawn by six sections reused as the camera moves, so at most six of them
// are live at a time (the window [minMap, maxMap]). Map units: a page is 800
// high and 600 wide, page p centred at height p * 800.

#include <array>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace lp {
class GameObject;
class UIImage;
class RectTransform;
}  // namespace lp
class SelectLevel;

class BranchPairSetup : public lp::Component {
public:
    static constexpr int MAXLEVEL = 300;
    static constexpr int MAXFULLMAP = 42;
    static constexpr int LEVELS_PER_PAGE = 7;
    static constexpr int SECTIONS = 6;
    static constexpr float PAGE_HEIGHT = 800;
    static constexpr float PAGE_WIDTH = 600;

    // ---- Geometry ----
    /// The page of a level: 0 for levels 1 to 7, else (id - 1) div 7.
    static int PageOf(int id);
    /// The reusable section that draws page p >= 1.
    static int SectionOf(int page) { return (page - 1) % SECTIONS; }
    /// Which of its page's seven buttons a level is.
    static int ButtonIndexOf(int id) { return (id - 1) % LEVELS_PER_PAGE; }
    /// The level of button k on page p (may exceed MAXLEVEL on the last page).
    static int LevelAt(int page, int k) { return LEVELS_PER_PAGE * page + 1 + k; }
    /// Where button k sits in its section, map units from the section's centre.
    /// The path is periodic, so the last button of a page leads on to the first of the next.
    static lp::Vector2 ButtonLocal(int k);
    /// The page the camera is over (LoadMap's rounding), from the camera height in
    /// world units, the map's horizontal scale and percentScale.
    static int PageForCamera(float cameraY, float mapScale, float percentScale);
    /// The live window _StartSetupMap settles on for page c: [c - 3, c + 2],
    /// kept inside [1, 42] at the ends.
    static std::array<int, 2> WindowFor(int c);

    // ---- Scene objects (set by the scene builder) ----
    struct Section {
        lp::GameObject* root = nullptr;
        lp::UIImage* ground = nullptr;
        lp::UIImage* path = nullptr;
        std::vector<lp::UIImage*> decor;
        std::array<SelectLevel*, LEVELS_PER_PAGE> buttons{};
        int page = -1;
        bool placed = false;  // stands on the map (drawn when on screen)
    };
    std::array<Section, SECTIONS> MapList;
    Section FirstMap;
    /// 0 = the current level's button, 1 = any other.
    std::array<std::shared_ptr<lp::Sprite>, 2> CurrentIcon;
    lp::GameObject* CloudTop = nullptr;
    /// The cloud cover shown while pages reload; its animator has "CloudTopIn",
    /// "CloudBotIn", "CloudTopOut" and "CloudBotOut".
    lp::GameObject* CloudWaitLoading = nullptr;
    int maxMap = 42;
    int minMap = 36;
    bool needReload = true;
    static inline int BtnCounter = 0;

    /// Before the map scene loads: BtnCounter, FinishedSetup and StarCounter back to 0.
    static void ResetAllValue();
    /// The button of level id; with checkPos and id >= 8 its section moves to
    /// the level's page first. Sets the button's ID. Null for ids outside 1..300.
    SelectLevel* GetButtonObject(int id, bool checkPos);
    SelectLevel* GetButton(int id) { return GetButtonObject(id, false); }
    /// A button's position in world units (the map canvas's scale applied).
    lp::Vector3 ButtonWorld(const SelectLevel* button) const;
    /// Reads the progress once: highest playable level, the buttons the marker
    /// walks between, the star total; sets up page 0.
    void SetLastPos();
    /// Loads the pages around the camera (see _StartSetupMap).
    void LoadMap(bool needCheckFadein);
    void _StartSetupMap(int c, bool needCheckFadein);
    /// Pages p >= 1 whose sections stand on the map now, in order.
    std::vector<int> LivePages() const;
    /// Places a section at page p and sets its buttons and scenery.
    void SetupPage(int page);
    /// Shows only the placed pages that reach into the camera's view (world
    /// units): pages out of sight cost nothing while the map scrolls.
    void ShowPagesInView(float cameraY, float viewHalfHeight);

    /// World units per map unit (the map canvas's horizontal scale).
    float mapScale = 0.01f;

    std::string TypeName() const override { return "BranchPairSetup"; }

private:
    lp::Sequence LoadPages(int from, int to, bool needCheckFadein, bool up);
    void PlaceSection(Section& s, int page);
};
