#pragma once

// Descriptions of the invoice blocks, for the codecs files of the invoice
// records built from them (each record's rules apply to these fields too).
#include "models/json/codec.h"
#include "models/trade_document/document_invoice_blocks.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(InvoiceNumbering,
                      (),
                      (id,
                       createDate,
                       createUser,
                       lastUpdatedDate,
                       lastUpdatedById,
                       invoice,
                       invoiceReference,
                       invoiceDate))
BOOST_DESCRIBE_STRUCT(InvoiceBankDetails,
                      (),
                      (bank,
                       bankCounter,
                       bankAccount,
                       bankKey,
                       bankIban,
                       bankBic,
                       bankDomiciliation1,
                       bankDomiciliation2))
BOOST_DESCRIBE_STRUCT(InvoiceTotals, (), (amountDeposit, amountExcludingTax, vatAmount, amount))
BOOST_DESCRIBE_STRUCT(InvoicedDocumentRow,
                      (),
                      (id, createDate, createUser, headerId, header, headerChrono))
BOOST_DESCRIBE_STRUCT(DocumentInvoiceLineGoods,
                      (),
                      (id,
                       createDate,
                       createUser,
                       headerId,
                       productCode,
                       lotId,
                       lotCode,
                       lotFiscalStatus,
                       label1,
                       label2,
                       tare,
                       box,
                       unit,
                       weight,
                       volume))
BOOST_DESCRIBE_STRUCT(DocumentInvoiceLineAccounting,
                      (),
                      (productVatApplianceId,
                       productVatApplianceCode,
                       productVatApplianceName,
                       productAccountingChargeId,
                       productAccountingChargeCode,
                       productAccountingChargeName,
                       categoryId,
                       categoryCode,
                       categoryName,
                       familyId,
                       familyCode,
                       familyName,
                       subFamilyId,
                       subFamilyCode,
                       subFamilyName,
                       brandId,
                       brandCode,
                       brandName,
                       supplierLot,
                       productDefinitionCode,
                       warehouseId,
                       warehouseCode,
                       warehouseName))
} // namespace zavo

ZAVO_JSON_POLICY(zavo::InvoiceNumbering)
ZAVO_JSON_POLICY(zavo::InvoiceBankDetails)
ZAVO_JSON_POLICY(zavo::InvoiceTotals)
ZAVO_JSON_POLICY(zavo::InvoicedDocumentRow)
ZAVO_JSON_POLICY(zavo::DocumentInvoiceLineGoods)
ZAVO_JSON_POLICY(zavo::DocumentInvoiceLineAccounting)
