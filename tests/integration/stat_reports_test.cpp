// The fixed statistics reports read by the client's service from the local
// server: every answer decodes strictly, and two invoiced sales of a new
// customer raise its ranking, family and month figures by their amounts.
#include "integration_fixture.h"
#include "models/customer/customer.h"
#include "models/statistic/stat_enums.h"
#include "services/customer/customer_service.h"
#include "services/sale/sale_service.h"
#include "services/stat/stat_service.h"

#include <QDate>

#include <cmath>

namespace zavo::testing {
namespace {

// Creates a customer in a signed-in session, sells and invoices to it twice, then compares the
// statistics reports with the totals stored on those sales. The new customer's id leads to its
// code, both go into each sale, and the amounts that come back are the expected figures. The
// family report can hold other customers' sales, so it is read before and after, while the ranking
// and monthly figures are looked up by customer id. A separate test checks only that the reports
// answer and have the right shape. The helpers signal failure by a failed EXPECT and a zero.
class StatReportsServerTest : public SignedInServerTest
{
protected:
    // Returns 0 when the creation is refused, because an ASSERT macro cannot be used in a function
    // that returns a value; the caller has to stop on a zero id.
    qint64 newCustomer(qint64 familyId)
    {
        CustomerCreate wizard = CustomerCreate::create();
        wizard.code = QStringLiteral("<AUTO>");
        wizard.accountingAccount = QStringLiteral("<AUTO>");
        wizard.depositAccountingAccount = QStringLiteral("<AUTO>");
        wizard.vatApplianceId = 83;
        wizard.companyName = "Maison des Statistiques";
        wizard.address1 = "1 rue des Halles";
        wizard.zipcode = "69001";
        wizard.city = "Lyon";
        wizard.countryId = 1;
        wizard.familyId = familyId;
        wizard.contact.firstname = "Anne";
        wizard.contact.lastname = "Leroy";
        wizard.contact.phone = "0478000001";
        wizard.contact.email = "anne@maison.fr";
        const auto created = awaited(CustomerService::createCustomer(wizard.forCreation()));
        EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
        return created.response ? created.response->id : 0;
    }

    // A note delivered and invoiced today; its amount excluding VAT.
    double invoicedSale(qint64 customerId, const QString &customerCode)
    {
        // One date serves for both delivery and invoice, so the amounts fall in the month that the
        // comparative report is later read for.
        const QDate today = ClientClock::today();
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = customerId;
        body.desiredDeliveryDate = ZavoDateTime::local(today.year(), today.month(), today.day());
        const auto sale = awaited(SaleService::createSale(body));
        EXPECT_TRUE(sale.response) << sale.getErrorMessage().toStdString();
        // Every later step needs the header's id, so a refused sale ends here with 0 instead of
        // dereferencing an empty response.
        if (!sale.response)
            return 0;
        NewSaleDetail line;
        line.headerId = sale.response->id;
        line.productId = 25;
        line.status = QStringLiteral("N");
        line.box = 1;
        line.weight = 10;
        line.priceEntry = 2;
        line.entryMode = QStringLiteral("UNIT");
        // The line goes in before the confirmation, so that the sale already carries an amount
        // when it is confirmed and then invoiced.
        EXPECT_TRUE(awaited(SaleService::createSaleDetail(line)).response);
        EXPECT_TRUE(awaited(SaleService::confirmSale(sale.response->id)).response);
        SaleInvoiceParameters invoicing;
        // The sale's own id is passed as the delivery note's id, so nothing has to be looked up
        // between confirming and invoicing.
        invoicing.deliveryNotesIds = {sale.response->id};
        invoicing.customerCode = customerCode;
        invoicing.invoiceDate = body.desiredDeliveryDate;
        const auto invoices = awaited(SaleService::createSaleInvoice(invoicing));
        EXPECT_TRUE(invoices.response) << invoices.getErrorMessage().toStdString();
        // The total is read back instead of being worked out from weight 10 and price 2, which
        // makes the server's own figure the expected one. A missing total counts as 0.
        const auto stored = awaited(SaleService::getSale(sale.response->id));
        return stored.response ? stored.response->totalAmountLines.value_or(0) : 0;
    }
};

// Sums the details of each entry that carries the family's id, so a family split over several
// entries is counted in full and an absent one gives 0.
double familyTotal(const StatCustomerSellsByFamily &report, qint64 familyId)
{
    double total = 0;
    for (const auto &family : report.sellsByFamilies)
        if (family.customerFamilyId == familyId)
            for (const auto &detail : family.details)
                total += detail.amountExcludingTax;
    return total;
}

TEST_F(StatReportsServerTest, EveryReportDecodesFromTheDemoFolder)
{
    const auto march = ZavoDateTime::local(2026, 1, 1);
    EXPECT_TRUE(awaited(StatService::getCustomerSellsByFamilies(march, std::nullopt)).response);
    EXPECT_TRUE(awaited(StatService::getProductSellsByFamily(std::nullopt, std::nullopt)).response);
    const auto products = awaited(StatService::getProductPalmares(15));
    ASSERT_TRUE(products.response) << causeCode(products).toStdString();
    // The 15 is an upper bound: a folder with fewer products sold still passes.
    EXPECT_LE(products.response->products.size(), 15);
    const StatSaleHistory body{std::nullopt, std::nullopt, groupingCode(StatHistoryGroupingModeEnum::partner)};
    const auto sales = awaited(StatService::getProductSaleHistory(body));
    ASSERT_TRUE(sales.response) << causeCode(sales).toStdString();
    EXPECT_EQ(sales.response->groupingMode, "PARTNER");
    EXPECT_TRUE(awaited(StatService::getProductArrivalHistory(body)).response);
    for (const char *type : {"C", "S"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(awaited(StatService::getThirdPartyPalmares(type, 10)).response);
        const auto years = awaited(StatService::getThirdPartyComparativeNN1(type));
        ASSERT_TRUE(years.response);
        // Twelve months are required even for a year still under way; the next test relies on this
        // when it picks a month by its index.
        for (const auto &item : years.response->items)
            EXPECT_EQ(item.currentYear.months.size(), 12);
        EXPECT_TRUE(awaited(StatService::getThirdPartyFidelity(type, 3, 2026, false)).response);
    }
}

TEST_F(StatReportsServerTest, TwoInvoicedSalesRaiseTheNewCustomersFigures)
{
    const qint64 familyId = 17;
    // The baseline has to be read before the sales exist, otherwise their amounts would cancel out
    // in the difference below.
    const auto familiesBefore = awaited(StatService::getCustomerSellsByFamilies(std::nullopt, std::nullopt));
    ASSERT_TRUE(familiesBefore.response);
    const qint64 customerId = newCustomer(familyId);
    ASSERT_GT(customerId, 0);
    const auto customer = awaited(CustomerService::getCustomerById(customerId));
    ASSERT_TRUE(customer.response);
    const double amount = invoicedSale(customerId, customer.response->code)
                          + invoicedSale(customerId, customer.response->code);
    // Without this check an amount of 0 would match a customer missing from the ranking, since the
    // figures looked up below also start at 0.
    ASSERT_GT(amount, 0);

    // The limit is large so that a new customer with two small sales is not cut off by bigger
    // ones.
    const auto ranking = awaited(StatService::getThirdPartyPalmares("C", 1000));
    ASSERT_TRUE(ranking.response);
    double ranked = 0;
    for (const auto &item : ranking.response->topThirdPartys)
        if (item.thirdPartyId == customerId)
            ranked = item.totalAmount;
    EXPECT_NEAR(ranked, amount, 0.005);

    const auto familiesAfter = awaited(StatService::getCustomerSellsByFamilies(std::nullopt, std::nullopt));
    ASSERT_TRUE(familiesAfter.response);
    // Only the growth is compared. If the family stood at 500.00 and the two sales came to 40.00,
    // the second reading must be close to 540.00.
    EXPECT_NEAR(familyTotal(*familiesAfter.response, familyId) - familyTotal(*familiesBefore.response, familyId),
                amount,
                0.011);

    const auto years = awaited(StatService::getThirdPartyComparativeNN1("C"));
    ASSERT_TRUE(years.response);
    // Months count from 1 in the date but from 0 in the list, so March, month 3, is read at index
    // 2.
    const auto month = static_cast<qsizetype>(ClientClock::today().month() - 1);
    double monthly = 0;
    for (const auto &item : years.response->items)
        if (item.thirdPartyId == customerId)
            monthly = item.currentYear.months.value(month);
    EXPECT_NEAR(monthly, amount, 0.005);
}

} // namespace
} // namespace zavo::testing
