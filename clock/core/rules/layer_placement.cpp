#include "clock/core/rules/layer_placement.h"

#include "clock/core/rules/monitor_rules.h"

namespace tikloom {

LayerPlacement PlaceOnOutput(QPoint topLeft, int side, const QVector<QRect>& outputs) {
    const QRect nearest = NearestMonitor(QRect(topLeft, QSize(side, side)), outputs);
    // The first output of that rectangle, as the monitor rules take the
    // first of equals.
    const auto index = outputs.indexOf(nearest);
    if (outputs.isEmpty() || index < 0)
        return {};
    return {static_cast<int>(index), topLeft - nearest.topLeft()};
}

} // namespace tikloom
