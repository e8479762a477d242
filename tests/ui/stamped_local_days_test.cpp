// Days the screens show of a moment the server keeps in UTC: half past
// midnight on the first of June in Paris is the 31st of May in UTC, and the
// screens show the first of June, the user's day.
#include "components/calendar_overlay.h"
#include "components/files/attachment_row.h"
#include "components/zavo_date_form_field.h"
#include "helpers/arrival_function_helper.h"
#include "l10n/tx.h"
#include "models/stock/lot.h"
#include "core/client_clock.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/lot/lot_history_line.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/product/product_stock_detail_page.h"
#include "pages/settings/users/representative_delegation_management_view.h"
#include "pages/sale/sale_detail_view/remainder/sale_remainder_form.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_panels.h"
#include "pages/stat/reports/product_history_rules.h"
#include "pages/tariff/tariff_conditional_list_page.h"
#include "pages/tax/tax_tax_detail_page.h"
#include "time_zone_guard.h"
#include "wait_for.h"

#include <QCalendarWidget>
#include <QLabel>

#include <gtest/gtest.h>

namespace zavo {
namespace {

ZavoDateTime justAfterMidnightOfTheFirstOfJune()
{
    return *ZavoDateTime::parse(QStringLiteral("2027-05-31T22:30:00.000Z"));
}

TEST(StampedLocalDays, ScreensShowTheLocalDayOfAUtcMoment)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");

    LotHistoryEntry event;
    event.date = justAfterMidnightOfTheFirstOfJune();
    EXPECT_EQ(lothistory::dateText(event).toStdString(), uiIsFrench() ? "01/06/2027" : "06/01/2027")
        << "the lot's history";

    Product product;
    product.batchManagement = true;
    Lot lot;
    lot.lotCode = QStringLiteral("L1");
    lot.durationDate = justAfterMidnightOfTheFirstOfJune();
    Stock stock;
    stock.totalBox = 1;
    lot.stocks = QList<Stock>{stock};
    const ProductStockDetail detail = ProductStockDetail::from(product, {lot});
    ASSERT_EQ(detail.rows.size(), 1);
    ASSERT_TRUE(detail.rows[0].expiry.has_value());
    EXPECT_EQ(detail.rows[0].expiry->toString(Qt::ISODate).toStdString(), "2027-06-01")
        << "the lot's use-by day in the stock detail";

    StatProductArrivalHistoryLine arrival;
    arrival.productCode = QStringLiteral("P1");
    arrival.entryDate = justAfterMidnightOfTheFirstOfJune();
    StatProductArrivalHistory history;
    StatProductArrivalHistoryGroup group;
    group.code = QStringLiteral("F1");
    group.lines = {arrival};
    history.historyGroups = {group};
    const QList<HistoryGroup> groups = historyGroupsOf(history);
    ASSERT_EQ(groups.size(), 1);
    ASSERT_EQ(groups[0].lines.size(), 1);
    EXPECT_EQ(groups[0].lines[0].date.toString(Qt::ISODate).toStdString(), "2027-06-01")
        << "the product's purchase history";
}

// A document delivered, or a return dated, just after midnight is shown on
// that day, and a back-order's date counts its days from it.
TEST(StampedLocalDays, DocumentDaysAreTheLocalDayOfAUtcMoment)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    const ZavoDateTime stamped = justAfterMidnightOfTheFirstOfJune();
    const auto slashed = [](const char *french, const char *english) {
        return uiIsFrench() ? french : english;
    };

    SaleRemainderViewInputs inputs;
    inputs.deliveryDate = stamped;
    EXPECT_EQ(SaleRemainderForm(inputs).dateAfter(7).toStdString(), slashed("08/06/2027", "06/08/2027"))
        << "the back-order form's date";

    EXPECT_EQ(supply_panels::documentDay(stamped), QDate(2027, 6, 1)) << "the supply tracking's day";
    SaleHistory sale;
    sale.deliveryDate = stamped;
    EXPECT_EQ(supply_panels::salesRowTexts(sale, SupplyInputFormatters::fromDecimals(0, 0, 3, 2))
                  .value(0)
                  .toStdString(),
              "01/06/2027")
        << "the customer's earlier sales";

    EXPECT_EQ(DepositReturnListPage::formatDate(stamped).toStdString(), "01/06/2027")
        << "the crate returns' list";

    FileInformation file;
    file.createDate = stamped;
    EXPECT_EQ(AttachmentRow::subtitleLines(file, false).value(1).toStdString(),
              uiIsFrench() ? "Créé le : 01/06/2027" : "Created on: 6/1/2027")
        << "an attachment's creation";

    EXPECT_EQ(ArrivalFunctionHelper::lastInventoryWarningDetail(stamped, stamped).toStdString(),
              "La date de dernière prise en compte dans un inventaire est 00:30 01/06/2027"
              " alors que la date de livraison prévue est 00:30 01/06/2027."
              " Le modification de cette ligne n'impactera pas le stock")
        << "the warning of a line counted in an inventory";
}

// A date field given the moment (a lot made at half past midnight) shows its
// local day and opens its calendar on it, and gives the same moment back.
TEST(StampedLocalDays, ADateFieldShowsTheLocalDayOfAUtcMoment)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    const QDateTime stamped = justAfterMidnightOfTheFirstOfJune().toQDateTime();
    ASSERT_EQ(stamped.timeSpec(), Qt::UTC);
    for (const bool initial : {true, false}) {
        SCOPED_TRACE(initial ? "initial date" : "value");
        ZavoDateFormField field;
        if (initial)
            field.setInitialDate(stamped);
        else
            field.setValue(stamped);
        EXPECT_EQ(field.text().toStdString(), "01/06/2027");
        ASSERT_TRUE(field.date());
        EXPECT_EQ(*field.date(), stamped) << "the same moment";
        EXPECT_EQ(field.date()->timeSpec(), Qt::UTC) << "given back as it was given";
        field.openCalendar();
        ASSERT_NE(field.calendarOverlay(), nullptr);
        EXPECT_EQ(field.calendarOverlay()->calendar()->selectedDate(), QDate(2027, 6, 1));
    }
}

// A date or moment as the server may give back one the client wrote as a
// local time, and the day in Paris it is on.
struct GivenBack
{
    const char *text;
    QDate localDay;
};

const GivenBack kGivenBack[] = {
    {"2027-03-27T22:30:00.000Z", QDate(2027, 3, 27)}, // 23:30, winter time
    {"2027-03-27T23:30:00Z", QDate(2027, 3, 28)},     // 00:30 on the night of the spring change
    {"2027-03-28T21:30:00.000Z", QDate(2027, 3, 28)}, // 23:30, summer time: the 23-hour day
    {"2027-03-28T22:30:00.000000Z", QDate(2027, 3, 29)},
    {"2027-10-30T22:30:00.000Z", QDate(2027, 10, 31)}, // 00:30 on the night of the autumn change
    {"2027-10-31T22:30:00.000Z", QDate(2027, 10, 31)}, // 23:30, winter time: the 25-hour day
    {"2027-10-31T23:30:00.000Z", QDate(2027, 11, 1)},
    {"2027-03-28T00:30:00.000+01:00", QDate(2027, 3, 28)},
    {"2027-03-28T00:30:00.000", QDate(2027, 3, 28)}, // a local reading keeps its day
    {"2027-03-28", QDate(2027, 3, 28)},
};

class LocalDaysOfWrittenDates : public ::testing::Test
{
protected:
    const zavo::test::TimeZoneGuard paris{"Europe/Paris"};
    const ScopedClientClock clock{QDateTime(QDate(2027, 3, 22), QTime(10, 0))};
};

TEST_F(LocalDaysOfWrittenDates, SheetsAndListsShowTheLocalDay)
{
    for (const GivenBack &given : kGivenBack) {
        SCOPED_TRACE(given.text);
        const ZavoDateTime date = *ZavoDateTime::parse(QString::fromLatin1(given.text));
        const QString slashed = given.localDay.toString(QStringLiteral("dd/MM/yyyy"));

        TaxRate rate;
        rate.startDate = date;
        EXPECT_EQ(TaxTaxDetailPage::rateCells(rate).value(2).text.toStdString(), slashed.toStdString()) << "a tax rate's start";

        TariffConditionalPrice condition;
        condition.validFrom = date;
        condition.validTo = date;
        const QLocale locale = uiIsFrench() ? QLocale(QLocale::French) : QLocale(QLocale::English);
        const QString written = locale.toString(given.localDay, QStringLiteral("d MMM yyyy"));
        const QStringList texts = TariffConditionalListModal::rowTexts(condition);
        EXPECT_EQ(texts.value(texts.size() - 2).toStdString(), written.toStdString()) << "a conditional price's first day";
        EXPECT_EQ(texts.value(texts.size() - 1).toStdString(), written.toStdString()) << "a conditional price's last day";

        QWidget window;
        auto *page = new ProductDashboardPage(
            [date] {
                ZavoResponseDTO<DashboardProduct> answer;
                DashboardProduct figures;
                figures.lastInventoryDate = date;
                answer.response = figures;
                return QtFuture::makeReadyFuture(answer);
            },
            &window);
        window.show();
        ASSERT_TRUE(test::waitUntil([&] { return page->dashboard().has_value(); }));
        const auto *label = page->findChild<QLabel *>(QStringLiteral("productDashboardLastInventory"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), slashed.toStdString()) << "the product dashboard's last inventory";
    }
}

// A delegation opened again shows the local days it was saved with, its
// start kept as the UTC moment of the local midnight before it among them.
TEST_F(LocalDaysOfWrittenDates, ADelegationShowsItsLocalDays)
{
    for (const GivenBack &given : kGivenBack) {
        SCOPED_TRACE(given.text);
        RepresentativeDelegation delegation;
        delegation.id = 4;
        delegation.startDate = *ZavoDateTime::parse(QString::fromLatin1(given.text));
        delegation.endDate = delegation.startDate;
        RepresentativeDelegationManagementView view(delegation, {});
        const std::string slashed = given.localDay.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
        EXPECT_EQ(view.startField()->text().toStdString(), slashed) << "its start";
        EXPECT_EQ(view.endField()->text().toStdString(), slashed) << "its end";
    }
}

// The lot's exits searched by a day find the lines of that local day.
TEST_F(LocalDaysOfWrittenDates, TheLotHistorySearchFindsTheLocalDay)
{
    for (const GivenBack &given : kGivenBack) {
        SCOPED_TRACE(given.text);
        LotHistoryEntry exit;
        exit.date = *ZavoDateTime::parse(QString::fromLatin1(given.text));
        EXPECT_TRUE(lothistory::matchesSearch(exit, given.localDay.toString(Qt::ISODate)));
        for (const int days : {-1, 1})
            EXPECT_FALSE(lothistory::matchesSearch(exit, given.localDay.addDays(days).toString(Qt::ISODate)))
                << days << " day(s) from its own";
        EXPECT_EQ(lothistory::dateText(exit).toStdString(),
                  given.localDay.toString(uiIsFrench() ? u"dd/MM/yyyy" : u"MM/dd/yyyy").toStdString());
    }
    LotHistoryEntry evening;
    evening.date = *ZavoDateTime::parse(QStringLiteral("2027-10-31T22:30:00.000Z"));
    EXPECT_TRUE(lothistory::matchesSearch(evening, QStringLiteral("2027-10-31 23:30:00.000")))
        << "the local time of day";
}

} // namespace
} // namespace zavo
