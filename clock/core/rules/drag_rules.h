#pragma once
// A Ctrl-drag moves the window itself, so it stays exactly under the pointer.
// Some window systems ignore a client's moves (XWayland under sway); there the
// drag gives way to the window manager's own move, from its very start once
// the clock knows. It learns that once a session: from the place the window
// manager gives the window it maps (sway centres an X11 window, whatever place
// it asked for), or, failing that, from the first drag whose moves go
// unanswered. The window's origin as the server reports it with each motion
// event tells the two apart: it leaves the place the drag started from as soon
// as one move was carried out.

#include <QPoint>
#include <QtGlobal>

namespace tikloom {

// Time a window manager gets to carry out the first move of a drag.
constexpr qint64 kMoveAnswerMs = 250;

// What the session has shown of the window manager's answer to the window's
// own moves.
enum class OwnMoves {
    Unknown,    // nothing yet: a drag finds out (NextDragStep)
    CarriedOut, // a drag's move was carried out: no later drag gives way
    Ignored,    // every drag hands over to the window manager's move at its start
};

struct ManualDrag {
    QPoint StartOrigin;      // where the window was when the drag began
    qint64 FirstMoveMs = -1; // when the first move was asked for; -1: none yet
    // A move of this drag was carried out, or one of an earlier drag was: a
    // slow answer is then never taken for none.
    bool MovesCarriedOut = false;
};

enum class DragStep {
    MoveWindow,          // move the window to the target
    HandToWindowManager, // moves are ignored: start the window manager's move
};

// One motion of a drag: `origin` is where the server says the window is,
// `target` where the drag wants it, `nowMs` a steady clock. The drag gives way
// once the window still sits at its start kMoveAnswerMs after the first move
// was asked for, while the target lies elsewhere.
DragStep NextDragStep(ManualDrag& drag, QPoint origin, QPoint target, qint64 nowMs);

// The window manager's answer to the place asked for when it mapped the
// window (or was asked for one): a window put elsewhere without a frame of
// the window manager round it was placed by the window manager's own rule,
// which its moves will follow too. A frame explains an offset (i3 adds its
// decoration's).
bool PlacementImposed(QPoint requested, QPoint placed, bool framed);

} // namespace tikloom
