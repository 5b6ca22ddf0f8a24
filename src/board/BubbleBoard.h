#pragma once
// The puzzle board: the grid of a level's bubbles, their neighbour links and
// the field's vertical scrolling. One component on the puzzle-board
// template, created by the in-game controller under its board anchor.
//
// Grid: columns x = 0..11, rows y counted upward with the top row at
// mapSizeY; cell (x, y) lives in _bubblesArray[mapSizeY - y][x]. Rows are
// shifted right by half a cell when (y is even) differs from
// isStartWithLeft. R = Bubble::BUBBLE_RADIUS is the distance between two
// neighbours' centres; H = R + reduceY is the row height.
//
// The implementation is split by concern:
//   BubbleBoard.cpp            state, lifecycle, the frame step, the interface overrides
//   BubbleBoardGrid.cpp        geometry, neighbours, links, the lowest bubble, colours
//   BubbleBoardLoading.cpp     InitBubbleBoard, UpdateLoadingMap, CreateBubbleAt
//   BubbleBoardMoving.cpp      the scrolling sequence
//   BubbleBoardFlight.cpp      shots in flight: contact with the field, the bumpers
//   BubbleBoardSnap.cpp        a shot joins the field: its cell and its neighbours' reactions
//   BubbleBoardMatch.cpp       turn resolution: the group, the rainbow, the turn counters, the verdict
//   BubbleBoardDrop.cpp        what falls after a turn, and the whole field at a level's end
//   BubbleBoardKindEffects.cpp a lock's chain pieces, the counter-boosters, the gifts
//   BubbleBoardPowers.cpp      the elemental powers: what they may destroy, fire, sun, sweeps
//   BubbleBoardPowerWalks.cpp  the row walks of water and the vine
//   BubbleBoardDump.cpp        the --dump-state member
// The board reports to play through BoardHost (_gameplayController) only.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/IBubbleBoard.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"

class BoardHost;

class BubbleBoard : public IBubbleBoard {
public:
    static constexpr int kColumns = 12;

    /// A scroll must start on the next frame (one board in play at a time).
    static inline bool needUpdateMoving = false;
    /// Puts the class-wide values back to their start values (ClassWideState::ResetAll).
    static void ResetStatics();

    /// Template of one bubble (scene content).
    lp::Template bubbleTemplate;

    BoardHost* _gameplayController = nullptr;  // the play hosting the board (the in-game controller)
    lp::Transform* tmpTransform = nullptr;  // the field's parent; moving it scrolls the field
    MapData* mapData = nullptr;             // the level, shared with the cache, never written
    int _bubbleEachRow = kColumns;
    std::vector<std::array<Bubble*, kColumns>> _bubblesArray;  // [lengthY][12]; empty cell = nullptr
    int lengthY = 0;
    std::vector<Bubble*> _bubbleList;  // every bubble on the field, in placing order
    bool didFinishLoading = false;
    int currentLoadState = 0;          // next bubbleData entry to create
    float reduceY = kDefaultReduceY;
    float movingspeed = 0.03f;         // scroll step per frame, world units
    float lowestBubblePos = 0;
    int lowestBubbleY = 0;
    float TopDest = 0;
    float distance = 0;                // height of a pending lift
    float movingDelay = 0;
    float drop_time = 0;
    bool needDelay = true;
    bool isMoving = false;
    bool isMovingBack = false;
    bool needMovingBack = false;
    bool needUpdateBoard = false;
    bool needUpdateDrop = false;
    std::vector<Bubble*> _nextProcessList, _connectedList;
    std::vector<Bubble*> _CloudBubbles;
    /// The random class codes, in class order (index = row of mapData->randomlist).
    std::vector<int> RandomRange{27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};
    int count = 0;    // further times in a row GetRandomColor returned oldId
    int oldId = -1;   // last colour GetRandomColor returned

    // Interface operations this board overrides.
    bool isDoneLoading() override { return didFinishLoading; }
    MapData* GetMapData() override { return mapData; }
    std::vector<Bubble*>* GetBubbleList() override { return &_bubbleList; }
    void ClearBubbleList() override { _bubbleList.clear(); }
    /// Builds the current level's field from the level cache in one call and
    /// raises the main camera above the field. A level the cache does not
    /// hold, or broken content, logs an error and leaves isDoneLoading false.
    void InitBubbleBoard() override;
    bool IsMoving() override { return isMoving; }
    void SetNeedUpdateBoard(bool updateBoard) override { needUpdateBoard = updateBoard; }
    /// A colour for a new queue bubble, following the mix of normal colours on
    /// the field and avoiding a colour returned three times in a row. Never -1.
    int GetRandomColor() override;
    /// Whether a bubble may be put into the cell (inside the grid and empty).
    bool IsValidPosition(int x, int y) override;
    /// The cell's centre relative to the board, z = -1.
    lp::Vector3 IndexToPosition(int x, int y) override;

    /// Creates every remaining level entry, from currentLoadState on.
    void UpdateLoadingMap();
    /// Creates a bubble, places it in the grid at (x, y), links it and
    /// registers the special kinds. nullptr (logged) when it cannot be built.
    Bubble* CreateBubbleAt(int x, int y, int id, int special, int subID, int dataValue);
    /// Links a placed bubble to the bubbles in its six neighbour cells, both ways.
    void SetBubbleLinks(Bubble* bubble);
    /// Finds the lowest bubble (last array row first) and tells the controller.
    void UpdateBoardedBubbles();
    /// The bubbles of _bubbleList whose kind is a normal colour, in list order.
    std::vector<Bubble*> GetNormalList() const;

    // Geometry.
    float RowHeight() const override;
    /// Array row of grid row y.
    int ArrayRow(int y) const;
    /// Whether grid row y is shifted right by half a cell.
    bool IsShiftedRow(int y) const;
    /// Local position of a cell, relative to the board (z not set).
    lp::Vector3 CellLocalPosition(int x, int y) const;
    /// Neighbour k (0 left, 1 upper left, 2 upper right, 3 right, 4 lower
    /// right, 5 lower left) of (x, y); false when that cell lies outside the grid.
    bool NeighbourCell(int x, int y, int k, int& nx, int& ny) const;
    /// The bubble in a cell, nullptr when empty or outside the grid.
    Bubble* BubbleAt(int x, int y) const;

    /// The scroll: d = 0 re-centres the field on its lowest bubble; d != 0
    /// lifts it by d (or, while isMovingBack, returns it by -d).
    lp::Sequence UpdateMoving(float d);

    // ---- Shot flight, contact and snapping ----
    /// Where the latest shot snapped, and its kind (the --dump-state member
    /// "lastLanding"); x is -1 before the first landing of the level.
    struct Landing {
        int x = -1, y = 0, ID = 0;
    };
    Landing lastLanding;

    /// The flight velocity for a direction in degrees (0 right, 90 up):
    /// (cos, sin) / the controller's _FlyingSpeedDiv (4 without a controller).
    lp::Vector2 ShotVelocity(float degrees) const;
    /// The field bubble whose contact square (half-side BUBBLE_COLLIDE_RADIUS)
    /// holds pos, the most recently placed first, or nullptr. With a root (a
    /// flying shot) a bumper deflects the root, and a second contact with
    /// the bubble the root touched last answers nullptr. transparentCheck
    /// has no effect.
    Bubble* MeetAnyBubble(lp::Vector3 pos, bool transparentCheck, Bubble* root) override;
    /// The new flight direction, degrees, of a shot flying at d degrees
    /// (0 to 360) with vertical speed vy off a turned bumper of kind id
    /// (-60 or +60 degrees); isBounced: it has met a bumper before.
    static float TurnedBumperDegrees(int id, float d, float vy, bool isBounced);
    /// Deflects root off the bumper b (may land root at once next to a
    /// turned bumper on the grid's edge).
    void CalculateVelocity(Bubble* root, Bubble* b);
    /// Snaps a shot into the free cell under its centre, sliding it back
    /// along its path while that cell is taken; metBubble is not used.
    void AddFlyingBubble(Bubble* root, Bubble* metBubble) override;
    /// Puts a shot into the given cell. A cell outside the grid or taken
    /// is logged and the shot snaps from its position instead.
    void AddFlyingBubble(Bubble* root, int x, int y) override;
    /// Places root into cell (x, y), array row indY, and runs the landing
    /// reactions of its new neighbours; the turn resolves on the next frame.
    void AppendFlyingBubble(Bubble* root, int x, int y, int indY);
    /// A cannon's bubble takes the cell at once, without landing reactions
    /// and without a turn resolution. A cell outside the grid is logged and ignored.
    void AddCannonBubble(Bubble* b, int x, int y) override;
    /// The nudge of a neighbour hit by a landing shot; start it on n.
    lp::Sequence MoveTouchedBubble(Bubble* root, Bubble* n);
    /// The cell whose centre is nearest a local position (halves go to the
    /// even neighbour), x clamped to 0..11; with lowerToTop a row above the
    /// top row counts as the top row.
    void CellFromLocal(lp::Vector3 local, bool lowerToTop, int& x, int& y) const;
    /// Registers the "lastLanding" member of --dump-state.
    void RegisterFlightDump();
    /// Step one of every landing: the shot leaves the flight and joins the board.
    void TakeShot(Bubble* root);
    /// Adds rows (two at a time) until array row r exists.
    void GrowGridFor(int r);
    /// Whether the cell holds a bubble (false outside the array).
    bool CellTaken(int x, int y) const;
    /// Whether a cell is on the field: the last column of a shifted row
    /// lies past the right wall.
    bool CellInPlay(int x, int y) const;
    /// Whether a bubble in the cell would hang from something: the cell is
    /// in the top row or next to a bubble.
    bool CellTouchesField(int x, int y) const;
    /// The free cell in play nearest to a local position among those that
    /// touch the field; with topRowFirst any free top-row cell wins over
    /// the rest. False only when none is free.
    bool NearestFreeCell(lp::Vector3 local, int& x, int& y, bool topRowFirst = true) const;
    /// Removes a landed shot's rigid body and colliders.
    static void RemovePhysics(Bubble* b);

    // ---- Match resolution and dropping ----

    /// Breadth-first search from bubble, appending what it reaches to
    /// container. condition 0 follows bubbles of the same kind (and locks
    /// of that inner colour), 1 follows every link. Unless
    /// isCheckSecuredBubble, each bubble taken gets its pop delay as its
    /// column-plus-row distance from the search's root. times and counter
    /// have no effect.
    void GetConnectedBubble(Bubble* bubble, std::vector<Bubble*>& container, bool isCheckSecuredBubble, int times,
                            int condition, int counter);
    /// Clears isVisited on every bubble of the field; with isReset also isAddedToContainer.
    void ClearVisited(bool isReset);
    /// Victory when every kit is rescued, defeat when no shot is left.
    void UpdateWinLose() override;
    /// Every bubble of the field falls (end of a level).
    void DropEveryThing() override;
    /// Normal colours, the board's own copy of the bubble's set.
    static bool IsNormalID(int id);

    // ---- Elemental powers (BubbleBoardPowers.cpp, BubbleBoardPowerWalks.cpp) ----
    // Each collector appends what its power destroys to _nextProcessList with
    // the pop delays it gives them; power bubbles it takes go off in turn.

    /// Lets the powers root carries go off by its effectID (nothing for a
    /// gone root or one without powers), sets the scroll, fall and
    /// end-of-level waits. The two lists carry nothing.
    void UpdateProccessListForSpecialBubble(Bubble* root, std::vector<Bubble*>& container,
                                            std::vector<Bubble*>* checkList);
    /// Whether a power may destroy b (sets a lock's Lock from its look).
    static bool CanRemovable(Bubble* b);
    /// Fire: everything removable within two neighbour steps.
    void FireProcess(Bubble* root, std::vector<Bubble*>* checkList = nullptr);
    /// Water over the rows fromRow to toRow, full width.
    void WaterProcess(Bubble* root, int fromRow, int toRow);
    /// Vine over a rectangle of cells.
    void VineBubbleProcess(Bubble* root, int fromCol, int toCol, int fromRow, int toRow);
    /// Sun: the bubbles touching root.
    void SunBubbleProcess(Bubble* root);
    /// The fire-vine-sun sweep, column by column left to right, rows y - 3 to y + 3.
    void FVSBubbleProcess(Bubble* root);
    /// The water-vine-sun sweep, right to left.
    void WVSBubbleProcess(Bubble* root);
    /// The cells within `times` neighbour steps of root, breadth first
    /// (left, upper left, upper right, right, lower left, lower right), whose
    /// bubbles CanRemovable accepts, in visiting order; root's own cell is
    /// reached from its neighbours.
    void GetBubbleAround(Bubble* root, std::vector<Bubble*>& container, int times);
    /// Removable bubbles below effectID 9 on rows fromRow..toRow, column by column.
    void GetBubblesOnRows(Bubble* root, std::vector<Bubble*>& container, int fromRow, int toRow);
    /// Every bubble in the rectangle, whatever its kind (root's own cell adds it again).
    void GetBubbleByGrowedVine(Bubble* root, std::vector<Bubble*>& container, int fromCol, int toCol, int fromRow,
                               int toRow);
    /// Appends b with its delay from root's reference bubble.
    void AddToContainer(Bubble* root, std::vector<Bubble*>& container, Bubble* b);
    /// Whether (x, y) lies inside the grid (columns 0 to 11, rows of the array).
    bool InsideGrid(int x, int y) const;
    bool InProcessList(const Bubble* b) const;

    // ---- Special bubbles ----

    /// The chain pieces the lock bubble holds, appended to its ChainList in
    /// unlocking order: both sides of the lock's axis walked outwards at
    /// the same pace, first side first, each side closed for good by its
    /// first cell that holds no accepted piece. A diagonal walk downwards
    /// stops before row 0.
    void GetLockedChainList(Bubble* bubble);
    /// Counter-booster: typeID 0 neutralises every bubble of kind ID,
    /// typeID 1 every bubble carrying sub-type ID; other typeIDs nothing.
    void ResetBadBubbles(int typeID, int ID) override;
    /// An opened gift (65 to 68) becomes a kind drawn from its section of
    /// the level's gift table. A gift with no section, or none usable,
    /// stays closed and the level and cell are logged. A gift that has
    /// left the field meanwhile stays what it is.
    void ResetGiftBubble(Bubble* root) override;
    /// Draws one enabled entry A|B|W of the section giftDB and turns root
    /// into it: kind A when B is -1 (a power kind carrying its bit), else
    /// colour B carrying sub-type A. False, root untouched, when the
    /// section has no usable entry.
    bool GetRandomGiftBubble(Bubble* root, std::string_view giftDB);
    /// A bubble whose scene object is gone (or that has none).
    static bool IsGone(const Bubble* b);
    /// "level N", for the board's log lines.
    static std::string LevelTag();

    /// The frame step's two phases: resolving the turn that a landing
    /// marked, and stepping the shots in flight against the field.
    void UpdateProcessList();
    void UpdateFlyingBubble();

    std::string TypeName() const override { return "BubbleBoard"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool ResolveRandom(int& code, int entry, const char* what);
    float BoardY() const;
    void SetBoardY(float y);
    void RegisterDump();

    /// Kept for the content errors of one load so each is reported once.
    bool loadFailed_ = false;
};
