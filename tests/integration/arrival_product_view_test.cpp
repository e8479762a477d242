// The lines tab of the arrival editor against the local server: a product
// line entered by keys with its packaging arithmetic and saved with F10, and
// the line save under every kind of failure the server or the network gives.
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"

#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/change_answer.h"
#include "hosted_app_fixture.h"
#include "integration_fixture.h"
#include "list_rows.h"
#include "models/json/json_fwd.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace arrival_lines {

using namespace std::chrono_literals;
namespace keys = arrival_line_keys;

constexpr qint64 kFruitWholesaler = 9;

struct Reactions
{
    int sessionExpired = 0;
    int maintenance = 0;
    int notifications = 0;
    int dialogs = 0;
    QString lastMessage;

    int total() const { return sessionExpired + maintenance + notifications + dialogs; }
};

template<class T>
T must(const ZavoResponseDTO<T> &answer)
{
    EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    return answer.response.value_or(T{});
}

class ArrivalProductViewTest : public SignedInServerTest
{
protected:
    void SetUp() override
    {
        SignedInServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installReactions();
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("O"));
        body.supplierId = kFruitWholesaler;
        notifier.updateBaseObject(must(awaited(ArrivalService::createArrival(body))));
        notifier.printLotLabel = false;
        ArrivalDocumentCallbacks callbacks;
        callbacks.reload = [this] {
            ++reloads;
            return ArrivalService::getArrival(notifier.headerId())
                .then(&window, [this](const ZavoResponseDTO<ArrivalHeader> &reply) {
                    if (reply.response)
                        notifier.updateBaseObject(*reply.response);
                });
        };
        callbacks.print = [this](std::optional<QString>) {
            ++prints;
            return QtFuture::makeReadyFuture();
        };
        view = new ArrivalProductView(notifier, callbacks, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(1600, 900);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(zavo::test::waitUntil(
            [this] { return view->list()->isInitialized() && !view->warehouses().isEmpty(); }, 10s));
    }

    void TearDown() override
    {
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

    QList<ArrivalDetail> serverLines()
    {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.sortBy = {{"position", "ASC"}, {"id", "ASC"}};
        return must(awaited(ArrivalService::getArrivalDetails(notifier.headerId(), filter))).dataList;
    }

    // Takes a code; a product whose use-by date is required gets one, as the
    // form will not save it without.
    void enterCode(const QString &code, bool withUseBy = true)
    {
        QFuture<bool> taken = view->onCodeSelection(code);
        ASSERT_TRUE(zavo::test::waitFor(taken, 10s));
        ASSERT_TRUE(taken.result()) << code.toStdString();
        zavo::test::processEventsFor(20ms);
        if (withUseBy && view->form()->durationField()->isVisible())
            useBy(QStringLiteral("31/12/2026"));
    }

    void useBy(const QString &text)
    {
        ZavoDateFormField *field = view->form()->durationField();
        field->lineEdit()->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    // Types into a field of the form and leaves it, as Tab would.
    void type(const QString &key, const QString &text)
    {
        ZavoTextForm *field = view->form()->textField(key);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled()) << key.toStdString();
        field->lineEdit()->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    void press(int key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        QTest::keyClick(target, Qt::Key(key));
        ASSERT_TRUE(zavo::test::waitUntil([this] { return !view->isBusy() && !view->isSaving(); }, 10s));
        zavo::test::processEventsFor(50ms);
    }

    // Presses "yes" on the question on screen; false when none shows.
    bool answerYes()
    {
        QPushButton *yes = nullptr;
        if (!zavo::test::waitUntil([&] {
                yes = window.findChild<QPushButton *>("zavoDialogFilledButton");
                return yes && yes->isVisible();
            }, 10s))
            return false;
        yes->click();
        return true;
    }

    QStringList fieldTexts() const
    {
        QStringList texts;
        for (const QString &key : keys::all())
            texts << view->entry().text(key);
        return texts;
    }

    QWidget window;
    ArrivalDetailChangeNotifier notifier;
    ArrivalProductView *view = nullptr;
    Reactions reactions;
    int reloads = 0;
    int prints = 0;
};

TEST_F(ArrivalProductViewTest, AProductLineEnteredByKeysIsSavedWithItsPackagingArithmetic)
{
    enterCode("FROM01"); // camembert: 6 pieces and 1.5 kg a box
    ASSERT_TRUE(view->entry().line());
    EXPECT_TRUE(view->isEditing());
    EXPECT_EQ(view->entry().line()->id, 0);
    type(keys::box, "3");
    EXPECT_EQ(view->entry().text(keys::unit), "18");
    EXPECT_EQ(view->entry().text(keys::weight), "4.5");
    type(keys::unitPrice, "4");
    view->form()->focusKey(keys::label1);
    press(Qt::Key_F10);

    const QList<ArrivalDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 1) << reactions.lastMessage.toStdString() << " editing " << view->isEditing();
    EXPECT_EQ(lines[0].productCode, "FROM01");
    EXPECT_EQ(lines[0].status, "N");
    EXPECT_DOUBLE_EQ(lines[0].box.value_or(0), 3);
    EXPECT_DOUBLE_EQ(lines[0].unit.value_or(0), 18);
    EXPECT_DOUBLE_EQ(lines[0].priceEntry.value_or(0), 4);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(view->entry().line()) << "an added line leaves the form empty";

    // The listed line opens with Enter and is received in confirmation mode.
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    view->toggleConfirmationMode();
    ASSERT_TRUE(view->entry().line());
    press(Qt::Key_Return);
    ASSERT_TRUE(view->isEditing());
    type(keys::box, "2");
    press(Qt::Key_F10);
    const QList<ArrivalDetail> received = serverLines();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].status, "C");
    EXPECT_DOUBLE_EQ(received[0].box.value_or(0), 2);
    EXPECT_TRUE(received[0].lotCode && !received[0].lotCode->isEmpty());
}

TEST_F(ArrivalProductViewTest, SelectedLinesAreConfirmedTogetherThenDeletedTogether)
{
    for (const char *code : {"FROM01", "EPIC01"}) {
        enterCode(code);
        type(keys::box, "2");
        view->form()->focusKey(keys::label1);
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 2; }, 10s));
    EXPECT_FALSE(view->actionButton("confirmLines")->isVisible());
    view->toggleSelectionMode();
    ASSERT_TRUE(view->isSelectionMode());
    EXPECT_FALSE(view->actionButton("confirmLines")->isEnabled()) << "no line selected yet";
    view->listController().setSelectedItems(view->listController().getPageItems().value());
    EXPECT_FALSE(view->actionButton("print")->isVisible()) << "no printing in selection mode";

    const int reloadsBefore = reloads;
    QFuture<void> confirmed = view->confirmSelectedLines();
    ASSERT_TRUE(zavo::test::waitFor(confirmed, 20s));
    EXPECT_FALSE(view->isSelectionMode());
    EXPECT_EQ(reloads, reloadsBefore + 1);
    for (const ArrivalDetail &line : serverLines()) {
        EXPECT_EQ(line.status, "C") << line.productCode.toStdString();
        EXPECT_DOUBLE_EQ(line.box.value_or(0), 2);
    }

    view->toggleSelectionMode();
    view->listController().setSelectedItems(view->listController().getPageItems().value());
    QFuture<void> deleted = view->deleteSelectedLines();
    ASSERT_TRUE(answerYes());
    ASSERT_TRUE(zavo::test::waitFor(deleted, 20s));
    EXPECT_TRUE(serverLines().isEmpty());
}

TEST_F(ArrivalProductViewTest, TheKeysWalkTheRowsAndEscapeLeavesThem)
{
    for (const char *code : {"FROM01", "EPIC01"}) {
        enterCode(code);
        type(keys::box, "1");
        view->form()->focusKey(keys::label1);
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 2; }, 10s));
    view->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Down);
    EXPECT_EQ(view->selectedIndex(), 0);
    EXPECT_FALSE(view->isEditing()) << "a shown row is not open for entry";
    press(Qt::Key_Down);
    EXPECT_EQ(view->selectedIndex(), 1);
    press(Qt::Key_Down);
    EXPECT_EQ(view->selectedIndex(), 1) << "nothing past the last row";
    EXPECT_EQ(view->entry().line()->productCode, "EPIC01");
    press(Qt::Key_Up);
    EXPECT_EQ(view->entry().line()->productCode, "FROM01");
    press(Qt::Key_Return);
    EXPECT_TRUE(view->isEditing());
    EXPECT_FALSE(view->keyboardSelectOrderDetail(5)) << "no such row";
    EXPECT_EQ(view->selectedIndex(), 0);
    view->resetCurrentOrderDetailSelection();
    view->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_F12);
    EXPECT_EQ(prints, 1);
    press(Qt::Key_Down);
    ASSERT_TRUE(view->entry().line());
    press(Qt::Key_Escape);
    EXPECT_FALSE(view->entry().line());
    EXPECT_FALSE(view->selectedIndex());
}

// A grid shorter than its page: Down and Up keep the selected line in view.
TEST_F(ArrivalProductViewTest, UpAndDownKeepTheSelectedLineInView)
{
    for (int i = 1; i <= ArrivalProductView::kPageSize; ++i) {
        enterCode(QStringLiteral("*NOTE%1").arg(i));
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil(
        [this] { return view->list()->items().size() == ArrivalProductView::kPageSize; }, 10s));
    ZavoDataListView *grid = view->list()->table();
    // Shorter until the grid cannot show the whole page.
    for (int height = 560; height > 300 && grid->viewport()->height() >= ArrivalProductView::kPageSize * grid->rowHeight(0);
         height -= 40) {
        window.resize(1600, height);
        QApplication::processEvents();
    }
    ASSERT_LT(grid->viewport()->height(), ArrivalProductView::kPageSize * grid->rowHeight(0))
        << "the grid must be shorter than its page for the walk to mean something";
    const auto selectedInView = [&] {
        const int row = view->list()->model()->displayRowOfItem(*view->selectedIndex());
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        return grid->viewport()->rect().contains(rect.topLeft())
               && grid->viewport()->rect().contains(rect.bottomLeft());
    };
    view->setFocus(Qt::OtherFocusReason);
    for (int step = 0; step < ArrivalProductView::kPageSize; ++step) {
        press(Qt::Key_Down);
        ASSERT_EQ(view->selectedIndex(), step);
        EXPECT_TRUE(selectedInView()) << "Down to line " << step + 1;
    }
    for (int step = ArrivalProductView::kPageSize - 2; step >= 0; --step) {
        press(Qt::Key_Up);
        ASSERT_EQ(view->selectedIndex(), step);
        EXPECT_TRUE(selectedInView()) << "Up to line " << step + 1;
    }
}

TEST_F(ArrivalProductViewTest, ACommentLineIsAddedWithItsCode)
{
    enterCode("*QUAI3");
    EXPECT_TRUE(view->entry().isComment());
    type(keys::label1, "Livrer au quai 3");
    press(Qt::Key_F10);
    const QList<ArrivalDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 1) << reactions.lastMessage.toStdString() << " editing " << view->isEditing();
    EXPECT_EQ(lines[0].productCode, "*QUAI3");
    EXPECT_EQ(lines[0].label1.value_or(QString()), "Livrer au quai 3");
}

TEST_F(ArrivalProductViewTest, AnUnknownCodeIsRefusedWithOneMessageAndTheFormStaysEmpty)
{
    reactions = {};
    QFuture<bool> taken = view->onCodeSelection(QStringLiteral("NOPE&code=FROM01"));
    ASSERT_TRUE(zavo::test::waitFor(taken, 10s));
    EXPECT_FALSE(taken.result()) << "the code is one query value, not two parameters";
    EXPECT_FALSE(view->entry().line());
    EXPECT_EQ(reactions.total(), 1);
}

// A code whose look-up fails is not an unknown one: it stays typed, the
// failure is told, no product list opens, and Enter asks again.
TEST_F(ArrivalProductViewTest, ACodeWhoseLookUpFailsStaysTypedAndEnterAsksAgain)
{
    QStringList pickedFor;
    view->setProductPicker([&pickedFor](QWidget *, QString query) {
        pickedFor << query;
        return QtFuture::makeReadyFuture(std::optional<Product>());
    });
    ZavoTextForm *code = view->form()->textField(keys::code);
    ASSERT_NE(code, nullptr);
    code->lineEdit()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(code->lineEdit(), QStringLiteral("FROM01"));
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Product/GetByCode", failure);
        reactions = {};
        press(Qt::Key_Return);
        EXPECT_EQ(view->form()->textField(keys::code)->text().toStdString(), "FROM01")
            << "the typed code stays";
        EXPECT_FALSE(view->entry().line()) << "no line without its product";
        EXPECT_GE(reactions.total(), 1) << "the failure is told";
        EXPECT_TRUE(pickedFor.isEmpty()) << "a product list opened for " << pickedFor.join(", ").toStdString();
        deleteFaults();
    }
    view->form()->textField(keys::code)->lineEdit()->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(view->entry().line());
    EXPECT_EQ(view->entry().line()->productCode, "FROM01");
    EXPECT_TRUE(pickedFor.isEmpty());
}

// Tab walks the line as it reads: from the use-by date at the foot of the
// left column to the boxes, pieces and weight, then the price.
TEST_F(ArrivalProductViewTest, TabFromTheUseByDateGoesThroughTheQuantitiesBeforeThePrice)
{
    ASSERT_TRUE(zavo::test::activateWindow(window));
    enterCode("FROM01", false);
    ArrivalLineForm *form = view->form();
    ASSERT_TRUE(form->durationField()->isVisible());
    form->durationField()->lineEdit()->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QString name;
        for (QWidget *w = QApplication::focusWidget(); w && name.isEmpty(); w = w->parentWidget())
            name = w->objectName();
        walked << name;
    }
    EXPECT_EQ(walked, (QStringList{"arrivalLine_box", "arrivalLine_unit", "arrivalLine_weight",
                                   "arrivalLine_unitPrice"}));
}

// The origin and the use-by date are entered in the form and stored with the
// line; the sheet buttons follow what the line has.
TEST_F(ArrivalProductViewTest, TheOriginAndUseByDateAreSavedAndTheSheetButtonsFollowTheLine)
{
    ArrivalLineForm *form = view->form();
    EXPECT_FALSE(form->additionalInfoButton()->isEnabled());
    EXPECT_FALSE(form->lotInfoButton()->isEnabled());
    EXPECT_FALSE(form->stockDetailButton()->isEnabled());
    EXPECT_FALSE(form->durationField()->isVisible());

    enterCode("FROM01", false);
    EXPECT_TRUE(form->durationField()->isVisible());
    EXPECT_FALSE(form->durationField()->isLocked());
    EXPECT_TRUE(form->additionalInfoButton()->isEnabled());
    EXPECT_TRUE(form->stockDetailButton()->isEnabled());
    EXPECT_FALSE(form->lotInfoButton()->isEnabled()) << "a new line has no lot";
    EXPECT_TRUE(form->originSelector()->isFieldEnabled());

    view->form()->focusKey(keys::label1);
    press(Qt::Key_F10);
    EXPECT_TRUE(serverLines().isEmpty()) << "the required use-by date is missing";
    ASSERT_TRUE(view->entry().line()) << "the line stays in the form";

    ZavoTextForm *origin = form->originSelector()->codeField();
    origin->lineEdit()->setFocus(Qt::OtherFocusReason);
    origin->lineEdit()->selectAll();
    QTest::keyClicks(origin->lineEdit(), "SAUVAGE");
    QTest::keyClick(origin->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(zavo::test::waitUntil([this] {
        const auto &line = view->entry().line();
        return line && line->detailExtension && line->detailExtension->originId == 67;
    }, 10s));
    EXPECT_EQ(view->entry().line()->detailExtension->originCode, "SAUVAGE");
    useBy("15/01/2027");
    ASSERT_TRUE(view->entry().line()->detailExtension->durationDate);
    EXPECT_EQ(view->entry().line()->detailExtension->durationDate->toQDateTime().date(), QDate(2027, 1, 15));
    type(keys::box, "2");
    view->form()->focusKey(keys::label1);
    press(Qt::Key_F10);

    QList<ArrivalDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 1) << reactions.lastMessage.toStdString();
    ASSERT_TRUE(lines[0].detailExtension);
    EXPECT_EQ(lines[0].detailExtension->originId, 67);
    EXPECT_EQ(lines[0].detailExtension->originCode, "SAUVAGE");
    ASSERT_TRUE(lines[0].detailExtension->durationDate);
    EXPECT_EQ(lines[0].detailExtension->durationDate->toQDateTime().date(), QDate(2027, 1, 15));

    // Received, the line has its lot, and its lot sheet can open.
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    view->toggleConfirmationMode();
    ASSERT_TRUE(view->entry().line());
    press(Qt::Key_Return);
    press(Qt::Key_F10);
    ASSERT_EQ(serverLines().value(0).status, "C") << reactions.lastMessage.toStdString();
    ASSERT_TRUE(view->keyboardSelectOrderDetail(0));
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->entry().line() && view->entry().line()->lot; }, 10s));
    EXPECT_TRUE(form->lotInfoButton()->isEnabled());
    EXPECT_TRUE(form->durationField()->isLocked()) << "a shown line is not open for entry";
    view->resetCurrentOrderDetailSelection();

    enterCode("*QUAI3");
    EXPECT_FALSE(form->additionalInfoButton()->isEnabled());
    EXPECT_FALSE(form->stockDetailButton()->isEnabled());
    EXPECT_FALSE(form->durationField()->isVisible());
    EXPECT_FALSE(form->originSelector()->isFieldEnabled());
}

TEST_F(ArrivalProductViewTest, ScreenshotsOfTheLinesTabInBothThemes)
{
    enterCode("FROM01");
    type(keys::box, "3");
    type(keys::unitPrice, "4");
    view->form()->focusKey(keys::label1);
    press(Qt::Key_F10);
    // What the screenshots show: the saved line in the list, on the server
    // with its packaging, and the next one still in the form.
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    const QList<ArrivalDetail> saved = serverLines();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].productCode, "FROM01");
    EXPECT_DOUBLE_EQ(saved[0].box.value_or(0), 3);
    EXPECT_DOUBLE_EQ(saved[0].unit.value_or(0), 18);
    EXPECT_DOUBLE_EQ(saved[0].priceEntry.value_or(0), 4);
    enterCode("EPIC01");
    type(keys::box, "2");
    type(keys::unitPrice, "20.5");
    ASSERT_TRUE(view->entry().line());
    EXPECT_EQ(view->entry().line()->id, 0) << "the second line is not saved yet";
    EXPECT_EQ(view->entry().line()->productCode, "EPIC01");
    EXPECT_EQ(view->entry().text(keys::box), "2");
    EXPECT_EQ(serverLines().size(), 1);
    for (const bool dark : {false, true}) {
        ZavoTheme::apply(dark ? ThemeMode::dark : ThemeMode::light);
        window.update();
        saveScreenshot(window, dark ? "arrival_lines_tab_dark.png" : "arrival_lines_tab_light.png");
    }
    ZavoTheme::apply(ThemeMode::light);
}

// Each failure of a line save: what was entered stays on screen, one message
// is shown, the document is not re-read and the server keeps nothing of the
// attempt; once the failure is gone the same F10 saves the line.
struct ArrivalSaveFault
{
    const char *name;
    std::function<void(ArrivalProductViewTest &, const QString &path)> arm;
    std::function<void(ArrivalProductViewTest &)> disarm;
    int Reactions::*reaction; // none: told as a change the server did not make
    QString message;
};

class ArrivalProductViewFaultTest : public ArrivalProductViewTest
{
public:
    void SetUp() override
    {
        // The notices stay until counted, however long a round takes.
        ToastHost::setTimings({std::chrono::minutes(10), std::chrono::milliseconds(0)});
        ArrivalProductViewTest::SetUp();
    }
    void TearDown() override
    {
        ArrivalProductViewTest::TearDown();
        ToastHost::setTimings(m_toastTimings);
    }
    void fault(const QString &path, const QByteArray &rest)
    {
        admin("/_Test/Fault", "{\"path\": \"" + path.toUtf8() + "\", " + rest + "}");
    }
    void maintenance(bool on)
    {
        admin("/_Test/Maintenance", on ? R"({"enabled": true})" : R"({"enabled": false})");
    }
    // The red notices saying the server did not make a change.
    int notMadeNotices() { return notMadeNoticesOver(&window); }
    // Counts one reaction of the failure: the one it must be, and no other.
    void expectOneReaction(const ArrivalSaveFault &fault, int noticesBefore)
    {
        const int notices = notMadeNotices() - noticesBefore;
        EXPECT_EQ(reactions.total() + notices, 1);
        if (fault.reaction)
            EXPECT_EQ(reactions.*fault.reaction, 1);
        else
            EXPECT_EQ(notices, 1) << "told as a change the server did not make";
    }
    QString token;

private:
    const ToastTimings m_toastTimings = ToastHost::timings();
};

const QList<ArrivalSaveFault> &arrivalSaveFaults()
{
    using T = ArrivalProductViewFaultTest;
    auto none = [](ArrivalProductViewTest &) {};
    static const QList<ArrivalSaveFault> faults = {
        {"time-out",
         [](ArrivalProductViewTest &t, const QString &path) {
             ApiHelpers::setTimeoutScale(0.1);
             static_cast<T &>(t).fault(path, R"("delayMs": 3500, "status": 504)");
         },
         [](ArrivalProductViewTest &) { ApiHelpers::setTimeoutScale(1.0); },
         &Reactions::notifications, {}},
        {"500",
         [](ArrivalProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("status": 500)");
         },
         none, &Reactions::notifications, "Injected failure."},
        {"HTML body",
         [](ArrivalProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("status": 502, "body": "<html><body>Bad gateway</body></html>")");
         },
         none, &Reactions::notifications, {}},
        {"maintenance",
         [](ArrivalProductViewTest &t, const QString &) { static_cast<T &>(t).maintenance(true); },
         [](ArrivalProductViewTest &t) { static_cast<T &>(t).maintenance(false); },
         &Reactions::maintenance, {}},
        {"expired session",
         [](ArrivalProductViewTest &t, const QString &) {
             static_cast<T &>(t).token = ZavoConfig::instance().zavoTokenValue;
             ZavoConfig::setInstance(
                 ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, QString("expired")));
         },
         [](ArrivalProductViewTest &t) {
             ZavoConfig::setInstance(ZavoConfig::instance().copyWith(
                 std::nullopt, std::nullopt, static_cast<T &>(t).token));
         },
         &Reactions::sessionExpired, {}},
        {"closed connection",
         [](ArrivalProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("closeConnection": true)");
         },
         none, &Reactions::notifications, {}},
        {"answer without the line",
         [](ArrivalProductViewTest &t, const QString &path) {
             static_cast<T &>(t).fault(path, R"("status": 200, "body": "{\"response\":null}")");
         },
         none, nullptr, {}},
    };
    return faults;
}

TEST_F(ArrivalProductViewFaultTest, ARefusedNewLineStaysOnScreenAndIsSavedOnceTheFaultIsGone)
{
    for (const ArrivalSaveFault &fault : arrivalSaveFaults()) {
        SCOPED_TRACE(fault.name);
        const int linesBefore = int(serverLines().size());
        enterCode("FROM01");
        type(keys::box, "2");
        const QStringList entered = fieldTexts();
        const int reloadsBefore = reloads;
        reactions = {};
        const int noticesBefore = notMadeNotices();

        fault.arm(*this, "/Arrival/Detail/New");
        press(Qt::Key_F10);
        fault.disarm(*this);
        deleteFaults();

        expectOneReaction(fault, noticesBefore);
        if (!fault.message.isEmpty()) {
            EXPECT_EQ(reactions.lastMessage, fault.message);
        }
        ASSERT_TRUE(view->entry().line());
        EXPECT_TRUE(view->isEditing());
        EXPECT_EQ(view->entry().line()->id, 0);
        EXPECT_EQ(fieldTexts(), entered);
        EXPECT_EQ(reloads, reloadsBefore);
        EXPECT_EQ(int(serverLines().size()), linesBefore);

        press(Qt::Key_F10);
        EXPECT_EQ(reloads, reloadsBefore + 1);
        EXPECT_FALSE(view->entry().line());
        EXPECT_EQ(int(serverLines().size()), linesBefore + 1);
    }
}

// A line deletion answered false, or without its result, deleted nothing: one
// notice says so and the server keeps the line.
TEST_F(ArrivalProductViewFaultTest, ALineDeletionTheServerDoesNotMakeIsToldAndKeepsTheLine)
{
    enterCode("FROM01");
    type(keys::box, "1");
    press(Qt::Key_F10);
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        ASSERT_TRUE(view->keyboardSelectOrderDetail(0));
        press(Qt::Key_Return);
        ASSERT_TRUE(view->isEditing());
        const int noticesBefore = notMadeNotices();
        fault("/Arrival/Detail/Delete",
              QByteArray(R"("status": 200, "count": 1, "body": "{\"response\":)") + unmade + "}\"");
        QFuture<void> deleted = view->deleteCurrentLine();
        ASSERT_TRUE(answerYes());
        ASSERT_TRUE(zavo::test::waitFor(deleted, 20s));
        deleteFaults();
        EXPECT_EQ(notMadeNotices(), noticesBefore + 1);
        EXPECT_EQ(reactions.total(), 0);
        EXPECT_EQ(serverLines().size(), 1);
        EXPECT_EQ(view->list()->items().size(), 1);
    }
}

// A line dragged by its handle above the one before it, answered without the
// line: the notice says the server did not move it, and it keeps its place on
// the server and in the list. Answered with the line, the same drag moves it.
TEST_F(ArrivalProductViewFaultTest, ALineMoveTheServerDoesNotMakeIsToldAndTheLineKeepsItsPlace)
{
    for (int box : {1, 2}) {
        enterCode("FROM01");
        type(keys::box, QString::number(box));
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 2; }, 10s));
    const auto order = [this] {
        QList<qint64> ids;
        for (const ArrivalDetail &line : serverLines())
            ids << line.id;
        return ids;
    };
    expectUnmadeMoveToldThenMoveMade<ArrivalDetail>(
        view->list(),
        [this] { fault("/Arrival/Detail/UpdatePosition", R"("status": 200, "count": 1, "body": "{\"response\":null}")"); },
        order,
        [this] { return notMadeNotices(); });
    deleteFaults();
    EXPECT_EQ(reactions.total(), 0);
}

// The line shown moves by Control+arrows as by its handle, through the same
// call and the same telling of a move the server does not make.
TEST_F(ArrivalProductViewFaultTest, ALineMovedByTheKeysIsStoredInItsNewPlaceAndAnUnmadeMoveIsTold)
{
    const auto keptToasts = keepToastsUp();
    for (int box : {1, 2, 3}) {
        enterCode("FROM01");
        type(keys::box, QString::number(box));
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 3; }, 10s));
    ASSERT_TRUE(zavo::test::activateWindow(window));
    view->setFocus();
    expectLineMovedByKeys<ArrivalDetail>(
        window,
        view->list(),
        [this] { fault("/Arrival/Detail/UpdatePosition", R"("status": 200, "count": 1, "body": "{\"response\":null}")"); },
        [this] {
            QList<qint64> ids;
            for (const ArrivalDetail &line : serverLines())
                ids << line.id;
            return ids;
        },
        [this] { return notMadeNotices(); },
        [this] {
            const auto &line = view->entry().line();
            return line ? std::optional(line->id) : std::nullopt;
        });
    deleteFaults();
    EXPECT_EQ(reactions.total(), 0);
}

// A line's update answered with another line is told, the entries stay and
// nothing is read again; the next F10 saves the line edited.
TEST_F(ArrivalProductViewFaultTest, AnUpdateAnsweredWithAnotherLineIsToldAndTheEditsStay)
{
    for (int box : {1, 5}) {
        enterCode("FROM01");
        type(keys::box, QString::number(box));
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 2; }, 10s));
    const QList<ArrivalDetail> stored = serverLines();
    ASSERT_TRUE(view->keyboardSelectOrderDetail(0));
    press(Qt::Key_Return);
    ASSERT_TRUE(view->isEditing());
    ASSERT_EQ(view->entry().line()->id, stored[0].id);
    type(keys::box, "3");
    const QStringList entered = fieldTexts();
    const int reloadsBefore = reloads;
    answerOnceWith("/Arrival/Detail/Update",
                   nlohmann::json::parse(zavo::json::encode(stored[1]).dump()));
    press(Qt::Key_F10);
    deleteFaults();
    EXPECT_TRUE(zavo::test::waitUntil([this] {
        for (ZavoToast *toast : ToastHost::existing(&window)
                                    ? ToastHost::existing(&window)->toasts()
                                    : QList<ZavoToast *>())
            if (toast->title() == otherRecordAnsweredText())
                return true;
        return false;
    }));
    EXPECT_TRUE(view->isEditing());
    EXPECT_EQ(view->entry().line()->id, stored[0].id);
    EXPECT_EQ(fieldTexts(), entered);
    EXPECT_EQ(reloads, reloadsBefore);

    press(Qt::Key_F10);
    EXPECT_EQ(reloads, reloadsBefore + 1);
    EXPECT_DOUBLE_EQ(serverLines().value(0).box.value_or(0), 3);
    EXPECT_DOUBLE_EQ(serverLines().value(1).box.value_or(0), 5);
}

TEST_F(ArrivalProductViewFaultTest, ARefusedUpdateKeepsTheEditsAndTheServerKeepsTheLine)
{
    enterCode("FROM01");
    type(keys::box, "1");
    press(Qt::Key_F10);
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    int boxes = 1;
    for (const ArrivalSaveFault &fault : arrivalSaveFaults()) {
        SCOPED_TRACE(fault.name);
        ASSERT_TRUE(view->keyboardSelectOrderDetail(0));
        press(Qt::Key_Return);
        ASSERT_TRUE(view->isEditing());
        type(keys::box, QString::number(boxes + 1));
        const QStringList entered = fieldTexts();
        const int reloadsBefore = reloads;
        reactions = {};
        const int noticesBefore = notMadeNotices();

        fault.arm(*this, "/Arrival/Detail/Update");
        press(Qt::Key_F10);
        fault.disarm(*this);
        deleteFaults();

        expectOneReaction(fault, noticesBefore);
        EXPECT_TRUE(view->isEditing());
        EXPECT_EQ(fieldTexts(), entered);
        EXPECT_EQ(reloads, reloadsBefore);
        EXPECT_DOUBLE_EQ(serverLines().value(0).box.value_or(0), boxes) << "nothing half-saved";

        press(Qt::Key_F10);
        ++boxes;
        EXPECT_EQ(reloads, reloadsBefore + 1);
        EXPECT_DOUBLE_EQ(serverLines().value(0).box.value_or(0), boxes);
    }
}

} // namespace arrival_lines
} // namespace zavo::testing
