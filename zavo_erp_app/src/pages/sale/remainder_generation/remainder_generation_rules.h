#pragma once

// What the back-order generation page computes from the loaded list, apart
// from drawing: the search narrowing, the lines it shows, the planned lines
// that can be ticked and how ticks change, the quantity and date shown for a
// line.
#include "models/sale/sale_remainder.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

namespace zavo::remainder_generation {

// One line of the list with the order it belongs to. `id` is the line's id,
// the key of the ticks.
struct RemainderGenerationEntry
{
    qint64 id = 0;
    qint64 headerId = 0;
    QString header;
    RemainderGenerationLine line;

    bool operator==(const RemainderGenerationEntry &) const = default;
};

bool isPlanned(const RemainderGenerationLine &line);
bool isCancelled(const RemainderGenerationLine &line);

// The ticked line ids, in the order they were ticked, which is the order
// they are sent in.
class RemainderSelection
{
public:
    bool contains(qint64 id) const { return m_set.contains(id); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    qsizetype size() const { return m_ids.size(); }
    const QList<qint64> &ids() const { return m_ids; }
    void clear();
    // A planned line's id is taken out when ticked, added otherwise; any
    // other line changes nothing.
    void toggleLine(const RemainderGenerationLine &line);
    // When every one of `ids` is ticked they are all taken out, otherwise the
    // missing ones are added; nothing happens for no ids.
    void toggleAll(const QList<qint64> &ids);
    bool holdsAll(const QList<qint64> &ids) const;
    bool holdsAny(const QList<qint64> &ids) const;

private:
    QList<qint64> m_ids;
    QSet<qint64> m_set;
};

// The customers the search leaves, narrowed as the list shows them: a customer
// found by code or name keeps all its lines, otherwise only the lines found by
// product code or label stay; empty orders and customers are dropped.
QList<RemainderGenerationCustomer> filteredCustomers(
    const QList<RemainderGenerationCustomer> &customers, const QString &search);

// The customer's lines, orders and lines in the order received.
QList<RemainderGenerationEntry> entriesOf(const RemainderGenerationCustomer &customer);
int lineCount(const QList<RemainderGenerationCustomer> &customers);
// The ids of the lines that can be ticked, in list order.
QList<qint64> plannedIds(const RemainderGenerationCustomer &customer);
QList<qint64> plannedIds(const QList<RemainderGenerationCustomer> &customers);
// No tick for a customer whose every line is abandoned.
bool allCancelled(const RemainderGenerationCustomer &customer);
// Ticked when every planned line is, partly when some are.
Qt::CheckState customerCheckState(const RemainderGenerationCustomer &customer,
                                  const RemainderSelection &selection);

// The remainder's quantity in the line's unit: boxes, weight, pieces or
// volume; "-" when there is none.
QString quantityText(const RemainderGenerationLine &line);
// 5 for a whole value, 2.5 otherwise (shortest form).
QString numberText(double value);

enum class DueState { past, today, later };
DueState dueState(const ZavoDateTime &date, const QDate &today);
QString dateText(const ZavoDateTime &date, bool french);

// "<header> — <product> <label>" of a failed line.
QString failureTitle(const RemainderGenerationResult &result);

} // namespace zavo::remainder_generation
