/*
 * Decides, motion by motion, whether a drag keeps moving the window itself or hands over to the
 * window manager, and reads the placement a mapped window got.
 */
#include "clock/core/rules/drag_rules.h"

namespace tikloom {

DragStep NextDragStep(ManualDrag& drag, QPoint origin, QPoint target, qint64 nowMs) {
    if (origin != drag.StartOrigin)
        drag.MovesCarriedOut = true;
    if (drag.MovesCarriedOut)
        return DragStep::MoveWindow;
    if (drag.FirstMoveMs < 0) {
        drag.FirstMoveMs = nowMs;
        return DragStep::MoveWindow;
    }
    // MovesCarriedOut sticks once set, so only a drag whose window never left its start can reach
    // this. Example: with the first move asked at 1000 ms, a motion at 1250 ms hands over, and one
    // at 1249 still moves.
    if (nowMs - drag.FirstMoveMs >= kMoveAnswerMs && target != drag.StartOrigin)
        return DragStep::HandToWindowManager;
    return DragStep::MoveWindow;
}

bool PlacementImposed(QPoint requested, QPoint placed, bool framed) {
    return placed != requested && !framed;
}

} // namespace tikloom
