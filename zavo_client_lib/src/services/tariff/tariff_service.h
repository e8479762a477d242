#pragma once

#include "models/common/zavo_list.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_base.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_conditional_price_filter.h"
#include "models/tariff/tariff_product.h"
#include "models/tariff/tariff_product_filter.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

namespace zavo {

// REST client of the server resource "/Tariff": tariffs and their lines, base
// tariffs and conditional prices. Each operation sends one request and never
// throws: failures come back as error envelopes.
class TariffService
{
public:
    TariffService() = delete;

    // A tariff update may carry bulk additions the server expands into lines.
    static constexpr int kUpdateTimeoutSeconds = 600;

    static QFuture<ZavoResponseDTO<ZavoList<Tariff>>> getTariffs();
    static QFuture<ZavoResponseDTO<Tariff>> getTariff(qint64 tariffId);
    static QFuture<ZavoResponseDTO<Tariff>> createTariff(const TariffCreate &create);
    static QFuture<ZavoResponseDTO<Tariff>> updateTariff(const TariffUpdate &update);
    static QFuture<ZavoResponseDTO<bool>> deleteTariff(qint64 tariffId);
    static QFuture<ZavoResponseDTO<ZavoList<TariffProduct>>> getProductTariff(
        const TariffProductFilter &filter);
    // No payload when the product has no line in the tariff.
    static QFuture<ZavoResponseDTO<TariffProduct>> getTariffProductByProductId(qint64 tariffId,
                                                                               qint64 productId);
    static QFuture<ZavoResponseDTO<TariffBase>> setBaseTariff(const TariffBaseSet &set);
    static QFuture<ZavoResponseDTO<ZavoList<TariffBase>>> setBaseTariffs(
        const QList<TariffBaseSet> &sets);
    static QFuture<ZavoResponseDTO<ZavoList<TariffConditionalPrice>>> getConditionalPrices(
        const TariffConditionalPriceFilter &filter);
    static QFuture<ZavoResponseDTO<TariffConditionalPrice>> createConditionalPrice(
        const TariffConditionalPriceCreate &create);
    static QFuture<ZavoResponseDTO<TariffConditionalPrice>> updateConditionalPrice(
        const TariffConditionalPriceUpdate &update);
    static QFuture<ZavoResponseDTO<bool>> deleteConditionalPrice(qint64 conditionalPriceId);
};

} // namespace zavo
