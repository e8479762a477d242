#pragma once

// The host's main window: created hidden at its logical size (Qt scales it to
// the screen's DPI), follows the system's light or dark title bar, and holds
// the application's root view as its one content, which it gets from the
// application library's entry function.
#include "platform/host_interface.h"

#include <QLibrary>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace zavo::host {

class HostWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HostWindow(EngineProject project);
    ~HostWindow() override;

    // Creates the window (hidden), loads the application and attaches its
    // view. False when either fails, with the reason and then "Failed to
    // create view controller." on standard error.
    bool open(const QString &title, const QPoint &origin, const QSize &size);
    void setQuitWhenClosed(bool quit);
    // Runs once the application library is loaded, before it makes its view.
    void setBeforeView(std::function<void()> step) { m_beforeView = std::move(step); }

    // Follows the system's setting again (it may change while running).
    void applyTheme();
    // Whether the title bar was last set dark (stays false when the setting is unknown).
    bool darkTitleBar() const { return m_darkTitleBar; }

    QWidget *content() const { return m_content; }
    NativePluginRegistry &plugins() { return *m_plugins; }

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool onCreated();
    // The application's view, or null with the reason on standard error.
    QWidget *makeView();
    void attachContent(QWidget *child);

    EngineProject m_project;
    std::unique_ptr<NativePluginRegistry> m_plugins;
    QLibrary m_library;
    QPointer<QWidget> m_content;
    std::function<void()> m_beforeView;
    bool m_darkTitleBar = false;
};

// Registers the eight plug-ins, in their fixed order, for this window.
void registerHostPlugins(NativePluginRegistry &registry, HostWindow &window);

// The handler the file-drop plug-in holds for this window.
void deliverDroppedFiles(HostWindow &window, const QStringList &paths);

} // namespace zavo::host
