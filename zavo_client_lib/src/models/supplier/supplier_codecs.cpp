/*
 * Ties the supplier records, their request bodies and the supplier filters to JSON, and builds the
 * few functions that rest on that link. The field lists come first, then the codecs that add
 * reading rules and key names to them, and last the functions that use both. Cloning and the
 * update body start from the same written JSON form, so a change to a field list or codec reaches
 * them as well as the requests. The update body alone is assembled by hand: it flattens a whole
 * supplier into one object and drops the keys an update does not carry. The attribute type
 * functions stand apart and read one shared code table.
 */
#include "models/json/codec.h"
#include "models/supplier/supplier.h"
#include "models/supplier/supplier_filter.h"

#include <algorithm>
#include <array>

namespace zavo {
// Boost.Describe finds these lists through the namespace of the type, so they must stay inside
// zavo next to the structs they describe. The first parenthesis names the base classes and the
// second the struct's own fields: SupplierAttributeFilter has no field of its own and gets its
// content from SearchPaging. A field added to a struct has to be added here too, or code that
// walks the description passes over it without a compile error. Supplier is the one struct whose
// fields are spread over two lists, and a new field belongs in just one of them.
BOOST_DESCRIBE_STRUCT(SupplierAttributeValue,
                      (),
                      (id,
                       createDate,
                       createUser,
                       supplierAttributeId,
                       supplierId,
                       openText,
                       valueText,
                       valueDecimal,
                       valueDate,
                       valueBool,
                       valueInt,
                       action))
BOOST_DESCRIBE_STRUCT(SupplierAttribute,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       title,
                       type,
                       required,
                       parameters,
                       supplierAttributeModelId,
                       supplierAttributeValue))
BOOST_DESCRIBE_STRUCT(SupplierAttributeModel,
                      (),
                      (id, createDate, createUser, code, name, internal, supplierAttributes))
BOOST_DESCRIBE_STRUCT(SupplierAttributeUpdate,
                      (),
                      (supplierAttributeId, title, type, required, parameters))
BOOST_DESCRIBE_STRUCT(SupplierAttributeModelCreate, (), (code, name, attributes))
BOOST_DESCRIBE_STRUCT(SupplierAttributeModelUpdate, (), (supplierAttributeModelId, name, attributes))
BOOST_DESCRIBE_STRUCT(SupplierAttributeFilter, (SearchPaging), ())

BOOST_DESCRIBE_STRUCT(SupplierAddress,
                      (),
                      (id,
                       createDate,
                       createUser,
                       action,
                       supplierId,
                       mainAddress,
                       pickUpRoundId,
                       name,
                       address1,
                       address2,
                       address3,
                       zipcode,
                       city,
                       countryId,
                       pickUpInstructions,
                       country,
                       pickUpRound))
BOOST_DESCRIBE_STRUCT(SupplierContact,
                      (),
                      (id,
                       createDate,
                       createUser,
                       action,
                       supplierId,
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
                       service))

ZAVO_DESCRIBE_STRUCT(Supplier,
                     (),
                     (id,
                      createDate,
                      createUser,
                      code,
                      siret,
                      companyName,
                      commercialName,
                      legalFormId,
                      supplierDefinitionCode,
                      groupId,
                      address1,
                      address2,
                      address3,
                      zipcode,
                      city,
                      countryId,
                      internalNotes,
                      accountingAccount,
                      depositAccountingAccount,
                      bank,
                      bankCounter,
                      bankAccount,
                      bankKey,
                      bankIban,
                      bankBic,
                      bankDomiciliation1),
                     (bankDomiciliation2,
                      vatIntracom,
                      familyId,
                      subFamilyId,
                      languageId,
                      paymentConditionId,
                      vatApplianceId,
                      taxProfileId,
                      accountingChargeId,
                      orderLanguageIdentifier,
                      printCopiesSupplyNote,
                      printCopiesOrder,
                      printCopiesQuote,
                      printCopiesInvoice,
                      contacts,
                      addresses,
                      supplierAttributeModels,
                      taxProfile,
                      legalForm,
                      group,
                      country,
                      family,
                      subFamily,
                      language,
                      paymentConditions,
                      accountingCharge))

BOOST_DESCRIBE_STRUCT(SupplierCreate,
                      (),
                      (code,
                       siret,
                       companyName,
                       commercialName,
                       legalFormId,
                       supplierDefinitionCode,
                       groupId,
                       address1,
                       address2,
                       address3,
                       zipcode,
                       city,
                       countryId,
                       internalNotes,
                       accountingAccount,
                       depositAccountingAccount,
                       bank,
                       bankCounter,
                       bankAccount,
                       bankKey,
                       bankIban,
                       bankBic,
                       bankDomiciliation1,
                       bankDomiciliation2,
                       vatIntracom,
                       contact,
                       familyId,
                       subFamilyId,
                       languageId,
                       paymentConditionId,
                       vatApplianceId,
                       taxProfileId,
                       accountingChargeId,
                       orderLanguageIdentifier,
                       contacts,
                       addresses))

BOOST_DESCRIBE_STRUCT(SupplierFilter,
                      (SearchPagingWithSortMap),
                      (search,
                       code,
                       companyName,
                       city,
                       country,
                       pickUpRound,
                       tag,
                       contact,
                       family,
                       product,
                       hasLotInCategoryId,
                       hasLotInFamilyId,
                       hasLotInSubfamilyId,
                       hasLotForProductId,
                       hasActiveLot,
                       accountingAccount,
                       depositAccountingAccount,
                       createDateFrom,
                       createDateTo))
} // namespace zavo

// Truncate lets an integer field accept any JSON number, cut toward zero, so 12.7 is read as 12
// and -1.9 as -1. Default covers a key that is absent or null: valueText then reads as an empty
// string. The attribute types grant Default to a few named fields, while the address, contact and
// supplier types grant it to all and name the exceptions as Required, such as a supplier's id and
// code. In the SupplierFilter codec, key() gives the JSON name where it differs from the field
// name, so companyName travels as company_name.
ZAVO_JSON_CODEC(zavo::SupplierAttributeValue,
                all(Truncate),
                on(Default, &SupplierAttributeValue::valueText, &SupplierAttributeValue::action))
ZAVO_JSON_CODEC(zavo::SupplierAttribute, all(Truncate), on(Default, &SupplierAttribute::parameters))
ZAVO_JSON_CODEC(zavo::SupplierAttributeModel,
                all(Truncate),
                on(Default, &SupplierAttributeModel::name))
ZAVO_JSON_CODEC(zavo::SupplierAttributeUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::SupplierAttributeModelCreate)
ZAVO_JSON_CODEC(zavo::SupplierAttributeModelUpdate, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::SupplierAttributeFilter, all(Truncate))

ZAVO_JSON_CODEC(zavo::SupplierAddress,
                all(Default | Truncate),
                on(Required, &SupplierAddress::id, &SupplierAddress::mainAddress))
ZAVO_JSON_CODEC(zavo::SupplierContact,
                all(Default | Truncate),
                on(Required,
                   &SupplierContact::id,
                   &SupplierContact::mainContact,
                   &SupplierContact::emailQuote,
                   &SupplierContact::emailPurchaseOrder,
                   &SupplierContact::emailInvoice,
                   &SupplierContact::emailDeliveryNote,
                   &SupplierContact::emailInvoiceStatement,
                   &SupplierContact::emailAccountingStatement))
ZAVO_JSON_CODEC(zavo::Supplier,
                all(Default | Truncate),
                on(Required, &Supplier::id, &Supplier::code, &Supplier::vatApplianceId))
ZAVO_JSON_CODEC(zavo::SupplierCreate,
                all(Default | Truncate),
                on(Required, &SupplierCreate::contact, &SupplierCreate::vatApplianceId))

ZAVO_JSON_FILTER_CODEC(zavo::SupplierFilter,
                       all(Default | Truncate),
                       on(key("company_name"), &SupplierFilter::companyName),
                       on(key("pick_up_round"), &SupplierFilter::pickUpRound),
                       on(key("has_lot_in_category_id"), &SupplierFilter::hasLotInCategoryId),
                       on(key("has_lot_in_family_id"), &SupplierFilter::hasLotInFamilyId),
                       on(key("has_lot_in_subfamily_id"), &SupplierFilter::hasLotInSubfamilyId),
                       on(key("has_lot_for_product_id"), &SupplierFilter::hasLotForProductId),
                       on(key("has_active_lot"), &SupplierFilter::hasActiveLot),
                       on(key("accounting_account"), &SupplierFilter::accountingAccount),
                       on(key("deposit_accounting_account"),
                          &SupplierFilter::depositAccountingAccount),
                       on(key("_create_date_from"), &SupplierFilter::createDateFrom),
                       on(key("_create_date_to"), &SupplierFilter::createDateTo))

namespace zavo {

namespace {

// Works for a type that has both a field list and a codec, since the value is written to JSON and
// read back into a fresh object. What is not in the field list is not carried over and keeps the
// value a new object starts with.
template<class T>
T copyThroughJson(const T &value)
{
    // T is spelled out for readModel because the JSON argument says nothing about the type to
    // build. The intermediate JSON is a temporary, gone once the copy has been read from it.
    return json::detail::readModel<T>(json::detail::writeModel(value));
}

// Supplier keys an update body does not carry: the row fields, the code and
// the nested records.
constexpr std::array<std::string_view, 13> kNotInUpdate{"id",
                                                        "createDate",
                                                        "createUser",
                                                        "code",
                                                        "taxProfile",
                                                        "legalForm",
                                                        "group",
                                                        "country",
                                                        "family",
                                                        "subFamily",
                                                        "language",
                                                        "paymentConditions",
                                                        "accountingCharge"};

} // namespace

// Contacts, addresses, attribute models and the nested records such as group and country are part
// of the field list, so they are copied along with the plain fields. The id is copied as well, so
// the clone still stands for the same stored supplier.
Supplier Supplier::clone() const
{
    return copyThroughJson(*this);
}

// The code comes from the EnumCodes table in the header, for example "checkbox" for the checkbox
// member. A new member needs a row in that table before this function can name it.
QString supplierAttributeTypeCode(SupplierAttributeTypeEnum member)
{
    return json::enumText(member);
}

// Walks the same EnumCodes table that supplies the codes, so the offered types and their codes
// cannot drift apart. The order of the rows is the order of the result: text, number, date,
// checkbox. Moving a row therefore changes the order the user sees, and a row for "value_list"
// would offer a type that only the server may define.
QList<SupplierAttributeTypeEnum> supplierAttributeTypes()
{
    QList<SupplierAttributeTypeEnum> types;
    // The entry also holds the code text, but only the enum value is collected; callers get the
    // text from supplierAttributeTypeCode.
    for (const auto &entry : json::EnumCodes<SupplierAttributeTypeEnum>::table)
        types.append(entry.value);
    return types;
}

// Puts the enum's name before the code, so the date member gives "SupplierAttributeTypeEnum.date".
// Use supplierAttributeTypeCode for the bare code that an attribute's type field holds.
QString toString(SupplierAttributeTypeEnum member)
{
    return QStringLiteral("SupplierAttributeTypeEnum.") + json::enumText(member);
}
// Takes the same JSON route as Supplier::clone, here with the creation body, whose field list has
// no id or creation stamps but does hold contact, contacts and addresses.
SupplierCreate SupplierCreate::clone() const
{
    return copyThroughJson(*this);
}

namespace json {
// Specialises encode for SupplierUpdate, which has no field list or codec macro here, and sits in
// the json namespace because a specialisation must be declared in a namespace that encloses its
// template. The result is one flat object rather than a supplier nested under its own key.
template<>
nlohmann::ordered_json encode<SupplierUpdate>(const SupplierUpdate &value)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Written first, and ordered_json keeps insertion order, so supplierId leads the body. It
    // comes from the update itself, not from the id of the supplier it holds, which is filtered
    // out below.
    out["supplierId"] = value.supplierId;
    // A separate JSON tree, so the loop can move fields out of it without touching the caller's
    // supplier.
    nlohmann::ordered_json supplier = detail::writeModel(value.supplier);
    // Only top-level keys are compared, so the id inside a contact or address stays. With
    // supplierId 7 and a supplier holding id 7, groupId 3 and a group record, the body gets
    // supplierId 7 and groupId 3, while id and group are left out. A key missing from kNotInUpdate
    // is sent, so a new nested record on Supplier must be added there, with the array size raised
    // to match. The match is by exact text, so renaming such a field means changing its entry too.
    for (auto &[key, field] : supplier.items())
        if (std::find(kNotInUpdate.begin(), kNotInUpdate.end(), key) == kNotInUpdate.end())
            out[key] = std::move(field);
    return out;
}
} // namespace json

} // namespace zavo
