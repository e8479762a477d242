#pragma once

// The entry pages typed by a clerk signed in as `admin`: the page reached by
// Enter on its dashboard's tile, then typed into at the clerk's pace without
// waiting for the screen (tests/support/clerk_typist.h), on the demo's day
// whatever day it runs.
#include "clerk_walk.h"
#include "widgets/charts/overview_tile_widget.h"

namespace zavo::testing {

class AdminClerkWalkTest : public DemoDayClerkWalkTest
{
protected:
    AdminClerkWalkTest()
        : DemoDayClerkWalkTest(QStringLiteral("admin"))
    {}
    void TearDown() override
    {
        if (m_server && !IsSkipped())
            deleteFaults();
        DemoDayClerkWalkTest::TearDown();
    }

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
                for (OverviewTileWidget *each :
                     page ? page->findChildren<OverviewTileWidget *>() : QList<OverviewTileWidget *>())
                    if (each->title() == title && each->isVisible())
                        tile = each;
                return tile != nullptr;
            },
            10s))
            << title.toStdString() << " on " << location.toStdString();
        // The shell hands the keys to its side bar once the page is first
        // shown: the tile takes them after that, and keeps them.
        ASSERT_TRUE(zavo::test::waitUntil(
            [&] {
                tile->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(std::chrono::milliseconds(200));
                return tile->hasFocus() && atRest();
            },
            10s));
    }

    // A failure's story: where each key went.
    static std::string story(const zavo::test::ClerkTypist &clerk)
    {
        return clerk.journal().join(QLatin1Char('\n')).toStdString();
    }
};

} // namespace zavo::testing
