// The warehouse route page against the local server, as a user works it: a
// demo warehouse opened from the warehouse list, an aisle and its locations
// added, the route reordered by dragging and by the A→Z sort, saved and
// found as left on reopening, a location deleted after the question, an aisle
// the server refuses to delete kept, and the route sheet previewed. Then the
// movement editor picking its warehouses from the warehouse list. The route's
// dialogs worked by the keys give them back where they were. With
// ZAVO_SCREENSHOT_DIR set, the route page, the warehouse field's list and the
// warehouse choice buttons are saved in both themes. A route reordered and not
// saved asks before the shell's ways out drop it, and not once it is saved.
#include "app_routes.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/selectors/warehouse_selection_view.h"
#include "components/text_form_selector/value_list_add_or_update_page.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "clerk_typist.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/warehouse/route_step_list.h"
#include "pages/warehouse/warehouse_detail_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "pdf_text.h"
#include "services/print/print_service.h"
#include "services/settings_service.h"
#include "services/stock/stock_service.h"
#include "shell_ways_out.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kColdRoom = 2; // aisle F with F-01 and F-02 in the demo folder
constexpr qint64 kTwoAisleWarehouse = 1; // aisles A and B (B-01)

QWidget *routeWalkHome(Router &, const RouteState &, const PageArguments &)
{
    auto *page = new QWidget;
    page->setObjectName("routeWalkHome");
    return page;
}

QStringList aisleCodes(const QList<WarehouseAisle> &aisles)
{
    QStringList codes;
    for (const WarehouseAisle &aisle : aisles)
        codes << aisle.code;
    return codes;
}

QStringList locationCodes(const QList<WarehouseAisle> &aisles, const QString &aisleCode)
{
    QStringList codes;
    for (const WarehouseAisle &aisle : aisles)
        if (aisle.code == aisleCode)
            for (const WarehouseLocation &location : aisle.locations)
                codes << location.code;
    return codes;
}

class WarehouseRouteWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        AppRoutes::registerPage("HomePage", routeWalkHome);
        startInDemoFolder();
        ASSERT_FALSE(HasFatalFailure());
        keepSession("admin", "admin");
        ASSERT_FALSE(HasFatalFailure());
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }
    void TearDown() override
    {
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        HostedAppTest::TearDown();
        AppRoutes::registerPage("HomePage", nullptr);
    }

    bool toastTitled(const QString &title) const
    {
        ToastHost *host = ToastHost::existing(window.get());
        if (host)
            for (ZavoToast *toast : host->toasts())
                if (toast->title() == title)
                    return true;
        return false;
    }
    void screenshots(const QString &name)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        screenshot(name + "_light.png", 600);
        click(topBar()->themeToggler());
        screenshot(name + "_dark.png", 600);
        click(topBar()->themeToggler());
    }
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, c.toLatin1());
            else // testlib maps only ASCII characters to keys
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // The warehouse list, the demo's warehouses loaded.
    WarehouseListPage *openWarehouseList()
    {
        router()->go("/warehouse/list");
        WarehouseListPage *list = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                list = current<WarehouseListPage>();
                return list && list->list()->items().size() >= 4;
            },
            10s));
        return list;
    }
    // The user searches the cold room in the warehouse list and opens its row.
    WarehouseDetailPage *openColdRoom() { return openWarehouse("cold", kColdRoom); }
    WarehouseDetailPage *openWarehouse(const QString &searched, qint64 id)
    {
        WarehouseListPage *list = openWarehouseList();
        if (!list)
            return nullptr;
        QLineEdit *search = list->list()->searchBox() ? list->list()->searchBox()->lineEdit() : nullptr;
        EXPECT_NE(search, nullptr);
        if (!search)
            return nullptr;
        typeInto(search, searched);
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] {
            const auto items = list->list()->items();
            return items.size() == 1 && items[0].item.id == id;
        }));
        list->list()->keyboardSelect(0);
        QTest::keyClick(list->list()->table(), Qt::Key_Return);
        WarehouseDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = current<WarehouseDetailPage>();
                return page && page->loadedWarehouse() && !page->isBusy();
            },
            10s));
        EXPECT_EQ(router()->location().section('?', 0, 0), "/warehouse/detail");
        return page;
    }

    // Fills the value-item dialog that an "Ajouter" button opened and saves it.
    void addItem(WarehouseDetailPage *page, QWidget *addButton, const QString &code, const QString &name)
    {
        QSignalSpy reads(page, &WarehouseDetailPage::warehouseRead);
        click(addButton);
        ValueListAddOrUpdatePage *form = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            return topLayer() && (form = topLayer()->findChild<ValueListAddOrUpdatePage *>());
        }));
        typeInto(form->codeField()->lineEdit(), code);
        typeInto(form->nameField()->lineEdit(), name);
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([&] { return reads.count() >= 1 && !page->isBusy(); }, 10s));
    }

    // Drags the handle of row `from` onto the top edge of row `overRow`.
    static void drag(RouteStepList *list, int from, int overRow)
    {
        ASSERT_NE(list, nullptr);
        QApplication::processEvents(); // lays out rows just built
        QWidget *grip = list->handle(from);
        QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
        const QRect target = list->row(overRow)->geometry();
        const QPoint inGrip = grip->mapFrom(list, QPoint(target.center().x(), target.top() + 2));
        QTest::mouseMove(grip, inGrip);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, inGrip);
    }

    void saveRoute(WarehouseDetailPage *page)
    {
        QSignalSpy saves(page, &WarehouseDetailPage::saveFinished);
        ASSERT_TRUE(page->saveButton()->isEnabled());
        click(page->saveButton());
        ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 10s));
        EXPECT_TRUE(saves.takeFirst().at(0).toBool());
        EXPECT_FALSE(page->hasUnsavedChanges());
    }

    // Leaves the route page by Escape and opens the warehouse again.
    WarehouseDetailPage *reopen(WarehouseDetailPage *page)
    {
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([this] { return current<WarehouseDetailPage>() == nullptr; }));
        return openColdRoom();
    }

    void answerQuestion(bool yes)
    {
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
        auto *button = topLayer()->findChild<QPushButton *>(yes ? "zavoDialogFilledButton"
                                                                : "zavoDialogTextButton");
        ASSERT_NE(button, nullptr);
        click(button);
    }
};

// A folder of its own: the walk starts from the demo's route of the cold
// room, which the other walks reorder.
class ColdRoomRouteWalk : public WarehouseRouteWalk
{};

TEST_F(ColdRoomRouteWalk, TheRouteOfADemoWarehouseIsOrderedSavedAndPrinted)
{
    WarehouseDetailPage *page = openColdRoom();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleLabel()->text(), "Parcours — Chambre froide");
    ASSERT_EQ(aisleCodes(page->aisles()), QStringList{"F"});

    // A new aisle comes after the stored route; its locations are added to it.
    addItem(page, page->addAisleButton(), "E0", "Allée expédition");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(aisleCodes(page->aisles()), (QStringList{"F", "E0"}));
    click(page->aisleList()->row(1));
    ASSERT_EQ(page->selectedAisle()->code, "E0");
    ASSERT_TRUE(page->addLocationButton()->isVisible());
    addItem(page, page->addLocationButton(), "E0-02", "Quai 2");
    addItem(page, page->addLocationButton(), "E0-01", "Quai 1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(locationCodes(page->aisles(), "E0"), (QStringList{"E0-02", "E0-01"}));
    EXPECT_EQ(page->selectedAisle()->code, "E0") << "the selection survives the reads";

    // Dragging: the new aisle first, and F-02 before F-01.
    drag(page->aisleList(), 1, 0);
    ASSERT_TRUE(waitUntil([&] { return aisleCodes(page->aisles()).first() == "E0"; }));
    click(page->aisleList()->row(1));
    ASSERT_EQ(page->selectedAisle()->code, "F");
    drag(page->locationList(), 1, 0);
    ASSERT_TRUE(waitUntil([&] { return locationCodes(page->aisles(), "F").first() == "F-02"; }));
    EXPECT_FALSE(page->exportButton()->isEnabled()) << "an unsaved route is not printed";
    if (ToastHost *host = ToastHost::existing(window.get()))
        for (ZavoToast *toast : host->toasts())
            click(toast->closeButton());
    EXPECT_TRUE(waitUntil(
        [this] {
            ToastHost *host = ToastHost::existing(window.get());
            return !host || host->toasts().isEmpty();
        },
        5s))
        << "not so within 5 s";
    screenshots("warehouse_detail");
    saveRoute(page);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(toastTitled(tx("Success", "Succès")));

    page = reopen(page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(aisleCodes(page->aisles()), (QStringList{"E0", "F"}));
    EXPECT_EQ(locationCodes(page->aisles(), "F"), (QStringList{"F-02", "F-01"}));
    EXPECT_EQ(locationCodes(page->aisles(), "E0"), (QStringList{"E0-02", "E0-01"}));

    // A → Z: aisles and the locations of each by code.
    click(page->sortButton());
    EXPECT_EQ(aisleCodes(page->aisles()), (QStringList{"E0", "F"}));
    EXPECT_EQ(locationCodes(page->aisles(), "E0"), (QStringList{"E0-01", "E0-02"}));
    EXPECT_EQ(locationCodes(page->aisles(), "F"), (QStringList{"F-01", "F-02"}));
    saveRoute(page);
    ASSERT_FALSE(HasFatalFailure());
    page = reopen(page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(locationCodes(page->aisles(), "E0"), (QStringList{"E0-01", "E0-02"}));
    EXPECT_EQ(locationCodes(page->aisles(), "F"), (QStringList{"F-01", "F-02"}));

    // Deleting asks first; "no" keeps the location, "yes" deletes it.
    page->selectAisle(page->aisles()[0].id);
    const qint64 second = page->aisles()[0].locations[1].id;
    auto *remove = page->findChild<QToolButton *>(QString("locationDelete_%1").arg(second));
    ASSERT_NE(remove, nullptr);
    click(remove);
    answerQuestion(false);
    QTest::qWait(300);
    EXPECT_EQ(locationCodes(page->aisles(), "E0").size(), 2);
    QSignalSpy reads(page, &WarehouseDetailPage::warehouseRead);
    // Answered false, it deleted nothing: told, and the warehouse read again still holds it.
    answerUnmadeOnce("/ValueList/Delete", "false");
    click(page->findChild<QToolButton *>(QString("locationDelete_%1").arg(second)));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return reads.count() == 1 && !page->isBusy(); }, 10s));
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(locationCodes(page->aisles(), "E0").size(), 2);
    click(page->findChild<QToolButton *>(QString("locationDelete_%1").arg(second)));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return reads.count() == 2 && !page->isBusy(); }, 10s));
    EXPECT_EQ(locationCodes(page->aisles(), "E0"), QStringList{"E0-01"});

    // An aisle that still has a location is refused by the server: it stays.
    click(page->findChild<QToolButton *>(QString("aisleDelete_%1").arg(page->aisles()[0].id)));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return reads.count() == 3 && !page->isBusy(); }, 10s));
    EXPECT_EQ(aisleCodes(page->aisles()), (QStringList{"E0", "F"}));
    EXPECT_TRUE(toastTitled("D'autres éléments dépendent de cet élément.")
                || toastTitled("Other items depend on this item."));

    // The route sheet of the stored route.
    ASSERT_TRUE(page->exportButton()->isEnabled());
    click(page->exportButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>("pdfPreview") != nullptr; }, 20s));
    const auto sheet = awaited(PrintService::printWarehouseRoute(kColdRoom));
    ASSERT_TRUE(sheet.response) << sheet.getErrorMessage().toStdString();
    const std::string text = pdfText(sheet.response->content.toStdString());
    const auto quay = text.find("E0-01");
    const auto cold = text.find("F-01");
    ASSERT_NE(quay, std::string::npos) << text;
    ASSERT_NE(cold, std::string::npos) << text;
    EXPECT_LT(quay, cold) << "the sheet walks the saved route";
    EXPECT_EQ(text.find("E0-02"), std::string::npos) << "the deleted location is gone";
}

TEST_F(WarehouseRouteWalk, ARouteReorderedAndNotSavedAsksBeforeTheShellDropsIt)
{
    QPointer<WarehouseDetailPage> page = openColdRoom();
    ASSERT_NE(page, nullptr);
    click(topBar()->backButton());
    ASSERT_TRUE(waitUntil([this] { return current<WarehouseDetailPage>() == nullptr; }))
        << "a route only read is left at once";
    EXPECT_EQ(topLayer(), nullptr);

    page = openColdRoom();
    ASSERT_NE(page, nullptr);
    // The suite's walks share the server: the cold room's aisle F wherever it stands.
    const int aisleF = int(aisleCodes(page->aisles()).indexOf("F"));
    ASSERT_GE(aisleF, 0);
    click(page->aisleList()->row(aisleF));
    ASSERT_EQ(page->selectedAisle()->code, "F");
    ASSERT_EQ(locationCodes(page->aisles(), "F"), (QStringList{"F-01", "F-02"}));
    drag(page->locationList(), 1, 0);
    ASSERT_TRUE(waitUntil([&] { return page->hasUnsavedChanges(); }));
    const QStringList moved{"F-02", "F-01"};
    everyShellWayOutKeeps(*window, *router(), page.data(), [&] {
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(locationCodes(page->aisles(), "F"), moved);
        EXPECT_TRUE(page->saveButton()->isEnabled());
    });
    ASSERT_FALSE(HasFatalFailure());

    saveRoute(page);
    ASSERT_FALSE(HasFatalFailure());
    const auto stored = awaited(StockService::getWarehouseById(kColdRoom));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(locationCodes(stored.response->aisles, "F"), moved);
    click(topBar()->backButton());
    ASSERT_TRUE(waitUntil([this] { return current<WarehouseDetailPage>() == nullptr; }))
        << "a saved route is left at once";
    EXPECT_EQ(topLayer(), nullptr);
}

// A clerk without the mouse: Tab to aisle B's row and Space choose it (the
// keys stay on the row the page builds again), Tab to the location panel's
// "Ajouter" and a location typed in the dialog lands in aisle B; back on B's
// row, Ctrl+Up puts it first and "Sauvegarder" stores that order.
TEST_F(WarehouseRouteWalk, AnAisleIsChosenGivenALocationAndMovedFirstByTheKeys)
{
    WarehouseDetailPage *page = openWarehouse("principal", kTwoAisleWarehouse);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(aisleCodes(page->aisles()), (QStringList{"A", "B"}));
    const QString rowB = QString("aisle_%1").arg(page->aisles()[1].id);
    const auto journal = [](const zavo::test::ClerkTypist &clerk) {
        return clerk.journal().join('\n').toStdString();
    };
    page->setFocus(Qt::OtherFocusReason);
    const int toRow = zavo::test::tabStopsTo(page->aisleList()->row(1));
    ASSERT_GT(toRow, 0) << "an aisle's row is a stop of Tab";
    zavo::test::ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, toRow).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish()) << journal(clerk);
    ASSERT_TRUE(waitUntil([page] { return page->selectedAisle() && page->selectedAisle()->code == "B"; }))
        << journal(clerk);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), rowB) << "the keys stay on the row built again";

    ASSERT_TRUE(waitUntil([&] { return page->addLocationButton()->isVisible(); }));
    const int toAdd = zavo::test::tabStopsTo(page->addLocationButton());
    ASSERT_GT(toAdd, 0);
    QSignalSpy reads(page, &WarehouseDetailPage::warehouseRead);
    clerk.keys(Qt::Key_Tab, toAdd).key(Qt::Key_Space).pause(600ms);
    clerk.type("B-02").key(Qt::Key_Return).type("Quai B").pause();
    clerk.keys(Qt::Key_Return, 3);
    ASSERT_TRUE(clerk.finish()) << journal(clerk);
    ASSERT_TRUE(waitUntil([&] { return reads.count() >= 1 && !page->isBusy(); }, 10s)) << journal(clerk);
    auto stored = awaited(StockService::getWarehouseById(kTwoAisleWarehouse));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(locationCodes(stored.response->aisles, "B"), (QStringList{"B-01", "B-02"})) << journal(clerk);
    EXPECT_EQ(locationCodes(stored.response->aisles, "A"), (QStringList{"A-01", "A-02"}));

    const int backToRow = zavo::test::backtabStopsTo(page->aisleList()->row(1));
    ASSERT_GT(backToRow, 0);
    for (int i = 0; i < backToRow; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.pause().key(Qt::Key_Up, Qt::ControlModifier).pause();
    ASSERT_TRUE(clerk.finish()) << journal(clerk);
    ASSERT_TRUE(waitUntil([page] { return aisleCodes(page->aisles()) == QStringList{"B", "A"}; }))
        << journal(clerk);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), rowB) << "the keys stay on the row moved";
    const int toSave = zavo::test::backtabStopsTo(page->saveButton());
    ASSERT_GT(toSave, 0);
    QSignalSpy saves(page, &WarehouseDetailPage::saveFinished);
    for (int i = 0; i < toSave; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.key(Qt::Key_Space);
    ASSERT_TRUE(clerk.finish()) << journal(clerk);
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 10s)) << journal(clerk);
    EXPECT_TRUE(saves.at(0).at(0).toBool());
    stored = awaited(StockService::getWarehouseById(kTwoAisleWarehouse));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(aisleCodes(stored.response->aisles), (QStringList{"B", "A"})) << journal(clerk);
}

// Worked by the keys alone: the new-aisle dialog reached by Tab and Space and
// closed by Escape gives the keys back to its "Ajouter" button; an aisle's
// deletion question takes the keys without opening on its yes, an Enter
// answers nothing, and Escape closes the question alone, the aisle kept and
// the keys back on its bin.
TEST_F(WarehouseRouteWalk, DialogsOfTheRouteGiveTheKeysBackWhereTheyWere)
{
    WarehouseDetailPage *page = openColdRoom();
    ASSERT_NE(page, nullptr);
    const QStringList aisles = aisleCodes(page->aisles());
    zavo::test::ClerkTypist clerk(*window);
    page->setFocus(Qt::OtherFocusReason);
    const int toAdd = zavo::test::tabStopsTo(page->addAisleButton());
    ASSERT_GT(toAdd, 0) << "the aisles' Ajouter is a stop of Tab";
    clerk.keys(Qt::Key_Tab, toAdd).key(Qt::Key_Space).pause(600ms);
    ASSERT_TRUE(clerk.finish());
    ASSERT_TRUE(waitUntil([this] { return dialog<ValueListAddOrUpdatePage>() != nullptr; }));
    clerk.key(Qt::Key_Escape).pause();
    ASSERT_TRUE(clerk.finish());
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    EXPECT_EQ(current<WarehouseDetailPage>(), page) << "Escape closed the dialog only";
    EXPECT_EQ(QApplication::focusWidget(), page->addAisleButton());

    auto *bin = page->findChild<QWidget *>(QStringLiteral("aisleDelete_%1").arg(page->aisles().at(0).id));
    ASSERT_NE(bin, nullptr);
    const int toBin = zavo::test::tabStopsTo(bin);
    ASSERT_GT(toBin, 0) << "an aisle's bin is a stop of Tab";
    clerk.keys(Qt::Key_Tab, toBin).key(Qt::Key_Space).pause(600ms);
    ASSERT_TRUE(clerk.finish());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(topLayer()->isAncestorOf(focused)) << "the keys go to the question";
    EXPECT_NE(focused->objectName().toStdString(), "zavoDialogFilledButton")
        << "the question does not open on its yes";
    clerk.key(Qt::Key_Return).pause();
    ASSERT_TRUE(clerk.finish());
    EXPECT_NE(topLayer(), nullptr) << "an Enter typed ahead answers nothing";
    clerk.key(Qt::Key_Escape).pause();
    ASSERT_TRUE(clerk.finish());
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    EXPECT_EQ(current<WarehouseDetailPage>(), page) << "Escape closed the question only";
    EXPECT_EQ(aisleCodes(page->aisles()), aisles);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), bin->objectName().toStdString());
}

// The movement editor's warehouse fields open the warehouse list, which
// offers creation; the destination's list holds the types the source allows.
TEST_F(WarehouseRouteWalk, TheMovementEditorPicksItsWarehousesFromTheWarehouseList)
{
    router()->go("/stock/movement/detail");
    StockMovementDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = current<StockMovementDetailPage>()); }, 10s));
    ASSERT_TRUE(waitUntil([&] { return page->isLoaded(); }));
    EXPECT_FALSE(page->destinationSelector()->isSelectorEnabled());

    click(page->sourceSelector()->searchButton());
    WarehouseListPage *picker = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            picker = topLayer() ? topLayer()->findChild<WarehouseListPage *>() : nullptr;
            return picker && picker->list()->items().size() >= 4;
        },
        10s));
    auto *add = picker->findChild<ZavoElevatedButton *>("warehouseAddButton");
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isVisible()) << "the field's list offers to create a warehouse";
    screenshots("warehouse_picker");
    int fiscal = -1;
    const auto items = picker->list()->items();
    for (int row = 0; row < items.size(); ++row)
        if (items[row].item.warehouseType == "E1")
            fiscal = row;
    ASSERT_GE(fiscal, 0);
    picker->list()->keyboardSelect(fiscal);
    QTest::keyClick(picker->list()->table(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->source().has_value() && topLayer() == nullptr; }));
    EXPECT_EQ(page->source()->warehouseType, "E1");
    EXPECT_TRUE(page->sourceSelector()->text().endsWith("(E1)"))
        << page->sourceSelector()->text().toStdString();

    ASSERT_TRUE(page->destinationSelector()->isSelectorEnabled());
    click(page->destinationSelector()->searchButton());
    ASSERT_TRUE(waitUntil(
        [&] {
            picker = topLayer() ? topLayer()->findChild<WarehouseListPage *>() : nullptr;
            return picker && !picker->list()->items().isEmpty();
        },
        10s));
    QTest::qWait(300);
    QStringList types;
    for (const auto &item : picker->list()->items())
        types << item.item.warehouseType;
    types.sort();
    EXPECT_EQ(types, (QStringList{"E1", "STANDARD", "STANDARD"})) << "no customs warehouse";
    QTest::keyClick(picker->list()->table(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
}

// The choice a lot stocked in several warehouses asks for.
// A warehouse's deletion the server answers with false, without an error,
// deleted nothing: a red notice says so, and the list still holds it.
// A route saved and answered without the warehouse is told as a change the
// server did not make, and stays to save.
TEST_F(WarehouseRouteWalk, ARouteSaveAnsweredWithoutTheWarehouseIsToldAndStaysToSave)
{
    WarehouseDetailPage *page = openColdRoom();
    ASSERT_NE(page, nullptr);
    // Another walk may have put an aisle before it.
    const int aisle = int(aisleCodes(page->aisles()).indexOf("F"));
    ASSERT_GE(aisle, 0);
    click(page->aisleList()->row(aisle));
    ASSERT_EQ(page->selectedAisle()->code, "F");
    drag(page->locationList(), 1, 0);
    ASSERT_TRUE(waitUntil([page] { return page->hasUnsavedChanges(); }));
    const auto keep = keepToastsUp();
    QSignalSpy saves(page, &WarehouseDetailPage::saveFinished);
    answerUnmadeOnce("/Stock/Warehouse/Update", "null");
    click(page->saveButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 10s));
    EXPECT_FALSE(saves.takeFirst().at(0).toBool());
    EXPECT_TRUE(page->hasUnsavedChanges());
}

TEST_F(WarehouseRouteWalk, AWarehouseDeletionAnsweredFalseIsToldAndTheWarehouseStays)
{
    WarehouseListPage *list = openWarehouseList();
    ASSERT_NE(list, nullptr);
    const qsizetype listed = list->list()->items().size();
    const auto keep = keepToastsUp();
    answerUnmadeOnce("/Stock/Warehouse/Delete");
    list->deleteWarehouse(list->list()->items().last().item);
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !list->list()->isLoading() && list->isLoaded(); }));
    EXPECT_EQ(list->list()->items().size(), listed);
    const auto stored = awaited(StockService::getWarehouses(WarehouseFilter{}));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->totalListCount, listed);
}

TEST_F(WarehouseRouteWalk, TheWarehouseChoiceOffersTheWarehousesOfALot)
{
    const auto lot = awaited(StockService::getLotById(50));
    ASSERT_TRUE(lot.response && lot.response->stocks) << lot.getErrorMessage().toStdString();
    const QList<Warehouse> offered = WarehouseSelectionView::warehousesOfStocks(*lot.response->stocks);
    ASSERT_GE(offered.size(), 2);
    auto *view = new WarehouseSelectionView(offered);
    CustomDialogOptions options;
    options.barrierDismissible = false;
    auto answer = DialogHelper::custom<Warehouse>(router()->currentShellPage(),
                                                  new ZavoDialogModalHeader("Entrepôt"),
                                                  view,
                                                  options);
    ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
    EXPECT_EQ(view->buttons().size(), offered.size());
    screenshots("warehouse_selection");
    click(view->buttons().last());
    ASSERT_TRUE(zavo::test::waitFor(answer));
    ASSERT_TRUE(answer.result().has_value());
    EXPECT_EQ(answer.result()->id, offered.last().id);
}

} // namespace
} // namespace zavo::testing
