/*
 * Offers search, creation, update and deletion for two kinds of breakdown, as static functions
 * that each return a future of an envelope. The two groups mirror each other and share no model
 * types, so handing a filter or body of one group to the other does not compile.
 */
#pragma once

#include "models/accounting/tax_extended_accounting_breakdown.h"
#include "models/accounting/tax_extended_accounting_breakdown_filter.h"
#include "models/accounting/vat_line_accounting_breakdown.h"
#include "models/accounting/vat_line_accounting_breakdown_filter.h"
#include "models/common/zavo_list.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the accounting breakdowns ("/Accounting/..."): the accounts
// the server posts invoice lines to, by VAT regimes and charges, and by
// tax-rate entry and charges.
class AccountingService
{
public:
    // There is no state to hold, so no instance can be made; members are called through the class
    // name.
    AccountingService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<VatLineAccountingBreakdown>>>
    getVatLineAccountingBreakdowns(const VatLineAccountingBreakdownFilter &filter);
    static QFuture<ZavoResponseDTO<VatLineAccountingBreakdown>> createVatLineAccountingBreakdown(
        const VatLineAccountingBreakdownCreate &body);
    static QFuture<ZavoResponseDTO<VatLineAccountingBreakdown>> updateVatLineAccountingBreakdown(
        const VatLineAccountingBreakdownUpdate &body);
    // The id is a bare qint64, so the compiler cannot tell it from the id of a tax-extended
    // breakdown.
    static QFuture<ZavoResponseDTO<bool>> deleteVatLineAccountingBreakdown(qint64 id);

    static QFuture<ZavoResponseDTO<ZavoList<TaxExtendedAccountingBreakdown>>>
    getTaxExtendedAccountingBreakdowns(const TaxExtendedAccountingBreakdownFilter &filter);
    static QFuture<ZavoResponseDTO<TaxExtendedAccountingBreakdown>>
    createTaxExtendedAccountingBreakdown(const TaxExtendedAccountingBreakdownCreate &body);
    static QFuture<ZavoResponseDTO<TaxExtendedAccountingBreakdown>>
    updateTaxExtendedAccountingBreakdown(const TaxExtendedAccountingBreakdownUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteTaxExtendedAccountingBreakdown(qint64 id);
};

} // namespace zavo
