#include "pages/cost/views/cost_scope_edits.h"

#include <algorithm>

namespace zavo {

namespace {

const QString kCreateEdit = QStringLiteral("CREATE");
const QString kDeleteEdit = QStringLiteral("DELETE");

CostScope clientRow(const QString &scopeTo)
{
    CostScope row;
    row.scopeTo = scopeTo;
    return row;
}

} // namespace

void CostScopeEdits::reset(QList<CostScope> rows)
{
    m_rows = std::move(rows);
    m_pending.clear();
}

void CostScopeEdits::append(CostScope row, qint64 targetId)
{
    m_pending.append(CostScopeUpdate{targetId, row.scopeTo, kCreateEdit});
    m_rows.append(std::move(row));
}

bool CostScopeEdits::addAll()
{
    const bool present = std::any_of(m_rows.cbegin(), m_rows.cend(), [](const CostScope &row) {
        return !row.thirdPartyId && !row.thirdPartyFamilyId;
    });
    if (present)
        return false;
    append(clientRow(QStringLiteral("*")), 0);
    return true;
}

bool CostScopeEdits::addSupplier(const Supplier &supplier)
{
    const bool present = std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const CostScope &row) {
        return row.supplier && row.supplier->id == supplier.id;
    });
    if (present)
        return false;
    CostScope row = clientRow(QStringLiteral("S"));
    row.supplier = supplier;
    row.thirdPartyId = supplier.id;
    append(std::move(row), supplier.id);
    return true;
}

bool CostScopeEdits::addCustomer(const Customer &customer)
{
    const bool present = std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const CostScope &row) {
        return row.customer && row.customer->id == customer.id;
    });
    if (present)
        return false;
    CostScope row = clientRow(QStringLiteral("C"));
    row.customer = customer;
    row.thirdPartyId = customer.id;
    append(std::move(row), customer.id);
    return true;
}

bool CostScopeEdits::addFamily(const ValueItem &family, bool supplierFamily)
{
    const bool present = std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const CostScope &row) {
        return row.thirdPartyFamilyId == family.id;
    });
    if (present)
        return false;
    CostScope row = clientRow(QStringLiteral("F"));
    (supplierFamily ? row.supplierFamily : row.customerFamily) = family;
    row.thirdPartyFamilyId = family.id;
    append(std::move(row), family.id);
    return true;
}

qint64 CostScopeEdits::targetOf(const CostScope &row)
{
    if (row.scopeTo == QLatin1String("S"))
        return row.supplier ? row.supplier->id : row.thirdPartyId.value_or(0);
    if (row.scopeTo == QLatin1String("C"))
        return row.customer ? row.customer->id : row.thirdPartyId.value_or(0);
    if (row.scopeTo == QLatin1String("F")) {
        const auto &family = row.supplierFamily ? row.supplierFamily : row.customerFamily;
        return family ? family->id : row.thirdPartyFamilyId.value_or(0);
    }
    return 0;
}

void CostScopeEdits::remove(const CostScope &row)
{
    if (row.id != 0) {
        m_pending.append(CostScopeUpdate{row.id, row.scopeTo, kDeleteEdit});
    } else {
        const qint64 target = targetOf(row);
        m_pending.removeIf([&](const CostScopeUpdate &edit) {
            return edit.action == kCreateEdit && edit.scopeTo == row.scopeTo
                   && edit.scopeId.value_or(0) == target;
        });
    }
    const auto at = std::find(m_rows.begin(), m_rows.end(), row);
    if (at != m_rows.end())
        m_rows.erase(at);
}

} // namespace zavo
