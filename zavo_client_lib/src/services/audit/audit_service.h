#pragma once

#include "models/audit/audit_entry.h"
#include "models/audit/audit_filter.h"
#include "models/common/zavo_list.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

#include <functional>

namespace zavo {

// REST client of the server resource "/Audit": the change history, read
// page by page. The client never writes audit events.
class AuditService
{
public:
    AuditService() = delete;

    using Page = ZavoResponseDTO<ZavoList<AuditEntry>>;
    // How a detail page hands one of the searches to the history view.
    using Search = std::function<QFuture<Page>(const AuditFilter &)>;

    // Any area, named by the filter's region.
    static QFuture<Page> searchAudits(const AuditFilter &filter);
    // The history of one document of that kind (the filter's entityId).
    static QFuture<Page> searchSaleAudits(const AuditFilter &filter);
    static QFuture<Page> searchArrivalAudits(const AuditFilter &filter);
    static QFuture<Page> searchInventoryAudits(const AuditFilter &filter);
    static QFuture<Page> searchMovementAudits(const AuditFilter &filter);
    // The history of the items of one value list.
    static QFuture<Page> searchValueListAudits(const QString &code, const AuditFilter &filter);
};

} // namespace zavo
