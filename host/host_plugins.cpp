// The eight native plug-ins the host offers the application, each a small
// stand-in over Qt for what the platform gives.
#include "host_window.h"
#include "platform/widget_window_manager.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QPrinterInfo>
#include <QScreen>

namespace zavo::host {

namespace {

class HostFileDrop : public FileDropPlugin
{
public:
    void setDropHandler(std::function<void(const QStringList &)> handler) override
    {
        m_handler = std::move(handler);
    }
    void deliver(const QStringList &paths) const
    {
        if (m_handler)
            m_handler(paths);
    }

private:
    std::function<void(const QStringList &)> m_handler;
};

// No web engine is part of this build.
class HostWebView : public WebViewPlugin
{
public:
    bool isAvailable() const override { return false; }
};

class HostLocalisation : public LocalisationPlugin
{
public:
    QString systemLocale() const override
    {
        const QLocale system = QLocale::system();
        if (system.language() == QLocale::C)
            return QString();
        return system.name().replace(QLatin1Char('_'), QLatin1Char('-'));
    }
};

// A desktop program asks for no run-time permissions.
class HostPermissions : public PermissionsPlugin
{
public:
    bool isGranted(const QString &) const override { return true; }
};

class HostPrinting : public PrintingPlugin
{
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
};

class HostScreenGeometry : public ScreenGeometryPlugin
{
public:
    explicit HostScreenGeometry(QWidget *window)
        : m_window(window)
    {}
    QRect availableGeometry() const override
    {
        const QScreen *screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    }
    double devicePixelRatio() const override
    {
        return m_window ? m_window->devicePixelRatioF() : 1.0;
    }

private:
    QPointer<QWidget> m_window;
};

// Only web and mail addresses: a launcher handed a file or a custom scheme
// would start whatever program the system associates with it.
class HostUrlLauncher : public UrlLauncherPlugin
{
public:
    bool launch(const QUrl &url) override
    {
        const QString scheme = url.scheme().toLower();
        if (scheme != QLatin1String("https") && scheme != QLatin1String("http")
            && scheme != QLatin1String("mailto"))
            return false;
        return QDesktopServices::openUrl(url);
    }
};

} // namespace

void registerHostPlugins(NativePluginRegistry &registry, HostWindow &window)
{
    registry.add(std::make_unique<HostFileDrop>());
    registry.add(std::make_unique<HostWebView>());
    registry.add(std::make_unique<HostLocalisation>());
    registry.add(std::make_unique<HostPermissions>());
    registry.add(std::make_unique<HostPrinting>());
    registry.add(std::make_unique<HostScreenGeometry>(&window));
    registry.add(std::make_unique<HostUrlLauncher>());
    registry.add(std::make_unique<WidgetWindowManager>(&window));
}

void deliverDroppedFiles(HostWindow &window, const QStringList &paths)
{
    if (auto *drop = static_cast<HostFileDrop *>(window.plugins().get<FileDropPlugin>()))
        drop->deliver(paths);
}

} // namespace zavo::host
