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
    return readVatRate(context, thirdPartyApplianceId, productApplianceId)
        .then([](const VatRateRead &found) { return found.rate; });
}

QFuture<VatRateRead> VatFunctionHelper::readVatRate(QWidget *context,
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
        [screen](const ZavoResponseDTO<ZavoList<VatRate>> &envelope) {
            const auto list
                = ApiHelpers::readResponse(envelope, screen.data(), false, true).result();
            VatRateRead found;
            found.read = list.has_value();
            if (list && !list->dataList.isEmpty())
                found.rate = list->dataList.first();
            return found;
        });
}

QFuture<std::optional<ValueItem>> VatFunctionHelper::getThirdPartyAppliance(QWidget *context,
                                                                            qint64 id)
{
    return readThirdPartyAppliance(context, id).then([](const ThirdPartyApplianceRead &regime) {
        return regime.item;
    });
}

QFuture<ThirdPartyApplianceRead> VatFunctionHelper::readThirdPartyAppliance(QWidget *context,
                                                                            qint64 id)
{
    QPointer<QWidget> screen(context);
    return ValueListService::getValueList(QStringLiteral("VAT_THIRD_PARTY_APPLIANCE"))
        .then([screen, id](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            const auto items
                = ApiHelpers::readResponse(envelope, screen.data(), false, false).result();
            ThirdPartyApplianceRead regime;
            regime.read = items.has_value();
            for (const ValueItem &item : items.value_or(QList<ValueItem>()))
                if (item.id == id) {
                    regime.item = item;
                    break;
                }
            return regime;
        });
}

} // namespace zavo
