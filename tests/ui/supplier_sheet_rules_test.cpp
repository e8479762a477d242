// The supplier pages' rules that need no server: the reception address
// edited in place, the record as the sheet takes it, the IBAN and account
// rules of the sheet and of the wizard, number attributes, and the contact
// editor's marks.
#include "helpers/supplier_attribute_helper.h"
#include "models/common/sub_list_action.h"
#include "notifier/supplier/supplier_detail_change_notifier.h"
#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"
#include "pages/supplier/supplier_detail_view/supplier_accounting_view.h"
#include "pages/supplier/supplier_detail_view/supplier_general_view.h"
#include "pages/supplier/supplier_detail_view/supplier_miscellaneous_view.h"
#include "pages/supplier/supplier_new_view/supplier_new_administrative_view.h"
#include "theme/components/zavo_elevated_button.h"

#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zavo {
namespace {

// Builds supplier records in memory, passes them to the views' static rules, the detail notifier,
// the attribute inputs and the contact page, and reads the records back. Much of it turns on the
// action mark of addresses and contacts: empty for an untouched row, otherwise create, update or
// delete. The rules and the contact page edit the record or list they are given in place, so each
// check reads the caller's own object. The two notifier tests pass their record through prepared()
// before making it the base object, against which later changes are judged.
SupplierAddress address(qint64 id, const char *city, bool main, const char *action = "")
{
    SupplierAddress a;
    a.id = id;
    a.city = QString::fromUtf8(city);
    a.mainAddress = main;
    a.action = QString::fromLatin1(action);
    return a;
}

TEST(SupplierReceptionAddress, OnlyARealChangeCreatesOrMarksTheMainAddress)
{
    struct Case
    {
        const char *name;
        // Without a value the supplier has no address list at all, which is how the cases named
        // "no list" start.
        std::optional<QList<SupplierAddress>> addresses;
        const char *field;
        const char *text;
        // The value the call must return: whether the supplier was changed.
        bool changed;
        qsizetype count;       // addresses afterwards
        // -1 when no address is expected, in which case the loop stops before indexing the list.
        qsizetype editedIndex; // the main address afterwards
        const char *action;    // its mark afterwards
        const char *city;      // its city afterwards
    };
    // In "no main, typed" the list holds only Vannes, which is not main. Typing Brest leaves that
    // address alone and appends a main one, so the count becomes 2, the main index 1 and the mark
    // CREATE. An address already marked CREATE keeps that mark when edited, while a stored one
    // without a mark turns to UPDATE.
    const Case cases[] = {
        // Tabbing through an empty field of a supplier without addresses adds nothing.
        {"no list, same empty text", std::nullopt, "city", "", false, 0, -1, "", ""},
        {"no list, typed", std::nullopt, "city", "Brest", true, 1, 0, "CREATE", "Brest"},
        {"no main, typed",
         QList<SupplierAddress>{address(4, "Vannes", false)},
         "city",
         "Brest",
         true,
         2,
         1,
         "CREATE",
         "Brest"},
        {"stored main, same text",
         QList<SupplierAddress>{address(4, "Vannes", true)},
         "city",
         "Vannes",
         false,
         1,
         0,
         "",
         "Vannes"},
        {"stored main, changed",
         QList<SupplierAddress>{address(4, "Vannes", true)},
         "city",
         "Brest",
         true,
         1,
         0,
         "UPDATE",
         "Brest"},
        {"new main stays new",
         QList<SupplierAddress>{address(0, "Vannes", true, "CREATE")},
         "city",
         "Brest",
         true,
         1,
         0,
         "CREATE",
         "Brest"},
        {"second of two is the main one",
         QList<SupplierAddress>{address(4, "Vannes", false), address(5, "Quimper", true)},
         "city",
         "Brest",
         true,
         2,
         1,
         "UPDATE",
         "Brest"},
    };
    for (const Case &c : cases) {
        // A fresh supplier for each case, since the call edits the one it is given.
        Supplier supplier;
        supplier.addresses = c.addresses;
        EXPECT_EQ(SupplierGeneralView::changeReceptionAddress(supplier,
                                                              QString::fromLatin1(c.field),
                                                              QString::fromUtf8(c.text)),
                  c.changed)
            << c.name;
        // An absent list counts as 0, the same as an empty one.
        const qsizetype count = supplier.addresses ? supplier.addresses->size() : 0;
        // Fatal, because the index used below is only valid when the count is right.
        ASSERT_EQ(count, c.count) << c.name;
        if (c.editedIndex < 0)
            continue;
        const SupplierAddress &edited = (*supplier.addresses)[c.editedIndex];
        EXPECT_TRUE(edited.mainAddress) << c.name;
        EXPECT_EQ(edited.action, QString::fromLatin1(c.action)) << c.name;
        EXPECT_EQ(edited.city, QString::fromUtf8(c.city)) << c.name;
    }
    // The country follows the same rule.
    Supplier none;
    EXPECT_FALSE(SupplierGeneralView::changeReceptionCountry(none, std::nullopt));
    // Stricter than the count in the loop: the refused change must not even leave an empty list
    // behind.
    EXPECT_FALSE(none.addresses.has_value());
    // Still the same supplier without addresses, so setting country 1 has to create the address
    // that the next line reads.
    EXPECT_TRUE(SupplierGeneralView::changeReceptionCountry(none, 1));
    EXPECT_EQ(none.addresses->first().countryId, 1);
}

// A record as it might come before preparation: two attributes without any value object, and a
// contact and an address both carrying an UPDATE mark. prepared() must fill in the first and clear
// the second.
Supplier withModels()
{
    Supplier supplier;
    supplier.id = 7;
    SupplierAttribute number;
    number.id = 11;
    number.code = QStringLiteral("WEIGHT");
    // The type selects the kind of input built for the attribute, and the code ends up in that
    // input's object name, "attribute_WEIGHT".
    number.type = QStringLiteral("number");
    SupplierAttribute text;
    text.id = 12;
    text.code = QStringLiteral("NOTE");
    text.type = QStringLiteral("text");
    SupplierAttributeModel model;
    model.id = 3;
    model.code = QStringLiteral("QUALITE");
    // The number comes first because the attribute test reads the stored value through first().
    model.supplierAttributes = QList<SupplierAttribute>{number, text};
    supplier.supplierAttributeModels = QList<SupplierAttributeModel>{model};
    SupplierContact contact = SupplierContact::create();
    contact.id = 2;
    contact.mainContact = true;
    contact.action = subList::kUpdate; // left over from an earlier edit
    supplier.contacts = QList<SupplierContact>{contact};
    supplier.addresses = QList<SupplierAddress>{address(4, "Vannes", true, "UPDATE")};
    return supplier;
}

TEST(SupplierSheetState, TheSheetTakesTheRecordWithEveryValueAndNoMark)
{
    const Supplier prepared = SupplierDetailChangeNotifier::prepared(withModels());
    const auto &attributes = *prepared.supplierAttributeModels->first().supplierAttributes;
    for (const SupplierAttribute &attribute : attributes) {
        // Fatal, since the next two checks dereference the value.
        ASSERT_TRUE(attribute.supplierAttributeValue) << attribute.code.toStdString();
        EXPECT_EQ(attribute.supplierAttributeValue->supplierAttributeId, attribute.id);
        // The value object exists but holds no number: preparing a record must not turn "no
        // weight" into 0.
        EXPECT_FALSE(attribute.supplierAttributeValue->valueDecimal);
    }
    EXPECT_TRUE(prepared.contacts->first().action.isEmpty());
    EXPECT_TRUE(prepared.addresses->first().action.isEmpty());

    // A stored contact marked for deletion counts as a change on its own.
    SupplierDetailChangeNotifier notifier;
    notifier.updateBaseObject(prepared);
    EXPECT_FALSE(notifier.isModified());
    notifier.editObject()->contacts->first().action = subList::kDelete;
    // A plain assignment to a field cannot notify anyone, so the comparison with the base object
    // is asked for by hand.
    notifier.checkState();
    EXPECT_TRUE(notifier.isModified());
}

TEST(SupplierSheetState, LeavingANumberAttributeUntouchedStoresNothing)
{
    SupplierDetailChangeNotifier notifier;
    notifier.updateBaseObject(SupplierDetailChangeNotifier::prepared(withModels()));
    QWidget window;
    QList<ZavoTextForm *> checked;
    int changes = 0;
    QWidget *inputs = SupplierAttributeHelper::buildSupplierAttributeValues(
        &window,
        [&notifier] { return &notifier.editObject()->supplierAttributeModels->first(); },
        [&](bool) {
            // Runs when an input reports a change; the count tells whether the input reported at
            // all, apart from what the notifier makes of it.
            ++changes;
            notifier.checkState();
        },
        &checked);
    auto *number = inputs->findChild<ZavoNumberForm *>("attribute_WEIGHT");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "0"); // an absent number shows 0
    // Sends the signal by hand, as if the field were left with its text unchanged. The shown "0"
    // stands for an absent number, so storing it would mark the record as modified merely by
    // tabbing through.
    emit number->submitted(number->text());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(notifier.isModified());
    // A typed number is stored and shown back in its own form.
    emit number->submitted(QStringLiteral("12,5"));
    // Counted from the start of the test: the first submission added nothing, the second added
    // one.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(notifier.isModified());
    // The edit went in through editObject() and is read through object(), so both must show the
    // same record.
    const auto &value = notifier.object()->supplierAttributeModels->first().supplierAttributes->first()
                            .supplierAttributeValue;
    EXPECT_EQ(value->valueDecimal, 12.5);
    // The typed "12,5" is stored as 12.5 and written back with a dot.
    EXPECT_EQ(number->text(), "12.5");
}

TEST(SupplierAccountingRules, AnIbanAlwaysStartsWithItsCountry)
{
    EXPECT_FALSE(SupplierAccountingView::computedIban("", "30004", "00823", "00012345678", "06"));
    // A country made of blanks counts as missing, even though the four other parts are complete.
    EXPECT_FALSE(SupplierAccountingView::computedIban("  ", "30004", "00823", "00012345678", "06"));
    const auto iban = SupplierAccountingView::computedIban("FR",
                                                           "30004",
                                                           "00823",
                                                           "00012345678",
                                                           "06");
    ASSERT_TRUE(iban);
    // 27 is 2 letters of country, 2 check digits and 23 characters of account: 5 + 5 + 11 + 2.
    EXPECT_EQ(iban->size(), 27);
    EXPECT_TRUE(iban->startsWith("FR"));
    // The start and the end cover 25 of the 27 characters; the two check digits between them are
    // not compared.
    EXPECT_TRUE(iban->endsWith("300040082300012345678" "06"));
}

TEST(SupplierAccountingRules, AccountsOfTheConfiguredLength)
{
    struct Case
    {
        const char *typed;
        // Without a configured length the sheet takes whatever is typed, "4" and the empty text
        // included.
        std::optional<int> size;
        bool sheet;                  // the sheet stores it
        std::optional<QString> wizard; // what the wizard stores; none: refused
    };
    // The sheet and the wizard part ways on texts of the wrong length. With a length of 8, "401"
    // is refused by both, but an empty or blank text is refused by the sheet and becomes "<AUTO>"
    // in the wizard. "<AUTO>" itself has 6 characters, yet the wizard takes it without holding it
    // to the length.
    const Case cases[] = {
        {"401F0001", 8, true, QStringLiteral("401F0001")},
        {"401", 8, false, std::nullopt},
        {"", 8, false, QStringLiteral("<AUTO>")},
        {"   ", 8, false, QStringLiteral("<AUTO>")},
        {"<AUTO>", 8, false, QStringLiteral("<AUTO>")},
        {"4", std::nullopt, true, QStringLiteral("4")},
        {"", std::nullopt, true, QStringLiteral("<AUTO>")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SupplierAccountingView::accountAccepted(c.typed, c.size), c.sheet) << c.typed;
        // Compares optionals, so a refusal (no value) is kept apart from any stored text.
        EXPECT_EQ(SupplierNewAdministrativeView::acceptedAccount(c.typed, c.size), c.wizard)
            << c.typed;
    }
    // Zero is raised to 1, 7 is kept, and an empty text gives no value rather than a number.
    EXPECT_EQ(SupplierMiscellaneousView::copiesValue("0"), 1);
    EXPECT_EQ(SupplierMiscellaneousView::copiesValue("7"), 7);
    EXPECT_EQ(SupplierMiscellaneousView::copiesValue(""), std::nullopt);
}

SupplierContact contact(qint64 id, const char *first, bool main, const char *action = "")
{
    // Starts from create() and overwrites only the fields the editor test depends on; the e-mail
    // is left alone, which the last block of that test relies on.
    SupplierContact c = SupplierContact::create();
    c.id = id;
    c.firstname = QString::fromUtf8(first);
    c.lastname = QStringLiteral("Martin");
    c.mainContact = main;
    c.action = QString::fromLatin1(action);
    return c;
}

TEST(SupplierContactEditor, TheFirstContactIsMainAndMarksFollowTheEdits)
{
    // A supplier without contacts: the new one is main, no button to make it so.
    QList<SupplierContact> none;
    {
        // The page works on the list passed in, and -1 asks for a new contact; any other index
        // used here opens the contact at that place.
        SupplierContactPage page(none, -1);
        EXPECT_TRUE(page.isMain());
        // isHidden() reads the button's own flag. isVisible() would be false in any case, as the
        // page is never shown.
        EXPECT_TRUE(page.mainButton()->isHidden());
        page.field("firstname")->setText("Ève");
        page.field("lastname")->setText("Durand");
        // Validating is what writes the contact to the list; it returns false when the entry is
        // refused.
        EXPECT_TRUE(page.validateClick());
    }
    ASSERT_EQ(none.size(), 1);
    EXPECT_TRUE(none[0].mainContact);
    EXPECT_EQ(none[0].action, subList::kCreate);

    // Opening and cancelling an editor changes nothing.
    QList<SupplierContact> contacts{contact(1, "Anne", true), contact(2, "Paul", false)};
    // Copied before the page opens, so that the whole list can be compared afterwards, marks
    // included.
    const QList<SupplierContact> loaded = contacts;
    {
        SupplierContactPage page(contacts, 1);
        EXPECT_FALSE(page.isMain());
    }
    EXPECT_EQ(contacts, loaded);

    // A new contact made main: the old main loses it and is sent again.
    {
        SupplierContactPage page(contacts, -1);
        // The list already has a main contact, so this time the button is offered.
        EXPECT_FALSE(page.mainButton()->isHidden());
        page.field("firstname")->setText("Léa");
        page.field("lastname")->setText("Roux");
        // Comes before validating: the choice of main contact reaches the list with the rest of
        // the entry.
        page.defineMainContact();
        EXPECT_TRUE(page.validateClick());
    }
    ASSERT_EQ(contacts.size(), 3);
    EXPECT_FALSE(contacts[0].mainContact);
    // Anne was not opened in the editor, but losing the main flag changes her too, so she needs
    // the UPDATE mark.
    EXPECT_EQ(contacts[0].action, subList::kUpdate);
    EXPECT_TRUE(contacts[2].mainContact);
    EXPECT_EQ(contacts[2].action, subList::kCreate);

    // Edited again before the save, it stays new.
    {
        // Index 2 is the contact just appended, still marked CREATE. An UPDATE mark would treat it
        // as one already stored.
        SupplierContactPage page(contacts, 2);
        EXPECT_TRUE(page.isMain());
        page.field("job")->setText("Acheteuse");
        EXPECT_TRUE(page.validateClick());
    }
    EXPECT_EQ(contacts[2].action, subList::kCreate);
    EXPECT_EQ(contacts[2].job, "Acheteuse");

    // A mail flag makes the e-mail required.
    {
        SupplierContactPage page(contacts, 1);
        page.flag("emailInvoice")->setValue(true);
        // Paul has no e-mail yet, so the flag alone blocks validation; the same page stays open
        // and passes once the address is typed.
        EXPECT_FALSE(page.validateClick());
        page.field("email")->setText("paul@example.fr");
        EXPECT_TRUE(page.validateClick());
    }
    EXPECT_TRUE(contacts[1].emailInvoice);
    // Paul started without a mark, so this UPDATE comes from the edit just validated.
    EXPECT_EQ(contacts[1].action, subList::kUpdate);
}

} // namespace
} // namespace zavo
