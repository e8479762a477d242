#pragma once

#include "models/json/zavo_date_time.h"
#include "models/statistic/stat_custom_query.h"
#include "models/statistic/stat_history.h"
#include "models/statistic/stat_product_histories.h"
#include "models/statistic/stat_product_palmares.h"
#include "models/statistic/stat_query_result.h"
#include "models/statistic/stat_sells_reports.h"
#include "models/statistic/stat_third_party_reports.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

namespace zavo {

// REST client of the server resource "/Stat": the eight fixed reports the
// server computes from the folder's documents (the party type is "C" for
// customers and "S" for suppliers), and the ad-hoc queries that fill
// user-built widgets.
class StatService
{
public:
    StatService() = delete;

    static QFuture<ZavoResponseDTO<StatCustomerSellsByFamily>> getCustomerSellsByFamilies(
        const std::optional<ZavoDateTime> &startDate, const std::optional<ZavoDateTime> &endDate);
    // Answers by product category, whatever its name says.
    static QFuture<ZavoResponseDTO<StatProductSellsByCategory>> getProductSellsByFamily(
        const std::optional<ZavoDateTime> &startDate, const std::optional<ZavoDateTime> &endDate);
    static QFuture<ZavoResponseDTO<StatProductPalmares>> getProductPalmares(qint64 number);
    static QFuture<ZavoResponseDTO<StatProductSaleHistory>> getProductSaleHistory(const StatSaleHistory &body);
    static QFuture<ZavoResponseDTO<StatProductArrivalHistory>> getProductArrivalHistory(
        const StatArrivalHistory &body);
    static QFuture<ZavoResponseDTO<StatThirdPartyPalmares>> getThirdPartyPalmares(const QString &thirdPartyType,
                                                                                 qint64 number);
    static QFuture<ZavoResponseDTO<StatThirdPartyComparativeNN1>> getThirdPartyComparativeNN1(
        const QString &thirdPartyType);
    static QFuture<ZavoResponseDTO<StatThirdPartyFidelity>> getThirdPartyFidelity(const QString &thirdPartyType,
                                                                                 int month,
                                                                                 int year,
                                                                                 bool invoiced);

    // POST "/Stat/Custom/GroupBy": one value per group and measure.
    static QFuture<ZavoResponseDTO<QList<StatGroup>>> customGroupBy(const StatCustomQuery &query);
    // POST "/Stat/Custom/Raw": rows of texts, at most query.limit.
    static QFuture<ZavoResponseDTO<QList<StatRawRow>>> customRaw(const StatRawQuery &query);
    // GET "/Stat/Custom/DistinctValues": the values of a field, for the filter editor.
    static QFuture<ZavoResponseDTO<QList<QString>>> getDistinctValues(const QString &tableSlug,
                                                                      const QString &field);

    // The bodies the two queries send.
    static QByteArray groupByBody(const StatCustomQuery &query);
    static QByteArray rawBody(const StatRawQuery &query);
    // A field path encoded as a URI component: all but letters, digits and
    // - _ . ! ~ * ' ( ) as "%XX".
    static QByteArray uriComponent(const QString &text);
};

} // namespace zavo
