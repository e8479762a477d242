// zavo_erp_app: prepares the process, loads the application library from the
// "data" folder beside the program, opens the hidden main window and runs the
// event loop. Exit code 0 when the window was closed, 1 when the window or the
// application could not be made.
#include "host_window.h"
#include "platform.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QTimer>

#include <optional>

namespace {

// Diagnostics for unattended runs (start-up figures, screenshots):
// ZAVO_SCREENSHOT=file.png saves the window once it has been shown for a
// moment; ZAVO_CLOSE_AFTER_MS=N closes it N ms after it was shown.
void scheduleUnattendedActions(zavo::host::HostWindow &window)
{
    const QString shot = qEnvironmentVariable("ZAVO_SCREENSHOT");
    bool ok = false;
    const int closeAfter = qEnvironmentVariableIntValue("ZAVO_CLOSE_AFTER_MS", &ok);
    if (shot.isEmpty() && !ok)
        return;
    QTimer::singleShot(0, &window, [&window, shot, closeAfter, ok] {
        if (!shot.isEmpty())
            QTimer::singleShot(1000, &window, [&window, shot] {
                if (!window.grab().save(shot, "PNG"))
                    qWarning("cannot write the screenshot %s", qPrintable(shot));
            });
        if (ok)
            QTimer::singleShot(qMax(closeAfter, shot.isEmpty() ? 0 : 1200), &window, [&window] {
                window.close();
            });
    });
}

// Qt's accessibility bridge for X11 and Wayland speaks AT-SPI over the
// session bus; the other platforms (offscreen, Windows) never ask for it.
bool asksForSessionBus(const QString &platform)
{
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

int main(int argc, char **argv)
{
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    // Read while Qt connects to the window system and the library loads.
    zavo::host::FontConfigurationWarmUp fonts;
    zavo::host::attachConsole();
    // Held for the program's life where the platform has COM; nothing to hold elsewhere.
    [[maybe_unused]] zavo::host::ComApartment com;
    // Taken before Qt removes the options it understands.
    const std::vector<std::string> arguments = zavo::host::commandLineArgumentsUtf8(argc, argv);

    QApplication app(argc, argv);
    fonts.applicationMade();
    // Ready before the first widget shows; ends before the application object.
    // Only on the window systems whose accessibility bridge asks for it.
    std::optional<zavo::host::SessionBusWarmUp> sessionBus;
    if (asksForSessionBus(QGuiApplication::platformName()))
        sessionBus.emplace();
    // Qt's font list is filled on the font thread: it ends before the
    // application object, whichever way the program ends.
    const auto fontsDone = qScopeGuard([&fonts] { fonts.wait(); });
    const QString data
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));

    zavo::EngineProject project;
    project.assetsPath = QDir(data).filePath(QStringLiteral("assets"));
    project.icuDataPath = QDir(data).filePath(QStringLiteral("icudtl.dat"));
    project.libraryPath = QDir(data).filePath(QStringLiteral("zavo_app"));
    for (const std::string &argument : arguments)
        project.entryArguments.append(
            QString::fromUtf8(argument.data(), qsizetype(argument.size())));
    project.hostStartEpochMs = started;

    zavo::host::HostWindow window(project);
    // The application's first text is measured as its view is made.
    window.setBeforeView([&fonts] { fonts.wait(); });
    if (!window.open(QStringLiteral("Zavo ERP"), QPoint(0, 0), QSize(1280, 1024)))
        return 1;
    window.setQuitWhenClosed(true);
    scheduleUnattendedActions(window);
    return app.exec() == 0 ? 0 : 1;
}
