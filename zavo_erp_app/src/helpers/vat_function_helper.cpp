#include "helpers/vat_function_helper.h"

#include "helpers/api_helpers.h"
#include "models/value_list/e_type_list.h"
#include "services/tax/vat_service.h"
#include "services/value_list/value_list_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

QFuture<std::optional<VatRate>> VatFunctionHelper::getVatRate(QWidget *context,
                                                              qint64 thirdPartyApplianceId,
                                                              qint64 productApplianceId)
{
    VatRateFilter filter;
    filter.page = 0;
    filter.take = 1;
    filter.thirdPartyApplianceId = thirdPartyApplianceId;
    filter.productApplianceId = productApplianceId;
    QPointer<QWidget> screen(context);
    return VatService::getVATRates(filter).then(
        [screen](const ZavoResponseDTO<ZavoList<VatRate>> &envelope) -> std::optional<VatRate> {
            const auto list
                = ApiHelpers::readResponse(envelope, screen.data(), false, true).result();
            if (!list || list->dataList.isEmpty())
                return std::nullopt;
            return list->dataList.first();
        });
}

QFuture<std::optional<ValueItem>> VatFunctionHelper::getThirdPartyAppliance(QWidget *context,
                                                                            qint64 id)
{
    QPointer<QWidget> screen(context);
    return ValueListService::getValueList(QStringLiteral("VAT_THIRD_PARTY_APPLIANCE"))
        .then([screen, id](const ZavoResponseDTO<QList<ValueItem>> &envelope)
                  -> std::optional<ValueItem> {
            const auto items
                = ApiHelpers::readResponse(envelope, screen.data(), false, false).result();
            if (!items)
                return std::nullopt;
            for (const ValueItem &item : *items)
                if (item.id == id)
                    return item;
            return std::nullopt;
        });
}

} // namespace zavo
