// The arithmetic of the arrival line editor and the bodies it sends: boxes
// give pieces, weight and tare by the packaging, prices give the net price and
// the total, and the saved weight is net with the tare it belongs to.
#include "helpers/arrival_function_helper.h"
#include "models/stock/warehouse.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_entry.h"
#include "paris_stored_days.h"
#include "time_zone_guard.h"

#include <gtest/gtest.h>

#include <functional>

namespace zavo {
namespace {

namespace keys = arrival_line_keys;

// Drives the line editor through its text fields and compares the texts it derives and the bodies
// it would send. A line is loaded first, then fields are submitted one after another, and each
// submission recomputes what depends on it; the results are read back as text or taken from the
// update and creation bodies. The packaging set here is what the expected figures rest on: a box
// holds 12 pieces, weighs 10.5 and has a tare of 0.45, and a piece weighs 0.25. The buy base
// decides which quantity the price multiplies: W the weight, B the boxes, U the pieces.
ArrivalDetail packagedLine(const QString &buyBase)
{
    ArrivalDetail line;
    line.id = 7;
    line.headerId = 3;
    line.productId = 18;
    line.productCode = QStringLiteral("FROM01");
    line.status = QStringLiteral("C");
    line.fiscalStatus = QStringLiteral("STANDARD");
    ArrivalDetailExtension extension;
    extension.unitPerBox = 12;
    extension.weightPerBox = 10.5;
    extension.tarePerBox = 0.45;
    extension.weightPerUnit = 0.25;
    extension.splitable = true;
    extension.defaultBuyUnitBase = buyBase;
    line.detailExtension = extension;
    return line;
}

// One row of the arithmetic table: how the line is prepared, what is typed and which texts must
// result. Only the keys listed as expected are compared, so a case says nothing about the other
// fields.
struct EntryCase
{
    const char *name;
    bool tareMode;
    QString buyBase;
    // Changes the packaged line before it is loaded, which sets what was stored as opposed to what
    // is typed.
    std::function<void(ArrivalDetail &)> prepare;
    // A list and not a map, because the fields are submitted in this order and a later one works
    // on the results of the earlier ones.
    QList<std::pair<QString, QString>> submissions;
    QMap<QString, QString> expected; // texts after the submissions
};

class ArrivalLineArithmetic : public ::testing::TestWithParam<EntryCase>
{};

TEST_P(ArrivalLineArithmetic, SubmittedFieldsGiveTheDerivedTexts)
{
    const EntryCase &c = GetParam();
    ArrivalDetail line = packagedLine(c.buyBase);
    if (c.prepare)
        c.prepare(line);
    ArrivalLineEntry entry(c.tareMode);
    // Loading has to come before the submissions, since fields other than the tare are refused
    // while there is no line.
    entry.loadListed(line, {});
    for (const auto &[key, text] : c.submissions)
        EXPECT_TRUE(entry.submit(key, text)) << key.toStdString();
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
        EXPECT_EQ(entry.text(it.key()), it.value()) << it.key().toStdString();
}

// In the first case 3 boxes give 36 pieces, 31.5 gross and 1.35 tare, so 30.15 net. A price of 2
// less 10 % is 1.8, and 30.15 × 1.8 gives 54,27. Derived prices are written with a comma, weights
// with a point. A discount of 150 % makes the price -1, so the net price is blank while 3 boxes
// total -3. The function at the end turns the case name into the test name, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ArrivalLineArithmetic,
    ::testing::Values(
        EntryCase{"boxesGivePiecesWeightTareAndATotalOnTheNetWeight",
                  true,
                  "W",
                  [](ArrivalDetail &l) { l.weight.reset(); },
                  {{keys::box, "3"}, {keys::unitPrice, "2"}, {keys::discount, "10"}},
                  {{keys::unit, "36"},
                   {keys::weight, "31.5"},
                   {keys::tare, "1.35"},
                   {keys::netWeight, "30.15"},
                   {keys::netPrice, "1,8"},
                   {keys::totalPrice, "54,27"}}},
        EntryCase{"aListedLineShowsItsGrossWeightInTareMode",
                  true,
                  "W",
                  [](ArrivalDetail &l) {
                      // The stored weight is net. Tare mode shows the gross, 20 + 1.5 = 21.5, and
                      // leaves the net at 20.
                      l.weight = 20;
                      l.tare = 1.5;
                  },
                  {},
                  {{keys::weight, "21.5"}, {keys::tare, "1.5"}, {keys::netWeight, "20"}}},
        EntryCase{"aListedLinesWeightsReadAsStoredInTareMode",
                  true,
                  "W",
                  [](ArrivalDetail &l) {
                      // In binary floating point 10.2 + 0.1 comes out just below 10.3, so the sum
                      // has to be rounded before it is written out, or the field would show a tail
                      // of nines.
                      l.weight = 10.2;
                      l.tare = 0.1;
                  },
                  {},
                  {{keys::weight, "10.3"}, {keys::tare, "0.1"}, {keys::netWeight, "10.2"}}},
        EntryCase{"aTypedGrossLessItsTareReadsAsTyped",
                  true,
                  "W",
                  [](ArrivalDetail &l) { l.tare = 0.1; },
                  {{keys::weight, "10.3"}},
                  {{keys::netWeight, "10.2"}}},
        EntryCase{"piecesGiveTheWeightAndLeaveTheBoxes",
                  false,
                  "W",
                  [](ArrivalDetail &l) { l.box = 2; },
                  {{keys::unit, "10"}},
                  {{keys::box, "2"}, {keys::unit, "10"}, {keys::weight, "2.5"}}},
        EntryCase{"aWeightChangesNothingElse",
                  false,
                  "W",
                  [](ArrivalDetail &l) {
                      // By the packaging, 24 pieces would weigh 6 and 2 boxes 21. The typed 7 fits
                      // neither and must stand without changing the boxes or the pieces.
                      l.box = 2;
                      l.unit = 24;
                  },
                  {{keys::weight, "7"}},
                  {{keys::box, "2"}, {keys::unit, "24"}, {keys::weight, "7"}}},
        EntryCase{"aDiscountAbove100LeavesNoNetPriceAndANegativeTotal",
                  false,
                  "B",
                  [](ArrivalDetail &l) { l.box = 3; },
                  {{keys::unitPrice, "2"}, {keys::discount, "150"}},
                  {{keys::netPrice, ""}, {keys::totalPrice, "-3"}}},
        EntryCase{"theNetPriceIsCutToItsDecimalsAndTheTotalUsesItWhole",
                  false,
                  "U",
                  [](ArrivalDetail &l) {
                      // 1.999 less 10 % is 1.7991, shown with three decimals as 1,799. Ten pieces
                      // come to 17.991, and the total has two decimals, 17,99.
                      l.unit = 10;
                      l.priceDecimal = 3;
                  },
                  {{keys::unitPrice, "1.999"}, {keys::discount, "10"}},
                  {{keys::netPrice, "1,799"}, {keys::totalPrice, "17,99"}}},
        EntryCase{"aBoxPricedLineFollowsTheBoxesWhateverTheWeight",
                  false,
                  "B",
                  [](ArrivalDetail &l) { l.box = 4; },
                  {{keys::unitPrice, "5"}, {keys::weight, "100"}},
                  {{keys::totalPrice, "20"}}},
        EntryCase{"anUnreadablePriceCountsAsZero",
                  false,
                  "B",
                  [](ArrivalDetail &l) { l.box = 4; },
                  {{keys::unitPrice, "abc"}},
                  {{keys::netPrice, "0"}, {keys::totalPrice, "0"}}}),
    [](const ::testing::TestParamInfo<EntryCase> &info) { return std::string(info.param.name); });

TEST(ArrivalLineEntry, ListedLinesShowTheValuesOfTheirStatus)
{
    ArrivalDetail ordered = packagedLine("W");
    ordered.status = QStringLiteral("N");
    // The line's own 9 boxes must lose to the ordered 2, since a line with status N shows its
    // order detail.
    ordered.box = 9;
    ArrivalOrderDetail order;
    order.box = 2;
    order.weight = 21;
    order.lotCode = QStringLiteral("L-ORD");
    ordered.orderDetail = order;
    ArrivalLineEntry entry;
    entry.loadListed(ordered, {});
    EXPECT_EQ(entry.text(keys::box), "2");
    EXPECT_EQ(entry.text(keys::weight), "21");
    EXPECT_EQ(entry.text(keys::lot), "L-ORD");

    ArrivalDetail quoted = packagedLine("W");
    // Status Q reads the quote detail instead. The line's own lot code is set so that the blank
    // lot text proves it is left out.
    quoted.status = QStringLiteral("Q");
    quoted.lotCode = QStringLiteral("L-OWN");
    ArrivalQuoteDetail quote;
    quote.box = 5;
    quoted.quoteDetail = quote;
    // The same entry is loaded again, so nothing of the ordered line may remain, its lot "L-ORD"
    // included.
    entry.loadListed(quoted, {});
    EXPECT_EQ(entry.text(keys::box), "5");
    EXPECT_EQ(entry.text(keys::lot), "") << "a quote line has no lot";
}

TEST(ArrivalLineEntry, AnOrderNamingNoLotKeepsTheLinesOwnLotAndItsAttributes)
{
    ArrivalDetail ordered = packagedLine("W");
    ordered.status = QStringLiteral("N");
    Lot own;
    own.id = 41;
    LotAttribute zone;
    zone.code = QStringLiteral("FISHING_ZONE");
    zone.modelCode = QStringLiteral("FISH");
    own.lotAttributes = QList<LotAttribute>{zone};
    ordered.lot = own;
    ordered.lotId = 41;
    // The order detail is present but names no lot. Loading an N line takes the lot from its
    // order, and this empty one must not wipe lot 41 or the attributes a traceability form needs.
    ordered.orderDetail = ArrivalOrderDetail{};
    ArrivalLineEntry entry;
    entry.loadListed(ordered, {});
    // Fatal, because the lines below depend on the line still having its lot.
    ASSERT_TRUE(entry.line()->lot);
    EXPECT_EQ(entry.line()->lotId, 41);
    EXPECT_EQ(ArrivalFunctionHelper::lotAttributesOfModel(*entry.line(), QStringLiteral("FISH")).size(), 1);
}

// The use-by field gives back the stored moment it showed when the clerk
// leaves it untouched, a UTC one among them: the line keeps its day in Paris.
TEST(ArrivalLineEntry, AUseByDateLeftAsShownKeepsItsLocalDay)
{
    // Which day a stored UTC moment falls on depends on the local zone, so the zone is held at
    // Paris for the whole test and does not depend on the machine.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    for (const auto &form : zavo::test::kParisStoredDays) {
        SCOPED_TRACE(form.stored);
        ArrivalLineEntry entry;
        entry.loadListed(packagedLine("W"), {});
        // Does what an untouched field does: the stored moment is parsed, turned into the value
        // the field shows and handed straight back.
        entry.setDurationDate(ZavoDateTime::parse(QString::fromLatin1(form.stored))->toQDateTime());
        ASSERT_TRUE(entry.line()->detailExtension && entry.line()->detailExtension->durationDate);
        // The local day is compared and not the moment. A late evening in UTC is already the next
        // day in Paris, and that is the day the line must keep.
        EXPECT_EQ(entry.line()->detailExtension->durationDate->localDate().toString(Qt::ISODate).toStdString(),
                  form.localDay);
    }
}

TEST(ArrivalLineEntry, TheOnlyWarehouseIsTakenAndSeveralLeaveTheLineWithout)
{
    Warehouse main;
    main.id = 1;
    main.name = QStringLiteral("Principal");
    Warehouse cold;
    cold.id = 2;
    cold.name = QStringLiteral("Chambre froide");
    ArrivalLineEntry entry;
    // With a single warehouse to choose from, both the id and its displayed name are filled in.
    entry.loadListed(packagedLine("W"), {main});
    EXPECT_EQ(entry.line()->warehouseId, 1);
    EXPECT_EQ(entry.text(keys::warehouse), "Principal");
    // With two the choice is left open. The entry is reused, so this also shows that warehouse 1
    // from the previous load does not linger.
    entry.loadListed(packagedLine("W"), {main, cold});
    EXPECT_FALSE(entry.line()->warehouseId);
    EXPECT_EQ(entry.text(keys::warehouse), "");
}

TEST(ArrivalLineEntry, TheSaveStatusFollowsTheModeThenTheLine)
{
    ArrivalDetail line;
    // With the mode on, the result is C whatever the line has. With it off, a quote line stays Q
    // and anything else becomes N, including a line that is already C.
    for (const auto &[mode, status, expected] :
         {std::tuple{true, "N", "C"}, std::tuple{true, "Q", "C"}, std::tuple{false, "Q", "Q"},
          std::tuple{false, "N", "N"}, std::tuple{false, "C", "N"}}) {
        line.status = QString::fromLatin1(status);
        EXPECT_EQ(ArrivalLineEntry::targetStatus(mode, line), QString::fromLatin1(expected))
            << mode << status;
    }
}

// The server stores net weights. Tare mode sends the net of the gross weight
// with its tare; outside tare mode the weight is sent as it is, with the tare
// the line already has (an update used to erase it with 0).
TEST(ArrivalLineEntry, BodiesCarryTheNetWeightWithItsTare)
{
    // Net 20 with tare 1.5, so the gross shown in tare mode is 21.5. The three numbers differ,
    // which makes a mix-up of net and gross visible in the body.
    ArrivalDetail stored = packagedLine("W");
    stored.weight = 20;
    stored.tare = 1.5;

    ArrivalLineEntry tare(true);
    tare.loadListed(stored, {});
    EXPECT_EQ(tare.text(keys::weight), "21.5");
    // Nothing was typed yet, so the body must give back exactly the stored pair: 21.5 less 1.5 is
    // 20 again.
    const UpdateArrivalDetail inTareMode = tare.updateBody(QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(inTareMode.weight, 20);
    EXPECT_DOUBLE_EQ(inTareMode.tare, 1.5);
    // The tare is submitted before the weight, so the typed gross of 10.3 is the last word and the
    // net is taken with the new tare.
    tare.submit(keys::tare, QStringLiteral("0.1"));
    tare.submit(keys::weight, QStringLiteral("10.3"));
    // Compared exactly and not within a tolerance: plain subtraction of 0.1 from 10.3 in floating
    // point lands slightly above 10.2.
    EXPECT_EQ(tare.updateBody(QStringLiteral("C")).weight, 10.2) << "10.3 gross less 0.1, as typed";

    // Outside tare mode the weight field holds the net weight itself, so nothing is taken off and
    // 20 is sent as it is.
    ArrivalLineEntry plain(false);
    plain.loadListed(stored, {});
    const UpdateArrivalDetail outside = plain.updateBody(QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(outside.weight, 20);
    EXPECT_DOUBLE_EQ(outside.tare, 1.5) << "the stored tare is kept";
    EXPECT_EQ(outside.detailId, 7);
    EXPECT_EQ(outside.status, "N");
}

// A free line used to become chargeable when it was saved.
TEST(ArrivalLineEntry, BodiesCarryTheLinesOwnFreeFlag)
{
    // Both values are tried, so a body with a fixed flag would fail one of the two rounds.
    for (const bool free : {true, false}) {
        ArrivalDetail line = packagedLine("W");
        line.isFree = free;
        ArrivalLineEntry entry;
        entry.loadListed(line, {});
        EXPECT_EQ(entry.updateBody(QStringLiteral("C")).isFree, free);
        ArrivalDetail fresh = line;
        // Id 0 marks the copy as a line not yet stored, which is then started as new and sent
        // through the creation body.
        fresh.id = 0;
        entry.startNew(fresh, nullptr, {});
        EXPECT_EQ(entry.newBody(QStringLiteral("N"), 3).isFree, free);
    }
}

TEST(ArrivalLineEntry, ACommentLineIsSentWithItsCodeAndNothingElse)
{
    ArrivalLineEntry entry(true);
    // The code is given with spaces around it, and the body must carry it trimmed but with its
    // star and inner space intact.
    entry.startComment(QStringLiteral("  *LIVRAISON MATIN "), 12);
    ASSERT_TRUE(entry.isComment());
    // A comment line still accepts a label, which is the text that gets sent.
    entry.submit(keys::label1, QStringLiteral("Livrer avant 7 h"));
    const NewArrivalDetail body = entry.newBody(QStringLiteral("N"), 12);
    EXPECT_EQ(body.commentCode, "*LIVRAISON MATIN");
    // A comment has no product, so the product id is 0, and the header id is the one passed in.
    EXPECT_EQ(body.productId, 0);
    EXPECT_EQ(body.headerId, 12);
    EXPECT_EQ(body.label1, "Livrer avant 7 h");
    EXPECT_EQ(body.box + body.unit + body.weight + body.tare + body.priceEntry, 0.0);
    EXPECT_EQ(body.entryMode, "UNIT");
}

TEST(ArrivalLineEntry, ClearingEmptiesEveryTextAndResetsTheTare)
{
    ArrivalLineEntry entry(true);
    entry.loadListed(packagedLine("W"), {});
    // Three boxes put 1.35 in the tare, so that clearing has something to reset.
    entry.submit(keys::box, QStringLiteral("3"));
    entry.clear();
    EXPECT_FALSE(entry.line());
    // The tare has to be reset along with the line; otherwise it would be taken off the weight of
    // the next one.
    EXPECT_EQ(entry.currentTare(), 0.0);
    for (const QString &key : keys::all())
        EXPECT_EQ(entry.text(key), "") << key.toStdString();
    // The tare is taken even without a line; other fields change nothing.
    EXPECT_TRUE(entry.submit(keys::tare, QStringLiteral("2,5")));
    EXPECT_EQ(entry.currentTare(), 2.5);
    EXPECT_FALSE(entry.submit(keys::code, QStringLiteral("X")));
}

// The origin and use-by date chosen in the form ride on the line's product
// data, which is what both bodies send.
TEST(ArrivalLineEntry, TheChosenOriginAndUseByDateAreSentWithTheLine)
{
    ArrivalLineEntry entry;
    entry.loadListed(packagedLine("W"), {});
    entry.setOrigin(67, QStringLiteral("SAUVAGE"), QStringLiteral("Pêche sauvage"));
    // The time of 17:45 is given on purpose, to show that the entry drops it and keeps midnight of
    // that day.
    entry.setDurationDate(QDateTime(QDate(2026, 12, 31), QTime(17, 45)));
    EXPECT_EQ(entry.text(keys::originId), "67");
    const ArrivalDetailExtension &extension = *entry.line()->detailExtension;
    EXPECT_EQ(extension.originCode, "SAUVAGE");
    EXPECT_EQ(extension.originName, "Pêche sauvage");
    ASSERT_TRUE(extension.durationDate);
    EXPECT_EQ(extension.durationDate->toQDateTime(), QDateTime(QDate(2026, 12, 31), QTime(0, 0)))
        << "the date is kept without its time";

    const UpdateArrivalDetail update = entry.updateBody(QStringLiteral("C"));
    EXPECT_EQ(update.originId, 67);
    EXPECT_EQ(update.durationDate, extension.durationDate);
    // The line is copied before the entry starts on it as a new line, so the choices made above
    // travel in the copy's product data.
    ArrivalDetail fresh = *entry.line();
    fresh.id = 0;
    entry.startNew(fresh, nullptr, {});
    const NewArrivalDetail created = entry.newBody(QStringLiteral("N"), 3);
    EXPECT_EQ(created.originId, 67);
    EXPECT_EQ(created.durationDate, extension.durationDate);

    // Id 0 stands for no origin. It must empty the id, the code and the text, rather than be
    // stored or shown as "0".
    entry.setOrigin(0, QString(), QString());
    entry.setDurationDate(std::nullopt);
    EXPECT_EQ(entry.text(keys::originId), "");
    EXPECT_FALSE(entry.line()->detailExtension->originId);
    EXPECT_FALSE(entry.line()->detailExtension->originCode);
    EXPECT_FALSE(entry.line()->detailExtension->durationDate);
    // The body has to leave the origin empty as well, so that a cleared choice is not sent as the
    // earlier 67.
    EXPECT_FALSE(entry.updateBody(QStringLiteral("N")).originId);
}

TEST(ArrivalLineEntry, NoLineTakesNoOriginNorDate)
{
    ArrivalLineEntry entry;
    // Without a line there is no product data to write to. Both setters must do nothing, neither
    // failing nor creating a line to hold the value.
    entry.setOrigin(67, QStringLiteral("SAUVAGE"), QString());
    entry.setDurationDate(QDateTime(QDate(2026, 1, 2), QTime()));
    EXPECT_FALSE(entry.line());
    EXPECT_EQ(entry.text(keys::originId), "");
}

} // namespace
} // namespace zavo
