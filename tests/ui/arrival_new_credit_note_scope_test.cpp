// A supplier credit note made from a purchase document: the whole document
// unless lines are chosen, "Valider" waiting for a reason, a date and, for a
// partial credit note, a ticked line; ticks left in the list do not count once
// the scope is back to the whole document.
#include "pages/arrival/arrival_new_credit_note_view.h"
#include "theme/components/zavo_elevated_button.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

ArrivalDetail line(qint64 id)
{
    ArrivalDetail detail;
    detail.id = id;
    return detail;
}

TEST(ArrivalNewCreditNoteScope, TheLinesSentFollowTheScope)
{
    ArrivalNewCreditNoteView view(77);
    ASSERT_TRUE(view.fromDocument());
    EXPECT_FALSE(view.canConfirm());
    ValueItem reason;
    reason.id = 5;
    view.setReason(reason);
    view.setDate(QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    // The whole document needs no supplier and no line.
    EXPECT_TRUE(view.canConfirm());
    ArrivalNewCreditNoteFromSale whole = view.fromDocumentBody();
    EXPECT_EQ(whole.headerId, 77);
    EXPECT_EQ(whole.creditNoteType, "PRICE");
    EXPECT_EQ(whole.creditNoteReason, 5);
    EXPECT_FALSE(whole.detailIds);

    view.setPartial(true);
    ASSERT_NE(view.lineList(), nullptr);
    EXPECT_FALSE(view.canConfirm());
    EXPECT_FALSE(view.confirmButton()->isEnabled());
    view.lineList()->setSelectedItems({line(11), line(13)});
    EXPECT_TRUE(view.canConfirm());
    EXPECT_EQ(view.fromDocumentBody().detailIds, (QList<qint64>{11, 13}));

    view.setPartial(false);
    EXPECT_FALSE(view.fromDocumentBody().detailIds);
    EXPECT_TRUE(view.canConfirm());
}

TEST(ArrivalNewCreditNoteScope, ABlankCreditNoteStillNeedsItsSupplier)
{
    ArrivalNewCreditNoteView view;
    ValueItem reason;
    reason.id = 5;
    view.setReason(reason);
    view.setDate(QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    EXPECT_FALSE(view.canConfirm());
    view.setSupplierId(9);
    EXPECT_TRUE(view.canConfirm());
    EXPECT_EQ(view.body().state, "O");
    EXPECT_EQ(view.totalScopeButton(), nullptr);
}

} // namespace
} // namespace zavo::test
