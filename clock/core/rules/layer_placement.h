#pragma once
// Where a layer surface of the clock goes. A layer surface lives on one
// output and is placed by margins from that output's edges, while the clock
// saves one place in the desktop's logical coordinates: the output is the
// one the monitor rules choose for the clock (the one holding its centre,
// else the nearest), and the margins are the clock's place less that
// output's top-left corner.

#include <QPoint>
#include <QRect>
#include <QVector>

namespace tikloom {

struct LayerPlacement {
    int Output = -1; // index into the outputs; -1 when there are none
    QPoint Margins;  // left and top, from the output's top-left corner
};

// For a clock of `side` logical pixels whose top-left corner is at
// `topLeft`, on outputs given by their logical rectangles.
LayerPlacement PlaceOnOutput(QPoint topLeft, int side, const QVector<QRect>& outputs);

} // namespace tikloom
