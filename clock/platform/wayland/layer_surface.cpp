/*
 * Shows the clock as a wlr layer-shell overlay surface, anchored top-left on the output its place
 * falls on, with margins giving the position and an empty input region so clicks pass through.
 * Frames handed to Present are faded and copied into shared-memory buffers, sending only the
 * changed area, which is measured against a copy of what is on screen. Output changes, compositor
 * closes and the fractional scale feed back into re-creation and the pixel ratio. A move lays a
 * transparent sheet over each output that takes the pointer and keyboard; dragging the clock's
 * opaque pixels moves it, and a release, Escape, a click elsewhere or a closed sheet ends the
 * move. Draw does nothing until the compositor's first configure.
 */
#include "clock/platform/wayland/layer_surface.h"

#include "clock/core/render/constant_alpha.h"
#include "clock/core/render/frame_change.h"
#include "clock/core/render/pixel_buffer.h"
#include "clock/core/rules/layer_placement.h"
#include "clock/core/rules/surface_scale.h"

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

#include <cstring>
#include <linux/input-event-codes.h>
#include <wayland-client.h>

namespace tikloom {

namespace {

// Layer namespaces sent to the compositor; they tell the clock's surface from the move sheets.
const char kClockNamespace[] = "tikloom";
const char kMoveNamespace[] = "tikloom-move";
constexpr uint32_t kTopLeft = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT;
constexpr uint32_t kAllEdges =
    kTopLeft | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
// With -1, the surface is not pushed aside by other surfaces' exclusive zones, such as panels.
constexpr int32_t kIgnoreOthersZones = -1;
// -1 for both sides removes a viewport destination, so the buffer's own size counts again.
constexpr int32_t kUnsetViewport = -1;
constexpr int kSheetPixel = 1; // a sheet's buffer, stretched by its viewport

// Copies rows top to bottom, both inclusive, of 32-bit pixels; for example, a 10×3 area at (4,2)
// copies 40 bytes from each of rows 2, 3 and 4.
void CopyArea(const QImage& from, const QRect& area, QImage& to) {
    const auto bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(y)) + area.left(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(y)) + area.left(), bytes);
}

} // namespace

// A transparent layer surface over one output, taking the pointer and the
// keyboard while the clock is moved.
struct LayerSurface::Sheet {
    LayerSurface* Owner = nullptr;
    wl_surface* Surface = nullptr;
    zwlr_layer_surface_v1* Layer = nullptr;
    wp_viewport* Viewport = nullptr;
    QPoint Origin; // its output's top-left corner
    std::unique_ptr<ShmBuffers> Buffers;

    // The viewport and the role go before the surface they belong to.
    ~Sheet() {
        if (Viewport != nullptr)
            wp_viewport_destroy(Viewport);
        if (Layer != nullptr)
            zwlr_layer_surface_v1_destroy(Layer);
        if (Surface != nullptr)
            wl_surface_destroy(Surface);
        Buffers.reset(); // after the surface that showed them
    }
};

// Static trampolines for the C listeners: data is the LayerSurface, except for the sheet
// listeners, where it is the Sheet.
struct LayerSurface::Listeners {
    static void Configure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t, uint32_t) {
        static_cast<LayerSurface*>(data)->Configure(serial);
    }
    static void Closed(void* data, zwlr_layer_surface_v1*) {
        static_cast<LayerSurface*>(data)->CompositorClosed();
    }
    static void PreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale) {
        auto* surface = static_cast<LayerSurface*>(data);
        // Stored as the protocol sends it; SurfacePixelRatio combines it with the output's scale.
        surface->preferredScale_ = static_cast<int>(scale);
        surface->UpdateRatio();
    }
    // The sync has come back, so every event sent before it, an output's removal included, has
    // been handled; clearing closeCheck_ lets Show and FollowOutputs make surfaces again.
    static void CloseChecked(void* data, wl_callback* callback, uint32_t) {
        auto* surface = static_cast<LayerSurface*>(data);
        wl_callback_destroy(callback);
        surface->closeCheck_ = nullptr;
        surface->AfterClose(surface->closedOutput_);
    }
    static void SheetConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t width,
                               uint32_t height) {
        auto* sheet = static_cast<Sheet*>(data);
        sheet->Owner->ConfigureSheet(*sheet, serial, static_cast<int>(width),
                                     static_cast<int>(height));
    }
    static void SheetClosed(void* data, zwlr_layer_surface_v1*) {
        // The compositor would not keep the sheet (its output went away): the
        // move ends as after Escape.
        auto* owner = static_cast<Sheet*>(data)->Owner;
        // Queued, because EndMove destroys the sheets, this one among them, while its listener is
        // still running.
        QMetaObject::invokeMethod(owner, &LayerSurface::EndMove, Qt::QueuedConnection);
    }

    static constexpr zwlr_layer_surface_v1_listener kLayer{Configure, Closed};
    static constexpr wp_fractional_scale_v1_listener kScale{PreferredScale};
    static constexpr wl_callback_listener kCloseCheck{CloseChecked};
    static constexpr zwlr_layer_surface_v1_listener kSheet{SheetConfigure, SheetClosed};
};

// A buffer given back by the compositor redraws only when a Draw found every buffer held; the
// ratio is computed at once so that the first frame is drawn for the output the clock would take.
LayerSurface::LayerSurface(WaylandConnection& connection)
    : connection_(connection), side_(kClockSize), buffers_(connection.Shm(), [this] {
          if (drawPending_)
              Draw();
      }) {
    connect(&connection_, &WaylandConnection::OutputsChanged, this, &LayerSurface::FollowOutputs);
    connect(&connection_, &WaylandConnection::Lost, this, &LayerSurface::Lost);
    UpdateRatio();
}

// On a lost connection the objects are only freed: nothing is sent.
LayerSurface::~LayerSurface() {
    // Sheets first, then the seat listener is dropped, so that no pointer or key event reaches a
    // freed object.
    sheets_.clear();
    if (connection_.Listener() == this)
        connection_.SetSeatListener(nullptr);
    // A pending sync is destroyed so that CloseChecked never runs on this object once it is freed.
    if (closeCheck_ != nullptr)
        wl_callback_destroy(closeCheck_);
    Destroy();
    buffers_.Clear();
    // Sends the destroy requests now, since no event loop may run after this.
    connection_.Flush();
}

// --- The surface -------------------------------------------------------------

void LayerSurface::Show() {
    wanted_ = true;
    // While a close check is pending, AfterClose decides whether to make the surface again.
    if (surface_ == nullptr && closeCheck_ == nullptr)
        Create();
}

void LayerSurface::Hide() {
    wanted_ = false;
    // The move sheets go with the surface; the buffers are freed only here, not on re-creation.
    EndMove();
    Destroy();
    buffers_.Clear();
}

// On the output the clock's place belongs to; with no output the surface
// waits for one.
void LayerSurface::Create() {
    const QVector<WaylandOutput> outputs = connection_.Outputs();
    const LayerPlacement placement = PlaceOnOutput(place_, side_, connection_.OutputRects());
    // With no output the placement index is negative and surface_ stays null; FollowOutputs makes
    // the surface when an output comes.
    if (placement.Output < 0 || !connection_.Alive())
        return;
    const WaylandOutput& output = outputs.at(placement.Output);
    // Kept so FollowOutputs and AfterClose can tell when this output goes away.
    outputName_ = output.Name;
    margins_ = placement.Margins;
    surface_ = wl_compositor_create_surface(connection_.Compositor());
    // Fractional scale and viewporter are optional globals; without them their objects stay null.
    if (connection_.FractionalScale() != nullptr) {
        fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(
            connection_.FractionalScale(), surface_);
        wp_fractional_scale_v1_add_listener(fractional_, &Listeners::kScale, this);
    }
    if (connection_.Viewporter() != nullptr)
        viewport_ = wp_viewporter_get_viewport(connection_.Viewporter(), surface_);
    layer_ =
        zwlr_layer_shell_v1_get_layer_surface(connection_.LayerShell(), surface_, output.Output,
                                              ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kClockNamespace);
    zwlr_layer_surface_v1_add_listener(layer_, &Listeners::kLayer, this);
    zwlr_layer_surface_v1_set_size(layer_, static_cast<uint32_t>(side_),
                                   static_cast<uint32_t>(side_));
    zwlr_layer_surface_v1_set_anchor(layer_, kTopLeft);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, kIgnoreOthersZones);
    // Anchored top-left, so only the top (y) and left (x) margins count; margins (30,40) put the
    // clock 40 pixels below the output's top and 30 from its left.
    zwlr_layer_surface_v1_set_margin(layer_, margins_.y(), 0, 0, margins_.x());
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // No input at all: every click goes to what lies beneath.
    wl_region* none = wl_compositor_create_region(connection_.Compositor());
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
    // The first commit has no buffer; the compositor answers with a configure.
    wl_surface_commit(surface_);
    // The output may have changed, and its scale with it.
    UpdateRatio();
}

// Resets everything tied to the surface, so the next Create waits for a fresh configure, draws the
// whole frame and sends the buffer scale and viewport again.
void LayerSurface::Destroy() {
    if (layer_ != nullptr)
        zwlr_layer_surface_v1_destroy(layer_);
    if (fractional_ != nullptr)
        wp_fractional_scale_v1_destroy(fractional_);
    if (viewport_ != nullptr)
        wp_viewport_destroy(viewport_);
    if (surface_ != nullptr)
        wl_surface_destroy(surface_);
    layer_ = nullptr;
    fractional_ = nullptr;
    viewport_ = nullptr;
    surface_ = nullptr;
    configured_ = false;
    onScreenKnown_ = false;
    bufferScale_ = 1;
    viewportSet_ = false;
    preferredScale_ = 0;
}

// A layer surface stays on its output: another output takes a new one.
void LayerSurface::Recreate() {
    Destroy();
    Create();
}

void LayerSurface::Configure(uint32_t serial) {
    // Acked before drawing, since the next commit applies to the acknowledged configure.
    zwlr_layer_surface_v1_ack_configure(layer_, serial);
    // Only the first configure forces a whole frame; later ones draw just what changed.
    if (!configured_) {
        configured_ = true;
        onScreenKnown_ = false;
    }
    Draw();
    // A configure that brings nothing new still wants a commit for its ack.
    wl_surface_commit(surface_);
}

// The compositor closes a surface whose output goes away, and may close one
// it will not show. Which of the two shows once it has said what it has to
// say about the output: after a round of messages.
void LayerSurface::CompositorClosed() {
    // One sync at a time; a second close while one is pending reuses it, with the latest output
    // name.
    closedOutput_ = outputName_;
    Destroy();
    if (closeCheck_ == nullptr) {
        closeCheck_ = wl_display_sync(connection_.Display());
        wl_callback_add_listener(closeCheck_, &Listeners::kCloseCheck, this);
    }
}

// Output still present: the compositor refused the surface, so the clock stops wanting it and says
// so. Output gone: the surface moves to another output.
void LayerSurface::AfterClose(uint32_t outputName) {
    if (connection_.FindOutput(outputName) != nullptr) {
        wanted_ = false;
        emit Closed();
        return;
    }
    if (wanted_)
        Create(); // on the nearest output left, or when one comes
}

// An output came, went or changed: a surface whose output went is made again
// on another, a waiting one is made, and the ratio follows the scale.
void LayerSurface::FollowOutputs() {
    // While a close check is pending, AfterClose handles the surface, not this.
    if (wanted_ && closeCheck_ == nullptr) {
        if (surface_ == nullptr)
            Create();
        else if (connection_.FindOutput(outputName_) == nullptr)
            Recreate();
    }
    // Done whether or not a surface exists, since a waiting clock's planned output may have
    // changed.
    UpdateRatio();
    emit OutputsChanged();
}

// Without a surface only the planned output's ratio follows; on another output the surface is made
// again; otherwise a margin change is committed alone, with no redraw.
void LayerSurface::Place(QPoint topLeft) {
    place_ = topLeft;
    if (surface_ == nullptr) {
        UpdateRatio();
        return;
    }
    const QVector<WaylandOutput> outputs = connection_.Outputs();
    const LayerPlacement placement = PlaceOnOutput(place_, side_, connection_.OutputRects());
    // A place on no output leaves the surface where it is.
    if (placement.Output < 0)
        return;
    if (outputs.at(placement.Output).Name != outputName_) {
        Recreate();
        return;
    }
    if (placement.Margins == margins_)
        return;
    margins_ = placement.Margins;
    zwlr_layer_surface_v1_set_margin(layer_, margins_.y(), 0, 0, margins_.x());
    wl_surface_commit(surface_);
}

void LayerSurface::SetSide(int side) {
    // Zero, negative or unchanged sides are ignored.
    if (side <= 0 || side == side_)
        return;
    side_ = side;
    if (surface_ != nullptr) {
        zwlr_layer_surface_v1_set_size(layer_, static_cast<uint32_t>(side_),
                                       static_cast<uint32_t>(side_));
        // A new size makes the on-screen copy useless, so the whole frame is drawn.
        onScreenKnown_ = false;
        Draw();
        wl_surface_commit(surface_);
    }
}

// The scale of the output the surface is on, or would be on while it waits.
int LayerSurface::PlannedOutputScale() const {
    // The scale of the surface's own output while it exists there; otherwise that of the output
    // the placement would choose, or 1 when there is none.
    if (const WaylandOutput* output = connection_.FindOutput(outputName_);
        output != nullptr && surface_ != nullptr)
        return output->Scale;
    const QVector<WaylandOutput> outputs = connection_.Outputs();
    const LayerPlacement placement = PlaceOnOutput(place_, side_, connection_.OutputRects());
    return placement.Output < 0 ? 1 : outputs.at(placement.Output).Scale;
}

void LayerSurface::UpdateRatio() {
    const double ratio = SurfacePixelRatio(preferredScale_, PlannedOutputScale());
    // Emits only on a real change, so listeners redraw their frames once per change.
    if (ratio == ratio_)
        return;
    ratio_ = ratio;
    emit PixelRatioChanged(ratio_);
}

// --- Frames ------------------------------------------------------------------

void LayerSurface::Present(const PixelBuffer* frame, int alpha) {
    // A null frame keeps the previous one and changes only the alpha.
    if (frame != nullptr)
        shown_ = frame; // the clock keeps the frame until it presents the next
    alpha_ = alpha;
    Draw();
}

// Into a buffer the compositor does not hold: the part that changed since
// the last commit, and the part that changed while this buffer was away.
void LayerSurface::Draw() {
    if (!configured_ || surface_ == nullptr)
        return;
    // Before any frame, a transparent image of the device size is shown, made once.
    if (shown_ == nullptr && blank_.isNull()) {
        blank_ =
            QImage(DeviceSide(ratio_), DeviceSide(ratio_), QImage::Format_ARGB32_Premultiplied);
        blank_.fill(Qt::transparent);
    }
    const QImage& frame = shown_ != nullptr ? shown_->image() : blank_;
    ShmBuffers::Buffer* buffer = buffers_.Free(frame.size());
    // With every buffer held by the compositor, the release callback calls Draw again.
    drawPending_ = buffer == nullptr;
    if (buffer == nullptr)
        return; // drawn when the compositor gives one back
    const int alpha = PixelAlpha();
    // A new alpha changes every pixel, as does a new size or an unknown screen.
    const bool whole =
        !onScreenKnown_ || alpha != onScreenAlpha_ || onScreen_.size() != frame.size();
    const QRect damage = whole ? frame.rect() : ChangedArea(onScreen_, frame);
    // Nothing changed: no attach and no commit.
    if (damage.isEmpty())
        return;
    // The buffer must hold the whole frame, so the parts other buffers received while this one was
    // held are copied too; damage (10,10,5,5) with stale (0,0,4,4) copies (0,0,15,15) but reports
    // only the damage.
    const QRect area = damage | buffer->Stale;
    const QImage faded = FadedCopy(frame, area, alpha);
    // A buffer row is frame.width() pixels long, so row y of the copy lands at (area.top() + y) ×
    // width + area.left().
    for (int y = 0; y < faded.height(); ++y)
        std::memcpy(buffer->Pixels + static_cast<size_t>(area.top() + y) * frame.width() +
                        area.left(),
                    faded.constScanLine(y), static_cast<size_t>(faded.width()) * sizeof(QRgb));

    // LayBuffer picks either a viewport or an integer buffer scale; each is sent only when it
    // changes.
    const BufferLayout layout = LayBuffer(frame.width(), side_, viewport_ != nullptr);
    if (layout.Viewport != viewportSet_) {
        viewportSet_ = layout.Viewport;
        wp_viewport_set_destination(viewport_, layout.Viewport ? side_ : kUnsetViewport,
                                    layout.Viewport ? side_ : kUnsetViewport);
    }
    if (layout.BufferScale != bufferScale_) {
        bufferScale_ = layout.BufferScale;
        wl_surface_set_buffer_scale(surface_, bufferScale_);
    }
    wl_surface_attach(surface_, buffer->Handle, 0, 0);
    // Buffer-coordinate damage exists from wl_surface version 4; older compositors get the whole
    // surface damaged in surface coordinates.
    if (wl_surface_get_version(surface_) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
        wl_surface_damage_buffer(surface_, damage.x(), damage.y(), damage.width(), damage.height());
    else
        wl_surface_damage(surface_, 0, 0, side_, side_);
    wl_surface_commit(surface_);
    buffers_.Committed(*buffer, damage);

    // The copy keeps its storage from frame to frame, fade steps included.
    if (onScreen_.size() != frame.size())
        onScreen_ = frame.copy();
    else
        CopyArea(frame, damage, onScreen_);
    onScreenKnown_ = true;
    onScreenAlpha_ = alpha;
}

// --- Move mode ---------------------------------------------------------------

void LayerSurface::StartMove() {
    // Needs a shown surface and a live connection, and starts only once.
    if (moving_ || surface_ == nullptr || !connection_.Alive())
        return;
    moving_ = true;
    dragging_ = false;
    pointerInside_ = false;
    // One sheet per output; seat events then come to this object.
    for (const WaylandOutput& output : connection_.Outputs())
        MakeSheet(output);
    connection_.SetSeatListener(this);
}

void LayerSurface::EndMove() {
    if (!moving_)
        return;
    moving_ = false;
    dragging_ = false;
    if (connection_.Listener() == this)
        connection_.SetSeatListener(nullptr);
    sheets_.clear();
    emit MoveEnded();
}

void LayerSurface::MakeSheet(const WaylandOutput& output) {
    // A sheet's buffers have no release callback: its single buffer is attached once, at
    // configure.
    auto sheet = std::make_unique<Sheet>();
    sheet->Owner = this;
    sheet->Origin = output.Rect.topLeft();
    sheet->Surface = wl_compositor_create_surface(connection_.Compositor());
    if (connection_.Viewporter() != nullptr)
        sheet->Viewport = wp_viewporter_get_viewport(connection_.Viewporter(), sheet->Surface);
    sheet->Layer = zwlr_layer_shell_v1_get_layer_surface(
        connection_.LayerShell(), sheet->Surface, output.Output, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
        kMoveNamespace);
    zwlr_layer_surface_v1_add_listener(sheet->Layer, &Listeners::kSheet, sheet.get());
    // A size of 0 with all four anchors lets the compositor size the sheet to the output.
    zwlr_layer_surface_v1_set_size(sheet->Layer, 0, 0); // the whole output
    zwlr_layer_surface_v1_set_anchor(sheet->Layer, kAllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(sheet->Layer, kIgnoreOthersZones);
    // Exclusive keyboard interactivity, so Escape reaches KeyPressed.
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        sheet->Layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    wl_surface_commit(sheet->Surface);
    sheet->Buffers = std::make_unique<ShmBuffers>(connection_.Shm(), nullptr);
    sheets_.push_back(std::move(sheet));
}

// A transparent buffer: one pixel stretched over the output, or the
// output's size where nothing stretches.
void LayerSurface::ConfigureSheet(Sheet& sheet, uint32_t serial, int width, int height) {
    // If no buffer is free, the ack is still committed, without a buffer.
    zwlr_layer_surface_v1_ack_configure(sheet.Layer, serial);
    const QSize size =
        sheet.Viewport != nullptr ? QSize(kSheetPixel, kSheetPixel) : QSize(width, height);
    if (sheet.Viewport != nullptr)
        wp_viewport_set_destination(sheet.Viewport, width, height);
    if (ShmBuffers::Buffer* buffer = sheet.Buffers->Free(size)) {
        wl_surface_attach(sheet.Surface, buffer->Handle, 0, 0);
        wl_surface_damage(sheet.Surface, 0, 0, width, height);
    }
    wl_surface_commit(sheet.Surface);
}

// Where the frame is not transparent.
bool LayerSurface::OnFace(QPointF point) const {
    if (shown_ == nullptr)
        return false;
    const QImage& frame = shown_->image();
    // Scale is device pixels per logical pixel; for side 200, frame 400 and place (100,100), point
    // (150,130) becomes pixel (100,60).
    const double scale = static_cast<double>(frame.width()) / side_;
    const QPoint pixel = ((point - QPointF(place_)) * scale).toPoint();
    return frame.rect().contains(pixel) && qAlpha(frame.pixel(pixel)) > 0;
}

void LayerSurface::PointerEntered(wl_surface* surface, double x, double y) {
    // Surface-local coordinates plus the sheet's output origin give the same global coordinates as
    // place_.
    pointerInside_ = false;
    for (const auto& sheet : sheets_) {
        if (sheet->Surface == surface) {
            pointerInside_ = true;
            pointerOrigin_ = sheet->Origin;
            pointer_ = QPointF(pointerOrigin_) + QPointF(x, y);
        }
    }
}

void LayerSurface::PointerMoved(double x, double y) {
    // Motion is followed only over a sheet.
    if (!pointerInside_)
        return;
    pointer_ = QPointF(pointerOrigin_) + QPointF(x, y);
    if (!dragging_)
        return;
    // The place moves by the pointer's offset since the press; pressed at (500,300) with the place
    // at (400,250), a pointer at (520,310) gives (420,260).
    const QPoint target = pressPlace_ + (pointer_ - pressPointer_).toPoint();
    if (target == place_)
        return;
    Place(target);
    emit MovedTo(target);
}

void LayerSurface::PointerLeft() {
    pointerInside_ = false;
}

void LayerSurface::ButtonChanged(uint32_t button, bool pressed) {
    // Releasing the left button after a drag ends the whole move, not just the drag.
    if (!pressed) {
        if (dragging_ && button == BTN_LEFT)
            EndMove();
        return;
    }
    // A left press on the clock's opaque pixels starts a drag; any other press, while no drag
    // runs, ends the move.
    if (pointerInside_ && button == BTN_LEFT && OnFace(pointer_)) {
        dragging_ = true;
        pressPointer_ = pointer_;
        pressPlace_ = place_;
    } else if (!dragging_) {
        EndMove(); // a click elsewhere
    }
}

void LayerSurface::KeyPressed(uint32_t key) {
    // Escape ends the move; the clock keeps the place it has reached.
    if (key == KEY_ESC)
        EndMove();
}

} // namespace tikloom
