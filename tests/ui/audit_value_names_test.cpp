// History rows name the records their fields hold the ids of: a value-list
// item by its label in the interface language, a tax, regime or unit by its
// name, an id whose record is gone by a text that says so.
#include "components/audit/audit_value_names.h"

#include "audit_changes.h"
#include "components/audit/audit_change_rows.h"
#include "home_fixture.h"
#include "l10n/db_translation_service.h"
#include "models/value_list/e_type_list.h"

#include <QCoreApplication>
#include <QPromise>

#include <gtest/gtest.h>

// Named after this file: the tests of an area are compiled several to a unit.
namespace zavo::audit_value_names_test {

using Source = AuditReference::Source;
using audit_test::field;
using test::InterfaceLanguage;

// Builds the reference to a whole value list: the list's code fills the second field and recordId
// keeps its default. The reader in namesReadOnce compares with this same value to recognise the
// VAT list.
AuditReference list(ETypeList kind)
{
    return {Source::valueList, code(kind)};
}

// auditReferenceOf needs the table path as well as the field, because one field name leads to
// different records. familyId gives the product families for prd_product and sal_detail, the
// customer families for cus_customer, the supplier families for sup_supplier, and nothing for
// sal_header.
TEST(AuditValueNames, FieldsNameTheRecordsOfTheirTable)
{
    // A case pairs a table path, with dots for nested structures, and a field with the reference
    // they must give. An expected std::nullopt means that the field's value is to stay a plain
    // value.
    struct Case
    {
        const char *path;
        const char *field;
        std::optional<AuditReference> expected;
    };
    // The table mixes exact tables, nested paths and fields recognised under several tables, so a
    // rule made too broad shows up here: parentId must give a sale under sal_header, an arrival
    // under arr_header and nothing under prd_product.
    const Case cases[] = {
        {"tax_entry", "vatApplianceId", list(ETypeList::vatProductAppliance)},
        {"tax_entry", "thirdPartyApplianceId", AuditReference{Source::thirdPartyRegime, {}}},
        {"tax_entry", "productApplianceId", AuditReference{Source::productRegime, {}}},
        {"tax_entry", "unitId", AuditReference{Source::taxUnit, {}}},
        {"tax_entry", "salesAccountingId", list(ETypeList::accountingNumber)},
        {"tax_third_party_appliance", "taxId", AuditReference{Source::tax, {}}},
        {"tax_product_appliance", "taxId", AuditReference{Source::tax, {}}},
        // One field, the list of its table.
        {"cus_customer", "vatApplianceId", list(ETypeList::vatThirdPartyAppliance)},
        {"prd_product", "vatApplianceId", list(ETypeList::vatProductAppliance)},
        {"prd_product", "familyId", list(ETypeList::productFamily)},
        {"cus_customer", "familyId", list(ETypeList::customerFamily)},
        {"sup_supplier", "familyId", list(ETypeList::supplierFamily)},
        // Every table of the cost referential.
        {"cos_sales_fee_unit", "vatApplianceId", list(ETypeList::vatProductAppliance)},
        {"cos_arrival_charge_total", "unitId", AuditReference{Source::costUnit, {}}},
        // A structure nested in a table belongs to it; a field of any table.
        {"cus_customer.billing", "countryId", list(ETypeList::country)},
        {"sal_header", "paymentConditionId", list(ETypeList::paymentConditions)},
        {"mvt_header", "warehouseSrcId", list(ETypeList::warehouse)},
        {"mfg_production_input", "resourceId", list(ETypeList::manufacturingResource)},
        // The folder's products, lots, customers and suppliers, wherever they are named.
        {"sal_detail", "productId", AuditReference{Source::product, {}}},
        {"mvt_detail", "lotId", AuditReference{Source::lot, {}}},
        {"sal_header", "customerId", AuditReference{Source::customer, {}}},
        {"arr_header", "supplierId", AuditReference{Source::supplier, {}}},
        // A line's copy of its product names the product's lists.
        {"sal_detail", "familyId", list(ETypeList::productFamily)},
        {"sal_detail.quoteDetail.detailExtension", "brandId", list(ETypeList::productBrand)},
        // Users wherever they are named; a line's document, a credit note's origin.
        {"usr_delegation", "userId", AuditReference{Source::user, {}}},
        {"sal_invoice", "createdById", AuditReference{Source::user, {}}},
        {"usr_delegation", "titulaireUserIds", AuditReference{Source::user, {}}},
        {"sal_detail", "headerId", AuditReference{Source::sale, {}}},
        {"sal_header", "parentId", AuditReference{Source::sale, {}}},
        {"arr_detail", "headerId", AuditReference{Source::arrival, {}}},
        {"arr_header", "parentId", AuditReference{Source::arrival, {}}},
        {"b2b_cart", "saleHeaderId", AuditReference{Source::sale, {}}},
        {"sal_header", "invoiceId", AuditReference{Source::saleInvoice, {}}},
        {"arr_header", "invoiceId", AuditReference{Source::arrivalInvoice, {}}},
        // Fields that hold no record, or a record of a table no list holds.
        {"tax_entry", "value", std::nullopt},
        {"sal_header", "familyId", std::nullopt},
        {"mvt_detail", "headerId", AuditReference{Source::movement, {}}},
        {"inv_detail", "headerId", std::nullopt},
        {"prd_product", "parentId", std::nullopt},
        {"cus_customer", "name", std::nullopt},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists every wrong pair; the path
    // and field streamed after it tell which row failed.
    for (const Case &c : cases)
        EXPECT_EQ(auditReferenceOf(QString::fromLatin1(c.path), QString::fromLatin1(c.field)),
                  c.expected)
            << c.path << "." << c.field;
}

// Checks the order in which itemName looks for a text: the translation in the interface language,
// then the item's own name, then its code. The accounting numbers are the exception, since their
// code is shown in front of the name.
TEST(AuditValueNames, AnItemIsNamedInTheInterfaceLanguage)
{
    ValueItem item;
    item.id = 87;
    item.code = QStringLiteral("NORMAL");
    item.name = QStringLiteral("Taux normal");
    // The English text differs from item.name, so the English check can tell a translation that
    // was picked from a fall back to the name.
    item.valueItemTrads = QList<ValueItemTrad>{
        {173, {}, {}, 87, 1, QStringLiteral("Français"), QStringLiteral("Taux normal"), {}},
        {174, {}, {}, 87, 2, QStringLiteral("English"), QStringLiteral("Standard rate"), {}}};
    // Each copy loses one more source of text: this one has no translations, and the one made from
    // it below has no name either, which leaves only the code NORMAL. The copies must be made in
    // this order, after the resets they inherit.
    ValueItem untranslated = item;
    untranslated.valueItemTrads.reset();
    ValueItem unnamed = untranslated;
    unnamed.name.clear();
    // An account without translations, so the text after its number can only come from name. It is
    // read below with the accounting list's code, because the list passed to itemName decides
    // whether the number is shown.
    ValueItem account = untranslated;
    account.code = QStringLiteral("707200");
    account.name = QStringLiteral("Ventes de marchandises taux normal");
    const QString vat = code(ETypeList::vatProductAppliance);
    {
        // itemName takes no language argument and follows the one set by this object. The inner
        // block ends the object's life before the French one is made, so the two never overlap.
        const InterfaceLanguage english(InterfaceLanguage::english());
        EXPECT_EQ(AuditValueNames::itemName(item, vat), QStringLiteral("Standard rate"));
        EXPECT_EQ(AuditValueNames::itemName(untranslated, vat), QStringLiteral("Taux normal"));
        EXPECT_EQ(AuditValueNames::itemName(unnamed, vat), QStringLiteral("NORMAL"));
    }
    const InterfaceLanguage french(InterfaceLanguage::french());
    EXPECT_EQ(AuditValueNames::itemName(item, vat), QStringLiteral("Taux normal"));
    // An account by its number, then its name.
    EXPECT_EQ(AuditValueNames::itemName(account, code(ETypeList::accountingNumber)),
              QStringLiteral("707200 — Ventes de marchandises taux normal"));
}

// Wraps one table change in an entry and leaves the entry's other members at their defaults. One
// table per entry is what lets rowsOf look at the first section alone.
AuditEntry entryOf(const char *tableName, const char *action, QList<AuditFieldChange> fields)
{
    AuditEntry entry;
    entry.tables = {audit_test::table(tableName, action, std::move(fields))};
    return entry;
}

// Shared ground for the row tests: labels loaded once for the suite, a reader with fixed answers,
// and a shortcut from an entry to its rows. GoogleTest makes a new fixture object for each test,
// so the read counts start empty every time.
class AuditValueRows : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. Only two fields get a label here; the others,
    // such as productId or lotId, have none under "t-names", which is why the tests expect their
    // raw field name as the label. rowsOf must use the same translation name to find these two.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(DbTranslationService::load(QStringLiteral("t-names"), R"json({
            "generic.vatApplianceId": "Régime TVA",
            "generic.taxId": "Taxe"
        })json"));
    }

    // A reader of fixed names that counts its reads; the accounting numbers fail.
    AuditValueNames namesReadOnce()
    {
        // The reader captures the fixture to count into reads, so the returned object must not be
        // used after the fixture is gone. It answers with futures that are already finished, which
        // is what lets the tests expect load to be finished as soon as it returns.
        return AuditValueNames([this](const AuditReference &reference) {
            // A key seen for the first time is inserted with 0 and becomes 1, so a second read of
            // the same reference would show as 2.
            ++reads[reference.key()];
            AuditValueNames::Names names;
            if (reference == list(ETypeList::vatProductAppliance))
                names = {{87, QStringLiteral("Taux normal")}, {88, QStringLiteral("Taux réduit")}};
            else if (reference.source == Source::tax)
                names = {{3, QStringLiteral("Droits d'accise vins")}};
            else if (reference.source == Source::thirdPartyRegime)
                names = {{1, QStringLiteral("Entrepositaire agréé")}};
            else if (reference.source == Source::product)
                names = {{25, QStringLiteral("FRUI01 — Pommes Golden")}};
            else if (reference.source == Source::lot)
                names = {{50, QStringLiteral("L2612-POM01")}};
            else
                return QtFuture::makeReadyFuture(std::optional<AuditValueNames::Names>());
            // A filled optional says that the read succeeded, even when the asked id is not in it:
            // product 26 gets a map holding only 25 and so reads as deleted. The empty optional
            // returned above says that the read failed, and the id is then shown as it was filed.
            return QtFuture::makeReadyFuture(std::optional(names));
        });
    }

    // Builds the rows from whatever names holds at that moment; it starts no read, so load must
    // have finished first for names to appear. An entry that yields no section gives an empty
    // list, which callers check by size before they take the first row.
    static QList<AuditRow> rowsOf(const AuditEntry &entry, const AuditValueNames &names)
    {
        const auto sections = buildAuditSections(entry.tables,
                                                 {},
                                                 DbTranslationService(QStringLiteral("t-names")),
                                                 &names);
        return sections.isEmpty() ? QList<AuditRow>() : sections.first().rows;
    }

    // Number of reads by reference key. The key takes in the record id, so products 25 and 26 are
    // counted apart, while a value list has one key for all its items.
    QHash<QString, int> reads;
};

// Follows one field at a time from its filed id to the text of its row, and covers the three
// outcomes of a lookup: a name, a record that is gone, and a source that could not be read.
TEST_F(AuditValueRows, IdsReadAsTheNamesOfTheirRecords)
{
    const InterfaceLanguage french(InterfaceLanguage::french());
    // before and after are the texts expected in the row, not the filed values. An unchanged row
    // carries its value in after alone: the regime filed as 1 and 1 expects an empty before and
    // "Entrepositaire agréé" after.
    struct Case
    {
        const char *name;
        AuditEntry entry;
        const char *label;
        AuditRow::Diff diff;
        const char *before;
        const char *after;
    };
    // A zero is kept as "0" and not reported as deleted, unlike 999, which is looked up in the VAT
    // list and not found there.
    const Case cases[] = {
        {"a rate's VAT regime set",
         entryOf("tax_entry", "UPDATE", {field("vatApplianceId", nullptr, "87")}),
         "Régime TVA",
         AuditRow::Diff::added,
         "",
         "Taux normal"},
        {"a rate's VAT regime changed",
         entryOf("tax_entry", "UPDATE", {field("vatApplianceId", "88", "87")}),
         "Régime TVA",
         AuditRow::Diff::changed,
         "Taux réduit",
         "Taux normal"},
        {"a regime item since deleted",
         entryOf("tax_entry", "UPDATE", {field("vatApplianceId", "87", "999")}),
         "Régime TVA",
         AuditRow::Diff::changed,
         "Taux normal",
         "Élément supprimé (n° 999)"},
        {"a regime's tax, at its creation",
         entryOf("tax_third_party_appliance", "CREATE", {field("taxId", nullptr, "3")}),
         "Taxe",
         AuditRow::Diff::added,
         "",
         "Droits d'accise vins"},
        {"a rate's regime",
         entryOf("tax_entry", "UPDATE", {field("thirdPartyApplianceId", "1", "1")}),
         "thirdPartyApplianceId",
         AuditRow::Diff::unchanged,
         "",
         "Entrepositaire agréé"},
        {"a list that could not be read keeps the id",
         entryOf("tax_entry", "UPDATE", {field("salesAccountingId", nullptr, "12")}),
         "salesAccountingId",
         AuditRow::Diff::added,
         "",
         "12"},
        {"a zero that names no record",
         entryOf("tax_entry", "UPDATE", {field("vatApplianceId", "0", "87")}),
         "Régime TVA",
         AuditRow::Diff::changed,
         "0",
         "Taux normal"},
        {"a line's product",
         entryOf("sal_detail", "CREATE", {field("productId", nullptr, "25")}),
         "productId",
         AuditRow::Diff::added,
         "",
         "FRUI01 — Pommes Golden"},
        {"a product since deleted",
         entryOf("sal_detail", "UPDATE", {field("productId", "26", "25")}),
         "productId",
         AuditRow::Diff::changed,
         "Élément supprimé (n° 26)",
         "FRUI01 — Pommes Golden"},
        {"a movement line's lot",
         entryOf("mvt_detail", "UPDATE", {field("lotId", "50", "50")}),
         "lotId",
         AuditRow::Diff::unchanged,
         "",
         "L2612-POM01"},
        {"a number that names no record",
         entryOf("tax_entry", "UPDATE", {field("value", "4.1", "4.2")}),
         "value",
         AuditRow::Diff::changed,
         "4.1",
         "4.2"},
    };
    // One object serves all the cases, so what an early case read is reused by the later ones. The
    // counts after the loop rest on this: four cases need the VAT list, and a new object for each
    // would read it four times.
    AuditValueNames names = namesReadOnce();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // load must come before rowsOf, which uses only what has been read. The reader's futures
        // are finished from the start, so no event loop is needed here.
        ASSERT_TRUE(names.load({c.entry}).isFinished());
        const QList<AuditRow> rows = rowsOf(c.entry, names);
        // Stops the test before first() is called on an empty list, which is not allowed.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().label, QString::fromUtf8(c.label));
        EXPECT_EQ(rows.first().diff, c.diff);
        EXPECT_EQ(rows.first().before, QString::fromUtf8(c.before));
        EXPECT_EQ(rows.first().after, QString::fromUtf8(c.after));
    }
    // Each source is read once for the dialog, a failed one too; a product
    // or a lot by its id.
    for (auto it = reads.cbegin(); it != reads.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    // The seven keys are the VAT list, the accounting list, the taxes, the third-party regimes,
    // products 25 and 26, and lot 50. The field named value refers to no record and adds none.
    EXPECT_EQ(reads.size(), 7);
}

// A history names a few of the folder's thousands of products, lots and
// partners: each is read by its id, once, and the rows wait for them (one
// fill, never the whole catalogue read and the rows built again); only the
// purchase invoices, read whole, come later and are told when they arrive.
TEST_F(AuditValueRows, ProductsLotsAndPartnersAreReadByTheirIdsBeforeTheRows)
{
    // The text for a deleted record follows the interface language, so French is set before any
    // row is built.
    const InterfaceLanguage french(InterfaceLanguage::french());
    // Holds back the answer for product 25, which keeps load pending until the test delivers it.
    // start() marks the promise as running before its future is handed out.
    QPromise<std::optional<AuditValueNames::Names>> product;
    product.start();
    QList<AuditReference> asked;
    // The reader captures product and asked by reference. Both are declared before names, so they
    // are destroyed after it.
    AuditValueNames names([&](const AuditReference &reference) {
        asked.append(reference);
        // Only product 25 waits. Product 26 falls through to the last return, a successful but
        // empty answer, and so reads as deleted, as does lot 50.
        if (reference.source == Source::product && reference.recordId == 25)
            return product.future();
        if (reference.source == Source::customer)
            return QtFuture::makeReadyFuture(
                std::optional(AuditValueNames::Names{{3, QStringLiteral("C0003 — Primeurs")}}));
        return QtFuture::makeReadyFuture(std::optional(AuditValueNames::Names()));
    });
    const AuditEntry entry = entryOf("sal_detail",
                                     "UPDATE",
                                     {field("productId", "26", "25"), field("lotId", nullptr, "50")});
    // The same customer stands before and after, yet the list of keys below allows a single read
    // of id 3.
    const AuditEntry header = entryOf("sal_header", "UPDATE", {field("customerId", "3", "3")});
    int arrived = 0;
    // The callback counts sources that arrive after the rows could be built. Everything named here
    // is read by id and waited for, so the count must stay at 0.
    QFuture<void> loaded = names.load({entry, header}, [&] { ++arrived; });
    EXPECT_FALSE(loaded.isFinished()) << "the rows wait for the product";
    // The result has to be added before finish(), as a finished promise takes no more results.
    product.addResult(
        std::optional(AuditValueNames::Names{{25, QStringLiteral("FRUI01 — Pommes")}}));
    product.finish();
    // Lets any completion queued on this thread's event loop run before the future is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(loaded.isFinished());
    EXPECT_EQ(arrived, 0) << "nothing arrives after the rows";
    const QList<AuditRow> rows = rowsOf(entry, names);
    ASSERT_EQ(rows.size(), 2);
    // Rows keep the order of the entry's fields: the product first, then the lot.
    EXPECT_EQ(rows[0].before, QStringLiteral("Élément supprimé (n° 26)"));
    EXPECT_EQ(rows[0].after, QStringLiteral("FRUI01 — Pommes"));
    EXPECT_EQ(rows[1].after, QStringLiteral("Élément supprimé (n° 50)"));
    EXPECT_EQ(rowsOf(header, names).first().after, QStringLiteral("C0003 — Primeurs"));

    // A second page asks nothing again; no source was read whole.
    EXPECT_TRUE(names.load({entry, header}, [&] { ++arrived; }).isFinished());
    QStringList keys;
    for (const AuditReference &reference : asked)
        keys.append(reference.key());
    // Four records are named across both entries, and each must be asked for exactly once with its
    // own id. A whole-source read would carry no record id and so give a different key.
    QStringList expected({AuditReference{Source::customer, {}, 3}.key(),
                          AuditReference{Source::lot, {}, 50}.key(),
                          AuditReference{Source::product, {}, 25}.key(),
                          AuditReference{Source::product, {}, 26}.key()});
    // The order of the reads is not part of what is checked, so both lists are sorted. They stay
    // lists and not sets, so a record asked for twice would still fail the comparison.
    keys.sort();
    expected.sort();
    EXPECT_EQ(keys, expected);
}

// Users read as their names; a document as its number, each one read by its
// id, once: one the server no longer holds reads as gone, one that could not
// be read keeps its id.
TEST_F(AuditValueRows, UsersAndDocumentsReadAsTheirNamesAndNumbers)
{
    // Keeps every reference asked for, in order and with repeats, so the end of the test can
    // compare the reads of both load calls with the expected ones.
    QList<AuditReference> asked;
    AuditValueNames names([&](const AuditReference &reference) {
        asked.append(reference);
        // Starts as a successful answer with no records, which is what sale 32 gets and why it
        // reads as deleted. The arrival branches are ordered: id 8 is matched first, and any other
        // arrival is turned into a failed read, so 9 stays "9".
        std::optional<AuditValueNames::Names> found = AuditValueNames::Names();
        // All users come in one answer, whichever id the history names. User 9 is not among them
        // and so reads as deleted.
        if (reference.source == Source::user)
            found = AuditValueNames::Names{{4, QStringLiteral("Julie Martin")},
                                           {5, QStringLiteral("preparateur")}};
        else if (reference.source == Source::sale && reference.recordId == 31)
            found = AuditValueNames::Names{{31, QStringLiteral("BL2612-0031")}};
        else if (reference.source == Source::saleInvoice && reference.recordId == 1000256)
            found = AuditValueNames::Names{{1000256, QStringLiteral("FA000261")}};
        else if (reference.source == Source::arrival && reference.recordId == 8)
            found = AuditValueNames::Names{{8, QStringLiteral("AR2612-0008")}};
        else if (reference.source == Source::arrival)
            found.reset(); // the server could not be reached
        return QtFuture::makeReadyFuture(found);
    });
    // Label and kind of change are left out, as these cases check only the two texts.
    struct Case
    {
        const char *name;
        AuditEntry entry;
        const char *before;
        const char *after;
    };
    // A field may hold an array of ids, and each element is then named on its own inside the
    // brackets: [4, 9] gives the name of user 4 followed by the deleted text for 9.
    const Case cases[] = {
        {"a delegation's user changed",
         entryOf("usr_delegation", "UPDATE", {field("userId", "4", "5")}),
         "Julie Martin",
         "preparateur"},
        {"a user since deleted",
         entryOf("usr_delegation", "UPDATE", {field("userId", "9", "4")}),
         "Élément supprimé (n° 9)",
         "Julie Martin"},
        {"a delegation's holders",
         entryOf("usr_delegation", "UPDATE", {field("titulaireUserIds", "[4]", "[4, 9]")}),
         "[Julie Martin]",
         "[Julie Martin, Élément supprimé (n° 9)]"},
        {"a sale line's document",
         entryOf("sal_detail", "CREATE", {field("headerId", nullptr, "31")}),
         "",
         "BL2612-0031"},
        {"a credit note's origin, since deleted",
         entryOf("sal_header", "UPDATE", {field("parentId", "31", "32")}),
         "BL2612-0031",
         "Élément supprimé (n° 32)"},
        {"an order invoiced, by its invoice's number",
         entryOf("sal_header", "UPDATE", {field("invoiceId", nullptr, "1000256")}),
         "",
         "FA000261"},
        {"a purchase line's document",
         entryOf("arr_detail", "CREATE", {field("headerId", nullptr, "8")}),
         "",
         "AR2612-0008"},
        {"a purchase document that could not be read",
         entryOf("arr_detail", "CREATE", {field("headerId", nullptr, "9")}),
         "",
         "9"},
    };
    const InterfaceLanguage french(InterfaceLanguage::french());
    // All the entries go into a single load, as for a page of history, so records shared between
    // them can be merged into one read.
    QList<AuditEntry> entries;
    for (const Case &c : cases)
        entries.append(c.entry);
    ASSERT_TRUE(names.load(entries).isFinished());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<AuditRow> rows = rowsOf(c.entry, names);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().before, QString::fromUtf8(c.before));
        EXPECT_EQ(rows.first().after, QString::fromUtf8(c.after));
    }
    // The users at once; each document on its own, a second page asking nothing again.
    ASSERT_TRUE(names.load(entries).isFinished());
    // Turns references into sorted keys, so that two lists compare equal whatever order the reads
    // were made in, while a repeated read still shows.
    const auto sortedKeys = [](const QList<AuditReference> &references) {
        QStringList keys;
        for (const AuditReference &reference : references)
            keys.append(reference.key());
        keys.sort();
        return keys;
    };
    // Sale 31 is named by two cases, as a line's document and as a credit note's origin, but
    // appears once. The users appear once without a record id, although three cases name them. The
    // second load must have added nothing to this list.
    EXPECT_EQ(sortedKeys(asked),
              sortedKeys({{Source::user, {}},
                          {Source::sale, {}, 31},
                          {Source::sale, {}, 32},
                          {Source::saleInvoice, {}, 1000256},
                          {Source::arrival, {}, 8},
                          {Source::arrival, {}, 9}}));
}

// An id that was never looked up must be shown as it is. Reporting it as deleted would be wrong,
// since that text is kept for a source that was read and did not hold the record.
TEST_F(AuditValueRows, WithoutNamesTheIdIsShownAsFiled)
{
    const AuditEntry entry = entryOf("tax_entry",
                                     "UPDATE",
                                     {field("vatApplianceId", nullptr, "87")});
    // The names argument is left out here, so the sections are built with no lookup at all.
    const auto sections = buildAuditSections(entry.tables,
                                             {},
                                             DbTranslationService(QStringLiteral("t-names")));
    ASSERT_EQ(sections.size(), 1);
    ASSERT_EQ(sections.first().rows.size(), 1);
    EXPECT_EQ(sections.first().rows.first().after, QStringLiteral("87"));
    // Read but not yet asked for this field's list: the id too.
    AuditValueNames names = namesReadOnce();
    // load is not called on this object, and building the rows must not start a read by itself:
    // the id stays 87 and the reader is never reached.
    EXPECT_EQ(rowsOf(entry, names).first().after, QStringLiteral("87"));
    EXPECT_TRUE(reads.isEmpty());
}

} // namespace zavo::audit_value_names_test
