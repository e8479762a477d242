/*
 * Defines how the customer records, their sub-records, the CRM settings and the customer search
 * filter are mapped to JSON. A first block lists the members of each struct, and a second attaches
 * a codec with per-member rules to each of them. The clone methods build on both: they write a
 * record to JSON and read it back. CustomerUpdate has neither list nor codec; its encoder takes
 * the JSON of the Customer it holds, drops the keys that are not sent and adds two keys of its
 * own. A new member therefore has to enter its struct's list before it takes part in any of this.
 */
#include "models/customer/crm_configuration.h"
#include "models/customer/customer.h"
#include "models/customer/customer_filter.h"
#include "models/json/codec.h"

#include <algorithm>
#include <array>

namespace zavo {
// The lists stand in the namespace of the structs because Boost.Describe finds them there. A
// misspelt name does not compile, but a forgotten member compiles and is unknown to code that
// walks the list. The member name serves as the JSON key unless the codec sets another with
// key(...): companyName stays "companyName" for a Customer and becomes "company_name" for a
// CustomerFilter. Customer's 91 members are spread over two lists of one macro call, the second
// continuing the order of the first. CustomerFilter names SearchPaging as its base instead of
// repeating the inherited members.
BOOST_DESCRIBE_STRUCT(CRMConfiguration,
                      (),
                      (id,
                       createDate,
                       createUser,
                       displayTaxDetails,
                       displayTariffDetails,
                       limitDeliveryDate,
                       canChangePrice,
                       canLineQuantityBeZero,
                       canSetIsFreeInLine))
BOOST_DESCRIBE_STRUCT(CRMConfigurationUpdate,
                      (),
                      (displayTaxDetails,
                       displayTariffDetails,
                       limitDeliveryDate,
                       canChangePrice,
                       canLineQuantityBeZero,
                       canSetIsFreeInLine))

BOOST_DESCRIBE_STRUCT(CustomerAttributeValue,
                      (),
                      (id,
                       createDate,
                       createUser,
                       customerAttributeId,
                       customerId,
                       openText,
                       valueText,
                       valueDecimal,
                       valueDate,
                       valueBool,
                       valueInt,
                       action))
BOOST_DESCRIBE_STRUCT(CustomerAttribute,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       title,
                       type,
                       required,
                       parameters,
                       customerAttributeModelId,
                       customerAttributeValue))
BOOST_DESCRIBE_STRUCT(CustomerAttributeModel,
                      (),
                      (id, createDate, createUser, code, name, internal, customerAttributes))

BOOST_DESCRIBE_STRUCT(
    CustomerDeliveryDay,
    (),
    (id, createDate, createUser, addressId, day, value, deliveryRoundId, deliveryRound))
BOOST_DESCRIBE_STRUCT(CustomerAddress,
                      (),
                      (id,
                       createDate,
                       createUser,
                       action,
                       customerId,
                       mainAddress,
                       deliveryRoundId,
                       name,
                       address1,
                       address2,
                       address3,
                       zipcode,
                       city,
                       countryId,
                       deliveryInstructions,
                       country,
                       deliveryRound,
                       deliveryDays))
BOOST_DESCRIBE_STRUCT(CustomerContact,
                      (),
                      (id,
                       createDate,
                       createUser,
                       action,
                       customerId,
                       serviceId,
                       mainContact,
                       firstname,
                       lastname,
                       job,
                       mobilePhone,
                       phone,
                       email,
                       internalNotes,
                       emailQuote,
                       emailPurchaseOrder,
                       emailInvoice,
                       emailDeliveryNote,
                       emailInvoiceStatement,
                       emailAccountingStatement,
                       emailTariff,
                       deliveryContact,
                       accountingContact,
                       service))

ZAVO_DESCRIBE_STRUCT(Customer,
                     (),
                     (id,
                      createDate,
                      createUser,
                      code,
                      siret,
                      companyName,
                      commercialName,
                      legalFormId,
                      customerDefinitionCode,
                      titleId,
                      address1,
                      address2,
                      address3,
                      zipcode,
                      city,
                      phone,
                      countryId,
                      deliveryAddressEqual,
                      preparationInstructions,
                      internalNotes,
                      commercialNotes,
                      accountingAccount,
                      depositAccountingAccount,
                      accountingMaxBalance,
                      invoiceAccountingMaxBalance,
                      billedOverdueAccountingMaxBalance,
                      billingDirect,
                      regroupDeliveryNoteInInvoice,
                      bank,
                      bankCounter,
                      bankAccount,
                      bankKey,
                      bankIban,
                      bankDomiciliation1,
                      bankDomiciliation2,
                      bankBic,
                      registryCode,
                      registry,
                      vatIntracom,
                      familyId,
                      subFamilyId,
                      languageId,
                      representativeId,
                      tariffId,
                      tariffSegmentId),
                     (groupId,
                      paymentConditionId,
                      billingPeriodId,
                      statementPeriodId,
                      accountingChargeId,
                      vatApplianceId,
                      taxProfileId,
                      intraCommunityNumber,
                      accountingStatus,
                      factorInsuredAmount,
                      factorCode,
                      factorOrganism,
                      factorContract,
                      factorContractActiv,
                      isDnFigured,
                      exo262ter,
                      orderLanguageIdentifier,
                      printCopiesDeliveryNote,
                      printCopiesOrder,
                      printCopiesQuote,
                      printCopiesInvoice,
                      printTraceabilityLabel,
                      printAccompanyingDocument,
                      accountingBalance,
                      invoiceAccountingBalance,
                      billedOverdueAccountingBalance,
                      contacts,
                      addresses,
                      taxProfile,
                      orderLanguage,
                      tariff,
                      legalForm,
                      title,
                      country,
                      family,
                      representative,
                      subFamily,
                      language,
                      group,
                      paymentConditions,
                      billingPeriod,
                      statementPeriod,
                      accountingCharge,
                      tariffSegment,
                      customerAttributeModels,
                      isSelected))

BOOST_DESCRIBE_STRUCT(CustomerCreate,
                      (),
                      (code,
                       siret,
                       companyName,
                       commercialName,
                       legalFormId,
                       customerDefinitionCode,
                       address1,
                       address2,
                       address3,
                       zipcode,
                       city,
                       countryId,
                       vatApplianceId,
                       taxProfileId,
                       preparationInstructions,
                       internalNotes,
                       commercialNotes,
                       accountingAccount,
                       depositAccountingAccount,
                       accountingMaxBalance,
                       regroupDeliveryNoteInInvoice,
                       billingDirect,
                       bank,
                       bankCounter,
                       bankAccount,
                       bankKey,
                       bankIban,
                       bankDomiciliation1,
                       bankDomiciliation2,
                       bankBic,
                       paymentConditionId,
                       statementPeriodId,
                       billingPeriodId,
                       accountingChargeId,
                       registryCode,
                       registry,
                       vatIntracom,
                       accountingStatus,
                       contact,
                       familyId,
                       subFamilyId,
                       languageId,
                       representativeId,
                       tariffId,
                       groupId,
                       contacts,
                       addresses))

BOOST_DESCRIBE_STRUCT(CustomerFilter,
                      (SearchPaging),
                      (search,
                       code,
                       companyName,
                       commercialName,
                       city,
                       country,
                       deliveryRound,
                       representative,
                       tag,
                       contact,
                       families,
                       subFamilies,
                       tariffs,
                       groups,
                       tariffSegments,
                       familyIds,
                       subFamilyIds,
                       tariffIds,
                       haveTariff,
                       billingPeriods,
                       statementPeriods,
                       accountingAccount,
                       depositAccountingAccount,
                       group,
                       createDateFrom,
                       createDateTo))
} // namespace zavo

// In each codec all(...) gives a rule to the whole struct and on(...) addresses the members it
// names. Default fills in a value for an absent or null key, Truncate cuts a fractional number to
// an integer, and Required marks the keys a record has to bring. For Customer these are the id,
// the code, vatApplianceId and eight flags; isSelected is not among them, so a record that lacks
// this screen mark can still be read. A member added to a struct falls under its all(...) rule
// until an on(...) names it, so a key that must be present has to be added to the Required group.
ZAVO_JSON_CODEC(zavo::CRMConfiguration,
                all(Default),
                on(Required | Truncate, &CRMConfiguration::id),
                on(Truncate, &CRMConfiguration::createUser))
ZAVO_JSON_CODEC(zavo::CRMConfigurationUpdate)

ZAVO_JSON_CODEC(zavo::CustomerAttributeValue,
                all(Truncate),
                on(Default, &CustomerAttributeValue::valueText, &CustomerAttributeValue::action))
ZAVO_JSON_CODEC(zavo::CustomerAttribute, all(Truncate), on(Default, &CustomerAttribute::parameters))
ZAVO_JSON_CODEC(zavo::CustomerAttributeModel,
                all(Truncate),
                on(Default, &CustomerAttributeModel::name))

ZAVO_JSON_CODEC(zavo::CustomerDeliveryDay, all(Truncate))
ZAVO_JSON_CODEC(zavo::CustomerAddress,
                all(Default | Truncate),
                on(Required, &CustomerAddress::id, &CustomerAddress::mainAddress))
ZAVO_JSON_CODEC(zavo::CustomerContact,
                all(Default | Truncate),
                on(Required,
                   &CustomerContact::id,
                   &CustomerContact::mainContact,
                   &CustomerContact::emailQuote,
                   &CustomerContact::emailPurchaseOrder,
                   &CustomerContact::emailInvoice,
                   &CustomerContact::emailDeliveryNote,
                   &CustomerContact::emailInvoiceStatement,
                   &CustomerContact::emailAccountingStatement,
                   &CustomerContact::deliveryContact,
                   &CustomerContact::accountingContact))

ZAVO_JSON_CODEC(zavo::Customer,
                all(Default | Truncate),
                on(Required,
                   &Customer::id,
                   &Customer::code,
                   &Customer::deliveryAddressEqual,
                   &Customer::billingDirect,
                   &Customer::regroupDeliveryNoteInInvoice,
                   &Customer::vatApplianceId,
                   &Customer::factorContractActiv,
                   &Customer::isDnFigured,
                   &Customer::exo262ter,
                   &Customer::printTraceabilityLabel,
                   &Customer::printAccompanyingDocument))
ZAVO_JSON_CODEC(zavo::CustomerCreate,
                all(Default | Truncate),
                on(Required,
                   &CustomerCreate::vatApplianceId,
                   &CustomerCreate::regroupDeliveryNoteInInvoice,
                   &CustomerCreate::billingDirect,
                   &CustomerCreate::contact))

ZAVO_JSON_FILTER_CODEC(zavo::CustomerFilter,
                       all(Default | Truncate),
                       on(key("company_name"), &CustomerFilter::companyName),
                       on(key("commercial_name"), &CustomerFilter::commercialName),
                       on(key("delivery_round"), &CustomerFilter::deliveryRound),
                       on(key("sub_families"), &CustomerFilter::subFamilies),
                       on(key("tariff_segments"), &CustomerFilter::tariffSegments),
                       on(key("family_ids"), &CustomerFilter::familyIds),
                       on(key("sub_family_ids"), &CustomerFilter::subFamilyIds),
                       on(key("tariff_ids"), &CustomerFilter::tariffIds),
                       on(key("have_tariff"), &CustomerFilter::haveTariff),
                       on(key("billing_periods"), &CustomerFilter::billingPeriods),
                       on(key("statement_periods"), &CustomerFilter::statementPeriods),
                       on(key("accounting_account"), &CustomerFilter::accountingAccount),
                       on(key("deposit_accounting_account"),
                          &CustomerFilter::depositAccountingAccount),
                       on(key("_create_date_from"), &CustomerFilter::createDateFrom),
                       on(key("_create_date_to"), &CustomerFilter::createDateTo))

namespace zavo {

namespace {

// Copies a model by writing it to JSON and reading a new one from the result, so that one body
// serves the three clone methods. What gets copied is what the member list names; a member missing
// there would not reach the copy. For a Customer with two addresses the JSON holds an array of two
// objects, and reading it builds a new list with two new addresses. T is deduced without const
// although the clone methods pass a const *this, because the const belongs to the parameter type.
template<class T>
T copyThroughJson(const T &value)
{
    // T has to be spelled out for readModel because it appears in the result and cannot be deduced
    // from the JSON argument. The read goes through T's own codec, so a change to its rules also
    // affects clones, not just server replies.
    return json::detail::readModel<T>(json::detail::writeModel(value));
}

// Customer keys an update body does not carry: the row fields, the nested
// records and the selection mark.
constexpr std::array<std::string_view, 20> kNotInUpdate{"id",
                                                        "createDate",
                                                        "createUser",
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
                                                        "isSelected"};

} // namespace

// The copy also takes what operator== leaves out: the row fields, the balances, the display
// records and the selection mark. Comparing a clone with its source therefore tells whether edited
// fields differ, not whether the two records are identical.
Customer Customer::clone() const
{
    return copyThroughJson(*this);
}
// The id and the action mark are copied too, along with the delivery days and their own ids. The
// clone of an address with id 12 still has id 12 and stands for the same saved row; a new address
// starts from create() instead.
CustomerAddress CustomerAddress::clone() const
{
    return copyThroughJson(*this);
}
// This is a plain copy and applies none of the changes of forCreation(): a code holding "<AUTO>"
// still holds it in the clone, and the contact being entered stays in `contact` without being
// moved to `contacts`.
CustomerCreate CustomerCreate::clone() const
{
    return copyThroughJson(*this);
}

namespace json {
// Written by hand because the body is flat while CustomerUpdate nests a whole Customer; a member
// list would put a "customer" object inside the body. With customer id 7, code "C7" and
// updateOrders true, the body starts with "customerId": 7 and "code": "C7" and ends with
// "updateOrders": true.
template<>
nlohmann::ordered_json encode<CustomerUpdate>(const CustomerUpdate &value)
{
    // An ordered_json keeps its keys in the order of insertion, so the order of the steps below is
    // the order of the keys in the body.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // The identifier goes out under this name, and the loop drops the record's own "id".
    // fromCustomer() takes it from customer.id once, so a later change of customer.id alone does
    // not reach this key.
    out["customerId"] = value.customerId;
    // A named variable is needed because items() only refers to the JSON it walks and does not
    // keep a temporary alive for the loop. It is also a separate tree, so its fields can be moved
    // out while the const `value` stays as it was.
    nlohmann::ordered_json customer = detail::writeModel(value.customer);
    // kNotInUpdate lists exclusions and is matched on the exact key: "tariff" is dropped while
    // "tariffId" and "tariffSegmentId" are sent. A member added to Customer's list is thus sent
    // unless its key is added there too, and renaming an excluded member needs the same change in
    // the array. The array size has to follow: too many entries do not compile, and too large a
    // size leaves empty entries at the end. With 91 members and 20 exclusions, 71 keys can pass.
    // The three balances are among them, although props() ignores them. Moving each field spares a
    // copy of the nested lists.
    for (auto &[key, field] : customer.items())
        if (std::find(kNotInUpdate.begin(), kNotInUpdate.end(), key) == kNotInUpdate.end())
            out[key] = std::move(field);
    // Set after the loop so that it comes last. Neither this key nor "customerId" is the name of a
    // Customer member, so the loop cannot overwrite or duplicate them.
    out["updateOrders"] = value.updateOrders;
    return out;
}
} // namespace json

} // namespace zavo
