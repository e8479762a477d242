// The order desk at a clerk's speed: whole orders and a whole supplier
// delivery typed by keyboard, 40 ms between keys and 150 to 300 ms between
// actions, never waiting for the screen: the tile's dialog takes the
// customer typed as it opens, the editor the lines typed as it loads, the
// warehouse picker a lot held in two warehouses opens by itself the Enter
// typed meanwhile; "Prix requis" stops a line in the middle and the clerk
// types the price it asks for; Escape and Enter leave each order, and the next
// one is typed right after. Every line is then read back from the server and
// compared with what was typed.
#include "clerk_walk.h"
#include "models/arrival/arrival_filter.h"
#include "models/sale/sale_filters.h"
#include "pages/arrival/arrival_detail_page.h"
#include "services/arrival/arrival_service.h"

#include <algorithm>
#include <cmath>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// One line as the clerk types it, and what the server must then hold.
struct TypedLine
{
    QString code;
    bool batch = false;           // the road passes through the lot
    QString lot;                  // typed in the lot field
    bool warehousePicker = false; // the lot is held in two warehouses
    QString boxes;                // typed in "Colis"
    QString kilos;                // typed in "Poids" instead (Tab, Tab from "Colis")
    QString gross;                // typed in "Poids brut" (Tab, Tab from "Colis")
    QString price;                // typed in "Prix Unitaire"
    QString discount;             // typed in "Remise (%)"
    QString priceAsked;           // typed once "Prix requis" asks for it
    // Stored: pieces, weight with its waste and volume, when the packaging gives them.
    std::optional<double> unit;
    std::optional<double> grossWeight;
    std::optional<double> volume;
    std::optional<qint64> warehouseId;
};

double parsed(const QString &typed)
{
    return QString(typed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

void typeLine(ClerkTypist &clerk, const TypedLine &line)
{
    clerk.type(line.code).key(Qt::Key_Return).pause();
    clerk.keys(Qt::Key_Return, 2).pause(); // the designations
    if (line.batch) {
        clerk.type(line.lot).key(Qt::Key_Return).pause();
        if (line.warehousePicker)
            clerk.key(Qt::Key_Return).pause(); // the warehouse offered
    }
    if (!line.kilos.isEmpty())
        clerk.keys(Qt::Key_Tab, 2).type(line.kilos).pause();
    else
        clerk.type(line.boxes).pause();
    if (!line.gross.isEmpty())
        clerk.keys(Qt::Key_Tab, 2).type(line.gross).pause();
    if (!line.price.isEmpty())
        clerk.key(Qt::Key_Return).type(line.price).pause();
    if (!line.discount.isEmpty())
        clerk.key(Qt::Key_Tab).type(line.discount).pause();
    clerk.key(Qt::Key_F10).pause();
    if (!line.priceAsked.isEmpty()) {
        // The message is read, closed, and the price typed where it sends the focus.
        clerk.pause(600ms).key(Qt::Key_Return).pause().type(line.priceAsked).pause();
        clerk.key(Qt::Key_F10).pause();
    }
}

class ClerkOrderDeskWalk : public OperatorClerkWalkTest
{
protected:
    static QList<SaleDetail> storedLines(qint64 headerId)
    {
        SaleDetailFilter filter;
        filter.headerId = headerId;
        filter.page = 1;
        filter.take = -1;
        const auto lines = awaited(SaleService::getSaleDetails(filter));
        return lines.response ? lines.response->dataList : QList<SaleDetail>();
    }

    // What is wrong between the lines typed and those stored, nothing when they match.
    static QStringList differences(const QList<TypedLine> &typed, const QList<SaleDetail> &stored)
    {
        QStringList out;
        if (typed.size() != stored.size())
            out << QStringLiteral("%1 lines stored for %2 typed")
                       .arg(stored.size())
                       .arg(typed.size());
        for (qsizetype i = 0; i < std::min(typed.size(), stored.size()); ++i) {
            const TypedLine &t = typed[i];
            const SaleDetail &s = stored[i];
            const QString at = QStringLiteral("line %1 (%2): ").arg(i + 1).arg(t.code);
            const auto differs = [&](const char *what, double expected, std::optional<double> got) {
                if (std::abs(got.value_or(0) - expected) > 1e-6)
                    out << at
                               + QStringLiteral("%1 %2 stored for %3")
                                     .arg(QLatin1String(what))
                                     .arg(got.value_or(0))
                                     .arg(expected);
            };
            if (s.productCode != t.code)
                out << at + QStringLiteral("stored as %1").arg(s.productCode);
            if (t.kilos.isEmpty())
                differs("boxes", parsed(t.boxes), s.box);
            else
                differs("weight", parsed(t.kilos), s.weight);
            if (t.unit)
                differs("pieces", *t.unit, s.unit);
            if (t.volume)
                differs("volume", *t.volume, s.volume);
            if (t.grossWeight) {
                const double gross = s.weight.value_or(0) + s.waste.value_or(0);
                differs("gross weight", *t.grossWeight, gross);
                // The amount is the stored price on the stored weight it is sold on.
                const double sold = s.isNetWeightPrice ? s.weight.value_or(0) : gross;
                differs("amount", std::round(s.priceEntry.value_or(0) * sold * 100) / 100,
                        s.amountExcludingTax);
            }
            const QString price = !t.priceAsked.isEmpty() ? t.priceAsked : t.price;
            if (!price.isEmpty())
                differs("price", parsed(price), s.priceEntry);
            differs("discount", t.discount.isEmpty() ? 0 : parsed(t.discount), s.discount);
            if (!t.lot.isEmpty() && s.lotCode.value_or(QString()) != t.lot)
                out << at + QStringLiteral("lot %1").arg(s.lotCode.value_or(QStringLiteral("none")));
            if (t.warehouseId && s.warehouseId != t.warehouseId)
                out << at + QStringLiteral("warehouse %1").arg(s.warehouseId.value_or(0));
            if (s.amountExcludingTax.value_or(0) <= 0)
                out << at + QStringLiteral("priced %1").arg(s.amountExcludingTax.value_or(0));
        }
        return out;
    }

    // From the focused "Nouvelle commande" tile: the order of the customer
    // found by `customer`, its lines, then Escape and Enter to leave it.
    static void typeOrder(ClerkTypist &clerk, const QString &customer, const QList<TypedLine> &lines)
    {
        clerk.key(Qt::Key_Return).type(customer).pause().key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_F6).pause();
        for (const TypedLine &line : lines)
            typeLine(clerk, line);
        // The code field, the first row, no row, then the question: quit.
        clerk.keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return).pause();
    }
};

// Twelve lines of everyday products, with a price typed on every third.
QList<TypedLine> everydayLines(int order)
{
    static const char *const codes[] = {"LEGU01",
                                        "LEGU02",
                                        "FRUI01",
                                        "FRUI02",
                                        "FRUI03",
                                        "FRUI04",
                                        "LEGU04",
                                        "EPIC02",
                                        "EPIC04",
                                        "EPIC05",
                                        "LEGU03",
                                        "EPIC03"};
    QList<TypedLine> lines;
    for (int i = 0; i < 12; ++i) {
        TypedLine line;
        line.code = QLatin1String(codes[(i + order) % 12]);
        line.boxes = QString::number(1 + (i + order) % 4);
        if (i % 3 == 2)
            line.price = QStringLiteral("%1,%2").arg(2 + i).arg(5 * order);
        lines << line;
    }
    return lines;
}

TEST_F(ClerkOrderDeskWalk, FiveOrdersOfADozenLinesTypedAtAClerksSpeedAreStoredAsTyped)
{
    // The first order: a dialog and a page typed into as they open, a picker
    // that opens by itself, "Prix requis" in the middle, the quantities a
    // clerk types beside the boxes.
    QList<TypedLine> first;
    first << TypedLine{.code = "LEGU03", .boxes = "2", .unit = 24};
    first << TypedLine{.code = "BAR01",
                       .batch = true,
                       .lot = "L2601-BAR01",
                       .warehousePicker = true,
                       .boxes = "2",
                       .warehouseId = 2};
    first << TypedLine{.code = "CABI01",
                       .batch = true,
                       .boxes = "2",
                       .gross = "12",
                       .grossWeight = 12};
    first << TypedLine{.code = "BOEU02", .batch = true, .kilos = "3", .unit = 6};
    first << TypedLine{.code = "BOIS01", .boxes = "2", .unit = 12, .volume = 12};
    first << TypedLine{.code = "BOIS04", .batch = true, .boxes = "1", .priceAsked = "32", .unit = 6};
    first << TypedLine{.code = "FRUI01", .boxes = "2", .price = "1,8"};
    first << TypedLine{.code = "EPIC01", .boxes = "1", .price = "4,5", .discount = "10", .unit = 4};
    first << TypedLine{.code = "SAUM01", .batch = true, .boxes = "1"};
    first << TypedLine{.code = "FROM01", .batch = true, .boxes = "3", .unit = 18};
    first << TypedLine{.code = "LEGU01", .boxes = "1"};
    first << TypedLine{.code = "OEUF01", .batch = true, .boxes = "1", .unit = 180};
    const QList<std::pair<QString, QList<TypedLine>>> orders{
        {QStringLiteral("La Cri"), first},
        {QStringLiteral("Bleue"), everydayLines(1)},
        {QStringLiteral("Lemoine"), everydayLines(2)},
        {QStringLiteral("Bistrot"), everydayLines(3)},
        {QStringLiteral("Pizzeria"), everydayLines(4)},
    };
    const QStringList customers{"C0012", "C0007", "C0001", "C0017", "C0020"};

    focusTile(QStringLiteral("/sale/dashboard"), QStringLiteral("New order"));
    ASSERT_FALSE(HasFatalFailure());
    // The documents the editor opens, in turn.
    QList<qint64> opened;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *page = window->findChild<SaleDetailPage *>();
        const auto &document = page ? page->provider().object() : std::nullopt;
        if (document && (opened.isEmpty() || opened.last() != document->id))
            opened << document->id;
    });
    watch.start(5);
    // A server that takes its time, as one under load does.
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 30})");
    ClerkTypist clerk(*window);
    for (const auto &[customer, lines] : orders)
        typeOrder(clerk, customer, lines);
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(router()->location(), QStringLiteral("/sale/dashboard")) << "every order was left";

    watch.stop();
    ASSERT_EQ(opened.size(), orders.size())
        << "one order opened for each typed; " << router()->location().toStdString() << "\n"
        << clerk.journal().mid(0, 40).join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(orders[i].first.toStdString());
        EXPECT_EQ(stored(opened[i]).customerCode.value_or(QString()), customers[i]);
        const QStringList wrong = differences(orders[i].second, storedLines(opened[i]));
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
    }
}

// A supplier's order of six lines, typed as the sale orders are: the
// supplier typed as the tile's dialog opens, the lines as the editor loads,
// a line saved before its boxes refused by "Quantité requise" and given
// them, Escape and Enter to leave; then the next order at once, read back both.
TEST_F(ClerkOrderDeskWalk, ASupplierOrderTypedAtAClerksSpeedIsStoredAsTyped)
{
    struct Bought
    {
        const char *code;
        const char *boxes;
        const char *price;
        bool boxesForgotten = false; // F10 first, then what "Quantité requise" asks for
    };
    const QList<QList<Bought>> orders{
        {{"FRUI01", "4", "1,15"},
         {"FRUI02", "3", "0,95"},
         {"LEGU01", "2", "0,6", true},
         {"LEGU02", "5", "0,45"},
         {"FRUI03", "1", "1,7"},
         {"LEGU04", "2", "1,35"}},
        {{"FRUI04", "2", "1,05"}, {"LEGU01", "1", "0,62"}},
    };
    focusTile(QStringLiteral("/arrival/dashboard"), QStringLiteral("New order"));
    ASSERT_FALSE(HasFatalFailure());
    QList<qint64> opened;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *page = window->findChild<ArrivalDetailPage *>();
        if (page && !page->isLoading() && (opened.isEmpty() || opened.last() != page->headerId()))
            opened << page->headerId();
    });
    watch.start(5);
    // The supplier side answers slower still, as a remote server does.
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    for (const QList<Bought> &lines : orders) {
        clerk.key(Qt::Key_Return).type(QStringLiteral("Provence")).pause().key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_F6).pause();
        for (const Bought &line : lines) {
            // Code, designation, origin, warehouse, boxes, price.
            clerk.type(QLatin1String(line.code)).key(Qt::Key_Return).pause();
            clerk.keys(Qt::Key_Return, 3).pause();
            if (line.boxesForgotten)
                clerk.key(Qt::Key_F10).pause(600ms).key(Qt::Key_Return).pause();
            clerk.type(QLatin1String(line.boxes)).pause();
            clerk.key(Qt::Key_Return).type(QLatin1String(line.price)).pause().key(Qt::Key_F10).pause();
        }
        clerk.keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return).pause();
    }
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << clerk.journal().join('\n').toStdString();
    watch.stop();
    EXPECT_EQ(router()->location(), QStringLiteral("/arrival/dashboard")) << "every order was left";
    ASSERT_EQ(opened.size(), orders.size()) << router()->location().toStdString() << "\n"
                                            << clerk.journal().join('\n').toStdString();
    for (qsizetype o = 0; o < orders.size(); ++o) {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        const auto stored = awaited(ArrivalService::getArrivalDetails(opened[o], filter));
        ASSERT_TRUE(stored.response);
        const QList<ArrivalDetail> lines = stored.response->dataList;
        ASSERT_EQ(lines.size(), orders[o].size()) << clerk.journal().join('\n').toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(orders[o][i].code);
            EXPECT_EQ(lines[i].productCode, QLatin1String(orders[o][i].code));
            EXPECT_DOUBLE_EQ(lines[i].box.value_or(0), parsed(QLatin1String(orders[o][i].boxes)));
            EXPECT_DOUBLE_EQ(lines[i].priceEntry.value_or(0),
                             parsed(QLatin1String(orders[o][i].price)));
        }
    }
}

// Goods received from the cheese maker, typed as a clerk types them from
// the delivery note: the supplier typed as the tile's dialog opens, the
// lines as the editor loads; the use-by date where Enter stops, the
// supplier's lot one field back (Shift+Tab) and the boxes and price, the
// next line typed while the line before is saved; the meat form F10 opens by
// itself takes the codes typed over those it offers; a line saved before its
// boxes is refused by "Quantité requise" and given them; Escape and Enter
// leave, and the next receipt follows at once. Every line, its lot and its
// use-by date are read back.
TEST_F(ClerkOrderDeskWalk, AGoodsReceiptWithUseByDatesAndLotsTypedAtAClerksSpeedIsStoredAsTyped)
{
    struct Received
    {
        const char *code;
        const char *boxes;
        const char *price;
        QDate useBy{}; // typed where Enter stops, none when the product keeps none
        const char *supplierLot = "";    // typed by Shift+Tab from the use-by date
        bool boxesForgotten = false;
        const char *slaughterhouse = ""; // typed in the meat form F10 opens
    };
    const QList<QList<Received>> receipts{
        {{"FROM01", "3", "7,9", QDate(2027, 1, 15), "JU-2612"},
         {"FRUI01", "4", "1,15"},
         {"BEUR01", "2", "5,4", QDate(2027, 1, 20), "LM-88"},
         {"BOEU01", "1", "9,8", QDate(2027, 1, 4), "", false, "FR-35.002"},
         {"EPIC01", "2", "3,6", QDate(2027, 6, 30), "", true},
         {"OEUF01", "2", "12", QDate(2027, 1, 10), "OE-51"}},
        {{"FROM03", "2", "6,2", QDate(2027, 2, 1), "JU-2613"}, {"LEGU01", "3", "0,6"}},
    };
    focusTile(QStringLiteral("/arrival/dashboard"), QStringLiteral("New arrival"));
    ASSERT_FALSE(HasFatalFailure());
    QList<qint64> opened;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *page = window->findChild<ArrivalDetailPage *>();
        if (page && !page->isLoading() && (opened.isEmpty() || opened.last() != page->headerId()))
            opened << page->headerId();
    });
    watch.start(5);
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    for (const QList<Received> &lines : receipts) {
        clerk.key(Qt::Key_Return).type(QStringLiteral("Jura")).pause().key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_F6).pause();
        for (const Received &line : lines) {
            // Code, designation, origin; then the use-by date when the product keeps one.
            clerk.type(QLatin1String(line.code)).key(Qt::Key_Return).pause();
            clerk.keys(Qt::Key_Return, 2).pause();
            if (line.useBy.isValid()) {
                clerk.type(line.useBy.toString(QStringLiteral("ddMMyy"))).pause();
                if (*line.supplierLot) {
                    clerk.key(Qt::Key_Tab, Qt::ShiftModifier).type(QLatin1String(line.supplierLot));
                    clerk.pause().key(Qt::Key_Tab).pause();
                }
                clerk.key(Qt::Key_Return).pause();
            }
            clerk.key(Qt::Key_Return).pause(); // the warehouse offered
            if (line.boxesForgotten)
                clerk.key(Qt::Key_F10).pause(600ms).key(Qt::Key_Return).pause();
            clerk.type(QLatin1String(line.boxes)).pause();
            clerk.key(Qt::Key_Return).type(QLatin1String(line.price)).pause().key(Qt::Key_F10).pause();
            if (*line.slaughterhouse) {
                // The origin, the slaughterhouse, the cutting workshop and
                // the storage, each typed over what the form offers, then
                // Enter on OK.
                for (const QString &code : {QStringLiteral("FR"),
                                            QString::fromLatin1(line.slaughterhouse),
                                            QStringLiteral("FR-29.101"),
                                            QStringLiteral("0-4")})
                    clerk.type(code).key(Qt::Key_Return).pause();
                clerk.key(Qt::Key_Return).pause();
            }
        }
        clerk.keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return).pause();
    }
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << clerk.journal().join('\n').toStdString();
    watch.stop();
    EXPECT_EQ(router()->location(), QStringLiteral("/arrival/dashboard")) << "every receipt was left";
    ASSERT_EQ(opened.size(), receipts.size()) << router()->location().toStdString() << "\n"
                                              << clerk.journal().join('\n').toStdString();
    for (qsizetype r = 0; r < receipts.size(); ++r) {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        const auto stored = awaited(ArrivalService::getArrivalDetails(opened[r], filter));
        ASSERT_TRUE(stored.response);
        const QList<ArrivalDetail> lines = stored.response->dataList;
        ASSERT_EQ(lines.size(), receipts[r].size()) << clerk.journal().join('\n').toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Received &typedLine = receipts[r][i];
            const ArrivalDetail &line = lines[i];
            SCOPED_TRACE(typedLine.code);
            EXPECT_EQ(line.productCode, QLatin1String(typedLine.code));
            EXPECT_EQ(line.status, QStringLiteral("C"));
            EXPECT_DOUBLE_EQ(line.box.value_or(0), parsed(QLatin1String(typedLine.boxes)));
            EXPECT_DOUBLE_EQ(line.priceEntry.value_or(0), parsed(QLatin1String(typedLine.price)));
            EXPECT_EQ(line.supplierLot.value_or(QString()), QLatin1String(typedLine.supplierLot));
            const auto useBy = line.detailExtension ? line.detailExtension->durationDate : std::nullopt;
            EXPECT_EQ(useBy ? useBy->toQDateTime().date() : QDate(), typedLine.useBy);
            if (*typedLine.slaughterhouse) {
                QString slaughterhouse;
                const auto attributes = line.lot ? line.lot->lotAttributes : std::nullopt;
                for (const LotAttribute &attribute : attributes.value_or(QList<LotAttribute>()))
                    if (attribute.code == QLatin1String("SLAUGHTERHOUSE") && attribute.valueInt)
                        slaughterhouse = QString::number(*attribute.valueInt);
                EXPECT_EQ(slaughterhouse, QStringLiteral("128")) << "the slaughterhouse typed, FR-35.002";
            }
            // Each line received into a lot of its own product.
            EXPECT_TRUE(line.lotId && line.lotCode.value_or(QString()).contains(typedLine.code))
                << line.lotCode.value_or(QStringLiteral("no lot")).toStdString();
        }
    }
}

// The butter of the demo's supplier order, delivered in other quantities than
// ordered: Enter on its row, Enter on to the boxes, the delivered boxes and
// price typed over the ordered ones, F10. What the clerk typed is stored,
// not the ordered figures run on by his keys.
TEST_F(ClerkOrderDeskWalk, AnOrderedLineTypedOverIsStoredAsTyped)
{
    ArrivalFilter filter;
    filter.page = 1;
    filter.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
    const auto found = awaited(ArrivalService::getArrivals(filter));
    ASSERT_TRUE(found.response && !found.response->dataList.isEmpty());
    const qint64 id = found.response->dataList.first().id;
    auto *page = pushAndWait<ArrivalDetailPage>(QStringLiteral("/arrival/detail"),
                                                found.response->dataList.first(),
                                                [](ArrivalDetailPage *p) { return !p->isLoading(); });
    ASSERT_NE(page, nullptr);
    page->setFocus(Qt::OtherFocusReason);
    ClerkTypist clerk(*window);
    // The lines, the third row; its designation and origin passed by Enter,
    // the use-by date typed, the warehouse passed, then the boxes and the price.
    clerk.key(Qt::Key_F6).pause().keys(Qt::Key_Down, 2).pause().key(Qt::Key_Return).pause();
    clerk.keys(Qt::Key_Return, 2).pause().type(QStringLiteral("200127")).pause();
    clerk.keys(Qt::Key_Return, 2).pause().type(QStringLiteral("5")).pause();
    clerk.key(Qt::Key_Return).type(QStringLiteral("4,1")).pause().key(Qt::Key_F10).pause();
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString();
    ArrivalDetailFilter lines;
    lines.page = 1;
    lines.take = -1;
    const auto stored = awaited(ArrivalService::getArrivalDetails(id, lines));
    ASSERT_TRUE(stored.response);
    const auto butter = std::find_if(stored.response->dataList.begin(),
                                     stored.response->dataList.end(),
                                     [](const ArrivalDetail &line) { return line.productCode == u"BEUR01"; });
    ASSERT_NE(butter, stored.response->dataList.end());
    const ArrivalDetail &line = *butter;
    const double boxes = line.status == u"N" && line.orderDetail ? line.orderDetail->box.value_or(0)
                                                                  : line.box.value_or(0);
    const double price = line.status == u"N" && line.orderDetail
                             ? line.orderDetail->priceEntry.value_or(0)
                             : line.priceEntry.value_or(0);
    EXPECT_DOUBLE_EQ(boxes, 5) << clerk.journal().join('\n').toStdString();
    EXPECT_DOUBLE_EQ(price, 4.1);
}

} // namespace
} // namespace zavo::testing
