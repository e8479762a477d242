// The journal and order import screens of the homes against a scripted
// server: the bodies and fields they send, what they refuse before sending,
// and what the user is told of each answer.
#include "api_test_fixture.h"
#include "components/edi/zavo_edi_import_config_view.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "core/client_clock.h"
#include "helpers/dialog_helper.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/arrival/arrival_dashboard_view/arrival_journal_view.h"
#include "pages/sale/sale_dashboard_view/sale_import_view.h"
#include "pages/sale/sale_dashboard_view/sale_journal_view.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace zavo {
namespace {

using test::waitUntil;

// Covers how open bounds are filled in. The current time is passed to resolved, which makes the
// end date exact to the microsecond.
TEST(JournalBoundsTest, EmptyBoundsGoAsTheWidestRangeAndCodesAsTyped)
{
    const ZavoDateTime now = ZavoDateTime::local(2026, 12, 17, 15, 30);
    const JournalBounds::Resolved all = JournalBounds{}.resolved(now);
    EXPECT_EQ(all.dateFrom, ZavoDateTime::local(1, 1, 1));
    // The open end lies 3650 days ahead, at 86,400,000,000 microseconds a day. The LL suffixes
    // keep the product, about 3.15 * 10^14, in 64 bits.
    EXPECT_EQ(all.dateTo.rawMicros() - now.rawMicros(), 3650LL * 86'400'000'000LL);
    EXPECT_EQ(all.codeFrom, QStringLiteral("0"));
    EXPECT_EQ(all.codeTo, QStringLiteral("zzzzzzzzzzzzzzz"));
    // With no choice made, exported stays unset, which is a third state beside true and false.
    EXPECT_FALSE(all.exported.has_value());

    // A code of nothing but spaces counts as empty and gets the widest bound. Spaces around a real
    // code are kept, since " F1" and "F1" are different codes to the server.
    const struct
    {
        const char *typed;
        const char *sentFrom;
        const char *sentTo;
    } codes[] = {{"   ", "0", "zzzzzzzzzzzzzzz"}, {" F1", " F1", " F1"}, {"C01 ", "C01 ", "C01 "}};
    for (const auto &row : codes) {
        JournalBounds bounds;
        bounds.codeFrom = bounds.codeTo = QString::fromLatin1(row.typed);
        bounds.dateFrom = QDate(2026, 12, 1);
        // An explicit false must come through as false and not be taken for an unset choice.
        bounds.exported = false;
        const JournalBounds::Resolved sent = bounds.resolved(now);
        EXPECT_EQ(sent.codeFrom, QString::fromLatin1(row.sentFrom)) << row.typed;
        EXPECT_EQ(sent.codeTo, QString::fromLatin1(row.sentTo)) << row.typed;
        // A chosen start day begins at midnight, so the whole day is in the range.
        EXPECT_EQ(sent.dateFrom, ZavoDateTime::local(2026, 12, 1));
        EXPECT_EQ(sent.exported, std::optional<bool>(false));
    }
}

TEST(JournalBoundsTest, ACodeRangeIsRefusedOnlyWhenBothCodesAreGivenInReverseOrder)
{
    // The order is that of the characters, not of a dictionary: "F100" comes after "F050" because
    // '1' is greater than '0', and "a" comes after "B". Equal codes form a range of one, and an
    // empty side is open, so "Z" with no end is accepted.
    const struct
    {
        const char *from;
        const char *to;
        bool refused;
    } cases[] = {{"F100", "F050", true},
                 {"F050", "F100", false},
                 {"F100", "F100", false},
                 {"B", "a", false}, // capitals sort before lower case
                 {"a", "B", true},
                 {"", "A", false},
                 {"Z", "", false}};
    for (const auto &row : cases) {
        const QString from = QString::fromLatin1(row.from), to = QString::fromLatin1(row.to);
        // Both checks must agree for a row, because a reversed range marks the first and the last
        // field together.
        EXPECT_EQ(JournalBounds::firstCodeInvalid(from, to), row.refused) << row.from << " " << row.to;
        EXPECT_EQ(JournalBounds::lastCodeInvalid(from, to), row.refused) << row.from << " " << row.to;
    }
}

// Hosts a view in a real window over the scripted server. A test queues an answer, starts the
// action, waits for the request or the end of loading, then reads what was sent and what was
// shown.
class HomeBatchViewsTest : public test::ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // A fixed locale keeps dates and figures the same on machines with other settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        layout = new QVBoxLayout(window.get());
    }
    void TearDown() override
    {
        // The window goes first, together with the views in it, and pending events are run before
        // the base fixture is taken down.
        window.reset();
        QApplication::processEvents();
        // The picker is static and outlives a test. One test gives it a lambda that refers to
        // local variables, so it must be cleared here.
        SaleImportView::setFilePicker({});
        ApiTestFixture::TearDown();
    }
    // Puts the view in the window, whose layout makes it a child, so the window deletes it. The
    // returned pointer is the one passed in and is valid until TearDown. Showing and activating
    // the window lets dialogs and focus work as for a user.
    template<class T>
    T *host(T *view)
    {
        layout->addWidget(view);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return view;
    }
    // A message dialog over the window showing `text`.
    bool shows(const QString &text) const
    {
        // Looks at the topmost layer alone, so a dialog covered by another one is not found.
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        if (!layer)
            return false;
        // A part of the label's text is enough, which leaves room for other words around it.
        for (QLabel *label : layer->findChildren<QLabel *>())
            if (label->text().contains(text))
                return true;
        return false;
    }
    // The uploads, without the look-ups the settings fields make.
    QList<test::RecordedRequest> uploads() const
    {
        // The requests are copied in the order they arrived, so the position in this list is the
        // index that field expects.
        QList<test::RecordedRequest> found;
        for (const auto &request : server.requests())
            if (request.path.startsWith(QStringLiteral("/DataManagement/")))
                found.append(request);
        return found;
    }
    // The import screen, shown and settled, whose picker gives a file at once.
    SaleImportView *importViewPickingAFile()
    {
        // A ready future stands for a user who has already chosen. The server's answers are
        // scripted, so two bytes do for the contents.
        SaleImportView::setFilePicker([](QWidget *) {
            return QtFuture::makeReadyFuture(
                std::optional<FileHandle>(FileHandle::fromBytes("orders.xlsx", "PK")));
        });
        auto *view = host(new SaleImportView);
        settleImportView();
        return view;
    }
    // The segment field reads its list once; its answer is not the test's.
    void settleImportView()
    {
        // Waits until the look-up has arrived and the answers sent have caught up with the
        // requests, so it is no longer under way when a test queues its own answer. A failed
        // ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(waitUntil([this] {
            for (const auto &request : server.requests())
                if (request.path.startsWith(QStringLiteral("/ValueList/")))
                    return server.answersSent() >= int(server.requests().size());
            return false;
        }));
    }
    QJsonObject lastBody() const
    {
        // Needs at least one request. A body that is not a JSON object gives an empty object, in
        // which the expected keys are then missing.
        return QJsonDocument::fromJson(server.requests().last().body).object();
    }
    // The text field `name` of the multipart body of request `index`.
    QString field(int index, const char *name) const
    {
        const QByteArray body = uploads().at(index).body;
        // The quotes belong to the marker, so a field whose name merely begins with the same
        // letters does not match.
        const QByteArray marker = "name=\"" + QByteArray(name) + "\"";
        const int at = body.indexOf(marker);
        // The marker text tells a missing field from one that was sent empty.
        if (at < 0)
            return QStringLiteral("<none>");
        // A blank line ends the headers of a part, and the 4 skips its two line breaks. The value
        // is read up to the next line break, so this suits values of one line.
        const int start = body.indexOf("\r\n\r\n", at) + 4;
        return QString::fromUtf8(body.mid(start, body.indexOf("\r\n", start) - start));
    }

    // Owns the hosted views through its layout.
    std::unique_ptr<QWidget> window;
    QVBoxLayout *layout = nullptr;
};

TEST_F(HomeBatchViewsTest, TheSalesJournalSendsItsBoundsAndANotifiedFailureLeavesTheFormAsItWas)
{
    // The open end of the journal depends on the time, so the clock is held for the whole test.
    const ScopedClientClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 30)));
    auto *view = host(new SaleJournalView);
    // The answer is queued before the request that will take it. A failure keeps the test to the
    // request and its notification, with no document to preview.
    server.enqueueJson(500, R"({"response":null,"error":{"error":{"errorCode":"X","errorMessage":"journal failed","errorDescription":"journal failed","errorDebugMessage":""},"errorCause":{"errorCode":"X","errorMessage":"journal failed","errorDescription":"journal failed","errorDebugMessage":""},"errorDebugMessage":""}})");
    view->printJournal();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/Print/Sale/Journal"));
    const QJsonObject body = lastBody();
    // QJsonObject gives its keys sorted, so the expected list is alphabetical whatever the order
    // of writing.
    EXPECT_EQ(body.keys(),
              (QStringList{"customerCodeFrom", "customerCodeTo", "dateFrom", "dateTo", "exported"}));
    EXPECT_TRUE(body["dateFrom"].toString().startsWith("0001-01-01T00:00:00"));
    // 3650 days after 31 December 2026 is three days short of ten calendar years, because of the
    // leap days in 2028, 2032 and 2036.
    EXPECT_TRUE(body["dateTo"].toString().startsWith("2036-12-28")) << "ten years on";
    EXPECT_EQ(body["customerCodeFrom"].toString(), QStringLiteral("0"));
    EXPECT_EQ(body["customerCodeTo"].toString(), QStringLiteral("zzzzzzzzzzzzzzz"));
    // The unset choice is sent as an explicit null; the key list above has shown that the key is
    // there.
    EXPECT_TRUE(body["exported"].isNull());
    // The request arriving is not the end of the call. The layers are checked after the
    // notification, when the failure has been handled.
    ASSERT_TRUE(waitUntil([&] { return spy.notifications.size() == 1; }));
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr) << "no preview, the loader closed";

    // Reversed codes: marked, nothing sent.
    view->codeFromField()->setText(QStringLiteral("F100"));
    view->codeToField()->setText(QStringLiteral("F050"));
    view->printJournal();
    // Lets events already posted run before the requests are counted.
    QApplication::processEvents();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(view->codeFromField()->hasError());
    EXPECT_TRUE(view->codeToField()->hasError());
    // The fields are marked as wrong without a message of their own.
    EXPECT_TRUE(view->codeFromField()->errorText().isEmpty());

    // A valid range with a start, "No", and an end before the start dropped.
    view->codeToField()->setText(QStringLiteral("F100"));
    view->setDateFrom(QDate(2026, 12, 1));
    // The start has to be set first: the end of 30 November is dropped because it lies before 1
    // December.
    view->setDateTo(QDate(2026, 11, 30));
    EXPECT_FALSE(view->bounds().dateTo.has_value());
    view->setExported(false);
    server.enqueueJson(500, R"({"response":null,"error":{"error":{"errorCode":"X","errorMessage":"again","errorDescription":"again","errorDebugMessage":""},"errorCause":{"errorCode":"X","errorMessage":"again","errorDescription":"again","errorDebugMessage":""},"errorDebugMessage":""}})");
    view->printJournal();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    const QJsonObject second = lastBody();
    EXPECT_TRUE(second["dateFrom"].toString().startsWith("2026-12-01T00:00:00"))
        << second["dateFrom"].toString().toStdString();
    // The dropped end must not reappear in the request; the open bound is sent in its place.
    EXPECT_FALSE(second["dateTo"].toString().startsWith("2026-11-30"));
    EXPECT_EQ(second["customerCodeFrom"].toString(), QStringLiteral("F100"));
    EXPECT_EQ(second["customerCodeTo"].toString(), QStringLiteral("F100"));
    // "No" goes as false, unlike the null of the first request.
    EXPECT_EQ(second["exported"], QJsonValue(false));
    // Waiting for the second notification lets the call finish before the window is destroyed.
    ASSERT_TRUE(waitUntil([&] { return spy.notifications.size() == 2; }));
}

// The purchase side follows the same rules for bounds, with supplierCode keys and its own path.
TEST_F(HomeBatchViewsTest, ThePurchaseJournalSendsSupplierCodes)
{
    auto *view = host(new ArrivalJournalView);
    // Spaces alone count as no code, so the start is sent as "0" while the end goes as typed.
    view->codeFromField()->setText(QStringLiteral("   "));
    view->codeToField()->setText(QStringLiteral("F9"));
    view->setExported(true);
    server.enqueueJson(500, R"({"response":null,"error":{"error":{"errorCode":"X","errorMessage":"no","errorDescription":"no","errorDebugMessage":""},"errorCause":{"errorCode":"X","errorMessage":"no","errorDescription":"no","errorDebugMessage":""},"errorDebugMessage":""}})");
    view->printJournal();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/Print/Arrival/Journal"));
    const QJsonObject body = lastBody();
    EXPECT_EQ(body["supplierCodeFrom"].toString(), QStringLiteral("0"));
    EXPECT_EQ(body["supplierCodeTo"].toString(), QStringLiteral("F9"));
    EXPECT_EQ(body["exported"], QJsonValue(true));
}

TEST_F(HomeBatchViewsTest, OrderImportTellsTheUserWhatEachAnswerMeans)
{
    // Shared with the picker by reference, so one picker serves the cancelled run and the later
    // ones.
    int picks = 0;
    bool cancel = true;
    SaleImportView::setFilePicker([&](QWidget *) {
        ++picks;
        return QtFuture::makeReadyFuture(
            cancel ? std::optional<FileHandle>()
                   : std::optional<FileHandle>(FileHandle::fromBytes("orders.xlsx", "PK-bytes")));
    });
    auto *view = host(new SaleImportView);
    settleImportView();
    EXPECT_EQ(view->importButton()->text(), QStringLiteral("Importer"));

    // Cancelled at the picker: nothing sent, nothing said.
    view->importData();
    // Both conditions are needed: the count shows that the picker was reached, and the loading
    // flag shows that the run has ended. The flag alone could be false before the start.
    ASSERT_TRUE(waitUntil([&] { return picks == 1 && !view->isLoading(); }));
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);

    // Nothing chosen: every identifier goes as "0".
    cancel = false;
    // A response of false and one of null both mean that nothing was imported, and the user reads
    // the same sentence. An error answer has no sentence here because the request frame reports
    // it.
    const struct
    {
        const char *answer;
        int status;
        const char *told; // none: the error dialog of the request frame
    } answers[] = {
        {R"({"response":true})", 200, "Import successful."},
        {R"({"response":false})", 200, "No order was imported."},
        {R"({"response":null})", 200, "No order was imported."},
        {R"({"response":null,"error":{"error":{"errorCode":"IMPORT_FORMAT_UNKNOWN","errorMessage":"unknown","errorDescription":"unknown","errorDebugMessage":""},"errorCause":{"errorCode":"IMPORT_FORMAT_UNKNOWN","errorMessage":"unknown","errorDescription":"unknown","errorDebugMessage":""},"errorDebugMessage":""}})",
         400,
         nullptr},
    };
    for (const auto &row : answers) {
        SCOPED_TRACE(row.answer);
        // Uploads and dialogs add up over the rows, so the counts are taken first. The old upload
        // count is also the index of the upload about to be made.
        const int sent = int(uploads().size());
        const int dialogs = int(spy.dialogs.size());
        // The delay keeps the request open while the second press and the locked state are
        // checked.
        server.enqueueJson(row.status, row.answer, std::chrono::milliseconds(50));
        view->importData();
        view->importData(); // a second press while it runs starts nothing
        EXPECT_TRUE(view->isLoading());
        EXPECT_FALSE(view->importButton()->isEnabled());
        EXPECT_TRUE(view->configView()->isReadOnly());
        ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
        // Two presses must have led to one upload.
        ASSERT_EQ(uploads().size(), sent + 1);
        EXPECT_EQ(uploads().last().path, QStringLiteral("/DataManagement/Import/Sales/FromFile"));
        EXPECT_EQ(field(sent, "Format"), QStringLiteral("QTR-MARVELIN"));
        for (const char *name : {"CustomerId", "SupplierId", "SegmentId"})
            EXPECT_EQ(field(sent, name), QStringLiteral("0")) << name;
        EXPECT_EQ(field(sent, "SearchBySupplierReference"), QStringLiteral("false"));
        if (row.told) {
            ASSERT_TRUE(waitUntil([&] { return shows(QString::fromLatin1(row.told)); }));
            // The second and third answers show the same text, so a dialog left open would satisfy
            // the next round too early.
            DialogHelper::close(ModalLayer::topLayer(window.get())->box());
            ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) == nullptr; }));
        } else {
            // The error reaches the recording spy instead of a layer over the window, which is why
            // no top layer is expected below.
            EXPECT_EQ(spy.dialogs.size(), dialogs + 1);
            QApplication::processEvents();
            EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr) << "nothing more than the error";
        }
        EXPECT_TRUE(view->importButton()->isEnabled());
        EXPECT_FALSE(view->configView()->isReadOnly());
    }
}

// Turning the search off hides the supplier field but does not clear it, and the upload must carry
// both facts.
TEST_F(HomeBatchViewsTest, ASupplierChosenBeforeTheSearchWasTurnedOffIsStillSent)
{
    SaleImportView *view = importViewPickingAFile();
    Supplier supplier;
    supplier.id = 5;
    supplier.code = QStringLiteral("F5");
    // The order matters: the supplier is chosen while the search is on, then the search is turned
    // off.
    view->configView()->setSearchBySupplierReference(true);
    view->configView()->setSupplier(supplier);
    view->configView()->setSearchBySupplierReference(false);
    EXPECT_FALSE(view->configView()->supplierField()->isVisible());
    // The check itself succeeded with status 200 and reports one faulty row, so this takes the
    // result path and not the error path.
    server.enqueueJson(200, R"({"response":{"isValid":false,"committed":false,"errors":[{"sheet":"Commandes","row":5,"entityCode":"CMD-B","field":"Article","errorCode":"UNKNOWN_PRODUCT","message":"No product answers to \"X9\"."}],"wouldCreate":3,"wouldUpdate":0,"valueListItemsCreated":0}})");
    view->simulateData();
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 1 && !view->isLoading(); }));
    // A simulation goes to the Validate path; Import is the one that writes.
    EXPECT_EQ(uploads()[0].path, QStringLiteral("/DataManagement/Validate/Sales/FromFile"));
    EXPECT_EQ(field(0, "SupplierId"), QStringLiteral("5"));
    EXPECT_EQ(field(0, "SearchBySupplierReference"), QStringLiteral("false"));
    ASSERT_EQ(view->errorRowTexts().size(), 1);
    // The row number of the answer is shown to the user with the server's message.
    EXPECT_TRUE(view->errorRowTexts()[0].contains(QStringLiteral("ligne 5")));
    EXPECT_TRUE(view->errorRowTexts()[0].contains(QStringLiteral("No product answers to \"X9\".")));
    // The headline says that nothing was imported, though the answer counts 3 orders that would be
    // created.
    EXPECT_TRUE(view->simulationHeadline().contains(QStringLiteral("rien n'a été importé")));
}

// A simulation answered without its result checked nothing: the clerk is told
// so in a dialog, and the screen is usable again.
TEST_F(HomeBatchViewsTest, ASimulationAnsweredWithoutItsResultSaysTheCheckDidNotRun)
{
    SaleImportView *view = importViewPickingAFile();
    // The status is a success but there is no result to show, which must not pass for a simulation
    // without errors.
    server.enqueueJson(200, R"({"response":null})");
    view->simulateData();
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 1 && !view->isLoading(); }));
    // The dialog may appear after loading has ended, so it is waited for separately.
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("The simulation did not run")); }));
    // No result is kept, so the screen cannot present an old or empty one as the outcome.
    EXPECT_FALSE(view->simulation().has_value());
    EXPECT_TRUE(view->importButton()->isEnabled());
}

} // namespace
} // namespace zavo
