// The layer shell of a Wayland session: the clock's own connection to the
// compositor, and a layer surface on it for each clock.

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
    explicit WaylandLayerClock(WaylandConnection& connection) : surface_(connection) {
        connect(&surface_, &LayerSurface::PixelRatioChanged, this, &LayerClock::PixelRatioChanged);
        connect(&surface_, &LayerSurface::MovedTo, this, &LayerClock::MovedTo);
        connect(&surface_, &LayerSurface::MoveEnded, this, &LayerClock::MoveEnded);
        connect(&surface_, &LayerSurface::Closed, this, &LayerClock::Gone);
    }

    void Present(const PixelBuffer* frame, int alpha) override { surface_.Present(frame, alpha); }
    void Place(QPoint topLeft) override { surface_.Place(topLeft); }
    void SetSide(int side) override { surface_.SetSide(side); }
    void Show() override { surface_.Show(); }
    void Hide() override { surface_.Hide(); }
    double PixelRatio() const override { return surface_.PixelRatio(); }
    void StartMove() override { surface_.StartMove(); }
    bool Moving() const override { return surface_.Moving(); }

private:
    LayerSurface surface_;
};

class WaylandLayerShell final : public LayerShell {
public:
    explicit WaylandLayerShell(std::unique_ptr<WaylandConnection> connection)
        : connection_(std::move(connection)) {
        connect(connection_.get(), &WaylandConnection::OutputsChanged, this,
                &LayerShell::MonitorsChanged);
        connect(connection_.get(), &WaylandConnection::Lost, this, &LayerShell::Gone);
    }

    // The clocks' surfaces go before the connection they speak on: the
    // clock ends them first.
    std::unique_ptr<LayerClock> NewClock() override {
        return std::make_unique<WaylandLayerClock>(*connection_);
    }
    QVector<QRect> Monitors() const override { return connection_->OutputRects(); }

private:
    std::unique_ptr<WaylandConnection> connection_;
};

} // namespace

std::unique_ptr<LayerShell> LayerShell::Open(bool wanted) {
    if (!wanted || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::Open(kCompositorAnswerMs);
    if (connection == nullptr || !connection->OffersLayerShell() ||
        connection->OutputRects().isEmpty())
        return nullptr;
    return std::make_unique<WaylandLayerShell>(std::move(connection));
}

} // namespace tikloom
