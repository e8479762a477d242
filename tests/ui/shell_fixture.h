/*
 * Puts a signed-in shell on screen for a test, then drives it by route and reads back what it
 * shows. Constructing ShellFixture signs in, shows the window and opens the first page. Later
 * moves go through go() and push(), which settle the event loop before returning, and the
 * accessors look up the current widgets afresh at each call. AppConfig and the page table outlive
 * a fixture, so the destructors here reset what was set in them.
 */
#pragma once

// The application's route table in a shown window, signed in with a user of
// the given profile code, the shell open on "/dashboard/home".
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "notifier/side_bar_provider.h"
#include "routes_fixture.h"
#include "services/app_config.h"
#include "wait_for.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zavo::test {

// A page with two fields, registered under a page name of the table.
class TwoFieldPage : public QWidget
{
public:
    // Qt's default tab order follows creation, so Tab leads from first to second; swapping the two
    // member declarations would reverse it.
    explicit TwoFieldPage(QWidget *parent = nullptr)
        : QWidget(parent)
        , first(new QLineEdit(this))
        , second(new QLineEdit(this))
    {
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        auto *column = new QVBoxLayout(this);
        column->addWidget(first);
        column->addWidget(second);
        column->addStretch(1);
    }
    QLineEdit *first;
    QLineEdit *second;
};

// Registers pages for the fixture's life.
struct RegisteredPages
{
    RegisteredPages(std::initializer_list<std::pair<QString, AppRoutes::PageFactory>> pages)
    {
        for (const auto &[name, factory] : pages) {
            AppRoutes::registerPage(name, factory);
            names << name;
        }
    }
    // Clears each name instead of bringing back a factory registered under it earlier.
    ~RegisteredPages()
    {
        for (const QString &name : names)
            AppRoutes::registerPage(name, nullptr);
    }
    QStringList names;
};

// The page is made without a parent, so the caller of the factory has to take it over.
inline AppRoutes::PageFactory twoFieldPage()
{
    return [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
        return new TwoFieldPage;
    };
}

struct ShellFixture : RoutesFixture
{
    explicit ShellFixture(const QString &profileCode = QStringLiteral("SALES"),
                          QSize size = {1280, 800})
    {
        AppConfig::resetState();
        signIn(true);
        user->profile->code = profileCode;
        // A user who reads every section of the main menu.
        for (const char *key : {"customer", "supplier", "product", "arrival", "sale", "tariff", "settings",
                                "statistics", "stock"}) {
            Right right;
            right.key = QString::fromLatin1(key);
            right.canRead = true;
            user->profile->rights << right;
        }
        // Comes after the profile code and rights are filled in, so AppConfig is handed the
        // complete user.
        AppConfig::setUser(*user);
        router->resize(size);
        router->show();
        router->activateWindow();
        // focusWidget() stays null while no window of the application is active.
        QApplication::setActiveWindow(router.get());
        go(QStringLiteral("/dashboard/home"));
    }
    ~ShellFixture() { AppConfig::resetState(); }

    void go(const QString &location, std::any extra = {})
    {
        router->go(location, std::move(extra));
        settle();
    }
    void push(const QString &location, std::any extra = {})
    {
        router->push(location, std::move(extra));
        settle();
    }
    // Lets the after-frame callbacks run and dead pages go.
    void settle() const
    {
        // One round can queue work or deletions for the next, so a single pass may not be enough.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            flushDeletes();
        }
    }

    ShellRouteWrapper *shell() const { return router->findChild<ShellRouteWrapper *>(); }
    // Call only while a shell is open: shell() is null otherwise.
    SideBarWidget *sideBar() const { return shell()->sideBar(); }
    SideBarProvider &provider() const { return context.sideBar(); }
    QWidget *focused() const { return QApplication::focusWidget(); }
    template<class Page>
    Page *page() const
    {
        // Null when the current page is of another type.
        return dynamic_cast<Page *>(router->currentPage());
    }
};

} // namespace zavo::test
