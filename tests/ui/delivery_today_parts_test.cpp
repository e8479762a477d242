// What the day's deliveries page derives from its records: status chips,
// round colours, order counts, who may move, the weekday rule and the
// orders filter as it is sent.
#include "pages/delivery/delivery_today_parts.h"

#include "models/json/json_fwd.h"
#include "pages/delivery/delivery_today_cells.h"
#include "theme/zavo_theme.h"
#include "time_zone_guard.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zavo {
namespace {

using namespace delivery_today;

// Runs the tests under a French default locale. That default belongs to the whole process, so
// TearDown sets a fixed one again for the tests that follow.
class DeliveryTodayParts : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    static DeliveryRoundInstanceOrder log(qint64 id, const QString &status)
    {
        DeliveryRoundInstanceOrder made;
        made.id = id;
        made.status = status;
        return made;
    }
};

TEST_F(DeliveryTodayParts, StatusChipsFollowTheLogOrItsRun)
{
    struct Case
    {
        DeliveryRoundInstanceOrder log;
        std::optional<QString> runStatus;
        const char *label;
        QRgb colour;
    };
    // A recorded log decides by its own status: with id 5 and no status the chip is "En attente"
    // even while the run is in progress. Only with id 0 does the run's status count, and then only
    // IN_PROGRESS changes the chip.
    const Case cases[] = {
        {log(5, "DELIVERED"), std::nullopt, "Livré", kDelivered},
        {log(5, "NOT_DELIVERED"), std::nullopt, "Incident", kIncident},
        {log(5, "TRANSFERRED"), std::nullopt, "Transféré", kTransferred},
        {log(5, ""), QStringLiteral("IN_PROGRESS"), "En attente", kPending},
        {log(0, ""), QStringLiteral("IN_PROGRESS"), "En cours", kInProgress},
        {log(0, ""), QStringLiteral("PLANNED"), "En attente", kPending},
        {log(0, ""), std::nullopt, "En attente", kPending},
    };
    for (const Case &c : cases) {
        const DeliveryChipInfo chip = orderStatusInfo(c.log, c.runStatus);
        EXPECT_EQ(chip.label, QString::fromUtf8(c.label)) << c.log.status.toStdString();
        EXPECT_EQ(chip.colour, QColor::fromRgba(c.colour));
    }
    EXPECT_EQ(instanceStatusInfo("PLANNED").label, "Planifiée");
    // An unknown status is shown as it came, in the pending colour, so a new one from the server
    // stays readable.
    EXPECT_EQ(instanceStatusInfo("ODD").label, "ODD");
    EXPECT_EQ(instanceStatusInfo("ODD").colour, QColor::fromRgba(kPending));
}

TEST_F(DeliveryTodayParts, RoundColoursTakeThePositionModuloEight)
{
    QList<DeliveryRoundInstance> runs;
    // Nine runs for eight colours: the last, at position 8, gets the first colour again since 8
    // modulo 8 is 0.
    for (int i = 0; i < 9; ++i) {
        DeliveryRoundInstance run;
        run.id = i + 1;
        // The run at position 1 has no code and so cannot be looked up, but it still uses up its
        // colour. Were it skipped, R2 would move to position 1 and change colour.
        if (i != 1)
            run.deliveryRoundCode = QStringLiteral("R%1").arg(i);
        runs.append(run);
    }
    const auto colours = roundColours(runs);
    EXPECT_EQ(roundColourFor(colours, QStringLiteral("R8")), QColor::fromRgba(0xFF5C6BC0));
    EXPECT_EQ(roundColourFor(colours, QStringLiteral("R2")), QColor::fromRgba(0xFFEF5350)); // position 2 kept
    // No code and an unknown code both fall back to the first colour, the same one R0 and R8 have.
    EXPECT_EQ(roundColourFor(colours, std::nullopt), QColor::fromRgba(0xFF5C6BC0));
    EXPECT_EQ(roundColourFor(colours, QStringLiteral("UNKNOWN")), QColor::fromRgba(0xFF5C6BC0));
}

TEST_F(DeliveryTodayParts, CountsTransfersAndWeekdays)
{
    EXPECT_EQ(ordersCountText(0), "aucune commande");
    EXPECT_EQ(ordersCountText(1), "1 commande");
    EXPECT_EQ(ordersCountText(2), "2 commandes");
    // A delivered or already transferred order can no longer move; a failed delivery and an order
    // without a log still can.
    EXPECT_FALSE(canTransfer(log(3, "DELIVERED")));
    EXPECT_FALSE(canTransfer(log(3, "TRANSFERRED")));
    EXPECT_TRUE(canTransfer(log(3, "NOT_DELIVERED")));
    EXPECT_TRUE(canTransfer(log(0, "")));

    DeliveryRound afternoon;
    afternoon.name = QStringLiteral("Après-midi");
    afternoon.tuesday = true;
    afternoon.thursday = true;
    // Only the weekday flags of the round decide, here Tuesday and Thursday.
    EXPECT_TRUE(roundDeliversOnDate(afternoon, QDate(2026, 12, 17)));  // a Thursday
    EXPECT_FALSE(roundDeliversOnDate(afternoon, QDate(2026, 12, 18))); // a Friday
    // The weekday comes out in English even under the French locale, while the rest of the
    // sentence is French.
    EXPECT_EQ(weekdayWarningText(afternoon.name, QDate(2026, 12, 18)),
              "La date sélectionnée (Friday 18/12/2026) n'est pas un jour de livraison pour la "
              "tournée Après-midi.");
    EXPECT_EQ(batchSuccessText(2, afternoon.name, QDate(2026, 12, 18)),
              "2 commande(s) transférée(s) vers Après-midi le 18/12/2026");
}

TEST_F(DeliveryTodayParts, TheFilterNamesTheRunOrTheDayAndAsksForEveryRow)
{
    // A run id other than 0 wins over the day: the date is passed in but goes out as null.
    const auto run = json::encode(ordersFilter(42, QDate(2026, 12, 17), false));
    EXPECT_EQ(run["instance_id"], 42);
    EXPECT_TRUE(run["delivery_date"].is_null());
    // Here -1 stands for no limit, so all rows come on page 1.
    EXPECT_EQ(run["_Take"], -1);
    EXPECT_EQ(run["_Page"], 1);
    EXPECT_EQ(run["include_all_instance_orders"], true);
    EXPECT_EQ(run["only_last_per_header"], true);
    EXPECT_EQ(run["show_transferred"], false);
    // With run id 0 the roles are swapped: the id goes out as null and the day as an ISO date.
    const auto day = json::encode(ordersFilter(0, QDate(2026, 12, 17), true));
    EXPECT_TRUE(day["instance_id"].is_null());
    EXPECT_EQ(day["delivery_date"], "2026-12-17");
    EXPECT_EQ(day["show_transferred"], true);
}

// The height, in pixels, of what the list paints of the cell from column
// `fromX` on: one line of text, or more. Any ink the eye sees counts: a thin
// dash in the small muted font is antialiased to a light grey.
int inkHeight(const ZavoDataCell &cell, int fromX = 0)
{
    QImage image(240, 48, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.palette.setColor(QPalette::Text, Qt::black);
        cell.paint(&painter, image.rect(), option);
    }
    // -1 means no ink found yet. The first dark row sets top once, while bottom moves down with
    // each later one.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 224) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    // Both end rows count: ink from row 10 to row 19 is 10 high. A blank image gives 0.
    return top < 0 ? 0 : bottom - top + 1;
}

// One line of bold text as the list paints a row's place.
int oneLineHeight()
{
    // The colour is white and the first 6 columns are skipped, so only the text of the place is
    // measured. The cell tests use this as their unit, which keeps them independent of the font's
    // size.
    return inkHeight(placeCell(0, std::nullopt, QColor(Qt::white), false), 6);
}

// A delivery the server keeps as a UTC moment shows on the day of the
// Paris clock, on either side of midnight and of both clock changes.
TEST_F(DeliveryTodayParts, AnOrderShowsTheLocalDayOfItsDelivery)
{
    // The expected days are those of Paris, one hour ahead of UTC in winter and two in summer; the
    // zone of the machine must not come into it.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    struct Case
    {
        const char *stored;
        const char *shown;
    };
    // Each moment lies within two hours of midnight, where a wrong offset changes the day. On 31
    // October 22:30 UTC is 23:30 in Paris; with the summer offset it would be 00:30 on 1 November.
    // The last text has no Z and so is not shifted.
    const Case cases[] = {
        {"2027-03-27T22:30:00.000Z", "27/03/2027"}, // 23:30, winter time
        {"2027-03-27T23:30:00.000Z", "28/03/2027"}, // 00:30 on the night of the spring change
        {"2027-03-28T21:30:00.000Z", "28/03/2027"}, // 23:30, summer time
        {"2027-03-28T22:30:00.000Z", "29/03/2027"},
        {"2027-10-30T22:30:00.000Z", "31/10/2027"}, // 00:30 on the night of the autumn change
        {"2027-10-31T22:30:00.000Z", "31/10/2027"}, // 23:30, winter time again
        {"2027-10-31T23:30:00.000Z", "01/11/2027"},
        {"2027-03-28T00:30:00.000", "28/03/2027"}, // a local reading keeps its day
    };
    for (const Case &c : cases) {
        DeliveryRoundInstanceOrder row = log(0, "");
        row.header = SaleHeader();
        row.header->deliveryDate = *ZavoDateTime::parse(QString::fromLatin1(c.stored));
        EXPECT_EQ(orderDayText(row).toStdString(), c.shown) << c.stored;
    }
    DeliveryRoundInstanceOrder bare = log(0, "");
    EXPECT_EQ(orderDayText(bare), "—");
    bare.header = SaleHeader();
    EXPECT_EQ(orderDayText(bare), "—") << "a document without date";
}

// The cells as the list paints them, in the application's font and palette.
class DeliveryTodayCells : public ::testing::Test
{
protected:
    // Text heights and colours depend on the theme, so it is applied before a cell is painted.
    void SetUp() override { ZavoTheme::apply(ThemeMode::light); }
};

TEST_F(DeliveryTodayCells, TheCustomerStandsOverItsDocumentNumber)
{
    SaleHeader header;
    header.header = QStringLiteral("BL2612-0042");
    header.customerCommercialName = QStringLiteral("Le Quai");
    header.deliveryAddress1 = QStringLiteral("12 quai de la Marne");
    struct Case
    {
        const char *name;
        std::optional<SaleHeader> header;
        const char *customer, *number, *address;
    } cases[] = {
        {"a header", header, "Le Quai", "BL2612-0042", "12 quai de la Marne"},
        {"no header", std::nullopt, "—", "—", "—"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZavoDataCell customer = customerCell(c.header);
        EXPECT_EQ(customer.text, QString::fromUtf8(c.customer));
        // The payload carries the second line, the document number, while text holds the
        // customer's name alone.
        EXPECT_EQ(customer.payload.toString(), QString::fromUtf8(c.number));
        ASSERT_TRUE(customer.paint);
        EXPECT_GT(inkHeight(customer), oneLineHeight() * 3 / 2) << "the number under the name";
        const ZavoDataCell address = addressCell(c.header);
        EXPECT_EQ(address.text, QString::fromUtf8(c.address));
        EXPECT_FALSE(address.icon.isNull()) << "the location pin";
    }
    header.header.clear();
    // A header whose number is empty gives the same dash as no header at all.
    EXPECT_EQ(customerCell(header).payload.toString(), "—");
}

TEST_F(DeliveryTodayCells, TheRoundCodeGoesUnderThePlaceOnlyWithEveryRun)
{
    const ZavoDataCell all = placeCell(2, QStringLiteral("R-NORD"), QColor(0xFF5C6BC0), true);
    // Places are counted from 0 but shown from 1, so 2 appears as "3".
    EXPECT_EQ(all.text, "3");
    EXPECT_EQ(all.payload.toString(), "R-NORD");
    EXPECT_GT(inkHeight(all, 6), oneLineHeight() * 3 / 2) << "the code under the place";
    const ZavoDataCell one = placeCell(2, QStringLiteral("R-NORD"), QColor(0xFF5C6BC0), false);
    EXPECT_EQ(one.payload.toString(), "") << "one run: its code is the card's";
    EXPECT_LT(inkHeight(one, 6), oneLineHeight() * 3 / 2);
    // Guards the comparisons above: if nothing were drawn, one line would measure 0 and any ink at
    // all would pass for two lines.
    EXPECT_GT(oneLineHeight(), 4) << "the place is drawn";
}

} // namespace
} // namespace zavo

