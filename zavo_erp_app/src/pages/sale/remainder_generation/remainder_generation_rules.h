#pragma once

// What the back-order generation page computes from the loaded list, apart
// from drawing: the search narrowing, the rows it shows, the planned lines
// that can be ticked, the quantity and date shown for a line.
#include "models/sale/sale_remainder.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zavo::remainder_generation {

// One line of the list with the customer and the order it belongs to. `id` is
// the line's id, so a ticked row is recognised again on every page.
struct RemainderGenerationEntry
{
    qint64 id = 0;
    qint64 customerId = 0;
    QString customerCode;
    QString customerName;
    std::optional<QString> customerCity;
    qint64 headerId = 0;
    QString header;
    RemainderGenerationLine line;
    bool firstOfCustomer = false; // the customer's first row in the list

    bool operator==(const RemainderGenerationEntry &) const = default;
};

bool isPlanned(const RemainderGenerationLine &line);
bool isCancelled(const RemainderGenerationLine &line);

// The customers the search leaves, narrowed as the list shows them: a customer
// found by code or name keeps all its lines, otherwise only the lines found by
// product code or label stay; empty orders and customers are dropped.
QList<RemainderGenerationCustomer> filteredCustomers(
    const QList<RemainderGenerationCustomer> &customers, const QString &search);

QList<RemainderGenerationEntry> entriesOf(const QList<RemainderGenerationCustomer> &customers);
int lineCount(const QList<RemainderGenerationCustomer> &customers);
// The lines that can be ticked, in list order.
QList<RemainderGenerationEntry> plannedEntries(const QList<RemainderGenerationEntry> &entries);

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
