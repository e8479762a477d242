#pragma once

// Walks of the editors typed by a clerk (tests/support/clerk_typist.h): the
// keys are played at a clerk's pace without waiting for the screen; only once
// the clerk is done does the walk wait for the screen to come to rest (every
// key typed ahead handed over, nothing loading) before it looks.
#include "pages/common/module_home_page.h"
#include "sale_editor_walk.h"
#include "typed_ahead_rest.h"
#include "widgets/charts/overview_tile_widget.h"

namespace zavo::testing {

class ClerkWalkTest : public SaleEditorWalkTest
{
protected:
    // The dashboard shown, its tile `title` focused as the clerk leaves it.
    void focusTile(const QString &location, const QString &title)
    {
        if (router()->location() != location)
            router()->push(location);
        ModuleHomePage *home = nullptr;
        ASSERT_TRUE(zavo::test::waitUntil(
            [&] { return (home = current<ModuleHomePage>()) && home->isVisible(); },
            std::chrono::seconds(10)));
        OverviewTileWidget *tile = home->tile(title);
        ASSERT_NE(tile, nullptr) << title.toStdString();
        // The shell hands the keys to its side bar once the page is first shown:
        // the tile takes them after that, and keeps them.
        ASSERT_TRUE(zavo::test::waitUntil(
            [&] {
                tile->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(std::chrono::milliseconds(200));
                return tile->hasFocus() && atRest();
            },
            std::chrono::seconds(10)));
    }
};

// A clerk's walk signed in as `login`, on the demo's day whatever day it
// runs: the documents it makes are dated then.
class DemoDayClerkWalkTest : public ClerkWalkTest
{
protected:
    explicit DemoDayClerkWalkTest(QString login)
        : m_login(std::move(login))
    {}
    static void SetUpTestSuite() { startServerAt(demoDay()); }
    void SetUp() override
    {
        ClerkWalkTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(m_login, m_login);
    }

private:
    QString m_login;
};

class OperatorClerkWalkTest : public DemoDayClerkWalkTest
{
protected:
    OperatorClerkWalkTest()
        : DemoDayClerkWalkTest(QStringLiteral("operator"))
    {}
};

} // namespace zavo::testing
