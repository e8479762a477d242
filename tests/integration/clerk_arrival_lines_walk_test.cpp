// Goods received from a supplier, typed by a clerk line after line against a
// server 400 ms late: a new receipt opened on its lines (F6), then for each
// line at 40 ms a key without waiting for the screen: the product's code and
// Enter, Enter through the designation, the origin and, where it shows, the
// use-by date to the warehouse, Tab to the supplier's reference and its lot,
// the supplier's lot typed and Enter to the boxes, the boxes, Tab past the
// pieces to the weight typed over the one the boxes gave, Enter to the price,
// Enter to "Ajouter" and Enter; the products also picked in "Sélection
// article" (F4, the code in its search, Down and Enter), or their origin
// picked in its list (F4, the origin's code in its search, Down and Enter).
// The lines are read back from the server in their order, each with its own
// product, origin, boxes, weight and supplier's lot, and the lot of stock its
// receipt made, one for each line.
#include "clerk_pages_walk.h"
#include "goods_receipts.h"
#include "pages/arrival/arrival_detail_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

constexpr qint64 kBelleIleCanneryId = 10; // F0010, Conserverie Belle-Île

// A line as the clerk types it.
struct TypedArrivalLine
{
    QString code;
    int entersToWarehouse; // from the designation: the origin, then the use-by date where it shows
    int boxes;
    QString weight;
    QString supplierLot;
    QString origin = {}; // picked in its list; none: the line keeps the one it starts with
};

// The origin these products' lines start with.
const QString kFirstOrigin = QStringLiteral("FARMED");

QString shown(const TypedArrivalLine &line)
{
    return QStringLiteral("%1 × %2, %3 kg, lot fournisseur %4, origine %5")
        .arg(line.code)
        .arg(line.boxes)
        .arg(line.weight, line.supplierLot, line.origin.isEmpty() ? kFirstOrigin : line.origin);
}

QString shown(const ArrivalDetail &line)
{
    const QString origin = line.detailExtension
                               ? line.detailExtension->originCode.value_or(QString())
                               : QString();
    return QStringLiteral("%1 × %2, %3 kg, lot fournisseur %4, origine %5")
        .arg(line.productCode)
        .arg(line.box.value_or(-1))
        .arg(ArrivalLineEntry::plain(line.weight.value_or(-1)),
             line.supplierLot.value_or(QString()),
             origin);
}

class ClerkArrivalLinesWalk : public OperatorClerkWalkTest
{
protected:
    // A receipt of the supplier with no line yet, shown on its lines.
    ArrivalDetailPage *openEmptyReceipt()
    {
        ArrivalHeaderCreate create = ArrivalHeaderCreate::create(QStringLiteral("C"));
        create.supplierId = kBelleIleCanneryId;
        const auto header = awaited(ArrivalService::createArrival(create));
        EXPECT_TRUE(header.response) << header.getErrorMessage().toStdString();
        if (!header.response)
            return nullptr;
        m_headerId = header.response->id;
        return pushAndWait<ArrivalDetailPage>(QStringLiteral("/arrival/detail"),
                                              *header.response,
                                              [](ArrivalDetailPage *p) { return !p->isLoading(); });
    }

    QList<ArrivalDetail> storedLines() const
    {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.sortBy = {{"position", "ASC"}, {"id", "ASC"}};
        const auto lines = awaited(ArrivalService::getArrivalDetails(m_headerId, filter));
        EXPECT_TRUE(lines.response) << lines.getErrorMessage().toStdString();
        return lines.response ? lines.response->dataList : QList<ArrivalDetail>();
    }

    enum class ProductBy { code, picker };

    // The product by its code and Enter, or through "Sélection article":
    // F4, its code in the list's search, Down and Enter.
    static void typeLine(ClerkTypist &clerk, const TypedArrivalLine &line, ProductBy by)
    {
        if (by == ProductBy::code)
            clerk.type(line.code).key(Qt::Key_Return).pause();
        else
            clerk.key(Qt::Key_F4)
                .pause()
                .type(line.code)
                .key(Qt::Key_Down)
                .key(Qt::Key_Return)
                .pause();
        int enters = line.entersToWarehouse;
        if (!line.origin.isEmpty()) {
            clerk.key(Qt::Key_Return).key(Qt::Key_F4).type(line.origin);
            clerk.key(Qt::Key_Down).key(Qt::Key_Return).pause();
            --enters;
        }
        clerk.keys(Qt::Key_Return, enters).keys(Qt::Key_Tab, 2);
        clerk.type(line.supplierLot).key(Qt::Key_Return).pause();
        clerk.type(QString::number(line.boxes)).keys(Qt::Key_Tab, 2);
        clerk.key(Qt::Key_A, Qt::ControlModifier).type(line.weight).pause();
        clerk.key(Qt::Key_Return).key(Qt::Key_Return).key(Qt::Key_Return).pause();
    }

    // A failure's story: where each key went.
    static std::string story(const ClerkTypist &clerk)
    {
        return clerk.journal().join(QLatin1Char('\n')).toStdString();
    }

    // The lines typed one after another, then read back.
    void typeLinesAndReadThemBack(const QList<TypedArrivalLine> &typed, ProductBy by);

    qint64 m_headerId = 0;
};

const QList<TypedArrivalLine> kThreeLines{
    {QStringLiteral("BOIS03"), 3, 2, QStringLiteral("14.6"), QStringLiteral("MUS-26-114")},
    {QStringLiteral("LEGU03"), 2, 3, QStringLiteral("12.9"), QStringLiteral("BAT-0412")},
    {QStringLiteral("BOIS04"), 3, 4, QStringLiteral("31.5"), QStringLiteral("COG-7781")},
};

void ClerkArrivalLinesWalk::typeLinesAndReadThemBack(const QList<TypedArrivalLine> &typed,
                                                     ProductBy by)
{
    ArrivalDetailPage *page = openEmptyReceipt();
    ASSERT_NE(page, nullptr);
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 400})");
    page->setFocus(Qt::OtherFocusReason);
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_F6).pause();
    for (const TypedArrivalLine &line : typed)
        typeLine(clerk, line, by);
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    // The last line saved, the form waits for the next code.
    auto *codeField = page->findChild<QWidget *>(QStringLiteral("arrivalLine_code"));
    ASSERT_NE(codeField, nullptr);
    const auto *code = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(code && codeField->isAncestorOf(code)) << focusName() << "\n" << story(clerk);
    EXPECT_EQ(code->text().toStdString(), "");

    QStringList typedLines, stored;
    for (const TypedArrivalLine &line : typed)
        typedLines << shown(line);
    const QList<ArrivalDetail> lines = storedLines();
    QSet<qint64> lots;
    for (const ArrivalDetail &line : lines) {
        stored << shown(line);
        EXPECT_EQ(line.status, QStringLiteral("C")) << line.productCode.toStdString();
        if (line.lotId)
            lots.insert(*line.lotId);
    }
    EXPECT_EQ(stored.join(QStringLiteral("\n")).toStdString(),
              typedLines.join(QStringLiteral("\n")).toStdString())
        << story(clerk);
    EXPECT_EQ(lots.size(), typed.size()) << "a lot of its own for each line received";
}

TEST_F(ClerkArrivalLinesWalk, LinesTypedByTheirCodesAreStoredEachWithItsBoxesWeightAndLots)
{
    typeLinesAndReadThemBack(kThreeLines, ProductBy::code);
}

TEST_F(ClerkArrivalLinesWalk, LinesWhoseProductsArePickedInTheListAreStoredEachWithItsOwn)
{
    typeLinesAndReadThemBack(kThreeLines, ProductBy::picker);
}

// The picker's list comes 400 ms after F4: the code, Down and Enter typed
// before it wait for it, and the keys after them go on into the line.
TEST_F(ClerkArrivalLinesWalk, OriginsPickedInTheirListBeforeItHasComeAreStoredEachOnItsLine)
{
    const QList<TypedArrivalLine> typed{
        {QStringLiteral("BOIS03"),
         3,
         2,
         QStringLiteral("14.6"),
         QStringLiteral("MUS-26-114"),
         QStringLiteral("NO")},
        {QStringLiteral("LEGU03"), 2, 3, QStringLiteral("12.9"), QStringLiteral("BAT-0412")},
        {QStringLiteral("BOIS04"),
         3,
         4,
         QStringLiteral("31.5"),
         QStringLiteral("COG-7781"),
         QStringLiteral("SAUVAGE")},
    };
    typeLinesAndReadThemBack(typed, ProductBy::code);
}

} // namespace
} // namespace zavo::testing
