#pragma once
// The clock's own connection to the Wayland compositor, beside Qt's (which
// speaks X11, through XWayland). It is driven from Qt's event loop: the
// socket's readability wakes it, what the clock asked for is sent before the
// loop sleeps (and when the socket takes more, if it was full), and it never
// waits for the compositor longer than a bounded time, so a compositor that
// stops answering cannot hang the clock. It binds the globals the clock's
// surfaces use and follows the outputs: their logical place and size (from
// xdg-output, else from the output's own position and mode) and scale.

#include <QObject>
#include <QRect>
#include <QVector>
#include <cstdint>
#include <memory>
#include <vector>

class QSocketNotifier;
struct wl_compositor;
struct wl_cursor_theme;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;

namespace tikloom {

// An output as the clock places itself on it.
struct WaylandOutput {
    uint32_t Name = 0; // the compositor's name of the global: stable while it lives
    wl_output* Output = nullptr;
    QRect Rect; // in the desktop's logical coordinates
    int Scale = 1;
};

// Pointer and key events, for the one surface that takes input at a time
// (a clock being moved), which shows the closed hand while the pointer is on
// it. Coordinates are the entered surface's own.
class SeatListener {
public:
    virtual ~SeatListener() = default;
    virtual void PointerEntered(wl_surface* surface, double x, double y) = 0;
    virtual void PointerMoved(double x, double y) = 0;
    virtual void PointerLeft() = 0;
    virtual void ButtonChanged(uint32_t button, bool pressed) = 0;
    virtual void KeyPressed(uint32_t key) = 0; // a Linux input event code
};

class WaylandConnection : public QObject {
    Q_OBJECT
public:
    // Connects to the compositor WAYLAND_DISPLAY names and learns its
    // globals and outputs, waiting at most answerMs for each answer. Null
    // when none is there or it does not answer in time.
    static std::unique_ptr<WaylandConnection> Open(int answerMs);
    ~WaylandConnection() override;
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    bool OffersLayerShell() const { return layerShell_ != nullptr && shm_ != nullptr; }
    wl_display* Display() const { return display_; }
    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
    uint32_t LayerShellVersion() const { return layerShellVersion_; }
    wp_viewporter* Viewporter() const { return viewporter_; }
    wp_fractional_scale_manager_v1* FractionalScale() const { return fractionalScale_; }

    // The outputs described in full so far, in the order they came.
    QVector<WaylandOutput> Outputs() const;
    QVector<QRect> OutputRects() const;
    // The output of that name, if it is still there.
    const WaylandOutput* FindOutput(uint32_t name) const;

    // Seat events go to this listener (none: nobody's).
    void SetSeatListener(SeatListener* listener) { seatListener_ = listener; }
    SeatListener* Listener() const { return seatListener_; }

    // Sends what was asked for; what the socket does not take now goes when
    // it can.
    void Flush();
    // Waits until the compositor has handled every request so far, at most
    // answerMs. False on a time-out or a lost connection.
    bool Roundtrip(int answerMs);
    bool Alive() const { return !lost_; }

    // Internal, for the protocol listeners.
    struct Globals;
    struct OutputState;

signals:
    // An output came, went or changed its place, size or scale.
    void OutputsChanged();
    // The compositor went away or ended the connection for an error.
    void Lost();

private:
    WaylandConnection() = default;
    void Watch();
    void ReadEvents();
    void DispatchQueued();
    void CheckError();
    void OutputDescribed();
    void DescribeLogically(OutputState& output);
    void ReleasePointer();
    void ReleaseKeyboard();
    void ShowMoveCursor(uint32_t serial);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    uint32_t layerShellVersion_ = 0;
    wp_viewporter* viewporter_ = nullptr;
    wp_fractional_scale_manager_v1* fractionalScale_ = nullptr;
    zxdg_output_manager_v1* outputManager_ = nullptr;
    wl_seat* seat_ = nullptr;
    uint32_t seatVersion_ = 0;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    wl_cursor_theme* cursorTheme_ = nullptr;
    int cursorScale_ = 0;
    wl_surface* cursorSurface_ = nullptr;
    std::vector<std::unique_ptr<OutputState>> outputs_;
    SeatListener* seatListener_ = nullptr;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    bool lost_ = false;
    bool outputsChangePending_ = false;
};

} // namespace tikloom
