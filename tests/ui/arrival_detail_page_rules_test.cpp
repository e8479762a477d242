// The arrival editor's rules that need no server: the print label of the
// quit dialog, which printed document a print asks for, its copies, the
// purchase settings read at opening, and the quit dialog that only
// "Annuler" closes without an answer.
#include "dialog_fixture.h"
#include "l10n/ui_language.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_page_rules.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_confirm_quit_view.h"
#include "pages/document_editor/quit/document_quit_content.h"
#include "wait_for.h"

#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;
using ArrivalRequest = ArrivalDocumentKind::Request;

ArrivalHeader arrivalOf(const QString &status, std::optional<qint64> invoiceId = std::nullopt)
{
    ArrivalHeader header;
    header.id = 41;
    header.header = QStringLiteral("AC000041");
    header.status = status;
    header.invoiceId = invoiceId;
    return header;
}

Configuration setting(const char *key, const char *value)
{
    Configuration row;
    row.key = QString::fromLatin1(key);
    row.value = QString::fromLatin1(value);
    return row;
}

TEST(ArrivalDetailRules, PrintLabelFollowsTheInvoiceThenTheStatusInBothLanguages)
{
    struct Case
    {
        const char *status;
        bool invoiced;
        const char *french;
        const char *english;
    };
    const Case cases[] = {
        {"C", true, "Imprimer une facture", "Print an invoice"},
        {"Q", false, "Imprimer un devis", "Print a quote"},
        {"C", false, "Imprimer un bon d'apport", "Print a supply note"},
        {"V", false, "Imprimer un bon d'apport", "Print a supply note"},
        {"O", false, "Imprimer un bon de commande", "Print an order note"},
        {"P", false, "Imprimer un bon de commande", "Print an order note"},
        {"L", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        const ArrivalHeader header = arrivalOf(QString::fromLatin1(c.status),
                                               c.invoiced ? std::optional<qint64>(12) : std::nullopt);
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(ArrivalDetailPageRules::printLabel(header), QString::fromUtf8(c.french));
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(ArrivalDetailPageRules::printLabel(header), QString::fromUtf8(c.english));
    }
}

TEST(ArrivalDetailRules, ThePrintedDocumentFollowsTheLetterElseTheDocument)
{
    struct Case
    {
        const char *name;
        ArrivalHeader header;
        std::optional<QString> letter;
        std::optional<ArrivalDocumentKind> kind;
    };
    const Case cases[] = {
        {"invoiced, no letter", arrivalOf("C", 7), std::nullopt,
         ArrivalDocumentKind{ArrivalRequest::invoice, 7, "ARRIVAL_INVOICE", "FACTURE"}},
        {"invoiced, supply note asked", arrivalOf("C", 7), QStringLiteral("C"),
         ArrivalDocumentKind{ArrivalRequest::deliveryNote, 41, "ARRIVAL_DELIVERY_NOTE", "BON D'APPORT"}},
        {"validated", arrivalOf("V"), std::nullopt,
         ArrivalDocumentKind{ArrivalRequest::deliveryNote, 41, "ARRIVAL_DELIVERY_NOTE", "BON D'APPORT"}},
        {"quote", arrivalOf("Q"), std::nullopt,
         ArrivalDocumentKind{ArrivalRequest::quote, 41, "ARRIVAL_QUOTE", "DEVIS"}},
        {"in progress", arrivalOf("P"), std::nullopt,
         ArrivalDocumentKind{ArrivalRequest::order, 41, "ARRIVAL_ORDER", "BON DE COMMANDE"}},
        {"order asked of a receipt", arrivalOf("C"), QStringLiteral("O"),
         ArrivalDocumentKind{ArrivalRequest::order, 41, "ARRIVAL_ORDER", "BON DE COMMANDE"}},
        {"unknown status", arrivalOf("L"), std::nullopt, std::nullopt},
        {"unknown letter", arrivalOf("C"), QStringLiteral("X"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArrivalDetailPageRules::documentKind(c.header, c.letter), c.kind);
    }
}

TEST(ArrivalDetailRules, CopiesComeFromTheSupplierThenTheSettingNeverBelowOne)
{
    struct Case
    {
        const char *name;
        std::optional<std::optional<qint64>> supplierInvoiceCopies; // outer none: no supplier
        std::optional<int> setting;
        int copies;
    };
    const Case cases[] = {
        {"supplier's own count", std::optional<qint64>(3), 2, 3},
        {"supplier without a count", std::optional<qint64>(), 2, 2},
        {"supplier count of zero", std::optional<qint64>(0), 2, 1},
        {"no supplier", std::nullopt, 4, 4},
        {"nothing anywhere", std::optional<qint64>(), std::nullopt, 1},
        {"a setting of zero", std::optional<qint64>(), 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArrivalDetailChangeNotifier notifier;
        if (c.supplierInvoiceCopies) {
            Supplier supplier;
            supplier.printCopiesInvoice = *c.supplierInvoiceCopies;
            notifier.supplier = supplier;
        }
        if (c.setting)
            notifier.printCopies.insert(QStringLiteral("ARRIVAL_INVOICE"), *c.setting);
        EXPECT_EQ(ArrivalDetailPageRules::resolvePrintCopies(notifier, "ARRIVAL_INVOICE"), c.copies);
    }
}

TEST(ArrivalDetailRules, PurchaseSettingsAreReadExactly)
{
    ArrivalDetailChangeNotifier fresh;
    EXPECT_FALSE(fresh.object());
    EXPECT_TRUE(fresh.printLotLabel);
    EXPECT_FALSE(fresh.changeBaseTariff);
    EXPECT_EQ(fresh.supplierReferenceUpdate, ArrivalSupplierReferenceUpdateEnum::none);
    EXPECT_TRUE(fresh.printCopies.isEmpty());

    struct Case
    {
        const char *name;
        QList<Configuration> rows;
        bool changeBaseTariff;
        ArrivalSupplierReferenceUpdateEnum reference;
        bool printLotLabel;
        int supplyNoteCopies;
        int orderCopies;
    };
    const Case cases[] = {
        {"no rows", {}, false, ArrivalSupplierReferenceUpdateEnum::none, true, 1, 1},
        {"the values a folder sets",
         {setting("arrival.input_change_base_tariff", "true"),
          setting("arrival.input_change_supplier_reference", "update_create"),
          setting("arrival.print.lot_label", "false"),
          setting("arrival.print.copies.supply_note", "3"),
          setting("arrival.print.copies.order", "2")},
         true, ArrivalSupplierReferenceUpdateEnum::updateCreate, false, 3, 2},
        {"only the exact words count",
         {setting("arrival.input_change_base_tariff", "TRUE"),
          setting("arrival.input_change_supplier_reference", "always"),
          setting("arrival.print.lot_label", "0"),
          setting("arrival.print.copies.supply_note", "abc")},
         false, ArrivalSupplierReferenceUpdateEnum::none, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArrivalDetailChangeNotifier notifier;
        ArrivalDetailPageRules::applyArrivalSettings(notifier, c.rows);
        EXPECT_EQ(notifier.changeBaseTariff, c.changeBaseTariff);
        EXPECT_EQ(notifier.supplierReferenceUpdate, c.reference);
        EXPECT_EQ(notifier.printLotLabel, c.printLotLabel);
        EXPECT_EQ(notifier.printCopies.value("ARRIVAL_DELIVERY_NOTE"), c.supplyNoteCopies);
        EXPECT_EQ(notifier.printCopies.value("ARRIVAL_ORDER"), c.orderCopies);
        EXPECT_EQ(notifier.printCopies.value("ARRIVAL_QUOTE"), 1);
        EXPECT_EQ(notifier.printCopies.value("ARRIVAL_INVOICE"), 1);
    }
}

class ArrivalConfirmQuitTest : public DialogWindowTest
{
protected:
    QFuture<bool> open(const QString &printLabel)
    {
        QFuture<bool> answer = ArrivalConfirmQuitView::show(
            window.get(),
            std::nullopt,
            [this] {
                ++printed;
                return QtFuture::makeReadyFuture();
            },
            printLabel);
        QApplication::processEvents();
        return answer;
    }
    DocumentQuitContent *content() const
    {
        return top() ? top()->findChild<DocumentQuitContent *>() : nullptr;
    }

    int printed = 0;
};

TEST_F(ArrivalConfirmQuitTest, OnlyCancelLeavesItWithoutAnAnswer)
{
    QFuture<bool> answer = open(QStringLiteral("Print a supply note"));
    ASSERT_NE(content(), nullptr);
    ASSERT_EQ(content()->tiles().size(), 2);
    EXPECT_EQ(content()->tiles()[1]->findChild<QLabel *>("quitOptionTitle")->text(),
              "Quitter + Print a supply note");
    // Neither Escape nor a click outside closes it.
    press(Qt::Key_Escape);
    clickOutside();
    QTest::qWait(50);
    EXPECT_FALSE(answer.isFinished());
    ASSERT_NE(content(), nullptr);
    content()->cancelButton()->click();
    ASSERT_TRUE(waitFor(answer, 10s));
    EXPECT_FALSE(answer.result());
    EXPECT_EQ(printed, 0);
}

TEST_F(ArrivalConfirmQuitTest, F12PrintsThenQuitsOnlyWhenThereIsSomethingToPrint)
{
    QFuture<bool> nothing = open(QString());
    ASSERT_NE(content(), nullptr);
    EXPECT_EQ(content()->tiles().size(), 1);
    press(Qt::Key_F12);
    QTest::qWait(50);
    EXPECT_FALSE(nothing.isFinished());
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor(nothing, 10s));
    EXPECT_TRUE(nothing.result());
    EXPECT_EQ(printed, 0);

    QFuture<bool> printing = open(QStringLiteral("Print a quote"));
    press(Qt::Key_F12);
    ASSERT_TRUE(waitFor(printing, 10s));
    EXPECT_TRUE(printing.result());
    EXPECT_EQ(printed, 1);
}

} // namespace
} // namespace zavo::test
