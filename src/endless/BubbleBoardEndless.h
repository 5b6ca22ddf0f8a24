#pragma once
// The endless field: rows of random bubbles generated row by row, creeping
// down all the time, new rows appearing at the top. The player loses when the
// lowest bubble stays below the danger line for DANGER_TIME seconds.
//
// Cells: rows y count upward from 0 at the board's origin; cell (x, y) sits at
// (R x + o, H y) with o = R/2 on even rows and 0 on odd rows (R the bubble
// radius, H the row height). Ten bubbles a row. Kinds are EndlessKind codes.
//
//   BubbleBoardEndless.cpp      state, the frame step, rows, the descent
//   BubbleBoardEndlessTurn.cpp  flight, landing, the turn, thunder and plasma

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "board/MapData.h"
#include "platform/GameObject.h"

class BoardHost;
class Bubble;

class BubbleBoardEndless : public IBubbleBoard {
public:
    static constexpr float BottomLimit = -1.0f;  // world y of the danger line
    static constexpr float DANGER_TIME = 10.0f;
    static constexpr float PULL_DOWN_TIME = 0.2f;
    static constexpr int kColumns = 10;

    /// Template of one bubble (scene content).
    lp::Template bubbleTemplate;
    BoardHost* _gameplayController = nullptr;

    /// Play-side switches the board reads; empty means "always true".
    std::function<bool()> isPaused;

    bool needUpdateBoard = true;
    MapData mapRecord;
    int _bubbleEachRow = kColumns;
    int bubbleTypes = 4;
    int _currentRowCount = 0;
    int initBubbleRow = 10;
    int loadingRowsPerFrame = 1;
    int currentLoadState = 0;
    bool didFinishLoading = false;
    std::vector<Bubble*> _bubbleList;
    float lowestBubblePos = 4.0f, highestBubblePos = 0;
    int lowestBubbleY = 0;
    std::vector<Bubble*> _nextProcessList, _connectedList;
    float reduceY = kDefaultReduceY;
    float movingspeed = 0.03f;
    float pullDownTime = 0;
    /// The creep's speed factor; each endless stage raises it.
    float creepScale = 1.0f;
    /// The turn's combo count (the controller is told through GiveComboReward).
    int comboCount = 0;
    /// Squirrels and resource bubbles taken so far (the mode scores their bonus).
    int squirrelsTaken = 0, resourcesTaken = 0;
    bool onWarning = false;
    float dangerTimer = DANGER_TIME;
    int THUNDER_RATE = 300, PLASMA_RATE = 500, CHANGING_RATE = 100, IRON_RATE = 100, SQUIRREL_RATE = 200;
    /// One queue bubble in CHAMELEON_RATE is a chameleon shot, one in BOMB_RATE a bomb.
    int CHAMELEON_RATE = 40, BOMB_RATE = 60;

    // Board interface.
    bool isDoneLoading() override { return didFinishLoading; }
    MapData* GetMapData() override { return &mapRecord; }
    std::vector<Bubble*>* GetBubbleList() override { return &_bubbleList; }
    void ClearBubbleList() override { _bubbleList.clear(); cells_.clear(); }
    void InitBubbleBoard() override;
    void SetNeedUpdateBoard(bool u) override { needUpdateBoard = u; }
    void increaseBubbleType() override;
    void UpdateWinLose() override;
    void AddFlyingBubble(Bubble* b) override;
    void AddFlyingBubble(Bubble* b, Bubble* metBubble) override;
    void AddFlyingBubble(Bubble* b, int x, int y) override;
    int GetRandomColor() override;
    bool IsValidPosition(int x, int y) override;
    void DropEveryThing() override;
    Bubble* MeetAnyBubble(lp::Vector3 pos, bool transparentCheck, Bubble* root) override;
    lp::Vector3 IndexToPosition(int x, int y) override;
    float RowHeight() const override;
    /// The chameleon shot and the bomb are never on the field.
    bool IsOwnShotKind(int kind) const override;

    // Own operations.
    /// The kind a generated cell gets: a colour 1..bubbleTypes, and after
    /// loading one of the special kinds by their one-in-N chances.
    int DrawRowKind();
    void CreateBubbleRow();
    Bubble* CreateBubbleAt(int x, int y, int kind);
    void SetBubbleLinks(Bubble* b);
    Bubble* GetBubbleAtGrid(int x, int y) const;
    /// The free cell nearest a local position that touches a bubble of the field.
    void FindNearestAvailableGrid(lp::Vector3 local, int& x, int& y) const;
    /// Neighbour k (left, upper left, upper right, right, lower left, lower right).
    void NeighbourCell(int x, int y, int k, int& nx, int& ny) const;
    /// Breadth-first: condition 0 follows the same matching colour, 1 every link.
    void GetConnectedBubble(Bubble* bubble, std::vector<Bubble*>& container, int times, int condition, int counter);
    void UpdateLoadingMap();
    void UpdateBoardedBubbles();
    void UpdateFlyingBubble();
    void UpdateProcessList();
    void UpdateMoving(float dt);
    void ActiveThunderEffect(Bubble* root);
    void ActivePlasmaEffect(int kind);
    /// Every changing bubble takes another colour (after each resolved turn).
    void UpdateChangingBubbles();
    /// A kind for a new queue bubble: a field colour, now and then a chameleon or a bomb.
    int NextShotKind();
    /// World y of the board's origin.
    float BoardY() const;
    void SetBoardY(float y);

    std::string TypeName() const override { return "BubbleBoardEndless"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::int64_t Key(int x, int y) { return (static_cast<std::int64_t>(y) << 20) ^ (x & 0xFFFFF); }
    void Place(Bubble* b, int x, int y);
    void TakeOff(const std::vector<Bubble*>& gone);
    void Resolve(std::vector<Bubble*>& work);
    void DropLoose();
    std::unordered_map<std::int64_t, Bubble*> cells_;
};
