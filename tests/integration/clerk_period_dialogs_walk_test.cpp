// The dialogs that ask a period, typed by a clerk at 40 ms a key as they
// open: the sales reposting's dates, which open on today's, typed over from
// the dashboard's tile; the breakdowns export's dates, its re-export ticked
// by Space and "Exporter" by Tab and Enter; a statistics report's sales
// period chosen by the keys, then another typed over the first when the
// dialog opens again. What the server did, the file written or the report
// shown is read back: the period typed.
#include "clerk_pages_walk.h"
#include "components/toast.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "saved_files.h"
#include "theme/components/zavo_elevated_button.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ClerkPeriodDialogsWalk : public AdminClerkWalkTest
{
protected:
    void TearDown() override
    {
        Utils::setSavePathPicker(nullptr);
        AdminClerkWalkTest::TearDown();
    }
    // The pieces of the sales invoiced from `from` to `to`, both included.
    QSet<QString> invoicePieces(const char *from, const char *to)
    {
        const HttpAnswer answer = finished(
            ApiHelpers::post(url("/Sale/Invoice/Search"),
                             QStringLiteral(
                                 R"({"_Page":1,"_Take":-1,"invoice_date_from":"%1T00:00:00.000",)"
                                 R"("invoice_date_to":"%2T23:59:59.000"})")
                                 .arg(QLatin1String(from), QLatin1String(to))
                                 .toUtf8()));
        const auto body = envelope(answer);
        QSet<QString> pieces;
        for (const auto &invoice : body["response"]["dataList"])
            pieces << QString::fromStdString(invoice["invoiceReference"].get<std::string>());
        return pieces;
    }
};

TEST_F(ClerkPeriodDialogsWalk, SalesRepostedOverAPeriodTypedAsItsDialogOpensAreThatPeriods)
{
    const HttpAnswer answer = finished(
        ApiHelpers::post(url("/Sale/Invoice/Search"),
                         QByteArray(
                             R"({"_Page":1,"_Take":-1,"invoice_date_from":"2026-12-01T00:00:00.000",)"
                             R"("invoice_date_to":"2026-12-20T23:59:59.000"})")));
    const size_t invoiced = envelope(answer)["response"]["dataList"].size();
    ASSERT_GE(invoiced, 1u) << "the demo invoices sales before the 20th of December";

    focusTile(QStringLiteral("/accounting/dashboard"), QStringLiteral("Reventiler ventes"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 300})");
    ClerkTypist clerk(*window);
    // The dates open on today's: each typed over, then Tab past "Annuler" to "Confirmation".
    clerk.key(Qt::Key_Return).type(QStringLiteral("01122026")).key(Qt::Key_Tab);
    clerk.type(QStringLiteral("20122026")).pause().keys(Qt::Key_Tab, 2).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);
    const QString done = QString::number(invoiced)
                         + QStringLiteral(" factures ont été reventilés avec succès");
    EXPECT_TRUE(waitUntil([&] { return toastTitles(window.get()).contains(done); }, 10s))
        << toastTitles(window.get()).join('|').toStdString() << "\n"
        << story(clerk);
    EXPECT_EQ(topDialog(), nullptr) << story(clerk);
}

TEST_F(ClerkPeriodDialogsWalk, BreakdownsExportedOverAPeriodTypedAsItsDialogOpensAreThatPeriods)
{
    const QSet<QString> december = invoicePieces("2026-12-01", "2026-12-20");
    ASSERT_FALSE(december.isEmpty());
    QTemporaryDir dir;
    QString savedAs;
    saveOfferedFilesInto(dir, savedAs);
    focusTile(QStringLiteral("/accounting/dashboard"),
              tx("Export breakdowns", "Export ventilations"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 300})");
    ClerkTypist clerk(*window);
    // The sales by invoice in Saga as the dialog offers; the dates, then
    // "Ré-exporter" ticked, "Annuler" passed and "Exporter".
    clerk.key(Qt::Key_Return).type(QStringLiteral("01122026")).key(Qt::Key_Tab);
    clerk.type(QStringLiteral("20122026")).pause().key(Qt::Key_Tab).key(Qt::Key_Space);
    clerk.pause().keys(Qt::Key_Tab, 2).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);
    EXPECT_EQ(topDialog(), nullptr) << story(clerk);
    QFile file(savedAs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no file written\n" << story(clerk);
    // The pieces of the lines that credit a sale's account.
    QSet<QString> exported;
    for (const QString &line : QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
        if (line.section(';', 2, 2).startsWith(QLatin1String("70")))
            exported << line.section(';', 3, 3);
    EXPECT_EQ(exported, december) << story(clerk);
}

TEST_F(ClerkPeriodDialogsWalk, ASalesPeriodTypedOverTheOneChosenBeforeIsTheOneReported)
{
    router()->push(QStringLiteral("/customer/stat/sells_by_family"));
    CustomerSellsByFamilyPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            page = current<CustomerSellsByFamilyPage>();
            if (!page || !page->isVisible() || page->loadsApplied() < 1 || page->isLoading())
                return false;
            page->filtersButton()->setFocus(Qt::TabFocusReason);
            zavo::test::processEventsFor(200ms);
            return page->filtersButton()->hasFocus() && atRest();
        },
        10s));
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 300})");
    ClerkTypist clerk(*window);
    // "Filtres", the period from to, Tab to "Ok" and Enter; then again for another period.
    for (const auto &[from, to] :
         {std::pair{"01122026", "15122026"}, std::pair{"01112026", "30112026"}}) {
        clerk.key(Qt::Key_Return).type(QLatin1String(from)).key(Qt::Key_Tab).type(QLatin1String(to));
        clerk.pause().key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    }
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);
    EXPECT_EQ(topDialog(), nullptr) << story(clerk);
    EXPECT_EQ(page->filter().startDate, QDateTime(QDate(2026, 11, 1), QTime())) << story(clerk);
    EXPECT_EQ(page->filter().endDate, QDateTime(QDate(2026, 11, 30), QTime())) << story(clerk);
    EXPECT_GE(page->loadsApplied(), 3) << "read again for each period";
}

} // namespace
} // namespace zavo::testing
