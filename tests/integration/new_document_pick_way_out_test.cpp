// The new sale and new purchase pickers, and the blank credit notes of both,
// left while the document they create travels, the server answering 900 ms
// late: Escape, or a click beside the dialog, waits for the answer, nothing
// asked meanwhile. A document created opens in its editor as after any pick;
// a refused one is told, then the picker goes as asked and the credit note
// asks "Quitter sans sauvegarder ?", whose "Annuler" keeps it as filled.
#include "components/data_list/zavo_data_list.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "creation_way_out_walk.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/sale_function_helper.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_new_credit_note_view.h"
#include "pages/arrival/arrival_new_view.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "pages/sale/sale_new_view.h"
#include "pages/supplier/supplier_list_modal.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace new_document_pick_way_out {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// One of the twin pickers: how it opens, how its first partner is picked
// once its list is read (that partner's id), and the partner of the
// document its editor shows (0 while none is shown).
struct PartnerPicker
{
    const char *name;
    // Given to answerLate() to name the creation request whose answer is held back or refused.
    const char *creation;
    std::function<void(QWidget *)> open;
    std::function<qint64(ModalLayer *)> pickFirst;
    std::function<qint64(QWidget *)> editorPartner;
};

template<class View, class Partner>
qint64 pickFirstOf(ModalLayer *layer,
                   auto(View::*list)() const,
                   void (View::*press)(const Partner &))
{
    // The two views name their list and their press handler differently; the member pointers let
    // one body serve both, with View and Partner deduced from them.
    View *view = nullptr;
    const bool read = waitUntil(
        [&] {
            // The view, its data list and its first rows arrive at different moments, so all three
            // are checked at each poll.
            view = layer->findChild<View *>();
            return view && (view->*list)()->dataList()
                   && !(view->*list)()->dataList()->items().isEmpty();
        },
        10s);
    if (!read)
        return 0;
    // The partner is copied before the press, because the press starts the creation and may change
    // the list. The id returned then does not depend on the list still being there.
    const Partner first = (view->*list)()->dataList()->items().first().item;
    (view->*press)(first);
    return first.id;
}

const PartnerPicker kPickers[] = {
    {"sale",
     "/Sale/New",
     [](QWidget *page) { SaleFunctionHelper::newOrder(page, OrderStatusEnum::ordered); },
     [](ModalLayer *layer) {
         return pickFirstOf(layer, &SaleNewView::customerList, &SaleNewView::onCustomerPressed);
     },
     [](QWidget *window) -> qint64 {
         // Until the page is visible, loaded and holding its document this gives 0, so a caller
         // polling for a partner's id simply keeps waiting.
         auto *page = window->findChild<SaleDetailPage *>();
         if (!page || !page->isVisible() || page->isLoading() || !page->provider().object())
             return 0;
         return page->provider().object()->customerId;
     }},
    {"arrival",
     "/Arrival/New",
     [](QWidget *page) { ArrivalFunctionHelper::newOrder(page, OrderStatusEnum::confirmed); },
     [](ModalLayer *layer) {
         return pickFirstOf(layer,
                            &ArrivalNewView::supplierList,
                            &ArrivalNewView::onSupplierPressed);
     },
     [](QWidget *window) -> qint64 {
         auto *page = window->findChild<ArrivalDetailPage *>();
         if (!page || !page->isVisible() || page->isLoading() || !page->notifier().object())
             return 0;
         return page->notifier().object()->supplierId;
     }},
};

class NewDocumentPickWayOut : public SignedInCreationWayOutWalk<PartnerPicker>
{
protected:
    // Both pickers are walked as the operator, not as an administrator.
    QString login() const override { return QStringLiteral("operator"); }
};

TEST_P(NewDocumentPickWayOut, TheDocumentOnItsWayIsOpenedOrItsRefusalTold)
{
    const PartnerPicker &picker = subject();
    const bool refused = this->refused();
    picker.open(router()->currentPage());
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s));
    // The dialog may be deleted while the event loop runs in the waits below. QPointer then turns
    // null, which is why the checks accept either a null or a closed layer as gone.
    const QPointer<ModalLayer> layer(topDialog());
    // Must come before the pick, as the pick itself sends the creation request.
    answerLate(QString::fromLatin1(picker.creation), refused);
    const qint64 partner = picker.pickFirst(layer);
    ASSERT_NE(partner, 0) << "the partner list was not read";
    leave(layer);
    // 300 ms is well inside the 900 ms the answer takes, so about 600 ms remain when the picker is
    // checked. A pause longer than the delay would find it rightly gone.
    zavo::test::processEventsFor(300ms);
    EXPECT_TRUE(layer && !layer->isClosed())
        << "the picker went with its document still on its way";
    EXPECT_FALSE(quitQuestionOnTop());
    if (refused) {
        EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
        EXPECT_TRUE(waitUntil([&] { return !layer || layer->isClosed(); }, 10s))
            << "the picker stayed after the refusal it was left behind";
        // A refused creation must leave no editor showing a document.
        EXPECT_EQ(picker.editorPartner(window.get()), 0);
        return;
    }
    // Comparing ids, not just waiting for an editor, ties the document opened to the partner that
    // was picked.
    EXPECT_TRUE(waitUntil([&] { return picker.editorPartner(window.get()) == partner; }, 10s))
        << "the document created is not opened";
    EXPECT_TRUE(!layer || layer->isClosed());
}

INSTANTIATE_TEST_SUITE_P(Pickers,
                         NewDocumentPickWayOut,
                         ::testing::ValuesIn(eachWayOut(kPickers)),
                         wayOutName<PartnerPicker>);

// A blank credit note of either side: how it opens, and its partner chosen,
// reason and date typed, the partner's id given once "Valider" is enabled
// (0 when it never is).
struct BlankCreditNote
{
    const char *name;
    const char *creation;
    std::function<void(QWidget *)> open;
    std::function<qint64(ModalLayer *)> fill;
    std::function<qint64(QWidget *)> editorPartner;
};

// fillCreditNote() is public and static because the table below calls it from lambdas outside the
// class, before any fixture exists.
class BlankCreditNoteWayOut : public SignedInCreationWayOutWalk<BlankCreditNote>
{
public:
    // The form filled and "Valider" pressed; the partner's id, 0 when the
    // form could not be filled.
    template<class View>
    static qint64 fillCreditNote(ModalLayer *layer,
                                 const QString &partnerCode,
                                 auto selectorOf,
                                 auto partnerOf)
    {
        View *note = nullptr;
        if (!waitUntil([&] { return (note = layer->findChild<View *>()) != nullptr; }, 10s))
            return 0;
        // The two forms name their selector and its partner differently, so the caller passes both
        // accessors.
        auto *selector = selectorOf(note);
        typeAndEnter(selector->field(), partnerCode);
        // The typed code is looked up before it becomes a partner; the form is filled further only
        // once the selector holds one.
        if (!waitUntil([&] { return partnerOf(selector).has_value(); }, 10s))
            return 0;
        pick(note->reasonField(), QStringLiteral("QUALITY"));
        ZavoLineEdit *date = note->dateField()->lineEdit();
        date->setFocus();
        // The date is typed as six digits, 5 March 2031 being "050331", and Tab then leaves the
        // field so that it takes the entry. Today comes from the application's clock.
        QTest::keyClicks(date, ClientClock::today().toString("ddMMyy"));
        QTest::keyClick(date, Qt::Key_Tab);
        // An enabled button shows that the form accepted all its entries; a click on a disabled
        // one would do nothing.
        if (!waitUntil([&] { return note->confirmButton()->isEnabled(); }))
            return 0;
        click(note->confirmButton());
        // Read after the press, while the form is still there: the answer is held back. The
        // optional is known to be filled from the wait above.
        return partnerOf(selector)->id;
    }
};

// Copies editorPartner out of kPickers, so that table must stay defined above this one: within a
// file such objects are initialized in order of definition. The indexes also rely on its order,
// sale first and arrival second.
const BlankCreditNote kCreditNotes[] = {
    {"sale",
     "/Sale/NewCreditNote",
     [](QWidget *page) { SaleFunctionHelper::newCreditNote(page); },
     [](ModalLayer *layer) {
         // The view type is spelled out because it appears in no parameter and cannot be deduced.
         return BlankCreditNoteWayOut::fillCreditNote<SaleNewCreditNoteView>(
             layer,
             QStringLiteral("C0001"),
             [](SaleNewCreditNoteView *note) { return note->customerSelector(); },
             [](ZavoCustomerSelector *selector) { return selector->customer(); });
     },
     kPickers[0].editorPartner},
    {"arrival",
     "/Arrival/NewCreditNote",
     [](QWidget *page) { ArrivalFunctionHelper::newCreditNote(page); },
     [](ModalLayer *layer) {
         return BlankCreditNoteWayOut::fillCreditNote<ArrivalNewCreditNoteView>(
             layer,
             QStringLiteral("F0009"),
             [](ArrivalNewCreditNoteView *note) { return note->supplierSelector(); },
             [](ZavoSupplierSelector *selector) { return selector->supplier(); });
     },
     kPickers[1].editorPartner},
};

TEST_P(BlankCreditNoteWayOut, TheCreditNoteOnItsWayIsOpenedOrItsRefusalToldBeforeTheQuestion)
{
    const BlankCreditNote &note = subject();
    const bool refused = this->refused();
    note.open(router()->currentPage());
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s));
    const QPointer<ModalLayer> layer(topDialog());
    // Set before the form is filled, since fill() ends by pressing the confirm button.
    answerLate(QString::fromLatin1(note.creation), refused);
    const qint64 partner = note.fill(layer);
    ASSERT_NE(partner, 0) << "the form was not filled";
    leave(layer);
    zavo::test::processEventsFor(300ms);
    // Checked 300 ms into the 900 ms delay: the way out has been asked for, yet the question must
    // wait for the answer.
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit while the credit note travels";
    EXPECT_TRUE(layer && !layer->isClosed()) << "the form went with its credit note on its way";
    if (refused) {
        EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
        // Unlike the pickers, which close after a refusal, this form holds typed entries that
        // would be lost, so the question follows.
        ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 10s))
            << "no question once the refusal was told";
        answerQuestion(false);
        // The question has to be gone first, so that the next check sees the form as the answer
        // left it.
        ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
        EXPECT_TRUE(layer && !layer->isClosed()) << "\"Annuler\" let the form go";
        EXPECT_EQ(note.editorPartner(window.get()), 0);
        return;
    }
    EXPECT_TRUE(waitUntil([&] { return note.editorPartner(window.get()) == partner; }, 10s))
        << "the credit note created is not opened";
    // Once stored, the entries are no longer at risk, so the way out asked for earlier must not
    // bring up the question.
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit once the credit note was stored";
}

INSTANTIATE_TEST_SUITE_P(CreditNotes,
                         BlankCreditNoteWayOut,
                         ::testing::ValuesIn(eachWayOut(kCreditNotes)),
                         wayOutName<BlankCreditNote>);

} // namespace new_document_pick_way_out
} // namespace zavo::testing
