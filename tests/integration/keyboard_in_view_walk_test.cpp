// The keyboard's ring walked in a laptop's window (1280×720), where pages
// and dialogs scroll: every control Tab or Shift+Tab focuses is shown, with
// its ring, in every scroll area around it (keyboard_ring_walk.h), on each
// tab of a customer, a supplier and a product, and on what the customer,
// supplier and arrival tiles open.
#include "keyboard_walk_fixture.h"

#include <QApplication>
#include <QTest>

namespace zavo::testing {
namespace {

class SmallWindowKeyboardRing : public KeyboardWalkFixture
{
protected:
    void SetUp() override
    {
        KeyboardWalkFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window->showNormal();
        window->resize(1280, 720);
        settle();
        ASSERT_EQ(window->size(), QSize(1280, 720));
    }
};

TEST_F(SmallWindowKeyboardRing, EveryTabOfARecordShowsWhatHasTheFocus)
{
    QStringList report;
    for (const char *location : {"/customer/detail", "/supplier/detail", "/product/detail"}) {
        open(QString::fromLatin1(location));
        const QStringList labels = shell()->sideBar()->entryLabels();
        ASSERT_GT(labels.size(), 3) << location;
        for (int entry = 0; entry < labels.size(); ++entry) {
            const QString where = QStringLiteral("%1 \"%2\"").arg(QLatin1String(location), labels[entry]);
            chooseSideBarEntry(entry);
            report << faultLines(where, walkFromFocus());
        }
    }
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

TEST_F(SmallWindowKeyboardRing, WhatThePartnerAndArrivalTilesOpenShowsWhatHasTheFocus)
{
    QStringList report;
    int dialogs = 0;
    for (const char *name : {"/customer/dashboard", "/supplier/dashboard", "/arrival/dashboard"}) {
        const QString dashboard = QString::fromLatin1(name);
        open(dashboard);
        const qsizetype count = tilesOf(router()->currentShellPage()).size();
        ASSERT_GT(count, 2) << name;
        for (qsizetype i = 0; i < count; ++i) {
            const QString where = QStringLiteral("%1, tile %2").arg(dashboard).arg(i + 1);
            if (!enterTile(dashboard, i))
                continue;
            if (ModalLayer::topLayer(window.get())) {
                ++dialogs;
                report << faultLines(where + QStringLiteral(" (dialog)"), walkTopDialog());
            } else if (router()->location() != dashboard && isBuiltPage(router()->currentShellPage())) {
                report << faultLines(where + QStringLiteral(" → ") + router()->location(), walkShownPage());
            }
            leaveTile(dashboard);
        }
    }
    EXPECT_GE(dialogs, 2) << "the customer's and the supplier's creation among them";
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

} // namespace
} // namespace zavo::testing
