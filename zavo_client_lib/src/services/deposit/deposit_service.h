#pragma once

#include "models/common/zavo_list.h"
#include "models/deposit/deposit_product.h"
#include "models/deposit/deposit_product_filter.h"
#include "models/deposit/deposit_return.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Deposit": deposit items and their
// supplier references, customer and supplier returns, and the recalculation
// of the deposit balances. Each operation sends one request and never throws.
// Deletions send the identifier twice: in the query and as the body.
class DepositService
{
public:
    DepositService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<DepositProduct>>> getDepositProducts(
        const DepositProductFilter &filter);
    static QFuture<ZavoResponseDTO<DepositProduct>> getDepositProductById(qint64 id);
    static QFuture<ZavoResponseDTO<DepositProduct>> createDepositProduct(
        const DepositProductCreate &body);
    static QFuture<ZavoResponseDTO<DepositProduct>> updateDepositProduct(
        const DepositProductUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteDepositProduct(qint64 id);
    // Both reference operations answer with the whole deposit item.
    static QFuture<ZavoResponseDTO<DepositProduct>> setSupplierReference(
        const DepositSupplierReferenceCreate &body);
    static QFuture<ZavoResponseDTO<DepositProduct>> deleteSupplierReference(qint64 referenceId);

    static QFuture<ZavoResponseDTO<ZavoList<DepositSaleReturn>>> searchSaleReturn(
        const DepositSaleReturnFilters &filter);
    static QFuture<ZavoResponseDTO<DepositSaleReturn>> getSaleReturnById(qint64 id);
    static QFuture<ZavoResponseDTO<DepositSaleReturn>> createSaleReturn(
        const DepositSaleReturnCreate &body);
    static QFuture<ZavoResponseDTO<DepositSaleReturn>> updateSaleReturn(
        const DepositSaleReturnUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteSaleReturn(qint64 id);

    static QFuture<ZavoResponseDTO<ZavoList<DepositArrivalReturn>>> searchArrivalReturn(
        const DepositArrivalReturnFilters &filter);
    static QFuture<ZavoResponseDTO<DepositArrivalReturn>> getArrivalReturnById(qint64 id);
    static QFuture<ZavoResponseDTO<DepositArrivalReturn>> createArrivalReturn(
        const DepositArrivalReturnCreate &body);
    static QFuture<ZavoResponseDTO<DepositArrivalReturn>> updateArrivalReturn(
        const DepositArrivalReturnUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteArrivalReturn(qint64 id);

    // Recomputes every partner's deposit balance; waits up to an hour, sends no body.
    static QFuture<ZavoResponseDTO<bool>> recalculAllBalances();
};

} // namespace zavo
