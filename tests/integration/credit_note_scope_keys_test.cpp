// A sale's credit note made from the keyboard: "Avoir partiel" reached by Tab
// and taken by Space shows the sale's lines, one ticked by Down and Enter is
// the one credited, and "Avoir total" taken by Space again credits the whole
// sale, as the cards' clicks do.
#include "clerk_pages_walk.h"
#include "components/data_list/zavo_data_list.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "helpers/dialog_helper.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_credit_note_view.h"

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kCreditedSale = 6; // a confirmed delivery note of C0010

class CreditNoteScopeKeys : public AdminClerkWalkTest
{
protected:
    SaleNewCreditNoteView *openNote()
    {
        SaleHeader sale;
        sale.id = kCreditedSale;
        router()->push(QStringLiteral("/sale/detail"), sale);
        SaleDetailPage *page = nullptr;
        if (!waitUntil(
                [&] { return (page = current<SaleDetailPage>()) && !page->isLoading() && atRest(); },
                10s))
            return nullptr;
        SaleNewCreditNoteView::showFromSale(page, kCreditedSale);
        SaleNewCreditNoteView *note = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] { return (note = window->findChild<SaleNewCreditNoteView *>()) && atRest(); }, 10s))
            << "not so within 10 s";
        return note;
    }
    // Tab pressed until the focus is in `stop`: true when it got there.
    static bool tabTo(QWidget *stop, Qt::Key key = Qt::Key_Tab)
    {
        for (int presses = 0; presses < 40; ++presses) {
            if (QApplication::focusWidget() == stop
                || stop->isAncestorOf(QApplication::focusWidget()))
                return true;
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
        }
        return false;
    }
};

TEST_F(CreditNoteScopeKeys, ThePartialScopeIsTakenAndLeftByTheKeys)
{
    SaleNewCreditNoteView *note = openNote();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(tabTo(note->partialScopeButton())) << "\"Avoir partiel\" is no stop of Tab";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_NE(note->lineList(), nullptr) << "\"Avoir partiel\" not taken by Space";
    ASSERT_TRUE(waitUntil([&] { return note->lineList()->items().size() >= 2 && atRest(); }, 10s));
    const qint64 first = note->lineList()->items().first().item.id;
    ASSERT_TRUE(tabTo(note->lineList()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(note->fromSaleBody().detailIds, QList<qint64>{first});

    ASSERT_TRUE(tabTo(note->totalScopeButton(), Qt::Key_Backtab))
        << "\"Avoir total\" is no stop of Tab";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(note->lineList(), nullptr) << "the lines are still shown";
    EXPECT_FALSE(note->fromSaleBody().detailIds.has_value()) << "a total credit note names no line";
    DialogHelper::close(note);
}

} // namespace
} // namespace zavo::testing
