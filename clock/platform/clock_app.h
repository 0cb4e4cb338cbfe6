#pragma once
// The running clock: the user's clocks on the desktop (one, or up to eight,
// each in a zone of its own), and the tray icon, menus, hot key and the one
// tick they share, with the commands between them. Plain rules live in
// clock/core; this class feeds them the pointer, the screens and the time
// and carries out what they decide.

#include "clock/core/menu_texts.h"
#include "clock/core/settings.h"
#include "clock/platform/desk_clock.h"
#include "clock/platform/input/pointer_query.h"

#include <QObject>
#include <QPoint>
#include <QProcessEnvironment>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace tikloom {

class CompositorWatch;
class FullScreenWatch;
class HotKey;
class InputWatch;
class LayerShell;
class SaveAtExit;
class StopSignals;
class TrayClock;
class WindowSnapshot;

class ClockApp : public QObject {
    Q_OBJECT
public:
    // childEnvironment: the environment of programs the clock starts.
    ClockApp(const ProgramLayout& layout, bool shiftHeld,
             const QProcessEnvironment& childEnvironment);
    ~ClockApp() override;

    // Start-up after the settings: windows, hot key, monitor rule, drawing,
    // tick, themes, then shown or in the tray.
    void Start();
    // The reload request of a second start or of the customizer.
    void Reload();
    // Before Start(): shown even if the settings say minimised.
    void StartShown();
    void ToggleMinimized();

private:
    DeskClock& First() const { return *clocks_.front(); }
    DeskClock& AddDeskClock(const ClockSettings& settings);
    void StartDrawing(DeskClock& clock);
    std::function<ClockTime()> TimeSourceFor(const QTimeZone& zone) const;

    void Tick();
    void MinimizedTick();
    void ShownTick();
    void ScheduleTick();
    void Wake();
    void Resume(int delayMs);

    void Minimize();
    void Restore();
    void WaitForTray();
    bool RefreshTray();
    QStringList ClockLines();
    void ShowWindow(DeskClock& clock);
    void KeepOutOfTheWay();
    void KeepOutOfTheWay(DeskClock& clock);
    void GoOutOfTheWay(DeskClock& clock);
    void ComeBack(DeskClock& clock);
    bool CoveredByFullScreen(const DeskClock& clock) const;
    void WatchInputWhileShown();
    void ShowTrayMenu(QPoint cursor);
    void ShowAbout();
    void Customize();
    void Exit();
    void Leave(int code);
    void SaveWindow();
    void KeepSnapshot();

    void NewClock(DeskClock& from);
    void RemoveClock(DeskClock* clock);
    void ChooseTimeZone(DeskClock& clock);
    void ChooseCaption(DeskClock& clock);
    void ChooseTheme(DeskClock& clock, const QString& fileName);
    void ShowThemes(DeskClock& clock);
    void ShowClockChoices();
    void DrawAnew(DeskClock& clock);

    void Resize(DeskClock& clock, int size);
    void ApplyKeepOnMonitor(DeskClock& clock);
    void ApplyDisplayChange();
    void MoveTo(DeskClock& clock, QPoint position);
    void RememberPosition(DeskClock& clock, QPoint position);
    void RecordMove(DeskClock& clock);
    void ApplyOpacity(DeskClock& clock);
    void ApplyMenuTexts();
    void ApplyMenuTexts(DeskClock& clock);
    QVector<QRect> Monitors() const;

    // Clocks on a Wayland desktop's layer shell (see layer_clock.h).
    void UseLayer(DeskClock& clock);
    void StartMove(int clock);
    void RefreshLayerTray();
    void ShowLayerMenus();

    // The settings read at start, for the clocks to come.
    AppState settings_;
    // Null: the clocks are X11 windows. It goes after the clocks' surfaces.
    std::unique_ptr<LayerShell> layerShell_;
    std::vector<std::unique_ptr<DeskClock>> clocks_;
    MenuTexts texts_;
    // The tray's lines of the clocks, and the minute they were made for.
    QStringList clockLines_;
    int clockLinesMinute_ = -1;
    // The local time, one source for every clock that shows it.
    std::function<ClockTime()> localTime_;
    QProcessEnvironment childEnvironment_;
    std::unique_ptr<TrayClock> tray_;
    std::unique_ptr<HotKey> hotKey_;
    std::unique_ptr<CompositorWatch> compositor_;
    std::unique_ptr<StopSignals> stopSignals_;
    std::unique_ptr<SaveAtExit> saveAtExit_;
    // What a stop signal saves when the GUI thread cannot.
    std::shared_ptr<WindowSnapshot> snapshot_;
    std::unique_ptr<InputWatch> input_;
    std::unique_ptr<FullScreenWatch> fullScreen_; // only while HideInFullScreen is on
    QTimer tick_;
    // Sleeping: the tick waits for the next second, as nothing else can
    // change before it unless the input or a command wakes it.
    bool sleeping_ = false;
    bool readPointerNow_ = false; // woken: the reading asked before the sleep is stale
    PointerState pointer_;        // the last reading
    QTimer displayChange_;        // screens report a change in several signals: act once
    bool exiting_ = false;
    bool layerTrayShown_ = false;
    int layerTrayMinute_ = -1;
};

} // namespace tikloom
