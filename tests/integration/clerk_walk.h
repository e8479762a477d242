#pragma once

// Walks of the editors typed by a clerk (tests/support/clerk_typist.h): the
// keys are played at a clerk's pace without waiting for the screen; only once
// the clerk is done does the walk wait for the screen to come to rest (every
// key typed ahead handed over, nothing loading) before it looks.
#include "sale_editor_walk.h"
#include "typed_ahead_rest.h"
#include "widgets/charts/overview_tile_widget.h"

namespace zavo::testing {

class ClerkWalkTest : public SaleEditorWalkTest
{
protected:
    // The dashboard at `location` shown, its tile `title` focused as the
    // clerk leaves it on the way to what it opens.
    void focusTile(const QString &location, const QString &title)
    {
        using namespace std::chrono_literals;
        if (router()->location() != location)
            router()->push(location);
        OverviewTileWidget *tile = nullptr;
        ASSERT_TRUE(zavo::test::waitUntil(
            [&] {
                QWidget *page = router()->currentShellPage();
                for (OverviewTileWidget *each : page ? page->findChildren<OverviewTileWidget *>()
                                                     : QList<OverviewTileWidget *>())
                    if (each->title() == title && each->isVisible())
                        tile = each;
                return tile != nullptr;
            },
            10s))
            << title.toStdString() << " on " << location.toStdString();
        // The shell hands the keys to its side bar once the page is first
        // shown: the tile takes them after that, and keeps them.
        ASSERT_TRUE(keysLeftOn(tile));
    }
    // `control` given the keys until it keeps them, the screen at rest, as a
    // clerk leaves them there before he starts; false when it never did.
    bool keysLeftOn(QWidget *control)
    {
        using namespace std::chrono_literals;
        return zavo::test::waitUntil(
            [&] {
                control->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(std::chrono::milliseconds(200));
                return control->hasFocus() && atRest();
            },
            10s);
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
