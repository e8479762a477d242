/*
 * Checks the text form of a delivery note sort, which has up to three levels, each a criterion
 * with a direction. Setting text goes through parse into levels, and serialize and toSortBy turn
 * levels back into text or into code and direction pairs. Parsing is lenient and drops what it
 * does not know, while writing is strict and yields one normal form. Equality and hash follow that
 * form, so a gap between levels makes no difference.
 */
#include "models/sale_batch/delivery_note_sort.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

using C = DeliveryNoteSortCriterion;
using Level = std::optional<DeliveryNoteSortLevel>;

// Fills the three places as given, empty ones included, so a test can build gaps that parse would
// close up.
DeliveryNoteSort sortOf(Level a, Level b = std::nullopt, Level c = std::nullopt)
{
    DeliveryNoteSort sort;
    sort.levels = {a, b, c};
    return sort;
}

TEST(DeliveryNoteSortText, ParseReadsWhatTheSettingHolds)
{
    const DeliveryNoteSortLevel codeDesc{C::customerCode, false};
    // An entry that is unknown or blank takes no place, so later ones move up. Codes are matched
    // by exact case, directions in any case, and a direction other than desc reads as ascending,
    // as "sideways" shows. When a criterion comes twice the first wins: customer_code stays
    // ascending despite the later DESC. A fourth level is dropped.
    const struct
    {
        const char *text;
        std::array<Level, 3> levels;
    } cases[] = {
        {"customer_code:desc, delivery_round_code", {codeDesc, DeliveryNoteSortLevel{C::deliveryRound, true}, Level()}},
        {"  customer_code : DESC  ", {codeDesc, Level(), Level()}},
        {"Customer_Code", {Level(), Level(), Level()}},
        {"nope,customer_code,customer_code:DESC", {DeliveryNoteSortLevel{C::customerCode, true}, Level(), Level()}},
        {"customer_code:DESC:x", {codeDesc, Level(), Level()}},
        {",,tariff_code,,", {Level(), Level(), Level()}},
        {"segment_code:asc,,billing_segment_code:sideways",
         {DeliveryNoteSortLevel{C::saleSegment, true}, DeliveryNoteSortLevel{C::billingSegment, true}, Level()}},
        {"delivery_round_code,customer_code,customer_family_code:DESC,customer_tariff_code",
         {DeliveryNoteSortLevel{C::deliveryRound, true},
          DeliveryNoteSortLevel{C::customerCode, true},
          DeliveryNoteSortLevel{C::customerFamily, false}}},
        {"", {Level(), Level(), Level()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DeliveryNoteSort::parse(QString::fromUtf8(c.text)).levels, c.levels);
    }
    EXPECT_TRUE(DeliveryNoteSort::parse(std::nullopt).isEmpty());
}

TEST(DeliveryNoteSortText, TextFormSkipsEmptyLevelsAndDecidesEquality)
{
    const auto gap = sortOf(std::nullopt, DeliveryNoteSortLevel{C::customerCode, true});
    EXPECT_EQ(gap.serialize(), "customer_code:ASC");
    const auto back = DeliveryNoteSort::parse(gap.serialize());
    // Guards the dereference below. The level that stood second in gap is now first.
    ASSERT_TRUE(back.level(0));
    EXPECT_EQ(back.level(0)->criterion, C::customerCode);
    EXPECT_EQ(back, gap) << "the place of an empty level does not count";
    // Values that compare equal must hash alike, or a QHash or QSet would hold both.
    EXPECT_EQ(qHash(back), qHash(gap));
    EXPECT_NE(back, sortOf(DeliveryNoteSortLevel{C::customerCode, false}));
    EXPECT_EQ(DeliveryNoteSort().serialize(), "");

    const auto every = sortOf(DeliveryNoteSortLevel{C::tariffSegment, false},
                              DeliveryNoteSortLevel{C::customerSubFamily, true},
                              DeliveryNoteSortLevel{C::billingSegment, true});
    EXPECT_EQ(every.serialize(),
              "customer_tariff_segment_code:DESC,customer_sub_family_code:ASC,billing_segment_code:ASC");
    EXPECT_EQ(DeliveryNoteSort::parse(every.serialize()), every);
}

TEST(DeliveryNoteSortText, SortByKeepsTheLevelOrder)
{
    const auto sort = sortOf(DeliveryNoteSortLevel{C::deliveryRound, true},
                             std::nullopt,
                             DeliveryNoteSortLevel{C::customerCode, false});
    // The empty middle level leaves no pair behind. The order is kept because it decides which
    // criterion sorts first.
    const QList<std::pair<QString, QString>> expected{{"delivery_round_code", "ASC"},
                                                      {"customer_code", "DESC"}};
    EXPECT_EQ(sort.toSortBy(), expected);
    EXPECT_TRUE(DeliveryNoteSort().toSortBy().isEmpty());
}

TEST(DeliveryNoteSortText, EveryCriterionReadsBackFromItsCode)
{
    // Two criteria sharing a code would fail here, since a code can read back as just one of them.
    for (C criterion : allDeliveryNoteSortCriteria()) {
        const QString code = deliveryNoteSortCode(criterion);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(deliveryNoteSortCriterionOf(code), criterion);
    }
}

} // namespace
} // namespace zavo
