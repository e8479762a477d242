// Field-by-field equality of the records whose comparison leaves some members
// out (see each record's props()): compiled here once instead of in every unit
// that compares, copies into a QVariant or stores the records in a list.
// Sales and purchase records have theirs generated from their description
// instead (ZAVO_JSON_EQUALITY in their codecs files).

#include "models/customer/customer.h"
#include "models/customer/customer_attribute_model.h"
#include "models/deposit/deposit_product_link.h"
#include "models/product/product.h"
#include "models/product/product_attribute_model.h"
#include "models/product/product_bodies.h"
#include "models/product/product_sub_records.h"
#include "models/stock/lot.h"
#include "models/stock/movement.h"
#include "models/stock/stock.h"
#include "models/stock/warehouse.h"
#include "models/supplier/supplier.h"
#include "models/supplier/supplier_attribute_model.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_base.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_product.h"
#include "models/trade_document/document_costs.h"
#include "models/trade_document/document_deposits.h"

namespace zavo {

// props() alone decides which members count: one added to Customer but not listed there is ignored
// here, so two customers that differ only in it still compare equal.
bool Customer::operator==(const Customer &other) const
{
    return props() == other.props();
}

bool CustomerAttributeValue::operator==(const CustomerAttributeValue &other) const
{
    return props() == other.props();
}

bool CustomerAttribute::operator==(const CustomerAttribute &other) const
{
    return props() == other.props();
}

bool CustomerAttributeModel::operator==(const CustomerAttributeModel &other) const
{
    return props() == other.props();
}

// A product comparison also ends up here, because Product lists depositProductLinks in its
// props(). Whatever this record's props() takes in or leaves out therefore changes when two
// products count as different.
bool DepositProductLink::operator==(const DepositProductLink &other) const
{
    return props() == other.props();
}

// Two products with different ids but the same edited fields are equal, so this answers "was
// anything edited", not "is it the same row". Nested lists and the base tariff are compared
// through the operators of their own records, defined in this file as well. No != is declared
// beside it, so a != b is this result negated.
bool Product::operator==(const Product &other) const
{
    // props() ties references, so neither product is copied, and the comparison goes member by
    // member. Doubles must match exactly: a weightPerBox of 2.5 differs from 2.5000001. A
    // productTags that is absent differs from one that is present but empty, whereas a null label2
    // equals an empty one, as QString makes no difference between them.
    return props() == other.props();
}

bool ProductAttributeValue::operator==(const ProductAttributeValue &other) const
{
    return props() == other.props();
}

bool ProductAttribute::operator==(const ProductAttribute &other) const
{
    return props() == other.props();
}

// Product compares its productAttributeModels with this operator position by position, after the
// list lengths: the same models in another order normally make two products unequal.
bool ProductAttributeModel::operator==(const ProductAttributeModel &other) const
{
    return props() == other.props();
}

bool ProductCreate::operator==(const ProductCreate &other) const
{
    return props() == other.props();
}

bool ProductUpdate::operator==(const ProductUpdate &other) const
{
    return props() == other.props();
}

bool ProductBarcode::operator==(const ProductBarcode &other) const
{
    return props() == other.props();
}

// Called for the tags at the same index of two products. With tags A, B on one side and B, A on
// the other, the first pair already differs if props() tells A from B, and the products are
// unequal.
bool ProductTag::operator==(const ProductTag &other) const
{
    return props() == other.props();
}

bool ProductTrad::operator==(const ProductTrad &other) const
{
    return props() == other.props();
}

bool ProductSupplierReference::operator==(const ProductSupplierReference &other) const
{
    return props() == other.props();
}

bool LotExtension::operator==(const LotExtension &other) const
{
    return props() == other.props();
}

bool LotAttribute::operator==(const LotAttribute &other) const
{
    return props() == other.props();
}

bool Lot::operator==(const Lot &other) const
{
    return props() == other.props();
}

bool MovementDetail::operator==(const MovementDetail &other) const
{
    return props() == other.props();
}

bool MovementHeader::operator==(const MovementHeader &other) const
{
    return props() == other.props();
}

// Product keeps its stocks list out of props(), so comparing two products never comes here; only
// code that compares stock records themselves does.
bool Stock::operator==(const Stock &other) const
{
    return props() == other.props();
}

bool WarehouseLocation::operator==(const WarehouseLocation &other) const
{
    return props() == other.props();
}

bool WarehouseAisle::operator==(const WarehouseAisle &other) const
{
    return props() == other.props();
}

bool SupplierCreate::operator==(const SupplierCreate &other) const
{
    return props() == other.props();
}

bool SupplierAttributeValue::operator==(const SupplierAttributeValue &other) const
{
    return props() == other.props();
}

bool SupplierAttribute::operator==(const SupplierAttribute &other) const
{
    return props() == other.props();
}

bool SupplierAttributeModel::operator==(const SupplierAttributeModel &other) const
{
    return props() == other.props();
}

bool Tariff::operator==(const Tariff &other) const
{
    return props() == other.props();
}

// Product holds its base tariff as an optional: two absent ones are equal without a call here, one
// absent and one present are unequal, and only two present ones are compared by this operator.
bool TariffBase::operator==(const TariffBase &other) const
{
    return props() == other.props();
}

bool TariffConditionalPrice::operator==(const TariffConditionalPrice &other) const
{
    return props() == other.props();
}

bool TariffProduct::operator==(const TariffProduct &other) const
{
    return props() == other.props();
}

bool DocumentUnitCost::operator==(const DocumentUnitCost &other) const
{
    return props() == other.props();
}

bool DocumentTotalCost::operator==(const DocumentTotalCost &other) const
{
    return props() == other.props();
}

bool DocumentDeposit::operator==(const DocumentDeposit &other) const
{
    return props() == other.props();
}

bool DocumentLineDeposit::operator==(const DocumentLineDeposit &other) const
{
    return props() == other.props();
}

} // namespace zavo
