/*
 * Builds a scene with a camera, two lookup components and a layout component, then fills it with
 * one real bubble and a text label per table entry. BuildArtGallery only sets things up; the
 * bubbles come later, when GalleryLayout's Start calls LayOutLooks, which walks the table, works
 * out each cell and hands the entry's numbers to SetBubbleColor. The table's order is therefore
 * the order on screen, row by row from the top left, and the smoke entries have to stay last for
 * their wider spacing to work.
 */
#include "art/ArtGallery.h"

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleKinds.h"
#include "board/BubbleTemplateManager.h"
#include "board/SpriteManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

namespace {

// subID and value go to SetBubbleColor as they stand, with -1 for an entry that gives none. The
// label is both the text under the bubble and part of its object's name.
struct Entry {
    const char* label;
    int kind;
    int subID = -1;
    int value = -1;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"0 blue", 0}, {"1 red", 1}, {"2 yellow", 2}, {"3 green", 3}, {"69 purple", 69}, {"70 pink", 70},
        {"4 plain", 4}, {"5 fire", 5}, {"6 water", 6}, {"7 vine", 7}, {"8 sun", 8}, {"9 rainbow", 9},
        {"10 metal", 10}, {"11 spike", 11}, {"12 ice", 12}, {"13 death", 13}, {"15 egg", 15}, {"26 morph", 26},
        {"16 chainA", 16, -1, 0}, {"17 chainA", 17, -1, 1}, {"18 chainA", 18, -1, 2},
        {"35 chainB", 35, -1, 3}, {"36 chainB", 36, -1, 69}, {"37 chainB", 37, -1, 70},
        {"38 chainC", 38, -1, 0}, {"39 chainC", 39, -1, 1}, {"40 chainC", 40, -1, 2},
        {"19 lockA", 19, -1, 3}, {"20 lockA", 20, -1, 69}, {"21 lockA", 21, -1, 70},
        {"44 lockB", 44, -1, 0}, {"45 lockB", 45, -1, 1}, {"46 lockB", 46, -1, 2},
        {"47 lockC", 47, -1, 3}, {"48 lockC", 48, -1, 69}, {"49 lockC", 49, -1, 70},
        {"22 bumpA", 22}, {"29 bumpA", 29}, {"30 bumpA", 30}, {"23 bumpB", 23}, {"33 bumpB", 33}, {"34 bumpB", 34},
        {"41 bumpC", 41}, {"42 bumpC", 42}, {"43 bumpC", 43}, {"63 cloud", 63}, {"64 drain", 64}, {"65 gift", 65},
        {"78 cannon", 78}, {"999 off", 999}, {"kit", 0, Bubble::SUB_KIT}, {"badboon", 1, Bubble::SUB_BADBOON},
        {"plus", 2, Bubble::SUB_PLUS}, {"filler", 3, Bubble::SUB_LANTERN_FILLER},
        {"73 smoke", 73}, {"72 smoke", 72}, {"76 small", 76},
    };
    return entries;
}

constexpr int COLUMNS = 6;
constexpr float CELL_X = 0.95f, CELL_Y = 1.0f;

void Label(const std::string& text, lp::Vector3 at) {
    lp::GameObject* g = lp::GameObject::Create("Label " + text);
    g->transform()->localPosition = at;
    auto* t = g->AddComponent<lp::TextMesh>();
    t->text = text;
    t->characterSize = 0.16f;
    t->sortingOrder = 10;
}

// Bubbles need the lookups awake, so the looks are laid out once the scene has started.
void LayOutLooks();

struct GalleryLayout : lp::Component {
    void Start() override { LayOutLooks(); }
};

}  // namespace

void BuildArtGallery() {
    lp::GameObject* cam = lp::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<lp::Camera>();
    camera->orthographicSize = 6.0f;
    camera->backgroundColor = lp::Color::Hex(0x243152);

    lp::GameObject* lookups = lp::GameObject::Create("Lookups");
    lookups->AddComponent<BubbleTemplateManager>()->InstallDefaultContent();
    lookups->AddComponent<SpriteManager>()->InstallDefaultContent();
    lookups->AddComponent<GalleryLayout>();
}

namespace {

void LayOutLooks() {
    const std::vector<Entry>& entries = Entries();
    // Rounds up, so a part-filled last row still counts: 57 entries in 6 columns give (57 + 5) / 6
    // = 10 rows.
    const int rows = (static_cast<int>(entries.size()) + COLUMNS - 1) / COLUMNS;
    // Columns are centred on x = 0, from -2.375 to 2.375. Ten rows run from y = 4.6 down to -4.4,
    // with each label 0.4 lower still.
    const float left = -CELL_X * (COLUMNS - 1) / 2.0f, top = CELL_Y * (rows - 1) / 2.0f + 0.1f;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        int column = static_cast<int>(i) % COLUMNS, row = static_cast<int>(i) / COLUMNS;
        lp::Vector3 at{left + CELL_X * column, top - CELL_Y * row, 0};
        // The smoke clouds spread over their neighbours: give them room on the last row.
        namespace K = BubbleKind;
        if (e.kind == K::SmokeCovered || e.kind == K::SmokeUncovered || e.kind == K::SmallSmokeCovered) {
            // Slots 0, 2 and 4 plus half a cell give x = -1.9, 0 and 1.9, two cells apart. Only x
            // changes, so these entries need a row to themselves.
            const int slot = e.kind == K::SmokeUncovered ? 0 : e.kind == K::SmokeCovered ? 2 : 4;
            at.x = left + CELL_X * (static_cast<float>(slot) + 0.5f);
        }
        lp::GameObject* g = lp::GameObject::Create(std::string("Look ") + e.label);
        g->transform()->localPosition = at;
        Bubble* b = g->AddComponent<Bubble>();
        b->SetBubbleColor(e.kind, 0, false, e.subID, e.value);
        // ShowingPart is read after SetBubbleColor has set the look, and the child count keeps
        // GetChild(0) away from looks without children.
        const bool cloud = b->ShowingPart && b->ShowingPart->transform()->childCount() > 0;
        if (cloud && (e.kind == K::SmallSmokeCovered || e.kind == K::SmallSmokeUncovered))
            b->ShowingPart->transform()->GetChild(0)->localScale = {0.65f, 0.65f, 0};
        if (cloud && e.kind == K::SmokeUncovered)
            b->ShowingPart->transform()->GetChild(0)->gameObject()->SetActive(false);
        Label(e.label, at + lp::Vector3{0, -0.4f, 0});
    }
}

}  // namespace
