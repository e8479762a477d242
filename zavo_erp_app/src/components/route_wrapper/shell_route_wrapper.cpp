#include "components/route_wrapper/shell_route_wrapper.h"

#include "components/footer/footer_slot.h"
#include "components/route_wrapper/shell_page_room.h"
#include "components/route_wrapper/shell_region.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/top_bar/top_bar_slot.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/leave_guard.h"
#include "notifier/app_context.h"
#include "notifier/side_bar_provider.h"
#include "router/router.h"
#include "theme/zavo_theme.h"
#include "widgets/route_breadcrumb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

ShellRouteWrapper::ShellRouteWrapper(AppContext &context,
                                     Router &router,
                                     QWidget *child,
                                     QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
    , m_topBar(buildTopbar(context, router, this))
    , m_sideRegion(new ShellRegion(this))
    , m_sideBar(
          new SideBarWidget(context.sideBar(), this, !context.sideBar().showSideBar(), m_sideRegion))
    , m_pageRegion(new ShellRegion(this))
    , m_breadcrumb(new RouteBreadcrumbWidget(m_pageRegion))
    , m_child(child)
    , m_footer(buildFooter(context, this))
    , m_notice(new QLabel(this))
    , m_noticeTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("ShellRouteWrapper"));
    m_sideRegion->setObjectName(QStringLiteral("shellSideBarRegion"));
    m_pageRegion->setObjectName(QStringLiteral("shellPageRegion"));
    // A click on the top bar or the breadcrumb leaves the focus in the page.
    keepClicksFromFocus(m_topBar);
    keepClicksFromFocus(m_breadcrumb);
    m_breadcrumb->setLeaveQuestion([this] { return inTurn(m_context.sideBar().stackGuards()); });
    if (auto *bar = qobject_cast<TopBarWidget *>(m_topBar))
        connect(bar, &TopBarWidget::profileRequested, this, &ShellRouteWrapper::profileRequested);

    auto *side = new QVBoxLayout(m_sideRegion);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(m_sideBar);

    auto *page = new QVBoxLayout(m_pageRegion);
    page->setContentsMargins(16, 8, 16, 0);
    page->setSpacing(8);
    page->addWidget(m_breadcrumb);
    page->addWidget(new ShellPageRoom(m_child, m_pageRegion), 1);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sideRegion);
    row->addWidget(m_pageRegion, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topBar);
    column->addLayout(row, 1);
    column->addWidget(m_footer);

    const auto tab = [this](ShellRegion *, bool next) { return tabFrom(next); };
    m_sideRegion->setTabHandler(tab);
    m_pageRegion->setTabHandler(tab);
    // Escape left by the page, or typed in the side bar, goes back as the top
    // bar's back button does; a section's page opened from the side bar leads home.
    const auto back = [this] {
        auto *bar = qobject_cast<TopBarWidget *>(m_topBar);
        if (!bar || m_router.location() == QLatin1String("/dashboard/home"))
            return false;
        bar->onBackPressed();
        return true;
    };
    m_pageRegion->setEscapeHandler(back);
    // The page region given the focus hands it to the page, not to the breadcrumb.
    m_pageRegion->setStops([this] { return tabRing().back(); });
    m_sideRegion->setEscapeHandler(back);
    // Tab's auto-repeat is seen here, before any field gets the key.
    qApp->installEventFilter(this);
    // A focused control that goes (a page left, a loader replaced by what it
    // waited for, a part built again) leaves the keys nowhere: once the
    // event loop has settled, the page shown has them.
    m_focusWatch = FocusWatch(this, [this](QWidget *old, QWidget *now) {
        followKeys(old, now);
        if (!now && old && (old == this || isAncestorOf(old)))
            QTimer::singleShot(0, this, [this, lost = QPointer<QWidget>(old)] { keepKeysInShell(lost); });
    });

    m_notice->setObjectName(QStringLiteral("shellNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_notice->hide();
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);

    SideBarProvider &provider = context.sideBar();
    connect(&provider, &SideBarProvider::changed, this, &ShellRouteWrapper::onSideBarChanged);
    connect(&router, &Router::locationChanged, this, &ShellRouteWrapper::onRouteChanged);
    // After the first frame: the side bar follows the location the shell opened
    // on (whatever the previous session left in the provider), and its first
    // entry takes the keyboard.
    QTimer::singleShot(0, this, [this] {
        onRouteChanged();
        m_sideRegion->setFocus(Qt::OtherFocusReason);
    });
    refreshBreadcrumb();
}

ShellRouteWrapper::~ShellRouteWrapper()
{
    qApp->removeEventFilter(this);
}

QWidget *ShellRouteWrapper::sideBarRegion() const
{
    return m_sideRegion;
}
QWidget *ShellRouteWrapper::pageRegion() const
{
    return m_pageRegion;
}

void ShellRouteWrapper::onRouteChanged()
{
    // The router also reports locations outside the shell while it goes.
    if (!m_router.isShellShown() || !isAncestorOf(m_router.currentShellPage()))
        return;
    SideBarProvider &provider = m_context.sideBar();
    if (m_router.location().contains(QLatin1String("dashboard")))
        provider.resetBack();
    else
        provider.setBack();
}

// A save button clicked in a form takes the keys, then disables itself
// while it saves and after, with nothing left to save: the keys go back to
// the field or control they were on before the click, not to the stop after
// the button. A button reached by the keys keeps the rule of the next stop.
void ShellRouteWrapper::followKeys(QWidget *old, QWidget *now)
{
    if (old && old == m_clickedButton) {
        if (!old->isEnabled())
            QTimer::singleShot(0, this, [this, button = QPointer<QWidget>(old)] {
                giveKeysBackFrom(button);
            });
        else
            m_clickedButton = nullptr;
    }
    if (now && qobject_cast<QAbstractButton *>(now) && isAncestorOf(now)
        && QGuiApplication::mouseButtons() != Qt::NoButton) {
        m_clickedButton = now;
        m_beforeClick = old;
    }
}

void ShellRouteWrapper::giveKeysBackFrom(QWidget *button)
{
    if (!button || button != m_clickedButton)
        return;
    m_clickedButton = nullptr;
    QWidget *before = m_beforeClick;
    QWidget *page = m_router.currentShellPage();
    QWidget *focused = QApplication::focusWidget();
    if (!before || !page || !page->isAncestorOf(before) || !before->isVisible()
        || !before->isEnabled() || ModalLayer::topLayer(window())
        || (focused && !page->isAncestorOf(focused)))
        return;
    before->setFocus(Qt::OtherFocusReason);
}

void ShellRouteWrapper::keepKeysInShell(QWidget *lost)
{
    if (QApplication::focusWidget() || !isVisible() || !window()->isActiveWindow()
        || ModalLayer::topLayer(window()))
        return;
    // A control of the page disabled while it had the keys (a save button
    // left with nothing to save): they stay beside it, on the next stop of
    // the page in the chain. A page disabled as a whole leaves them to the region.
    QWidget *page = m_router.currentShellPage();
    if (lost && page && page->isAncestorOf(lost) && page->isEnabled() && lost->isVisible()
        && !lost->isEnabled() && (lost->focusPolicy() & Qt::TabFocus)) {
        const QList<QWidget *> stops = tabRing().back();
        for (QWidget *w = lost->nextInFocusChain(); w && w != lost; w = w->nextInFocusChain())
            if (stops.contains(w)) {
                focusShown(w, Qt::OtherFocusReason);
                return;
            }
    }
    m_pageRegion->setFocus(Qt::OtherFocusReason);
}

void ShellRouteWrapper::onSideBarChanged()
{
    m_sideBar->setSideBarHidden(!m_context.sideBar().showSideBar());
    refreshBreadcrumb();
}

void ShellRouteWrapper::refreshBreadcrumb()
{
    const TitleBuilder &title = m_context.sideBar().titleBuilder();
    m_breadcrumb->setModel(
        currentRouterParam(m_router.location(),
                           title ? std::optional<QString>(title()) : std::nullopt));
}

void ShellRouteWrapper::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshBreadcrumb();
    QWidget::changeEvent(event);
}

QList<QList<QWidget *>> ShellRouteWrapper::tabRing() const
{
    QList<QWidget *> chrome = tabStopsIn(m_topBar);
    chrome << tabStopsIn(m_breadcrumb);
    QList<QWidget *> side;
    if (!m_sideBar->isSideBarHidden())
        side = tabStopsIn(m_sideRegion);
    QWidget *page = m_router.currentShellPage();
    QList<QWidget *> shown;
    if (page && m_pageRegion->isAncestorOf(page))
        shown = tabStopsIn(page);
    return {chrome, side, shown};
}

bool ShellRouteWrapper::tabFrom(bool next)
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && !focused->isVisible()) {
        // Qt moves the focus of a widget being hidden (the side bar as a page
        // is pushed, a button moving into a rebuilt bar): the page takes it.
        m_pageRegion->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const QList<QList<QWidget *>> ring = tabRing();
    qsizetype part = -1;
    qsizetype at = -1;
    for (qsizetype i = 0; i < ring.size() && part < 0; ++i) {
        at = ring[i].indexOf(focused);
        if (at >= 0)
            part = i;
    }
    if (part < 0) {
        // Somewhere no stop is (a region itself, a page's panel): its part.
        QWidget *page = m_router.currentShellPage();
        if (focused && (m_topBar->isAncestorOf(focused) || m_breadcrumb->isAncestorOf(focused)))
            part = 0;
        else if (focused && (focused == m_sideRegion || m_sideRegion->isAncestorOf(focused)))
            part = 1;
        else
            part = 2;
        const bool inPage = page && focused && (focused == page || page->isAncestorOf(focused));
        if (inPage && !ring[part].isEmpty()) {
            // A panel of the page holds the keys: its first (last) control is next.
            focusShown(next ? ring[part].front() : ring[part].back(),
                       next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        at = next ? ring[part].size() : -1;
    }
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const qsizetype step = next ? 1 : -1;
    if (at + step >= 0 && at + step < ring[part].size()) {
        focusShown(ring[part][at + step], reason);
        return true;
    }
    // Held down, Tab keeps walking the part it is in.
    if (m_tabRepeat && !ring[part].isEmpty()) {
        focusShown(next ? ring[part].front() : ring[part].back(), reason);
        return true;
    }
    for (qsizetype i = 1; i <= ring.size(); ++i) {
        const QList<QWidget *> &other
            = ring[((part + step * i) % ring.size() + ring.size()) % ring.size()];
        if (!other.isEmpty()) {
            focusShown(next ? other.front() : other.back(), reason);
            return true;
        }
    }
    return true;
}

bool ShellRouteWrapper::focusNextPrevChild(bool next)
{
    return tabFrom(next);
}

bool ShellRouteWrapper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == window() && watched != this)
        return holdWindowClose(static_cast<QCloseEvent *>(event));
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            m_tabRepeat = event->type() == QEvent::KeyPress && key->isAutoRepeat();
    }
    return QWidget::eventFilter(watched, event);
}

bool ShellRouteWrapper::holdWindowClose(QCloseEvent *event)
{
    if (m_closeAllowed)
        return false;
    const QList<LeaveQuestion> questions = closeQuestions();
    if (questions.isEmpty())
        return false;
    event->ignore();
    if (m_closeAsked)
        return true;
    QFuture<bool> allowed = askBeforeLeaving([questions] { return askInTurn(questions); });
    if (allowed.isFinished()) {
        if (allowed.isCanceled() || !allowed.result())
            return true;
        event->accept();
        return false;
    }
    m_closeAsked = true;
    QPointer<ShellRouteWrapper> self(this);
    allowed.then(this, [self](bool leave) {
        if (!self)
            return;
        self->m_closeAsked = false;
        if (!leave)
            return;
        self->m_closeAllowed = true;
        self->window()->close();
    });
    return true;
}

QList<LeaveQuestion> ShellRouteWrapper::closeQuestions() const
{
    QList<LeaveQuestion> questions;
    const QList<ModalLayer *> open = ModalLayer::layers(window());
    for (auto layer = open.crbegin(); layer != open.crend(); ++layer)
        questions << [shown = QPointer<ModalLayer>(*layer)] {
            return shown ? shown->confirmDismissal() : QtFuture::makeReadyFuture(true);
        };
    questions << m_context.sideBar().stackGuards();
    return questions;
}

void ShellRouteWrapper::showNotification(const QString &text, int durationMs)
{
    const ThemeSpec &theme = ZavoTheme::current();
    m_notice->setText(text);
    m_notice->setStyleSheet(
        QStringLiteral("QLabel#shellNotice { background: %1; color: %2; border-radius: 4px;"
                       " padding: 10px 18px; }")
            .arg(theme.onSurface.name(), theme.surface.name()));
    m_notice->adjustSize();
    placeNotification();
    m_notice->show();
    m_notice->raise();
    m_noticeTimer->start(durationMs);
}

QString ShellRouteWrapper::notificationText() const
{
    return m_noticeTimer->isActive() ? m_notice->text() : QString();
}

void ShellRouteWrapper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The shell fills its window: its sizes follow the window's.
    m_sideBar->applyScale();
    placeNotification();
}

void ShellRouteWrapper::placeNotification()
{
    const QSize size = m_notice->sizeHint();
    const int bottom = m_footer->isVisible() ? m_footer->y() : height();
    m_notice->setGeometry((width() - size.width()) / 2,
                          bottom - size.height() - 16,
                          size.width(),
                          size.height());
}

} // namespace zavo

#include "moc_shell_route_wrapper.cpp"
