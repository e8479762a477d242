// Customer record, its sub-records, bodies and filter.
#include "customer_fixtures.h"
#include "json_keys.h"
#include "models/common/sub_list_action.h"
#include "models/customer/crm_configuration.h"
#include "models/customer/customer.h"
#include "models/customer/customer_filter.h"
#include "models/json/json_fwd.h"

#include <QDate>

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
using namespace zavo::test::customers;

// Goes through text, so a value is read back as it would be from a real reply. The key order of
// the ordered value is lost on the way, which doesn't matter to decoding.
nlohmann::json plain(const nlohmann::ordered_json &value)
{
    return nlohmann::json::parse(value.dump());
}

// The order is part of the expectation, and the update body test also picks keys from here by
// position: index 3 is code and index 70 is billedOverdueAccountingBalance. Inserting a key before
// index 70 means adjusting that range.
const std::vector<std::string> kCustomerKeys{"id",
                                             "createDate",
                                             "createUser",
                                             "code",
                                             "siret",
                                             "companyName",
                                             "commercialName",
                                             "legalFormId",
                                             "customerDefinitionCode",
                                             "titleId",
                                             "address1",
                                             "address2",
                                             "address3",
                                             "zipcode",
                                             "city",
                                             "phone",
                                             "countryId",
                                             "deliveryAddressEqual",
                                             "preparationInstructions",
                                             "internalNotes",
                                             "commercialNotes",
                                             "accountingAccount",
                                             "depositAccountingAccount",
                                             "accountingMaxBalance",
                                             "invoiceAccountingMaxBalance",
                                             "billedOverdueAccountingMaxBalance",
                                             "billingDirect",
                                             "regroupDeliveryNoteInInvoice",
                                             "bank",
                                             "bankCounter",
                                             "bankAccount",
                                             "bankKey",
                                             "bankIban",
                                             "bankDomiciliation1",
                                             "bankDomiciliation2",
                                             "bankBic",
                                             "registryCode",
                                             "registry",
                                             "vatIntracom",
                                             "familyId",
                                             "subFamilyId",
                                             "languageId",
                                             "representativeId",
                                             "tariffId",
                                             "tariffSegmentId",
                                             "groupId",
                                             "paymentConditionId",
                                             "billingPeriodId",
                                             "statementPeriodId",
                                             "accountingChargeId",
                                             "vatApplianceId",
                                             "taxProfileId",
                                             "intraCommunityNumber",
                                             "accountingStatus",
                                             "factorInsuredAmount",
                                             "factorCode",
                                             "factorOrganism",
                                             "factorContract",
                                             "factorContractActiv",
                                             "isDnFigured",
                                             "exo262ter",
                                             "orderLanguageIdentifier",
                                             "printCopiesDeliveryNote",
                                             "printCopiesOrder",
                                             "printCopiesQuote",
                                             "printCopiesInvoice",
                                             "printTraceabilityLabel",
                                             "printAccompanyingDocument",
                                             "accountingBalance",
                                             "invoiceAccountingBalance",
                                             "billedOverdueAccountingBalance",
                                             "contacts",
                                             "addresses",
                                             "taxProfile",
                                             "orderLanguage",
                                             "tariff",
                                             "legalForm",
                                             "title",
                                             "country",
                                             "family",
                                             "representative",
                                             "subFamily",
                                             "language",
                                             "group",
                                             "paymentConditions",
                                             "billingPeriod",
                                             "statementPeriod",
                                             "accountingCharge",
                                             "tariffSegment",
                                             "customerAttributeModels",
                                             "isSelected"};

// Decodes the full fixture first, then two altered copies: one with a fractional id and one
// without contacts.
TEST(CustomerRecord, DecodesTheServerFormWithItsDefaults)
{
    const Customer c = decode<Customer>(customerJson());
    EXPECT_EQ(c.id, 12);
    EXPECT_EQ(c.code, "C0012");
    // The fixture sends 1.0, and an integer field accepts a number written as a float.
    EXPECT_EQ(c.vatApplianceId, 1);
    EXPECT_EQ(c.accountingStatus, "A"); // absent
    EXPECT_EQ(c.bankIban, "");          // null
    EXPECT_EQ(c.factorCode, "");        // absent
    // An optional id that is null stays unset instead of becoming 0, whereas the plain text fields
    // above turn null into an empty string.
    EXPECT_EQ(c.tariffId, std::nullopt);
    // Sent as the integer 15000 and read into a decimal field.
    EXPECT_EQ(c.accountingMaxBalance, 15000.0);
    EXPECT_FALSE(c.isSelected);
    ASSERT_TRUE(c.createDate);
    EXPECT_TRUE(c.createDate->isUtc());
    // The three lists are optional. Stopping here keeps the lines below from reading through an
    // unset one.
    ASSERT_TRUE(c.contacts && c.addresses && c.customerAttributeModels);
    EXPECT_EQ(c.contacts->at(0).internalNotes, "");
    EXPECT_FALSE(c.contacts->at(0).emailTariff);
    EXPECT_EQ(c.contacts->at(0).action, "");
    ASSERT_EQ(c.addresses->at(0).deliveryDays.size(), 7);
    // The day keeps its own round, 8, and doesn't take the address's round, 7.
    EXPECT_EQ(c.addresses->at(0).deliveryDays[2].deliveryRoundId, 8);
    const CustomerAttribute &margin = c.customerAttributeModels->at(0).customerAttributes->at(0);
    ASSERT_TRUE(margin.customerAttributeValue);
    EXPECT_EQ(margin.customerAttributeValue->valueDecimal, 12.0);
    // The parameters key is absent from this attribute, while the model's name checked next is
    // null. Both end as empty text.
    EXPECT_EQ(margin.parameters, "");
    EXPECT_EQ(c.customerAttributeModels->at(0).name, "");
    ASSERT_TRUE(c.taxProfile);
    // The fixture's tax profile has neither a name nor an included key, yet it decodes, because
    // these two have defaults. Its appliances don't, as the refusal test shows.
    EXPECT_EQ(c.taxProfile->name, "");
    EXPECT_FALSE(c.taxProfile->included);
    EXPECT_EQ(c.orderLanguage->name, "Français");

    nlohmann::json truncated = customerJson();
    // A fractional id is cut, not rounded and not refused: 12.7 gives 12, where rounding would
    // give 13.
    truncated["id"] = 12.7;
    EXPECT_EQ(decode<Customer>(truncated).id, 12);

    nlohmann::json bare = customerJson();
    // Without its key the list is unset, which is different from empty. The main contact lookup
    // has to cope with that and return null, and encoding writes null instead of an empty array.
    bare.erase("contacts");
    const Customer noContacts = decode<Customer>(bare);
    EXPECT_FALSE(noContacts.contacts);
    EXPECT_EQ(noContacts.mainContact(), nullptr);
    EXPECT_TRUE(encode(noContacts)["contacts"].is_null());
}

// One wrong value at any depth tested here, even in a delivery day inside an address, makes the
// decoding of the whole customer throw, so callers don't get a half-filled record.
TEST(CustomerRecord, RefusesMalformedRepliesWhole)
{
    // Each case pairs a label with a change that spoils one place in a good reply. The cases cover
    // keys that are gone, nulls where a value is required and values of the wrong type. No
    // conversion between types is expected: the text "1" is not a number and the number 1 is not a
    // flag.
    const std::vector<std::pair<const char *, std::function<void(nlohmann::json &)>>> cases{
        {"no id", [](nlohmann::json &j) { j.erase("id"); }},
        {"code null", [](nlohmann::json &j) { j["code"] = nullptr; }},
        {"code a number", [](nlohmann::json &j) { j["code"] = 12; }},
        {"no VAT regime", [](nlohmann::json &j) { j["vatApplianceId"] = nullptr; }},
        {"VAT regime as text", [](nlohmann::json &j) { j["vatApplianceId"] = "1"; }},
        {"flag as number", [](nlohmann::json &j) { j["billingDirect"] = 1; }},
        {"required flag missing", [](nlohmann::json &j) { j.erase("exo262ter"); }},
        {"text as number", [](nlohmann::json &j) { j["siret"] = 123; }},
        {"bad date", [](nlohmann::json &j) { j["createDate"] = "yesterday"; }},
        {"contact not an object", [](nlohmann::json &j) { j["contacts"][0] = 3; }},
        {"contact without id", [](nlohmann::json &j) { j["contacts"][1].erase("id"); }},
        {"contact without invoice flag",
         [](nlohmann::json &j) { j["contacts"][0].erase("emailInvoice"); }},
        {"address without main flag",
         [](nlohmann::json &j) { j["addresses"][0].erase("mainAddress"); }},
        {"day value null",
         [](nlohmann::json &j) { j["addresses"][0]["deliveryDays"][3]["value"] = nullptr; }},
        {"day without address",
         [](nlohmann::json &j) { j["addresses"][0]["deliveryDays"][0].erase("addressId"); }},
        {"attribute value without open flag",
         [](nlohmann::json &j) {
             // The attribute value is optional as a whole, as the second attribute shows, but once
             // present it must carry its open flag.
             j["customerAttributeModels"][0]["customerAttributes"][0]["customerAttributeValue"]
                 .erase("openText");
         }},
        {"tax profile without appliances",
         [](nlohmann::json &j) { j["taxProfile"].erase("appliances"); }},
        {"display record without code", [](nlohmann::json &j) { j["family"].erase("code"); }},
    };
    // The reply is rebuilt for each case, so a failure can come from that case's change alone, and
    // the label names it in the output.
    for (const auto &[name, change] : cases) {
        nlohmann::json j = customerJson();
        change(j);
        EXPECT_THROW(decode<Customer>(j), DecodeError) << name;
    }
}

// Checks the written form key by key, then feeds it back through decoding to show that nothing is
// lost.
TEST(CustomerRecord, WritesEveryKeyInOrderAndReadsItselfBack)
{
    const Customer c = decode<Customer>(customerJson());
    const nlohmann::ordered_json out = encode(c);
    // Comparing whole lists catches an extra, absent or misplaced key alike.
    EXPECT_EQ(keysOf(out), kCustomerKeys);
    // An unset id is still written, as null.
    EXPECT_TRUE(out["tariffId"].is_null());
    EXPECT_EQ(out["accountingStatus"], "A");
    // Compared as text, because nlohmann::json treats 15000 and 15000.0 as equal numbers and would
    // hide a lost decimal form.
    EXPECT_EQ(out["accountingMaxBalance"].dump(), "15000.0");
    EXPECT_EQ(out["createDate"], "2025-02-03T04:05:06.789Z");
    // The mark is written even when it is empty, as it is for a row that was just decoded.
    EXPECT_EQ(out["addresses"][0]["action"], "");
    // The fixture's address has 14 keys and 18 are expected here: createUser, action, address2 and
    // address3 are added by encoding.
    EXPECT_EQ(keysOf(out["addresses"][0]),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "action",
                                        "customerId",
                                        "mainAddress",
                                        "deliveryRoundId",
                                        "name",
                                        "address1",
                                        "address2",
                                        "address3",
                                        "zipcode",
                                        "city",
                                        "countryId",
                                        "deliveryInstructions",
                                        "country",
                                        "deliveryRound",
                                        "deliveryDays"}));
    // The 22 keys of the fixture's contact plus emailTariff and action, which decoding filled with
    // defaults.
    EXPECT_EQ(keysOf(out["contacts"][0]).size(), 24u);
    // The fixture fills just the decimal and the date, yet the text, boolean and integer keys are
    // written too.
    EXPECT_EQ(keysOf(out["customerAttributeModels"][0]["customerAttributes"][0]
                        ["customerAttributeValue"]),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "customerAttributeId",
                                        "customerId",
                                        "openText",
                                        "valueText",
                                        "valueDecimal",
                                        "valueDate",
                                        "valueBool",
                                        "valueInt",
                                        "action"}));

    Customer selected = c;
    // Set to true because false is the default, and a flag lost on the way would then go
    // unnoticed.
    selected.isSelected = true;
    const Customer back = decode<Customer>(plain(encode(selected)));
    EXPECT_EQ(back, selected);
    // Equality leaves out the id, the creation date and the selection, so each is checked by
    // itself. Comparing the two encodings then covers every key that is written.
    EXPECT_EQ(back.id, 12);
    EXPECT_EQ(back.createDate, selected.createDate);
    EXPECT_TRUE(back.isSelected);
    EXPECT_EQ(encode(back), encode(selected));
}

// A record nobody touched must not look edited: the copy the sheet keeps is
// equal to it, down to microsecond dates and whole-number decimals.
TEST(CustomerRecord, CloneOfAnUntouchedRecordIsEqualAndIndependent)
{
    const Customer c = decode<Customer>(customerJson());
    Customer copy = c.clone();
    EXPECT_EQ(copy, c);
    // Equality passes over several fields, so the encodings are compared as well to show that the
    // clone carries those too.
    EXPECT_EQ(encode(copy), encode(c));

    (*copy.contacts)[0].email = "other@port.fr";
    (*copy.addresses)[0].deliveryDays[0].value = CustomerDeliveryDay::kDeliver;
    // The two writes above went through the copy. The source must still hold its old e-mail and
    // Sunday value, otherwise editing a copy would silently change the record it is compared with.
    EXPECT_EQ(c.contacts->at(0).email, "compta@port.fr");
    EXPECT_EQ(c.addresses->at(0).deliveryDays[0].value, "NO");
    EXPECT_NE(copy, c);
}

// Each change is applied to a copy of the same record and compared with the untouched one. Ids,
// stamps, balances, display records, the selection and the sub-list marks must not count as edits,
// while entered values must, down to a single day's round.
TEST(CustomerRecord, EqualityLooksOnlyAtWhatTheUserEdits)
{
    const Customer base = decode<Customer>(customerJson());
    // The last member is the expected result of the comparison: true for a change that equality
    // must overlook, false for one it must notice. A field added to the customer belongs in one of
    // the two groups.
    const std::vector<std::tuple<const char *, std::function<void(Customer &)>, bool>> cases{
        {"id", [](Customer &c) { c.id = 99; }, true},
        {"creation date", [](Customer &c) { c.createDate.reset(); }, true},
        {"balance", [](Customer &c) { c.accountingBalance = 1.0; }, true},
        {"display record", [](Customer &c) { c.family->name = "Other"; }, true},
        {"tax profile", [](Customer &c) { c.taxProfile.reset(); }, true},
        {"order language", [](Customer &c) { c.orderLanguage.reset(); }, true},
        {"selection", [](Customer &c) { c.isSelected = true; }, true},
        {"contact mark", [](Customer &c) { (*c.contacts)[0].action = subList::kUpdate; }, true},
        {"contact row fields",
         [](Customer &c) {
             (*c.contacts)[0].id = 0;
             (*c.contacts)[0].service.reset();
         },
         true},
        {"address mark and rounds shown",
         [](Customer &c) {
             (*c.addresses)[0].action = subList::kDelete;
             (*c.addresses)[0].deliveryRound.reset();
         },
         true},
        {"attribute stamps", [](Customer &c) { (*c.customerAttributeModels)[0].id = 1; }, true},
        {"code", [](Customer &c) { c.code = "C0013"; }, false},
        {"trade name", [](Customer &c) { c.commercialName = "Port"; }, false},
        {"blocking status",
         [](Customer &c) { c.accountingStatus = Customer::kStatusBlocked; },
         false},
        {"print copies", [](Customer &c) { c.printCopiesInvoice = 3; }, false},
        {"contact e-mail", [](Customer &c) { (*c.contacts)[1].email = "x@port.fr"; }, false},
        {"contact tariff mail", [](Customer &c) { (*c.contacts)[1].emailTariff = true; }, false},
        {"sunday round",
         [](Customer &c) { (*c.addresses)[0].deliveryDays[0].deliveryRoundId = 3; },
         false},
        {"attribute value",
         [](Customer &c) {
             (*(*c.customerAttributeModels)[0].customerAttributes)[0]
                 .customerAttributeValue->valueDecimal
                 = 13.0;
         },
         false},
        {"no contacts vs empty", [](Customer &c) { c.contacts = QList<CustomerContact>{}; }, false},
        {"contact removed", [](Customer &c) { c.contacts->removeLast(); }, false},
    };
    for (const auto &[name, change, equal] : cases) {
        // Starting from the base each time keeps the changes from adding up. Otherwise one noticed
        // change would make all later cases unequal.
        Customer edited = base;
        change(edited);
        EXPECT_EQ(edited == base, equal) << name;
    }
    // The table compares with a record that has two contacts, so it can't show that an unset list
    // differs from an empty one. Here the two are compared directly.
    Customer noContacts = base, emptyContacts = base;
    noContacts.contacts.reset();
    emptyContacts.contacts = QList<CustomerContact>{};
    EXPECT_NE(noContacts, emptyContacts);
}

// Contact 40 comes first but isn't flagged at the start, so the lookup must pass over it and
// return 41.
TEST(CustomerRecord, MainContactAndAddressAreTheFirstFlagged)
{
    Customer c = decode<Customer>(customerJson());
    ASSERT_NE(c.mainContact(), nullptr);
    EXPECT_EQ(c.mainContact()->id, 41);
    (*c.contacts)[0].mainContact = true;
    (*c.contacts)[0].action = subList::kDelete; // still returned: the mark is not looked at
    // Both contacts are flagged now, and the earlier one in the list wins.
    EXPECT_EQ(c.mainContact()->id, 40);
    EXPECT_EQ(c.mainDeliveryAddress()->id, 30);
    (*c.addresses)[0].mainAddress = false;
    // With no flagged address the lookup returns null and doesn't fall back to the first one, so
    // callers must test the pointer.
    EXPECT_EQ(c.mainDeliveryAddress(), nullptr);
}

// Runs the sub-records on their own, without a customer around them: decoding defaults, blank
// records, equality and the numbering of days.
TEST(CustomerSubRecords, DefaultsBlankFactoriesAndDayNumbers)
{
    nlohmann::json address = addressJson();
    // Unlike a customer's contacts, an address's days are a plain list: without the key it is
    // empty, and it is written as an empty array and not as null.
    address.erase("deliveryDays");
    const CustomerAddress noDays = decode<CustomerAddress>(address);
    EXPECT_TRUE(noDays.deliveryDays.isEmpty());
    EXPECT_EQ(noDays.action, "");
    EXPECT_EQ(encode(noDays)["deliveryDays"].dump(), "[]");
    EXPECT_EQ(encode(noDays)["action"], "");

    // A blank address has id 0 and isn't the main one, so whoever needs a main address must set
    // the flag.
    CustomerAddress made = CustomerAddress::create();
    EXPECT_EQ(made.id, 0);
    EXPECT_FALSE(made.mainAddress);
    // The blank address starts with no days: after these seven are appended, the clone below holds
    // exactly seven.
    for (int day = 0; day < 7; ++day)
        made.deliveryDays.append(
            CustomerDeliveryDay{0, {}, {}, 0, day, CustomerDeliveryDay::kDeliver, {}, {}});
    EXPECT_EQ(made.clone(), made);
    EXPECT_EQ(made.clone().deliveryDays.size(), 7);

    // A blank contact has no service, which is written as null, but its id is 0 and its mark is
    // empty text.
    const nlohmann::ordered_json blank = encode(CustomerContact::create());
    EXPECT_EQ(blank["id"], 0);
    EXPECT_EQ(blank["action"], "");
    EXPECT_TRUE(blank["serviceId"].is_null());
    // The flags must be written as false and not null. The main contact flag is also false here,
    // while the blank creation body further down sets it for its own contact.
    for (const char *flag : {"mainContact",
                             "emailQuote",
                             "emailPurchaseOrder",
                             "emailInvoice",
                             "emailDeliveryNote",
                             "emailInvoiceStatement",
                             "emailAccountingStatement",
                             "emailTariff",
                             "deliveryContact",
                             "accountingContact"})
        EXPECT_EQ(blank[flag], false) << flag;

    // Two addresses differing only in row fields, mark or display records are equal.
    CustomerAddress a = decode<CustomerAddress>(addressJson()), b = a;
    // Each of the next six assignments touches something equality leaves out, in the address
    // itself or in one of its days. They are applied together, so a single comparison covers them
    // all.
    b.id = 31;
    b.action = subList::kUpdate;
    b.country.reset();
    b.customerId = 13;
    b.deliveryDays[4].id = 0;
    b.deliveryDays[4].deliveryRound = ValueItem::empty("R", "R");
    EXPECT_EQ(a, b);
    // This day had no round before. A day's round id is an entered value, unlike the display
    // record replaced just above, so the addresses now differ.
    b.deliveryDays[0].deliveryRoundId = 2;
    EXPECT_NE(a, b);

    // Qt numbers weekdays from 1 for Monday to 7 for Sunday, whereas here Sunday is 0 and Monday
    // to Saturday are 1 to 6. The three dates check the Sunday case and both ends of the remaining
    // range.
    EXPECT_EQ(CustomerDeliveryDay::dayOf(QDate(2026, 12, 13)), 0); // a Sunday
    EXPECT_EQ(CustomerDeliveryDay::dayOf(QDate(2026, 12, 14)), 1);
    EXPECT_EQ(CustomerDeliveryDay::dayOf(QDate(2026, 12, 19)), 6);
}

// Follows the mark of stored and new rows through adding, changing and removing. The mark is what
// tells the server what to do with each row when the list is sent.
TEST(SubListMarks, NewElementsLeaveStoredOnesStayMarked)
{
    // Decoded rows play the part of stored ones: they have real ids and their mark starts empty.
    QList<CustomerContact> contacts{decode<CustomerContact>(contactJson(40, true, "a@b.fr")),
                                    decode<CustomerContact>(contactJson(41, false, "c@d.fr"))};
    // The new rows land at indexes 2 and 3, and both are marked CREATE.
    subList::add(contacts, CustomerContact::create());
    subList::add(contacts, CustomerContact::create());
    EXPECT_EQ(contacts[2].action, "CREATE");

    // Changing a stored row marks it UPDATE. A new row has to stay CREATE, because there is no
    // stored row yet for an update to apply to.
    subList::markChanged(contacts[1]);
    subList::markChanged(contacts[2]);
    EXPECT_EQ(contacts[1].action, "UPDATE");
    EXPECT_EQ(contacts[2].action, "CREATE");

    // Index 3 goes first, while it still points at the second new row. Removing a stored row
    // afterwards leaves the positions as they are.
    subList::remove(contacts, 3); // added and removed before saving: gone
    subList::remove(contacts, 0); // stored: kept, marked, hidden
    // Four rows less the one dropped leaves three: the deleted stored one, the changed one and the
    // remaining new one.
    ASSERT_EQ(contacts.size(), 3);
    EXPECT_EQ(contacts[0].action, "DELETE");
    // A row marked DELETE is still in the list, so code that displays or counts rows has to ask
    // isShown first.
    EXPECT_FALSE(subList::isShown(contacts[0]));
    EXPECT_TRUE(subList::isShown(contacts[1]));
}

// Goes through the life of a creation body: blank, decoded back, filled in as a form and turned
// into what is sent.
TEST(CustomerCreateBody, BlankBodyDecodingAndTheLastStep)
{
    const nlohmann::ordered_json blank = encode(CustomerCreate::create());
    // Pins the number of keys and two positions, counted from 0, without listing the whole order.
    EXPECT_EQ(keysOf(blank).size(), 47u);
    EXPECT_EQ(keysOf(blank)[12], "vatApplianceId");
    EXPECT_EQ(keysOf(blank)[38], "contact");
    // The code and the accounting accounts are optional and start as null, while the tax regime is
    // a plain number and starts at 0.
    EXPECT_TRUE(blank["code"].is_null());
    EXPECT_EQ(blank["vatApplianceId"], 0);
    EXPECT_EQ(blank["accountingStatus"], "A");
    // Both lists stay unset until forCreation fills them from the form's own address and contact
    // fields.
    EXPECT_TRUE(blank["contacts"].is_null());
    EXPECT_TRUE(blank["addresses"].is_null());
    EXPECT_TRUE(blank["accountingAccount"].is_null());
    // The contact built into the body is the customer's main one from the start, unlike a contact
    // made by CustomerContact::create.
    EXPECT_EQ(blank["contact"]["mainContact"], true);
    EXPECT_EQ(blank["contact"]["emailInvoice"], false);
    EXPECT_EQ(blank["contact"]["emailTariff"], false);

    nlohmann::json decoded = plain(blank);
    // Two ways of having no value, with different results: the optional account stays unset, and
    // the plain text of the siret becomes empty.
    decoded.erase("accountingAccount");
    decoded["siret"] = nullptr;
    const CustomerCreate back = decode<CustomerCreate>(decoded);
    EXPECT_EQ(back.accountingAccount, std::nullopt); // stays null, not ""
    EXPECT_EQ(back.siret, "");
    EXPECT_EQ(back.clone(), back);
    for (const char *required :
         {"vatApplianceId", "regroupDeliveryNoteInInvoice", "billingDirect", "contact"}) {
        nlohmann::json missing = plain(blank);
        // Setting the key to null is enough to be refused, so these four have no default to fall
        // back on.
        missing[required] = nullptr;
        EXPECT_THROW(decode<CustomerCreate>(missing), DecodeError) << required;
    }

    CustomerCreate wizard = CustomerCreate::create();
    // The mark stands for a value that isn't chosen by the user. It must be turned into null
    // before sending, or it would be taken as a literal code.
    wizard.code = QStringLiteral("<AUTO>");
    wizard.accountingAccount = QStringLiteral("<AUTO>");
    // A typed account sits beside a marked one, to show that each is handled by itself.
    wizard.depositAccountingAccount = QStringLiteral("419TYPED");
    wizard.companyName = "Le Comptoir";
    wizard.address1 = "3 place du Marché";
    wizard.zipcode = "69001";
    wizard.city = "Lyon";
    wizard.countryId = 1;
    wizard.contact.firstname = "Paul";
    wizard.contact.lastname = "Roux";
    wizard.contact.phone = "0478000000";
    // Returns a new body and leaves the form as it was, so the form can be changed and submitted
    // again, as happens further down.
    const CustomerCreate sent = wizard.forCreation();
    EXPECT_EQ(sent.code, std::nullopt);
    EXPECT_EQ(sent.accountingAccount, std::nullopt);
    EXPECT_EQ(sent.depositAccountingAccount, "419TYPED");
    // Stops the test if the list is unset or not of size one, since the next lines read its first
    // element.
    ASSERT_TRUE(sent.addresses && sent.addresses->size() == 1);
    const CustomerAddress &main = sent.addresses->first();
    EXPECT_EQ(main.id, 0);
    EXPECT_TRUE(main.mainAddress);
    // The address is new and has id 0, but its mark is empty and not CREATE, unlike rows added
    // through subList::add.
    EXPECT_EQ(main.action, "");
    // The delivery address takes its name from the company name, and its city and country from the
    // customer's own address.
    EXPECT_EQ(main.name, "Le Comptoir");
    EXPECT_EQ(main.city, "Lyon");
    EXPECT_EQ(main.countryId, 1);
    ASSERT_TRUE(sent.contacts && sent.contacts->size() == 1);
    EXPECT_TRUE(sent.contacts->first().mainContact);
    EXPECT_EQ(wizard.code, "<AUTO>"); // the form keeps its mark

    // A phone made of spaces counts as no phone. Here that alone keeps the contact out of the
    // list, though both names are filled in.
    wizard.contact.phone = "  ";
    wizard.code = QStringLiteral("C0100");
    const CustomerCreate noContact = wizard.forCreation();
    // The list is set but empty, which isn't the same as the unset list of a blank body.
    ASSERT_TRUE(noContact.contacts);
    EXPECT_TRUE(noContact.contacts->isEmpty());
    EXPECT_EQ(noContact.code, "C0100");
    EXPECT_EQ(encode(noContact)["contact"]["firstname"], "Paul"); // always written
}

// Checks that the update body is built from the customer as it stands, marks included.
TEST(CustomerUpdateBody, CarriesTheEditedCustomerAndItsMarks)
{
    Customer c = decode<Customer>(customerJson());
    (*c.contacts)[0].action = subList::kDelete;
    const nlohmann::ordered_json out = encode(CustomerUpdate::fromCustomer(c, true));
    // The id is sent under another key, customerId, and the two creation stamps at indexes 1 and 2
    // are left out.
    std::vector<std::string> expected{"customerId"};
    // Takes code to billedOverdueAccountingBalance, 68 keys in the customer's own order. With
    // customerId before them and the four keys added below, the body has 73.
    for (std::size_t i = 3; i <= 70; ++i)
        expected.push_back(kCustomerKeys[i]);
    // The display records that follow the addresses in the customer's key list, and the selection
    // flag, are not sent.
    expected.insert(expected.end(),
                    {"contacts", "addresses", "customerAttributeModels", "updateOrders"});
    EXPECT_EQ(keysOf(out), expected);
    EXPECT_EQ(out["customerId"], 12);
    EXPECT_EQ(out["code"], "C0012");
    EXPECT_TRUE(out["tariffId"].is_null());
    // The deleted contact travels with the others, so the count stays at two. Dropping it from the
    // list would hide the deletion from the server.
    EXPECT_EQ(out["contacts"][0]["action"], "DELETE");
    EXPECT_EQ(out["contacts"].size(), 2u);
    EXPECT_EQ(out["addresses"][0]["deliveryDays"].size(), 7u);
    EXPECT_EQ(out["updateOrders"], true);

    // An unset list is passed on as null and isn't turned into an empty one.
    c.contacts.reset();
    EXPECT_TRUE(encode(CustomerUpdate::fromCustomer(c, false))["contacts"].is_null());

    // The identifier, balances and updateOrders are outside the body's equality.
    Customer other = c;
    other.id = 5;
    other.accountingBalance = 0.0;
    // Three differences at once, the id, a balance and the updateOrders argument, and the bodies
    // must still compare equal.
    EXPECT_EQ(CustomerUpdate::fromCustomer(c, false), CustomerUpdate::fromCustomer(other, true));
    // The city is part of the comparison, so this one change is enough to make them differ.
    other.city = "Aix";
    EXPECT_NE(CustomerUpdate::fromCustomer(c, false), CustomerUpdate::fromCustomer(other, false));
}

// Covers the filter in both directions: lenient about absent keys and unknown ones, strict about
// the type of what is present.
TEST(CustomerSearchFilter, ReadsGridMapsAndWritesEveryKey)
{
    // No key is required: an empty object decodes to the same filter as a default-constructed one,
    // with page 0 and take -1.
    const CustomerFilter empty = decode<CustomerFilter>(nlohmann::json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_EQ(empty, CustomerFilter{});
    const nlohmann::ordered_json out = encode(empty);
    // Every key is written even when nothing is set, with null for an unset list. The spelling
    // differs between keys, some with a leading underscore, and has to be kept exactly.
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{"_Page",
                                        "_Take",
                                        "_SortBy",
                                        "search",
                                        "code",
                                        "company_name",
                                        "commercial_name",
                                        "city",
                                        "country",
                                        "delivery_round",
                                        "representative",
                                        "tag",
                                        "contact",
                                        "families",
                                        "sub_families",
                                        "tariffs",
                                        "groups",
                                        "tariff_segments",
                                        "family_ids",
                                        "sub_family_ids",
                                        "tariff_ids",
                                        "have_tariff",
                                        "billing_periods",
                                        "statement_periods",
                                        "accounting_account",
                                        "deposit_accounting_account",
                                        "group",
                                        "_create_date_from",
                                        "_create_date_to"}));
    EXPECT_EQ(out["_Page"], 0);
    EXPECT_EQ(out["_Take"], -1);
    EXPECT_TRUE(out["families"].is_null());
    // In the text form an unset value shows as null, while the sort list, which is empty and not
    // unset, shows as brackets.
    EXPECT_TRUE(zavo::toString(empty).startsWith(
        "CustomerFilter(page: 0, take: -1, sortBy: [], search: null"));

    // The numbers 2.0 and 3.0 are whole, so they are read as integers. The key chip belongs to no
    // field and is ignored.
    const CustomerFilter f = decode<CustomerFilter>(nlohmann::json::parse(
        R"({"_Page": 2.0, "_Take": 25, "_SortBy": {"company_name": "DESC"}, "family_ids": [3.0, 7],
            "families": ["REST"], "have_tariff": true, "_create_date_from": "2025-01-01T00:00:00Z", "chip": "x"})"));
    EXPECT_EQ(f.page, 2);
    EXPECT_EQ(f.familyIds, (QList<qint64>{3, 7}));
    EXPECT_EQ(f.families, QList<QString>{"REST"});
    EXPECT_EQ(f.haveTariff, true);
    // The sort order arrives as an object from column to direction and becomes a list with one
    // element per column.
    ASSERT_EQ(f.sortBy.size(), 1);
    EXPECT_EQ(f.sortBy[0].column, "company_name");
    // The date came without a fraction and is written with three digits of milliseconds, so the
    // text changes while the moment stays the same.
    EXPECT_EQ(encode(f)["_create_date_from"], "2025-01-01T00:00:00.000Z");

    // A single wrong element is enough to refuse the filter: a number among texts, or an id given
    // as text. Whole floats pass in an id list, but quoted numbers don't.
    for (const char *bad : {R"({"families": ["A", 3]})",
                            R"({"_SortBy": {"code": 1}})",
                            R"({"have_tariff": "yes"})",
                            R"({"family_ids": ["3"]})"})
        EXPECT_THROW(decode<CustomerFilter>(nlohmann::json::parse(bad)), DecodeError) << bad;
}

// Covers the defaults, what equality looks at, and the smaller body used to save the settings.
TEST(CrmConfiguration, DefaultsEqualityAndTheSaveBody)
{
    // Just the id is given, so every other value checked below is a default. The defaults are not
    // uniform: changing prices and zero quantities are allowed, while the other three flags are
    // off.
    const CRMConfiguration bare = decode<CRMConfiguration>(nlohmann::json::parse(R"({"id": 3.0})"));
    EXPECT_EQ(bare.id, 3);
    EXPECT_FALSE(bare.displayTaxDetails);
    EXPECT_FALSE(bare.displayTariffDetails);
    EXPECT_FALSE(bare.canSetIsFreeInLine);
    EXPECT_TRUE(bare.canChangePrice);
    EXPECT_TRUE(bare.canLineQuantityBeZero);
    EXPECT_EQ(bare.limitDeliveryDate, "NO");
    EXPECT_FALSE(bare.createDate);
    EXPECT_FALSE(bare.createUser);
    // The id is the one thing that must be there; a valid flag doesn't make up for it.
    EXPECT_THROW(decode<CRMConfiguration>(nlohmann::json::parse(R"({"displayTaxDetails": true})")),
                 DecodeError);
    // A default replaces an absent flag, not one of the wrong type.
    EXPECT_THROW(decode<CRMConfiguration>(
                     nlohmann::json::parse(R"({"id": 1, "canChangePrice": "yes"})")),
                 DecodeError);

    // The date has no zone and a single fraction digit, and it must come back equal after being
    // written and read again.
    const CRMConfiguration dated = decode<CRMConfiguration>(nlohmann::json::parse(
        R"({"id": 4, "createDate": "2024-01-02T03:04:05.5", "createUser": 7, "limitDeliveryDate": "ERROR"})"));
    const CRMConfiguration back = decode<CRMConfiguration>(plain(encode(dated)));
    EXPECT_EQ(back.createDate, dated.createDate);
    EXPECT_EQ(back.limitDeliveryDate, "ERROR");
    CRMConfiguration same = dated;
    // The id and creation date are changed on a copy, and the two must remain equal. The delivery
    // date limit changed afterwards is a setting, so it counts.
    same.id = 9;
    same.createDate.reset();
    EXPECT_EQ(same, dated);
    same.limitDeliveryDate = CRMConfiguration::kWarning;
    EXPECT_NE(same, dated);

    const CRMConfigurationUpdate update = CRMConfigurationUpdate::fromConfiguration(bare);
    // Compared as whole text, so the order and spelling of the six keys count, and an id or stamp
    // slipping into the body would fail. The two adjacent literals are joined into one string.
    EXPECT_EQ(encode(update).dump(),
              R"({"displayTaxDetails":false,"displayTariffDetails":false,"limitDeliveryDate":"NO",)"
              R"("canChangePrice":true,"canLineQuantityBeZero":true,"canSetIsFreeInLine":false})");
    EXPECT_EQ(zavo::toString(update),
              "CRMConfigurationUpdate(displayTaxDetails: false, displayTariffDetails: false, "
              "limitDeliveryDate: NO, "
              "canChangePrice: true, canLineQuantityBeZero: true, canSetIsFreeInLine: false)");
}

} // namespace
