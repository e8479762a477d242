/*
 * Keeps the edited follow-up values beside a snapshot of the starting ones and builds an update
 * from their difference. The status list and the snapshot are shared and constant, so a copied
 * draft is compared with the same start. Status changes go through applyStatus, so that the
 * received quantity follows the status.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_tracking_draft.h"

namespace zavo {

namespace {

// Gives `now` only where it differs: 5 against 3 gives 5, 5 against 5 gives none. A value that was
// emptied gives none as well.
template<class T>
std::optional<T> supplyChanged(const std::optional<T> &now, const std::optional<T> &before)
{
    return now == before ? std::nullopt : now;
}

} // namespace

SupplyTrackingDraft::SupplyTrackingDraft(const std::optional<ProvisioningLine> &line,
                                         QList<SupplyStatus> statuses)
    : m_statuses(std::make_shared<const QList<SupplyStatus>>(std::move(statuses)))
{
    if (line) {
        values.statusId = line->status.id;
        values.receivedQuantity = line->receivedQuantity;
        values.teamId = line->teamId;
        values.buyPrice = line->buyPrice;
        values.comment = line->comment.value_or(QString());
    }
    m_initial = std::make_shared<const SupplyTrackingValues>(values);
}

SupplyTrackingDraft SupplyTrackingDraft::creating(qint64 statusId, QList<SupplyStatus> statuses)
{
    SupplyTrackingDraft draft(std::nullopt, std::move(statuses));
    draft.values.statusId = statusId;
    // The snapshot is taken again with the status in it, so the starting status does not count as
    // a change.
    draft.m_initial = std::make_shared<const SupplyTrackingValues>(draft.values);
    return draft;
}

std::optional<SupplyStatus> SupplyTrackingDraft::status() const
{
    if (!values.statusId)
        return std::nullopt;
    for (const SupplyStatus &status : *m_statuses)
        if (status.id == *values.statusId)
            return status;
    return std::nullopt;
}

bool SupplyTrackingDraft::asksReceivedQuantity() const
{
    const auto current = status();
    return current && current->askReceivedQuantity;
}

QList<SupplyStatus> SupplyTrackingDraft::statusChoices() const
{
    QList<SupplyStatus> choices;
    bool currentListed = false;
    for (const SupplyStatus &status : *m_statuses) {
        if (!status.actif)
            continue;
        choices.append(status);
        currentListed = currentListed || (values.statusId && status.id == *values.statusId);
    }
    // An inactive current status is still offered, so that the choice can show what the line
    // holds; an id that the list does not have adds nothing.
    if (!currentListed)
        if (const auto current = status())
            choices.append(*current);
    return choices;
}

void SupplyTrackingDraft::applyStatus(qint64 statusId)
{
    values.statusId = statusId;
    if (asksReceivedQuantity()) {
        if (!values.receivedQuantity)
            values.receivedQuantity = m_initial->receivedQuantity;
    } else {
        values.receivedQuantity.reset();
    }
}

std::optional<ProvisioningLineUpdate> SupplyTrackingDraft::toUpdate(qint64 detailId) const
{
    const SupplyTrackingValues &before = *m_initial;
    ProvisioningLineUpdate update;
    update.detailId = detailId;
    update.statusId = supplyChanged(values.statusId, before.statusId);
    update.receivedQuantity = supplyChanged(values.receivedQuantity, before.receivedQuantity);
    update.teamId = supplyChanged(values.teamId, before.teamId);
    update.buyPrice = supplyChanged(values.buyPrice, before.buyPrice);
    if (values.comment != before.comment)
        update.comment = values.comment;
    // In `teamId` an emptied team looks like an unchanged one, so this flag carries the removal:
    // team 7 to none sets it, 7 to 9 does not.
    update.clearTeam = !values.teamId && before.teamId;
    update.supplierId.reset();
    update.clearSupplier = false;
    if (!update.statusId && !update.receivedQuantity && !update.teamId && !update.buyPrice
        && !update.comment && !update.clearTeam)
        return std::nullopt;
    return update;
}

} // namespace zavo
