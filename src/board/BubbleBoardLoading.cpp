/*
 * Builds the field from the current level's preloaded map. InitBubbleBoard sets mapData, places
 * the board, sizes the grid and raises the camera, and these must come before UpdateLoadingMap,
 * which resolves random codes and places the entries through CreateBubbleAt. The first bad entry
 * sets loadFailed_ and ends loading with didFinishLoading still false; bubbles placed before it
 * stay. The lowest-bubble figures are refreshed once the last entry is in.
 */
#include <algorithm>
#include <string>

#include "board/BoardHost.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/BubbleKinds.h"
#include "board/CannonBubbleManager.h"
#include "board/MapData.h"
#include "persistence/GlobalData.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Random.h"

std::string BubbleBoard::LevelTag() { return "level " + std::to_string(GlobalData::GetCurrentLevel()); }

// A bubble can still be pointed to after its object was destroyed, so a null check alone is not
// enough.
bool BubbleBoard::IsGone(const Bubble* b) { return !b || !b->gameObject() || b->gameObject()->isDestroyed(); }

void BubbleBoard::InitBubbleBoard() {
    didFinishLoading = false;
    loadFailed_ = false;
    auto it = GlobalData::PreloadedMapData.find(GlobalData::GetCurrentLevel());
    if (it == GlobalData::PreloadedMapData.end()) {
        lp::Log::Error("BubbleBoard: " + LevelTag() + " is not in the level cache; the field cannot be built");
        mapData = nullptr;
        return;
    }
    // This points into the level cache and is no copy, so the cache entry has to outlast the
    // board's use of it.
    mapData = &it->second;

    const float H = RowHeight();
    TopDest = H * static_cast<float>(mapData->mapSizeY + 1);
    const PlayField field = BoardHost::FieldOf(_gameplayController);
    // A map too low to reach TopLimit is lifted so that its top row starts there.
    if (TopDest < field.TopLimit) TopDest = field.TopLimit;
    // Column 0 of an unshifted row sits at the transform's own x, so this puts its centre half a
    // column from the left wall, less 0.05.
    tmpTransform->SetPosition({field.LeftWall - 0.05f + Bubble::BUBBLE_RADIUS * 0.5f, TopDest, 0});

    // Leaves room for rows under the map: with mapSizeY 10 there are 15 array rows, and the last,
    // 14, is row y = -4.
    lengthY = mapData->mapSizeY + 5;
    _bubblesArray.assign(static_cast<size_t>(lengthY), {});

    // The level starts with the camera raised; the intro pans it down to 0.
    // The camera keeps its own depth so the field stays in front of it.
    if (lp::Camera* cam = lp::Camera::main()) {
        lp::Vector3 p = cam->transform()->position();
        // The max keeps the camera from starting below 0, where the pan ends.
        p.y = std::max(0.0f, tmpTransform->position().y + field.TopLimit + 1.5f);
        cam->transform()->SetPosition(p);
    }

    currentLoadState = 0;
    UpdateLoadingMap();
}

// True means code was a random class, even when no colour could be drawn, so callers must check
// loadFailed_ as well. The code's index in RandomRange picks the list: the third code draws from
// randomlist[2].
bool BubbleBoard::ResolveRandom(int& code, int entry, const char* what) {
    auto at = std::find(RandomRange.begin(), RandomRange.end(), code);
    if (at == RandomRange.end()) return false;
    const size_t cls = static_cast<size_t>(at - RandomRange.begin());
    if (cls >= mapData->randomlist.size() || mapData->randomlist[cls].empty()) {
        lp::Log::Error("BubbleBoard: " + LevelTag() + ", bubble entry " + std::to_string(entry) + ": the random " +
                       what + " " + std::to_string(code) + " has no allowed colour; loading stops");
        loadFailed_ = true;
        return true;
    }
    const std::vector<int>& colours = mapData->randomlist[cls];
    code = colours[static_cast<size_t>(lp::Random::Range(0, static_cast<int>(colours.size())))];
    return true;
}

// Places the remaining entries in one call. After a failure it does nothing until InitBubbleBoard
// clears loadFailed_.
void BubbleBoard::UpdateLoadingMap() {
    if (!mapData || loadFailed_) return;
    const int total = static_cast<int>(mapData->bubbleData.size());
    if (total == 0) {
        lp::Log::Error("BubbleBoard: " + LevelTag() + " has no bubbles; the field is never done loading");
        return;
    }
    for (; currentLoadState < total; ++currentLoadState) {
        const int entry = currentLoadState;
        // An entry holds column, row, kind, subID and value, in that order.
        const auto& d = mapData->bubbleData[static_cast<size_t>(entry)];
        int kind = d[2], value = d[4];
        // Only one of the two is resolved: a random kind keeps its value as written.
        if (!ResolveRandom(kind, entry, "kind")) ResolveRandom(value, entry, "value");
        if (loadFailed_) return;

        Bubble* b = CreateBubbleAt(d[0], d[1], kind, 0, d[3], value);
        // CreateBubbleAt has already logged the reason, so this just stops the load.
        if (!b) {
            loadFailed_ = true;
            return;
        }
        const std::string where = LevelTag() + ", bubble entry " + std::to_string(entry) + " (kind " +
                                  std::to_string(kind) + ")";
        if (BubbleCatalogue::IsSmoke(kind)) {
            // The first child of the smoke's look is taken as the cloud, so a look without
            // children cannot be used.
            lp::GameObject* shown = b->ShowingPart.get();
            if (!shown || shown->transform()->childCount() == 0) {
                lp::Log::Error("BubbleBoard: " + where + ": the smoke look has no cloud; loading stops");
                loadFailed_ = true;
                return;
            }
            lp::Transform* cloud = shown->transform()->GetChild(0);
            if (kind == BubbleKind::SmallSmokeCovered || kind == BubbleKind::SmallSmokeUncovered)
                cloud->localScale = {0.65f, 0.65f, 0};
            // The cloud shows for the two covered kinds; the uncovered ones start with it hidden.
            cloud->gameObject()->SetActive(kind == BubbleKind::SmokeCovered || kind == BubbleKind::SmallSmokeCovered);
            if (_gameplayController) _gameplayController->AddToLstSmokeBubble(b);
        } else if (BubbleKind::IsCannon(kind)) {
            b->transform()->localEulerZ = 180;
            lp::GameObject* shown = b->ShowingPart.get();
            CannonBubbleManager* cannon = shown ? shown->GetComponent<CannonBubbleManager>() : nullptr;
            // Cannon kinds are consecutive, so the distance from CannonFirst is the row in the
            // level's cannon table.
            const size_t slot = static_cast<size_t>(kind - BubbleKind::CannonFirst);
            if (!cannon) {
                lp::Log::Error("BubbleBoard: " + where + ": the cannon look carries no cannon; loading stops");
                loadFailed_ = true;
                return;
            }
            // The first two numbers are required because they are read without a further check
            // below; the list after them may be empty.
            if (slot >= mapData->canon.size() || mapData->canon[slot].size() < 2) {
                lp::Log::Error("BubbleBoard: " + where + ": the level's cannon table has no entry " +
                               std::to_string(slot) + "; loading stops");
                loadFailed_ = true;
                return;
            }
            const std::vector<int>& e = mapData->canon[slot];
            cannon->_OrgPositionX = d[0];
            cannon->_OrgPositionY = d[1];
            cannon->range = e[0];
            cannon->freq = e[1];
            cannon->randomrange.assign(e.begin() + 2, e.end());
            cannon->board = this;
            if (_gameplayController) _gameplayController->AddToListCannon(cannon);
        }
        // Ties the bubble to its place in the level data, once its smoke or cannon setup has
        // succeeded.
        b->counterID = entry;
    }
    didFinishLoading = true;
    UpdateBoardedBubbles();
}

// Creates a bubble in an empty cell and enters it in the list, the array and its neighbours'
// links. The cell is checked before anything is instantiated, so a refused cell leaves no object
// behind. Null means failure, with the reason logged.
Bubble* BubbleBoard::CreateBubbleAt(int x, int y, int id, int special, int subID, int dataValue) {
    const std::string where = "BubbleBoard: " + LevelTag() + ", cell (" + std::to_string(x) + ", " +
                              std::to_string(y) + ")";
    const int r = ArrayRow(y);
    if (x < 0 || x >= kColumns || r < 0 || r >= static_cast<int>(_bubblesArray.size())) {
        lp::Log::Error(where + " lies outside the grid (columns 0 to 11, rows " +
                       std::to_string((mapData ? mapData->mapSizeY : 0) - lengthY + 1) + " to " +
                       std::to_string(mapData ? mapData->mapSizeY : 0) + ")");
        return nullptr;
    }
    if (_bubblesArray[static_cast<size_t>(r)][static_cast<size_t>(x)]) {
        lp::Log::Error(where + " already holds a bubble");
        return nullptr;
    }
    lp::GameObject* g = lp::Instantiate(bubbleTemplate, tmpTransform);
    Bubble* b = g ? g->GetComponent<Bubble>() : nullptr;
    if (!b) {
        lp::Log::Error(where + ": the bubble template is missing or carries no Bubble");
        // The new object already hangs under the board, so one without a Bubble is removed again.
        if (g) lp::GameObject::Destroy(g);
        return nullptr;
    }
    lp::Vector3 local = CellLocalPosition(x, y);
    // Overrides the depth of 0 from CellLocalPosition; IndexToPosition uses -1 instead.
    local.z = -0.5f;
    g->transform()->localPosition = local;
    // Power bubbles are shown at full scale, the others at BUBBLE_SCALE.
    const bool elemental = BubbleKind::IsPower(id);
    g->transform()->localScale = elemental ? lp::Vector3{1, 1, 1}
                                           : lp::Vector3{Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1};

    b->SetBubbleColor(id, special, false, subID, dataValue);
    b->UpdateEffectID(id);
    b->_positionX = x;
    b->_positionY = y;
    b->gameplayController = _gameplayController;

    _bubbleList.push_back(b);
    _bubblesArray[static_cast<size_t>(r)][static_cast<size_t>(x)] = b;
    // Needs _positionX and _positionY set above, since neighbours are looked up from them. Two
    // adjacent bubbles become linked when the later one is placed.
    SetBubbleLinks(b);

    BoardHost* host = _gameplayController;
    // One branch at most runs, and the kind is tested before the subtype: a Cloud or Morph with
    // the Badboon subtype does not switch on the anti-booster.
    if (id == BubbleKind::Cloud) {
        _CloudBubbles.push_back(b);
    } else if (id == BubbleKind::Morph) {
        if (host) host->AddToLstQuestion(b);
    } else if (subID == BubbleSubType::Badboon) {
        if (host) host->SetActiveAntiBooster(BubbleSubType::Badboon);
    } else if (id == BubbleKind::LanternDrain || id == BubbleKind::Death) {
        if (host) host->SetActiveAntiBooster(id);
    }
    return b;
}
