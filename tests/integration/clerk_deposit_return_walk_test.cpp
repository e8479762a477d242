// A supplier's deposit return typed by a clerk from the driver's slip: the
// returns reached from the Articles dashboard's tile, "Ajouter" one
// Shift+Tab before the search, the supplier's code and Enter typed as the
// form opens, then each line through the "Ajouter" Enter leads to: the item's code and Enter
// before its list has come, the count, Enter and Enter; the date and a remark, and
// "Créer" by Tab and Enter, never waiting for the screen. The return is read
// back from the server: its supplier, date and remark, and each line with
// the item and count typed, none lost or stored twice.
#include "clerk_pages_walk.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPlainTextEdit>
#include <QSignalSpy>

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

QList<DepositArrivalReturn> storedSupplierReturns()
{
    DepositArrivalReturnFilters filter;
    const auto found = awaited(DepositService::searchArrivalReturn(filter));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    return found.response ? found.response->dataList : QList<DepositArrivalReturn>();
}

QList<qint64> storedSupplierReturnIds()
{
    QList<qint64> ids;
    for (const DepositArrivalReturn &made : storedSupplierReturns())
        ids << made.id;
    return ids;
}

// The returns stored since `before` was taken, oldest first.
QList<DepositArrivalReturn> supplierReturnsMadeSince(const QList<qint64> &before)
{
    QList<DepositArrivalReturn> made;
    for (const DepositArrivalReturn &each : storedSupplierReturns())
        if (!before.contains(each.id))
            made << each;
    std::sort(made.begin(), made.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    return made;
}

class ClerkDepositReturnWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkDepositReturnWalk, ASupplierReturnTypedAtAClerksSpeedIsStoredAsTyped)
{
    struct Returned
    {
        const char *item;
        const char *count;
        double stored;
    };
    const QList<Returned> slip{{"CRATE", "12", 12}, {"PALLET", "2,5", 2.5}, {"FUT20", "4", 4}};
    const QString remark = QStringLiteral("Retour chauffeur, bon 4471");
    const QList<qint64> before = storedSupplierReturnIds();

    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Retour consignes"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    ClerkTypist clerk(*window);
    // The supplier returns' "Ajouter", one stop before their search.
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
    // The supplier; Enter goes on to the lines' "Ajouter", where each line's dialog gives the keys back.
    clerk.type(QStringLiteral("F0001")).key(Qt::Key_Return).pause();
    for (const Returned &line : slip) {
        clerk.key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.item)).key(Qt::Key_Return).pause();
        // The count; Enter goes on to the dialog's "Ajouter", which Enter presses.
        clerk.type(QLatin1String(line.count)).key(Qt::Key_Return).pause().key(Qt::Key_Return).pause();
    }
    // The lines, the date, the remark, "Créer".
    clerk.keys(Qt::Key_Tab, 2).type(QStringLiteral("05032026")).pause();
    clerk.key(Qt::Key_Tab).type(remark).pause().key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);

    const QList<DepositArrivalReturn> made = supplierReturnsMadeSince(before);
    if (ModalLayer *layer = topDialog())
        for (QLineEdit *edit : layer->findChildren<QLineEdit *>())
            ADD_FAILURE() << "a dialog left open holds " << edit->objectName().toStdString() << " \""
                          << edit->text().toStdString() << '"';
    ASSERT_EQ(made.size(), 1) << "one return made\n" << story(clerk);
    const auto stored = awaited(DepositService::getArrivalReturnById(made.first().id));
    ASSERT_TRUE(stored.response);
    const DepositArrivalReturn &slipStored = *stored.response;
    EXPECT_EQ(slipStored.partnerCode, QStringLiteral("F0001"));
    ASSERT_TRUE(slipStored.date);
    EXPECT_EQ(slipStored.date->toQDateTime().date(), QDate(2026, 3, 5));
    EXPECT_EQ(slipStored.remark.value_or(QString()), remark);
    const QList<DepositArrivalReturnLine> lines = slipStored.lines.value_or(QList<DepositArrivalReturnLine>());
    ASSERT_EQ(lines.size(), slip.size()) << story(clerk);
    for (qsizetype i = 0; i < slip.size(); ++i) {
        SCOPED_TRACE(slip[i].item);
        EXPECT_EQ(lines[i].depositProductCode, QLatin1String(slip[i].item));
        EXPECT_DOUBLE_EQ(lines[i].quantity, slip[i].stored);
    }
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// A customer's return typed the same way, on a server 400 ms late: the page
// opened from its tile, Enter on the customer returns' "Ajouter", then the
// customer's code, each line's item and count, the date and the remark, and
// "Créer". The return is read back with its customer and every line.
TEST_F(ClerkDepositReturnWalk, ACustomerReturnTypedAtAClerksSpeedIsStoredAsTyped)
{
    const QList<std::pair<const char *, double>> slip{{"PALLET", 3}, {"CRATE", 7.5}};
    const QString remark = QStringLiteral("Retour client, bon 512");
    const auto storedSaleReturns = [] {
        DepositSaleReturnFilters filter;
        const auto found = awaited(DepositService::searchSaleReturn(filter));
        EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
        return found.response ? found.response->dataList : QList<DepositSaleReturn>();
    };
    QList<qint64> before;
    for (const DepositSaleReturn &each : storedSaleReturns())
        before << each.id;
    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Retour consignes"));
    ASSERT_FALSE(HasFatalFailure());
    QTest::keyClick(focused(), Qt::Key_Return);
    DepositReturnListPage *page = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (page = current<DepositReturnListPage>()) && atRest(); }, 10s));
    auto *add = page->findChild<ZavoElevatedButton *>(QStringLiteral("saleReturnAdd"));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(keysLeftOn(add));

    admin("/_Test/Fault", R"({"path": "*", "delayMs": 400})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("C0002")).key(Qt::Key_Return).pause();
    for (const auto &[item, count] : slip) {
        clerk.key(Qt::Key_Return).pause().type(QLatin1String(item)).key(Qt::Key_Return).pause();
        clerk.type(QString::number(count).replace('.', ','))
            .key(Qt::Key_Return)
            .pause()
            .key(Qt::Key_Return)
            .pause();
    }
    clerk.keys(Qt::Key_Tab, 2).type(QStringLiteral("06032026")).pause();
    clerk.key(Qt::Key_Tab).type(remark).pause().key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);

    QList<DepositSaleReturn> made;
    for (const DepositSaleReturn &each : storedSaleReturns())
        if (!before.contains(each.id))
            made << each;
    ASSERT_EQ(made.size(), 1) << "one return made\n" << story(clerk);
    const auto stored = awaited(DepositService::getSaleReturnById(made.first().id));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->partnerCode, QStringLiteral("C0002"));
    ASSERT_TRUE(stored.response->date);
    EXPECT_EQ(stored.response->date->toQDateTime().date(), QDate(2026, 3, 6));
    EXPECT_EQ(stored.response->remark.value_or(QString()), remark);
    const auto lines = stored.response->lines.value_or(QList<DepositSaleReturnLine>());
    ASSERT_EQ(lines.size(), slip.size()) << story(clerk);
    for (qsizetype i = 0; i < slip.size(); ++i) {
        SCOPED_TRACE(slip[i].first);
        EXPECT_EQ(lines[i].depositProductCode, QLatin1String(slip[i].first));
        EXPECT_DOUBLE_EQ(lines[i].quantity, slip[i].second);
    }
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// The first of two slips created by a click on "Créer" while the server takes
// its time, the clerk going on at once: Enter on the returns' "Ajouter" the
// closed form gives the keys back to, then the second slip typed and created
// by the keys. Both are stored, each with its own line and remark.
TEST_F(ClerkDepositReturnWalk, TheNextReturnTypedBehindAClickOnCreerIsStoredToo)
{
    const QList<std::pair<const char *, const char *>> slips{{"CRATE", "Bon 4472"}, {"PALLET", "Bon 4473"}};
    const QList<qint64> before = storedSupplierReturnIds();
    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Retour consignes"));
    ASSERT_FALSE(HasFatalFailure());
    // The first fault that matches a path applies: the slow creation goes first.
    admin("/_Test/Fault", R"({"path": "/Deposit/Return/Arrival/New", "delayMs": 1200, "count": 1})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier);
    for (qsizetype i = 0; i < slips.size(); ++i) {
        clerk.key(Qt::Key_Return).pause().type(QStringLiteral("F0001")).key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_Return).pause().type(QLatin1String(slips[i].first)).key(Qt::Key_Return).pause();
        clerk.type(QStringLiteral("3")).key(Qt::Key_Return).pause().key(Qt::Key_Return).pause();
        clerk.keys(Qt::Key_Tab, 2).type(QStringLiteral("05032026")).pause();
        clerk.key(Qt::Key_Tab).type(QLatin1String(slips[i].second)).pause();
        // The first slip read over before its click, the screen at rest.
        if (i == 0)
            clerk.pause(800ms).act(QStringLiteral("a click on Créer"), [this] {
                auto *form = topDialog() ? topDialog()->findChild<DepositReturnDetailView *>() : nullptr;
                ASSERT_NE(form, nullptr);
                click(form->saveButton());
            });
        else
            clerk.key(Qt::Key_Tab).key(Qt::Key_Return);
        clerk.pause();
    }
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);

    const QList<DepositArrivalReturn> made = supplierReturnsMadeSince(before);
    ASSERT_EQ(made.size(), slips.size()) << story(clerk);
    for (qsizetype i = 0; i < slips.size(); ++i) {
        SCOPED_TRACE(slips[i].second);
        const auto stored = awaited(DepositService::getArrivalReturnById(made[i].id));
        ASSERT_TRUE(stored.response);
        EXPECT_EQ(stored.response->remark.value_or(QString()), QLatin1String(slips[i].second));
        const auto lines = stored.response->lines.value_or(QList<DepositArrivalReturnLine>());
        ASSERT_EQ(lines.size(), 1) << story(clerk);
        EXPECT_EQ(lines.first().depositProductCode, QLatin1String(slips[i].first));
        EXPECT_DOUBLE_EQ(lines.first().quantity, 3);
    }
}

// A slip typed in full whose "Créer" the server refuses, then loses the
// connection of: each time the form stays open with the supplier, the line,
// the date and the remark as typed, nothing is stored, and the next click
// stores the return once.
TEST_F(ClerkDepositReturnWalk, ASlipWhoseCreationFailsStaysTypedAndIsStoredOnceOnTheRetry)
{
    const QString remark = QStringLiteral("Bon 4474");
    const QList<qint64> before = storedSupplierReturnIds();
    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Retour consignes"));
    ASSERT_FALSE(HasFatalFailure());
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("F0001")).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Return).pause().type(QStringLiteral("CRATE")).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("7")).key(Qt::Key_Return).pause().key(Qt::Key_Return).pause();
    clerk.keys(Qt::Key_Tab, 2).type(QStringLiteral("05032026")).pause();
    clerk.key(Qt::Key_Tab).type(remark).pause();
    ASSERT_TRUE(played(clerk)) << story(clerk);
    DepositReturnDetailView *form = topDialog() ? topDialog()->findChild<DepositReturnDetailView *>() : nullptr;
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->lines().size(), 1);
    const std::optional<qint64> supplier = form->partnerId();
    ASSERT_TRUE(supplier.has_value());

    const auto keptToasts = keepToastsUp();
    for (const char *fault : {R"({"path": "/Deposit/Return/Arrival/New", "status": 500, "count": 1})",
                              R"({"path": "/Deposit/Return/Arrival/New", "closeConnection": true, "count": 1})"}) {
        SCOPED_TRACE(fault);
        admin("/_Test/Fault", fault);
        QSignalSpy finished(form, &DepositReturnDetailView::saveFinished);
        const int toastsBefore = toastCount();
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 10s));
        EXPECT_FALSE(finished.first().first().toBool());
        EXPECT_GT(toastCount(), toastsBefore) << "the failure is told";
        ASSERT_EQ(topDialog() ? topDialog()->findChild<DepositReturnDetailView *>() : nullptr, form)
            << "the form closed";
        EXPECT_EQ(form->partnerId(), supplier);
        ASSERT_EQ(form->lines().size(), 1);
        EXPECT_DOUBLE_EQ(form->lines().first().quantity, 7);
        EXPECT_EQ(form->remarkField()->toPlainText(), remark);
        EXPECT_TRUE(form->saveButton()->isEnabled());
        EXPECT_TRUE(supplierReturnsMadeSince(before).isEmpty()) << "stored though it failed";
        deleteFaults();
    }
    QSignalSpy finished(form, &DepositReturnDetailView::saveFinished);
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 10s));
    EXPECT_TRUE(finished.first().first().toBool());
    const QList<DepositArrivalReturn> made = supplierReturnsMadeSince(before);
    ASSERT_EQ(made.size(), 1) << "stored once";
    const auto stored = awaited(DepositService::getArrivalReturnById(made.first().id));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->remark.value_or(QString()), remark);
    ASSERT_TRUE(stored.response->date);
    EXPECT_EQ(stored.response->date->toQDateTime().date(), QDate(2026, 3, 5));
    const auto lines = stored.response->lines.value_or(QList<DepositArrivalReturnLine>());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().depositProductCode, "CRATE");
    EXPECT_DOUBLE_EQ(lines.first().quantity, 7);
}

} // namespace
} // namespace zavo::testing
