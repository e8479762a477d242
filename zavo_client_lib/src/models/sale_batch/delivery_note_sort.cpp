/*
 * Builds, edits, reads and writes a sort of up to three pairs of criterion and direction. The
 * editing methods are const and return a changed copy, so a caller must keep the result. One code
 * table, deliveryNoteSortCode, serves both ways: writing calls it directly, and parsing runs it
 * over the offered criteria until a code matches. Text from serialize parses back to an equal sort
 * as long as no criterion repeats, but gaps close up: a sort with only its last level filled comes
 * back with that level first.
 */
#include "models/sale_batch/delivery_note_sort.h"

#include <QStringList>

namespace zavo {

// Parsing searches this list too, so a criterion left out here cannot be read back from text even
// if it has a code.
QList<DeliveryNoteSortCriterion> allDeliveryNoteSortCriteria()
{
    using C = DeliveryNoteSortCriterion;
    return {C::deliveryRound,
            C::customerCode,
            C::customerFamily,
            C::customerSubFamily,
            C::tariff,
            C::tariffSegment,
            C::saleSegment,
            C::billingSegment};
}

QSet<DeliveryNoteSortCriterion> DeliveryNoteSort::criteriaUsedBefore(int index) const
{
    QSet<DeliveryNoteSortCriterion> used;
    // The double bound accepts any int: 0 or less gives an empty set, and an index past the last
    // level looks at all of them.
    for (int i = 0; i < index && i < kLevels; ++i)
        if (levels[size_t(i)])
            used.insert(levels[size_t(i)]->criterion);
    return used;
}

DeliveryNoteSort DeliveryNoteSort::withCriterion(
    int index, std::optional<DeliveryNoteSortCriterion> criterion) const
{
    if (index < 0 || index >= kLevels)
        return *this;
    DeliveryNoteSort next = *this;
    auto &level = next.levels[size_t(index)];
    if (!criterion) {
        level.reset();
        return next;
    }
    // Read before the level is overwritten, so that replacing customerCode descending with tariff
    // gives tariff descending.
    const bool ascending = level ? level->ascending : true;
    level = DeliveryNoteSortLevel{*criterion, ascending};
    // Keeps a criterion unique: with levels tariff, customerCode, none, setting index 0 to
    // customerCode leaves customerCode, none, none.
    for (int i = 0; i < kLevels; ++i)
        if (i != index && next.levels[size_t(i)] && next.levels[size_t(i)]->criterion == *criterion)
            next.levels[size_t(i)].reset();
    return next;
}

DeliveryNoteSort DeliveryNoteSort::withDirection(int index, bool ascending) const
{
    if (index < 0 || index >= kLevels || !levels[size_t(index)])
        return *this;
    DeliveryNoteSort next = *this;
    next.levels[size_t(index)]->ascending = ascending;
    return next;
}

QString deliveryNoteSortCode(DeliveryNoteSortCriterion criterion)
{
    using C = DeliveryNoteSortCriterion;
    switch (criterion) {
    case C::deliveryRound: return QStringLiteral("delivery_round_code");
    case C::customerCode: return QStringLiteral("customer_code");
    case C::customerFamily: return QStringLiteral("customer_family_code");
    case C::customerSubFamily: return QStringLiteral("customer_sub_family_code");
    case C::tariff: return QStringLiteral("customer_tariff_code");
    case C::tariffSegment: return QStringLiteral("customer_tariff_segment_code");
    case C::saleSegment: return QStringLiteral("segment_code");
    case C::billingSegment: return QStringLiteral("billing_segment_code");
    }
    return QString();
}

std::optional<DeliveryNoteSortCriterion> deliveryNoteSortCriterionOf(const QString &code)
{
    for (DeliveryNoteSortCriterion criterion : allDeliveryNoteSortCriteria())
        if (deliveryNoteSortCode(criterion) == code)
            return criterion;
    return std::nullopt;
}

QString DeliveryNoteSortLevel::serialize() const
{
    return deliveryNoteSortCode(criterion)
           + (ascending ? QStringLiteral(":ASC") : QStringLiteral(":DESC"));
}

QString DeliveryNoteSort::serialize() const
{
    QStringList pieces;
    for (const auto &level : levels)
        if (level)
            pieces << level->serialize();
    return pieces.join(QLatin1Char(','));
}

DeliveryNoteSort DeliveryNoteSort::parse(const std::optional<QString> &text)
{
    DeliveryNoteSort sort;
    int count = 0;
    for (const QString &piece : text.value_or(QString()).split(QLatin1Char(','))) {
        if (count == kLevels)
            break;
        const QStringList parts = piece.split(QLatin1Char(':'));
        const auto criterion = deliveryNoteSortCriterionOf(parts.at(0).trimmed());
        // count is the next free level, so this checks the levels filled so far. In
        // "customer_code:desc,foo,customer_code,segment_code" both foo and the repeat are skipped
        // without using up a level, which gives customerCode descending, then saleSegment
        // ascending.
        if (!criterion || sort.criteriaUsedBefore(count).contains(*criterion))
            continue;
        const bool descending = parts.size() > 1
                                && parts.at(1).trimmed().toUpper() == QLatin1String("DESC");
        sort.levels[size_t(count++)] = DeliveryNoteSortLevel{*criterion, !descending};
    }
    return sort;
}

QList<std::pair<QString, QString>> DeliveryNoteSort::toSortBy() const
{
    QList<std::pair<QString, QString>> out;
    for (const auto &level : levels)
        if (level)
            out.append({deliveryNoteSortCode(level->criterion),
                        level->ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")});
    return out;
}

bool DeliveryNoteSort::isEmpty() const
{
    for (const auto &level : levels)
        if (level)
            return false;
    return true;
}

} // namespace zavo
