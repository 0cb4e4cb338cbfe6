#pragma once
// The clock as a surface of its own on a Wayland desktop whose compositor
// offers layer surfaces (KDE Plasma, sway and the other wlroots desktops):
// above every window at the place the clock asks for, with every click going
// through to the windows beneath. The clock then never shows its X11 window:
// frames go here, the clock cannot see the pointer (no hover fade: it rests
// at the theme's opacity far from the pointer), and a move is asked for from
// the tray's menu. Elsewhere (X11 sessions, GNOME, Windows, or [Options]
// Wayland=0) there is none, and the clock shows its X11 window as before.

#include "clock/core/render/presenter.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <memory>

namespace tikloom {

class LayerClock : public QObject, public Presenter {
    Q_OBJECT
public:
    // The clock's layer surface, when `wanted` and the session is Wayland
    // (WAYLAND_DISPLAY set) and its compositor answers in time and offers the
    // layer shell; else null. The surface is not shown yet.
    static std::unique_ptr<LayerClock> Open(bool wanted);

    // The clock's top-left corner in the desktop's logical coordinates.
    virtual void Place(QPoint topLeft) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual double PixelRatio() const = 0;
    // The outputs' logical rectangles, for the monitor rules.
    virtual QVector<QRect> Monitors() const = 0;
    // The face takes the pointer until it has been dragged, or Escape or a
    // click elsewhere ends the move.
    virtual void StartMove() = 0;
    virtual bool Moving() const = 0;

signals:
    void PixelRatioChanged(double ratio);
    void MovedTo(QPoint topLeft);
    void MoveEnded();
    void MonitorsChanged();
    // The compositor closed the surface for good or went away: the clock
    // ends as when its X server goes away.
    void Gone();
};

} // namespace tikloom
