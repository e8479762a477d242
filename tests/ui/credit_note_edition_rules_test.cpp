// The rules of the credit-note edition screen with requests the test answers:
// what "Valider" needs, what a pick and a reset change, the order of the run's
// requests and where it stops, and the texts of the run.
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_document_selectors.h"
#include "components/loading_overlay.h"
#include "pages/document_editor/rebilling/credit_note_edition_view.h"
#include "pages/document_editor/rebilling/document_duplication_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Each request is recorded and answered when the test says so.
struct FakeServer
{
    // One line of text per request, in the order sent, so a test can compare a whole run with a
    // list.
    QStringList calls;
    // Unanswered requests, oldest first. The promises are held by shared pointer because QPromise
    // can be moved but not copied, and they must outlive the call: a promise destroyed before it
    // finishes cancels its future.
    QList<std::shared_ptr<QPromise<std::optional<QString>>>> pending;

    // Records the call at once and returns a future that stays unfinished until answer() reaches
    // it. This lets a test look at the screen in the middle of a run.
    QFuture<std::optional<QString>> later(const QString &call)
    {
        calls << call;
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        pending << promise;
        return promise->future();
    }
    // Settles the oldest waiting request. A value is the number of the created document; nullopt
    // plays a failed request.
    void answer(std::optional<QString> value)
    {
        // The assertion leaves this helper only, not the calling test. It stops takeFirst from
        // running on an empty list when the view sent fewer requests than the test expects.
        ASSERT_FALSE(pending.isEmpty());
        auto promise = pending.takeFirst();
        promise->addResult(value);
        promise->finish();
        // The view reacts to an answer through the event loop. The events are run here so that the
        // next request is already in the queue when the test calls answer() again.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

// The kit's functions keep a reference to the server, so the server must outlive any view built
// from the kit.
CreditNoteEditionKit fakeKit(FakeServer &server)
{
    CreditNoteEditionKit kit;
    kit.objectName = QStringLiteral("fakeCreditEdition");
    // Turns on the rule that a sale which is not confirmed empties the screen.
    kit.resetOnUnconfirmed = true;
    // The selectors are real widgets, but their change callbacks are left unconnected. The tests
    // play a pick by calling onPartnerChanged or onSourceChanged on the view.
    kit.partnerSelector = [](QWidget *parent, CreditNoteEditionKit::PartnerChanged) -> EntitySelector * {
        return new ZavoCustomerSelector(CustomerSelectorOptions{}, {}, parent);
    };
    kit.sourceSelector = [](QWidget *parent, CreditNoteSourceType, CreditNoteEditionKit::SourceChanged) {
        auto *selector = new ZavoSaleSelector(DocumentSelectorOptions{}, {}, parent);
        return CreditSourceField{selector, [](const std::optional<QString> &) {}};
    };
    // Answered at once with 3 and never queued, so a test needs no answer() for it.
    kit.countLines = [&server](QWidget *, qint64 id) {
        server.calls << QStringLiteral("lines %1").arg(id);
        return QtFuture::makeReadyFuture(std::optional<int>(3));
    };
    // The text holds source type, source id, credit type and reason id, as in "credit invoice 90
    // PRICE 46". The dates are left out of it.
    kit.createCreditNote = [&server](QWidget *, CreditNoteSourceType type, qint64 id, const CreditNoteChoice &choice) {
        return server.later(QStringLiteral("credit %1 %2 %3 %4")
                                .arg(type == CreditNoteSourceType::invoice ? "invoice" : "order")
                                .arg(id)
                                .arg(choice.type)
                                .arg(choice.reasonId));
    };
    // Called once per billed document. The text names the document and the customer who receives
    // the copy; the date is ignored.
    kit.duplicate = [&server](QWidget *, qint64 document, qint64 partner, const ZavoDateTime &) {
        return server.later(QStringLiteral("duplicate %1 to %2").arg(document).arg(partner));
    };
    return kit;
}

// An invoice of customer 7 ("C0007") billing documents 11 and 12.
CreditNoteSource invoiceSource()
{
    CreditNoteSource source;
    source.id = 90;
    source.partnerId = 7;
    source.partnerCode = QStringLiteral("C0007");
    source.partnerName = QStringLiteral("Bistrot");
    source.amount = 1234.5;
    source.documents = {{11, QStringLiteral("VE000011")}, {12, QStringLiteral("VE000012")}};
    source.lineCount = 4;
    return source;
}

ValueItem reason()
{
    ValueItem item;
    // This id is the last number of the recorded credit calls.
    item.id = 46;
    item.code = QStringLiteral("QUALITY");
    return item;
}

class CreditNoteEditionRules : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The overlay's layers are shared by all views and can be nested, so they are closed one
        // by one until none is left for the next test.
        while (LoadingOverlay::depth() > 0)
            LoadingOverlay::hideLatest();
    }
    // Brings the view to the point where "Valider" is allowed for the chosen switches.
    void fill(CreditNoteEditionView &view, bool credit, bool rebill)
    {
        // The document comes first: the switches do nothing while none is picked.
        view.onSourceChanged(invoiceSource());
        if (credit) {
            view.setCreditNoteOn(true);
            view.setReason(reason());
            view.setCreditDate(QDate(2026, 12, 17).startOfDay());
        }
        if (rebill) {
            view.setRebillingOn(true);
            view.setRebillingDate(QDate(2026, 12, 22).startOfDay());
        }
    }
    // As a member of the fixture, the server is destroyed after the view that a test creates in
    // its body.
    FakeServer server;
};

TEST_F(CreditNoteEditionRules, ValiderNeedsADocumentASwitchAndTheSwitchedCardsEntries)
{
    CreditNoteEditionView view(fakeKit(server));
    view.setCreditNoteOn(true);
    EXPECT_FALSE(view.creditNoteOn()) << "inert without a document";
    view.onSourceChanged(invoiceSource());
    // The card shows two decimals with a dot and no thousands separator.
    EXPECT_EQ(view.amountCard()->text(), "1234.50 €");
    EXPECT_EQ(view.documentCountCard()->text(), "2");
    EXPECT_EQ(view.lineCountCard()->text(), "4");
    EXPECT_EQ(view.partnerCode(), QString("C0007")) << "taken from the invoice, no reset";
    EXPECT_FALSE(view.canValidate()) << "no switch on";

    view.setCreditNoteOn(true);
    EXPECT_FALSE(view.canValidate());
    view.setReason(reason());
    EXPECT_FALSE(view.canValidate()) << "no credit-note date";
    view.setCreditDate(QDate(2026, 12, 17).startOfDay());
    EXPECT_TRUE(view.canValidate());

    // Each switch adds its own needs to those of the other, so turning on the second one blocks a
    // screen that was ready.
    view.setRebillingOn(true);
    EXPECT_FALSE(view.canValidate()) << "no delivery date";
    view.setRebillingDate(QDate(2026, 12, 22).startOfDay());
    EXPECT_TRUE(view.canValidate());
    // As long as the copy is billed as is, the customer comes from the invoice. Without that,
    // customer 7 no longer counts and one must be picked.
    view.setAsIs(false);
    EXPECT_FALSE(view.canValidate()) << "another customer to choose";
    view.onRebillingPartnerChanged(CreditPartner{8, QStringLiteral("C0008")});
    EXPECT_TRUE(view.canValidate());
    EXPECT_TRUE(view.validateButton()->isEnabled());

    // Emptying the picker clears the document and both switches.
    view.onSourceChanged(std::nullopt);
    EXPECT_FALSE(view.creditNoteOn());
    EXPECT_FALSE(view.rebillingOn());
    EXPECT_FALSE(view.canValidate());
}

TEST_F(CreditNoteEditionRules, APickOfTheSameDocumentChangesNothingAndAnUnconfirmedSaleStartsOver)
{
    CreditNoteEditionView view(fakeKit(server));
    fill(view, true, true);
    // The same document, id 90, is picked again. The switches, the reason and the dates entered by
    // fill() must survive.
    view.onSourceChanged(invoiceSource());
    EXPECT_TRUE(view.creditNoteOn());
    EXPECT_TRUE(view.canValidate());

    // Changing the kind of source empties the document, the switches and the customer, even though
    // nothing else was picked.
    view.setSourceType(CreditNoteSourceType::order);
    EXPECT_FALSE(view.source().has_value());
    EXPECT_FALSE(view.creditNoteOn());
    EXPECT_FALSE(view.partnerCode().has_value());
    // This sale carries no line count, so the view has to ask for it by id.
    CreditNoteSource confirmed;
    confirmed.id = 5;
    confirmed.status = QStringLiteral("C");
    confirmed.partnerCode = QStringLiteral("C0003");
    confirmed.documents = {{5, QStringLiteral("VE000005")}};
    view.onSourceChanged(confirmed);
    // This is the first request of the test, because the invoice picked earlier needed none.
    EXPECT_EQ(server.calls, QStringList{"lines 5"});
    EXPECT_EQ(view.lineCountCard()->text(), "3");
    EXPECT_EQ(view.documentCountCard()->text(), "1");

    // Only the id and the status differ from the confirmed sale. The new id keeps it from passing
    // as a repeat of the same pick, so the reset is down to the status.
    CreditNoteSource ordered = confirmed;
    ordered.id = 6;
    ordered.status = QStringLiteral("O");
    view.onSourceChanged(ordered);
    EXPECT_FALSE(view.source().has_value());
    EXPECT_FALSE(view.partnerCode().has_value()) << "the customer is cleared too";
}

// The document's date, built again by a new customer, keeps the keyboard:
// Tab from the customer lands on it as the customer's lookup ends.
TEST_F(CreditNoteEditionRules, TheDateBuiltAgainByANewCustomerKeepsTheKeyboard)
{
    CreditNoteEditionView view(fakeKit(server));
    view.show();
    // Keyboard focus needs a window that is really shown and active, so the test stops here if it
    // is not exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    // The field is looked up by name each time, because a new customer replaces the widget and a
    // pointer kept from before may no longer be valid.
    const auto dateField = [&view] {
        auto *date = view.findChild<QWidget *>(QStringLiteral("creditDocumentDate"));
        return date ? date->findChild<QLineEdit *>() : nullptr;
    };
    QLineEdit *before = dateField();
    ASSERT_NE(before, nullptr);
    before->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(before->hasFocus());

    view.onPartnerChanged(CreditPartner{7, QStringLiteral("C0007")});
    // Focus is checked only after the posted events have run; from here on the test does not touch
    // the old pointer.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QLineEdit *rebuilt = dateField();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), rebuilt);
}

TEST_F(CreditNoteEditionRules, TheRunCreditsThenCopiesEachDocumentInOrderAndRunsOnce)
{
    CreditNoteEditionView view(fakeKit(server));
    fill(view, true, true);
    view.onValidate();
    // The first request is still unanswered, so the overlay must be up.
    EXPECT_EQ(LoadingOverlay::loader() ? 1 : 0, 1);
    view.onValidate(); // pressed again while the run goes on
    // Each answer lets the run move on: the credit note first, then the copy of document 11, then
    // that of 12.
    server.answer(QStringLiteral("AV000001"));
    server.answer(QStringLiteral("VE000031"));
    server.answer(QStringLiteral("VE000032"));
    // A single credit call proves that the second press was ignored. The copies go to customer 7,
    // the invoice's own, since no other was chosen.
    EXPECT_EQ(server.calls,
              QStringList({"credit invoice 90 PRICE 46", "duplicate 11 to 7", "duplicate 12 to 7"}));
    EXPECT_TRUE(view.run().isFinished());
    EXPECT_FALSE(LoadingOverlay::isShown());
    view.onValidate(); // the finished run, entries unchanged
    EXPECT_EQ(server.calls.size(), 3);
    EXPECT_FALSE(view.validateButton()->isEnabled());

    // Any finished run locks the button until an entry changes. Switching the type from PRICE to
    // RETURN is such a change.
    view.setReturnType(true);
    EXPECT_TRUE(view.validateButton()->isEnabled()) << "an entry changed: a new run";
    view.onValidate();
    // This run is left without an answer; TearDown closes the overlay it may hold.
    EXPECT_EQ(server.calls.last(), "credit invoice 90 RETURN 46");
}

TEST_F(CreditNoteEditionRules, ARunStopsWhereARequestFails)
{
    struct Case
    {
        const char *name;
        bool credit;
        // As many answers as expected calls. With one more, answer() would find nothing waiting
        // and fail.
        QList<std::optional<QString>> answers;
        QStringList calls;
    };
    // In the second case document 12 is never requested, because the copy of 11 came back empty.
    // In the third the credit switch is off, so the run starts directly with the copies.
    const QList<Case> cases{
        {"the credit note fails: nothing is copied", true, {std::nullopt}, {"credit invoice 90 PRICE 46"}},
        {"the first copy fails: the second is not tried",
         true,
         {QString("AV1"), std::nullopt},
         {"credit invoice 90 PRICE 46", "duplicate 11 to 7"}},
        {"re-billing alone: no credit note", false, {QString("VE1"), QString("VE2")}, {"duplicate 11 to 7", "duplicate 12 to 7"}},
    };
    for (const Case &c : cases) {
        // Each case has its own server, so its calls start from an empty list. It is declared
        // before the view in order to be destroyed after it.
        FakeServer local;
        CreditNoteEditionView view(fakeKit(local));
        fill(view, c.credit, true);
        view.onValidate();
        for (const auto &answer : c.answers)
            local.answer(answer);
        EXPECT_EQ(local.calls, c.calls) << c.name;
        // A run that stopped on a failure counts as finished too, and its overlay is gone.
        EXPECT_TRUE(view.run().isFinished()) << c.name;
        EXPECT_FALSE(LoadingOverlay::isShown()) << c.name;
        // TearDown runs only after the last case, so the layers are cleared here between cases.
        while (LoadingOverlay::depth() > 0)
            LoadingOverlay::hideLatest();
    }
}

TEST(CreditNoteEditionTexts, StepsAndTheListOfDocumentsBilledAgain)
{
    const QStringList two{"Génération de l'avoir...", "Génération de la refacturation..."};
    // The index counts from 0 and the text from 1. A run with a single step shows no "Étape"
    // counter.
    EXPECT_EQ(creditRunStepText(two, 0), "Étape 1/2 — Génération de l'avoir...");
    EXPECT_EQ(creditRunStepText(two, 1), "Étape 2/2 — Génération de la refacturation...");
    EXPECT_EQ(creditRunStepText({"Génération de la refacturation..."}, 0), "Génération de la refacturation...");
    EXPECT_EQ(rebillingFailureText({"VE1"}, {"VE2", "VE3"}), "Refacturés : VE1\nNon refacturés : VE2, VE3");
    // An empty list of copied documents is written "aucun", so the line is never left blank.
    EXPECT_EQ(rebillingFailureText({}, {"VE2"}), "Refacturés : aucun\nNon refacturés : VE2");
}

TEST(DocumentDuplicationTexts, CountsTakeTheirPluralFromTwoAndTheTotalFollowsASelection)
{
    struct Case
    {
        int count;
        const char *word;
        double total;
        QString selection;
        QString success;
    };
    // Taken from the locale instead of typed, because the French separator is a no-break space
    // whose exact character depends on the locale data.
    const QString nbsp = QLocale(QLocale::French, QLocale::France).groupSeparator();
    // In French 0 and 1 take the singular. The total appears from one selected document on: with 0
    // the text ends after "sélectionné".
    const QList<Case> cases{
        {0, "commande", 0, "0 commande sélectionné", "0 commande créée avec succès"},
        {1, "commande", 12.5, "1 commande sélectionné   Total HT : <b>12,50 €</b>", "1 commande créée avec succès"},
        {2, "réception", 1234.5, "2 réceptions sélectionnés   Total HT : <b>1" + nbsp + "234,50 €</b>",
         "2 réceptions créées avec succès"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(duplicationSelectionText(c.count, c.word, c.total), c.selection) << c.count;
        EXPECT_EQ(duplicationSuccessText(c.count, c.word), c.success) << c.count;
    }
}

} // namespace
} // namespace zavo
