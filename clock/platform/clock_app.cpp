#include "clock/platform/clock_app.h"

#include "clock/core/menu_texts.h"
#include "clock/core/render/time_renderer.h"
#include "clock/core/rules/full_screen_rules.h"
#include "clock/core/rules/monitor_rules.h"
#include "clock/core/rules/new_clock_rules.h"
#include "clock/core/rules/opacity_rules.h"
#include "clock/core/rules/size_rules.h"
#include "clock/core/rules/tick_rules.h"
#include "clock/core/rules/wake_rules.h"
#include "clock/core/settings.h"
#include "clock/core/theme/load_theme.h"
#include "clock/core/time/cached_local_time.h"
#include "clock/core/time/render_local_time.h"
#include "clock/core/time/zone_time.h"
#include "clock/core/tray/tooltip_text.h"
#include "clock/platform/clock_dialogs.h"
#include "clock/platform/clock_menus.h"
#include "clock/platform/input/hot_key.h"
#include "clock/platform/input/input_watch.h"
#include "clock/platform/program_icon.h"
#include "clock/platform/session/save_at_exit.h"
#include "clock/platform/session/stop_signals.h"
#include "clock/platform/session/window_snapshot.h"
#include "clock/platform/tray/tray_clock.h"
#include "clock/platform/trim_memory.h"
#include "clock/platform/window/clock_window.h"
#include "clock/platform/window/compositor_watch.h"
#include "clock/platform/window/full_screen_watch.h"
#include "clock/platform/window/layer_clock.h"
#include "clock/platform/zone_watch.h"
#include "common/language_choice.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>

namespace tikloom {

namespace {

const char kAboutCaption[] = "About Tikloom";
const char kAboutText[] = "Tikloom 1.0 \u2014 a themable analog desktop clock.\n\n"
                          "Hold Ctrl to make the clock solid: drag it to move it, double-click "
                          "it to send it to the tray, right-click it for this menu.\n\n"
                          "Copyright (C) 2026 The Tikloom developers. Released under the MIT "
                          "licence.";
const char kCustomizerMissingCaption[] = "Tikloom";
const char kCustomizerMissing[] =
    "To customize Tikloom, please download \"Tikloom Customizer\" in the Tikloom folder.";
const char kCustomizerName[] = "tikstyle";
constexpr int kAboutIconSize = 48;
// A pointer reading asked for at the previous tick is still good; an older
// one (after a stay in the tray) is not.
constexpr int kFreshPointerMs = 2 * kTickMs;
// Asleep, the clock takes the reading asked for a second before: a pointer
// warped by a program need not have made any event, and a reading that old
// still finds it without waiting on the X server.
constexpr int kSleepingPointerMs = 1000 + 2 * kTickMs;
// Woken by the input: no answer asked for earlier is young enough.
constexpr int kReadNow = -1;
// The status the clock ends with when its display goes away (Qt's, for X11).
constexpr int kDisplayGoneStatus = 1;

QVector<QRect> MonitorRects() {
    QVector<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects << screen->geometry();
    return rects;
}

} // namespace

ClockApp::ClockApp(const ProgramLayout& layout, bool shiftHeld,
                   const QProcessEnvironment& childEnvironment)
    : childEnvironment_(childEnvironment), snapshot_(std::make_shared<WindowSnapshot>()) {
    settings_.Layout = layout;
    ReadSettings(layout.SettingsFolder, shiftHeld, settings_);
    auto local = std::make_shared<CachedLocalTime>(std::make_shared<ZoneWatch>());
    localTime_ = [local] { return (*local)(); };
}

ClockApp::~ClockApp() = default;

// The clock's time: its zone's where it keeps one the system knows, else
// the local time all such clocks share.
std::function<ClockTime()> ClockApp::TimeSourceFor(const QTimeZone& zone) const {
    if (!zone.isValid())
        return localTime_;
    auto source = std::make_shared<ZoneTime>(zone);
    return [source] { return (*source)(); };
}

// A clock with its window and menu, not yet drawn or shown: the settings of
// the first, with the place, size, theme, zone and caption of its own.
DeskClock& ClockApp::AddDeskClock(const ClockSettings& settings) {
    clocks_.push_back(std::make_unique<DeskClock>());
    DeskClock& clock = *clocks_.back();
    DeskClock* const c = &clock;
    clock.State = settings_;
    if (settings.Number > 1)
        ApplyClockSettings(settings, clock.State);
    clock.State.LocalTime = TimeSourceFor(clock.State.Zone);

    clock.Window = std::make_unique<ClockWindow>(WindowSide(clock.State.Size));
    ClockWindow* window = clock.Window.get();
    window->setWindowIcon(ProgramIcon());
    window->SetCursors(OpenHandCursor(), ClosedHandCursor());
    window->Place(QPoint(clock.State.WindowLeft, clock.State.WindowTop));
    clock.Menus = std::make_unique<ClockMenus>();
    ClockMenus* menus = clock.Menus.get();
    ApplyMenuTexts(clock);

    connect(window, &ClockWindow::MinimizeRequested, this, &ClockApp::Minimize);
    connect(window, &ClockWindow::ContextMenuRequested, this,
            [menus](QPoint position) { menus->ContextMenu()->popup(position); });
    connect(window, &ClockWindow::TimeModeKeyPressed, this, [this, c] {
        c->State.TimeMode = NextTimeMode(c->State.TimeMode);
        Wake();
    });
    connect(window, &ClockWindow::Moved, this, [this, c] { RecordMove(*c); });
    connect(window, &ClockWindow::DraggedBy, this, [this, c](QPoint travel) {
        RememberPosition(*c, QPoint(c->State.WindowLeft, c->State.WindowTop) + travel);
    });
    connect(window, &ClockWindow::DraggedTo, this,
            [this, c](QPoint position) { RememberPosition(*c, position); });
    connect(window, &ClockWindow::CloseRequested, this, &ClockApp::Exit);
    connect(window, &ClockWindow::PixelRatioChanged, this, [c](double ratio) {
        if (!c->Layer && UsePixelRatio(c->State, DrawRatio(c->State.Size, ratio)))
            TrimMemory(); // after the face built anew
    });
    connect(window, &ClockWindow::WheelTurned, this,
            [this, c](int notches) { Resize(*c, SizeAfterWheel(c->State.Size, notches)); });
    window->SetTooltipText([c] { return LongDateText(c->State.DisplayedTime, QLocale::system()); });

    connect(menus, &ClockMenus::MinimizeChosen, this, &ClockApp::Minimize);
    connect(menus, &ClockMenus::SizeChosen, this, [this, c](int size) { Resize(*c, size); });
    menus->ShowSize(clock.State.Size);
    connect(menus, &ClockMenus::NewClockChosen, this, [this, c] { NewClock(*c); });
    connect(menus, &ClockMenus::TimeZoneChosen, this, [this, c] { ChooseTimeZone(*c); });
    connect(menus, &ClockMenus::CaptionChosen, this, [this, c] { ChooseCaption(*c); });
    connect(menus, &ClockMenus::ThemesWanted, this, [this, c] { ShowThemes(*c); });
    connect(menus, &ClockMenus::ThemeChosen, this,
            [this, c](const QString& fileName) { ChooseTheme(*c, fileName); });
    connect(menus, &ClockMenus::RemoveClockChosen, this, [this, c] { RemoveClock(c); });
    connect(menus, &ClockMenus::RestoreChosen, this, &ClockApp::Restore);
    connect(menus, &ClockMenus::CustomizeChosen, this, &ClockApp::Customize);
    connect(menus, &ClockMenus::AboutChosen, this, &ClockApp::ShowAbout);
    connect(menus, &ClockMenus::ExitChosen, this, &ClockApp::Exit);
    if (layerShell_)
        UseLayer(clock);
    return clock;
}

// Kept on a monitor, then drawn into its window at the density of the
// screen it starts on; at ratio 1 the buffers are already right and the
// theme is loaded into them. The first frame is drawn at opacity 0.
void ClockApp::StartDrawing(DeskClock& clock) {
    ApplyKeepOnMonitor(clock);
    RecordMove(clock);
    if (compositor_)
        clock.Window->SetCompositorActive(compositor_->Active());
    if (input_ && !clock.Layer)
        input_->WatchOver(clock.Window->windowHandle());
    clock.State.Output = clock.Layer ? static_cast<Presenter*>(clock.Layer.get())
                                     : static_cast<Presenter*>(clock.Window.get());
    clock.State.CurrentAlpha = 0;
    const double ratio = clock.Layer ? clock.Layer->PixelRatio() : clock.Window->PixelRatio();
    if (!UsePixelRatio(clock.State, DrawRatio(clock.State.Size, ratio)))
        LoadTheme(clock.State);
}

void ClockApp::Start() {
    // The windows with their menus and their language texts: the first
    // clock's from [Window], the others' from their sections.
    texts_ = LoadMenuTexts(ChooseClockLanguageFile(settings_.Layout, UserLanguageAbbreviation()));
    // A Wayland desktop with layer surfaces shows each clock as a surface of
    // its own, and the X11 windows are never shown; not when the user chose
    // Qt's platform (the environment the clock was started with says so).
    layerShell_ =
        LayerShell::Open(settings_.UseWayland &&
                         childEnvironment_.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty());
    if (layerShell_) {
        connect(layerShell_.get(), &LayerShell::MonitorsChanged, &displayChange_,
                qOverload<>(&QTimer::start));
        connect(layerShell_.get(), &LayerShell::Gone, this, [this] { Leave(kDisplayGoneStatus); });
    }
    AddDeskClock(ClockSettingsOf(settings_));
    for (const ClockSettings& more : ReadMoreClocks(settings_.Layout.SettingsFolder))
        AddDeskClock(more);
    ShowClockChoices();
    tray_ = std::make_unique<TrayClock>();
    tray_->SetMenu(First().Menus->TrayMenu()); // shown by trays that place menus themselves
    connect(tray_.get(), &TrayClock::RestoreRequested, this, [this] {
        if (layerShell_)
            ToggleMinimized(); // the icon is there while the clocks show, too
        else
            Restore();
    });
    if (layerShell_) {
        ShowLayerMenus();
        connect(First().Menus.get(), &ClockMenus::MoveChosen, this, &ClockApp::StartMove);
    }
    connect(tray_.get(), &TrayClock::MenuRequested, this, &ClockApp::ShowTrayMenu);

    hotKey_ = std::make_unique<HotKey>();
    hotKey_->Register(settings_.MinimizeShortcutModifier, settings_.MinimizeShortcutKey);
    connect(hotKey_.get(), &HotKey::Pressed, this, &ClockApp::ToggleMinimized);

    compositor_ = std::make_unique<CompositorWatch>();
    connect(compositor_.get(), &CompositorWatch::Changed, this, [this](bool active) {
        for (const auto& clock : clocks_)
            clock->Window->SetCompositorActive(active);
    });
    input_ = std::make_unique<InputWatch>();
    connect(input_.get(), &InputWatch::Changed, this, &ClockApp::Wake);

    // Drawing: frames go to the windows, one tick for them all.
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setSingleShot(true);
    connect(&tick_, &QTimer::timeout, this, &ClockApp::Tick);
    tick_.start(kTickMs);
    for (const auto& clock : clocks_)
        StartDrawing(*clock);
    TrimMemory();

    // A full-screen program's window is seen from X: on a layer shell the
    // compositor keeps it under the clocks' overlay anyway.
    if (settings_.HideInFullScreen && !layerShell_) {
        fullScreen_ = std::make_unique<FullScreenWatch>();
        connect(fullScreen_.get(), &FullScreenWatch::Changed, this,
                qOverload<>(&ClockApp::KeepOutOfTheWay));
    }

    displayChange_.setSingleShot(true);
    connect(&displayChange_, &QTimer::timeout, this, &ClockApp::ApplyDisplayChange);
    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, &displayChange_, qOverload<>(&QTimer::start));
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        displayChange_.start();
    });
    connect(qApp, &QGuiApplication::screenRemoved, &displayChange_, qOverload<>(&QTimer::start));

    // The session ends, a stop signal arrives or the display goes away: the
    // clocks' sections are saved.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ClockApp::SaveWindow);
    stopSignals_ = std::make_unique<StopSignals>([snapshot = snapshot_] { snapshot->Save(); });
    connect(stopSignals_.get(), &StopSignals::StopRequested, this, &ClockApp::Exit);
    saveAtExit_ = std::make_unique<SaveAtExit>([this] { SaveWindow(); });

    // Minimised where no tray takes the icon: on the desktop until one does.
    if (settings_.Minimized && RefreshTray()) {
        TrimMemory();
    } else {
        for (const auto& clock : clocks_) {
            clock->State.WaitingForTray = settings_.Minimized;
            ShowWindow(*clock);
        }
    }
}

void ClockApp::Reload() {
    ApplyMenuTexts();
    for (const auto& clock : clocks_) {
        ApplyKeepOnMonitor(*clock);
        LoadTheme(clock->State);
    }
    TrimMemory();
    Wake(); // new opacity bounds
}

void ClockApp::StartShown() {
    settings_.Minimized = false;
}

void ClockApp::ApplyMenuTexts() {
    clockLinesMinute_ = -1;
    texts_ = LoadMenuTexts(ChooseClockLanguageFile(settings_.Layout, UserLanguageAbbreviation()));
    for (const auto& clock : clocks_)
        ApplyMenuTexts(*clock);
}

void ClockApp::ApplyMenuTexts(DeskClock& clock) {
    clock.Menus->ApplyTexts(texts_);
}

// --- The tick -------------------------------------------------------------

void ClockApp::Tick() {
    for (const auto& clock : clocks_) {
        AppState& state = clock->State;
        AdvanceTime(state.DisplayedTime, state.TimeMode, RenderLocalTime(state));
    }
    if (First().State.Minimized && !First().State.WaitingForTray)
        MinimizedTick();
    else
        ShownTick();
    if (!exiting_)
        ScheduleTick();
}

void ClockApp::MinimizedTick() {
    bool newSecond = false;
    for (const auto& clock : clocks_) {
        const FadeOutStep step = FadeOut(clock->State);
        if (step.ApplyOpacity)
            ApplyOpacity(*clock);
        if (step.Hide && clock->Layer)
            clock->Layer->Hide();
        else if (step.Hide)
            clock->Window->hide();
        newSecond = TakeNewSecond(clock->State) || newSecond;
    }
    // The tray went away and none other takes the icon.
    if (newSecond && !RefreshTray())
        WaitForTray();
}

void ClockApp::ShownTick() {
    bool newSecond = false;
    bool anyInSight = false;
    for (const auto& clock : clocks_) {
        if (clock->State.OutOfTheWay)
            continue;
        anyInSight = true;
        if (TakeNewSecond(clock->State)) {
            DrawTime(clock->State);
            newSecond = true;
        }
    }
    if (newSecond && layerShell_)
        RefreshLayerTray();
    if (newSecond && First().State.WaitingForTray) {
        Minimize(); // a tray may have come
        if (!First().State.WaitingForTray)
            return; // gone into it: the fade-out is the minimised tick's
    }
    if (!anyInSight)
        return;
    if (layerShell_) {
        // No pointer is seen: the clocks rest as with the pointer far away,
        // and are solid while one is moved, as with Ctrl held.
        bool moving = false;
        for (const auto& clock : clocks_)
            moving = moving || clock->Layer->Moving();
        pointer_ = PointerState{true, kPointerOutOfSight, moving, false};
    } else {
        int maxAgeMs = kFreshPointerMs;
        if (readPointerNow_)
            maxAgeMs = kReadNow;
        else if (sleeping_)
            maxAgeMs = kSleepingPointerMs;
        pointer_ = PollPointer(maxAgeMs);
        if (input_->PointerOutOfSight())
            pointer_.Position = kPointerOutOfSight;
        readPointerNow_ = false;
    }
    if (!pointer_.CtrlDown && !pointer_.Known)
        return; // pointer unknown (another screen): nothing changes this tick
    for (const auto& clock : clocks_) {
        if (clock->State.OutOfTheWay)
            continue;
        const OpacityChange change =
            pointer_.CtrlDown
                ? ApplyCtrlRule(clock->State)
                : ApplyHoverRule(clock->State, pointer_.Position, clock->WindowRect());
        if (change.BecomeClickable && !clock->Layer)
            clock->Window->SetClickThrough(false);
        if (change.BecomeClickThrough && !clock->Layer)
            clock->Window->SetClickThrough(true);
        if (change.ApplyOpacity)
            ApplyOpacity(*clock);
    }
}

// Every 50 ms while anything can change on any clock before the next
// second, otherwise asleep until it turns, with the input watch armed to
// wake the clocks.
void ClockApp::ScheduleTick() {
    const AppState& first = First().State;
    InputAtTick input;
    if (!first.Minimized || first.WaitingForTray) {
        // Layer clocks' input never changes: nothing to watch.
        input.Watched = layerShell_ || input_->Available();
        input.Changed = !layerShell_ && input_->TakeChanges();
        input.PointerKnown = pointer_.Known;
        input.Pointer = pointer_.Position;
        input.CtrlDown = pointer_.CtrlDown;
    }
    NextTick next{true, kNoTick};
    for (const auto& clock : clocks_) {
        const NextTick its = PlanNextTick(clock->State, input, clock->WindowRect());
        next.Asleep = next.Asleep && its.Asleep;
        if (its.DelayMs != kNoTick && (next.DelayMs == kNoTick || its.DelayMs < next.DelayMs))
            next.DelayMs = its.DelayMs;
    }
    sleeping_ = next.Asleep;
    input_->SetSleeping(sleeping_);
    if (next.DelayMs == kNoTick)
        tick_.stop();
    else
        tick_.start(next.DelayMs);
}

// The input changed, or a command did something the next tick must act on.
void ClockApp::Wake() {
    if (sleeping_)
        Resume(0);
}

void ClockApp::Resume(int delayMs) {
    sleeping_ = false;
    readPointerNow_ = true;
    input_->SetSleeping(false);
    tick_.start(delayMs);
}

void ClockApp::ApplyOpacity(DeskClock& clock) {
    clock.State.Output->Present(nullptr, clock.State.CurrentAlpha);
}

// --- Minimize and restore --------------------------------------------------

// The first clock's miniature, with every clock's line under its tooltip
// where there are several.
bool ClockApp::RefreshTray() {
    tray_->SetMoreClocks(ClockLines());
    return tray_->Refresh(First().State.DisplayedTime, First().State.Theme.ShowSecHand);
}

// They show hours and minutes: made again when the minute turns, or the
// clocks change.
QStringList ClockApp::ClockLines() {
    const ClockTime& now = First().State.DisplayedTime;
    const int minute = (now.Day * 24 + now.Hour) * 60 + now.Minute;
    if (minute == clockLinesMinute_)
        return clockLines_;
    clockLinesMinute_ = minute;
    QStringList& lines = clockLines_;
    lines.clear();
    if (clocks_.size() < 2)
        return lines;
    for (const auto& clock : clocks_) {
        AppState& state = clock->State;
        const QString caption = state.CaptionFormat.isEmpty() ? QString() : ClockCaptionText(state);
        lines << ClockTooltipLine(caption, state.Zone.isValid() ? state.TimeZoneName : QString(),
                                  texts_.LocalTime, state.DisplayedTime, QLocale::system());
    }
    return lines;
}

// Into the tray, all clocks, also for clocks that wait on the desktop for
// one; with no tray they stay where they are.
void ClockApp::Minimize() {
    const AppState& first = First().State;
    const bool onDesktop = !first.Minimized || first.WaitingForTray;
    if (!onDesktop || !RefreshTray())
        return;
    for (const auto& clock : clocks_) {
        AppState& state = clock->State;
        state.Minimized = true;
        state.WaitingForTray = false;
        if (state.OutOfTheWay) // nothing to fade: into the tray at once
            clock->Window->hide();
        state.OutOfTheWay = false;
    }
    KeepSnapshot();
    input_->SetWatching(false);
    if (layerShell_)
        First().Menus->ShowMinimized(true);
    Wake(); // the fade-out, or the tray's ticks for clocks out of the way
    TrimMemory();
}

void ClockApp::Restore() {
    if (First().State.Minimized) {
        const bool shown = First().State.WaitingForTray;
        for (const auto& clock : clocks_) {
            clock->State.Minimized = false;
            clock->State.WaitingForTray = false;
        }
        KeepSnapshot(); // before the calls below, which may wait on others
        if (!layerShell_)
            tray_->Remove();
        if (!shown) {
            for (const auto& clock : clocks_)
                ShowWindow(*clock);
        }
    }
    TrimMemory();
}

// Still minimised, but with no tray: the clocks come back to the desktop and
// go into the next tray that comes.
void ClockApp::WaitForTray() {
    for (const auto& clock : clocks_) {
        clock->State.WaitingForTray = true;
        ShowWindow(*clock);
    }
}

// Shown and faded in, unless a full-screen program covers the clock: then it
// is mapped out of sight, and comes into sight when that ends. It is asked
// for where the clock is, not where the window manager last put the window:
// i3 would add its offset once more at every show.
void ClockApp::ShowWindow(DeskClock& clock) {
    AppState& state = clock.State;
    PrepareFadeIn(state);
    if (clock.Layer) {
        DrawTime(state);
        clock.Layer->Place(QPoint(state.WindowLeft, state.WindowTop));
        clock.Layer->Show();
        state.WindowVisible = true;
        First().Menus->ShowMinimized(false);
        layerTrayMinute_ = -1; // looked for now
        RefreshLayerTray();
        Resume(kTickMs);
        return;
    }
    state.OutOfTheWay =
        NextOutOfTheWayStep(state, CoveredByFullScreen(clock)) == OutOfTheWayStep::Hide;
    clock.Window->SetOutOfSight(state.OutOfTheWay);
    DrawTime(state);
    clock.Window->Place(QPoint(state.WindowLeft, state.WindowTop));
    clock.Window->show();
    state.WindowVisible = !state.OutOfTheWay;
    WatchInputWhileShown();
    Resume(kTickMs); // back from a sleep of up to a second
}

// The pointer and the keys are watched while any clock is in sight.
void ClockApp::WatchInputWhileShown() {
    bool inSight = false;
    for (const auto& clock : clocks_)
        inSight = inSight || clock->State.WindowVisible;
    input_->SetWatching(inSight);
}

// --- Out of the way of full-screen programs ---------------------------------

bool ClockApp::CoveredByFullScreen(const DeskClock& clock) const {
    return fullScreen_ != nullptr &&
           FullScreenCoversClock(fullScreen_->Front(), clock.WindowRect(), Monitors());
}

// The window in front changed, or the monitors did.
void ClockApp::KeepOutOfTheWay() {
    for (const auto& clock : clocks_)
        KeepOutOfTheWay(*clock);
}

void ClockApp::KeepOutOfTheWay(DeskClock& clock) {
    switch (NextOutOfTheWayStep(clock.State, CoveredByFullScreen(clock))) {
    case OutOfTheWayStep::Hide:
        GoOutOfTheWay(clock);
        break;
    case OutOfTheWayStep::ComeBack:
        ComeBack(clock);
        break;
    case OutOfTheWayStep::Stay:
        break;
    }
}

// Out of sight at once, without a fade: nothing is drawn, and the pointer is
// not watched and the tick stops once no clock is in sight, until one comes
// back.
void ClockApp::GoOutOfTheWay(DeskClock& clock) {
    clock.State.OutOfTheWay = true;
    clock.Window->SetOutOfSight(true);
    clock.State.WindowVisible = false;
    WatchInputWhileShown();
    Wake(); // the tick plans without it
}

// Back where it was, showing the time of now at the opacity it had; the
// hover rule takes over from the next tick.
void ClockApp::ComeBack(DeskClock& clock) {
    AppState& state = clock.State;
    state.OutOfTheWay = false;
    AdvanceTime(state.DisplayedTime, state.TimeMode, RenderLocalTime(state));
    TakeNewSecond(state);
    DrawTime(state);
    clock.Window->SetOutOfSight(false);
    state.WindowVisible = true;
    WatchInputWhileShown();
    Resume(kTickMs);
}

void ClockApp::ToggleMinimized() {
    if (First().State.Minimized)
        Restore();
    else
        Minimize();
}

// --- Menus and commands ----------------------------------------------------

void ClockApp::ShowTrayMenu(QPoint cursor) {
    // The menu opens with its right edge at the cursor.
    QMenu* menu = First().Menus->TrayMenu();
    menu->popup(QPoint(cursor.x() - menu->sizeHint().width(), cursor.y()));
}

void ClockApp::ShowAbout() {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kAboutCaption),
                    QString::fromUtf8(kAboutText), QMessageBox::Ok, First().Window.get());
    box.setIconPixmap(ProgramIcon().pixmap(kAboutIconSize, kAboutIconSize));
    box.exec(); // the tick goes on meanwhile
}

void ClockApp::Customize() {
    QProcess customizer;
    customizer.setProgram(settings_.Layout.ProgramFolder + QLatin1String(kCustomizerName));
    customizer.setWorkingDirectory(settings_.Layout.ProgramFolder);
    customizer.setProcessEnvironment(childEnvironment_);
    if (!customizer.startDetached()) {
        QMessageBox::information(First().Window.get(),
                                 QString::fromLatin1(kCustomizerMissingCaption),
                                 QString::fromLatin1(kCustomizerMissing));
    }
}

void ClockApp::Exit() {
    Leave(0);
}

void ClockApp::Leave(int code) {
    if (exiting_)
        return;
    exiting_ = true;
    tick_.stop();
    hotKey_->Unregister();
    if (First().State.Minimized || layerTrayShown_)
        tray_->Remove();
    SaveWindow();
    saveAtExit_->Disarm();
    QCoreApplication::exit(code);
}

// Plain data and files only: this also runs among the exit handlers.
void ClockApp::SaveWindow() {
    QVector<ClockSettings> clocks;
    for (const auto& clock : clocks_)
        clocks << ClockSettingsOf(clock->State);
    MakeSettingsFolder(settings_.Layout); // a failure shows as the failed write
    SaveClocks(settings_.Layout.SettingsFolder, clocks, First().State.Minimized);
}

void ClockApp::KeepSnapshot() {
    QVector<ClockSettings> clocks;
    for (const auto& clock : clocks_)
        clocks << ClockSettingsOf(clock->State);
    snapshot_->Keep(settings_.Layout, clocks, !clocks_.empty() && First().State.Minimized);
}

// --- The user's clocks -----------------------------------------------------
// What changes the clocks in the file is saved at once: a new clock, a
// removed one, a zone, a caption or a theme is not lost to a crash.

// Beside the clock it was asked from, on its monitor, with its theme and
// size, in local time, shown at once.
void ClockApp::NewClock(DeskClock& from) {
    QVector<int> numbers;
    QVector<QRect> rects;
    for (const auto& clock : clocks_) {
        numbers << clock->State.Number;
        rects << clock->RequestedRect();
    }
    ClockSettings settings;
    settings.Number = FreeClockNumber(numbers, kMaxClocks);
    if (settings.Number == 0 || static_cast<int>(clocks_.size()) >= kMaxClocks)
        return;
    settings.Size = from.State.Size;
    settings.Theme = from.State.ThemeFileName;
    const QPoint place = PlaceNewClock(from.RequestedRect(), WindowSide(settings.Size),
                                       NearestMonitor(from.RequestedRect(), Monitors()), rects);
    settings.Left = place.x();
    settings.Top = place.y();
    DeskClock& clock = AddDeskClock(settings);
    StartDrawing(clock);
    ShowWindow(clock);
    ShowClockChoices();
    SaveWindow();
    KeepSnapshot();
}

// Later, as the request comes from the clock's own menu.
void ClockApp::RemoveClock(DeskClock* clock) {
    if (clock == &First())
        return;
    QTimer::singleShot(0, this, [this, clock] {
        for (auto at = clocks_.begin() + 1; at != clocks_.end(); ++at) {
            if (at->get() != clock)
                continue;
            input_->ForgetWindow(clock->Window->windowHandle());
            clocks_.erase(at);
            break;
        }
        ShowClockChoices();
        WatchInputWhileShown();
        SaveWindow();
        KeepSnapshot();
        Wake();
    });
}

void ClockApp::ChooseTimeZone(DeskClock& clock) {
    const std::optional<QString> zone =
        AskTimeZone(texts_.TimeZone, texts_.LocalTime, clock.State.TimeZoneName);
    if (!zone || *zone == clock.State.TimeZoneName)
        return;
    clock.State.TimeZoneName = *zone;
    clock.State.Zone = ClockZoneFromName(*zone);
    clock.State.LocalTime = TimeSourceFor(clock.State.Zone);
    DrawAnew(clock);
    SaveWindow();
    KeepSnapshot();
}

void ClockApp::ChooseCaption(DeskClock& clock) {
    const QString city =
        clock.State.Zone.isValid() ? ZoneCity(clock.State.TimeZoneName) : QString();
    const std::optional<QString> caption =
        AskCaption(texts_.Caption, clock.State.CaptionFormat, city);
    if (!caption || *caption == clock.State.CaptionFormat)
        return;
    clock.State.CaptionFormat = *caption;
    DrawAnew(clock);
    SaveWindow();
    KeepSnapshot();
}

void ClockApp::ShowThemes(DeskClock& clock) {
    QStringList themes;
    for (const QString& entry : ThemeFileEntries(settings_.Layout)) {
        if (QFileInfo(FindThemeFile(settings_.Layout, entry)).isFile())
            themes << entry;
    }
    clock.Menus->ShowThemes(themes, clock.State.ThemeFileName);
}

void ClockApp::ChooseTheme(DeskClock& clock, const QString& fileName) {
    if (clock.State.ThemeFileName == fileName)
        return;
    clock.State.ThemeFileName = fileName;
    LoadTheme(clock.State);
    TrimMemory();
    DrawAnew(clock);
    SaveWindow();
    KeepSnapshot();
}

// The time of the clock's zone, with its caption, at once.
void ClockApp::DrawAnew(DeskClock& clock) {
    clockLinesMinute_ = -1; // the tray's lines name it anew
    AppState& state = clock.State;
    AdvanceTime(state.DisplayedTime, state.TimeMode, RenderLocalTime(state));
    TakeNewSecond(state);
    state.CaptionOnFace.reset();
    if (state.WindowVisible)
        DrawTime(state);
    Wake(); // new opacity bounds, for a new theme
}

// Theme and Remove clock on all but the first; New clock while there is
// room for one more.
void ClockApp::ShowClockChoices() {
    clockLinesMinute_ = -1; // a clock more or less in the tray's lines
    const bool room = static_cast<int>(clocks_.size()) < kMaxClocks;
    for (const auto& clock : clocks_)
        clock->Menus->ShowClockChoices(clock.get() == &First(), room);
    if (layerShell_)
        ShowLayerMenus();
}

// --- Monitors --------------------------------------------------------------

// The monitor rules start from where the clock asked to be, so a place
// imposed or offset by a window manager never feeds back into the position.
void ClockApp::ApplyKeepOnMonitor(DeskClock& clock) {
    if (const std::optional<QPoint> moved = KeepOnMonitor(clock.RequestedRect(), Monitors()))
        MoveTo(clock, *moved);
}

void ClockApp::MoveTo(DeskClock& clock, QPoint position) {
    RememberPosition(clock, position);
    clock.Window->Place(position);
    if (clock.Layer)
        clock.Layer->Place(position);
}

void ClockApp::RememberPosition(DeskClock& clock, QPoint position) {
    clock.ResizeCentre.reset(); // a move of its own gives the clock a new centre
    clock.State.WindowLeft = position.x();
    clock.State.WindowTop = position.y();
    RecordMove(clock);
}

void ClockApp::RecordMove(DeskClock& clock) {
    KeepSnapshot();
    clock.State.RectAtLastMove = clock.RequestedRect();
    clock.State.MonitorAtLastMove = NearestMonitor(clock.State.RectAtLastMove, Monitors());
    KeepOutOfTheWay(clock); // on another monitor, another window may cover it
    Wake();                 // the pointer's distance to the clock changed
}

// --- Size ------------------------------------------------------------------

// A new size keeps the clock's centre where it was, then on a monitor, and
// draws the face anew for it.
void ClockApp::Resize(DeskClock& clock, int size) {
    clock.Menus->ShowSize(size);
    if (size == clock.State.Size)
        return;
    const int side = WindowSide(size);
    // Sizes tried in turn keep the centre where the first found it.
    const QPoint centre = clock.ResizeCentre.value_or(DoubledCentre(clock.RequestedRect()));
    clock.State.Size = size;
    clock.Window->SetSide(side);
    if (clock.Layer)
        clock.Layer->SetSide(side);
    MoveTo(clock, PlaceAboutCentre(centre, side));
    clock.ResizeCentre = centre;
    ApplyKeepOnMonitor(clock);
    const double ratio = clock.Layer ? clock.Layer->PixelRatio() : clock.Window->PixelRatio();
    if (UsePixelRatio(clock.State, DrawRatio(size, ratio)))
        TrimMemory();
    Wake(); // the pointer's distance to a clock of another size
}

void ClockApp::ApplyDisplayChange() {
    for (const auto& clock : clocks_) {
        const QRect newMonitor = NearestMonitor(clock->RequestedRect(), Monitors());
        MoveTo(*clock, PositionAfterDisplayChange(clock->State.RectAtLastMove,
                                                  clock->State.MonitorAtLastMove, newMonitor));
        ApplyKeepOnMonitor(*clock);
        if (!clock->Layer)
            clock->Window->CheckPixelRatio(); // the screen may have changed its scale
        KeepOutOfTheWay(*clock);
    }
}

QVector<QRect> ClockApp::Monitors() const {
    return layerShell_ ? layerShell_->Monitors() : MonitorRects();
}

// --- Clocks on a layer shell -------------------------------------------------

// Frames, place, size and pixel ratio go to the clock's layer surface, moves
// come from the tray menu's Move, and a compositor that closes the surface
// for good ends the clock as a lost X server does, its clocks saved.
void ClockApp::UseLayer(DeskClock& clock) {
    DeskClock* const c = &clock;
    clock.Layer = layerShell_->NewClock();
    clock.Layer->SetSide(WindowSide(clock.State.Size));
    clock.Layer->Place(QPoint(clock.State.WindowLeft, clock.State.WindowTop));
    connect(clock.Layer.get(), &LayerClock::PixelRatioChanged, this, [c](double ratio) {
        if (UsePixelRatio(c->State, DrawRatio(c->State.Size, ratio)))
            TrimMemory();
    });
    connect(clock.Layer.get(), &LayerClock::MovedTo, this,
            [this, c](QPoint position) { RememberPosition(*c, position); });
    connect(clock.Layer.get(), &LayerClock::MoveEnded, this, [this] {
        SaveWindow();
        Wake(); // back to the resting opacity
    });
    connect(clock.Layer.get(), &LayerClock::Gone, this, [this] { Leave(kDisplayGoneStatus); });
}

// The first clock's tray menu is the clocks' only menu: Minimize or Restore,
// Move for each clock, New clock, Customize, About and Exit.
void ClockApp::ShowLayerMenus() {
    ClockMenus& menus = *First().Menus;
    menus.MakeTrayMenuWhole();
    menus.ShowMinimized(First().State.Minimized);
    QStringList names;
    for (const auto& clock : clocks_) {
        const AppState& state = clock->State;
        names << (state.Zone.isValid() ? ZoneCity(state.TimeZoneName) : texts_.LocalTime);
    }
    menus.ShowMoveTargets(names);
}

void ClockApp::StartMove(int index) {
    if (index < 0 || index >= static_cast<int>(clocks_.size()))
        return;
    if (First().State.Minimized)
        Restore();
    clocks_[static_cast<size_t>(index)]->Layer->StartMove();
    Wake(); // solid while it moves
}

// A layer clock's tray icon stays while the clocks show, as its menu is
// their only one. Without a tray it is looked for again each minute.
void ClockApp::RefreshLayerTray() {
    const int minute = First().State.DisplayedTime.Minute;
    if (!layerTrayShown_ && minute == layerTrayMinute_)
        return;
    layerTrayMinute_ = minute;
    layerTrayShown_ = RefreshTray();
}

} // namespace tikloom
