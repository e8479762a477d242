#pragma once

// What the host program and the application library agree on: the project the
// host hands to the application's entry function, and the native plug-ins the
// host registers as services. Header-only and Qt-types-only, so that the host
// needs nothing else of the library it loads at run time.
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace zavo {

// Where the application and its resources lie, and its entry arguments.
struct EngineProject
{
    QString assetsPath;          // the application's asset folder inside "data"
    QString icuDataPath;         // "data/icudtl.dat"; Qt brings its own ICU, kept for the layout
    QString libraryPath;         // the application library inside "data"
    QStringList entryArguments;  // the command-line arguments without the program name
    qint64 hostStartEpochMs = 0; // when the host process began (start-up figures)
};

// Base of every plug-in; each interface names itself.
class NativePlugin
{
public:
    virtual ~NativePlugin() = default;
};

// The main window as the application sees it.
class WindowManagerPlugin : public NativePlugin
{
public:
    static constexpr const char *kName = "window_manager";
    virtual void ensureInitialized() = 0;
    // Runs `ready` once the window can be shown (after the first layout).
    virtual void waitUntilReadyToShow(std::function<void()> ready) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void maximize() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual bool isMaximized() const = 0;
    virtual void close() = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual QString title() const = 0;
    // Lets the user move the window by dragging the caption bar.
    virtual void startDragging() = 0;
};

class FileDropPlugin : public NativePlugin
{
public:
    static constexpr const char *kName = "file_drop";
    // Local files dropped on the window go to `handler` (one handler at a time).
    virtual void setDropHandler(std::function<void(const QStringList &paths)> handler) = 0;
};

class WebViewPlugin : public NativePlugin
{
public:
    static constexpr const char *kName = "webview";
    // Whether an embedded web view can be made on this machine.
    virtual bool isAvailable() const = 0;
};

class LocalisationPlugin : public NativePlugin
{
public:
    static constexpr const char *kName = "localisation";
    // The system's locale as a language tag ("fr-FR"), "" when unknown.
    virtual QString systemLocale() const = 0;
};

class PermissionsPlugin : public NativePlugin
{
public:
    static constexpr const char *kName = "permissions";
    virtual bool isGranted(const QString &permission) const = 0;
};

class PrintingPlugin : public NativePlugin
{
public:
    static constexpr const char *kName = "printing";
    virtual QStringList printerNames() const = 0;
};

class ScreenGeometryPlugin : public NativePlugin
{
public:
    static constexpr const char *kName = "screen_geometry";
    // The usable area of the screen showing the window, in logical pixels.
    virtual QRect availableGeometry() const = 0;
    virtual double devicePixelRatio() const = 0;
};

class UrlLauncherPlugin : public NativePlugin
{
public:
    static constexpr const char *kName = "url_launcher";
    virtual bool launch(const QUrl &url) = 0;
};

// The plug-ins by name, in the order the host registered them.
class NativePluginRegistry
{
public:
    template<class T>
    void add(std::unique_ptr<T> plugin)
    {
        m_order.append(QString::fromLatin1(T::kName));
        m_plugins.insert(QString::fromLatin1(T::kName),
                         std::shared_ptr<NativePlugin>(std::move(plugin)));
    }
    // Looked up by the interface's own name, so no type information crosses
    // the library boundary.
    template<class T>
    T *get() const
    {
        auto it = m_plugins.constFind(QString::fromLatin1(T::kName));
        return it == m_plugins.cend() ? nullptr : static_cast<T *>(it->get());
    }
    const QStringList &names() const { return m_order; }

private:
    QHash<QString, std::shared_ptr<NativePlugin>> m_plugins;
    QStringList m_order;
};

// The entry function the host resolves in the application library. It runs
// the start-up and returns the root view to place in `window`, or null when
// the view cannot be made.
using AppEntryFunction = QWidget *(*) (const EngineProject *project,
                                       NativePluginRegistry *plugins,
                                       QWidget *window);
inline constexpr const char *kAppEntrySymbol = "zavo_app_create_view";

} // namespace zavo
