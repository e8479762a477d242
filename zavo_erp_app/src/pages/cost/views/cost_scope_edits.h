#pragma once

// The scope rows of the cost being edited and the changes made to them since
// the form opened: adding a row queues a "CREATE" naming its target, removing
// a saved row queues a "DELETE" naming the row, and removing a row added in
// the same visit forgets its "CREATE". The save sends the queue as it stands.
#include "models/accounting/cost.h"

namespace zavo {

class CostScopeEdits
{
public:
    CostScopeEdits() = default;

    const QList<CostScope> &rows() const { return m_rows; }
    const QList<CostScopeUpdate> &pending() const { return m_pending; }
    // The rows as read from the server; the queue starts empty.
    void reset(QList<CostScope> rows);

    // Each answers false, changing nothing, when a row already holds the target.
    bool addAll();
    bool addSupplier(const Supplier &supplier);
    bool addCustomer(const Customer &customer);
    bool addFamily(const ValueItem &family, bool supplierFamily);

    void remove(const CostScope &row);

private:
    void append(CostScope row, qint64 targetId);
    static qint64 targetOf(const CostScope &row);

    QList<CostScope> m_rows;
    QList<CostScopeUpdate> m_pending;
};

} // namespace zavo
