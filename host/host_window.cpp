#include "host_window.h"

#include "platform.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTextStream>
#include <QVBoxLayout>

namespace zavo::host {

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

QStringList localFiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

} // namespace

HostWindow::HostWindow(EngineProject project)
    : m_project(std::move(project))
    , m_plugins(std::make_unique<NativePluginRegistry>())
{
    setAcceptDrops(true);
}

HostWindow::~HostWindow()
{
    // The view goes before the library that made it.
    delete m_content.data();
    m_plugins.reset();
}

bool HostWindow::open(const QString &title, const QPoint &origin, const QSize &size)
{
    setWindowTitle(title);
    // Logical pixels: Qt turns them into the screen's physical size.
    setGeometry(QRect(origin, size));
    // The native window exists from here on, still hidden.
    winId();
    applyTheme();
    return onCreated();
}

void HostWindow::setQuitWhenClosed(bool quit)
{
    qApp->setQuitOnLastWindowClosed(quit);
}

void HostWindow::applyTheme()
{
    const std::optional<bool> light = appsUseLightTheme();
    if (!light)
        return;
    m_darkTitleBar = !*light;
    applyDarkTitleBar(reinterpret_cast<void *>(winId()), m_darkTitleBar);
}

bool HostWindow::onCreated()
{
    QWidget *view = makeView();
    if (!view) {
        // Whatever stopped it, the last line says the view was not made.
        err() << "Failed to create view controller." << Qt::endl;
        return false;
    }
    attachContent(view);
    return true;
}

QWidget *HostWindow::makeView()
{
    m_library.setFileName(m_project.libraryPath);
    if (!m_library.load()) {
        err() << "Cannot load the application library " << m_project.libraryPath << ": "
              << m_library.errorString() << Qt::endl;
        return nullptr;
    }
    auto entry = reinterpret_cast<AppEntryFunction>(m_library.resolve(kAppEntrySymbol));
    if (!entry) {
        err() << "The application library " << m_project.libraryPath << " has no entry function "
              << kAppEntrySymbol << '.' << Qt::endl;
        return nullptr;
    }
    // Loaded and relocated: the library's relocation tables are not read again.
    releaseRelocationTables(reinterpret_cast<const void *>(entry));
    registerHostPlugins(*m_plugins, *this);
    if (m_beforeView)
        m_beforeView();
    return entry(&m_project, m_plugins.get(), this);
}

void HostWindow::attachContent(QWidget *child)
{
    m_content = child;
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    if (!column) {
        column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }
    column->addWidget(child);
    child->setFocus();
}

bool HostWindow::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (isWindowMenuKeyCommand(message)) {
        *result = 0;
        return true;
    }
    if (isThemeChangeMessage(message))
        applyTheme();
    return QWidget::nativeEvent(eventType, message, result);
}

void HostWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void HostWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    deliverDroppedFiles(*this, paths);
}

} // namespace zavo::host
