#include "pages/sale/remainder_generation/remainder_generation_rules.h"

#include "extensions/zavo_diacritics.h"

#include <cmath>

namespace zavo::remainder_generation {

namespace {

bool remainderMatches(const QString &value, const QString &folded)
{
    return foldForSearch(value).contains(folded);
}

QString twoDigitsOf(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

bool isPlanned(const RemainderGenerationLine &line)
{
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

QList<RemainderGenerationEntry> entriesOf(const QList<RemainderGenerationCustomer> &customers)
{
    QList<RemainderGenerationEntry> entries;
    for (const RemainderGenerationCustomer &customer : customers) {
        bool first = true;
        for (const RemainderGenerationOrder &order : customer.orders)
            for (const RemainderGenerationLine &line : order.lines) {
                entries.append({line.detailId,
                                customer.customerId,
                                customer.customerCode,
                                customer.customerName,
                                customer.customerCity,
                                order.headerId,
                                order.header,
                                line,
                                first});
                first = false;
            }
    }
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

QList<RemainderGenerationEntry> plannedEntries(const QList<RemainderGenerationEntry> &entries)
{
    QList<RemainderGenerationEntry> planned;
    for (const RemainderGenerationEntry &entry : entries)
        if (isPlanned(entry.line))
            planned.append(entry);
    return planned;
}

QString numberText(double value)
{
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
    if (!quantity)
        return QStringLiteral("-");
    const QString number = numberText(*quantity);
    return line.unit->name.isEmpty() ? number : number + QLatin1Char(' ') + line.unit->name;
}

DueState dueState(const ZavoDateTime &date, const QDate &today)
{
    const ZavoDateTime local = date.toLocal();
    const QDate day(local.year(), local.month(), local.day());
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
