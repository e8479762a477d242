/*
 * Turns locations into stacks of page widgets by matching them against a tree of route
 * definitions. Each go, push and pop runs through runOrQueue, one at a time; go and push resolve
 * the location, redirects included, then build entries and show the top one. m_stack mirrors the
 * pages of m_top, and a shell entry's children mirror its own navigator, so each pair must change
 * together. Entries and resolutions point into the route table in m_config, which must therefore
 * stay unchanged after construction. Destroying an entry completes the push still waiting on it.
 */
#include "router/router.h"

#include "router/navigator_key.h"

#include <QDebug>
#include <QPromise>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

// Tells a missing parameter from an empty one: "/list?q=" gives an empty string for "q", "/list"
// gives nullopt.
std::optional<QString> RouteState::queryParameter(const QString &name) const
{
    const auto found = queryParameters.constFind(name);
    if (found == queryParameters.constEnd())
        return std::nullopt;
    return *found;
}

RouteDefinition RouteDefinition::page(QString path,
                                      PageBuilder builder,
                                      QList<RouteDefinition> routes)
{
    RouteDefinition route;
    route.path = std::move(path);
    route.builder = std::move(builder);
    route.routes = std::move(routes);
    return route;
}

// No builder is set, so a location that ends here without being redirected shows a page only if a
// route above it has one.
RouteDefinition RouteDefinition::redirecting(QString path,
                                             Redirect redirect,
                                             QList<RouteDefinition> routes)
{
    RouteDefinition route;
    route.path = std::move(path);
    route.redirect = std::move(redirect);
    route.routes = std::move(routes);
    return route;
}

// The path stays empty; a set shell function is what makes isShell true and sends matchRoutes down
// its shell branch.
RouteDefinition RouteDefinition::shellRoute(ShellBuilder shell, QList<RouteDefinition> routes)
{
    RouteDefinition route;
    route.shell = std::move(shell);
    route.routes = std::move(routes);
    return route;
}

// One page on a navigator. Entries do not delete their widget: dropEntries does that, and the
// widget's parent is the fallback owner.
struct Router::Entry
{
    // Becomes null if the widget is deleted elsewhere, which dropEntries and isStacked check for.
    QPointer<QWidget> page;
    RouteState state;
    // Set only on the topmost entry that a push creates; null for pages opened by go.
    std::shared_ptr<QPromise<std::any>> done;
    // Shell entries: the definition, its navigator and the pages it stacks.
    const RouteDefinition *shell = nullptr;
    QStackedWidget *navigator = nullptr;
    std::vector<std::unique_ptr<Entry>> children;

    ~Entry()
    {
        // A page removed otherwise than by pop() still completes its push,
        // with an empty value, so continuations always get a result.
        if (done) {
            done->addResult(std::any{});
            done->finish();
        }
    }
};

// Outcome of resolve. The pointers lead into m_config.routes and own nothing.
struct Router::Resolution
{
    RouteState state;
    QList<const RouteDefinition *> chain; // outermost first; empty when nothing matched
    const RouteDefinition *shell = nullptr;
    bool failed() const { return chain.isEmpty(); }
};

namespace {

// Skipping empty parts makes "/" an empty list and "/stat/view/" the same two segments as
// "stat/view".
QStringList segmentsOf(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// "/" and "stat" give "/stat", "/stat" and "view" give "/stat/view"; a child that starts with "/"
// replaces the parent path.
QString joinPath(const QString &parent, const QString &child)
{
    if (child.startsWith(QLatin1Char('/')))
        return child;
    if (parent.endsWith(QLatin1Char('/')))
        return parent + child;
    return parent + QLatin1Char('/') + child;
}

// Depth-first match of the remaining segments; the first route, in table
// order, whose whole subtree matches wins.
bool matchRoutes(const QList<RouteDefinition> &routes,
                 QStringList remaining,
                 const QString &parentPath,
                 QList<const RouteDefinition *> &chain,
                 QString &fullPath,
                 const RouteDefinition *&shell)
{
    for (const RouteDefinition &route : routes) {
        if (route.isShell()) {
            // A shell consumes no segment, so its children see the same remaining list. The mark
            // lets a failed attempt restore the chain before the next sibling is tried.
            const qsizetype mark = chain.size();
            chain.append(&route);
            if (matchRoutes(route.routes, remaining, parentPath, chain, fullPath, shell)) {
                // The innermost shell returns first and sets this, so with nested shells the outer
                // ones leave it alone.
                if (!shell)
                    shell = &route;
                return true;
            }
            chain.resize(mark);
            continue;
        }
        const QStringList own = segmentsOf(route.path);
        if (own.size() > remaining.size())
            continue;
        // Segments compare literally, case included. For "/stat/view", route "stat" matches the
        // first segment and leaves "view" to its children. A route "/" has no segments, so it
        // matches as a prefix of everything.
        if (!std::equal(own.cbegin(), own.cend(), remaining.cbegin()))
            continue;
        const QString path = joinPath(parentPath, route.path);
        chain.append(&route);
        const QStringList rest = remaining.mid(own.size());
        // With nothing left to match the route wins even if it has no page; resolve sorts that
        // case out.
        if (rest.isEmpty()) {
            fullPath = path;
            return true;
        }
        if (matchRoutes(route.routes, rest, path, chain, fullPath, shell))
            return true;
        // No child took the rest, so this route leaves the chain and the next sibling gets its
        // turn.
        chain.removeLast();
    }
    return false;
}

// Normalises a location so that equal targets compare equal: "stat/view/?folderId=12" gives path
// "/stat/view" and location "/stat/view?folderId=12". A fragment is dropped, and fullPath is left
// for resolve to fill.
RouteState stateOf(const QString &location, std::any extra)
{
    RouteState state;
    QString text = location.trimmed();
    if (!text.startsWith(QLatin1Char('/')))
        text.prepend(QLatin1Char('/'));
    const QUrl url(text);
    state.path = url.path(QUrl::FullyDecoded);
    if (state.path.isEmpty())
        state.path = QStringLiteral("/");
    // The size test keeps the root "/" from becoming empty.
    if (state.path.size() > 1 && state.path.endsWith(QLatin1Char('/')))
        state.path.chop(1);
    // When a name occurs twice, the last value replaces the earlier one.
    for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        state.queryParameters.insert(name, value);
    state.location = url.hasQuery() ? state.path + QLatin1Char('?') + url.query(QUrl::FullyEncoded)
                                    : state.path;
    state.extra = std::move(extra);
    return state;
}

} // namespace

Router::Router(RouterConfig config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_top(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    // Must come before the first go, which already runs redirects and page builders.
    if (m_config.navigatorKey)
        m_config.navigatorKey->attach(this);
    // Code that connects to locationChanged after construction misses this navigation's signal and
    // has to read location() instead.
    go(m_config.initialLocation);
}

Router::~Router()
{
    // Pages go with their widgets; their pending futures finish empty.
    m_stack.clear();
}

// The search starts with the widget itself, and null gives null. A page built without a parent
// finds no router until a navigator takes it.
Router *Router::of(const QWidget *context)
{
    for (const QWidget *widget = context; widget; widget = widget->parentWidget())
        if (auto *router = qobject_cast<Router *>(const_cast<QWidget *>(widget)))
            return router;
    return nullptr;
}

QWidget *Router::pageParent() const
{
    return m_pageParent;
}

// Each pass parses the location, matches it and asks for a redirect, the config's first and then
// those of the matched routes from the outermost in. The first answer that leads elsewhere starts
// another pass; a pass without one ends the loop.
Router::Resolution Router::resolve(const QString &location, std::any extra) const
{
    QString current = location;
    for (int redirects = 0;; ++redirects) {
        Resolution resolution;
        // Extra is copied, not moved, because each redirected pass needs it again.
        resolution.state = stateOf(current, extra);
        QString fullPath;
        matchRoutes(m_config.routes,
                    segmentsOf(resolution.state.path),
                    QStringLiteral("/"),
                    resolution.chain,
                    fullPath,
                    resolution.shell);
        resolution.state.fullPath = resolution.chain.isEmpty() ? QString() : fullPath;

        std::optional<QString> next;
        if (m_config.redirect)
            next = m_config.redirect(resolution.state);
        // A redirect to the current location counts as none. Otherwise a rule that sends visitors
        // to "/login" would also redirect "/login" to itself until the limit. Normalising first
        // makes "/login/" equal too.
        if (next && stateOf(*next, {}).location == resolution.state.location)
            next.reset();
        for (const RouteDefinition *route : std::as_const(resolution.chain)) {
            if (next)
                break;
            if (route->redirect)
                next = route->redirect(resolution.state);
            if (next && stateOf(*next, {}).location == resolution.state.location)
                next.reset();
        }
        if (!next) {
            // A match that names no page (a section alone, a shell alone) is none.
            if (std::none_of(resolution.chain.cbegin(),
                             resolution.chain.cend(),
                             [](const RouteDefinition *route) { return bool(route->builder); })) {
                resolution.chain.clear();
                resolution.shell = nullptr;
            }
            return resolution;
        }
        // With a limit of 5, five redirects are followed and a sixth request ends here. The result
        // is a failed match that carries the location first asked for, not the last one reached.
        if (redirects >= m_config.redirectLimit) {
            qWarning().noquote() << "Router: too many redirects from" << location;
            resolution.state = stateOf(location, std::move(extra));
            resolution.chain.clear();
            resolution.shell = nullptr;
            return resolution;
        }
        current = *next;
    }
}

// Builds the page but leaves adding it to the navigator to the caller. A missing builder or a null
// result becomes an empty widget, so callers can rely on a page.
std::unique_ptr<Router::Entry> Router::makePageEntry(const PageBuilder &builder,
                                                     const RouteState &state,
                                                     QStackedWidget *navigator)
{
    auto entry = std::make_unique<Entry>();
    entry->state = state;
    // Set just for the builder call. Clearing it to null afterwards is enough because runOrQueue
    // keeps navigations from nesting.
    m_pageParent = navigator;
    QWidget *page = builder ? builder(*this, state) : nullptr;
    m_pageParent = nullptr;
    if (!page)
        page = new QWidget;
    entry->page = page;
    return entry;
}

// The entry gets no state of its own; topEntry reads that from its children. If the builder
// returns null, the bare navigator serves as the page.
std::unique_ptr<Router::Entry> Router::makeShellEntry(const RouteDefinition &shell)
{
    auto entry = std::make_unique<Entry>();
    entry->shell = &shell;
    entry->navigator = new QStackedWidget;
    QWidget *page = shell.shell(*this, entry->navigator);
    if (!page)
        page = entry->navigator;
    entry->page = page;
    return entry;
}

void Router::appendPages(std::vector<std::unique_ptr<Entry>> &stack,
                         QStackedWidget *navigator,
                         const Resolution &resolved)
{
    bool any = false;
    // Each matched route with a builder adds a page, all with the same state. If both "stat" and
    // its child "view" have one, "/stat/view" stacks two pages and popping the upper reveals the
    // lower.
    for (const RouteDefinition *route : resolved.chain) {
        if (route->isShell() || !route->builder)
            continue;
        auto entry = makePageEntry(route->builder, resolved.state, navigator);
        navigator->addWidget(entry->page);
        stack.push_back(std::move(entry));
        any = true;
    }
    if (!any) {
        // A route that names no page of its own shows the error page in its place.
        auto entry = makePageEntry(m_config.errorBuilder, resolved.state, navigator);
        navigator->addWidget(entry->page);
        stack.push_back(std::move(entry));
    }
}

// Removes entries from the top down until `from` are left: 0 empties the stack, 1 keeps the bottom
// page. Runs inside a navigation, so a future continuation that navigates as its entry goes is
// queued.
void Router::dropEntries(std::vector<std::unique_ptr<Entry>> &stack,
                         QStackedWidget *navigator,
                         qsizetype from)
{
    while (qsizetype(stack.size()) > from) {
        std::unique_ptr<Entry> entry = std::move(stack.back());
        stack.pop_back();
        // A shell's children go first, which completes their pending pushes before the shell
        // itself is removed.
        if (entry->navigator)
            dropEntries(entry->children, entry->navigator, 0);
        if (entry->page) {
            navigator->removeWidget(entry->page);
            entry->page->hide();
            // The navigation may come from a handler of this very page, such as a button click, so
            // the widget has to outlive the current call.
            entry->page->deleteLater();
        }
        // The entry's destructor finishes a pending push future.
    }
}

// A shell on top stands for its last child, whose state gives the router its location.
Router::Entry *Router::topEntry() const
{
    if (m_stack.empty())
        return nullptr;
    Entry *top = m_stack.back().get();
    if (top->shell && !top->children.empty())
        return top->children.back().get();
    return top;
}

void Router::showTop()
{
    if (m_stack.empty())
        return;
    Entry *top = m_stack.back().get();
    m_top->setCurrentWidget(top->page);
    if (top->shell && !top->children.empty())
        top->navigator->setCurrentWidget(top->children.back()->page);
    // Emitted while m_navigating is still set, so a slot that navigates is queued and gets its own
    // signal later.
    emit locationChanged(location());
}

void Router::runOrQueue(std::function<void()> navigation)
{
    // A page that navigates while it is being built waits for the current
    // navigation to finish.
    if (m_navigating) {
        m_queued.append(std::move(navigation));
        return;
    }
    m_navigating = true;
    navigation();
    // The flag stays set until the queue is empty, so navigations added on the way run in order
    // too. If the builder of "/a" calls go("/b"), "/a" is shown first and "/b" then replaces it.
    while (!m_queued.isEmpty())
        m_queued.takeFirst()();
    m_navigating = false;
}

void Router::go(const QString &location, std::any extra)
{
    runOrQueue([this, location, extra = std::move(extra)]() mutable {
        const Resolution resolved = resolve(location, std::move(extra));
        if (resolved.failed() || !resolved.shell) {
            // Outside a shell nothing is kept, not even a shell page at the bottom.
            dropEntries(m_stack, m_top, 0);
            if (resolved.failed()) {
                auto entry = makePageEntry(m_config.errorBuilder, resolved.state, m_top);
                m_top->addWidget(entry->page);
                m_stack.push_back(std::move(entry));
            } else {
                appendPages(m_stack, m_top, resolved);
            }
            showTop();
            return;
        }
        // Inside the shell: keep the shell page when it is the bottom page,
        // replace what it stacks.
        if (m_stack.empty() || m_stack.front()->shell != resolved.shell) {
            dropEntries(m_stack, m_top, 0);
            auto shell = makeShellEntry(*resolved.shell);
            m_top->addWidget(shell->page);
            m_stack.push_back(std::move(shell));
        } else {
            // Index 0 is the shell; whatever was pushed over it goes, while its own children stay
            // until the new pages are ready.
            dropEntries(m_stack, m_top, 1);
        }
        Entry &shell = *m_stack.front();
        // Built apart from shell.children, because the drop below empties that vector and would
        // take the new pages with it.
        std::vector<std::unique_ptr<Entry>> fresh;
        appendPages(fresh, shell.navigator, resolved);
        // New pages first, then the old ones go, so the navigator is never empty.
        shell.navigator->setCurrentWidget(fresh.back()->page);
        dropEntries(shell.children, shell.navigator, 0);
        shell.children = std::move(fresh);
        showTop();
    });
}

QFuture<std::any> Router::push(const QString &location, std::any extra)
{
    // Shared because std::function needs a copyable closure, which a QPromise alone would prevent.
    // The future is valid at once, even if the navigation has to wait in the queue.
    auto promise = std::make_shared<QPromise<std::any>>();
    promise->start();
    QFuture<std::any> future = promise->future();
    runOrQueue([this, location, extra = std::move(extra), promise]() mutable {
        const Resolution resolved = resolve(location, std::move(extra));
        std::vector<std::unique_ptr<Entry>> *stack = &m_stack;
        QStackedWidget *navigator = m_top;
        if (!resolved.failed() && resolved.shell) {
            // Only a shell on top of the stack is reused, unlike in go, which looks at the bottom.
            // If another page covers the shell, a second shell entry is created above it.
            if (!m_stack.empty() && m_stack.back()->shell == resolved.shell) {
                stack = &m_stack.back()->children;
                navigator = m_stack.back()->navigator;
            } else {
                auto shell = makeShellEntry(*resolved.shell);
                m_top->addWidget(shell->page);
                m_stack.push_back(std::move(shell));
                stack = &m_stack.back()->children;
                navigator = m_stack.back()->navigator;
            }
        }
        // A failed match has no shell, so the error page goes on the top navigator and covers a
        // shell shown there.
        if (resolved.failed()) {
            auto entry = makePageEntry(m_config.errorBuilder, resolved.state, navigator);
            navigator->addWidget(entry->page);
            stack->push_back(std::move(entry));
        } else {
            appendPages(*stack, navigator, resolved);
        }
        // Only the last page added carries the promise. When one push stacks two pages, closing
        // the upper one completes it and the lower one stays.
        stack->back()->done = promise;
        showTop();
    });
    return future;
}

// A shell with two children can pop one. With a single child the answer depends on the top stack:
// false if the shell is alone, true if a page lies below, and pop then closes the shell as a
// whole.
bool Router::canPop() const
{
    if (m_stack.empty())
        return false;
    const Entry &top = *m_stack.back();
    if (top.shell && top.children.size() > 1)
        return true;
    return m_stack.size() > 1;
}

void Router::pop(std::any result)
{
    runOrQueue([this, result = std::move(result)]() mutable {
        // Tested when the pop's turn comes, so a queued pop judges the stack that earlier
        // navigations left.
        if (!canPop()) {
            qDebug() << "Router: nothing to pop at" << location();
            return;
        }
        Entry &top = *m_stack.back();
        std::vector<std::unique_ptr<Entry>> *stack = &m_stack;
        QStackedWidget *navigator = m_top;
        if (top.shell && top.children.size() > 1) {
            stack = &top.children;
            navigator = top.navigator;
        }
        Entry &closing = *stack->back();
        // Taken out before the entry is dropped; its destructor would otherwise finish the promise
        // with an empty value first.
        std::shared_ptr<QPromise<std::any>> done = std::move(closing.done);
        closing.done.reset();
        // Show the page below before the closing one goes.
        const qsizetype below = qsizetype(stack->size()) - 2;
        // With three entries, below is 1: that page is shown, and dropping from 2 removes just the
        // last.
        navigator->setCurrentWidget((*stack)[size_t(below)]->page);
        dropEntries(*stack, navigator, below + 1);
        showTop();
        // Finishing comes last, so continuations already see the page below as current.
        if (done) {
            done->addResult(std::move(result));
            done->finish();
        }
    });
}

// The reference belongs to the top entry and dies with it, so copy the state to keep it across a
// navigation. With nothing stacked it refers to a shared empty state.
const RouteState &Router::state() const
{
    static const RouteState none;
    const Entry *top = topEntry();
    return top ? top->state : none;
}

QWidget *Router::currentPage() const
{
    const Entry *top = topEntry();
    return top ? top->page.data() : nullptr;
}

QWidget *Router::currentShellPage() const
{
    if (!isShellShown())
        return nullptr;
    return m_stack.back()->children.back()->page;
}

// Looks only at the top entry: a shell covered by another page counts as not shown, and
// currentShellPage and shellDepth then give null and 0.
bool Router::isShellShown() const
{
    return !m_stack.empty() && m_stack.back()->shell && !m_stack.back()->children.empty();
}

int Router::shellDepth() const
{
    return m_stack.empty() || !m_stack.back()->shell ? 0 : int(m_stack.back()->children.size());
}

// A shell counts as one entry here, however many pages it stacks.
int Router::topDepth() const
{
    return int(m_stack.size());
}

bool Router::isStacked(const QWidget *widget) const
{
    // A page dropped from a shell's navigator stays the shell's child until
    // it is deleted: a shell holds what its entries hold, not all it contains.
    const std::function<bool(const std::vector<std::unique_ptr<Entry>> &)> holds =
        [&](const std::vector<std::unique_ptr<Entry>> &stack) {
            for (const std::unique_ptr<Entry> &entry : stack) {
                if (!entry->page)
                    continue;
                if (entry->page == widget || (entry->navigator && holds(entry->children)))
                    return true;
                // Widgets inside an ordinary page count, but for a shell only its page and its
                // children's pages do, not its other contents. isAncestorOf stops at window
                // borders, so a separate dialog does not count.
                if (!entry->navigator && entry->page->isAncestorOf(widget))
                    return true;
            }
            return false;
        };
    return widget && holds(m_stack);
}

} // namespace zavo

#include "moc_router.cpp"
