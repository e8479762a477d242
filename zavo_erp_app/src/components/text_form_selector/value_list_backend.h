#pragma once

#include "models/value_list/value_item.h"
#include "services/audit/audit_service.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zavo {

// The value-list calls of the selector, the picker and the editor. The
// standard one goes to ValueListService; tests and the gallery hand in their own.
struct ValueListBackend
{
    std::function<QFuture<ZavoResponseDTO<QList<ValueItem>>>(const QString &listCode,
                                                             std::optional<qint64> parentId)>
        getValueList;
    std::function<QFuture<ZavoResponseDTO<ValueItem>>(const ValueItemCreate &,
                                                      const QString &listCode)>
        createValueItem;
    std::function<QFuture<ZavoResponseDTO<ValueItem>>(const ValueItemUpdate &,
                                                      const QString &listCode)>
        updateValueItem;
    std::function<QFuture<ZavoResponseDTO<bool>>(qint64 id, const QString &listCode)> deleteValueItem;
    std::function<QFuture<AuditService::Page>(const QString &listCode, const AuditFilter &)>
        searchAudits;

    static std::shared_ptr<const ValueListBackend> standard();
};

using ValueListBackendPtr = std::shared_ptr<const ValueListBackend>;

} // namespace zavo
