#pragma once

#include "models/statistic/stat_dashboard.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// REST client of the stored dashboard folders and user-built dashboards.
class StatDashboardService
{
public:
    StatDashboardService() = delete;

    static QFuture<ZavoResponseDTO<QList<StatFolder>>> listFolders();
    static QFuture<ZavoResponseDTO<StatFolder>> createFolder(const StatFolder &folder);
    static QFuture<ZavoResponseDTO<bool>> renameFolder(qint64 id, const QString &newName);
    static QFuture<ZavoResponseDTO<bool>> deleteFolder(qint64 id);
    // Without a folder: the dashboards at the root.
    static QFuture<ZavoResponseDTO<QList<StatDashboard>>> listDashboards(
        std::optional<qint64> folderId);
    static QFuture<ZavoResponseDTO<StatDashboard>> getDashboardById(qint64 id);
    static QFuture<ZavoResponseDTO<StatDashboard>> createDashboard(const StatDashboard &dashboard);
    // Replaces name, folder, period and the whole widget set.
    static QFuture<ZavoResponseDTO<StatDashboard>> updateDashboard(const StatDashboard &dashboard);
    static QFuture<ZavoResponseDTO<bool>> deleteDashboard(qint64 id);
};

} // namespace zavo
