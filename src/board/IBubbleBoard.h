#pragma once
// The abstract board. Every part of the game outside the boards holds the
// field through these twenty operations only; the puzzle board and the
// endless board override the ones they need and inherit the rest.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Bubble;
class MapData;

class IBubbleBoard : public lp::Component {
public:
    ~IBubbleBoard() override;

    // The operations, in slot order. The base behaviour is what a board
    // inherits when it does not override one.

    /// 1. Whether every bubble of the level has been created. Base: false.
    virtual bool isDoneLoading();
    /// 2. The level being played (owned by the level cache). Base: none.
    virtual MapData* GetMapData();
    /// 3. Every bubble on the field, in placing order (owned by the board). Base: none.
    virtual std::vector<Bubble*>* GetBubbleList();
    /// 4. Empties the bubble list (the grid is untouched). Base: nothing.
    virtual void ClearBubbleList();
    /// 5. Builds the level's field. Base: nothing.
    virtual void InitBubbleBoard();
    /// 6. Whether the field is scrolling. Base: false.
    virtual bool IsMoving();
    /// 7. Asks for a turn resolution on the next frame. Base: nothing.
    virtual void SetNeedUpdateBoard(bool updateBoard);
    /// 8. Endless mode: one more kind of bubble in the generated rows. Base: nothing.
    virtual void increaseBubbleType();
    /// 9. The victory and defeat check after a turn. Base: nothing.
    virtual void UpdateWinLose();
    /// 10-12. A shot joins the field: on its own, next to the bubble it met,
    /// or at a given cell. Base: nothing.
    virtual void AddFlyingBubble(Bubble* b);
    virtual void AddFlyingBubble(Bubble* b, Bubble* metBubble);
    virtual void AddFlyingBubble(Bubble* b, int x, int y);
    /// 13. A colour for a new bubble of the shot queue. Base: 0 (blue).
    virtual int GetRandomColor();
    /// 14. Whether a bubble may be put into the cell. Base: false.
    virtual bool IsValidPosition(int x, int y);
    /// 15. A cannon's shot takes the cell. Base: nothing.
    virtual void AddCannonBubble(Bubble* b, int x, int y);
    /// 16. Every bubble of the field falls. Base: nothing.
    virtual void DropEveryThing();
    /// 17. The bubble a flying shot at pos meets. Base: a fresh, unplaced
    /// bubble record (no scene object; owned by the board, valid until the
    /// next call or the board's end).
    virtual Bubble* MeetAnyBubble(lp::Vector3 pos, bool transparentCheck, Bubble* root);
    /// 18. Local position of a cell's centre, relative to the board. Base: the zero vector.
    virtual lp::Vector3 IndexToPosition(int x, int y);
    /// 19. Counter-booster: disarms the bad bubbles of a kind. Base: nothing.
    virtual void ResetBadBubbles(int typeID, int ID);
    /// 20. A gift bubble opens. Base: nothing.
    virtual void ResetGiftBubble(Bubble* root);

    // Besides the twenty operations, what play reads of every board.

    /// Row height of the default spacing, R - 0.06.
    static constexpr float kDefaultReduceY = -0.06f;
    /// The shot whose landing the next turn resolution starts from (nullptr
    /// when there is none); play hands over a shot lost below the floor.
    Bubble* _lastFlyingBubble = nullptr;
    /// Distance between two grid rows' centres, world units. Base: the
    /// default spacing.
    virtual float RowHeight() const;
    /// Whether a queue bubble of this kind keeps it though no bubble of the
    /// field has it (a shot kind of the board's own). Base: false.
    virtual bool IsOwnShotKind(int kind) const;

    std::string TypeName() const override { return "IBubbleBoard"; }

private:
    std::unique_ptr<Bubble> unplacedBubble_;
};
