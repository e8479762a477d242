#pragma once

#include "helpers/focus_watch.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QLabel;
class QTimer;

namespace zavo {

class AppContext;
class RouteBreadcrumbWidget;
class Router;
class ShellRegion;
class SideBarWidget;

// The frame of every signed-in page: the top bar above a row of the side bar
// and the page region (breadcrumb line above the page), the footer below.
// The page region keeps the size the window gives it: a page that needs more
// scrolls inside it.
//
// Keyboard: Tab goes round one ring, the top bar's controls and the
// breadcrumb's home, the side bar while it shows, then the page's controls one
// after the other; Shift+Tab goes round it the other way. A click on the top
// bar leaves the focus where it was. Held down, Tab walks the part it is in.
// Escape in the side bar goes back as in the page. On every change of location the side bar shows the main menu
// when the location contains "dashboard" and hides otherwise; a detail page
// may then install its own sub-menu through the side bar provider.
class ShellRouteWrapper : public QWidget
{
    Q_OBJECT
public:
    // `child` is the shell's navigator: it shows the current page.
    ShellRouteWrapper(AppContext &context,
                      Router &router,
                      QWidget *child,
                      QWidget *parent = nullptr);
    ~ShellRouteWrapper() override;

    QWidget *topBar() const { return m_topBar; }
    SideBarWidget *sideBar() const { return m_sideBar; }
    QWidget *footer() const { return m_footer; }
    RouteBreadcrumbWidget *breadcrumb() const { return m_breadcrumb; }
    QWidget *sideBarRegion() const;
    QWidget *pageRegion() const;

    // A short notice at the bottom of the shell ("Unknown Route").
    void showNotification(const QString &text, int durationMs = 4000);
    // The notice shown now, empty when none.
    QString notificationText() const;

signals:
    // The top bar's user entry was chosen.
    void profileRequested();

protected:
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onRouteChanged();
    // Gives the page the keys when the focus is nowhere to be seen.
    void keepKeysInShell(QWidget *lost);
    // Follows the keys: a button they were clicked onto, and the control
    // that had them before, which gets them back when the click disables it.
    void followKeys(QWidget *old, QWidget *now);
    void giveKeysBackFrom(QWidget *button);
    void onSideBarChanged();
    void refreshBreadcrumb();
    void placeNotification();
    // The stops of the Tab ring, part by part: the top bar and the
    // breadcrumb, the side bar, the page.
    QList<QList<QWidget *>> tabRing() const;
    // Tab (Shift+Tab) from the focused widget; true when the key was handled.
    bool tabFrom(bool next);
    // Closing the window drops the open dialogs and leaves every page: true
    // when a question (a dialog's, then the shown page's, then those under it) holds it.
    bool holdWindowClose(QCloseEvent *event);
    // The questions a window close asks, the topmost dialog's first; none
    // when nothing is open that asks.
    QList<std::function<QFuture<bool>()>> closeQuestions() const;

    AppContext &m_context;
    Router &m_router;
    QWidget *m_topBar;
    ShellRegion *m_sideRegion;
    SideBarWidget *m_sideBar;
    ShellRegion *m_pageRegion;
    RouteBreadcrumbWidget *m_breadcrumb;
    QWidget *m_child;
    QWidget *m_footer;
    QLabel *m_notice;
    QTimer *m_noticeTimer;
    QPointer<QWidget> m_clickedButton; // the button a click gave the keys to
    QPointer<QWidget> m_beforeClick;   // what had them before that click
    bool m_tabRepeat = false;
    bool m_closeAsked = false;   // the page's question is open for a window close
    bool m_closeAllowed = false; // the user agreed: the next close goes through
    FocusWatch m_focusWatch;
};

} // namespace zavo
