#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;

namespace zavo {

class NavigatorKey;
class Router;

// What a redirect and a page builder know of one navigation.
struct RouteState
{
    QString location; // path and query, as navigated: "/stat/view?folderId=12"
    QString path;     // the path alone: "/stat/view"
    QString fullPath; // the path templates of the matched routes joined: "/stat/view"; "" when nothing matched
    QHash<QString, QString> queryParameters;
    std::any extra; // travels with the navigation, never encoded in the location

    std::optional<QString> queryParameter(const QString &name) const;
};

// A redirect answers a new location, or nothing to let the navigation through.
using Redirect = std::function<std::optional<QString>(const RouteState &state)>;
// Builds the page of a route; the router owns the widget it returns.
using PageBuilder = std::function<QWidget *(Router &router, const RouteState &state)>;
// Builds the layout of a shell route around the navigator of its child pages
// (the navigator must be placed inside the returned widget).
using ShellBuilder = std::function<QWidget *(Router &router, QWidget *navigator)>;

// One route: a path template relative to its parent ("sale", "list",
// "stat/palmares"; top-level ones start with "/"), an optional page, an
// optional redirect, and child routes. A shell route has no path: its children
// are matched as if they stood at its own level, and their pages show inside
// the shell's layout, on the shell's own navigator.
struct RouteDefinition
{
    QString path;
    PageBuilder builder;
    Redirect redirect;
    QList<RouteDefinition> routes;
    ShellBuilder shell;

    bool isShell() const { return bool(shell); }

    static RouteDefinition page(QString path,
                                PageBuilder builder,
                                QList<RouteDefinition> routes = {});
    static RouteDefinition redirecting(QString path,
                                       Redirect redirect,
                                       QList<RouteDefinition> routes = {});
    static RouteDefinition shellRoute(ShellBuilder shell, QList<RouteDefinition> routes);
};

struct RouterConfig
{
    QList<RouteDefinition> routes;
    Redirect redirect;        // asked first, on every navigation, matched or not
    PageBuilder errorBuilder; // a location that matches no route (or redirects without end)
    int redirectLimit = 5;    // redirects in a row before the error page shows
    QString initialLocation = QStringLiteral("/");
    NavigatorKey *navigatorKey = nullptr; // attached to the router once it is made
};

// The application's navigation over stacked widgets. The top navigator holds
// the pages outside the shell ("/login", the error page) and the shell page;
// the shell's navigator stacks the signed-in pages. Pages show at once, keep
// their state while another page covers them, and are deleted when removed.
//
// Mount it like any widget: layout->addWidget(new Router(config, parent)).
// The first navigation (to initialLocation) happens in the constructor.
class Router : public QWidget
{
    Q_OBJECT
public:
    explicit Router(RouterConfig config, QWidget *parent = nullptr);
    ~Router() override;

    // Replaces the shown stack with the pages of the location.
    void go(const QString &location, std::any extra = {});
    // Opens the location on top; the future gets the value given to pop()
    // (empty when the page was removed otherwise) once the page is closed.
    QFuture<std::any> push(const QString &location, std::any extra = {});
    // Closes the top page; does nothing when nothing can be popped.
    void pop(std::any result = {});
    bool canPop() const;

    // State of the page on top.
    const RouteState &state() const;
    QString location() const { return state().location; }
    QWidget *currentPage() const;
    // The page on top of the shell's navigator, or null when no shell shows.
    QWidget *currentShellPage() const;
    bool isShellShown() const;
    int shellDepth() const;
    int topDepth() const;
    // `widget` is one of the pages the router holds, shown or covered, or lies in one.
    bool isStacked(const QWidget *widget) const;

    // The router a widget is shown in (its nearest Router ancestor), or null.
    static Router *of(const QWidget *context);

    // While a page builder runs: the navigator its page goes to, else null.
    // A page made inside it is styled and measured once; one made without a
    // parent is styled and measured again when the navigator takes it.
    QWidget *pageParent() const;

signals:
    // After every navigation, push and pop, with the new top location.
    void locationChanged(const QString &location);

private:
    struct Entry;
    struct Resolution;

    Resolution resolve(const QString &location, std::any extra) const;
    std::unique_ptr<Entry> makePageEntry(const PageBuilder &builder,
                                         const RouteState &state,
                                         QStackedWidget *navigator);
    std::unique_ptr<Entry> makeShellEntry(const RouteDefinition &shell);
    void appendPages(std::vector<std::unique_ptr<Entry>> &stack,
                     QStackedWidget *navigator,
                     const Resolution &resolved);
    void dropEntries(std::vector<std::unique_ptr<Entry>> &stack,
                     QStackedWidget *navigator,
                     qsizetype from);
    void showTop();
    void runOrQueue(std::function<void()> navigation);
    Entry *topEntry() const;

    RouterConfig m_config;
    QStackedWidget *m_top = nullptr;
    QStackedWidget *m_pageParent = nullptr;
    std::vector<std::unique_ptr<Entry>> m_stack;
    bool m_navigating = false;
    QList<std::function<void()>> m_queued;
};

} // namespace zavo
