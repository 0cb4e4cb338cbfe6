#pragma once
// The clocks as surfaces of their own on a Wayland desktop whose compositor
// offers layer surfaces (KDE Plasma, sway and the other wlroots desktops):
// above every window at the place each clock asks for, with every click
// going through to the windows beneath. The clocks then never show their X11
// windows: frames go here, no clock can see the pointer (no hover fade: each
// rests at its theme's opacity far from the pointer), and a move is asked
// for from the tray's menu. Elsewhere (X11 sessions, GNOME, Windows, or
// [Options] Wayland=0) there is no layer shell, and the clocks show their
// X11 windows as before.

#include "clock/core/render/presenter.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <memory>

namespace tikloom {

// One clock's layer surface.
class LayerClock : public QObject, public Presenter {
    Q_OBJECT
public:
    // The clock's top-left corner in the desktop's logical coordinates, and
    // its side in logical pixels.
    virtual void Place(QPoint topLeft) = 0;
    virtual void SetSide(int side) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual double PixelRatio() const = 0;
    // The face takes the pointer until it has been dragged, or Escape or a
    // click elsewhere ends the move.
    virtual void StartMove() = 0;
    virtual bool Moving() const = 0;

signals:
    void PixelRatioChanged(double ratio);
    void MovedTo(QPoint topLeft);
    void MoveEnded();
    // The compositor closed the surface for good: it will not show the clock.
    void Gone();
};

// The clock's own connection to the compositor, on which each clock's
// surface is made.
class LayerShell : public QObject {
    Q_OBJECT
public:
    // The connection, when `wanted` and the session is Wayland
    // (WAYLAND_DISPLAY set) and its compositor answers in time and offers the
    // layer shell; else null.
    static std::unique_ptr<LayerShell> Open(bool wanted);

    // A clock's surface, not shown yet.
    virtual std::unique_ptr<LayerClock> NewClock() = 0;
    // The outputs' logical rectangles, for the monitor rules.
    virtual QVector<QRect> Monitors() const = 0;

signals:
    void MonitorsChanged();
    // The compositor went away: the clock ends as when its X server goes away.
    void Gone();
};

} // namespace tikloom
