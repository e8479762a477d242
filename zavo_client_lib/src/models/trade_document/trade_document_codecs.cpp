#include "models/json/codec.h"
#include "models/trade_document/document_costs.h"
#include "models/trade_document/document_deposits.h"
#include "models/trade_document/document_line_tax.h"
#include "models/trade_document/document_requests.h"
#include "models/trade_document/document_synthesis.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(DocumentUnitCost,
                      (),
                      (id,
                       createDate,
                       createUser,
                       costId,
                       code,
                       name,
                       unit,
                       costType,
                       costValue,
                       costAmount,
                       vatApplianceId,
                       accountingNumberId,
                       waiverThreshold))
BOOST_DESCRIBE_STRUCT(DocumentTotalCost,
                      (),
                      (id,
                       createDate,
                       createUser,
                       costId,
                       code,
                       name,
                       unit,
                       costType,
                       costAmount,
                       vatApplianceId,
                       accountingNumberId,
                       waiverThreshold))
BOOST_DESCRIBE_STRUCT(DocumentCostsUpdate, (), (headerId, totalCosts, unitCosts))
BOOST_DESCRIBE_STRUCT(DocumentDeposit,
                      (),
                      (id,
                       createDate,
                       createUser,
                       headerId,
                       depositProductId,
                       depositProductCode,
                       depositProductName,
                       quantity,
                       unitPrice,
                       unitId,
                       unitCode,
                       unitName,
                       amountExcludingTax,
                       vatApplianceId,
                       vatApplianceCode,
                       vatApplianceName))
BOOST_DESCRIBE_STRUCT(DocumentLineDeposit,
                      (),
                      (id,
                       createDate,
                       createUser,
                       detailId,
                       depositProductId,
                       depositProductCode,
                       depositProductName,
                       quantity,
                       unitQuantity,
                       unitPrice,
                       unitId,
                       unitCode,
                       unitName,
                       amountExcludingTax,
                       vatApplianceId,
                       vatApplianceCode,
                       vatApplianceName))
BOOST_DESCRIBE_STRUCT(DocumentLineTax,
                      (),
                      (detailId,
                       code,
                       name,
                       unit,
                       taxEntryValue,
                       taxEntryVatApplianceId,
                       taxEntryVatProductApplianceCode,
                       taxEntryProductApplianceCode,
                       taxType))
BOOST_DESCRIBE_STRUCT(DocumentVatInfo, (), (vatRate, vatBase, vatAmount, productVatAppliance))
BOOST_DESCRIBE_STRUCT(DocumentSynthesis,
                      (),
                      (productNumber,
                       lineNumber,
                       totalBox,
                       totalUnit,
                       totalWeight,
                       vatDetails,
                       totalGrossAmount,
                       totalDiscountAmount,
                       totalNetAmount,
                       totalFeesAmount,
                       totalTaxesAmount,
                       totalDepositAmount,
                       totalAmountExcludingTax,
                       totalVatAmount,
                       totalAmount))
BOOST_DESCRIBE_STRUCT(DocumentDuplicateListParameters,
                      (),
                      (headerIds, deliveryDate, comment, targetStatus))
BOOST_DESCRIBE_STRUCT(DocumentReventilateByPeriodRequest, (), (startDate, endDate))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::DocumentUnitCost,
                all(Truncate),
                on(Default,
                   &DocumentUnitCost::id,
                   &DocumentUnitCost::code,
                   &DocumentUnitCost::unit,
                   &DocumentUnitCost::costAmount))
ZAVO_JSON_CODEC(
    zavo::DocumentTotalCost,
    all(Truncate),
    on(Default, &DocumentTotalCost::id, &DocumentTotalCost::code, &DocumentTotalCost::unit))
ZAVO_JSON_CODEC(zavo::DocumentCostsUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DocumentDeposit, all(Truncate))
ZAVO_JSON_CODEC(zavo::DocumentLineDeposit, all(Truncate))
ZAVO_JSON_CODEC(zavo::DocumentLineTax, all(Truncate))
ZAVO_JSON_CODEC(zavo::DocumentVatInfo)
ZAVO_JSON_CODEC(zavo::DocumentSynthesis, all(Truncate))
ZAVO_JSON_CODEC(zavo::DocumentDuplicateListParameters, all(Truncate))
ZAVO_JSON_CODEC(zavo::DocumentReventilateByPeriodRequest)

namespace zavo {

DocumentDeposit DocumentDeposit::clone() const
{
    return json::detail::readModel<DocumentDeposit>(json::encode(*this));
}

DocumentDuplicateListParameters DocumentDuplicateListParameters::create(
    QList<qint64> headerIds,
    const ZavoDateTime &deliveryDate,
    const QString &comment,
    bool confirmed)
{
    DocumentDuplicateListParameters body;
    body.headerIds = std::move(headerIds);
    body.deliveryDate = deliveryDate;
    const QString trimmed = comment.trimmed();
    if (!trimmed.isEmpty())
        body.comment = trimmed;
    body.targetStatus = confirmed ? QStringLiteral("C") : QStringLiteral("O");
    return body;
}

} // namespace zavo
