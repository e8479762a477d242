// The document dialogs' own rules, without a server: when the credit-note
// dialog may be confirmed and what it sends, and the delivery-day check of
// the change of customer.
#include "l10n/ui_language.h"
#include "models/customer/customer.h"
#include "models/customer/customer_address.h"
#include "models/customer/customer_delivery_day.h"
#include "pages/sale/sale_detail_view/change_customer/sale_change_customer_view.h"
#include "pages/sale/sale_new_credit_note_view.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Both credit-note tests use this reason, and its id 46 is what the bodies must carry: as
// creditNoteReasonId in the blank one, as creditNoteReason in the one made from a sale.
ValueItem qualityReason()
{
    ValueItem reason;
    reason.id = 46;
    reason.code = QStringLiteral("QUALITY");
    return reason;
}

TEST(SaleCreditNoteDialogRules, ABlankCreditNoteNeedsItsCustomerReasonAndDate)
{
    // Built without a sale id, the view is in blank mode: it has no scope choice, and the customer
    // becomes a third condition next to reason and date.
    SaleNewCreditNoteView view;
    EXPECT_FALSE(view.fromDocument());
    EXPECT_EQ(view.totalScopeButton(), nullptr) << "no scope for a blank credit note";
    EXPECT_EQ(view.creditNoteType(), "PRICE");
    // Reason and date go in before the customer, so the refusal that follows can only come from
    // the missing customer.
    view.setReason(qualityReason());
    view.setDate(QDate(2026, 12, 17).startOfDay());
    EXPECT_FALSE(view.canConfirm()) << "reason and date, no customer";
    view.setCustomerId(13);
    EXPECT_TRUE(view.canConfirm());
    // The kind starts as PRICE and is switched before the body is read, so RETURN in the body
    // shows that blankBody() takes the view's current choice.
    view.setReturnKind(true);
    const SaleCreditNoteCreate body = view.blankBody();
    EXPECT_EQ(body.customerId, 13);
    EXPECT_EQ(body.creditNoteType, "RETURN");
    EXPECT_EQ(body.creditNoteReasonId, 46);
    EXPECT_EQ(body.state, "O");
    EXPECT_FALSE(body.documentLanguageIdentifier.has_value());
    EXPECT_EQ(body.deliveryDate, ZavoDateTime::fromQDateTime(QDate(2026, 12, 17).startOfDay()));
    // Taking the customer away after a valid state shows that canConfirm() follows the present
    // fields and does not remember an earlier yes.
    view.setCustomerId(std::nullopt);
    EXPECT_FALSE(view.canConfirm()) << "a cleared customer";
}

TEST(SaleCreditNoteDialogRules, FromASaleTheWholeSaleNeedsOnlyReasonAndDate)
{
    // The constructor argument is the sale's id. It comes back as headerId 31 in the body, and no
    // customer selector is built.
    SaleNewCreditNoteView view(31);
    ASSERT_TRUE(view.fromDocument());
    EXPECT_EQ(view.customerSelector(), nullptr);
    ASSERT_NE(view.totalScopeButton(), nullptr);
    EXPECT_FALSE(view.isPartial());
    EXPECT_FALSE(view.canConfirm()) << "no reason, no date";
    view.setReason(qualityReason());
    EXPECT_FALSE(view.canConfirm()) << "no date yet";
    view.setDate(QDate(2026, 12, 17).startOfDay());
    EXPECT_TRUE(view.canConfirm());
    const SaleNewCreditNoteFromSale body = view.fromSaleBody();
    EXPECT_EQ(body.headerId, 31);
    EXPECT_EQ(body.creditNoteType, "PRICE");
    EXPECT_EQ(body.creditNoteReason, 46);
    // An absent list stands for the whole sale; it is not the same value as a list that is present
    // but empty.
    EXPECT_FALSE(body.detailIds.has_value()) << "the server credits every line";
}

// The position in the list becomes the day number, with Sunday as 0. A short list leaves the later
// weekdays without a rule: two entries cover Sunday and Monday, so a Wednesday, day 3, finds
// nothing.
CustomerAddress addressWith(const QStringList &week)
{
    CustomerAddress address;
    address.mainAddress = true;
    for (int day = 0; day < week.size(); ++day) {
        CustomerDeliveryDay rule;
        rule.day = day;
        rule.value = week[day];
        address.deliveryDays << rule;
    }
    return address;
}

TEST(SaleChangeCustomerRules, OnlyADeliveredWeekdayIsDeliverable)
{
    // Sunday closed, Monday to Friday delivered, Saturday open but not delivered.
    const CustomerAddress address = addressWith(
        {"NO", "DELIVER", "DELIVER", "DELIVER", "DELIVER", "DELIVER", "NOT_DELIVER"});
    struct Case
    {
        QDate date;
        bool deliverable;
    };
    const Case cases[] = {
        {QDate(2026, 12, 20), false}, // Sunday
        {QDate(2026, 12, 21), true},  // Monday
        {QDate(2026, 12, 25), true},  // Friday
        {QDate(2026, 12, 26), false}, // Saturday
    };
    // The date is printed with a failure because the expectation line is the same for all four
    // cases.
    for (const Case &c : cases)
        EXPECT_EQ(SaleChangeCustomerView::isDeliverable(address, c.date), c.deliverable)
            << c.date.toString(Qt::ISODate).toStdString();
    // A weekday without a rule is not delivered.
    EXPECT_FALSE(SaleChangeCustomerView::isDeliverable(addressWith({"DELIVER", "DELIVER"}),
                                                       QDate(2026, 12, 23)));
}

} // namespace
} // namespace zavo
