#pragma once

#include "models/common/zavo_list.h"
#include "models/provisioning/provisioning.h"
#include "models/provisioning/provisioning_team.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

namespace zavo {

// REST client of the server resource "/Provisioning": the supply follow-up of
// sales lines, its status catalogue and the purchasing teams. Each operation
// sends one request and never throws: failures come back as error envelopes.
class ProvisioningService
{
public:
    ProvisioningService() = delete;

    // lines
    static QFuture<ZavoResponseDTO<ZavoList<ProvisioningLine>>> searchLines(
        const ProvisioningLineFilter &filter);
    static QFuture<ZavoResponseDTO<QList<ProvisioningLineHistory>>> getLineHistory(
        qint64 salesLineId);
    static QFuture<ZavoResponseDTO<ProvisioningLine>> updateLine(
        const ProvisioningLineUpdate &update);

    // status catalogue
    static QFuture<ZavoResponseDTO<ProvisioningStatusCatalog>> getStatusCatalog();
    static QFuture<ZavoResponseDTO<SupplyStatus>> newStatus(const SupplyStatus &status);
    static QFuture<ZavoResponseDTO<SupplyStatus>> updateStatus(const SupplyStatus &status);
    static QFuture<ZavoResponseDTO<bool>> deleteStatus(qint64 statusId);

    // purchasing teams
    static QFuture<ZavoResponseDTO<QList<ProvisioningTeamUser>>> getTeamUsers();
    static QFuture<ZavoResponseDTO<QList<ProvisioningSupplier>>> getTeamSuppliers(qint64 teamId);
    static QFuture<ZavoResponseDTO<bool>> assignUserTeam(const ProvisioningTeamAssign &assignment);
    static QFuture<ZavoResponseDTO<bool>> assignSupplierTeam(
        const ProvisioningSupplierTeamAssign &assignment);
    static QFuture<ZavoResponseDTO<QList<ProvisioningSupplier>>> searchSuppliers(
        const ProvisioningSupplierFilter &filter);

private:
    static QFuture<ZavoResponseDTO<ZavoList<ProvisioningLine>>> _searchLines(
        const ProvisioningLineFilter &filter);
    static QFuture<ZavoResponseDTO<SupplyStatus>> _saveStatus(const char *method,
                                                              const SupplyStatus &status,
                                                              bool isNew);
};

} // namespace zavo
