#pragma once

// The entry pages typed by a clerk signed in as `admin`: the page reached by
// Enter on its dashboard's tile, then typed into at the clerk's pace without
// waiting for the screen (tests/support/clerk_typist.h), on the demo's day
// whatever day it runs.
#include "clerk_walk.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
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

    // The settings shown on their tab `tab`, and the control `find` gives in
    // them holding the keys as the clerk leaves it; null when it never did.
    QWidget *focusInSettings(int tab, const std::function<QWidget *(GeneralSettingsPage &)> &find)
    {
        using namespace std::chrono_literals;
        router()->push(QStringLiteral("/settings/dashboard"));
        GeneralSettingsPage *settings = nullptr;
        if (!zavo::test::waitUntil(
                [&] { return (settings = current<GeneralSettingsPage>()) && settings->isVisible(); }, 10s))
            return nullptr;
        click(settings->tabs()->tabHeader(tab));
        QWidget *control = nullptr;
        const bool focused_ = zavo::test::waitUntil(
            [&] {
                control = find(*settings);
                if (!control || !control->isVisible())
                    return false;
                control->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(std::chrono::milliseconds(200));
                return control->hasFocus() && atRest();
            },
            10s);
        return focused_ ? control : nullptr;
    }

    // A failure's story: where each key went.
    static std::string story(const zavo::test::ClerkTypist &clerk)
    {
        return clerk.journal().join(QLatin1Char('\n')).toStdString();
    }
};

} // namespace zavo::testing
