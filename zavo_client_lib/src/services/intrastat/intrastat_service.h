#pragma once

#include "models/common/zavo_list.h"
#include "models/intrastat/intrastat_entity.h"
#include "models/intrastat/intrastat_requests.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the monthly goods-trade declarations ("/Intrastat/..."):
// the server builds them from the period's documents, keeps them, checks and
// validates them and writes their XML file. Years and months travel as plain
// decimal numbers (month 3 as "3"), the flow letter as it is.
class IntrastatService
{
public:
    IntrastatService() = delete;

    static QFuture<ZavoResponseDTO<IntrastatEntity>> getByPeriod(int year, int month, const QString &flow);
    static QFuture<ZavoResponseDTO<ZavoList<IntrastatEntity>>> searchIntrastats(const IntrastatFilter &filter);
    static QFuture<ZavoResponseDTO<IntrastatEntity>> createIntrastat(const IntrastatCreate &create);
    static QFuture<ZavoResponseDTO<IntrastatEntity>> updateIntrastat(const IntrastatUpdate &update);
    static QFuture<ZavoResponseDTO<bool>> deleteIntrastat(qint64 id);
    static QFuture<ZavoResponseDTO<bool>> validateIntrastat(qint64 id);
    static QFuture<ZavoResponseDTO<IntrastatEntity>> recalculateIntrastat(int year, int month, const QString &flow);
    // The XML file's content as Base64 text.
    static QFuture<ZavoResponseDTO<QString>> exportXml(qint64 id);
};

} // namespace zavo
