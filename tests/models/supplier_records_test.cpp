// Supplier record, its sub-records, bodies, filter and attribute models.
#include "json_keys.h"
#include "models/common/sub_list_action.h"
#include "models/json/json_fwd.h"
#include "models/supplier/supplier.h"
#include "models/supplier/supplier_filter.h"
#include "models/tax/tax_profile.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using zavo::test::keysOf;

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

// Bodies are encoded as ordered JSON, while the decoding tests need the plain type, so the value
// goes through its text form. Key order is lost on the way, which does no harm because decoding
// looks keys up by name.
nlohmann::json plain(const nlohmann::ordered_json &value)
{
    return nlohmann::json::parse(value.dump());
}

// The order counts twice: the encoded record is compared with it position by position, and the
// update body test takes positions 4 to 42, siret to supplierAttributeModels, as the keys it
// expects. A key added or moved here shifts that range, so check both tests after a change.
const std::vector<std::string> kSupplierKeys{"id",
                                             "createDate",
                                             "createUser",
                                             "code",
                                             "siret",
                                             "companyName",
                                             "commercialName",
                                             "legalFormId",
                                             "supplierDefinitionCode",
                                             "groupId",
                                             "address1",
                                             "address2",
                                             "address3",
                                             "zipcode",
                                             "city",
                                             "countryId",
                                             "internalNotes",
                                             "accountingAccount",
                                             "depositAccountingAccount",
                                             "bank",
                                             "bankCounter",
                                             "bankAccount",
                                             "bankKey",
                                             "bankIban",
                                             "bankBic",
                                             "bankDomiciliation1",
                                             "bankDomiciliation2",
                                             "vatIntracom",
                                             "familyId",
                                             "subFamilyId",
                                             "languageId",
                                             "paymentConditionId",
                                             "vatApplianceId",
                                             "taxProfileId",
                                             "accountingChargeId",
                                             "orderLanguageIdentifier",
                                             "printCopiesSupplyNote",
                                             "printCopiesOrder",
                                             "printCopiesQuote",
                                             "printCopiesInvoice",
                                             "contacts",
                                             "addresses",
                                             "supplierAttributeModels",
                                             "taxProfile",
                                             "legalForm",
                                             "group",
                                             "country",
                                             "family",
                                             "subFamily",
                                             "language",
                                             "paymentConditions",
                                             "accountingCharge"};

// Every call returns a fresh value that the caller may change freely. The record mixes nulls,
// absent keys, a whole number written as 2.0, and dates with microseconds, one of them with an
// offset. Only the second contact has a service, and the nested records reach down to an attribute
// value and a tax.
nlohmann::json supplierJson()
{
    return nlohmann::json::parse(R"({
        "id": 42, "createDate": "2025-04-01T09:30:00.250123Z", "createUser": 1, "code": "F0042",
        "siret": null, "companyName": "Maraîchers de Provence", "commercialName": "Les Maraîchers",
        "legalFormId": 2.0, "groupId": null, "address1": "Route d'Avignon", "zipcode": "84300", "city": "Cavaillon",
        "countryId": 1, "accountingAccount": "401F0042", "bankIban": "FR7630006000011234567890189",
        "vatIntracom": null, "familyId": 5, "paymentConditionId": 3, "vatApplianceId": 1, "taxProfileId": 4,
        "printCopiesSupplyNote": 2,
        "contacts": [
            {"id": 420, "supplierId": 42, "mainContact": true, "firstname": "Luc", "lastname": "Blanc",
             "phone": "0490000000", "email": "luc@maraichers.fr", "emailQuote": true, "emailPurchaseOrder": true,
             "emailInvoice": false, "emailDeliveryNote": false, "emailInvoiceStatement": false,
             "emailAccountingStatement": false},
            {"id": 421, "supplierId": 42, "mainContact": false, "firstname": "Ana", "lastname": "Roch",
             "emailQuote": false, "emailPurchaseOrder": false, "emailInvoice": true, "emailDeliveryNote": false,
             "emailInvoiceStatement": true, "emailAccountingStatement": true,
             "service": {"id": 6, "code": "ACC", "name": "Accounting", "actif": true}}],
        "addresses": [
            {"id": 430, "supplierId": 42, "mainAddress": true, "name": "Maraîchers de Provence",
             "address1": "Route d'Avignon", "zipcode": "84300", "city": "Cavaillon", "countryId": 1,
             "pickUpRoundId": 2, "pickUpRound": {"id": 2, "code": "PU2", "name": "Vaucluse", "actif": true},
             "country": {"id": 1, "code": "FR", "name": "France", "actif": true}}],
        "supplierAttributeModels": [
            {"id": 8, "code": "QUALITY", "name": "Quality", "internal": false,
             "supplierAttributes": [
                {"id": 81, "code": "BIO", "title": "Organic", "type": "checkbox", "required": false,
                 "supplierAttributeModelId": 8,
                 "supplierAttributeValue": {"id": 810, "supplierAttributeId": 81, "supplierId": 42,
                     "openText": false, "valueBool": true, "valueDate": "2025-06-01T10:00:00.000001+01:00"}}]}],
        "taxProfile": {"id": 4, "code": "TSP", "actif": true, "appliances": [
            {"id": 1, "code": "VAT55", "taxId": 2.0,
             "tax": {"id": 2, "code": "TVA55", "actif": true, "taxType": "STANDARD"}}]},
        "paymentConditions": {"id": 3, "code": "30FM", "name": "30 days end of month", "actif": true},
        "country": {"id": 1, "code": "FR", "name": "France", "actif": true}
    })");
}

TEST(SupplierRecord, DecodesWithItsDefaultsAndWritesEveryKeyInOrder)
{
    const Supplier s = decode<Supplier>(supplierJson());
    EXPECT_EQ(s.id, 42);
    // 2.0 is accepted for a whole number, just as it is for the tax id of the appliance below.
    EXPECT_EQ(s.legalFormId, 2);
    EXPECT_EQ(s.siret, "");                 // null gives the empty text ...
    EXPECT_EQ(s.vatIntracom, std::nullopt); // ... but the VAT number stays null
    EXPECT_EQ(s.paymentConditions->code, "30FM");
    // ASSERT stops the test here if the profile is missing, since the next lines dereference it.
    ASSERT_TRUE(s.taxProfile);
    EXPECT_EQ(s.taxProfile->appliances[0].taxId, 2);
    // The appliance in the answer has neither a name nor an included flag; the first becomes blank
    // and the second false.
    EXPECT_EQ(s.taxProfile->appliances[0].name, "");
    EXPECT_FALSE(s.taxProfile->appliances[0].included);
    EXPECT_EQ(s.contacts->at(1).internalNotes, "");
    // Both lookups return the row whose main flag is true: 430 is the sole address, and contact
    // 420 is flagged while 421 is not.
    EXPECT_EQ(s.receptionAddress()->id, 430);
    EXPECT_EQ(s.mainContact()->id, 420);

    const nlohmann::ordered_json out = encode(s);
    // Comparing whole vectors checks the order as well as the presence of the keys.
    EXPECT_EQ(keysOf(out), kSupplierKeys);
    EXPECT_TRUE(out["vatIntracom"].is_null());
    // The null siret was read as blank and is written as blank, so this null does not survive a
    // round trip, while the null VAT number does.
    EXPECT_EQ(out["siret"], "");
    EXPECT_EQ(out["paymentConditions"]["code"], "30FM");
    // The row's action is written right after the creation stamps, and the display records country
    // and pickUpRound come last. Keys absent from the answer, such as address2 and
    // pickUpInstructions, are written too.
    EXPECT_EQ(keysOf(out["addresses"][0]),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "action",
                                        "supplierId",
                                        "mainAddress",
                                        "pickUpRoundId",
                                        "name",
                                        "address1",
                                        "address2",
                                        "address3",
                                        "zipcode",
                                        "city",
                                        "countryId",
                                        "pickUpInstructions",
                                        "country",
                                        "pickUpRound"}));
    // The first contact came in with 13 keys and no service, yet 21 go out.
    EXPECT_EQ(keysOf(out["contacts"][0]).size(), 21u);
    EXPECT_EQ(keysOf(out["taxProfile"]),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "code",
                                        "name",
                                        "actif",
                                        "included",
                                        "appliances"}));
    // Comparing the dumped text fixes order, defaults and values together: the tax had no name and
    // no stamps, so it shows a blank and two nulls.
    EXPECT_EQ(out["taxProfile"]["appliances"][0]["tax"].dump(),
              R"({"id":2,"createDate":null,"createUser":null,"code":"TVA55","name":"",)"
              R"("actif":true,"taxType":"STANDARD"})");

    // Whatever keys came in, all 52 go out.
    const nlohmann::ordered_json minimal = encode(
        decode<Supplier>(nlohmann::json::parse(R"({"id": 1, "code": "F1",
        "vatApplianceId": 1})")));
    EXPECT_EQ(keysOf(minimal), kSupplierKeys);
    // A contact list that was never received stays null. It must not turn into an empty list,
    // because the two are different answers.
    EXPECT_TRUE(minimal["contacts"].is_null());
}

TEST(SupplierRecord, RefusesMalformedRepliesWhole)
{
    // Each case pairs a name with one edit that breaks an otherwise valid record. The edits cover
    // the supplier itself, its rows and its nested records, and a fault at any of these depths
    // must refuse the whole supplier. A null VAT regime is refused although a null groupId in the
    // same record is accepted, and a null quote flag is treated like a missing one.
    const std::vector<std::pair<const char *, std::function<void(nlohmann::json &)>>> cases{
        {"no id", [](nlohmann::json &j) { j.erase("id"); }},
        {"no code", [](nlohmann::json &j) { j.erase("code"); }},
        {"VAT regime null", [](nlohmann::json &j) { j["vatApplianceId"] = nullptr; }},
        {"text as number", [](nlohmann::json &j) { j["city"] = 84; }},
        {"contact without main flag",
         [](nlohmann::json &j) { j["contacts"][0].erase("mainContact"); }},
        {"contact without quote flag",
         [](nlohmann::json &j) { j["contacts"][1]["emailQuote"] = nullptr; }},
        {"address without id", [](nlohmann::json &j) { j["addresses"][0].erase("id"); }},
        {"address main flag as text",
         [](nlohmann::json &j) { j["addresses"][0]["mainAddress"] = "yes"; }},
        {"attribute without title",
         [](nlohmann::json &j) {
             // This row lies inside a model inside the supplier, so the error has to pass up
             // through two lists.
             j["supplierAttributeModels"][0]["supplierAttributes"][0].erase("title");
         }},
        {"model without internal flag",
         [](nlohmann::json &j) { j["supplierAttributeModels"][0].erase("internal"); }},
        {"tax appliance without tax id",
         [](nlohmann::json &j) { j["taxProfile"]["appliances"][0].erase("taxId"); }},
        {"tax profile without code", [](nlohmann::json &j) { j["taxProfile"].erase("code"); }},
        {"display record without code", [](nlohmann::json &j) { j["country"].erase("code"); }},
        {"list not an array", [](nlohmann::json &j) { j["addresses"] = nlohmann::json::object(); }},
    };
    for (const auto &[name, change] : cases) {
        // The record is rebuilt for each case. If edits piled up, a later case could throw because
        // of an earlier one and prove nothing.
        nlohmann::json j = supplierJson();
        change(j);
        EXPECT_THROW(decode<Supplier>(j), DecodeError) << name;
    }
}

TEST(SupplierRecord, CloneOfAnUntouchedRecordIsEqualAndIndependent)
{
    const Supplier s = decode<Supplier>(supplierJson());
    Supplier copy = s.clone();
    EXPECT_EQ(copy, s);
    // Equality leaves out fields such as the id and the trade name, so comparing the encoded forms
    // is what shows that the clone carried those over as well.
    EXPECT_EQ(encode(copy), encode(s));
    (*copy.addresses)[0].city = "Apt";
    // Editing a row of the clone must not reach the original. Were the address list shared, the
    // original would now read Apt as well.
    EXPECT_EQ(s.addresses->at(0).city, "Cavaillon");
    EXPECT_NE(copy, s);
}

// The edits that keep two suppliers equal touch ids, stamps, the trade name and records held for
// display. Changes to entered data, and the marks on rows, do count.
TEST(SupplierRecord, EqualityLooksAtEditedFieldsAndMarks)
{
    const Supplier base = decode<Supplier>(supplierJson());
    // Each case holds a name, an edit, and whether the edited record still equals the untouched
    // one. Two of the differences are subtle: the VAT number starts as null, so even a blank text
    // is a change, and losing the contact list altogether is a change too. Marking a contact or an
    // address is enough by itself, with no other field touched.
    const std::vector<std::tuple<const char *, std::function<void(Supplier &)>, bool>> cases{
        {"trade name", [](Supplier &s) { s.commercialName = "Other"; }, true},
        {"id", [](Supplier &s) { s.id = 1; }, true},
        {"creation stamps",
         [](Supplier &s) {
             s.createDate.reset();
             s.createUser = 9;
         },
         true},
        {"tax profile", [](Supplier &s) { s.taxProfile.reset(); }, true},
        {"display record",
         [](Supplier &s) {
             // Dropping the country and renaming the payment condition both go unnoticed, because
             // these nested records are outside equality; the supplier's own countryId and
             // paymentConditionId are left alone here.
             s.country.reset();
             s.paymentConditions->name = "x";
         },
         true},
        {"contact row fields",
         [](Supplier &s) {
             (*s.contacts)[1].id = 0;
             (*s.contacts)[1].service.reset();
         },
         true},
        {"address display records",
         [](Supplier &s) {
             (*s.addresses)[0].pickUpRound.reset();
             (*s.addresses)[0].supplierId = 1;
         },
         true},
        {"code", [](Supplier &s) { s.code = "F0043"; }, false},
        {"company name", [](Supplier &s) { s.companyName = "x"; }, false},
        {"VAT number", [](Supplier &s) { s.vatIntracom = QString(); }, false},
        {"print copies", [](Supplier &s) { s.printCopiesInvoice = 1; }, false},
        {"contact marked", [](Supplier &s) { (*s.contacts)[0].action = subList::kDelete; }, false},
        {"address marked", [](Supplier &s) { (*s.addresses)[0].action = subList::kUpdate; }, false},
        {"contact mail flag", [](Supplier &s) { (*s.contacts)[0].emailInvoice = true; }, false},
        {"attribute value",
         [](Supplier &s) {
             (*(*s.supplierAttributeModels)[0].supplierAttributes)[0].supplierAttributeValue->valueBool
                 = false;
         },
         false},
        {"no contacts", [](Supplier &s) { s.contacts.reset(); }, false},
    };
    for (const auto &[name, change, equal] : cases) {
        // Each edit works on its own copy of the base, so the base stays as decoded and the cases
        // do not depend on their order.
        Supplier edited = base;
        change(edited);
        EXPECT_EQ(edited == base, equal) << name;
    }

    // Both appliances are copied out of the temporary supplier, so they stay valid once it is
    // gone. Their equality skips the id and the nested tax but sees the included flag.
    TaxSupplierAppliance a = decode<Supplier>(supplierJson()).taxProfile->appliances[0], b = a;
    b.id = 7;
    b.tax.reset();
    EXPECT_EQ(a, b);
    b.included = true;
    EXPECT_NE(a, b);
}

// The update body is built from a supplier that may carry row marks. It names the supplier by
// supplierId and leaves out the code, the stamps and the display records.
TEST(SupplierUpdateBody, SendsTheRecordWithoutItsCodeAndWithItsMarks)
{
    Supplier s = decode<Supplier>(supplierJson());
    (*s.contacts)[1].action = subList::kDelete;
    // add puts the blank address after the existing one, at index 1, and marks it CREATE. Its id
    // stays 0, as the checks below show.
    subList::add(*s.addresses, SupplierAddress::create());
    const nlohmann::ordered_json out = encode(SupplierUpdate::fromSupplier(s));
    // The expected keys are derived from the supplier's own: positions 4 to 42 give 39 keys, and
    // supplierId in front makes 40. The range starts after id, the two stamps and code, and ends
    // before taxProfile, the first of the trailing nested records.
    std::vector<std::string> expected{"supplierId"};
    for (std::size_t i = 4; i <= 42; ++i)
        expected.push_back(kSupplierKeys[i]);
    EXPECT_EQ(keysOf(out), expected);
    EXPECT_EQ(out.size(), 40u);
    EXPECT_EQ(out["supplierId"], 42);
    EXPECT_FALSE(out.contains("code"));
    EXPECT_FALSE(out.contains("id"));
    EXPECT_EQ(out["commercialName"], "Les Maraîchers");
    // A deleted contact is still sent, carrying its mark, rather than being left out of the list.
    EXPECT_EQ(out["contacts"][1]["action"], "DELETE");
    EXPECT_EQ(out["addresses"][1]["action"], "CREATE");
    EXPECT_EQ(out["addresses"][1]["id"], 0);
    // The attribute value travels inside its model and attribute, so this checks that the nested
    // lists are carried over in full.
    EXPECT_EQ(out["supplierAttributeModels"][0]["supplierAttributes"][0]["supplierAttributeValue"]
                 ["valueBool"],
              true);

    s.contacts.reset();
    // An unset list is sent as null. An empty list would be a different body.
    EXPECT_TRUE(encode(SupplierUpdate::fromSupplier(s))["contacts"].is_null());

    // The two suppliers differ in code and trade name. The code is not part of the update body,
    // and the trade name is sent but is outside the body's equality, so both bodies compare equal.
    Supplier renamed = s;
    renamed.code = "OTHER";
    renamed.commercialName = "Other";
    EXPECT_EQ(SupplierUpdate::fromSupplier(s), SupplierUpdate::fromSupplier(renamed));
}

TEST(SupplierCreateBody, BlankBodyAndTheLastStep)
{
    const nlohmann::ordered_json blank = encode(SupplierCreate::create());
    // The body has both contact, the single one being entered, and the contacts list. Unlike the
    // update body it has no print copies and no attribute models.
    EXPECT_EQ(keysOf(blank),
              (std::vector<std::string>{"code",
                                        "siret",
                                        "companyName",
                                        "commercialName",
                                        "legalFormId",
                                        "supplierDefinitionCode",
                                        "groupId",
                                        "address1",
                                        "address2",
                                        "address3",
                                        "zipcode",
                                        "city",
                                        "countryId",
                                        "internalNotes",
                                        "accountingAccount",
                                        "depositAccountingAccount",
                                        "bank",
                                        "bankCounter",
                                        "bankAccount",
                                        "bankKey",
                                        "bankIban",
                                        "bankBic",
                                        "bankDomiciliation1",
                                        "bankDomiciliation2",
                                        "vatIntracom",
                                        "contact",
                                        "familyId",
                                        "subFamilyId",
                                        "languageId",
                                        "paymentConditionId",
                                        "vatApplianceId",
                                        "taxProfileId",
                                        "accountingChargeId",
                                        "orderLanguageIdentifier",
                                        "contacts",
                                        "addresses"}));
    // A blank body has three kinds of empty value: null for the code and the VAT number, blank
    // text for the siret, and 0 for the VAT regime.
    EXPECT_TRUE(blank["code"].is_null());
    EXPECT_TRUE(blank["vatIntracom"].is_null());
    EXPECT_EQ(blank["siret"], "");
    EXPECT_EQ(blank["vatApplianceId"], 0);
    // The contact being entered starts out as the main one, with its quote flag off.
    EXPECT_EQ(blank["contact"]["mainContact"], true);
    EXPECT_EQ(blank["contact"]["emailQuote"], false);

    // Removing a key from the blank body shows what decoding requires: without contact the body is
    // refused.
    nlohmann::json missing = plain(blank);
    missing.erase("contact");
    EXPECT_THROW(decode<SupplierCreate>(missing), DecodeError);
    // Two absent texts are read differently: the accounting account stays unset, while the bank
    // becomes blank. Code that tests for an unset value must not treat them alike.
    nlohmann::json noAccount = plain(blank);
    noAccount.erase("accountingAccount");
    noAccount.erase("bank");
    const SupplierCreate back = decode<SupplierCreate>(noAccount);
    EXPECT_EQ(back.accountingAccount, std::nullopt);
    EXPECT_EQ(back.bank, "");
    EXPECT_EQ(back.clone(), back);

    // The wizard body is filled once and then turned into the final body twice, first without a
    // phone number and then with one.
    SupplierCreate wizard = SupplierCreate::create();
    // The text <AUTO> stands in for a code or account that has not been chosen. forCreation turns
    // it into an unset value in all three fields, so the literal text is not sent.
    wizard.code = QStringLiteral("<AUTO>");
    wizard.accountingAccount = QStringLiteral("<AUTO>");
    wizard.depositAccountingAccount = QStringLiteral("<AUTO>");
    wizard.companyName = "Pêcheries Bretonnes";
    wizard.address1 = "Port de pêche";
    wizard.zipcode = "29900";
    wizard.city = "Concarneau";
    wizard.countryId = 1;
    wizard.contact.firstname = "Yann";
    wizard.contact.lastname = "Le Gall";
    // forCreation returns a separate body, and the wizard goes on being edited afterwards.
    const SupplierCreate noPhone = wizard.forCreation();
    EXPECT_EQ(noPhone.code, std::nullopt);
    EXPECT_EQ(noPhone.accountingAccount, std::nullopt);
    EXPECT_EQ(noPhone.depositAccountingAccount, std::nullopt);
    // The contact has a first and last name but no phone, and it is not taken into the list. The
    // list is still set, only empty, so it is sent as [] and not as null.
    ASSERT_TRUE(noPhone.contacts);
    EXPECT_TRUE(noPhone.contacts->isEmpty());
    // Both conditions are asserted together because first() needs a list that exists and has a
    // row.
    ASSERT_TRUE(noPhone.addresses && noPhone.addresses->size() == 1);
    // The one address is built from the header fields: it is the main address and takes its name
    // from the company name. It has id 0 and a blank action, unlike the CREATE mark that a row
    // added through subList::add gets.
    EXPECT_TRUE(noPhone.addresses->first().mainAddress);
    EXPECT_EQ(noPhone.addresses->first().id, 0);
    EXPECT_EQ(noPhone.addresses->first().action, "");
    EXPECT_EQ(noPhone.addresses->first().name, "Pêcheries Bretonnes");
    // The single contact is still written as an object, even when it was not taken into the list.
    EXPECT_TRUE(encode(noPhone)["contact"].is_object());

    // The phone number is the one thing added to the contact, and it is enough to bring the
    // contact into the list.
    wizard.contact.phone = "0298000000";
    // A code that was really entered is kept as it is; the replacement applies to the placeholder.
    wizard.code = QStringLiteral("PECHE");
    const SupplierCreate withContact = wizard.forCreation();
    EXPECT_EQ(withContact.code, "PECHE");
    ASSERT_EQ(withContact.contacts->size(), 1);
    EXPECT_EQ(withContact.contacts->first().lastname, "Le Gall");

    // The trade name and the contact being entered are outside equality.
    SupplierCreate other = wizard;
    other.commercialName = "x";
    other.contact.firstname = "y";
    EXPECT_EQ(other, wizard);
}

TEST(SupplierSearchFilter, ReadsListMapsAndWritesEveryKey)
{
    // An empty object is a valid filter: the page starts at 0 and take at -1.
    const SupplierFilter empty = decode<SupplierFilter>(nlohmann::json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    const nlohmann::ordered_json out = encode(empty);
    // Unset criteria still have their keys written. The names do not follow one style: paging and
    // the creation dates start with an underscore, and the other criteria use snake case, so they
    // cannot be derived from the member names.
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{"_Page",
                                        "_Take",
                                        "_SortBy",
                                        "search",
                                        "code",
                                        "company_name",
                                        "city",
                                        "country",
                                        "pick_up_round",
                                        "tag",
                                        "contact",
                                        "family",
                                        "product",
                                        "has_lot_in_category_id",
                                        "has_lot_in_family_id",
                                        "has_lot_in_subfamily_id",
                                        "has_lot_for_product_id",
                                        "has_active_lot",
                                        "accounting_account",
                                        "deposit_accounting_account",
                                        "_create_date_from",
                                        "_create_date_to"}));

    // The key chip belongs to no criterion and is ignored rather than refused. The family id 4.0
    // is read as 4, and family and product are read as lists of texts.
    const SupplierFilter f = decode<SupplierFilter>(nlohmann::json::parse(
        R"({"_Page": 1, "_Take": 13, "_SortBy": {"code": "ASC"}, "family": ["FRUITS", "FISH"], "product": ["apple"],
            "has_lot_in_family_id": 4.0, "has_active_lot": true, "accounting_account": "401", "chip": 1})"));
    EXPECT_EQ(f.family, (QList<QString>{"FRUITS", "FISH"}));
    EXPECT_EQ(f.hasLotInFamilyId, 4);
    EXPECT_EQ(f.hasActiveLot, true);
    EXPECT_EQ(f.accountingAccount, "401");
    // The sort order comes in as an object from field to direction and must go out in the same
    // shape.
    EXPECT_EQ(encode(f)["_SortBy"].dump(), R"({"code":"ASC"})");
    // The text form uses the member names, such as page and sortBy, and not the keys of the JSON
    // form. An unset value is shown as null.
    EXPECT_TRUE(zavo::toString(f).startsWith("SupplierFilter(page: 1, take: 13, sortBy: "));
    EXPECT_TRUE(zavo::toString(f).endsWith(", createDateTo: null)"));
    // Unknown keys are tolerated, but a number in a list of texts refuses the whole filter.
    EXPECT_THROW(decode<SupplierFilter>(nlohmann::json::parse(R"({"product": [1]})")), DecodeError);
}

TEST(SupplierAttributeModels, RecordsBodiesAndFilter)
{
    // A null name is read and written back as blank, while an absent attribute list stays unset
    // and is written as null. A model without a loaded list can thus be told from one with an
    // empty list.
    const SupplierAttributeModel unnamed = decode<SupplierAttributeModel>(
        nlohmann::json::parse(R"({"id": 3, "code": "FISH", "name": null, "internal": true})"));
    EXPECT_EQ(unnamed.name, "");
    EXPECT_FALSE(unnamed.supplierAttributes);
    const nlohmann::ordered_json written = encode(unnamed);
    EXPECT_EQ(written["name"], "");
    EXPECT_TRUE(written["supplierAttributes"].is_null());

    // The parameters and the value are both absent: the first becomes a blank text, the second
    // stays unset.
    const SupplierAttribute attribute = decode<SupplierAttribute>(nlohmann::json::parse(
        R"({"id": 5, "code": "ORIGIN", "title": "Origin", "type": "text", "required": true,
            "supplierAttributeModelId": 3})"));
    EXPECT_EQ(attribute.parameters, "");
    EXPECT_FALSE(attribute.supplierAttributeValue);
    // The id and the creation user are outside equality, so two attributes with the same content
    // are equal whoever created them. The required flag is part of it.
    SupplierAttribute moved = attribute;
    moved.id = 6;
    moved.createUser = 2;
    EXPECT_EQ(moved, attribute);
    moved.required = false;
    EXPECT_NE(moved, attribute);

    // The whole number 12 is accepted for the decimal and is written back as 12.0, since it is
    // held as a real.
    const SupplierAttributeValue value = decode<SupplierAttributeValue>(nlohmann::json::parse(
        R"({"id": 1, "supplierAttributeId": 5, "supplierId": 0, "openText": false, "valueDecimal": 12})"));
    EXPECT_EQ(value.valueDecimal, 12.0);
    EXPECT_EQ(value.action, "");
    // The dump fixes the order of the keys, with the action last here, while an address writes it
    // after the stamps. The typed values that were not given go out as null, but valueText goes
    // out blank.
    EXPECT_EQ(encode(value).dump(),
              R"({"id":1,"createDate":null,"createUser":null,"supplierAttributeId":5,"supplierId":0,)"
              R"("openText":false,"valueText":"","valueDecimal":12.0,"valueDate":null,"valueBool":null,)"
              R"("valueInt":null,"action":""})");
    // A blank value has zero ids and no typed value set, so it can be told from an answer of 0 or
    // false.
    EXPECT_EQ(encode(SupplierAttributeValue::create()).dump(),
              R"({"id":0,"createDate":null,"createUser":null,"supplierAttributeId":0,"supplierId":0,)"
              R"("openText":false,"valueText":"","valueDecimal":null,"valueDate":null,"valueBool":null,)"
              R"("valueInt":null,"action":""})");

    // Attributes that were never set are sent as null, both when creating a model and when
    // renaming one.
    SupplierAttributeModelCreate create = SupplierAttributeModelCreate::create();
    create.code = "QUALITY";
    create.name = "Quality";
    EXPECT_EQ(encode(create).dump(), R"({"code":"QUALITY","name":"Quality","attributes":null})");

    SupplierAttributeModelUpdate rename = SupplierAttributeModelUpdate::create();
    rename.supplierAttributeModelId = 3;
    rename.name = "Fish";
    EXPECT_EQ(encode(rename).dump(),
              R"({"supplierAttributeModelId":3,"name":"Fish","attributes":null})");

    SupplierAttributeModel model = unnamed;
    // The list holds the same stored attribute twice and then a new one, which gives positions 0
    // and 1 an existing id and position 2 none.
    model.supplierAttributes = QList<SupplierAttribute>{attribute, attribute};
    SupplierAttribute added = SupplierAttribute::create();
    added.title = "Label";
    added.type = supplierAttributeTypeCode(SupplierAttributeTypeEnum::checkbox);
    // The value is set on purpose to show that the update body leaves it out.
    added.supplierAttributeValue = SupplierAttributeValue::create();
    model.supplierAttributes->append(added);
    const nlohmann::ordered_json update = encode(SupplierAttributeModelUpdate::fromModel(model));
    // ASSERT guards the indexed reads that follow.
    ASSERT_EQ(update["attributes"].size(), 3u);
    // The new attribute goes out with supplierAttributeId 0, while a stored one keeps its own id,
    // 5. Neither its code nor its value is part of the body.
    EXPECT_EQ(
        update["attributes"][2].dump(),
        R"({"supplierAttributeId":0,"title":"Label","type":"checkbox","required":false,"parameters":""})");
    EXPECT_EQ(update["attributes"][0]["supplierAttributeId"], 5);
    // A model whose attributes were not loaded is sent with null rather than an empty list, so the
    // difference survives the conversion.
    EXPECT_TRUE(encode(SupplierAttributeModelUpdate::fromModel(unnamed))["attributes"].is_null());

    const SupplierAttributeFilter filter = decode<SupplierAttributeFilter>(nlohmann::json::object());
    EXPECT_EQ(filter.page, 0);
    EXPECT_EQ(filter.take, -1);
    // Without a sort order this filter holds an empty list, shown as [] in the text form, where
    // other unset members are shown as null.
    EXPECT_TRUE(filter.sortBy.isEmpty());
    EXPECT_EQ(zavo::toString(SupplierAttributeFilter{{1, 10, {}}}),
              "SupplierAttributeFilter(page: 1, take: 10, sortBy: [])");

    // The codes are collected in the order in which the types are offered, so the comparison fixes
    // that order as well as the codes themselves.
    QStringList offered;
    for (SupplierAttributeTypeEnum type : supplierAttributeTypes())
        offered.append(supplierAttributeTypeCode(type));
    EXPECT_EQ(offered, (QStringList{"text", "number", "date", "checkbox"}));
}

} // namespace
