#include "helpers/vat_function_helper.h"

#include "models/value_list/e_type_list.h"
#include "services/value_list/value_list_service.h"

namespace zavo {

QFuture<std::optional<ValueItem>> VatFunctionHelper::getThirdPartyAppliance(qint64 id)
{
    return ValueListService::getValueList(QStringLiteral("VAT_THIRD_PARTY_APPLIANCE"))
        .then([id](const ZavoResponseDTO<QList<ValueItem>> &envelope) -> std::optional<ValueItem> {
            if (!envelope.response)
                return std::nullopt;
            for (const ValueItem &item : *envelope.response)
                if (item.id == id)
                    return item;
            return std::nullopt;
        });
}

} // namespace zavo
