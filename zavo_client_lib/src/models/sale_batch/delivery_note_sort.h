#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace zavo {

// What delivery-note print runs can be sorted by, in the order they are offered.
enum class DeliveryNoteSortCriterion {
    deliveryRound,
    customerCode,
    customerFamily,
    customerSubFamily,
    tariff,
    tariffSegment,
    saleSegment,
    billingSegment,
};

QList<DeliveryNoteSortCriterion> allDeliveryNoteSortCriteria();
// The key the sale search accepts in "_SortBy" ("delivery_round_code").
QString deliveryNoteSortCode(DeliveryNoteSortCriterion criterion);
std::optional<DeliveryNoteSortCriterion> deliveryNoteSortCriterionOf(const QString &code);
inline size_t qHash(DeliveryNoteSortCriterion criterion, size_t seed = 0)
{
    return ::qHash(int(criterion), seed);
}

struct DeliveryNoteSortLevel
{
    DeliveryNoteSortCriterion criterion = DeliveryNoteSortCriterion::deliveryRound;
    bool ascending = true;
    // "customer_code:DESC"
    QString serialize() const;
    bool operator==(const DeliveryNoteSortLevel &) const = default;
};

// The sort of a delivery-note run: exactly three levels, each a criterion with
// a direction or empty. A criterion appears at most once.
struct DeliveryNoteSort
{
    static constexpr int kLevels = 3;
    // The setting that holds the default sort of the issuing screen.
    static constexpr const char *kDefaultSortSetting = "sale.delivery_note.default_sort";
    std::array<std::optional<DeliveryNoteSortLevel>, kLevels> levels;

    const std::optional<DeliveryNoteSortLevel> &level(int index) const
    {
        return levels.at(size_t(index));
    }
    // The criteria of the non-empty levels before `index`.
    QSet<DeliveryNoteSortCriterion> criteriaUsedBefore(int index) const;
    // None empties the level; a criterion sets it (keeping its direction,
    // ascending for an empty level) and empties every other level holding it.
    DeliveryNoteSort withCriterion(int index,
                                   std::optional<DeliveryNoteSortCriterion> criterion) const;
    // The level keeps its criterion and takes the direction; an empty level stays empty.
    DeliveryNoteSort withDirection(int index, bool ascending) const;

    // The text form: the non-empty levels in order, "code:ASC" or "code:DESC",
    // joined with ","; "" for the empty sort.
    QString serialize() const;
    // Reads the text form and never fails: unknown or repeated codes and empty
    // pieces are skipped, levels past the third ignored. Codes are
    // case-sensitive, directions are not; a piece without ":" is ascending.
    static DeliveryNoteSort parse(const std::optional<QString> &text);
    // Code -> "ASC"/"DESC" for each non-empty level, in level order.
    QList<std::pair<QString, QString>> toSortBy() const;
    bool isEmpty() const;

    // Sorts are equal when their text forms are, so the place of an empty
    // level does not count.
    bool operator==(const DeliveryNoteSort &other) const
    {
        return serialize() == other.serialize();
    }
};

inline size_t qHash(const DeliveryNoteSort &sort, size_t seed = 0)
{
    return qHash(sort.serialize(), seed);
}

} // namespace zavo
