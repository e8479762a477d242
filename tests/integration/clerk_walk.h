#pragma once

// Walks of the editors typed by a clerk (tests/support/clerk_typist.h): the
// keys are played at a clerk's pace without waiting for the screen; only once
// the clerk is done does the walk wait for the screen to come to rest (every
// key typed ahead handed over, nothing loading) before it looks.
#include "clerk_typist.h"
#include "components/loading_overlay.h"
#include "helpers/type_ahead.h"
#include "pages/common/module_home_page.h"
#include "sale_editor_walk.h"
#include "widgets/charts/overview_tile_widget.h"

namespace zavo::testing {

class ClerkWalkTest : public SaleEditorWalkTest
{
protected:
    // No key waiting to be handed over, nothing holding them, no overlay.
    static bool atRest()
    {
        const TypeAhead *typeAhead = TypeAhead::instance();
        return !LoadingOverlay::isShown()
               && (!typeAhead || (typeAhead->waitingKeys() == 0 && !typeAhead->isHolding()));
    }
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

    // Plays what the clerk wrote down, then waits for the screen to rest:
    // true when both happened in time. A loaded machine gets a wide margin.
    static ::testing::AssertionResult played(zavo::test::ClerkTypist &clerk,
                                             std::chrono::milliseconds deadline
                                             = std::chrono::seconds(90))
    {
        if (!clerk.finish(deadline))
            return ::testing::AssertionFailure() << "the clerk was not done typing:\n"
                                                 << clerk.journal().join('\n').toStdString();
        // At rest twice, a few turns apart: the last answer's own steps are done too.
        const bool rested = zavo::test::waitUntil(
            [] {
                if (!atRest())
                    return false;
                zavo::test::processEventsFor(std::chrono::milliseconds(50));
                return atRest();
            },
            deadline);
        if (!rested)
            return ::testing::AssertionFailure() << "the screen never came to rest";
        return ::testing::AssertionSuccess();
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
