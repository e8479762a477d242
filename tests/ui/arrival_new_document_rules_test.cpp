// Creating purchase documents through the installed dialogs, the purchase
// list's search fields, the warning about a delivery dated before the last
// inventory, and the information sheets of the line editor.
#include "components/toast.h"
#include "dialog_fixture.h"
#include "helpers/arrival_function_helper.h"
#include "l10n/tx.h"
#include "wait_for.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

// The whole filter list is compared by position with a written-out table, so adding, moving or
// renaming a field fails here until the table follows. Names are compared as UTF-8, since labels
// such as "Date Facture À" hold accents.
TEST(ArrivalListFilters, OfferTheFieldsInOrderWithTheirTypesAndValues)
{
    auto fields = std::make_shared<QList<SearchFilterField>>();
    ArrivalFunctionHelper::initArrivalFilters(fields);
    using Type = std::optional<SearchFilterFieldTypeEnum>;
    const auto number = Type(SearchFilterFieldTypeEnum::number);
    const auto date = Type(SearchFilterFieldTypeEnum::date);
    struct Expected
    {
        const char *fieldName;
        const char *displayName;
        // An empty type is an expected value in its own right: status, source and product must
        // leave the type unset, and a number or date there would fail the comparison.
        Type type;
        bool multiField;
    };
    const Expected expected[] = {
        {"status", "Status", {}, true},
        {"source", "Origine", {}, true},
        {"supplier_code", "Fournisseur", {}, false},
        {"product", "Article", {}, true},
        {"minimum_total_amount", "Total HT min", number, false},
        {"maximum_total_amount", "Total HT max", number, false},
        {"total_amount", "Total HT fixe", number, false},
        {"minimum_total_amount_ttc", "Total TTC BL min", number, false},
        {"maximum_total_amount_ttc", "Total TTC BL max", number, false},
        {"minimum_invoice_amount", "Total TTC Facture min", number, false},
        {"maximum_invoice_amount", "Total TTC Facture max", number, false},
        {"invoice_number", "Facture", number, true},
        {"invoice_date_from", "Date Facture De", date, false},
        {"invoice_date_to", "Date Facture À", date, false},
        {"order_reference", "Reférence Commande", {}, true},
    };
    // This has to stop the test on a mismatch, because the loop indexes the expected array with
    // the size of the real list and would read past its end if the list were longer.
    ASSERT_EQ(fields->size(), int(std::size(expected)));
    for (int i = 0; i < fields->size(); ++i) {
        const SearchFilterField &field = fields->at(i);
        SCOPED_TRACE(expected[i].fieldName);
        EXPECT_EQ(field.fieldName, QString::fromUtf8(expected[i].fieldName));
        EXPECT_EQ(field.displayName, QString::fromUtf8(expected[i].displayName));
        EXPECT_EQ(field.type, expected[i].type);
        EXPECT_EQ(field.multiField, expected[i].multiField);
        // The first two fields, status and source, carry lists of choices that are checked after
        // the loop. From the third on, a field must offer no ready-made values.
        if (i > 1)
            EXPECT_TRUE(field.values.isEmpty());
    }
    // The labels join the code and its text, as in "Q Devis", and their order is part of the
    // expectation.
    QStringList statuses;
    for (const SearchFilterValue &value : fields->at(0).values)
        statuses << value.label();
    EXPECT_EQ(statuses,
              QStringList({"Q Devis", "O Commandé", "P En cours", "C Confirmé", "F Facturé"}));
    QStringList sources;
    for (const SearchFilterValue &value : fields->at(1).values)
        sources << value.label();
    EXPECT_EQ(sources, QStringList({"MANUAL Manuelle", "AI IA", "IMPORT Import"}));
}

class ArrivalInventoryWarning : public DialogWindowTest
{
protected:
    QList<ZavoToast *> toasts() const
    {
        // Pending events are run first, so that a toast whose display was queued is counted. A
        // window without a toast host gives an empty list, which lets the caller take a count
        // before the first warning.
        QApplication::processEvents();
        ToastHost *host = ToastHost::existing(first);
        return host ? host->toasts() : QList<ZavoToast *>();
    }
};

TEST_F(ArrivalInventoryWarning, WarnsOnlyWhenTheDeliveryIsNotAfterTheInventory)
{
    // The inventory has a time of day, not just a date, because the limit is tested to the minute:
    // a delivery at 14:30 on the same day warns and one at 14:31 does not.
    const ZavoDateTime inventory = ZavoDateTime::local(2026, 3, 10, 14, 30);
    struct Case
    {
        const char *name;
        std::optional<ZavoDateTime> inventory;
        std::optional<ZavoDateTime> delivery;
        bool warns;
    };
    // A warning needs both dates. Equal moments count as too early, so the rule being held is
    // delivery <= inventory, not a strict comparison.
    const Case cases[] = {
        {"the same minute", inventory, inventory, true},
        {"the day before", inventory, ZavoDateTime::local(2026, 3, 9, 14, 30), true},
        {"one minute later", inventory, ZavoDateTime::local(2026, 3, 10, 14, 31), false},
        {"no inventory", std::nullopt, inventory, false},
        {"no delivery date", inventory, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier toasts may still be on the window when the next case starts, so a case is judged
        // by the growth of the list: one more when it warns, none otherwise.
        const int before = int(toasts().size());
        ArrivalFunctionHelper::warnCheckLastInventoryDate(first, c.inventory, c.delivery);
        const QList<ZavoToast *> shown = toasts();
        ASSERT_EQ(shown.size(), before + (c.warns ? 1 : 0));
        if (!c.warns)
            continue;
        ZavoToast *toast = shown.first();
        EXPECT_EQ(toast->kind(), ToastKind::warning);
        EXPECT_EQ(toast->title(), "Date de livraison antérieur à dernière date d'inventaire");
        // The text looked for is the inventory's moment, with the hour before the date. Both
        // warning cases share that inventory, so the fragment fits whichever of their toasts is
        // first in the list.
        EXPECT_TRUE(toast->subtitle().value_or(QString()).contains(" est 14:30 10/03/2026 alors que"));
    }
}

class ArrivalCreationDialogs : public DialogWindowTest
{
protected:
    // The installed callbacks are static state of the helper and capture locals of the test by
    // reference. They are replaced by empty ones here, before the base class tears down, so that
    // no later test can call into a finished one.
    void TearDown() override
    {
        ArrivalFunctionHelper::setNewArrivalDialogs({}, {});
        ArrivalFunctionHelper::setInformationSheets({});
        DialogWindowTest::TearDown();
    }
};

TEST_F(ArrivalCreationDialogs, TheInstalledDialogGetsTheStatusAndItsDocumentComesBack)
{
    // Optional, so that a dialog that was not called at all can be told from one called with some
    // status.
    std::optional<OrderStatusEnum> asked;
    int creditNotes = 0;
    ArrivalHeader created;
    created.id = 42;
    // The two callbacks give opposite answers: the order dialog returns an empty optional, as when
    // the user closes it, and the credit note dialog returns the document with id 42.
    ArrivalFunctionHelper::setNewArrivalDialogs(
        [&](QWidget *, OrderStatusEnum status) {
            asked = status;
            return QtFuture::makeReadyFuture(std::optional<ArrivalHeader>());
        },
        [&](QWidget *) {
            ++creditNotes;
            return QtFuture::makeReadyFuture(std::optional(created));
        });

    auto order = ArrivalFunctionHelper::newOrder(first, OrderStatusEnum::inProgress);
    EXPECT_TRUE(waitFor(order));
    EXPECT_EQ(asked, OrderStatusEnum::inProgress);
    EXPECT_FALSE(order.result().has_value()) << "closed without creating: nothing to open";
    EXPECT_EQ(ArrivalFunctionHelper::newOrderTitle(OrderStatusEnum::inProgress),
              tx("New order", "Nouvelle commande"));

    // Without a router above the opener the created document is handed back unopened.
    auto note = ArrivalFunctionHelper::newCreditNote(first);
    EXPECT_TRUE(waitFor(note));
    EXPECT_EQ(creditNotes, 1);
    ASSERT_TRUE(note.result().has_value());
    EXPECT_EQ(note.result()->id, 42);
}

TEST_F(ArrivalCreationDialogs, InformationSheetsOpenWithTheLineValues)
{
    // The callbacks log their arguments here as text, so one comparison at the end checks which
    // sheets opened, in which order and with which values.
    QStringList opened;
    // Just the stock and lot sheets are set. The others stay empty, which the last calls of the
    // test rely on.
    ArrivalFunctionHelper::InformationSheets sheets;
    sheets.stock = [&](QWidget *, qint64 id, const QString &code, const std::optional<QString> &label) {
        opened << QStringLiteral("stock %1 %2 %3").arg(id).arg(code, label.value_or("-"));
        return QtFuture::makeReadyFuture();
    };
    sheets.lot = [&](QWidget *, qint64 id, bool editable) {
        opened << QStringLiteral("lot %1 %2").arg(id).arg(editable);
        return QtFuture::makeReadyFuture();
    };
    ArrivalFunctionHelper::setInformationSheets(sheets);

    ArrivalFunctionHelper::displayStockInfo(first, 7, "SAUM01", QString("Saumon"));
    Lot lot;
    lot.id = 12;
    ArrivalFunctionHelper::displayLotInfo(first, lot, false);
    // A lot without an id, like the absent lot below, must open nothing; neither adds an entry to
    // the log.
    ArrivalFunctionHelper::displayLotInfo(first, Lot(), true);      // not stored yet
    ArrivalFunctionHelper::displayLotInfo(first, std::nullopt, true); // no lot at all
    // Sheets not installed complete at once.
    EXPECT_TRUE(ArrivalFunctionHelper::displayAdditionalInfo(first, "SAUM01").isFinished());
    EXPECT_TRUE(ArrivalFunctionHelper::displayLineDetailInfo(first, 3).isFinished());
    // Five calls were made and two entries are expected. The final 0 is the false passed for
    // editable, which QString::arg writes as a number.
    EXPECT_EQ(opened, QStringList({"stock 7 SAUM01 Saumon", "lot 12 0"}));
}

} // namespace
} // namespace zavo::test
