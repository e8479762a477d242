// Field-by-field equality of the records whose comparison leaves some members
// out (see each record's props()): compiled here once instead of in every unit
// that compares, copies into a QVariant or stores the records in a list.

#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_header.h"
#include "models/customer/customer.h"
#include "models/customer/customer_attribute_model.h"
#include "models/deposit/deposit_product_link.h"
#include "models/product/product.h"
#include "models/product/product_attribute_model.h"
#include "models/product/product_bodies.h"
#include "models/product/product_sub_records.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_detail_sub_records.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_header_bodies.h"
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
#include "models/trade_document/document_line_product.h"

#include <tuple>

namespace zavo {

bool DocumentLineClassification::operator==(const DocumentLineClassification &other) const
{
    const auto counted = [](const DocumentLineClassification &c) {
        return std::tie(c.detailId,
                        c.orderDetailId,
                        c.originId,
                        c.originCode,
                        c.originName,
                        c.brandId,
                        c.brandCode,
                        c.brandName,
                        c.categoryId,
                        c.categoryCode,
                        c.categoryName,
                        c.familyId,
                        c.familyCode,
                        c.familyName,
                        c.subFamilyId,
                        c.subFamilyCode,
                        c.subFamilyName);
    };
    return counted(*this) == counted(other);
}

bool ArrivalDetailExtension::operator==(const ArrivalDetailExtension &other) const
{
    const auto supplierAndWorkshop = [](const ArrivalDetailExtension &e) {
        return std::tie(e.defaultSupplierId, e.defaultSupplierCode, e.defaultSupplierName, e.workshopId);
    };
    return DocumentLineClassification::operator==(other) && DocumentLineProductRules::operator==(other)
           && supplierAndWorkshop(*this) == supplierAndWorkshop(other);
}

bool ArrivalQuoteDetail::operator==(const ArrivalQuoteDetail &other) const
{
    return props() == other.props();
}

bool ArrivalOrderDetail::operator==(const ArrivalOrderDetail &other) const
{
    return props() == other.props();
}

bool ArrivalDetail::operator==(const ArrivalDetail &other) const
{
    return props() == other.props();
}

bool ArrivalHeader::operator==(const ArrivalHeader &other) const
{
    const auto lists = [](const ArrivalHeader &h) {
        return std::tie(h.deposits, h.totalCosts, h.unitCosts, h.feeWaiverWarnings);
    };
    return DocumentHeaderIdentity::operator==(other) && ArrivalHeaderSupplier::operator==(other)
           && DocumentHeaderContact::operator==(other) && DocumentHeaderDelivery::operator==(other)
           && ArrivalHeaderReference::operator==(other) && DocumentHeaderTotals::operator==(other)
           && lists(*this) == lists(other);
}

bool DocumentHeaderIdentity::operator==(const DocumentHeaderIdentity &other) const
{
    const auto counted = [](const DocumentHeaderIdentity &h) {
        return std::tie(h.originId,
                        h.parentId,
                        h.creditNoteType,
                        h.creditNoteReasonCode,
                        h.creditNoteReasonName,
                        h.header,
                        h.headerChrono,
                        h.invoiceId,
                        h.deliveryDate,
                        h.status,
                        h.docLanguageIdentifier);
    };
    return counted(*this) == counted(other);
}

bool DocumentHeaderTotals::operator==(const DocumentHeaderTotals &other) const
{
    const auto counted = [](const DocumentHeaderTotals &t) {
        return std::tie(t.totalAmountLines,
                        t.totalAmountTaxes,
                        t.totalAmountFees,
                        t.totalAmountCharges,
                        t.totalAmountVat,
                        t.totalAmount);
    };
    return counted(*this) == counted(other);
}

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

bool DepositProductLink::operator==(const DepositProductLink &other) const
{
    return props() == other.props();
}

bool Product::operator==(const Product &other) const
{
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

bool SaleQuoteDetail::operator==(const SaleQuoteDetail &other) const
{
    return props() == other.props();
}

bool SaleOrderDetail::operator==(const SaleOrderDetail &other) const
{
    return props() == other.props();
}

bool SaleDetail::operator==(const SaleDetail &other) const
{
    return props() == other.props();
}

bool NewSaleDetail::operator==(const NewSaleDetail &other) const
{
    return props() == other.props();
}

bool UpdateSaleDetail::operator==(const UpdateSaleDetail &other) const
{
    return props() == other.props();
}

bool SaleDetailExtension::operator==(const SaleDetailExtension &other) const
{
    const auto supplier = [](const SaleDetailExtension &e) {
        return std::tie(e.supplierId, e.supplierCode, e.supplierName, e.supplierVatApplianceId, e.customerPrice);
    };
    return DocumentLineClassification::operator==(other) && SaleLineWorkshop::operator==(other)
           && DocumentLineProductRules::operator==(other) && supplier(*this) == supplier(other);
}

bool SaleHeaderPackaging::operator==(const SaleHeaderPackaging &other) const
{
    return props() == other.props();
}

bool SaleHeaderExtra::operator==(const SaleHeaderExtra &other) const
{
    return props() == other.props();
}

bool SaleHeaderBilling::operator==(const SaleHeaderBilling &other) const
{
    const auto counted = [](const SaleHeaderBilling &b) {
        return std::tie(b.segmentId,
                        b.segmentCode,
                        b.segmentName,
                        b.billingSegmentId,
                        b.billingSegmentCode,
                        b.billingSegmentName,
                        b.orderReference,
                        b.discount);
    };
    return counted(*this) == counted(other);
}

bool SaleHeader::operator==(const SaleHeader &other) const
{
    const auto lists = [](const SaleHeader &h) {
        return std::tie(h.type, h.extras, h.deposits, h.packagings, h.totalCosts, h.unitCosts, h.feeWaiverWarnings);
    };
    return DocumentHeaderIdentity::operator==(other) && SaleHeaderCustomer::operator==(other)
           && DocumentHeaderContact::operator==(other) && SaleHeaderRound::operator==(other)
           && DocumentHeaderDelivery::operator==(other) && SaleHeaderBilling::operator==(other)
           && DocumentHeaderTotals::operator==(other) && lists(*this) == lists(other);
}

bool SaleHeaderCreate::operator==(const SaleHeaderCreate &other) const
{
    return props() == other.props();
}

bool SaleHeaderUpdate::operator==(const SaleHeaderUpdate &other) const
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
