// The active window, as the window manager names it in _NET_ACTIVE_WINDOW on
// the root, with its _NET_WM_STATE (full screen, hidden) and its place. The
// events come on Qt's own connection, through a native event filter: Qt
// already asks for the root's property changes, so a new active window costs
// no wake-up more. On the active window itself the watch asks for its property
// changes (_NET_WM_STATE) and its structure (ConfigureNotify, also the window
// manager's synthetic one when it moves the frame; DestroyNotify), adding only
// the bits the connection had not asked for there, and takes them back when
// another window becomes active.

#include "clock/platform/window/full_screen_watch.h"

#include "clock/platform/window/named_atom.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace tikloom {

namespace {

constexpr uint8_t kEventTypeMask = 0x7f;
constexpr uint32_t kActiveWindowEvents =
    XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
// Longest state list read; real lists hold a handful of atoms.
constexpr uint32_t kMostStates = 64;

// The window's event mask on this connection; nothing for a window gone.
bool OwnEventMask(xcb_connection_t* connection, xcb_window_t window, uint32_t& mask) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), &error);
    std::free(error);
    if (attributes == nullptr)
        return false;
    mask = attributes->your_event_mask;
    std::free(attributes);
    return true;
}

// A window may be gone by the time the request arrives: its error is dropped
// rather than reported by Qt.
void SetEventMask(xcb_connection_t* connection, xcb_window_t window, uint32_t mask) {
    xcb_discard_reply(connection, xcb_change_window_attributes_checked(connection, window,
                                                                       XCB_CW_EVENT_MASK, &mask)
                                      .sequence);
}

} // namespace

struct FullScreenWatch::Native : QAbstractNativeEventFilter {
    FullScreenWatch* owner = nullptr;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t activeAtom = XCB_ATOM_NONE;
    xcb_atom_t stateAtom = XCB_ATOM_NONE;
    xcb_atom_t fullScreenAtom = XCB_ATOM_NONE;
    xcb_atom_t hiddenAtom = XCB_ATOM_NONE;
    xcb_window_t active = XCB_WINDOW_NONE;
    uint32_t added = 0; // event bits this watch added to the active window's mask

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & kEventTypeMask) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
            if (notify->window == root && notify->atom == activeAtom)
                Follow(ReadActive());
            else if (notify->window == active && active != XCB_WINDOW_NONE &&
                     notify->atom == stateAtom)
                owner->Update(Read());
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* notify = static_cast<const xcb_configure_notify_event_t*>(message);
            if (notify->window == active && active != XCB_WINDOW_NONE)
                owner->Update(Read());
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* notify = static_cast<const xcb_destroy_notify_event_t*>(message);
            if (notify->window == active && active != XCB_WINDOW_NONE) {
                active = XCB_WINDOW_NONE;
                added = 0;
                owner->Update(FrontWindow());
            }
            break;
        }
        default:
            break;
        }
        return false; // Qt handles the same events for its own windows
    }

    xcb_window_t ReadActive() const {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, activeAtom, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        xcb_window_t window = XCB_WINDOW_NONE;
        if (reply != nullptr && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
            xcb_get_property_value_length(reply) >= 4)
            window = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return window;
    }

    void Follow(xcb_window_t window) {
        Watch(window);
        owner->Update(Read());
    }

    // Watches this window instead of the one before.
    void Watch(xcb_window_t window) {
        if (window == active)
            return;
        uint32_t mask = 0;
        if (active != XCB_WINDOW_NONE && added != 0 && OwnEventMask(connection, active, mask))
            SetEventMask(connection, active, mask & ~added);
        active = window;
        added = 0;
        if (active != XCB_WINDOW_NONE && OwnEventMask(connection, active, mask)) {
            added = kActiveWindowEvents & ~mask;
            if (added != 0)
                SetEventMask(connection, active, mask | added);
        }
        xcb_flush(connection);
    }

    // The active window's state and its rectangle on the root, asked for
    // together: one round trip.
    FrontWindow Read() const {
        FrontWindow front;
        if (active == XCB_WINDOW_NONE)
            return front;
        const xcb_get_property_cookie_t stateCookie =
            xcb_get_property(connection, 0, active, stateAtom, XCB_ATOM_ATOM, 0, kMostStates);
        const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, active);
        const xcb_translate_coordinates_cookie_t placeCookie =
            xcb_translate_coordinates(connection, active, root, 0, 0);
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* state = xcb_get_property_reply(connection, stateCookie, &error);
        std::free(error);
        error = nullptr;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, geometryCookie, &error);
        std::free(error);
        error = nullptr;
        xcb_translate_coordinates_reply_t* place =
            xcb_translate_coordinates_reply(connection, placeCookie, &error);
        std::free(error);
        if (state != nullptr && state->type == XCB_ATOM_ATOM && state->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(state));
            const auto* end = atoms + xcb_get_property_value_length(state) / 4;
            front.FullScreen = std::find(atoms, end, fullScreenAtom) != end;
            front.Minimized = std::find(atoms, end, hiddenAtom) != end;
        }
        if (geometry != nullptr && place != nullptr)
            front.Rect = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        std::free(state);
        std::free(geometry);
        std::free(place);
        return front;
    }
};

FullScreenWatch::FullScreenWatch() : native_(std::make_unique<Native>()) {
    Native& n = *native_;
    n.owner = this;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return;
    n.connection = x11->connection();
    n.root = xcb_setup_roots_iterator(xcb_get_setup(n.connection)).data->root;
    n.activeAtom = NamedAtom(n.connection, QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
    n.stateAtom = NamedAtom(n.connection, QByteArrayLiteral("_NET_WM_STATE"));
    n.fullScreenAtom = NamedAtom(n.connection, QByteArrayLiteral("_NET_WM_STATE_FULLSCREEN"));
    n.hiddenAtom = NamedAtom(n.connection, QByteArrayLiteral("_NET_WM_STATE_HIDDEN"));
    if (n.activeAtom == XCB_ATOM_NONE || n.stateAtom == XCB_ATOM_NONE)
        return;
    // Qt asks for the root's property changes itself; should it not, the
    // watch adds them, and leaves them for good.
    uint32_t mask = 0;
    if (OwnEventMask(n.connection, n.root, mask) && (mask & XCB_EVENT_MASK_PROPERTY_CHANGE) == 0)
        SetEventMask(n.connection, n.root, mask | XCB_EVENT_MASK_PROPERTY_CHANGE);
    qGuiApp->installNativeEventFilter(&n);
    n.Follow(n.ReadActive());
}

FullScreenWatch::~FullScreenWatch() {
    if (native_->connection == nullptr)
        return;
    qGuiApp->removeNativeEventFilter(native_.get());
    native_->Watch(XCB_WINDOW_NONE); // the last window gets its mask back
}

} // namespace tikloom
