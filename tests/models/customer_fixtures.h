/*
 * Builds the JSON tree of one complete customer reply from the leaves up: the customer takes two
 * contacts, one address and one attribute model, and the address takes its seven delivery days.
 * Each call returns a new value, so a test can erase or overwrite keys in its own tree without
 * disturbing another test. The records are tied together by fixed ids, 12 for the customer, 30 for
 * the address and 5 for the attribute model, and the tests assert on these ids and on list
 * positions. Some keys are left out, some are null and some whole numbers carry a fraction, so
 * that decoding meets each of these forms.
 */
#pragma once

// A customer as the server sends it, with every kind of sub-record, shared
// by the customer record tests.
#include <nlohmann/json.hpp>

namespace zavo::test::customers {

// Two keys of the decoded contact, emailTariff and action, are left out here. The decode test
// relies on that to check that they become false and an empty string.
inline nlohmann::json contactJson(long long id, bool main, const char *email)
{
    // A braced list in which every element is a pair starting with a string becomes a JSON object,
    // and the nested service list follows the same rule.
    return {{"id", id},
            {"createDate", "2025-03-01T08:00:00.123456Z"},
            {"createUser", 1},
            {"customerId", 12},
            {"serviceId", 4},
            {"mainContact", main},
            {"firstname", "Claire"},
            {"lastname", "Martin"},
            {"job", "Buyer"},
            {"mobilePhone", "+33 6 12 34 56 78"},
            {"phone", "+33 1 23 45 67 89"},
            {"email", email},
            {"internalNotes", nullptr},
            {"emailQuote", true},
            {"emailPurchaseOrder", false},
            {"emailInvoice", true},
            {"emailDeliveryNote", false},
            {"emailInvoiceStatement", false},
            {"emailAccountingStatement", true},
            {"deliveryContact", false},
            {"accountingContact", true},
            {"service", {{"id", 4}, {"code", "PURCH"}, {"name", "Purchasing"}, {"actif", true}}}};
}

// The address id is fixed at 30 and has to match the id in addressJson. The round is null unless
// the caller overwrites it.
inline nlohmann::json dayJson(long long id, int day, const char *value)
{
    return {{"id", id},
            {"addressId", 30},
            {"day", day},
            {"value", value},
            {"deliveryRoundId", nullptr}};
}

// A day's position in the list equals its day number, so the rows get ids 300 to 306 and tests can
// index them by day.
inline nlohmann::json addressJson()
{
    nlohmann::json days = nlohmann::json::array();
    // Indexed by day number with Sunday at 0, so this customer takes nothing on Sunday and
    // Saturday. The loop below reads entries 0 to 6, so the array must keep seven.
    const char *values[] = {"NO", "DELIVER", "DELIVER", "NOT_DELIVER", "DELIVER", "DELIVER", "NO"};
    for (int day = 0; day < 7; ++day)
        days.push_back(dayJson(300 + day, day, values[day]));
    // Tuesday gets round 8 while the address itself has round 7, so a test can tell a day's own
    // round from the address's.
    days[2]["deliveryRoundId"] = 8;
    return {{"id", 30},
            {"createDate", "2025-03-01T08:00:00Z"},
            {"customerId", 12},
            {"mainAddress", true},
            {"deliveryRoundId", 7},
            {"name", "Halles de Rungis"},
            {"address1", "1 rue de la Tour"},
            {"zipcode", "94150"},
            {"city", "Rungis"},
            {"countryId", 1},
            {"deliveryInstructions", "Quai 4"},
            {"country", {{"id", 1}, {"code", "FR"}, {"name", "France"}, {"actif", true}}},
            {"deliveryRound",
             {{"id", 7}, {"code", "R07"}, {"name", "Tuesday south"}, {"actif", true}}},
            {"deliveryDays", days}};
}

// The first attribute has a value and no parameters key, the second has null parameters and no
// value, which covers both ways of leaving something out.
inline nlohmann::json attributeModelJson()
{
    // Parsing text keeps number forms as written: 5.0 is stored as a float and 12 as an integer,
    // although they are read into an integer and a decimal field.
    return nlohmann::json::parse(R"({
        "id": 5, "createDate": "2025-01-01T00:00:00Z", "code": "MARGE_ACHAT", "name": null, "internal": true,
        "customerAttributes": [
            {"id": 51, "code": "BUY_MARGIN", "title": "Margin", "type": "number", "required": false,
             "customerAttributeModelId": 5,
             "customerAttributeValue": {"id": 510, "customerAttributeId": 51, "customerId": 12,
                 "openText": false, "valueDecimal": 12, "valueDate": "2025-05-06T07:08:09.123456+02:00"}},
            {"id": 52, "code": "OPEN", "title": "Open on sunday", "type": "checkbox", "required": true,
             "parameters": null, "customerAttributeModelId": 5.0}]})");
}

// The unflagged contact 40 stands before the main contact 41, so a lookup of the main contact that
// just took the first element would be caught.
inline nlohmann::json customerJson()
{
    // Key order has no effect here, since nlohmann::json sorts object keys. The accounting status
    // and factor code are left out on purpose for the default checks.
    return {{"id", 12},
            {"createDate", "2025-02-03T04:05:06.789Z"},
            {"createUser", 2},
            {"code", "C0012"},
            {"siret", "12345678900012"},
            {"companyName", "Brasserie du Port SARL"},
            {"commercialName", "Brasserie du Port"},
            {"legalFormId", 3},
            {"titleId", nullptr},
            {"address1", "12 quai des Pêcheurs"},
            {"zipcode", "13002"},
            {"city", "Marseille"},
            {"countryId", 1},
            {"deliveryAddressEqual", false},
            {"accountingAccount", "411C0012"},
            {"depositAccountingAccount", "419C0012"},
            {"accountingMaxBalance", 15000},
            {"invoiceAccountingMaxBalance", 12000.5},
            {"billingDirect", true},
            {"regroupDeliveryNoteInInvoice", false},
            {"bankIban", nullptr},
            {"familyId", 21},
            {"representativeId", 2},
            {"tariffId", nullptr},
            {"vatApplianceId", 1.0},
            {"taxProfileId", 2},
            {"factorContractActiv", false},
            {"isDnFigured", true},
            {"exo262ter", false},
            {"orderLanguageIdentifier", 1},
            {"printCopiesInvoice", 2},
            {"printTraceabilityLabel", true},
            {"printAccompanyingDocument", false},
            {"accountingBalance", 3200.25},
            {"contacts",
             nlohmann::json::array({contactJson(40, false, "compta@port.fr"),
                                    contactJson(41, true, "achat@port.fr")})},
            {"addresses", nlohmann::json::array({addressJson()})},
            {"taxProfile",
             {{"id", 2},
              {"code", "TP1"},
              {"actif", true},
              {"appliances", nlohmann::json::parse(R"([{"id": 1, "code": "ACC", "taxId": 3}])")}}},
            {"orderLanguage", {{"id", 1}, {"identifier", 1}, {"name", "Français"}}},
            {"family", {{"id", 21}, {"code", "REST"}, {"name", "Restaurants"}, {"actif", true}}},
            {"paymentConditions",
             {{"id", 9}, {"code", "30FM"}, {"name", "30 days"}, {"actif", true}}},
            {"customerAttributeModels", nlohmann::json::array({attributeModelJson()})},
            {"unknownKey", "ignored"}};
}

} // namespace zavo::test::customers
