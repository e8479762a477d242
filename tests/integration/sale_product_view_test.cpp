// The standard line view of the sale editor against the local server: lines
// entered by keys and saved with F10, a saved line edited in place, and the
// line save under every kind of failure the server or the network can give.
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/line_editing/line_field.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/change_answer.h"
#include "hosted_app_fixture.h"
#include "integration_fixture.h"
#include "list_rows.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_lot_resolution.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/product/product_list_modal.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_move_detail_page.h"
#include "theme/components/zavo_elevated_button.h"
#include "sale_document_context.h"
#include "services/sale/sale_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace line_view {

using namespace std::chrono_literals;

// What the request frame made the user see.
struct Reactions
{
    int sessionExpired = 0;
    int maintenance = 0;
    int notifications = 0;
    int dialogs = 0;
    QString lastMessage;

    int total() const { return sessionExpired + maintenance + notifications + dialogs; }
};

class SaleProductViewTest : public SignedInServerTest
{
protected:
    void SetUp() override
    {
        SignedInServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installReactions();
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                requests << QString::fromLatin1(verb) + u' ' + uri.path();
            });
        openSaleDocumentOf(notifier, kBistro);
        SaleDocumentCallbacks callbacks;
        callbacks.reload = [this] {
            ++reloads;
            return SaleService::getSale(notifier.headerId())
                .then(&window, [this](const ZavoResponseDTO<SaleHeader> &reply) {
                    if (reply.response)
                        notifier.updateBaseObject(*reply.response);
                });
        };
        view = new SaleProductView(notifier, callbacks, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(1400, 900);
        window.show();
        for (LineField *field : view->fields().all())
            QObject::connect(field, &LineField::focusRequested, &window, [this, field] {
                focusAsked = field;
            });
        ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->isInitialized(); }, 10s));
    }

    void TearDown() override
    {
        ApiHelpers::setRequestListener({});
        ApiHelpers::setTimeoutScale(1.0);
        ApiHelpers::init(ZavoConfig::instance(), nullptr, nullptr, nullptr, nullptr);
        SignedInServerTest::TearDown();
    }

    void installReactions()
    {
        ApiHelpers::init(
            ZavoConfig::instance(),
            [this](QWidget *) {
                ++reactions.sessionExpired;
                return QtFuture::makeReadyFuture();
            },
            [this](QWidget *, const ZavoError &error, const ZavoError &) {
                ++reactions.dialogs;
                reactions.lastMessage = error.errorMessage;
            },
            [this](QWidget *, const ZavoError &error, const ZavoError &) {
                ++reactions.notifications;
                reactions.lastMessage = error.errorMessage;
            },
            [this](QWidget *) {
                ++reactions.maintenance;
                return QtFuture::makeReadyFuture();
            });
    }

    QList<SaleDetail> serverLines()
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = notifier.headerId();
        filter.sortBy = {{"position", "ASC"}, {"id", "ASC"}};
        return answerOf(awaited(SaleService::getSaleDetails(filter))).dataList;
    }

    // The panel's code input: the code typed, then Enter.
    void enterCode(const QString &code)
    {
        QFuture<bool> taken = view->panel()->inputs().onCodeSelection(code);
        ASSERT_TRUE(zavo::test::waitFor(taken, 10s));
        ASSERT_TRUE(taken.result()) << code.toStdString();
        QCoreApplication::processEvents();
    }

    void press(int key)
    {
        QTest::keyClick(view, Qt::Key(key));
        ASSERT_TRUE(zavo::test::waitUntil([this] { return !view->isSaving(); }, 10s));
        QCoreApplication::processEvents();
    }

    QStringList fieldTexts()
    {
        QStringList texts;
        for (LineField *field : view->fields().all())
            texts << field->text();
        return texts;
    }

    int rowsShown() const { return int(view->list()->items().size()); }

    void activate()
    {
        ASSERT_TRUE(zavo::test::activateWindow(window));
    }

    // The text input of the panel's field of that name.
    QLineEdit *panelInput(const char *name) const
    {
        auto *form = view->panel()->findChild<ZavoTextForm *>(QString::fromLatin1(name));
        return form ? static_cast<QLineEdit *>(form->lineEdit()) : nullptr;
    }

    QWidget window;
    SaleDetailChangeNotifier notifier;
    SaleProductView *view = nullptr;
    QStringList requests;
    Reactions reactions;
    int reloads = 0;
    LineField *focusAsked = nullptr;
};

// Five comment lines fill the page so that the third product starts the next one.
void addCommentLines(SaleDetailChangeNotifier &notifier, int count)
{
    SaleLineFields fields;
    for (int i = 0; i < count; ++i) {
        auto editor = SaleLineEditor::forNew(false, fields, notifier, false);
        editor->startComment(QStringLiteral("*note %1").arg(i + 1));
        QFuture<LineSaveResult> saved = editor->save();
        ASSERT_TRUE(zavo::test::waitFor(saved, 10s));
        ASSERT_NE(saved.result().status, LineSaveStatus::failed);
    }
}

TEST_F(SaleProductViewTest, LinesEnteredByKeysAreSavedAndTheListFollowsTheLastLine)
{
    addCommentLines(notifier, 4);
    ASSERT_FALSE(HasFatalFailure());
    QFuture<void> reloaded = view->reloadLines();
    ASSERT_TRUE(zavo::test::waitFor(reloaded, 10s));
    ASSERT_EQ(rowsShown(), 4);

    struct Entry
    {
        QString code;
        std::function<void(SaleLineEditor &)> quantities; // what the panel's inputs commit
        std::optional<QString> lot;
        int pageAfter;
        int rowsAfter;
    };
    const QList<Entry> entries = {
        {"CABI01", [](SaleLineEditor &e) { e.setTargetQuantity("2"); e.onWeightSubmitted("10,4"); },
         std::nullopt, 1, 5},
        {"FROM01", [](SaleLineEditor &e) { e.setTargetQuantity("3"); }, std::nullopt, 1, 6},
        {"SAUM01", [](SaleLineEditor &e) { e.setTargetQuantity("2"); }, QString("L2601-SAUM01"), 2, 1},
    };
    for (const Entry &entry : entries) {
        SCOPED_TRACE(entry.code.toStdString());
        requests.clear();
        const int reloadsBefore = reloads;
        enterCode(entry.code);
        ASSERT_NE(view->editor(), nullptr);
        EXPECT_TRUE(view->isModifying());
        EXPECT_EQ(view->editor()->detail().productCode, entry.code);
        EXPECT_TRUE(requests.contains("GET /Product/GetByCode"));
        zavo::test::processEventsFor(20ms);
        EXPECT_EQ(focusAsked, &view->fields().label1);

        if (entry.lot) {
            QFuture<bool> lot = resolveLotSelection(view, view->editor(), *entry.lot, false,
                                                    view->editor()->detail().warehouseId.value_or(0),
                                                    std::make_shared<SilentOverlay>());
            ASSERT_TRUE(zavo::test::waitFor(lot, 10s));
            EXPECT_TRUE(lot.result());
        }
        entry.quantities(*view->editor());

        requests.clear();
        press(Qt::Key_F10);
        EXPECT_TRUE(requests.contains("POST /Sale/Detail/New")) << requests.join(", ").toStdString();
        EXPECT_TRUE(requests.contains("POST /Sale/Detail/Search"));
        EXPECT_EQ(reloads, reloadsBefore + 1);
        EXPECT_EQ(view->editor(), nullptr); // back to new-line entry
        EXPECT_FALSE(view->isModifying());
        EXPECT_EQ(focusAsked, &view->fields().code);
        EXPECT_EQ(view->listController().getCurrentPage(), entry.pageAfter);
        EXPECT_EQ(rowsShown(), entry.rowsAfter);
        EXPECT_TRUE(view->fields().code.text().isEmpty());
    }

    const QList<SaleDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[4].productCode, "CABI01");
    EXPECT_NEAR(lines[4].weight.value_or(0), 10.4, 1e-9);
    EXPECT_EQ(lines[4].box, 2.0);
    EXPECT_EQ(lines[5].productCode, "FROM01");
    EXPECT_EQ(lines[5].unit, 18.0);
    EXPECT_EQ(lines[6].productCode, "SAUM01");
    EXPECT_EQ(lines[6].lotCode, "L2601-SAUM01");
    EXPECT_EQ(lines[6].box, 2.0);
}

TEST_F(SaleProductViewTest, ASavedLineIsEditedInPlaceAndTheNextRowFollows)
{
    for (const char *code : {"FROM01", "CABI01"}) {
        enterCode(code);
        view->editor()->setTargetQuantity("1");
        press(Qt::Key_F10);
    }
    ASSERT_EQ(rowsShown(), 2);

    // Up and Down walk the rows without opening them.
    press(Qt::Key_Down);
    EXPECT_EQ(view->currentRowIndex(), 0);
    press(Qt::Key_Down);
    ASSERT_EQ(view->currentRowIndex(), 1);
    ASSERT_NE(view->editor(), nullptr);
    EXPECT_EQ(view->editor()->detail().productCode, "CABI01");
    EXPECT_FALSE(view->isModifying());
    press(Qt::Key_Down); // nothing below the last row
    EXPECT_EQ(view->currentRowIndex(), 1);
    press(Qt::Key_Up);
    EXPECT_EQ(view->currentRowIndex(), 0);

    // The first row, opened with Enter and saved, moves on to the second.
    press(Qt::Key_Return);
    EXPECT_TRUE(view->isModifying());
    zavo::test::processEventsFor(20ms);
    EXPECT_EQ(focusAsked, &view->fields().label1);
    view->editor()->setTargetQuantity("4");
    requests.clear();
    const int reloadsBefore = reloads;
    press(Qt::Key_F10);
    EXPECT_TRUE(requests.contains("PUT /Sale/Detail/Update")) << requests.join(", ").toStdString();
    EXPECT_EQ(reloads, reloadsBefore + 1);
    EXPECT_EQ(view->currentRowIndex(), 1);
    ASSERT_NE(view->editor(), nullptr);
    EXPECT_EQ(view->editor()->detail().productCode, "CABI01");
    EXPECT_FALSE(view->isModifying());

    // The last row of the page, saved: back to the code.
    press(Qt::Key_Return);
    ASSERT_TRUE(view->isModifying());
    view->editor()->setTargetQuantity("3");
    press(Qt::Key_F10);
    EXPECT_EQ(view->editor(), nullptr);
    EXPECT_FALSE(view->isModifying());
    EXPECT_EQ(focusAsked, &view->fields().code);

    const QList<SaleDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].box, 4.0);
    EXPECT_EQ(lines[0].unit, 24.0);
    EXPECT_EQ(lines[1].box, 3.0);
}

TEST_F(SaleProductViewTest, AnEntryGivenUpWithCancelLeavesTheFocusInTheCode)
{
    activate();
    enterCode("FROM01");
    ASSERT_NE(view->editor(), nullptr);
    auto *cancel = view->panel()->findChild<QAbstractButton *>("saleLinePanelCancel");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->isEnabled());
    focusAsked = nullptr;
    QTest::mouseClick(cancel, Qt::LeftButton);
    zavo::test::processEventsFor(20ms);
    EXPECT_EQ(view->editor(), nullptr);
    EXPECT_EQ(focusAsked, &view->fields().code);
    EXPECT_TRUE(zavo::test::waitUntil([this] { return panelInput("saleLinePanelCode")->hasFocus(); }, 2s))
        << "the focus is in " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
}

// A code whose look-up fails, or whose tariff line or last sold price cannot
// be read, is not an unknown one nor one outside the tariff nor one never
// sold: it stays typed, the failure is told, no product list and no line
// open, and Enter asks again.
TEST_F(SaleProductViewTest, ACodeWhoseLookUpFailsStaysTypedAndEnterAsksAgain)
{
    activate();
    QLineEdit *code = panelInput("saleLinePanelCode");
    ASSERT_NE(code, nullptr);
    code->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(code, QStringLiteral("FROM01"));
    notifier.useLastEnteredPrice = true; // the product lies outside the customer's tariff
    const auto productList = [this] { return window.findChild<ProductListModal *>(); };
    for (const char *route : {"/Product/GetByCode", "/Tariff/TariffProduct/GetByProductId", "/Sale/Detail/LastPrice"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            reactions = {};
            QTest::keyClick(code, Qt::Key_Return);
            ASSERT_TRUE(zavo::test::waitUntil([this] { return reactions.total() > 0 && !view->isSaving(); }, 10s))
                << "the failure is told";
            zavo::test::processEventsFor(50ms);
            EXPECT_EQ(code->text().toStdString(), "FROM01") << "the typed code stays";
            EXPECT_EQ(view->editor(), nullptr) << "no line without its reads";
            EXPECT_EQ(productList(), nullptr) << "no product list opens over an unread code";
            deleteFaults();
        }
    }
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->editor() && !view->isSaving(); }, 10s));
    EXPECT_EQ(view->editor()->detail().productCode, "FROM01");
    EXPECT_EQ(productList(), nullptr);
}

// A user who types a line by rhythm (code, four Enters, the quantity, Enter)
// gets the same line whether the product is kept by lot or not: the lot stop
// of the one is the other's Enter held on its empty quantity, and the price
// the product came with is never overwritten by the quantity.
TEST_F(SaleProductViewTest, TheSameTypedRhythmGivesTheSameQuantityForALotAndAPlainProduct)
{
    activate();
    struct Case
    {
        const char *code;
        bool lotManaged;
    };
    for (const Case &c : {Case{"CABI01", true}, Case{"FRUI01", false}}) {
        SCOPED_TRACE(c.code);
        QLineEdit *code = panelInput("saleLinePanelCode");
        code->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(code, QString::fromLatin1(c.code));
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_TRUE(zavo::test::waitUntil(
            [this] { return view->editor() && panelInput("saleLinePanelLabel1")->hasFocus(); }, 10s));
        ASSERT_EQ(view->editor()->detail().detailExtension.value_or(SaleDetailExtension()).batchManagement,
                  c.lotManaged);
        const double price = view->editor()->detail().priceEntry.value_or(0);
        for (int enter = 0; enter < 4; ++enter) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            zavo::test::processEventsFor(20ms);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        zavo::test::processEventsFor(20ms);
        EXPECT_EQ(view->editor()->detail().box, std::optional<double>(2.0));
        EXPECT_EQ(view->editor()->detail().priceEntry.value_or(0), price) << "the price stays the product's";
        EXPECT_EQ(QApplication::focusWidget(), panelInput("saleLinePanelPriceEntry"))
            << "the quantity taken, Enter goes on to the price";
        view->panel()->inputs().onCancel();
        zavo::test::processEventsFor(20ms);
    }
}

TEST_F(SaleProductViewTest, TheKeysWalkOnePageAtATimeAndAConfirmedLineStaysClosed)
{
    // An empty document: the first focus goes to the code.
    view->focusEntry();
    zavo::test::processEventsFor(50ms);
    EXPECT_EQ(focusAsked, &view->fields().code);
    press(Qt::Key_Down);
    EXPECT_EQ(view->editor(), nullptr);

    // A comment line needs no server until it is saved.
    requests.clear();
    enterCode("  *Livraison avant 8h ");
    EXPECT_TRUE(requests.isEmpty()) << requests.join(", ").toStdString();
    ASSERT_NE(view->editor(), nullptr);
    EXPECT_TRUE(view->editor()->isComment());
    EXPECT_EQ(view->editor()->detail().productCode, "*Livraison avant 8h");
    press(Qt::Key_F10);
    EXPECT_EQ(view->editor(), nullptr);

    addCommentLines(notifier, 7); // 8 lines: a full page and two on the next
    ASSERT_FALSE(HasFatalFailure());
    QFuture<void> reloaded = view->reloadLines();
    ASSERT_TRUE(zavo::test::waitFor(reloaded, 10s));
    press(Qt::Key_Up); // no row yet: the first
    EXPECT_EQ(view->currentRowIndex(), 0);
    press(Qt::Key_Up); // nothing above the first row
    EXPECT_EQ(view->currentRowIndex(), 0);
    for (int i = 0; i < 7; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(view->currentRowIndex(), SaleProductView::kPageSize - 1);

    auto pageTurned = [this](int page) {
        return zavo::test::waitUntil([this, page] {
            return view->listController().getCurrentPage() == page && !view->list()->isLoading()
                   && view->currentRowIndex() == 0;
        }, 10s);
    };
    press(Qt::Key_PageDown);
    EXPECT_TRUE(pageTurned(2));
    EXPECT_EQ(rowsShown(), 2);
    view->keyboardSelect(1);
    press(Qt::Key_PageDown); // the last page: its first row again
    EXPECT_TRUE(pageTurned(2));
    press(Qt::Key_Left);
    EXPECT_TRUE(pageTurned(1));

    // A confirmed line is not opened outside confirmation mode.
    const SaleDetail first = serverLines().value(0);
    const SaleDetail confirmed = answerOf(
        awaited(SaleService::updateSaleDetail(UpdateSaleDetail::fromDetail(first, "C", "UNIT"))));
    ASSERT_EQ(confirmed.status, "C");
    reloaded = view->reloadLines();
    ASSERT_TRUE(zavo::test::waitFor(reloaded, 10s));
    ASSERT_FALSE(view->confirmationMode());
    view->keyboardSelect(0);
    press(Qt::Key_Return);
    EXPECT_FALSE(view->isModifying());
    view->toggleConfirmationMode();
    ASSERT_EQ(view->currentRowIndex(), 0);
    ASSERT_NE(view->editor(), nullptr);
    EXPECT_TRUE(view->editor()->confirmationMode());
    press(Qt::Key_Return);
    EXPECT_TRUE(view->isModifying());
}

// The grid shows fewer rows than a page holds (four at 1920×1080): Down and
// Up keep the selected line in view, the grid scrolling with it.
TEST_F(SaleProductViewTest, UpAndDownKeepTheSelectedLineInView)
{
    addCommentLines(notifier, SaleProductView::kPageSize);
    ASSERT_FALSE(HasFatalFailure());
    window.resize(1400, 520);
    QFuture<void> reloaded = view->reloadLines();
    ASSERT_TRUE(zavo::test::waitFor(reloaded, 10s));
    ZavoDataListView *grid = view->list()->table();
    ASSERT_TRUE(zavo::test::waitUntil([&] { return rowsShown() == SaleProductView::kPageSize; }, 10s));
    const int rowHeight = grid->rowHeight(0);
    ASSERT_LT(grid->viewport()->height(), SaleProductView::kPageSize * rowHeight)
        << "the grid must be shorter than its page for the walk to mean something";
    const auto selectedInView = [&] {
        const int row = view->list()->model()->displayRowOfItem(*view->currentRowIndex());
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        return grid->viewport()->rect().contains(rect.topLeft())
               && grid->viewport()->rect().contains(rect.bottomLeft());
    };
    view->focusEntry();
    press(Qt::Key_Down);
    for (int step = 1; step < SaleProductView::kPageSize; ++step) {
        press(Qt::Key_Down);
        ASSERT_EQ(view->currentRowIndex(), step);
        EXPECT_TRUE(selectedInView()) << "Down to line " << step + 1;
    }
    for (int step = SaleProductView::kPageSize - 2; step >= 0; --step) {
        press(Qt::Key_Up);
        ASSERT_EQ(view->currentRowIndex(), step);
        EXPECT_TRUE(selectedInView()) << "Up to line " << step + 1;
    }
}

// Each failure of a line save, for a new line and for a saved one: what was
// entered stays on screen, one message is shown, the document is not re-read
// and the server keeps nothing of the attempt; once the failure is gone the
// same F10 saves the line.
struct SaveFault
{
    const char *name;
    std::function<void(SaleProductViewTest &, const QString &path)> arm;
    std::function<void(SaleProductViewTest &)> disarm;
    int Reactions::*reaction;
    QString message; // the server's text when the server answered
};

class SaleProductViewFaultTest : public SaleProductViewTest
{
public:
    // Until cleared: the network stack sends a request again, once, when its
    // connection was closed under it.
    void fault(const QString &path, const QByteArray &rest)
    {
        admin("/_Test/Fault", "{\"path\": \"" + path.toUtf8() + "\", " + rest + "}");
    }
    void maintenance(bool on)
    {
        admin("/_Test/Maintenance", on ? R"({"enabled": true})" : R"({"enabled": false})");
    }
    int notMadeNotices() { return notMadeNoticesOver(&window); }
    // One box of CABI01 entered and saved with F10.
    void saveOneLine()
    {
        enterCode("CABI01");
        view->editor()->setTargetQuantity("1");
        press(Qt::Key_F10);
        ASSERT_EQ(rowsShown(), 1);
    }
    QList<qint64> serverOrder()
    {
        QList<qint64> ids;
        for (const SaleDetail &line : serverLines())
            ids << line.id;
        return ids;
    }
    QString token;
};

const QList<SaveFault> &saveFaults()
{
    using T = SaleProductViewFaultTest;
    auto none = [](SaleProductViewTest &) {};
    static const QList<SaveFault> faults = {
        {"time-out",
         [](SaleProductViewTest &t, const QString &path) {
             ApiHelpers::setTimeoutScale(0.1); // 1.5 s instead of 15
             static_cast<T &>(t).fault(path, R"("delayMs": 3500, "status": 504)");
         },
         [](SaleProductViewTest &) { ApiHelpers::setTimeoutScale(1.0); },
         &Reactions::notifications, {}},
        {"500",
         [](SaleProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("status": 500)");
         },
         none, &Reactions::notifications, "Injected failure."},
        {"HTML body",
         [](SaleProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("status": 502, "body": "<html><body>Bad gateway</body></html>")");
         },
         none, &Reactions::notifications, {}},
        {"maintenance",
         [](SaleProductViewTest &t, const QString &) { static_cast<T &>(t).maintenance(true); },
         [](SaleProductViewTest &t) { static_cast<T &>(t).maintenance(false); },
         &Reactions::maintenance, {}},
        {"expired session",
         [](SaleProductViewTest &t, const QString &) {
             static_cast<T &>(t).token = ZavoConfig::instance().zavoTokenValue;
             ZavoConfig::setInstance(
                 ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, QString("expired")));
         },
         [](SaleProductViewTest &t) {
             ZavoConfig::setInstance(ZavoConfig::instance().copyWith(
                 std::nullopt, std::nullopt, static_cast<T &>(t).token));
         },
         &Reactions::sessionExpired, {}},
        {"closed connection",
         [](SaleProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("closeConnection": true)");
         },
         none, &Reactions::notifications, {}},
    };
    return faults;
}

TEST_F(SaleProductViewFaultTest, ARefusedNewLineStaysOnScreenAndIsSavedOnceTheFaultIsGone)
{
    for (const SaveFault &fault : saveFaults()) {
        SCOPED_TRACE(fault.name);
        const int linesBefore = int(serverLines().size());
        enterCode("CABI01");
        view->editor()->setTargetQuantity("2");
        const QStringList entered = fieldTexts();
        const int reloadsBefore = reloads;
        reactions = {};

        fault.arm(*this, "/Sale/Detail/New");
        press(Qt::Key_F10);
        fault.disarm(*this);
        deleteFaults();

        EXPECT_EQ(reactions.total(), 1);
        EXPECT_EQ(reactions.*fault.reaction, 1);
        if (!fault.message.isEmpty()) {
            EXPECT_EQ(reactions.lastMessage, fault.message);
        }
        ASSERT_NE(view->editor(), nullptr);
        EXPECT_TRUE(view->isModifying());
        EXPECT_EQ(view->editor()->detail().id, 0);
        EXPECT_EQ(fieldTexts(), entered);
        EXPECT_EQ(reloads, reloadsBefore); // the document is not re-read
        EXPECT_EQ(int(serverLines().size()), linesBefore);

        press(Qt::Key_F10);
        EXPECT_EQ(reloads, reloadsBefore + 1);
        EXPECT_EQ(view->editor(), nullptr);
        EXPECT_EQ(int(serverLines().size()), linesBefore + 1);
    }
}

TEST_F(SaleProductViewFaultTest, ARefusedUpdateKeepsTheEditsAndTheServerKeepsTheLine)
{
    ASSERT_NO_FATAL_FAILURE(saveOneLine());
    int boxes = 1;
    for (const SaveFault &fault : saveFaults()) {
        SCOPED_TRACE(fault.name);
        press(Qt::Key_Down);
        ASSERT_EQ(view->currentRowIndex(), 0);
        press(Qt::Key_Return);
        ASSERT_TRUE(view->isModifying());
        view->editor()->setTargetQuantity(QString::number(boxes + 1));
        const QStringList entered = fieldTexts();
        const int reloadsBefore = reloads;
        reactions = {};

        fault.arm(*this, "/Sale/Detail/Update");
        press(Qt::Key_F10);
        fault.disarm(*this);
        deleteFaults();

        EXPECT_EQ(reactions.total(), 1);
        EXPECT_EQ(reactions.*fault.reaction, 1);
        ASSERT_NE(view->editor(), nullptr);
        EXPECT_TRUE(view->isModifying());
        EXPECT_EQ(fieldTexts(), entered);
        EXPECT_EQ(reloads, reloadsBefore);
        EXPECT_EQ(serverLines().value(0).box, double(boxes));

        press(Qt::Key_F10);
        ++boxes;
        EXPECT_EQ(reloads, reloadsBefore + 1);
        EXPECT_FALSE(view->isModifying());
        EXPECT_EQ(serverLines().value(0).box, double(boxes));
    }
}

// A deletion or a reset of the line answered false, or without the line, did
// nothing: one notice says so and the server keeps the line.
TEST_F(SaleProductViewFaultTest, ALineDeletionOrResetTheServerDoesNotMakeIsTold)
{
    const auto keptToasts = keepToastsUp();
    ASSERT_NO_FATAL_FAILURE(saveOneLine());
    struct Case
    {
        const char *route;
        const char *answer;
        bool reset;
    };
    for (const Case &unmade : {Case{"/Sale/Detail/Delete", "false", false},
                               Case{"/Sale/Detail/Delete", "null", false},
                               Case{"/Sale/Detail/Reset", "null", true}}) {
        SCOPED_TRACE(std::string(unmade.route) + " " + unmade.answer);
        if (!view->isModifying()) {
            press(Qt::Key_Down);
            press(Qt::Key_Return);
        }
        ASSERT_TRUE(view->isModifying()) << (view->currentRowIndex() ? *view->currentRowIndex() : -1);
        reactions = {};
        const int before = notMadeNotices();
        fault(unmade.route,
              QByteArray(R"("status": 200, "count": 1, "body": "{\"response\":)") + unmade.answer + "}\"");
        QFuture<void> done = unmade.reset ? view->resetCurrentLine() : view->deleteCurrentLine();
        ASSERT_TRUE(zavo::test::waitUntil([&] {
            if (auto *yes = window.findChild<QPushButton *>("zavoDialogFilledButton"); yes && yes->isVisible())
                yes->click();
            return done.isFinished();
        }, 10s));
        deleteFaults();
        EXPECT_EQ(notMadeNotices(), before + 1);
        EXPECT_EQ(reactions.total(), 0);
        EXPECT_EQ(serverLines().size(), 1);
        EXPECT_EQ(serverLines().value(0).box, 1.0);
    }
}

// A line dragged by its handle above the one before it, answered without the
// line: the notice says the server did not move it, and it keeps its place on
// the server and in the list. Answered with the line, the same drag moves it.
TEST_F(SaleProductViewFaultTest, ALineMoveTheServerDoesNotMakeIsToldAndTheLineKeepsItsPlace)
{
    const auto keptToasts = keepToastsUp();
    addCommentLines(notifier, 2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(zavo::test::waitFor(view->reloadLines(), 10s));
    ASSERT_EQ(rowsShown(), 2);
    expectUnmadeMoveToldThenMoveMade<SaleDetail>(
        view->list(),
        [this] { fault("/Sale/Detail/UpdatePosition", R"("status": 200, "count": 1, "body": "{\"response\":null}")"); },
        [this] { return serverOrder(); },
        [this] { return notMadeNotices(); });
    deleteFaults();
}

// The line shown moves by Control+arrows as by its handle, through the same
// call and the same telling of a move the server does not make.
TEST_F(SaleProductViewFaultTest, ALineMovedByTheKeysIsStoredInItsNewPlaceAndAnUnmadeMoveIsTold)
{
    const auto keptToasts = keepToastsUp();
    addCommentLines(notifier, 3);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(zavo::test::waitFor(view->reloadLines(), 10s));
    ASSERT_EQ(rowsShown(), 3);
    ASSERT_NO_FATAL_FAILURE(activate());
    view->setFocus();
    expectLineMovedByKeys<SaleDetail>(
        window,
        view->list(),
        [this] { fault("/Sale/Detail/UpdatePosition", R"("status": 200, "count": 1, "body": "{\"response\":null}")"); },
        [this] { return serverOrder(); },
        [this] { return notMadeNotices(); },
        [this] { return view->editor() ? std::optional(view->editor()->detail().id) : std::nullopt; });
    deleteFaults();
}

// A total back-order on a line resets the line first: that reset answered
// without the line is told, and the line is left as stored.
TEST_F(SaleProductViewFaultTest, ATotalBackOrderWhoseResetTheServerDoesNotMakeIsTold)
{
    const auto keptToasts = keepToastsUp();
    ASSERT_NO_FATAL_FAILURE(saveOneLine());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(view->isModifying());
    SaleRemainder remainder;
    remainder.action = QStringLiteral("CREATE");
    remainder.detailId = view->editor()->detail().id;
    remainder.remainderTypeId = 4;
    remainder.motif = QStringLiteral("Rupture");
    remainder.box = 1;
    remainder.isTotal = true;
    view->editor()->pendingRemainder = remainder;
    view->editor()->markDirty();
    ASSERT_TRUE(view->editor()->needsResetBeforeTotal());
    reactions = {};
    fault("/Sale/Detail/Reset", R"("status": 200, "count": 1, "body": "{\"response\":null}")");
    press(Qt::Key_F10);
    deleteFaults();
    EXPECT_TRUE(zavo::test::waitUntil([this] { return notMadeNotices() == 1; }, 10s));
    EXPECT_EQ(reactions.total(), 0);
    EXPECT_TRUE(view->isModifying());
    EXPECT_EQ(serverLines().size(), 1);
    EXPECT_EQ(serverLines().value(0).box, 1.0);
    EXPECT_FALSE(serverLines().value(0).haveRemainder.value_or(false));
}

// Ticked lines moved to a new order whose creation is answered without the
// order: the notice says the server did not make it, no success is shown and
// the lines stay on this order.
TEST_F(SaleProductViewFaultTest, LinesMovedToANewOrderTheServerDoesNotCreateAreToldAndStay)
{
    const auto keptToasts = keepToastsUp();
    ASSERT_NO_FATAL_FAILURE(saveOneLine());
    view->toggleSelectionMode();
    ASSERT_TRUE(zavo::test::waitUntil([this] { return !view->list()->isLoading(); }, 10s));
    view->list()->toggleSelection(0, true);
    ZavoElevatedButton *move = view->actionBar()->button(SaleActionBar::Button::moveSelected);
    ASSERT_TRUE(move && move->isEnabled());
    fault("/Sale/New", R"("status": 200, "count": 1, "body": "{\"response\":null}")");
    QTest::mouseClick(move, Qt::LeftButton);
    SaleMoveDetailPage *chooser = nullptr;
    ASSERT_TRUE(zavo::test::waitUntil([&] { return (chooser = window.findChild<SaleMoveDetailPage *>()) != nullptr; }, 10s));
    QTest::mouseClick(chooser->newOrderButton(), Qt::LeftButton);
    EXPECT_TRUE(zavo::test::waitUntil([this] { return notMadeNotices() == 1; }, 10s));
    deleteFaults();
    EXPECT_EQ(reactions.total(), 0);
    EXPECT_EQ(window.findChild<SaleMoveDetailPage *>(), nullptr);
    EXPECT_EQ(serverLines().size(), 1);
}

} // namespace line_view
} // namespace zavo::testing
