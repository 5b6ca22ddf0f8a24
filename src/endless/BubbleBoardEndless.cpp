/*
 * Builds and moves a bubble field without an end: rows are added on top while the whole board
 * sinks, and the game is lost when the lowest bubble stays under a limit for too long. Update
 * first creates the starting rows, a few per frame; during play it measures the lowest and highest
 * bubble and then moves the board by that measure, so the order of the two steps matters. Bubbles
 * are held both in _bubbleList, for walking over them, and in cells_, for lookup by column and
 * row. Placing a bubble also links it with its neighbours.
 */
#include "endless/BubbleBoardEndless.h"

#include <algorithm>
#include <cmath>

#include "board/BoardHost.h"
#include "board/Bubble.h"
#include "endless/EndlessKinds.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

void BubbleBoardEndless::Awake() {
    if (lp::GameObject* g = lp::GameObject::Find("GameSceneController"))
        _gameplayController = g->GetComponent<BoardHost>();
    // Without a host, Update still creates the starting rows but skips all movement and play.
    if (!_gameplayController)
        lp::Log::Error("BubbleBoardEndless: no play host on the scene object \"GameSceneController\"");
}

void BubbleBoardEndless::OnDestroy() {}

float BubbleBoardEndless::BoardY() const { return transform()->position().y; }

void BubbleBoardEndless::SetBoardY(float y) {
    lp::Vector3 p = transform()->position();
    p.y = y;
    transform()->SetPosition(p);
}

float BubbleBoardEndless::RowHeight() const { return Bubble::BUBBLE_RADIUS + reduceY; }

lp::Vector3 BubbleBoardEndless::IndexToPosition(int x, int y) {
    const float R = Bubble::BUBBLE_RADIUS;
    // C++ gives -1 % 2 == -1, so the extra + 2 and second % 2 make negative rows count as odd or
    // even correctly. R is the full distance between columns here, and even rows shift right by
    // half of it: column 3 stands at 3.5 R in row 2 and at 3 R in row -1.
    const float o = (((y % 2) + 2) % 2 == 0) ? R * 0.5f : 0.0f;
    return {R * static_cast<float>(x) + o, RowHeight() * static_cast<float>(y), -0.5f};
}

bool BubbleBoardEndless::IsOwnShotKind(int kind) const {
    return kind == EndlessKind::Chameleon || kind == EndlessKind::Bomb;
}

// Only the column has bounds; rows have none, as the field keeps growing upward.
bool BubbleBoardEndless::IsValidPosition(int x, int y) { return x >= 0 && x < kColumns && !GetBubbleAtGrid(x, y); }

void BubbleBoardEndless::InitBubbleBoard() {
    didFinishLoading = false;
    mapRecord = MapData{};
    mapRecord.LoadEndlessMapData();
    lp::Vector3 p = transform()->position();
    // Column 0 of an odd row stands half a bubble inside the left wall.
    const PlayField field = BoardHost::FieldOf(_gameplayController);
    (void)p;
    transform()->SetPosition({field.LeftWall + Bubble::BUBBLE_RADIUS * 0.5f, 3.0f, p.z});
    // currentLoadState counts the starting rows against initBubbleRow, while _currentRowCount is
    // the index of the next row and keeps growing during play.
    currentLoadState = 0;
    _currentRowCount = 0;
}

// Widens the colour range that DrawRowKind and UpdateChangingBubbles draw from, up to the largest
// colour count.
void BubbleBoardEndless::increaseBubbleType() { bubbleTypes = std::min(bubbleTypes + 1, EndlessKind::MaxColours); }

int BubbleBoardEndless::DrawRowKind() {
    namespace K = EndlessKind;
    // The upper bound is exclusive, so c + 1 is a colour from 1 to bubbleTypes. The starting rows
    // get plain colours only. Later the special kinds are tried in turn and the first hit wins, so
    // each rate applies only to cells that the tests before it passed over; reordering them
    // changes how often each kind appears.
    const int c = lp::Random::Range(0, bubbleTypes);
    if (!didFinishLoading) return c + 1;
    if (lp::Random::Range(0, THUNDER_RATE) == 0) return K::Thunder;
    if (lp::Random::Range(0, PLASMA_RATE) == 0) return K::Plasma;
    if (lp::Random::Range(0, CHANGING_RATE) == 0) return K::Changing(c + 1);
    if (lp::Random::Range(0, IRON_RATE) == 0) return K::Iron;
    if (lp::Random::Range(0, SQUIRREL_RATE) == 0) return K::Squirrel(c + 1);
    return c + 1;
}

void BubbleBoardEndless::CreateBubbleRow() {
    for (int x = 0; x < _bubbleEachRow; ++x) CreateBubbleAt(x, _currentRowCount, DrawRowKind());
    ++_currentRowCount;
}

Bubble* BubbleBoardEndless::CreateBubbleAt(int x, int y, int kind) {
    lp::GameObject* g = lp::Instantiate(bubbleTemplate, transform());
    Bubble* b = g ? g->GetComponent<Bubble>() : nullptr;
    if (!b) {
        // A copy without a Bubble is destroyed, or it would remain as a stray child of the board.
        if (g) lp::GameObject::Destroy(g);
        lp::Log::Error("BubbleBoardEndless: the bubble template carries no Bubble; cell left empty");
        return nullptr;
    }
    g->tag = "bubble";
    g->transform()->localScale = {Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1};
    // The position is local to the board, so moving the board's transform carries every bubble
    // along and grid indices never change with the sinking.
    g->transform()->localPosition = IndexToPosition(x, y);
    b->SetBubbleColor(kind, 0, false, 0, -1);
    Place(b, x, y);
    _bubbleList.push_back(b);
    return b;
}

// The indices and the cell are set before the links, because SetBubbleLinks finds the neighbours
// from them. The bubble's transform and _bubbleList are left to the caller.
void BubbleBoardEndless::Place(Bubble* b, int x, int y) {
    b->_positionX = x;
    b->_positionY = y;
    cells_[Key(x, y)] = b;
    SetBubbleLinks(b);
}

void BubbleBoardEndless::NeighbourCell(int x, int y, int k, int& nx, int& ny) const {
    // Even rows sit half a cell to the right of odd rows.
    const bool shifted = ((y % 2) + 2) % 2 == 0;
    // The two rows next to a cell are shifted against it, so the diagonal columns depend on the
    // row's parity. Cell (3,2) has upper neighbours (3,3) and (4,3), while cell (3,1) has (2,2)
    // and (3,2). The relation holds both ways: the lower-left neighbour of (3,2) is (3,1).
    const int up = shifted ? x : x - 1;  // column of the upper-left / lower-left neighbour
    switch (k) {
        case 0: nx = x - 1, ny = y; break;
        case 1: nx = up, ny = y + 1; break;
        case 2: nx = up + 1, ny = y + 1; break;
        case 3: nx = x + 1, ny = y; break;
        case 4: nx = up, ny = y - 1; break;
        default: nx = up + 1, ny = y - 1; break;
    }
}

Bubble* BubbleBoardEndless::GetBubbleAtGrid(int x, int y) const {
    // A column beyond a wall gives null, so the neighbour scan needs no border test of its own.
    if (x < 0 || x >= kColumns) return nullptr;
    auto it = cells_.find(Key(x, y));
    return it == cells_.end() ? nullptr : it->second;
}

// Links are made in both directions, and each side is searched first, so a repeated call adds no
// duplicates. It only adds links; old ones are not removed here.
void BubbleBoardEndless::SetBubbleLinks(Bubble* b) {
    for (int k = 0; k < 6; ++k) {
        int nx = 0, ny = 0;
        NeighbourCell(b->_positionX, b->_positionY, k, nx, ny);
        Bubble* n = GetBubbleAtGrid(nx, ny);
        if (!n || n == b) continue;
        if (std::find(b->linkedBubbles.begin(), b->linkedBubbles.end(), n) == b->linkedBubbles.end())
            b->linkedBubbles.push_back(n);
        if (std::find(n->linkedBubbles.begin(), n->linkedBubbles.end(), b) == n->linkedBubbles.end())
            n->linkedBubbles.push_back(b);
    }
}

void BubbleBoardEndless::Update() {
    BoardHost* ctrl = _gameplayController;
    const bool paused = isPaused && isPaused();
    if (ctrl && ctrl->IsGameStarted() && !ctrl->IsGameEnded() && !paused) {
        if (needUpdateBoard) {
            // Cleared before the work, so a request raised during the processing survives until
            // the next frame.
            needUpdateBoard = false;
            UpdateProcessList();
            UpdateWinLose();
        }
        UpdateBoardedBubbles();
        UpdateMoving(lp::Time::deltaTime());
        ctrl->RequestArrowUpdate();
        if (!ctrl->FlyingBubbles().empty()) UpdateFlyingBubble();
    }
    // Stands outside the play test, so the starting rows are also built before the game starts or
    // while it is paused.
    if (!didFinishLoading) UpdateLoadingMap();
}

void BubbleBoardEndless::UpdateLoadingMap() {
    // Stops at whichever limit comes first: with 2 rows per frame and 5 starting rows, three
    // frames create 2, 2 and 1.
    for (int i = 0; i < loadingRowsPerFrame && !didFinishLoading; ++i) {
        CreateBubbleRow();
        if (++currentLoadState >= initBubbleRow) didFinishLoading = true;
    }
}

void BubbleBoardEndless::UpdateBoardedBubbles() {
    const PlayField field = BoardHost::FieldOf(_gameplayController);
    // These are also the results for an empty field. A lowest bubble at 4.0 or above is reported
    // as 4.0, and lowestBubbleY then keeps its earlier value.
    float lowest = 4.0f, highest = field.BotWall;
    for (Bubble* b : _bubbleList) {
        const float y = b->transform()->position().y;
        if (y < lowest) lowest = y, lowestBubbleY = b->_positionY;
        highest = std::max(highest, y);
    }
    lowestBubblePos = lowest;
    highestBubblePos = highest;
    if (_gameplayController) _gameplayController->SetLowestBubble(lowest, lowestBubbleY);
    // Adds at most one row per call, whenever the top of the field has sunk below 4.0. The new row
    // enters the measurement on the next call.
    if (didFinishLoading && highest < 4.0f) CreateBubbleRow();
}

void BubbleBoardEndless::UpdateMoving(float dt) {
    // While a pull-down runs, the board drops 0.02 per call and nothing else is checked; dt only
    // decides how long this lasts.
    if (pullDownTime > 0) {
        pullDownTime -= dt;
        SetBoardY(BoardY() - 0.02f);
        return;
    }
    // Under the limit the board stands still and the danger timer runs down. Once the lowest
    // bubble is back above it, the code below refills the timer in full, so separate short dangers
    // do not add up.
    if (lowestBubblePos < BottomLimit) {
        onWarning = true;
        dangerTimer -= dt;
        if (dangerTimer <= 0) {
            dangerTimer = 0;
            if (_gameplayController && !_gameplayController->IsGameEnded()) _gameplayController->AnnounceDefeated();
        }
        return;
    }
    const PlayField field = BoardHost::FieldOf(_gameplayController);
    if (lowestBubblePos > field.TopLimit) pullDownTime = PULL_DOWN_TIME;
    // The creep slows as the field nears the bottom: with creepScale 2 a call moves the board
    // 0.01, but only 0.002 once the lowest bubble is under 1.0.
    SetBoardY(BoardY() - (lowestBubblePos < 1.0f ? 0.001f : 0.005f) * creepScale);
    if (onWarning) {
        onWarning = false;
        dangerTimer = DANGER_TIME;
    }
}

// Draws from the bubbles on the field rather than from the list of colours, so frequent colours
// come up more often. An empty field gives -1, which callers must expect.
int BubbleBoardEndless::GetRandomColor() {
    const int n = static_cast<int>(_bubbleList.size());
    if (n == 0) return -1;
    // Draws until a colour comes up; a field of no colours at all gives colour 1.
    for (int tries = 0; tries < 4 * n + 16; ++tries) {
        const Bubble* b = _bubbleList[static_cast<size_t>(lp::Random::Range(0, std::max(1, n - 1)))];
        if (EndlessKind::IsColour(b->ID)) return b->ID;
    }
    // Reached when the limited draws found no colour, after 56 tries for 10 bubbles; a plain scan
    // then finds one if it exists.
    for (const Bubble* b : _bubbleList)
        if (EndlessKind::IsColour(b->ID)) return b->ID;
    return EndlessKind::FirstColour;
}

int BubbleBoardEndless::NextShotKind() {
    // Special shots need bubbles on the field. The chameleon is drawn only after the bomb has
    // missed, and an empty field falls through to the -1 of GetRandomColor.
    if (!_bubbleList.empty() && lp::Random::Range(0, BOMB_RATE) == 0) return EndlessKind::Bomb;
    if (!_bubbleList.empty() && lp::Random::Range(0, CHAMELEON_RATE) == 0) return EndlessKind::Chameleon;
    return GetRandomColor();
}

void BubbleBoardEndless::UpdateWinLose() {
    // The field has no target score: the danger timer is the only way an
    // endless game ends.
}

void BubbleBoardEndless::UpdateChangingBubbles() {
    for (Bubble* b : _bubbleList) {
        if (!EndlessKind::IsChanging(b->ID) || bubbleTypes < 2) continue;
        const int now = b->ID - EndlessKind::ChangingBase;
        int next = lp::Random::Range(1, bubbleTypes);  // 1 .. bubbleTypes - 1
        // Stepping over the current colour guarantees a change with equal chances for the rest.
        // With 5 colours and now at 3, the draw is 1 to 4: 1 and 2 stay, 3 and 4 become 4 and 5.
        // With fewer than 2 colours there is no other to take, hence the skip above.
        if (next >= now) ++next;
        b->SetBubbleColor(EndlessKind::Changing(next), 0, false, 0, -1);
    }
}
