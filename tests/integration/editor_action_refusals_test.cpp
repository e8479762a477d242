// Every entry of the editors' "Actions" menu, on documents of each status,
// with the server refusing the first request the entry sends: the refusal is
// told (the error notification, or the dialog of a form that stays open),
// and the document stays as it was on the server. The questions and the date
// dialogs an entry asks first are answered as a user does. A status move
// answered a plain `false`, and an entry answered without the record it
// makes, say they were not made.
#include "components/date_picker_view.h"
#include "components/loading_overlay.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/toast.h"
#include "pages/arrival/arrival_detail_page.h"
#include "sale_editor_walk.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/action_menu.h"
#include "typed_ahead_rest.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPushButton>

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

const char *const kRefusal = "Refused by the server for this test.";

// The server's answer to the first request that comes, whatever it asks.
QByteArray refusingFault()
{
    const QString error
        = QStringLiteral(
              R"({\"errorCode\":\"TEST_REFUSAL\",\"errorMessage\":\"%1\",\"errorDescription\":\"%1\",\"errorDebugMessage\":\"\"})")
              .arg(QLatin1String(kRefusal));
    return QStringLiteral(
               R"({"path": "*", "status": 400, "count": 1, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":%1,\"errorCause\":%1,\"errorDebugMessage\":\"\"}}"})")
        .arg(error)
        .toUtf8();
}

// One purchase document of each status the demo holds.
QMap<QString, ArrivalHeader> arrivalOfEachStatus()
{
    ArrivalFilter filter;
    filter.page = 1;
    filter.take = 50;
    const auto found = awaited(ArrivalService::getArrivals(filter));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    QMap<QString, ArrivalHeader> byStatus;
    if (found.response)
        for (const ArrivalHeader &header : found.response->dataList)
            if (!byStatus.contains(header.status))
                byStatus.insert(header.status, header);
    return byStatus;
}

class EditorActionRefusals : public SaleEditorWalkTest
{
protected:
    // The demo's day, whatever day the walk runs: the documents it makes are dated then.
    static void SetUpTestSuite() { startServerAt(demoDay()); }
    void SetUp() override
    {
        SaleEditorWalkTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    }
    void TearDown() override
    {
        if (!IsSkipped())
            deleteFaults();
        SaleEditorWalkTest::TearDown();
    }

    // What the server keeps of a sale that an entry must leave as it was.
    static std::string saleAsStored(qint64 id)
    {
        const SaleHeader header = stored(id);
        return (header.status + QLatin1Char(' ') + header.customerCode.value_or(QString())
                + QLatin1Char(' ') + QString::number(header.totalAmount.value_or(0)))
            .toStdString();
    }

    // The refusal shows as a notification or in a dialog.
    bool refusalShown() const { return shown(m_told); }
    bool shown(const QString &text) const
    {
        for (ZavoToast *toast : toasts())
            if (toast->title().contains(text) || toast->subtitle().value_or(QString()).contains(text))
                return true;
        for (ModalLayer *layer : ModalLayer::layers(window.get()))
            for (QLabel *label : layer->findChildren<QLabel *>())
                if (label->text().contains(text))
                    return true;
        return false;
    }

    // From now on the server answers the next request to `path` with a plain
    // `false`, no error envelope, and the walk waits for the editor to say so.
    // Only that path: a read still on its way from the step before keeps its
    // own answer.
    void answerFalse(const QString &path) { answerUnmade(path, "false"); }
    // The same with `response` (null: an answer without the record asked for).
    void answerUnmade(const QString &path, const char *response)
    {
        m_fault = QStringLiteral(R"({"path": "%1", "status": 200, "count": 1, "body": "{\"response\":%2}"})")
                      .arg(path, QLatin1String(response))
                      .toUtf8();
        m_told = tx("The server did not make the change", "Le serveur n'a pas effectué le changement");
    }

    // Chooses `title` in the menu `button` opens, then answers what comes
    // before the request: a question by its confirm button, a date dialog by
    // its date. True once the refusal shows.
    bool chooseAndSeeRefusal(QWidget *button, const QString &title)
    {
        click(button);
        ZavoActionMenu *menu = nullptr;
        if (!waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; }))
            return false;
        const int index = int(menuTitles(menu).indexOf(title));
        if (index < 0)
            return false;
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                if (!uri.path().contains(QLatin1String("/_Test/")))
                    m_sent << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
        if (!setFaultAtRest())
            return false;
        m_sent.clear();
        menu->choose(index);
        QSet<ModalLayer *> answered;
        QElapsedTimer waiting;
        waiting.start();
        return waitUntil(
            [&] {
                if (refusalShown())
                    return true;
                ModalLayer *top = topDialog();
                if (!top || answered.contains(top) || LoadingOverlay::layer() == top)
                    return false;
                if (top->findChild<DatePickerView *>()) {
                    answered.insert(top);
                    enterDialogDate();
                } else if (auto *yes = top->findChild<QPushButton *>("zavoDialogFilledButton")) {
                    answered.insert(top);
                    click(yes);
                } else if (m_sent.isEmpty() && waiting.elapsed() > 2000) {
                    // A form that sends nothing until it is filled and confirmed.
                    answered.insert(top);
                    fillAndConfirm(top);
                }
                return false;
            },
            15s);
    }

    // Sets m_fault once the editor has no request on its way, and none went
    // while it was set: a fault that takes any path would otherwise be taken
    // by a read still coming from the step before.
    bool setFaultAtRest()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!waitUntil([] { return !requestsUnderWay(); }, 10s))
                return false;
            m_sent.clear();
            admin("/_Test/Fault", m_fault);
            if (m_sent.isEmpty() && !requestsUnderWay())
                return true;
            deleteFaults();
        }
        return false;
    }
    static bool requestsUnderWay()
    {
        const auto replies = qApp->findChildren<QNetworkReply *>();
        return std::any_of(replies.cbegin(), replies.cend(), [](const QNetworkReply *reply) {
            return !reply->isFinished();
        });
    }

    // A customer given where the form asks for one, then its confirming button.
    void fillAndConfirm(ModalLayer *form)
    {
        if (auto *customer = form->findChild<ZavoCustomerSelector *>())
            typeAndEnter(customer->field(), QStringLiteral("C0004"));
        static const QStringList confirming{"Confirm", "Confirmer", "Enregistrer", "Save", "Valider"};
        QAbstractButton *confirm = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
                if (button->isVisible() && button->isEnabled()
                    && confirming.contains(button->text().trimmed()))
                    confirm = button;
            return confirm != nullptr || refusalShown();
        })) << "not so within 5 s";
        if (confirm && !refusalShown())
            click(confirm);
    }

    // The purchase document in its editor, and the titles its "Actions" menu
    // offers (none when the menu does not open).
    struct OpenedArrival
    {
        ArrivalDetailPage *page = nullptr;
        QStringList titles;
    };
    OpenedArrival openArrival(const ArrivalHeader &document)
    {
        OpenedArrival opened;
        opened.page = pushAndWait<ArrivalDetailPage>(QStringLiteral("/arrival/detail"),
                                                     document,
                                                     [](ArrivalDetailPage *p) { return !p->isLoading(); });
        if (!opened.page)
            return opened;
        click(opened.page->actionsButton());
        ZavoActionMenu *menu = nullptr;
        if (waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; }))
            opened.titles = menuTitles(menu);
        closeEverything();
        return opened;
    }
    bool leaveArrival()
    {
        router()->pop();
        return waitUntil([this] { return !window->findChild<ArrivalDetailPage *>(); }, 10s);
    }

    QStringList m_sent;
    QByteArray m_fault = refusingFault();
    QString m_told = QLatin1String(kRefusal);
    void closeEverything()
    {
        ApiHelpers::setRequestListener({});
        if (auto *menu = window->findChild<ZavoActionMenu *>())
            QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([this] { return !window->findChild<ZavoActionMenu *>(); }))
            << "not so within 5 s";
        for (int i = 0; i < 6 && topDialog(); ++i) {
            topDialog()->closeWith(std::nullopt);
            QApplication::processEvents();
        }
        dismissToasts();
    }
};

TEST_F(EditorActionRefusals, EverySaleEntryTellsTheServersRefusalAndLeavesTheDocument)
{
    const auto keep = keepToastsUp();
    int tried = 0;
    // A quote, an order, a confirmed delivery note and an invoiced one.
    for (const qint64 id : {1, 3, 6, 8}) {
        SaleDetailPage *page = open(id);
        ASSERT_NE(page, nullptr) << id;
        const std::string before = saleAsStored(id);
        const QStringList titles = openMenu(page);
        closeEverything();
        for (const QString &title : titles) {
            SCOPED_TRACE(std::to_string(id) + " " + title.toStdString());
            ++tried;
            const bool seen = chooseAndSeeRefusal(page->actionsButton(), title);
            EXPECT_TRUE(seen) << focusName() << "; sent: " << m_sent.join(", ").toStdString();
            closeEverything();
            deleteFaults();
            EXPECT_EQ(saleAsStored(id), before);
        }
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<SaleDetailPage *>(); }, 10s));
    }
    EXPECT_GT(tried, 40) << "every entry of the four documents' menus";
}

TEST_F(EditorActionRefusals, EveryArrivalEntryTellsTheServersRefusalAndLeavesTheDocument)
{
    const auto keep = keepToastsUp();
    const QMap<QString, ArrivalHeader> byStatus = arrivalOfEachStatus();
    ASSERT_GE(byStatus.size(), 3);
    int tried = 0;
    for (const ArrivalHeader &document : std::as_const(byStatus)) {
        const auto storedNow = [id = document.id] {
            const auto header = awaited(ArrivalService::getArrival(id));
            return header.response ? (header.response->status + QLatin1Char(' ')
                                      + QString::number(header.response->totalAmount.value_or(0)))
                                         .toStdString()
                                   : std::string();
        };
        const OpenedArrival opened = openArrival(document);
        ASSERT_NE(opened.page, nullptr) << document.header.toStdString();
        ASSERT_FALSE(opened.titles.isEmpty()) << document.header.toStdString();
        const std::string before = storedNow();
        for (const QString &title : opened.titles) {
            SCOPED_TRACE(document.header.toStdString() + " " + title.toStdString());
            ++tried;
            EXPECT_TRUE(chooseAndSeeRefusal(opened.page->actionsButton(), title))
                << focusName() << "; sent: " << m_sent.join(", ").toStdString();
            closeEverything();
            deleteFaults();
            EXPECT_EQ(storedNow(), before);
        }
        ASSERT_TRUE(leaveArrival());
    }
    EXPECT_GT(tried, 15);
}

// The server words its refusals in the message alone, the description left
// empty: the purchase order's confirmation, which tells its refusal in a
// warning of its own, names that reason instead of a bare "Erreur".
TEST_F(EditorActionRefusals, ARefusedPurchaseConfirmationNamesTheServersReason)
{
    const QString reason = QStringLiteral("A line of this order has no warehouse to receive it in.");
    m_fault = QStringLiteral(
                  R"({"path": "/Arrival/Confirm", "status": 409, "count": 1, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"ARRIVAL_WAREHOUSE\",\"errorMessage\":\"%1\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"ARRIVAL_WAREHOUSE\",\"errorMessage\":\"%1\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})")
                  .arg(reason)
                  .toUtf8();
    m_told = reason;
    const QString title = tx("Confirm order", "Confirmer la commande");
    int tried = 0;
    for (const ArrivalHeader &document : arrivalOfEachStatus()) {
        const OpenedArrival opened = openArrival(document);
        ASSERT_NE(opened.page, nullptr) << document.header.toStdString();
        ASSERT_FALSE(opened.titles.isEmpty()) << document.header.toStdString();
        if (opened.titles.contains(title)) {
            SCOPED_TRACE(document.header.toStdString());
            ++tried;
            EXPECT_TRUE(chooseAndSeeRefusal(opened.page->actionsButton(), title))
                << "sent: " << m_sent.join(", ").toStdString();
            closeEverything();
            deleteFaults();
            EXPECT_EQ(awaited(ArrivalService::getArrival(document.id)).response->status, document.status);
        }
        ASSERT_TRUE(leaveArrival());
    }
    EXPECT_GE(tried, 1) << "an order of the demo to confirm";
}

// The purchase order confirmed by keys at a clerk's speed, the Enter for
// the success's "OK" typed behind it: the server's refusal comes in a warning
// that Enter does not close unread. The clerk is told his keys were not
// taken, reads the reason, and his next Enter closes it.
TEST_F(EditorActionRefusals, ARefusedConfirmationTypedAheadStaysForTheClerkToRead)
{
    const auto toastsKept = keepToastsUp();
    const QString reason = QStringLiteral(
        "A line of this order has no warehouse to receive it in.");
    const QString title = tx("Confirm order", "Confirmer la commande");
    std::optional<ArrivalHeader> order;
    int entry = -1;
    for (const ArrivalHeader &document : arrivalOfEachStatus()) {
        const OpenedArrival opened = openArrival(document);
        ASSERT_NE(opened.page, nullptr) << document.header.toStdString();
        if ((entry = int(opened.titles.indexOf(title))) >= 0) {
            order = document;
            break;
        }
        ASSERT_TRUE(leaveArrival());
    }
    ASSERT_TRUE(order) << "an order of the demo to confirm";
    auto *page = current<ArrivalDetailPage>();
    ASSERT_TRUE(waitUntil([&] {
        page->actionsButton()->setFocus(Qt::TabFocusReason);
        zavo::test::processEventsFor(200ms);
        return page->actionsButton()->hasFocus() && atRest();
    }));
    m_fault
        = QStringLiteral(
              R"({"path": "/Arrival/Confirm", "status": 409, "count": 1, "delayMs": 700, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"ARRIVAL_WAREHOUSE\",\"errorMessage\":\"%1\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"ARRIVAL_WAREHOUSE\",\"errorMessage\":\"%1\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})")
              .arg(reason)
              .toUtf8();
    ASSERT_TRUE(setFaultAtRest());
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().keys(Qt::Key_Down, entry).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Return);
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return shown(reason); }, 10s))
        << clerk.journal().join('\n').toStdString();
    EXPECT_TRUE(shown(
        tx("The keys typed while the screen was not answering were not taken: type them again.",
           "Les touches tapées pendant que l'écran ne répondait pas n'ont pas été prises : "
           "tapez-les à nouveau.")));
    zavo::test::ClerkTypist reading(*window);
    reading.key(Qt::Key_Return);
    ASSERT_TRUE(played(reading));
    EXPECT_TRUE(waitUntil([&] { return !topDialog(); }, 5s)) << "the warning read is still open";
    EXPECT_EQ(awaited(ArrivalService::getArrival(order->id)).response->status, order->status);
}

// A status move the server answers with a plain `false`, without an error,
// made no change: the editor says so, shows no success, and the document
// stays as the server keeps it. So does the sale's deletion.
TEST_F(EditorActionRefusals, AStatusMoveAnsweredFalseSaysItWasNotMade)
{
    const auto keep = keepToastsUp();
    const auto noSuccess = [this] {
        return !shown(QStringLiteral("successfully")) && !shown(QStringLiteral("avec succès"));
    };
    // A sale order to confirm, an invoiced sale to re-spread.
    struct SaleMove
    {
        qint64 id;
        QString title;
        QString path;
    };
    const SaleMove sales[] = {{3, tx("Confirm order", "Confirmer la commande"), "/Sale/Confirm"},
                              {8, QStringLiteral("Reventiler la facture"), "/Sale/Invoice/Reventilate/ById"}};
    for (const auto &[id, title, path] : sales) {
        SCOPED_TRACE(std::to_string(id) + " " + title.toStdString());
        answerFalse(path);
        SaleDetailPage *page = open(id);
        ASSERT_NE(page, nullptr);
        const QString before = stored(id).status;
        EXPECT_TRUE(chooseAndSeeRefusal(page->actionsButton(), title))
            << "sent: " << m_sent.join(", ").toStdString();
        EXPECT_TRUE(noSuccess());
        closeEverything();
        deleteFaults();
        EXPECT_EQ(stored(id).status, before);
        if (id == 3) {
            answerFalse(QStringLiteral("/Sale/Delete"));
            admin("/_Test/Fault", m_fault);
            click(page->deleteButton());
            ASSERT_TRUE(waitDialog());
            click(topDialog()->findChild<QPushButton *>("zavoDialogFilledButton"));
            EXPECT_TRUE(waitUntil([this] { return refusalShown(); }, 10s)) << "the deletion";
            EXPECT_EQ(window->findChild<SaleDetailPage *>(), page) << "the editor stays";
            closeEverything();
            deleteFaults();
            EXPECT_TRUE(awaited(SaleService::getSale(id)).response) << "not deleted";
        }
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<SaleDetailPage *>(); }, 10s));
    }

    // The purchase documents' moves, on a document of each status.
    const QMap<QString, ArrivalHeader> byStatus = arrivalOfEachStatus();
    const QMap<QString, QString> moves{
        {tx("Confirm order", "Confirmer la commande"), "/Arrival/Confirm"},
        {tx("Validate order", "Valider la commande"), "/Arrival/Validate"},
        {tx("Devalidate the order", "Dévalider la commande"), "/Arrival/Devalidate"},
        {tx("Uninvoice the order", "Défacturer la commande"), "/Arrival/Invoice/Delete"}};
    int tried = 0;
    for (const ArrivalHeader &document : std::as_const(byStatus)) {
        const OpenedArrival opened = openArrival(document);
        ASSERT_NE(opened.page, nullptr) << document.header.toStdString();
        ASSERT_FALSE(opened.titles.isEmpty()) << document.header.toStdString();
        for (const QString &title : opened.titles) {
            if (!moves.contains(title))
                continue;
            SCOPED_TRACE(document.header.toStdString() + " " + title.toStdString());
            ++tried;
            answerFalse(moves.value(title));
            EXPECT_TRUE(chooseAndSeeRefusal(opened.page->actionsButton(), title))
                << "sent: " << m_sent.join(", ").toStdString();
            EXPECT_TRUE(noSuccess());
            closeEverything();
            deleteFaults();
            EXPECT_EQ(awaited(ArrivalService::getArrival(document.id)).response->status, document.status);
        }
        ASSERT_TRUE(leaveArrival());
    }
    EXPECT_GE(tried, 2) << "the purchase moves the demo's documents offer";
}

// An entry that makes or changes a record (the order of a quote, a copy, the
// customer, the invoice) answered without
// that record, and no error, made nothing: the editor says so, shows no
// success, and the document stays as the server keeps it.
TEST_F(EditorActionRefusals, AnEntryAnsweredWithoutItsRecordSaysItWasNotMade)
{
    const auto keep = keepToastsUp();
    const auto noSuccess = [this] {
        return !shown(QStringLiteral("successfully")) && !shown(QStringLiteral("avec succès"));
    };
    const QMap<QString, QString> saleEntries{
        {tx("Convert quote into order", "Transformer devis en commande"), "/Sale/QuoteToSaleOrder"},
        {tx("Duplicate", "Dupliquer"), "/Sale/Duplicate"},
        {tx("Change customer", "Changer le client"), "/Sale/Update/Customer"},
        {tx("Invoice the order", "Facturer la commande"), "/Sale/Invoice/Generate"}};
    QSet<QString> tried;
    for (const qint64 id : {1, 3, 6}) {
        SaleDetailPage *page = open(id);
        ASSERT_NE(page, nullptr) << id;
        const std::string before = saleAsStored(id);
        const QStringList titles = openMenu(page);
        closeEverything();
        for (const QString &title : titles) {
            if (!saleEntries.contains(title))
                continue;
            SCOPED_TRACE(std::to_string(id) + " " + title.toStdString());
            tried << QStringLiteral("sale ") + title;
            answerUnmade(saleEntries.value(title), "null");
            EXPECT_TRUE(chooseAndSeeRefusal(page->actionsButton(), title))
                << focusName() << "; sent: " << m_sent.join(", ").toStdString();
            EXPECT_TRUE(noSuccess());
            closeEverything();
            deleteFaults();
            EXPECT_EQ(saleAsStored(id), before);
        }
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<SaleDetailPage *>(); }, 10s));
    }

    const QMap<QString, QString> arrivalEntries{
        {tx("Convert quote into order", "Transformer devis en commande"), "/Arrival/QuoteToArrivalOrder"},
        {tx("Duplicate", "Dupliquer"), "/Arrival/Duplicate"}};
    for (const ArrivalHeader &document : arrivalOfEachStatus()) {
        const OpenedArrival opened = openArrival(document);
        ASSERT_NE(opened.page, nullptr) << document.header.toStdString();
        for (const QString &title : opened.titles) {
            if (!arrivalEntries.contains(title))
                continue;
            SCOPED_TRACE(document.header.toStdString() + " " + title.toStdString());
            tried << QStringLiteral("arrival ") + title;
            answerUnmade(arrivalEntries.value(title), "null");
            EXPECT_TRUE(chooseAndSeeRefusal(opened.page->actionsButton(), title))
                << focusName() << "; sent: " << m_sent.join(", ").toStdString();
            EXPECT_TRUE(noSuccess());
            closeEverything();
            deleteFaults();
            EXPECT_EQ(awaited(ArrivalService::getArrival(document.id)).response->status, document.status);
        }
        ASSERT_TRUE(leaveArrival());
    }
    EXPECT_EQ(tried.size(), saleEntries.size() + arrivalEntries.size()) << QStringList(tried.values()).join(", ").toStdString();
}

} // namespace
} // namespace zavo::testing
