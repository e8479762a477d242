/*
 * Computes over the loaded customers, orders and lines, and keeps the ids that are ticked.
 * filteredCustomers yields a narrowed copy of the same shape as its input, so entries, counts and
 * planned ids can be taken from either list, in the order received. RemainderSelection is toggled
 * with a line or with a list of ids such as plannedIds returns, and customerCheckState sets those
 * ids against it. The remaining functions turn quantities, dates and failures into plain text, not
 * escaped for HTML.
 */
#include "pages/sale/remainder_generation/remainder_generation_rules.h"

#include "extensions/zavo_diacritics.h"

#include <algorithm>
#include <cmath>

namespace zavo::remainder_generation {

namespace {

bool remainderMatches(const QString &value, const QString &folded)
{
    // `folded` must already have gone through foldForSearch; filteredCustomers does that once per
    // search instead of once per text compared.
    return foldForSearch(value).contains(folded);
}

QString twoDigitsOf(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

bool isPlanned(const RemainderGenerationLine &line)
{
    // An exact, case-sensitive match. A line whose state is neither this text nor the cancelled
    // one still counts in lineCount but can't be ticked.
    return line.remainder.generated == QLatin1String("PLANNED");
}

bool isCancelled(const RemainderGenerationLine &line)
{
    return line.remainder.generated == QLatin1String("CANCELLED");
}

QList<RemainderGenerationCustomer> filteredCustomers(
    const QList<RemainderGenerationCustomer> &customers, const QString &search)
{
    if (search.isEmpty())
        return customers;
    const QString folded = foldForSearch(search);
    QList<RemainderGenerationCustomer> kept;
    for (const RemainderGenerationCustomer &customer : customers) {
        if (remainderMatches(customer.customerCode, folded)
            || remainderMatches(customer.customerName, folded)) {
            kept.append(customer);
            continue;
        }
        // Works on a copy with its orders emptied, so the received list stays whole. With orders
        // [P1, P2] and [P3], a search matched by P2 alone leaves one order holding P2.
        RemainderGenerationCustomer narrowed = customer;
        narrowed.orders.clear();
        for (const RemainderGenerationOrder &order : customer.orders) {
            RemainderGenerationOrder lines = order;
            lines.lines.clear();
            for (const RemainderGenerationLine &line : order.lines)
                if (remainderMatches(line.productCode, folded)
                    || (line.label1 && remainderMatches(*line.label1, folded)))
                    lines.lines.append(line);
            if (!lines.lines.isEmpty())
                narrowed.orders.append(lines);
        }
        if (!narrowed.orders.isEmpty())
            kept.append(narrowed);
    }
    return kept;
}

QList<RemainderGenerationEntry> entriesOf(const RemainderGenerationCustomer &customer)
{
    QList<RemainderGenerationEntry> entries;
    for (const RemainderGenerationOrder &order : customer.orders)
        for (const RemainderGenerationLine &line : order.lines)
            entries.append({line.detailId, order.headerId, order.header, line});
    return entries;
}

int lineCount(const QList<RemainderGenerationCustomer> &customers)
{
    int count = 0;
    for (const RemainderGenerationCustomer &customer : customers)
        for (const RemainderGenerationOrder &order : customer.orders)
            count += int(order.lines.size());
    return count;
}

QList<qint64> plannedIds(const RemainderGenerationCustomer &customer)
{
    QList<qint64> ids;
    for (const RemainderGenerationOrder &order : customer.orders)
        for (const RemainderGenerationLine &line : order.lines)
            if (isPlanned(line))
                ids.append(line.detailId);
    return ids;
}

QList<qint64> plannedIds(const QList<RemainderGenerationCustomer> &customers)
{
    QList<qint64> ids;
    for (const RemainderGenerationCustomer &customer : customers)
        ids += plannedIds(customer);
    return ids;
}

bool allCancelled(const RemainderGenerationCustomer &customer)
{
    // A customer without lines also counts as all cancelled, since nothing contradicts it.
    for (const RemainderGenerationOrder &order : customer.orders)
        for (const RemainderGenerationLine &line : order.lines)
            if (!isCancelled(line))
                return false;
    return true;
}

Qt::CheckState customerCheckState(const RemainderGenerationCustomer &customer,
                                  const RemainderSelection &selection)
{
    const QList<qint64> ids = plannedIds(customer);
    // No planned line gives Unchecked, although holdsAll is true for an empty list. With planned
    // ids 11 and 12, ticking 11 alone gives PartiallyChecked.
    if (ids.isEmpty() || !selection.holdsAny(ids))
        return Qt::Unchecked;
    return selection.holdsAll(ids) ? Qt::Checked : Qt::PartiallyChecked;
}

void RemainderSelection::clear()
{
    m_ids.clear();
    m_set.clear();
}

void RemainderSelection::toggleLine(const RemainderGenerationLine &line)
{
    if (!isPlanned(line))
        return;
    // m_set answers membership and m_ids keeps the order, so the two must change together. Ticking
    // 7, then 3, then 7 again leaves [3]; one more 7 gives [3, 7].
    if (m_set.remove(line.detailId)) {
        m_ids.removeOne(line.detailId);
        return;
    }
    m_set.insert(line.detailId);
    m_ids.append(line.detailId);
}

void RemainderSelection::toggleAll(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return;
    if (holdsAll(ids)) {
        // The set gives up the ids first, because removeIf then drops from the list whatever the
        // set no longer holds, keeping the rest in order: [4, 9, 2] toggled with 9 and 2 leaves
        // [4].
        for (qint64 id : ids)
            m_set.remove(id);
        m_ids.removeIf([this](qint64 id) { return !m_set.contains(id); });
        return;
    }
    // Testing the set for each id leaves ticked ones in place and stops a repeated id from
    // entering the list twice: [4, 9] toggled with 9 and 5 gives [4, 9, 5].
    for (qint64 id : ids)
        if (!m_set.contains(id)) {
            m_set.insert(id);
            m_ids.append(id);
        }
}

bool RemainderSelection::holdsAll(const QList<qint64> &ids) const
{
    return std::all_of(ids.cbegin(), ids.cend(), [this](qint64 id) { return m_set.contains(id); });
}

bool RemainderSelection::holdsAny(const QList<qint64> &ids) const
{
    return std::any_of(ids.cbegin(), ids.cend(), [this](qint64 id) { return m_set.contains(id); });
}

QString numberText(double value)
{
    // The finite and size checks keep the cast to qint64 in range. 12.0 gives "12", 2.5 falls
    // through to "2.5", and 1e15 is written "1e+15".
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString quantityText(const RemainderGenerationLine &line)
{
    if (!line.unit)
        return QStringLiteral("-");
    const SaleRemainderDetail &remainder = line.remainder;
    std::optional<double> quantity;
    const QString &base = line.unit->baseUnit;
    if (base == QLatin1String("B"))
        quantity = remainder.box;
    else if (base == QLatin1String("W"))
        quantity = remainder.weight;
    else if (base == QLatin1String("U"))
        quantity = remainder.unit;
    else if (base == QLatin1String("V"))
        quantity = remainder.volume;
    // Also reached with no quantity when the base unit is none of the four codes.
    if (!quantity)
        return QStringLiteral("-");
    const QString number = numberText(*quantity);
    return line.unit->name.isEmpty() ? number : number + QLatin1Char(' ') + line.unit->name;
}

DueState dueState(const ZavoDateTime &date, const QDate &today)
{
    const ZavoDateTime local = date.toLocal();
    const QDate day(local.year(), local.month(), local.day());
    // Whole days are compared, so a time earlier today is still today and not past.
    if (day < today)
        return DueState::past;
    return day == today ? DueState::today : DueState::later;
}

QString dateText(const ZavoDateTime &date, bool french)
{
    const ZavoDateTime local = date.toLocal();
    const QString day = twoDigitsOf(local.day());
    const QString month = twoDigitsOf(local.month());
    const QString year = QStringLiteral("%1").arg(local.year(), 4, 10, QLatin1Char('0'));
    // 5 March 2024 gives 05/03/2024 in French and 03/05/2024 otherwise.
    return french ? day + QLatin1Char('/') + month + QLatin1Char('/') + year
                  : month + QLatin1Char('/') + day + QLatin1Char('/') + year;
}

QString failureTitle(const RemainderGenerationResult &result)
{
    QString text = result.header + QStringLiteral(" \u2014 ") + result.productCode;
    if (result.label1)
        text += QLatin1Char(' ') + *result.label1;
    return text;
}

} // namespace zavo::remainder_generation
