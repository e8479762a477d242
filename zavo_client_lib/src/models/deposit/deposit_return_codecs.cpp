/*
 * Gives the deposit returns and their request bodies a Boost.Describe member list and a JSON
 * codec. Two macros are each expanded once for the sale side and once for the arrival side, so
 * both sides keep the same members and options. What differs is the counterparty prefix, a string
 * literal that the compiler joins to a suffix: "customer" with "Id" makes "customerId", and
 * "supplier" with "Id" makes "supplierId". The descriptions stand inside the namespace of the
 * types, where Boost.Describe looks them up, while the codecs are written at global scope with
 * qualified names.
 */
#include "models/deposit/deposit_return.h"
#include "models/json/codec.h"

namespace zavo {

// The side is a template argument of the return types and not a field, so a return does not hold
// it as data; code that needs it as text passes the enumerator here.
QString toString(DepositReturnType type)
{
    // Whatever is not sale prints as arrival, so a third enumerator would take the arrival text
    // without a compile error.
    return type == DepositReturnType::sale ? QStringLiteral("DepositReturnType.sale")
                                           : QStringLiteral("DepositReturnType.arrival");
}

// One description per side: the two sides share their members.
#define ZAVO_DEPOSIT_RETURN_DESCRIPTIONS(Line, Return, Create, Update, Filters) \
    BOOST_DESCRIBE_STRUCT(Line, \
                          (), \
                          (id, \
                           createDate, \
                           createUser, \
                           returnId, \
                           depositProductId, \
                           depositProductCode, \
                           depositProductName, \
                           quantity, \
                           unitPrice, \
                           unitId, \
                           unitCode, \
                           unitName, \
                           unitBase, \
                           amountExcludingTax, \
                           vatApplianceId, \
                           vatApplianceCode, \
                           vatApplianceName)) \
    BOOST_DESCRIBE_STRUCT(Return, \
                          (), \
                          (id, \
                           createDate, \
                           createUser, \
                           invoiceId, \
                           chrono, \
                           code, \
                           status, \
                           date, \
                           confirmedAt, \
                           cancelledAt, \
                           partnerId, \
                           partnerCode, \
                           partnerAccountingAccount, \
                           partnerDepositAccountingAccount, \
                           totalAmountExcludingTax, \
                           totalAmountVat, \
                           remark, \
                           lines)) \
    BOOST_DESCRIBE_STRUCT(Create, (), (partnerId, date, remark, lines)) \
    BOOST_DESCRIBE_STRUCT(Update, (), (returnId, status, date, remark, lines)) \
    BOOST_DESCRIBE_STRUCT(Filters, (), (search, partnerId, status, dateFrom, dateTo))

// These two line bodies are not templates, and the create and update bodies of both sides hold
// them in their lists. They are described once, outside the macro, because its two expansions
// would define the same description twice. A member added to a struct must be added to its list
// too: the code still compiles without it, but the description does not know the member.
BOOST_DESCRIBE_STRUCT(DepositReturnLineCreate, (), (depositProductId, quantity, unitPriceOverride))
BOOST_DESCRIBE_STRUCT(DepositReturnLineUpdate,
                      (),
                      (lineId, depositProductId, quantity, unitPriceOverride))
ZAVO_DEPOSIT_RETURN_DESCRIPTIONS(DepositSaleReturnLine,
                                 DepositSaleReturn,
                                 DepositSaleReturnCreate,
                                 DepositSaleReturnUpdate,
                                 DepositSaleReturnFilters)
ZAVO_DEPOSIT_RETURN_DESCRIPTIONS(DepositArrivalReturnLine,
                                 DepositArrivalReturn,
                                 DepositArrivalReturnCreate,
                                 DepositArrivalReturnUpdate,
                                 DepositArrivalReturnFilters)
#undef ZAVO_DEPOSIT_RETURN_DESCRIPTIONS

} // namespace zavo

// A line body names no counterparty, so it needs no renamed key and one codec serves both sides.
// In the macro below, the return, the create body and the filters rename partnerId, while the
// update body has no such member and so no rename.
ZAVO_JSON_CODEC(zavo::DepositReturnLineCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DepositReturnLineUpdate, all(Truncate))

// The side's codecs: the counterparty keys begin with `Side` ("customer" or
// "supplier").
#define ZAVO_DEPOSIT_RETURN_CODECS(Line, Return, Create, Update, Filters, Side) \
    ZAVO_JSON_CODEC(zavo::Line, all(Truncate)) \
    ZAVO_JSON_CODEC(zavo::Return, \
                    all(Truncate), \
                    on(key(Side "Id"), &zavo::Return::partnerId), \
                    on(key(Side "Code"), &zavo::Return::partnerCode), \
                    on(key(Side "AccountingAccount"), &zavo::Return::partnerAccountingAccount), \
                    on(key(Side "DepositAccountingAccount"), \
                       &zavo::Return::partnerDepositAccountingAccount)) \
    ZAVO_JSON_CODEC(zavo::Create, all(Truncate), on(key(Side "Id"), &zavo::Create::partnerId)) \
    ZAVO_JSON_CODEC(zavo::Update, all(Truncate)) \
    ZAVO_JSON_FILTER_CODEC(zavo::Filters, \
                           all(Truncate), \
                           on(key(Side "Id"), &zavo::Filters::partnerId))

ZAVO_DEPOSIT_RETURN_CODECS(DepositSaleReturnLine,
                           DepositSaleReturn,
                           DepositSaleReturnCreate,
                           DepositSaleReturnUpdate,
                           DepositSaleReturnFilters,
                           "customer")
ZAVO_DEPOSIT_RETURN_CODECS(DepositArrivalReturnLine,
                           DepositArrivalReturn,
                           DepositArrivalReturnCreate,
                           DepositArrivalReturnUpdate,
                           DepositArrivalReturnFilters,
                           "supplier")
#undef ZAVO_DEPOSIT_RETURN_CODECS
