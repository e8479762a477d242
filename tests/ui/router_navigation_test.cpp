/*
 * Drives a Router through its public calls and checks the location, the page shown and the stack
 * depths after each move. The tests build on sampleConfig(), whose probe pages carry their path as
 * object name, so shownName() can tell by a string which page is up. Redirects come first, then
 * push and pop with their futures, then the ties between router, builders, pages and signals.
 * Widgets that the router lets go are deleted later, so a test that expects one to be gone
 * delivers the deferred deletes itself. Each test makes its own router.
 */
#include "router/navigator_key.h"
#include "router/router.h"
#include "wait_for.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <any>

namespace {

using zavo::RouteDefinition;
using zavo::Router;
using zavo::RouterConfig;
using zavo::RouteState;

// A page that remembers what it was built with.
class ProbePage : public QLabel
{
public:
    // Keeps a copy of the state, so a test can still read the query and the extra after the
    // navigation that built the page is over.
    explicit ProbePage(const RouteState &state)
        : state(state)
    {
        // The name has no query in it: a page built for "/s/two?x=1&y=a%20b" is called "/s/two".
        setObjectName(state.fullPath);
    }
    RouteState state;
};

// The builder makes a new page without a parent on each call and ignores the router it is given.
zavo::PageBuilder probe()
{
    return [](Router &, const RouteState &state) { return new ProbePage(state); };
}

// Builds a group that redirects only when the location is exactly its own. With full "/s" and
// target "/s/one", the state "/s" yields "/s/one", while "/s/two" yields nullopt and goes on to
// the child route.
RouteDefinition section(const QString &path,
                        const QString &full,
                        const QString &target,
                        QList<RouteDefinition> routes)
{
    return RouteDefinition::redirecting(
        path,
        [full, target](const RouteState &s) -> std::optional<QString> {
            // Without the comparison the redirect would answer "/s/one" whatever it was asked
            // about, and "/s/two" could not be reached. The strings are captured by value because
            // the lambda outlives this call.
            return s.fullPath == full ? std::optional<QString>(target) : std::nullopt;
        },
        std::move(routes));
}

// "/" -> "/login"; a shell holding "/s" (-> "/s/one") with "/s/one", "/s/two",
// "/s/deep/page" and "/s/empty" (a group without pages); "/loop" redirects to itself through "/loop2".
RouterConfig sampleConfig(bool *signedIn = nullptr)
{
    // Passing no pointer gives a table without a top-level redirect in effect. A pointer that is
    // passed must stay valid as long as the router that uses the config.
    RouterConfig config;
    // The flag is read through the pointer on each call, so a test can sign in halfway without a
    // new router. While it is false, "/login" is answered for "/login" as well, so the router must
    // take a redirect to the same place as settled and not as a loop.
    config.redirect = [signedIn](const RouteState &s) -> std::optional<QString> {
        if (signedIn && !*signedIn)
            return QStringLiteral("/login");
        Q_UNUSED(s);
        return std::nullopt;
    };
    config.errorBuilder = [](Router &, const RouteState &) {
        auto *page = new QLabel(QStringLiteral("error"));
        // The name is what the rows of the location table expect when nothing matches.
        page->setObjectName(QStringLiteral("error"));
        return page;
    };
    // The order matters: the test of pageParent() replaces builders by index, with routes[1] as
    // "/login" and routes[4] as the shell. Add routes at the end, as the "/bounce" test does, or
    // adjust those indexes.
    config.routes = {
        RouteDefinition::redirecting(QStringLiteral("/"),
                                     [](const RouteState &) {
                                         return std::optional<QString>(QStringLiteral("/login"));
                                     }),
        RouteDefinition::page(QStringLiteral("/login"), probe()),
        RouteDefinition::redirecting(QStringLiteral("/loop"),
                                     [](const RouteState &) {
                                         return std::optional<QString>(QStringLiteral("/loop2"));
                                     }),
        RouteDefinition::redirecting(QStringLiteral("/loop2"),
                                     [](const RouteState &) {
                                         return std::optional<QString>(QStringLiteral("/loop"));
                                     }),
        RouteDefinition::shellRoute(
            [](Router &, QWidget *navigator) {
                auto *shell = new QWidget;
                // Tests look the shell up by this name with findChild(), both to see that it is
                // the same widget and to see that it is gone.
                shell->setObjectName(QStringLiteral("shell"));
                // Setting the parent puts the navigator inside the shell and makes the shell its
                // owner, so the two are destroyed together.
                navigator->setParent(shell);
                return shell;
            },
            {section(QStringLiteral("s"),
                     QStringLiteral("/s"),
                     QStringLiteral("/s/one"),
                     {RouteDefinition::page(QStringLiteral("one"), probe()),
                      RouteDefinition::page(QStringLiteral("two"), probe()),
                      RouteDefinition::page(QStringLiteral("deep/page"), probe()),
                      RouteDefinition::redirecting(QStringLiteral("empty"), {})})}),
    };
    return config;
}

QString shownName(const Router &router)
{
    return router.currentPage() ? router.currentPage()->objectName() : QStringLiteral("<none>");
}

// Compares three results for each location, since they can differ: a query stays in the location
// but not in the page name, and a failed match keeps the location asked for while showing the
// error page.
TEST(RouterNavigation, ResolvesLocationsThroughRedirectsToTheirPages)
{
    struct Case
    {
        const char *go;
        const char *location;
        const char *page;
        // False for the error page even when the path starts with "/s", because that page stands
        // in place of the shell and not inside it.
        bool inShell;
    };
    const Case cases[] = {
        {"/", "/login", "/login", false},
        {"/login", "/login", "/login", false},
        {"/s", "/s/one", "/s/one", true},
        {"/s/", "/s/one", "/s/one", true},
        {"/s/two", "/s/two", "/s/two", true},
        {"/s/deep/page", "/s/deep/page", "/s/deep/page", true},
        {"/s/two?x=1&y=a%20b", "/s/two?x=1&y=a%20b", "/s/two", true},
        // Stopping between the segments of a multi-segment path matches nothing.
        {"/s/deep", "/s/deep", "error", false},
        {"/nowhere", "/nowhere", "error", false},
        {"/s/one/extra", "/s/one/extra", "error", false},
        // A matched route with no page of its own is no match.
        {"/s/empty", "/s/empty", "error", false},
        // A redirect loop ends on the error page.
        {"/loop", "/loop", "error", false},
    };
    // One router serves all the rows, so each go() also leaves the page of the row before. From
    // "/s/two?x=1&y=a%20b" to "/s/deep", for instance, the shell has to give way to the error
    // page.
    Router router(sampleConfig());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.go);
        router.go(QString::fromLatin1(c.go));
        EXPECT_EQ(router.location(), QString::fromLatin1(c.location));
        EXPECT_EQ(shownName(router), QString::fromLatin1(c.page));
        EXPECT_EQ(router.isShellShown(), c.inShell);
    }
}

// The top-level redirect has to be asked before a failed match is reported: signed out, "/nowhere"
// must end at "/login" and not on the error page.
TEST(RouterNavigation, TopLevelRedirectIsAskedForMatchedAndUnmatchedLocations)
{
    // Declared before the router, so that it outlives the redirect that reads it.
    bool signedIn = false;
    Router router(sampleConfig(&signedIn));
    for (const char *location : {"/s/two", "/nowhere", "/login", "/s"}) {
        router.go(QString::fromLatin1(location));
        EXPECT_EQ(router.location(), QStringLiteral("/login")) << location;
    }
    signedIn = true;
    router.go(QStringLiteral("/s/two"));
    EXPECT_EQ(router.location(), QStringLiteral("/s/two"));
}

// Checks the state as the page's builder received it. The query is split off from path and
// fullPath, and the extra comes through unchanged.
TEST(RouterNavigation, StateCarriesQueryExtraAndFullPathAcrossRedirects)
{
    Router router(sampleConfig());
    router.go(QStringLiteral("/s/two?folderId=12"), std::any(42));
    auto *page = dynamic_cast<ProbePage *>(router.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->state.path, QStringLiteral("/s/two"));
    EXPECT_EQ(page->state.fullPath, QStringLiteral("/s/two"));
    EXPECT_EQ(page->state.queryParameter(QStringLiteral("folderId")), QStringLiteral("12"));
    // A parameter that is not there gives nullopt, which a caller can tell from one that is
    // present but empty.
    EXPECT_EQ(page->state.queryParameter(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(std::any_cast<int>(page->state.extra), 42);

    // "/s" leads on to "/s/one", so the extra has to survive the hop. QStringLiteral puts a
    // QString into the any; a plain literal would be stored as a const char pointer and the cast
    // below would throw.
    router.go(QStringLiteral("/s"), std::any(QStringLiteral("kept")));
    page = dynamic_cast<ProbePage *>(router.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::any_cast<QString>(page->state.extra), QStringLiteral("kept"));
}

// Follows one push through to its pop: the future stays open while the page is up and then takes
// the value given to pop().
TEST(RouterNavigation, PushStacksOnTheShellAndCompletesWithThePoppedValue)
{
    Router router(sampleConfig());
    router.go(QStringLiteral("/s/one"));
    QWidget *shell = router.findChild<QWidget *>(QStringLiteral("shell"));
    // A QPointer turns null when its widget is deleted, so a page that was destroyed and rebuilt
    // on the way back would not compare equal.
    QPointer<QWidget> below = router.currentPage();

    QFuture<std::any> closed = router.push(QStringLiteral("/s/two"), std::any(7));
    EXPECT_EQ(router.location(), QStringLiteral("/s/two"));
    // "/s/one" and "/s/two" both lie in the shell's stack, which makes 2. The top stack holds the
    // shell as a single entry, which makes 1.
    EXPECT_EQ(router.shellDepth(), 2);
    EXPECT_EQ(router.topDepth(), 1);
    EXPECT_TRUE(router.canPop());
    EXPECT_FALSE(closed.isFinished());
    QPointer<QWidget> top = router.currentPage();

    router.pop(std::any(QStringLiteral("saved")));
    // This has to be an ASSERT: result() on an unfinished future blocks, and the test would hang.
    ASSERT_TRUE(closed.isFinished());
    EXPECT_EQ(std::any_cast<QString>(closed.result()), QStringLiteral("saved"));
    EXPECT_EQ(router.location(), QStringLiteral("/s/one"));
    // The page below kept its widget (and so its state); the shell stayed.
    EXPECT_EQ(router.currentPage(), below.data());
    EXPECT_EQ(router.findChild<QWidget *>(QStringLiteral("shell")), shell);
    // No event loop runs here, so deferred deletes wait until they are sent by hand. A null
    // receiver means those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(top.isNull());
    EXPECT_FALSE(router.canPop());
}

// isStacked() must go by the stacks and not by whether the widget still exists, since a popped
// page lives on until its deferred delete is delivered.
TEST(RouterNavigation, ThePagesHeldAreTheShownAndTheCoveredOnesNotOnePoppedButNotYetDeleted)
{
    Router router(sampleConfig());
    router.go(QStringLiteral("/s/one"));
    QWidget *below = router.currentPage();
    router.push(QStringLiteral("/s/two"));
    QPointer<QWidget> top = router.currentPage();
    // A child of a page counts with its page: it is held while the page is stacked and dropped
    // when the page is popped.
    auto *inside = new QLabel(top);
    EXPECT_TRUE(router.isStacked(below));
    EXPECT_TRUE(router.isStacked(top));
    EXPECT_TRUE(router.isStacked(inside));
    QLabel outside;
    EXPECT_FALSE(router.isStacked(&outside));

    router.pop();
    ASSERT_FALSE(top.isNull()) << "deleted later";
    EXPECT_FALSE(router.isStacked(top));
    EXPECT_FALSE(router.isStacked(inside));
    EXPECT_TRUE(router.isStacked(below));
}

// go() drops whatever was pushed. The waiting futures still finish, but with an empty any, so
// whoever waits on a push must check has_value() before casting.
TEST(RouterNavigation, GoReplacesTheStackAndFinishesPendingPushesEmpty)
{
    Router router(sampleConfig());
    router.go(QStringLiteral("/s/one"));
    QWidget *shell = router.findChild<QWidget *>(QStringLiteral("shell"));
    QFuture<std::any> first = router.push(QStringLiteral("/s/two"));
    QFuture<std::any> second = router.push(QStringLiteral("/s/deep/page"));
    // "/s/one", "/s/two" and "/s/deep/page"; the go() below leaves only its own page.
    EXPECT_EQ(router.shellDepth(), 3);

    router.go(QStringLiteral("/s/two"));
    EXPECT_EQ(router.shellDepth(), 1);
    EXPECT_EQ(router.findChild<QWidget *>(QStringLiteral("shell")), shell);
    for (QFuture<std::any> *future : {&first, &second}) {
        ASSERT_TRUE(future->isFinished());
        EXPECT_FALSE(future->result().has_value());
    }

    // Leaving the shell removes it.
    router.go(QStringLiteral("/login"));
    EXPECT_FALSE(router.isShellShown());
    EXPECT_EQ(router.topDepth(), 1);
    // A widget that waits for its deletion can still be found as a child, so the deletes go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(router.findChild<QWidget *>(QStringLiteral("shell")), nullptr);
}

// "/login" lies outside the shell, so the push lands on the top stack: the shell and the login
// page make a depth of 2. The covered shell keeps its own stack, which is how pop() gets back to
// "/s/one".
TEST(RouterNavigation, PushOutsideTheShellCoversItAndPopReturnsToIt)
{
    Router router(sampleConfig());
    router.go(QStringLiteral("/s/one"));
    QFuture<std::any> closed = router.push(QStringLiteral("/login"));
    EXPECT_EQ(router.location(), QStringLiteral("/login"));
    EXPECT_EQ(router.topDepth(), 2);
    EXPECT_FALSE(router.isShellShown());
    router.pop();
    EXPECT_TRUE(closed.isFinished());
    EXPECT_EQ(router.location(), QStringLiteral("/s/one"));
    EXPECT_TRUE(router.isShellShown());
}

// The last page is never popped. Comparing the pointer shows that it is not rebuilt either.
TEST(RouterNavigation, PopWithNothingBelowDoesNothing)
{
    Router router(sampleConfig());
    router.go(QStringLiteral("/s/one"));
    QWidget *page = router.currentPage();
    router.pop();
    EXPECT_EQ(router.currentPage(), page);
    EXPECT_EQ(router.location(), QStringLiteral("/s/one"));
}

TEST(RouterNavigation, PagesFindTheirRouterAndTheKeyItsContext)
{
    zavo::NavigatorKey key;
    EXPECT_EQ(key.currentContext(), nullptr);
    RouterConfig config = sampleConfig();
    // The config holds only a pointer, so the key is declared outside the block and outlives the
    // router, which must clear the context when it goes.
    config.navigatorKey = &key;
    {
        Router router(config);
        router.go(QStringLiteral("/s/one"));
        EXPECT_EQ(Router::of(router.currentPage()), &router);
        EXPECT_EQ(key.currentContext(), &router);
        // A widget without a parent belongs to no router, and the lookup ends in null.
        QLabel stray;
        EXPECT_EQ(Router::of(&stray), nullptr);
    }
    EXPECT_EQ(key.currentContext(), nullptr);
}

// The go() made by the builder arrives while "/bounce" is still being built. It has to wait until
// that page is in place; run at once, it would be undone when the outer navigation finished.
TEST(RouterNavigation, NavigationFromInsideABuilderRunsAfterTheCurrentOne)
{
    RouterConfig config = sampleConfig();
    config.routes.append(
        RouteDefinition::page(QStringLiteral("/bounce"), [](Router &router, const RouteState &s) {
            router.go(QStringLiteral("/s/two"));
            return new ProbePage(s);
        }));
    Router router(config);
    router.go(QStringLiteral("/bounce"));
    EXPECT_EQ(router.location(), QStringLiteral("/s/two"));
    EXPECT_EQ(router.topDepth(), 1);
}

// A builder that makes its page inside pageParent() hands the router a page
// already in the navigator that shows it, top level or in the shell, by go or
// push: the router never moves it (a moved page is styled and measured again).
TEST(RouterNavigation, BuildersGetTheNavigatorThatKeepsTheirPage)
{
    RouterConfig config = sampleConfig();
    QList<QWidget *> parents;
    // Records the parent offered on each build and uses it at once, so the loop below can compare
    // it with the parent the page ends up with.
    const zavo::PageBuilder inPlace = [&parents](Router &router, const RouteState &state) {
        parents.append(router.pageParent());
        auto *page = new ProbePage(state);
        page->setParent(router.pageParent());
        return page;
    };
    // By position in sampleConfig(), these are "/login", "/s/two" and "/s/deep/page".
    config.routes[1].builder = inPlace;
    config.routes[4].routes[0].routes[1].builder = inPlace;
    config.routes[4].routes[0].routes[2].builder = inPlace;
    Router router(config);
    // The parent is known only while a builder runs, so it is null before the first navigation and
    // again after each step.
    EXPECT_EQ(router.pageParent(), nullptr);

    struct Step
    {
        const char *location;
        bool push;
    };
    // The four steps pair go and push with the top level and the shell, one of each.
    for (const Step &step : {Step{"/login", false},
                             Step{"/s/two", false},
                             Step{"/s/deep/page", true},
                             Step{"/login", true}}) {
        // Emptied for each step, so a size of 1 means that the builder ran exactly once for this
        // move.
        parents.clear();
        const QString location = QString::fromLatin1(step.location);
        if (step.push)
            router.push(location);
        else
            router.go(location);
        ASSERT_EQ(router.location(), location);
        ASSERT_EQ(parents.size(), 1) << step.location;
        EXPECT_NE(parents.first(), nullptr) << step.location;
        EXPECT_EQ(router.currentPage()->parentWidget(), parents.first()) << step.location;
        EXPECT_EQ(router.pageParent(), nullptr) << step.location;
    }
}

// The signal carries the location where a move ends: "/s" is reported once, as "/s/one", without
// its hop. A pop reports the location it returns to.
TEST(RouterNavigation, LocationChangedFollowsEveryMove)
{
    Router router(sampleConfig());
    QStringList seen;
    QObject::connect(&router, &Router::locationChanged, [&seen](const QString &l) { seen << l; });
    router.go(QStringLiteral("/s"));
    router.push(QStringLiteral("/s/two"));
    router.pop();
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("/s/one"),
                           QStringLiteral("/s/two"),
                           QStringLiteral("/s/one")}));
}

} // namespace
