#pragma once
// One clock as a layer surface of its own, where the compositor offers the
// layer shell: in the overlay layer (above every window), anchored to the
// top-left corner of the output that holds the clock's place, with margins
// giving that place, no keyboard and an empty input region, so every click
// goes to the windows beneath. It is a Presenter: frames go into shared
// memory buffers as drawn, the opacity multiplied into their pixels (no
// compositor fades a surface for the client), at the surface's pixel ratio.
//
// Exclusive zone -1: the surface counts its margins from the output's own
// edges and is never pushed aside by a panel's reserved zone (with 0 a
// panel at the top would move it down by the panel's height), so the place
// is exact whatever the panels.
//
// Move mode: the clock cannot see the pointer, so a move asked for from the
// tray's menu lays a transparent sheet (a layer surface of its own, with the
// keyboard) over every output. A press on the face, where the frame is not
// transparent, drags the clock until the button comes up; a press anywhere
// else or Escape ends the move. The sheets report the pointer in each
// output's own coordinates, which do not change as the clock moves under it.

#include "clock/core/render/presenter.h"
#include "clock/platform/wayland/shm_buffers.h"
#include "clock/platform/wayland/wayland_connection.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <memory>
#include <vector>

struct wl_callback;
struct wl_surface;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct zwlr_layer_surface_v1;

namespace tikloom {

class LayerSurface : public QObject, public Presenter, private SeatListener {
    Q_OBJECT
public:
    explicit LayerSurface(WaylandConnection& connection);
    ~LayerSurface() override;
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    void Present(const PixelBuffer* frame, int alpha) override;

    // The clock's top-left corner in the desktop's logical coordinates.
    void Place(QPoint topLeft);
    // The clock's side in logical pixels.
    void SetSide(int side);
    // Shown: the surface is made (and made again on another output when
    // its own goes away). Hidden: it and its buffers are gone.
    void Show();
    void Hide();
    bool Shown() const { return wanted_; }
    // Device pixels per logical pixel the frames should have.
    double PixelRatio() const { return ratio_; }

    void StartMove();
    void EndMove();
    bool Moving() const { return moving_; }

signals:
    void PixelRatioChanged(double ratio);
    // Dragged in move mode to this top-left corner.
    void MovedTo(QPoint topLeft);
    void MoveEnded();
    // The compositor closed the surface while its output is still there: it
    // will not show the clock.
    void Closed();
    void Lost();
    void OutputsChanged();

private:
    struct Sheet;
    struct Listeners;

    void Create();
    void Destroy();
    void Recreate();
    void Configure(uint32_t serial);
    void CompositorClosed();
    void AfterClose(uint32_t outputName);
    void FollowOutputs();
    void UpdateRatio();
    int PlannedOutputScale() const;
    void Draw();
    int PixelAlpha() const { return alpha_ >= 0 && alpha_ < 255 ? alpha_ : 255; }
    bool OnFace(QPointF point) const;

    void MakeSheet(const WaylandOutput& output);
    void ConfigureSheet(Sheet& sheet, uint32_t serial, int width, int height);
    void PointerEntered(wl_surface* surface, double x, double y) override;
    void PointerMoved(double x, double y) override;
    void PointerLeft() override;
    void ButtonChanged(uint32_t button, bool pressed) override;
    void KeyPressed(uint32_t key) override;

    WaylandConnection& connection_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fractional_ = nullptr;
    wl_callback* closeCheck_ = nullptr;
    uint32_t closedOutput_ = 0;
    bool wanted_ = false;
    bool configured_ = false;
    uint32_t outputName_ = 0; // the output the surface is on
    QPoint margins_;
    QPoint place_{10, 10};
    int side_;
    int preferredScale_ = 0; // in 120ths, 0 until the compositor sends one
    double ratio_ = 1.0;

    ShmBuffers buffers_;
    bool drawPending_ = false; // both buffers were held when a frame came
    const PixelBuffer* shown_ = nullptr;
    int alpha_ = 255;
    QImage blank_;
    QImage onScreen_; // the frame the surface shows, as drawn, when known
    bool onScreenKnown_ = false;
    int onScreenAlpha_ = 0;
    int bufferScale_ = 1;
    bool viewportSet_ = false;

    std::vector<std::unique_ptr<Sheet>> sheets_;
    bool moving_ = false;
    bool dragging_ = false;
    bool pointerInside_ = false;
    QPoint pointerOrigin_; // the entered sheet's output's top-left corner
    QPointF pointer_;      // in the desktop's logical coordinates
    QPointF pressPointer_;
    QPoint pressPlace_;
};

} // namespace tikloom
