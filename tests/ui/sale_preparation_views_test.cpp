// The three preparation screens of the sales home against a scripted server:
// the line search of the label screen, a run that cannot start twice and can
// start again once finished, the mass preparation's date and grouping, and the
// picking-note list that takes typed dates only when they are applied.
#include "api_test_fixture.h"
#include "components/loading_overlay.h"
#include "components/small/zavo_segmented_choice.h"
#include "components/small/zavo_switch.h"
#include "components/toast.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/sale/sale_dashboard_view/sale_mass_preparation_view.h"
#include "pages/sale/sale_dashboard_view/sale_picking_note_view.h"
#include "pages/sale/sale_dashboard_view/sale_preparation_pins_view.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

namespace zavo::test {
namespace {

// Runs the three preparation views in a real, active window against the scripted server of the
// base fixture, then checks the requests sent, the dialogs opened and the state left behind. A
// test puts its view into the window with host, acts on it through clicks, keys or direct calls,
// and waits with waitUntil, because answers arrive through the event loop. Afterwards it counts
// requests by path or reads the last body sent. The window, the loader and the view's clock
// outlast a test body, so TearDown clears them before the base fixture goes down.
class SalePreparationViewsTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Requests for which a test scripts nothing still succeed, with an empty answer. A test
        // that calls setFallback itself replaces this one.
        server.setFallback(ScriptedAnswer::json(200, R"({"response": null})"));
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(other);
        window->show();
        // Keyboard focus takes effect only in an active window. Without this wait the focus checks
        // and the leaving of the date field would depend on timing.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        // Repeated until no loader is left, so a test that stopped halfway does not hand an open
        // one to the next.
        while (LoadingOverlay::isShown())
            DialogHelper::hideLoadingDialog();
        // The clock is static and outlives the view. The one set by the mass preparation test
        // refers to a local variable of that test, so it must not stay installed.
        SaleMassPreparationView::setClock({});
        // Deletes the hosted view, the layout and the extra field with it, as they are its
        // children; the raw pointers to them are dead from here on. Pending events then run before
        // the base fixture is taken down.
        window.reset();
        QApplication::processEvents();
        ApiTestFixture::TearDown();
    }
    // Adding the view to the layout makes it a child of the window, which then owns it: a test
    // passes a bare new and never deletes it.
    template<class View>
    View *host(View *view)
    {
        layout->addWidget(view);
        return view;
    }
    ModalLayer *top() const { return ModalLayer::topLayer(window.get()); }
    // Gives an empty text when no dialog is open, so it can be polled in waitUntil before the
    // dialog appears.
    QString dialogTitle() const
    {
        auto *title = top() ? top()->findChild<QLabel *>("zavoDialogTitle") : nullptr;
        return title ? title->text() : QString();
    }
    // Waits until no layer is left at all, so it suits a single dialog and would time out on
    // stacked ones. An ASSERT that fails in here leaves only this helper; the calling test goes
    // on.
    void closeTopDialog()
    {
        ASSERT_NE(top(), nullptr);
        QTest::mouseClick(top()->findChild<QPushButton *>("zavoDialogFilledButton"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([this] { return !top(); }));
    }
    // The count is cumulative, which is why the tests expect 1, then 2, then 3 on the same path.
    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    // Searches from the newest request back. If the path was never asked, the object is empty and
    // the comparisons on its values fail without a crash.
    QJsonObject lastBodyOf(const QString &path) const
    {
        for (auto it = server.requests().rbegin(); it != server.requests().rend(); ++it)
            if (it->path == path)
                return QJsonDocument::fromJson(it->body).object();
        return {};
    }
    // Empties a date field as a user does: the text cleared, the field left.
    void clearDate(ZavoDateFormField *field)
    {
        // The field needs the focus first: only then does moving it to the other field make this
        // one lose it, as when a user leaves it.
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
        other->setFocus();
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout *layout = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(SalePreparationViewsTest, PinsSearchSendsTheFiltersAsTheScreenHoldsThem)
{
    auto *view = host(new SalePreparationPinsView);
    // The text names no direction, and each key is expected to sort ascending.
    view->setSort(PreparationPinsSort::parse(QStringLiteral("delivery_date,product_label")));
    struct Case
    {
        const char *name;
        QString workshop;
        std::optional<qint64> workshopId;
        bool exported;
    };
    // The last row shows that a number with decimals is dropped, not cut: "1.5" gives no workshop
    // rather than workshop 1.
    const Case cases[] = {
        {"print, workshop chosen", QStringLiteral("12"), 12, false},
        {"reprint, workshop cleared", QString(), std::nullopt, true},
        {"not a whole number", QStringLiteral("1.5"), std::nullopt, false},
    };
    // One view serves all the cases, so the second also proves that clearing the field removes the
    // 12 set by the first.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->workshopField()->setText(c.workshop);
        const SaleDetailFilter filter = view->buildFilters(c.exported);
        EXPECT_EQ(filter.page, 1);
        EXPECT_EQ(filter.take, -1);
        EXPECT_EQ(filter.status, "N");
        EXPECT_EQ(filter.preparationPinsExported, c.exported);
        EXPECT_EQ(filter.workshopId, c.workshopId);
        EXPECT_FALSE(filter.deliveryRoundId);
        EXPECT_FALSE(filter.customerId);
        EXPECT_EQ(filter.sortBy, SortBy({{"delivery_date", "ASC"}, {"product_label", "ASC"}}));
        EXPECT_FALSE(filter.search || filter.headerId || filter.productId || filter.productCode
                     || filter.parentId);
    }
}

// The default sort saved is told as saved only when the answer holds its
// row: an answer without it (the server stored nothing) is told as a change
// the server did not make.
TEST_F(SalePreparationViewsTest, ADefaultSortIsToldAsSavedOnlyWhenTheAnswerHoldsIt)
{
    auto *view = host(new SalePreparationPinsView);
    // The toast host is looked up at each call, because it may not exist before the first toast;
    // until then the list is empty.
    const auto toastsOf = [this](ToastKind kind) {
        QStringList titles;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                if (toast->kind() == kind)
                    titles << toast->title();
        return titles;
    };
    // The request succeeds with status 200 but returns no row, so the status alone must not count
    // as saved.
    server.enqueueJsonFor("/Configuration/Update/Bulk", 200, R"({"response": []})");
    view->saveDefaultSort();
    ASSERT_TRUE(waitUntil([&] { return !toastsOf(ToastKind::error).isEmpty(); }));
    EXPECT_EQ(toastsOf(ToastKind::error), QStringList{changeNotMadeText()});
    EXPECT_TRUE(toastsOf(ToastKind::success).isEmpty());

    server.enqueueJsonFor("/Configuration/Update/Bulk",
                          200,
                          R"({"response": [{"id": 4, "key": "sale.preparation_pins.default_sort",
                              "value": "delivery_date"}]})");
    view->saveDefaultSort();
    ASSERT_TRUE(waitUntil([&] { return !toastsOf(ToastKind::success).isEmpty(); }));
    // Still the one error of the first attempt: the second save added none.
    EXPECT_EQ(toastsOf(ToastKind::error).size(), 1);
}

TEST_F(SalePreparationViewsTest, APinsRunCannotStartTwiceAndStartsAgainOnceFinished)
{
    auto *view = host(new SalePreparationPinsView);
    view->setSearchDelay(0);
    // An empty list makes the search succeed without finding a line, so the run ends in the "No
    // selection" dialog.
    server.setFallback(
        ScriptedAnswer::json(200, R"({"response": {"totalListCount": 0, "dataList": []}})"));
    QTest::mouseClick(view->reprintButton(), Qt::LeftButton);
    // Called while the reprint is still running, and with the other flag. Had it started, there
    // would be two searches and the last body would hold false instead of true.
    view->printPreparationPins(false);
    EXPECT_TRUE(view->isRunning());
    ASSERT_TRUE(waitUntil([this] { return dialogTitle() == "No selection"; }));
    EXPECT_EQ(requestsTo("/Sale/Detail/Search"), 1) << "the second press started nothing";
    EXPECT_EQ(lastBodyOf("/Sale/Detail/Search").value("preparationPinsExported"), true);
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_TRUE(view->isRunning()) << "the run ends when its last dialog closes";
    closeTopDialog();
    EXPECT_FALSE(view->isRunning());

    // Shows that closing the dialog really released the view: this press sends a second search,
    // now for lines not yet exported.
    QTest::mouseClick(view->printButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return dialogTitle() == "No selection"; }));
    EXPECT_EQ(requestsTo("/Sale/Detail/Search"), 2);
    EXPECT_EQ(lastBodyOf("/Sale/Detail/Search").value("preparationPinsExported"), false);
    closeTopDialog();
}

TEST_F(SalePreparationViewsTest, MassPreparationSendsTheChosenMomentAndGrouping)
{
    QDateTime now(QDate(2026, 12, 17), QTime(9, 41, 5));
    // The clock captures the variable by reference, so the test moves the time later by assigning
    // to it.
    SaleMassPreparationView::setClock([&now] { return now; });
    auto *view = host(new SaleMassPreparationView);
    SaleMassPreparationParameters sent = view->parameters();
    EXPECT_EQ(sent.groupingMode, "WORKSHOP");
    EXPECT_EQ(sent.date.toQDateTime(), QDateTime(QDate(2026, 12, 17), QTime(9, 41, 5)));

    // Choosing the current segment must keep it, not switch it off and leave no grouping.
    view->groupingChoice()->choose(0); // the selected segment again
    EXPECT_EQ(view->groupingChoice()->value(), int(PrintSaleDetailGroupingModeEnum::workshop));
    EXPECT_EQ(view->parameters().groupingMode, "WORKSHOP");
    view->groupingChoice()->choose(2);
    EXPECT_EQ(view->parameters().groupingMode, "FAMILY");
    view->groupingChoice()->choose(1);
    EXPECT_EQ(view->parameters().groupingMode, "CATEGORY");

    // The clock moves on before the field is cleared. The result must be 14:02 on the 18th, which
    // proves that clearing reads the clock again instead of restoring the 9:41:05 of the opening.
    now = QDateTime(QDate(2026, 12, 18), QTime(14, 2, 0));
    clearDate(view->dateField());
    EXPECT_EQ(view->parameters().date.toQDateTime(), now) << "the moment of the clearing";
}

// The grouping by the keys alone: Tab stops on its chosen segment, the arrows move
// the choice, Space takes the one focused; each label shows whole, within the
// view, in the smallest window the application is used at.
TEST_F(SalePreparationViewsTest, MassPreparationGroupingIsChosenByKeysWithItsLabelsWhole)
{
    // Under the application's theme, whose segments carry a padding.
    ZavoTheme::apply(ThemeMode::light);
    window->resize(1024, 768);
    auto *view = host(new SaleMassPreparationView);
    // The geometry is measured below, so the view must be shown and its layout events handled
    // first.
    ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
    QApplication::processEvents();
    ZavoSegmentedChoice *grouping = view->groupingChoice();
    QList<QPushButton *> segments = grouping->findChildren<QPushButton *>();
    ASSERT_EQ(segments.size(), 3);
    for (QPushButton *segment : segments) {
        EXPECT_EQ(bool(segment->focusPolicy() & Qt::TabFocus), segment->isChecked())
            << segment->text().toStdString() << ": Tab stops on the chosen segment alone";
        // The style gives the width left for the text once frame and padding are taken off. One
        // pixel of tolerance is allowed against the width of the text.
        QStyleOptionButton option;
        option.initFrom(segment);
        const int room = segment->style()->subElementRect(QStyle::SE_PushButtonContents, &option, segment).width();
        EXPECT_GE(room + 1, segment->fontMetrics().horizontalAdvance(segment->text()))
            << segment->text().toStdString() << " is cut";
        const QRect inView(segment->mapTo(view, QPoint(0, 0)), segment->size());
        EXPECT_TRUE(view->rect().contains(inView)) << segment->text().toStdString() << " lies beyond the view";
    }
    // Starts from the date field, just before the grouping in the tab order, so a single Tab must
    // land on the chosen first segment.
    view->dateField()->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->dateField()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), segments[0]) << "Tab reaches the grouping";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(view->parameters().groupingMode, "CATEGORY") << "Right moves the choice";
    // Each key goes to whichever widget has the focus, because the arrows move the focus along
    // with the choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(view->parameters().groupingMode, "FAMILY");
    EXPECT_EQ(QApplication::focusWidget(), segments[2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(view->parameters().groupingMode, "CATEGORY") << "Left moves it back";
    // Puts the choice back on the first segment while the focus is set on the third, so that
    // FAMILY can only come from the Space key.
    grouping->choose(0);
    segments[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(segments[2], Qt::Key_Space);
    EXPECT_EQ(view->parameters().groupingMode, "FAMILY") << "Space takes the focused segment";
}

TEST_F(SalePreparationViewsTest, MassPreparationFailureClosesTheLoaderAndOpensNoPreview)
{
    auto *view = host(new SaleMassPreparationView);
    server.setFallback(ScriptedAnswer::json(
        500,
        R"({"response": null, "error": {"errorShown": {"errorCode": "X", "errorMessage": "down"},
            "errorCause": {"errorCode": "X", "errorMessage": "down"}}})"));
    QTest::mouseClick(view->printButton(), Qt::LeftButton);
    // A second start while the first is under way; the single request counted below shows that it
    // was refused.
    view->print();
    ASSERT_TRUE(waitUntil([&] { return !view->isPrinting(); }));
    EXPECT_EQ(requestsTo("/Print/Sale/MassPreparation"), 1);
    EXPECT_FALSE(LoadingOverlay::isShown());
    // With the loader gone, no dialog may remain either: a failed print is reported by one
    // notification alone.
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(spy.notifications.size(), 1);
}

TEST_F(SalePreparationViewsTest, PickingNoteDatesApplyWithOkOrASwitchOnly)
{
    auto *view = host(new SalePickingNoteView);
    // The view searches by itself once it is hosted, so this first request needs no action and
    // shows the default filter.
    ASSERT_TRUE(waitUntil([this] { return requestsTo("/Sale/Search") == 1; }));
    QJsonObject first = lastBodyOf("/Sale/Search");
    EXPECT_EQ(first.value("_Take"), 7);
    EXPECT_EQ(first.value("status").toVariant(), QVariantList({"O", "P"}));
    EXPECT_EQ(first.value("picking_note_already_edited"), false);
    EXPECT_EQ(first.value("_SortBy").toObject().value("delivery_date"), "ASC");
    EXPECT_EQ(view->printButton()->text(), "Éditer");

    view->setDeliveryDates(QDateTime(QDate(2026, 12, 1), QTime()), std::nullopt);
    EXPECT_FALSE(view->filter().deliveryDateFrom) << "typed, not applied";

    // Switching to reprint also applies the typed dates: the start date refused to the filter
    // above is in the body of this search.
    QTest::keyClick(view->reprintSwitch(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return requestsTo("/Sale/Search") == 2; }));
    EXPECT_EQ(view->printButton()->text(), "Rééditer");
    const QJsonObject second = lastBodyOf("/Sale/Search");
    EXPECT_EQ(second.value("picking_note_already_edited"), true);
    // Only the day is compared, not the time part that follows it in the text.
    EXPECT_TRUE(second.value("delivery_date_from").toString().startsWith("2026-12-01"))
        << QJsonDocument(second).toJson().toStdString();

    // The switch replaces the statuses instead of adding to them: the list goes from "O" and "P"
    // to "C" alone.
    QTest::mouseClick(view->confirmedSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return requestsTo("/Sale/Search") == 3; }));
    EXPECT_EQ(lastBodyOf("/Sale/Search").value("status").toVariant(), QVariantList({"C"}));

    // No order listed: a warning, and nothing asked of the server.
    view->print();
    ASSERT_TRUE(waitUntil([this] { return dialogTitle() == "Aucune commande"; }));
    // The run is already over while its warning is still open, unlike the label screen, where it
    // lasts until the dialog is closed.
    EXPECT_FALSE(view->isRunning());
    closeTopDialog();
    EXPECT_EQ(requestsTo("/Sale/Search"), 3);
}

} // namespace
} // namespace zavo::test
