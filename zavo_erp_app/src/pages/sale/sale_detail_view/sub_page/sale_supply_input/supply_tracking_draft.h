#pragma once
// The supply follow-up of one sale line as the editor edits it: status,
// received quantity, purchasing team, comment and supply buy price, with the
// values it started from, so that only what changed is sent.
#include "models/provisioning/provisioning.h"
#include "models/provisioning/provisioning_team.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zavo {

struct SupplyTrackingValues
{
    std::optional<double> buyPrice;
    QString comment;
    std::optional<double> receivedQuantity;
    std::optional<qint64> statusId;
    std::optional<qint64> teamId;

    bool operator==(const SupplyTrackingValues &) const = default;
};

class SupplyTrackingDraft
{
public:
    // Without a line: no status and an empty comment.
    explicit SupplyTrackingDraft(const std::optional<ProvisioningLine> &line = std::nullopt,
                                 QList<SupplyStatus> statuses = {});
    // A line not stored yet, starting in `statusId`.
    static SupplyTrackingDraft creating(qint64 statusId, QList<SupplyStatus> statuses);
    // The same statuses and starting values, the current values copied.
    SupplyTrackingDraft copy() const { return *this; }

    const QList<SupplyStatus> &statuses() const { return *m_statuses; }
    const SupplyTrackingValues &initial() const { return *m_initial; }
    SupplyTrackingValues values;

    std::optional<SupplyStatus> status() const;
    bool asksReceivedQuantity() const;
    // The active statuses in catalogue order, the current one last when it
    // is inactive.
    QList<SupplyStatus> statusChoices() const;

    // A new status; a status that asks for the received quantity keeps it
    // (or takes the starting one), any other drops it.
    void applyStatus(qint64 statusId);
    // The changes since the start for the sale line, or none.
    std::optional<ProvisioningLineUpdate> toUpdate(qint64 detailId) const;

private:
    std::shared_ptr<const QList<SupplyStatus>> m_statuses;
    std::shared_ptr<const SupplyTrackingValues> m_initial;
};

} // namespace zavo
