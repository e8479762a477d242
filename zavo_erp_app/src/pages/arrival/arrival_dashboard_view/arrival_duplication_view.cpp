#include "pages/arrival/arrival_dashboard_view/arrival_duplication_view.h"

#include "components/data_list/columns/arrival_header_columns.h"
#include "services/arrival/arrival_service.h"

namespace zavo {

QList<ZavoTableColumnConfig<ArrivalHeader>> ArrivalDuplicationTraits::invoicedColumns(QWidget *context)
{
    return {ArrivalHeaderColumns::code(context),
            ArrivalHeaderColumns::type(context),
            ArrivalHeaderColumns::invoiceDate(),
            ArrivalHeaderColumns::invoice(),
            ArrivalHeaderColumns::supplierCode(),
            ArrivalHeaderColumns::supplierCompanyName(),
            ArrivalHeaderColumns::totalHT()};
}

QList<ZavoTableColumnConfig<ArrivalHeader>> ArrivalDuplicationTraits::orderColumns(QWidget *context)
{
    return {ArrivalHeaderColumns::code(context),
            ArrivalHeaderColumns::type(context),
            ArrivalHeaderColumns::deliveryDate(context),
            ArrivalHeaderColumns::supplierCode(),
            ArrivalHeaderColumns::supplierCompanyName(),
            ArrivalHeaderColumns::totalHT(),
            ArrivalHeaderColumns::status(context)};
}

QFuture<ZavoResponseDTO<ZavoList<ArrivalHeader>>> ArrivalDuplicationTraits::search(const ArrivalFilter &filter)
{
    return ArrivalService::getArrivals(filter);
}

QFuture<ZavoResponseDTO<QList<ArrivalHeader>>> ArrivalDuplicationTraits::duplicateList(
    const DocumentDuplicateListParameters &body)
{
    return ArrivalService::duplicateArrivalsList(body);
}

} // namespace zavo
