// The sales side as a new user meets it against the demo folder, keyboard
// first: a credit note found in the sales list by its number typed, Down and
// Enter; "Faire un avoir" with its reason taken from F4's list by the code
// typed, Down and Enter, then Enter in the date creating it; the focus back
// on "Actions" once a confirmation's message is closed; a discount over
// 100 % refused as it is typed in a line begun by F2.
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "sale_editor_walk.h"

#include <QLineEdit>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kOrderToConfirm = 3; // VE000253, an order of C0002
constexpr qint64 kNoteToCredit = 6;   // a confirmed delivery note of C0010, not invoiced
constexpr qint64 kQuoteToPrice = 1;   // VE000251, a quote of C0001
constexpr qint64 kQuoteToConvert = 2; // VE000252, a quote of C0003

class NewUserSaleWalk : public SaleEditorWalkTest
{
protected:
    void SetUp() override
    {
        SaleEditorWalkTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    }

    // The demo's latest credit notes, newest first.
    static QList<SaleHeader> creditNotes()
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = 50;
        filter.sortBy = {{"id", "DESC"}};
        const auto found = awaited(SaleService::getSales(filter));
        QList<SaleHeader> notes;
        if (found.response)
            for (const SaleHeader &sale : found.response->dataList)
                if (sale.header.startsWith(QLatin1String("AV")))
                    notes << sale;
        return notes;
    }

    ZavoDataListBase *shownList()
    {
        ZavoDataListBase *list = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                QWidget *page = router()->currentShellPage();
                list = page ? page->findChild<ZavoDataListBase *>() : nullptr;
                return list && list->isInitialized() && !list->isLoading();
            },
            15s))
            << "not so within 15 s";
        return list;
    }
};

TEST_F(NewUserSaleWalk, TheSalesListOpensTheCreditNoteTypedThenDownAndEnter)
{
    const QList<SaleHeader> notes = creditNotes();
    ASSERT_FALSE(notes.isEmpty()) << "the demo has credit notes";
    const QString wanted = notes.last().header;
    router()->push(QStringLiteral("/sale/list"));
    ZavoDataListBase *list = shownList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->searchBox(), nullptr);
    QLineEdit *search = list->searchBox()->lineEdit();
    search->setFocus();
    QTest::keyClicks(search, wanted);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    SaleDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            page = window->findChild<SaleDetailPage *>();
            return page && !page->isLoading() && page->provider().object();
        },
        15s));
    EXPECT_EQ(page->provider().object()->header, wanted);
}

TEST_F(NewUserSaleWalk, FaireUnAvoirTakesTheReasonTypedInF4sListAndEnterInTheDateCreatesIt)
{
    SaleDetailPage *page = open(kNoteToCredit);
    ASSERT_NE(page, nullptr);
    choose(page, QStringLiteral("Faire un avoir"));
    ASSERT_TRUE(waitDialog());
    SaleNewCreditNoteView *note = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (note = topDialog()->findChild<SaleNewCreditNoteView *>()); }));
    ZavoTextFormSelector *reason = note->reasonField();
    ASSERT_TRUE(waitUntil([reason] { return !reason->isLoading(); }, 10s));
    // "Valider" is the form's default: drawn filled, "Annuler" outlined.
    EXPECT_NE(note->confirmButton()->background(), note->cancelButton()->background());

    reason->codeField()->lineEdit()->setFocus();
    key(Qt::Key_F4);
    ZavoDataListBase *values = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            auto *picker = topDialog() ? topDialog()->findChild<ValueListSelectorPage *>()
                                       : nullptr;
            values = picker ? picker->findChild<ZavoDataListBase *>() : nullptr;
            return values && values->isInitialized() && !values->isLoading();
        },
        10s));
    ASSERT_TRUE(hasFocusIn(values->searchBox()));
    typeText(QStringLiteral("PRICE"));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([reason] { return reason->currentItem().has_value(); }, 10s));
    EXPECT_EQ(reason->currentItem()->code, "PRICE");
    EXPECT_EQ(reason->codeField()->text(), "PRICE");

    // The date typed, Enter: the form is complete, so Enter presses "Valider".
    ZavoLineEdit *date = note->dateField()->lineEdit();
    date->setFocus();
    typeText(ClientClock::today().toString(QStringLiteral("ddMMyy")));
    const qint64 newestBefore = creditNotes().value(0).id;
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [this] { return !topDialog() || !topDialog()->findChild<SaleNewCreditNoteView *>(); }, 15s))
        << "Enter in the date did not create the credit note";
    ASSERT_TRUE(waitUntil([&] { return creditNotes().value(0).id != newestBefore; }, 10s));
    const SaleHeader created = creditNotes().first();
    EXPECT_EQ(created.creditNoteType, QString("PRICE"));
}

// After an "Actions" entry and the message that ends it, the keys are back
// where the work goes on: on "Actions", one Enter away from the next step.
// By keyboard (Enter on "Actions", the arrows to "Confirm order", Enter) and
// by mouse with the focus in a header field (the quote converted, Enter
// taking the date offered), then Enter on the message's "OK". The lines the
// entry reads again answer late, once the message is closed, as on a busy
// server: their answer leaves the focus where it is.
TEST_F(NewUserSaleWalk, AfterAnActionsEntryAndItsMessageTheFocusIsBackOnActions)
{
    struct Way
    {
        const char *what;
        qint64 document;
        const char *entry;
        bool byKeys;
    };
    for (const Way &way : {Way{"by keyboard", kOrderToConfirm, "Confirm order", true},
                           Way{"by mouse", kQuoteToConvert, "Convert quote into order", false}}) {
        SCOPED_TRACE(way.what);
        SaleDetailPage *page = open(way.document);
        ASSERT_NE(page, nullptr);
        ZavoDataListBase *lineList = page->productView()->list();
        ASSERT_TRUE(
            waitUntil([lineList] { return lineList->isInitialized() && !lineList->isLoading(); },
                      10s));
        int linesAnswered = 0;
        QObject::connect(lineList, &ZavoDataListBase::loaded, lineList, [&linesAnswered] {
            ++linesAnswered;
        });
        admin("/_Test/Fault", R"({"path": "/Sale/Detail/Search", "delayMs": 2500, "count": 1})");
        if (way.byKeys) {
            page->actionsButton()->setFocus(Qt::TabFocusReason);
            key(Qt::Key_Return);
            ZavoActionMenu *menu = nullptr;
            ASSERT_TRUE(waitUntil(
                [&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; }));
            const int at = int(menuTitles(menu).indexOf(QString::fromLatin1(way.entry)));
            ASSERT_GE(at, 0);
            for (int i = 0; i < at; ++i) // from the first entry, current as it opens
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            page->generalView()->firstField()->lineEdit()->setFocus(Qt::TabFocusReason);
            choose(page, QString::fromLatin1(way.entry));
        }
        // Enter answers what the entry asks, then the message's "OK".
        bool messaged = false;
        for (int i = 0; i < 3 && !messaged; ++i) {
            ASSERT_TRUE(waitDialog());
            messaged = dialogText().contains(QStringLiteral("successfully"));
            key(Qt::Key_Return);
            if (!messaged)
                EXPECT_TRUE(waitUntil(
                    [this] { return dialogText().contains(QStringLiteral("successfully")); }, 10s))
                    << "not so within 10 s";
        }
        ASSERT_TRUE(messaged);
        ASSERT_TRUE(waitNoDialog());
        EXPECT_EQ(linesAnswered, 0) << "the lines were to answer once the message was closed";
        EXPECT_TRUE(waitUntil([page] { return page->actionsButton()->hasFocus(); }, 5s))
            << focusName();
        ASSERT_TRUE(waitUntil([&linesAnswered] { return linesAnswered > 0; }, 15s));
        QTest::qWait(100); // what the answer queued
        EXPECT_TRUE(page->actionsButton()->hasFocus())
            << "once the lines answered, " << focusName();
        router()->pop();
    }
}

// A discount over 100 % is refused in the line's field as it is typed: the
// line's total never shows what cannot be saved. The line is begun as a user
// does on a quote: F6 shows the lines, F2 starts a new one in the code input.
// The lines answer late, after F2 and the code typed: their answer leaves the
// new line where it is, instead of opening the first of them over it.
TEST_F(NewUserSaleWalk, ADiscountOver100PercentIsRefusedAsItIsTyped)
{
    // Long enough that a loaded machine types the code before the lines answer.
    // The page asks for its lines twice as it opens (the lines view and the
    // general view's first lines), in either order: both are held.
    admin("/_Test/Fault", R"({"path": "/Sale/Detail/Search", "delayMs": 6000, "count": 2})");
    SaleDetailPage *page = open(kQuoteToPrice);
    ASSERT_NE(page, nullptr);
    SaleProductView *lines = page->productView();
    SaleLinePanel *panel = lines->panel();
    ZavoDataListBase *lineList = lines->list();
    int linesAnswered = 0;
    QObject::connect(lineList, &ZavoDataListBase::loaded, lineList, [&linesAnswered] {
        ++linesAnswered;
    });
    page->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return hasFocusIn(lines); }, 5s)) << focusName();
    key(Qt::Key_F2);
    ASSERT_TRUE(waitUntil([&] { return hasFocusIn(panel->codeInput()); }, 5s)) << focusName();
    typeText(QStringLiteral("SAUM01"));
    ASSERT_EQ(linesAnswered, 0) << "the lines were to answer once the code was typed";
    ASSERT_TRUE(waitUntil([&linesAnswered] { return linesAnswered > 0; }, 15s));
    QTest::qWait(100); // what the answer queued
    ASSERT_TRUE(hasFocusIn(panel->codeInput())) << "once the lines answered, " << focusName();
    ASSERT_EQ(panel->codeInput()->text(), "SAUM01");

    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return lines->editor() != nullptr; }, 10s));
    auto *discount = qobject_cast<ZavoNumberForm *>(panel->inputOf(SaleLinePanelInput::discount));
    ASSERT_NE(discount, nullptr);
    ASSERT_TRUE(waitUntil([discount] { return discount->isEnabled(); }, 5s));
    discount->lineEdit()->setFocus();
    discount->lineEdit()->selectAll();
    typeText(QStringLiteral("150"));
    EXPECT_EQ(discount->text(), "15") << "the third digit would make 150 %";
    discount->lineEdit()->selectAll();
    typeText(QStringLiteral("100"));
    EXPECT_EQ(discount->text(), "100");
}

} // namespace
} // namespace zavo::testing
