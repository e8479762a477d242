// A stock movement typed by a clerk moving goods into the cold room: the
// movements reached from the Articles dashboard's tile, "Ajouter" one
// Shift+Tab before their search, then at 40 ms a key without waiting for the
// screen: F4 on the source, its code typed over the search the list opens
// with and Enter before the list has come, the same for the destination,
// the reference and the reason; "Ajouter des lots", a lot's code typed in
// its search, Down and Enter to tick it and Escape to take it; its boxes
// (Tab to the lines, Down and Enter open them); Shift+Tab back to
// "Enregistrer" and Enter. The draft is read back from the server: its
// warehouses, reference, reason and lot as typed, stored once.
#include "clerk_pages_walk.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/stock/stock_movement_lines_card.h"
#include "services/stock/stock_service.h"

#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

QList<MovementHeader> storedDrafts()
{
    MovementFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.status = QStringLiteral("DRAFT");
    const auto found = awaited(StockService::getMovements(filter));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    return found.response ? found.response->dataList : QList<MovementHeader>();
}

// The lots held in the main warehouse, as the movement's lot list offers them.
QList<Lot> lotsInMain()
{
    LotFilter inMain;
    inMain.page = 1;
    inMain.take = -1;
    inMain.warehouseId = 1;
    inMain.state = QStringLiteral("1");
    inMain.distinctWarehouse = true;
    const auto lots = awaited(StockService::getLots(inMain));
    EXPECT_TRUE(lots.response) << lots.getErrorMessage().toStdString();
    return lots.response ? lots.response->dataList : QList<Lot>();
}

QList<qint64> storedDraftIds()
{
    QList<qint64> ids;
    for (const MovementHeader &draft : storedDrafts())
        ids << draft.id;
    return ids;
}

// The drafts stored that were not among `before`.
QList<MovementHeader> draftsMadeSince(const QList<qint64> &before)
{
    QList<MovementHeader> made;
    for (const MovementHeader &draft : storedDrafts())
        if (!before.contains(draft.id))
            made << draft;
    return made;
}

// From the movements' tile: the list, "Ajouter" one Shift+Tab before its
// search; the status, then the source: F4, its code over the list's search,
// Enter; its search button, then the destination the same way.
void openNewMovementFromMainToCold(ClerkTypist &clerk)
{
    clerk.key(Qt::Key_Return)
        .pause()
        .key(Qt::Key_Backtab, Qt::ShiftModifier)
        .key(Qt::Key_Return)
        .pause();
    clerk.keys(Qt::Key_Tab, 2).pause().key(Qt::Key_F4);
    clerk.key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("MAIN"))
        .key(Qt::Key_Return)
        .pause();
    clerk.keys(Qt::Key_Tab, 2).pause().key(Qt::Key_F4);
    clerk.key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("COLD"))
        .key(Qt::Key_Return)
        .pause();
}

// The notifications shown, one line.
QString toastsShown(QWidget *window)
{
    QStringList texts;
    if (ToastHost *host = ToastHost::existing(window))
        for (ZavoToast *toast : host->toasts())
            texts << toast->title() + QLatin1Char(' ') + toast->subtitle().value_or(QString());
    return texts.join(QStringLiteral(" | "));
}

class ClerkStockMovementWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkStockMovementWalk, AMovementTypedAtAClerksSpeedIsStoredAsTyped)
{
    const QList<Lot> lots = lotsInMain();
    ASSERT_FALSE(lots.isEmpty());
    const std::optional<Lot> lot = lots.first();
    const QList<qint64> before = storedDraftIds();
    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Stock movements"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    openNewMovementFromMainToCold(clerk);
    // Past its search button, the reference; the date as offered; the reason.
    const QString reference = QStringLiteral("BL-2612-07");
    const QString reason = QStringLiteral("Mise en chambre froide");
    clerk.keys(Qt::Key_Tab, 2).type(reference).pause().keys(Qt::Key_Tab, 2).type(reason).pause();
    // "Ajouter des lots": the lot's code in the list's search, Down, Enter to tick it, Escape.
    clerk.key(Qt::Key_Tab).key(Qt::Key_Return).pause().type(lot->lotCode).pause();
    clerk.key(Qt::Key_Down).key(Qt::Key_Return).pause().keys(Qt::Key_Escape, 2).pause();
    // The lot's boxes: Tab to the lines, Down to the lot's line, Enter opens
    // its boxes, the count and Enter.
    clerk.key(Qt::Key_Tab).key(Qt::Key_Down).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("3")).key(Qt::Key_Return).pause();
    // From the pieces Enter went on to, back up the page to "Enregistrer", before the status.
    for (int i = 0; i < 12; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.pause().key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    const QList<MovementHeader> made = draftsMadeSince(before);
    ASSERT_EQ(made.size(), 1) << "one draft saved; " << router()->location().toStdString() << ", "
                              << toastsShown(window.get()).toStdString() << "\n"
                              << story(clerk);
    const auto stored = awaited(StockService::getMovementById(made.first().id));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    const MovementHeader &movement = *stored.response;
    EXPECT_EQ(movement.warehouseSrcId, 1) << "MAIN";
    EXPECT_EQ(movement.warehouseDstId, 2) << "COLD";
    EXPECT_EQ(movement.referenceDoc.value_or(QString()), reference);
    EXPECT_EQ(movement.reason.value_or(QString()), reason);
    ASSERT_EQ(movement.lines.size(), 1) << "the lot ticked by Enter\n" << story(clerk);
    EXPECT_EQ(movement.lines.first().lotId, lot->id);
    EXPECT_DOUBLE_EQ(movement.lines.first().box, 3);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// Three lots added one after another by "Ajouter des lots", each by its
// code, Down, Enter and Escape, then their boxes typed line after line, the
// count and Enter through the line's four quantities to the next line's
// boxes, against a server 400 ms late: each line is read back with the
// boxes typed for it.
TEST_F(ClerkStockMovementWalk, LinesTypedOneAfterAnotherAreStoredEachWithItsBoxes)
{
    const QList<Lot> lots = lotsInMain();
    ASSERT_GE(lots.size(), 3);
    const QList<Lot> chosen = lots.mid(0, 3);
    const QList<qint64> before = storedDraftIds();
    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Stock movements"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 400})");
    ClerkTypist clerk(*window);
    openNewMovementFromMainToCold(clerk);
    // Past the reference, the date and the reason to "Ajouter des lots".
    clerk.keys(Qt::Key_Tab, 5).pause();
    for (const Lot &lot : chosen) {
        clerk.key(Qt::Key_Return).pause().type(lot.lotCode).pause();
        clerk.key(Qt::Key_Down).key(Qt::Key_Return).pause().keys(Qt::Key_Escape, 2).pause();
    }
    // The first line's boxes; Enter goes through its units, weight and volume to the next line's.
    clerk.key(Qt::Key_Tab).key(Qt::Key_Down).key(Qt::Key_Return).pause();
    const QList<int> boxes{2, 3, 4};
    for (const int count : boxes)
        clerk.type(QString::number(count)).pause().keys(Qt::Key_Return, 4).pause();
    const ::testing::AssertionResult typed = played(clerk);
    ASSERT_TRUE(typed) << story(clerk);
    auto *page = qobject_cast<StockMovementDetailPage *>(router()->currentShellPage());
    ASSERT_NE(page, nullptr) << router()->location().toStdString() << "\n" << story(clerk);
    ClerkTypist saves(*window);
    const int backToSave = zavo::test::backtabStopsTo(page->saveButton());
    ASSERT_GT(backToSave, 0) << story(clerk);
    for (int i = 0; i < backToSave; ++i)
        saves.key(Qt::Key_Backtab, Qt::ShiftModifier);
    saves.pause().key(Qt::Key_Return);
    const ::testing::AssertionResult saved = played(saves);
    deleteFaults();
    ASSERT_TRUE(saved) << story(saves);

    const QList<MovementHeader> made = draftsMadeSince(before);
    ASSERT_EQ(made.size(), 1) << toastsShown(window.get()).toStdString() << "\n" << story(clerk);
    const auto stored = awaited(StockService::getMovementById(made.first().id));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    QStringList typedLines, storedLines;
    for (int i = 0; i < chosen.size(); ++i)
        typedLines << QStringLiteral("lot %1 × %2").arg(chosen[i].id).arg(boxes[i]);
    for (const MovementDetail &line : stored.response->lines)
        storedLines << QStringLiteral("lot %1 × %2").arg(line.lotId).arg(line.box);
    EXPECT_EQ(storedLines.join(QStringLiteral(", ")).toStdString(),
              typedLines.join(QStringLiteral(", ")).toStdString())
        << story(clerk);
}

} // namespace
} // namespace zavo::testing
