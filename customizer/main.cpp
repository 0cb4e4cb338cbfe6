// Entry of tikstyle, the customizer: one instance at a time, the main form on
// the program folder, and the general error report around everything.
#include "common/program_info.h"
#include "common/program_layout.h"
#include "common/rendezvous/clock_link.h"
#include "customizer/form/TTikloomCustomizer.h"
#include "customizer/form/customizer_application.h"
#include "customizer/form/form_icons.h"
#include "customizer/form/single_instance.h"

#include <QMessageBox>
#include <QScreen>
#include <exception>

namespace {

// The same string is the application name and the key for the local server path. Every start
// therefore meets at the same server.
const QString kFormClass = QStringLiteral("TTikloomCustomizer");
// A second start that handed over to the running customizer exits with this code instead of 0.
constexpr int kAnotherInstanceExitCode = 1;

const char kUsage[] = "usage: tikstyle [--help] [--version]\n"
                      "The Tikloom customizer: picks, edits and saves the clock's themes and sets\n"
                      "its options; the running clock follows every change. A second start brings\n"
                      "the open customizer forward.\n";

// The minimized bit is cleared first so that show restores the window; raise and activateWindow
// then bring it in front.
void BringForward(QWidget* form) {
    form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}

// The whole frame, title bar included, is centred on the screen's available area. Without a screen
// the window stays where it is.
void CentreOnScreen(QWidget* form) {
    if (const QScreen* screen = form->screen()) {
        QRect frame = form->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form->move(frame.topLeft());
    }
}

} // namespace

int main(int argc, char** argv) {
    // --help and --version are answered and the program exits with 0 before any application object
    // is made.
    if (tikloom::AnswerInfoOption(argc, argv, "tikstyle", kUsage))
        return 0;
    // The application name is the window's class (WM_CLASS) by which the
    // desktop tells the customizer's windows apart.
    QCoreApplication::setApplicationName(kFormClass);
    tikloom::ProvideRuntimeFolder();
    tikloom::CustomizerApplication app(argc, argv);
    QGuiApplication::setWindowIcon(tikloom::ApplicationIcon());

    // HandOverToRunningInstance is true when an earlier instance was reached and asked to come
    // forward; otherwise this instance now listens for later starts.
    tikloom::SingleInstance instance(tikloom::LocalServerPath(kFormClass));
    if (instance.HandOverToRunningInstance())
        return kAnotherInstanceExitCode;

    // Any std::exception from building the form or from the event loop, such as a
    // ProfileWriteError, ends in a critical message box. The exit code is still 0.
    try {
        tikloom::TTikloomCustomizer form(tikloom::CurrentLayout());
        QObject::connect(&instance, &tikloom::SingleInstance::activationRequested, &form,
                         [&form] { BringForward(&form); });
        CentreOnScreen(&form);
        form.show();
        app.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, tikloom::CustomizerApplication::Title(),
                              QString::fromStdString(error.what()));
    }
    return 0;
}
