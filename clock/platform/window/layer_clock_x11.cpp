// The layer clock of a Wayland session: the clock's own connection to the
// compositor, and one layer surface on it.

#include "clock/platform/window/layer_clock.h"

#include "clock/platform/wayland/layer_surface.h"
#include "clock/platform/wayland/wayland_connection.h"

namespace tikloom {

namespace {

// A compositor answers in a few milliseconds; one that takes longer than
// this at start leaves the clock on X11, and the clock does not hang.
constexpr int kCompositorAnswerMs = 2000;

class WaylandLayerClock final : public LayerClock {
public:
    explicit WaylandLayerClock(std::unique_ptr<WaylandConnection> connection)
        : connection_(std::move(connection)), surface_(*connection_) {
        connect(&surface_, &LayerSurface::PixelRatioChanged, this, &LayerClock::PixelRatioChanged);
        connect(&surface_, &LayerSurface::MovedTo, this, &LayerClock::MovedTo);
        connect(&surface_, &LayerSurface::MoveEnded, this, &LayerClock::MoveEnded);
        connect(&surface_, &LayerSurface::OutputsChanged, this, &LayerClock::MonitorsChanged);
        connect(&surface_, &LayerSurface::Closed, this, &LayerClock::Gone);
        connect(&surface_, &LayerSurface::Lost, this, &LayerClock::Gone);
    }

    void Present(const PixelBuffer* frame, int alpha) override { surface_.Present(frame, alpha); }
    void Place(QPoint topLeft) override { surface_.Place(topLeft); }
    void Show() override { surface_.Show(); }
    void Hide() override { surface_.Hide(); }
    double PixelRatio() const override { return surface_.PixelRatio(); }
    QVector<QRect> Monitors() const override { return connection_->OutputRects(); }
    void StartMove() override { surface_.StartMove(); }
    bool Moving() const override { return surface_.Moving(); }

private:
    std::unique_ptr<WaylandConnection> connection_;
    LayerSurface surface_; // goes before the connection it speaks on
};

} // namespace

std::unique_ptr<LayerClock> LayerClock::Open(bool wanted) {
    if (!wanted || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::Open(kCompositorAnswerMs);
    if (connection == nullptr || !connection->OffersLayerShell() ||
        connection->OutputRects().isEmpty())
        return nullptr;
    return std::make_unique<WaylandLayerClock>(std::move(connection));
}

} // namespace tikloom
