/*
 * Reports the field as one JSON object named "board": the map's size, the row shift and an entry
 * for each non-null bubble with its cell, world position and kind. The callback reads the board
 * through the captured this, so it must not run once the board is gone.
 */
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/MapData.h"
#include "platform/StateDump.h"

void BubbleBoard::RegisterDump() {
    lp::StateDump::Register("board", [this](lp::JsonWriter& w) {
        w.BeginObject();
        // Without map data the size reads 0, and the shift below is then worked out for row 0.
        w.Key("mapSizeY").Int(mapData ? mapData->mapSizeY : 0);
        w.Key("lengthY").Int(lengthY);
        // Rows alternate; a shifted row sits half a bubble to the right.
        w.Key("topRowShifted").Bool(IsShiftedRow(mapData ? mapData->mapSizeY : 0));
        w.Key("bubbles").BeginArray();
        for (Bubble* b : _bubbleList) {
            if (!b) continue;
            const lp::Vector3 p = b->transform()->position();
            w.BeginObject();
            w.Key("x").Int(b->_positionX).Key("y").Int(b->_positionY);
            w.Key("wx").Number(p.x).Key("wy").Number(p.y);
            w.Key("ID").Int(b->ID).Key("subID").Int(b->subID);
            w.Key("dataValue").Int(b->dataValue).Key("effectID").Int(b->effectID);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
        return true;
    });
    RegisterFlightDump();
}
