/*
 * Connects to the display, binds each global the clock uses at the lower of the offered and wanted
 * version, and keeps a record per output. Seat input goes to one SeatListener. Open does two
 * blocking round trips so the outputs are described before it returns, then hands the socket to
 * Qt: notifiers and the dispatcher's aboutToBlock drive ReadEvents, DispatchQueued and Flush.
 * Output events gather in OutputState until Apply publishes them, and OutputDescribed folds each
 * burst of changes into one queued OutputsChanged. A protocol error found by CheckError marks the
 * connection lost and queues Lost; after that, reads, dispatches, flushes and round trips return
 * at once.
 */
#include "clock/platform/wayland/wayland_connection.h"

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

namespace tikloom {

namespace {

// The versions the clock speaks; a compositor offering less gets its own.
constexpr uint32_t kCompositorVersion = 4; // damage in buffer pixels
constexpr uint32_t kLayerShellVersion = 4;
constexpr uint32_t kOutputVersion = 4;
constexpr uint32_t kOutputManagerVersion = 3;
constexpr uint32_t kSeatVersion = 5;
// Below these versions there is no release request, and the proxy is only destroyed on the client
// side.
constexpr uint32_t kOutputReleaseVersion = 3; // wl_output.release
constexpr uint32_t kSeatReleaseVersion = 5;   // wl_seat, wl_pointer, wl_keyboard .release
// ShowMoveCursor multiplies this by the largest output scale: at scale 2 the theme is loaded at
// 48.
constexpr int kCursorSize = 24;               // logical pixels, the usual default
// The cursor theme's names for a hand that holds, as the X11 clock's drag
// shows; the arrow where a theme has none of them.
constexpr const char* kMoveCursors[] = {"grabbing", "closedhand", "fleur", "left_ptr"};

// A compositor offering wl_compositor 6 is bound at 4; one offering 3 is bound at 3.
template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

} // namespace

// What an output reports comes in several events and applies at its done
// event; the logical place and size from xdg-output win over the ones made
// from the output's own position, mode and scale.
struct WaylandConnection::OutputState {
    // Lets Apply report a change through OutputDescribed.
    WaylandConnection* Connection = nullptr;
    // The copy that Outputs and FindOutput hand out; it is updated only in Apply.
    WaylandOutput Public;
    uint32_t Version = 0;
    zxdg_output_v1* Logical = nullptr;
    // Set by the first Apply that yields a non-empty rect and never cleared; until then the output
    // is left out of Outputs and FindOutput.
    bool Known = false;
    QPoint Position;
    QSize ModeSize;
    int Transform = WL_OUTPUT_TRANSFORM_NORMAL;
    int Scale = 1;
    QPoint LogicalPosition;
    QSize LogicalSize;
    bool HaveLogical = false;

    // Without xdg-output, a 3840x2160 mode with transform 90 (odd) and scale 2 becomes 1080x1920
    // logical pixels at Position. The max keeps a scale of 0 from dividing by zero.
    void Apply() {
        QRect rect;
        if (HaveLogical) {
            rect = QRect(LogicalPosition, LogicalSize);
        } else {
            // The mode's size turned as the output is, in logical pixels.
            QSize size = ModeSize;
            if (Transform % 2 == 1)
                size.transpose();
            rect = QRect(Position, size / std::max(Scale, 1));
        }
        // Reports a change the first time, or when the rect or scale differ from what was
        // published.
        const bool changed = !Known || rect != Public.Rect || Scale != Public.Scale;
        Public.Rect = rect;
        Public.Scale = Scale;
        Known = Known || !rect.isEmpty();
        if (changed && Known)
            Connection->OutputDescribed();
    }

    void Release() {
        // The xdg output is made from the wl_output, so it goes first.
        if (Logical != nullptr)
            zxdg_output_v1_destroy(Logical);
        Logical = nullptr;
        if (Version >= kOutputReleaseVersion)
            wl_output_release(Public.Output);
        else
            wl_output_destroy(Public.Output);
        Public.Output = nullptr;
    }
};

// The protocol listeners: plain functions handing each event to its object.
struct WaylandConnection::Globals {
    // Only position and transform are kept; physical size, subpixel order and names are ignored.
    static void OutputGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t,
                               int32_t, const char*, const char*, int32_t transform) {
        auto* output = static_cast<OutputState*>(data);
        output->Position = QPoint(x, y);
        output->Transform = transform;
    }
    static void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height,
                           int32_t) {
        // Every mode the output supports may be listed; only the current one sets the size.
        if ((flags & WL_OUTPUT_MODE_CURRENT) != 0)
            static_cast<OutputState*>(data)->ModeSize = QSize(width, height);
    }
    static void OutputDone(void* data, wl_output*) { static_cast<OutputState*>(data)->Apply(); }
    static void OutputScale(void* data, wl_output*, int32_t factor) {
        static_cast<OutputState*>(data)->Scale = factor;
    }
    static void OutputText(void*, wl_output*, const char*) {}

    // Once any xdg-output value arrives, Apply uses the logical rect instead of the one derived
    // from the mode.
    static void LogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
        auto* output = static_cast<OutputState*>(data);
        output->LogicalPosition = QPoint(x, y);
        output->HaveLogical = true;
    }
    static void LogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
        auto* output = static_cast<OutputState*>(data);
        output->LogicalSize = QSize(width, height);
        output->HaveLogical = true;
    }
    // Version 3 leaves the done event to the output itself.
    static void LogicalDone(void* data, zxdg_output_v1* logical) {
        if (zxdg_output_v1_get_version(logical) < 3)
            static_cast<OutputState*>(data)->Apply();
    }
    static void LogicalText(void*, zxdg_output_v1*, const char*) {}

    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version) {
        auto* c = static_cast<WaylandConnection*>(data);
        const auto is = [interface](const wl_interface& known) {
            return std::strcmp(interface, known.name) == 0;
        };
        // The interface name is matched against each known interface; other globals are not bound.
        if (is(wl_compositor_interface)) {
            c->compositor_ = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version,
                                                 kCompositorVersion);
        } else if (is(wl_shm_interface)) {
            c->shm_ = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
        } else if (is(zwlr_layer_shell_v1_interface)) {
            // Kept so the destructor can pick the destroy request the bound version has.
            c->layerShellVersion_ = std::min(version, kLayerShellVersion);
            c->layerShell_ = Bind<zwlr_layer_shell_v1>(
                registry, name, &zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
        } else if (is(wp_viewporter_interface)) {
            c->viewporter_ =
                Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
        } else if (is(wp_fractional_scale_manager_v1_interface)) {
            c->fractionalScale_ = Bind<wp_fractional_scale_manager_v1>(
                registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
        } else if (is(zxdg_output_manager_v1_interface)) {
            c->outputManager_ = Bind<zxdg_output_manager_v1>(
                registry, name, &zxdg_output_manager_v1_interface, version, kOutputManagerVersion);
            // Outputs bound before the manager appeared get their xdg output now; ones that
            // already have one are skipped.
            for (const auto& output : c->outputs_)
                c->DescribeLogically(*output);
        } else if (is(wl_seat_interface) && c->seat_ == nullptr) {
            c->seatVersion_ = std::min(version, kSeatVersion);
            c->seat_ = Bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
            wl_seat_add_listener(c->seat_, &kSeatListener, c);
        } else if (is(wl_output_interface)) {
            auto output = std::make_unique<OutputState>();
            output->Connection = c;
            // Kept so Release can choose between release and destroy.
            output->Version = std::min(version, kOutputVersion);
            output->Public.Name = name;
            output->Public.Output =
                Bind<wl_output>(registry, name, &wl_output_interface, version, kOutputVersion);
            // The listener gets the OutputState's address; holding it through unique_ptr keeps
            // that address fixed while outputs_ grows.
            wl_output_add_listener(output->Public.Output, &kOutputListener, output.get());
            c->DescribeLogically(*output);
            c->outputs_.push_back(std::move(output));
        }
    }

    // Only outputs are tracked, so removing any other global does nothing.
    static void GlobalRemoved(void* data, wl_registry*, uint32_t name) {
        auto* c = static_cast<WaylandConnection*>(data);
        const auto found = std::find_if(c->outputs_.begin(), c->outputs_.end(),
                                        [name](const auto& o) { return o->Public.Name == name; });
        if (found == c->outputs_.end())
            return;
        (*found)->Release();
        // The proxies were released first, so no event can reach the freed state.
        c->outputs_.erase(found);
        c->OutputDescribed();
    }

    // Capabilities may be sent again at any time: each device is got once when it appears and
    // released when it goes.
    static void SeatCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
        auto* c = static_cast<WaylandConnection*>(data);
        const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
        const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
        if (pointer && c->pointer_ == nullptr) {
            c->pointer_ = wl_seat_get_pointer(seat);
            wl_pointer_add_listener(c->pointer_, &kPointerListener, c);
        } else if (!pointer && c->pointer_ != nullptr) {
            c->ReleasePointer();
        }
        if (keyboard && c->keyboard_ == nullptr) {
            c->keyboard_ = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(c->keyboard_, &kKeyboardListener, c);
        } else if (!keyboard && c->keyboard_ != nullptr) {
            c->ReleaseKeyboard();
        }
    }
    static void SeatName(void*, wl_seat*, const char*) {}

    // Null when nobody listens; pointer and key events are then dropped.
    static SeatListener* Listener(void* data) {
        return static_cast<WaylandConnection*>(data)->seatListener_;
    }
    static void PointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface,
                             wl_fixed_t x, wl_fixed_t y) {
        if (SeatListener* l = Listener(data)) {
            // The enter serial is what wl_pointer.set_cursor needs, so the cursor is set here,
            // before the listener hears of the entry.
            static_cast<WaylandConnection*>(data)->ShowMoveCursor(serial);
            l->PointerEntered(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
        }
    }
    static void PointerLeave(void* data, wl_pointer*, uint32_t, wl_surface*) {
        if (SeatListener* l = Listener(data))
            l->PointerLeft();
    }
    static void PointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
        if (SeatListener* l = Listener(data))
            l->PointerMoved(wl_fixed_to_double(x), wl_fixed_to_double(y));
    }
    static void PointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button,
                              uint32_t state) {
        if (SeatListener* l = Listener(data))
            l->ButtonChanged(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
    }
    // Scrolling is not used; these handlers only fill the listener's slots.
    static void PointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
    static void PointerFrame(void*, wl_pointer*) {}
    static void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
    static void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
    static void PointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}

    // The clock reads no text: the key map is not needed, only key codes.
    static void KeyboardKeymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); }
    static void KeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
    static void KeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
    static void KeyboardKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key,
                            uint32_t state) {
        // Only presses are passed on; releases are dropped.
        if (state != WL_KEYBOARD_KEY_STATE_PRESSED)
            return;
        if (SeatListener* l = Listener(data))
            l->KeyPressed(key);
    }
    static void KeyboardModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t,
                                  uint32_t) {}
    static void KeyboardRepeat(void*, wl_keyboard*, int32_t, int32_t) {}

    // Each table's order must follow the protocol's event order. Name and description both go to
    // OutputText, and the pointer table's last slot stays empty because the seat is bound at
    // version 5 at most.
    static constexpr wl_registry_listener kRegistryListener{Global, GlobalRemoved};
    static constexpr wl_output_listener kOutputListener{OutputGeometry, OutputMode, OutputDone,
                                                        OutputScale,    OutputText, OutputText};
    static constexpr zxdg_output_v1_listener kLogicalListener{
        LogicalPosition, LogicalSize, LogicalDone, LogicalText, LogicalText};
    static constexpr wl_seat_listener kSeatListener{SeatCapabilities, SeatName};
    static constexpr wl_pointer_listener kPointerListener{
        PointerEnter, PointerLeave,      PointerMotion,   PointerButton,       PointerAxis,
        PointerFrame, PointerAxisSource, PointerAxisStop, PointerAxisDiscrete, nullptr};
    static constexpr wl_keyboard_listener kKeyboardListener{KeyboardKeymap,    KeyboardEnter,
                                                            KeyboardLeave,     KeyboardKey,
                                                            KeyboardModifiers, KeyboardRepeat};
};

// Each round trip may wait up to answerMs, so 1000 allows up to two seconds in all. Null is
// returned when no display can be reached or either round trip fails; the unique_ptr then
// disconnects through the destructor.
std::unique_ptr<WaylandConnection> WaylandConnection::Open(int answerMs) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return nullptr;
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection);
    connection->display_ = display;
    connection->registry_ = wl_display_get_registry(display);
    wl_registry_add_listener(connection->registry_, &Globals::kRegistryListener, connection.get());
    // The globals, then what the outputs bound among them say of themselves.
    if (!connection->Roundtrip(answerMs) || !connection->Roundtrip(answerMs))
        return nullptr;
    // Qt starts watching only after the blocking setup has read its answers.
    connection->Watch();
    return connection;
}

WaylandConnection::~WaylandConnection() {
    // The notifiers go first, so no read or flush runs while the objects are torn down.
    readable_.reset();
    writable_.reset();
    // Outputs (with their xdg outputs) are released before the output manager they were made from.
    for (const auto& output : outputs_)
        output->Release();
    outputs_.clear();
    ReleasePointer();
    ReleaseKeyboard();
    if (cursorSurface_ != nullptr)
        wl_surface_destroy(cursorSurface_);
    if (cursorTheme_ != nullptr)
        wl_cursor_theme_destroy(cursorTheme_);
    if (seat_ != nullptr) {
        if (seatVersion_ >= kSeatReleaseVersion)
            wl_seat_release(seat_);
        else
            wl_seat_destroy(seat_);
    }
    if (outputManager_ != nullptr)
        zxdg_output_manager_v1_destroy(outputManager_);
    if (fractionalScale_ != nullptr)
        wp_fractional_scale_manager_v1_destroy(fractionalScale_);
    if (viewporter_ != nullptr)
        wp_viewporter_destroy(viewporter_);
    if (layerShell_ != nullptr) {
        if (layerShellVersion_ >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION)
            zwlr_layer_shell_v1_destroy(layerShell_);
        else
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(layerShell_));
    }
    if (shm_ != nullptr)
        wl_shm_destroy(shm_);
    if (compositor_ != nullptr)
        wl_compositor_destroy(compositor_);
    if (registry_ != nullptr)
        wl_registry_destroy(registry_);
    // The destroy requests above are sent only if the connection still works.
    if (!lost_)
        wl_display_flush(display_);
    wl_display_disconnect(display_);
}

// This is called when an output or the manager is bound, whichever comes second, and does nothing
// until both exist or when the output already has an xdg output.
void WaylandConnection::DescribeLogically(OutputState& output) {
    if (outputManager_ == nullptr || output.Logical != nullptr)
        return;
    output.Logical = zxdg_output_manager_v1_get_xdg_output(outputManager_, output.Public.Output);
    zxdg_output_v1_add_listener(output.Logical, &Globals::kLogicalListener, &output);
}

// With seat version 5 or later the compositor is told to release the pointer; below that it is
// only destroyed here.
void WaylandConnection::ReleasePointer() {
    if (pointer_ == nullptr)
        return;
    if (seatVersion_ >= kSeatReleaseVersion)
        wl_pointer_release(pointer_);
    else
        wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
}

void WaylandConnection::ReleaseKeyboard() {
    if (keyboard_ == nullptr)
        return;
    if (seatVersion_ >= kSeatReleaseVersion)
        wl_keyboard_release(keyboard_);
    else
        wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
}

// The theme's cursor at the largest output scale, loaded on the first move.
void WaylandConnection::ShowMoveCursor(uint32_t serial) {
    if (pointer_ == nullptr || shm_ == nullptr)
        return;
    int scale = 1;
    for (const WaylandOutput& output : Outputs())
        scale = std::max(scale, output.Scale);
    if (cursorTheme_ != nullptr && scale != cursorScale_) {
        wl_cursor_theme_destroy(cursorTheme_);
        cursorTheme_ = nullptr;
    }
    if (cursorTheme_ == nullptr) {
        cursorScale_ = scale;
        cursorTheme_ = wl_cursor_theme_load(nullptr, kCursorSize * scale, shm_);
    }
    wl_cursor* cursor = nullptr;
    // The first name the theme has wins; later names are not looked up once one is found.
    for (const char* name : kMoveCursors) {
        if (cursorTheme_ != nullptr && cursor == nullptr)
            cursor = wl_cursor_theme_get_cursor(cursorTheme_, name);
    }
    // With no theme or no matching cursor, the pointer keeps whatever cursor it has.
    if (cursor == nullptr || cursor->image_count == 0)
        return;
    const wl_cursor_image* image = cursor->images[0];
    // One cursor surface is made and then reused for every later entry.
    if (cursorSurface_ == nullptr)
        cursorSurface_ = wl_compositor_create_surface(compositor_);
    wl_surface_set_buffer_scale(cursorSurface_, scale);
    wl_surface_attach(cursorSurface_, wl_cursor_image_get_buffer(cursor->images[0]), 0, 0);
    wl_surface_damage(cursorSurface_, 0, 0, static_cast<int32_t>(image->width),
                      static_cast<int32_t>(image->height));
    wl_surface_commit(cursorSurface_);
    wl_pointer_set_cursor(pointer_, serial, cursorSurface_,
                          static_cast<int32_t>(image->hotspot_x) / scale,
                          static_cast<int32_t>(image->hotspot_y) / scale);
}

// From here on the event loop drives the connection.
void WaylandConnection::Watch() {
    // Both notifiers share the display's descriptor; the write notifier stays off until a flush
    // finds the socket full.
    const int fd = wl_display_get_fd(display_);
    readable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this, &WaylandConnection::ReadEvents);
    writable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    writable_->setEnabled(false);
    connect(writable_.get(), &QSocketNotifier::activated, this, &WaylandConnection::Flush);
    // Requests made anywhere in the clock go out before the loop sleeps, and
    // events read during a round trip are handled then too.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        // Before the loop sleeps, events that a round trip already read are handled and queued
        // requests are sent.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            DispatchQueued();
            Flush();
        });
    }
}

// prepare_read fails while events are queued, so those are dispatched first. Once it succeeds, the
// read must follow.
void WaylandConnection::ReadEvents() {
    if (lost_)
        return;
    // Events already queued are handled before the socket is read.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0)
            return CheckError();
    }
    // The socket is readable: this read does not wait.
    if (wl_display_read_events(display_) < 0)
        return CheckError();
    // The events just read are only queued until this call handles them.
    DispatchQueued();
}

void WaylandConnection::DispatchQueued() {
    if (!lost_ && wl_display_dispatch_pending(display_) < 0)
        CheckError();
}

// A full socket (EAGAIN) turns the write notifier on, so the remaining requests go out once the
// socket can take them; a complete flush turns it off again.
void WaylandConnection::Flush() {
    if (lost_)
        return;
    if (wl_display_flush(display_) >= 0) {
        if (writable_ != nullptr)
            writable_->setEnabled(false);
    } else if (errno == EAGAIN) {
        if (writable_ != nullptr)
            writable_->setEnabled(true); // the rest when the socket takes it
    } else {
        CheckError();
    }
}

// A failed read or dispatch that left the connection broken loses it; one
// that found nothing to read does not.
void WaylandConnection::CheckError() {
    // A display error of 0 means the connection still works, such as after a read that found
    // nothing.
    if (lost_ || wl_display_get_error(display_) == 0)
        return;
    lost_ = true;
    if (readable_ != nullptr)
        readable_->setEnabled(false);
    if (writable_ != nullptr)
        writable_->setEnabled(false);
    // Queued, so Lost handlers run after the current dispatch has returned instead of inside a
    // libwayland callback.
    QMetaObject::invokeMethod(this, &WaylandConnection::Lost, Qt::QueuedConnection);
}

// The sync callback sets `done` when the compositor answers. The loop dispatches, then polls only
// for the time left: with answerMs 500 and 300 already spent, it polls for 200. It returns true
// only when the answer came in time and the connection is not lost.
bool WaylandConnection::Roundtrip(int answerMs) {
    if (lost_)
        return false;
    bool done = false;
    static constexpr wl_callback_listener kDone{
        [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback* callback = wl_display_sync(display_);
    wl_callback_add_listener(callback, &kDone, &done);
    QElapsedTimer waited;
    waited.start();
    const int fd = wl_display_get_fd(display_);
    while (!done) {
        // Events queued by an earlier read are handled first; the answer may already be among
        // them.
        if (wl_display_dispatch_pending(display_) < 0)
            break;
        if (done)
            break;
        const int left = answerMs - static_cast<int>(waited.elapsed());
        if (left <= 0)
            break;
        // A nonzero result means events are queued again, so the loop goes back to dispatch them.
        if (wl_display_prepare_read(display_) != 0)
            continue;
        // The request goes out first, the socket taking it as it can.
        pollfd watch{fd, POLLIN, 0};
        // While the socket is full, the loop waits for it to take more, within the time left.
        while (wl_display_flush(display_) < 0 && errno == EAGAIN) {
            watch.events = POLLOUT;
            if (poll(&watch, 1, left) <= 0)
                break;
        }
        watch.events = POLLIN;
        if (poll(&watch, 1, left) <= 0) {
            // A prepared read that is not carried out must be cancelled before prepare_read can be
            // called again.
            wl_display_cancel_read(display_);
            continue; // the time left is looked at again
        }
        if (wl_display_read_events(display_) < 0)
            break;
    }
    // A late answer finds the callback gone and is dropped.
    wl_callback_destroy(callback);
    // A read or dispatch that failed may have broken the connection; this marks it lost before the
    // result is given.
    CheckError();
    return done && !lost_;
}

// Outputs change in bursts (one per output, and a removal together with its surface's closing).
// The flag lets only one queued call through until it has run.
void WaylandConnection::OutputDescribed() {
    // Outputs change in bursts (one per output, and a removal with its
    // surface's closing): one signal when the events are handled.
    if (outputsChangePending_)
        return;
    outputsChangePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal so a change made by a handler schedules another signal.
            outputsChangePending_ = false;
            emit OutputsChanged();
        },
        Qt::QueuedConnection);
}

// Returns copies of the published records of described outputs only; the order is the order in
// which they were bound.
QVector<WaylandOutput> WaylandConnection::Outputs() const {
    QVector<WaylandOutput> known;
    for (const auto& output : outputs_) {
        if (output->Known)
            known.append(output->Public);
    }
    return known;
}

QVector<QRect> WaylandConnection::OutputRects() const {
    QVector<QRect> rects;
    for (const WaylandOutput& output : Outputs())
        rects.append(output.Rect);
    return rects;
}

// Null for a name no output has, or for an output not yet described.
const WaylandOutput* WaylandConnection::FindOutput(uint32_t name) const {
    for (const auto& output : outputs_) {
        if (output->Public.Name == name && output->Known)
            return &output->Public;
    }
    return nullptr;
}

} // namespace tikloom
