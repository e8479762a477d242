// The module views as a user meets them against the local server: the
// seafood product's specific attributes in its sheet (alive locks the storage
// temperature), a spirits product created once the module is installed (its
// degree refuses "-1" and a sixth digit, "Ok" waits for the degree and the
// volume, its close button asks before dropping them) and shown again in its
// sheet; and the analysis card of the sales list, shown once the pointer
// rests on the analysis cell.
//
// With ZAVO_SCREENSHOT_DIR set, each view is saved in both themes.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/data_list/columns/ai_analysis_card.h"
#include "components/data_list/data_list_hover_card.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/module_attribute_view/alcohol_module_attribute_view.h"
#include "pages/product/product_detail_view/module_attribute_view/fish_module_attribute_view.h"
#include "pages/product/product_detail_view/product_attribute_tab_view.h"
#include "pages/product/product_new_view.h"
#include "pages/sale/sale_list_modal.h"
#include "services/module/module_service.h"
#include "services/product/product_service.h"
#include "shell_ways_out.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// The walks share these helpers, which wait for a screen part to appear and hand back a pointer to
// it. Their waits are EXPECT checks: a timeout marks the test failed but does not stop it, and the
// pointer comes back null, so a test checks it with ASSERT_NE before using it.
class ModuleViewsWalk : public SignedInShellTest
{
protected:
    template<class T>
    T *inLayer()
    {
        T *content = nullptr;
        // Each poll starts again from the layer on top at that moment and overwrites content, so a
        // layer still being opened is waited for and a hit in an earlier layer is not kept.
        EXPECT_TRUE(waitUntil([&] {
            content = topLayer() ? topLayer()->findChild<T *>() : nullptr;
            return content != nullptr;
        })) << "not so within 5 s";
        return content;
    }

    template<class T>
    T *shown(std::chrono::milliseconds deadline = 10s)
    {
        T *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                QWidget *current = router()->currentShellPage();
                // dynamic_cast: some pages are templates without their own meta-object.
                page = current ? dynamic_cast<T *>(current) : nullptr;
                // The route may show T itself or a page that holds it, so the descendants are
                // tried only after the page. Each failed cast writes null back into page: a walk
                // without a match ends on null and the polling goes on.
                if (!page && current)
                    for (QWidget *child : current->findChildren<QWidget *>())
                        if ((page = dynamic_cast<T *>(child)))
                            break;
                return page != nullptr;
            },
            deadline))
            << "not so in time";
        return page;
    }

    ProductDetailPage *openSheet(const QString &code)
    {
        router()->push("/product/detail", code);
        ProductDetailPage *page = shown<ProductDetailPage>();
        // A page that never came has already been recorded by shown(), so only a real one is
        // polled for its data. When the loading runs out of time the page is still returned, not
        // null, with the test marked failed.
        if (page)
            EXPECT_TRUE(waitUntil([page] {
                return !page->frame()->isLoading() && page->notifier().object();
            })) << "not so within 5 s";
        return page;
    }

    bool answerYes()
    {
        QPushButton *button = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            button = topLayer() ? topLayer()->findChild<QPushButton *>("zavoDialogFilledButton")
                                : nullptr;
            // The button is looked up by its object name and must also be visible, as a dialog's
            // children can exist before the dialog is on screen.
            return button && button->isVisible();
        })) << "not so within 5 s";
        if (!button)
            return false;
        click(button);
        return true;
    }

    AppContext &context() const { return app()->context(); }

    // A value-list item chosen in a field: its id written as the picker writes it.
    static bool chooseItem(ZavoTextFormSelector *selector, QLineEdit *id, qint64 item)
    {
        // setText() writes the id only; the selector finds the item behind it on its own time,
        // hence the wait on currentItem(). The caller has to check the result, since a timeout
        // returns false and records nothing here.
        id->setText(QString::number(item));
        return waitUntil([selector] { return selector->currentItem().has_value(); });
    }

    void reloadModules()
    {
        const auto all = awaited(ModuleService::getAllModules());
        // A failed ASSERT returns from this helper alone, not from the test that called it. That
        // is why callers ask HasFatalFailure() right after.
        ASSERT_TRUE(all.response) << all.getErrorMessage().toStdString();
        context().modules().applyAllModules(*all.response);
    }

    // Keys typed into an emptied number field, one by one.
    static QString typed(ZavoNumberForm *field, const QString &keys)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        // Real key events pass through the field's input checks, which setText() would bypass. The
        // text returned is what the field let in: "-1" comes back as "1".
        QTest::keyClicks(field->lineEdit(), keys);
        return field->lineEdit()->text();
    }
};

TEST_F(ModuleViewsWalk, TheSeafoodSheetShowsItsZoneAndAliveLocksTheStorageTemperature)
{
    reloadModules();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(context().modules().isActive(ModuleCode::fish)) << "the demo folder has the module";
    // The albacore, caught wild in the Bay of Biscay (the farmed salmon has no zone).
    ProductDetailPage *page = openSheet(QStringLiteral("THON01"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Specific attr.")));
    FishModuleSpecificAttributeView *fish = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The tab's content is built after the entry is activated, so specificView() and
        // fishView() can each still be null during the first polls.
        fish = page->specificView() ? page->specificView()->fishView() : nullptr;
        return fish && fish->isVisible();
    }));
    ZavoTextFormSelector *zone = fish->selector(QStringLiteral("FISHING_ZONE"));
    // The code appears once the stored id has been matched to its item. Checking at once could
    // read an empty field.
    ASSERT_TRUE(waitUntil([zone] { return zone->codeText() == QStringLiteral("27"); }));
    EXPECT_TRUE(fish->selector(QStringLiteral("SUBFISHING_ZONE"))->isFieldEnabled());
    ZavoTextFormSelector *storage = fish->selector(QStringLiteral("STORAGE_TEMP"));
    ASSERT_TRUE(waitUntil([storage] { return storage->codeText() == QStringLiteral("0-2"); }));
    // This has to come after the fields have filled and before the first click: it proves that
    // filling them from the stored product does not count as an edit.
    EXPECT_FALSE(page->notifier().isModified()) << "opening the tab changes nothing";
    bothThemesByToggler(QStringLiteral("product_sheet_fish"));

    // From here on the product differs from the stored one, so the pictures of the untouched sheet
    // are taken before this click.
    click(fish->aliveBox());
    ASSERT_TRUE(waitUntil([page] { return page->notifier().isModified(); }));
    EXPECT_FALSE(storage->isFieldEnabled());
    EXPECT_TRUE(waitUntil([storage] { return storage->codeText().isEmpty(); }))
        << "the field follows its emptied id on the next turn of the loop";
    EXPECT_TRUE(page->specificView()->validateForm()) << "alive: no storage temperature needed";
}

TEST_F(ModuleViewsWalk, ASpiritsProductIsCreatedWithItsDegreeAndVolumeAndShownInItsSheet)
{
    // The response is an optional, so comparing it with true fails on a missing answer as well as
    // on a false one.
    ASSERT_EQ(awaited(ModuleService::installModule("ALCOHOL")).response, true);
    reloadModules();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(context().modules().isActive(ModuleCode::alcohol));

    router()->go("/product/dashboard");
    ProductDashboardPage *dashboard = shown<ProductDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    click(dashboard->tile(QStringLiteral("New product")));
    ProductNewView *form = inLayer<ProductNewView>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([form] { return !form->isLoading(); }));
    // selectModule() takes a position in this list, not a code. The start value -1 means the
    // module was not found.
    int alcohol = -1;
    for (int i = 0; i < form->productModules().dataList.size(); ++i)
        if (form->productModules().dataList[i].code == QLatin1String("ALCOHOL"))
            alcohol = i;
    ASSERT_GE(alcohol, 0) << "the installed module is offered";
    typeInto(form->codeField(), QStringLiteral("rhum01"));
    typeInto(form->label1Field(), QStringLiteral("Rhum agricole"));
    ASSERT_TRUE(chooseItem(form->selector(QStringLiteral("categoryId")),
                           form->idOf(QStringLiteral("categoryId")),
                           65));
    ASSERT_TRUE(chooseItem(form->selector(QStringLiteral("vatApplianceId")),
                           form->idOf(QStringLiteral("vatApplianceId")),
                           87));
    form->selectModule(alcohol);
    // Spirits are counted in pieces: the three units are set and locked.
    ASSERT_TRUE(waitUntil([form] {
        // One of the three units is polled; its lock is taken as the sign that the module's choice
        // has reached the form.
        return !form->selector(QStringLiteral("defaultSellUnitId"))->isFieldEnabled();
    }));
    // This does not finish the creation: the module's own attributes are asked in a further
    // dialog, and the success dialog comes only after that one is confirmed.
    click(form->addButton());

    AlcoholModuleSpecificAttributeView *spirits = inLayer<AlcoholModuleSpecificAttributeView>();
    ASSERT_NE(spirits, nullptr);
    ZavoNumberForm *degree = spirits->numberField(QStringLiteral("DEGREE"));
    ZavoNumberForm *volume = spirits->numberField(QStringLiteral("VOLUME_PER_UNIT"));
    // The minus is refused and the digit after it kept. On the next line five digits of "123456"
    // go in and the sixth is dropped, leaving "12345".
    EXPECT_EQ(typed(degree, QStringLiteral("-1")), QStringLiteral("1")) << "no negative degree";
    EXPECT_EQ(typed(degree, QStringLiteral("123456")), QStringLiteral("12345"));
    typed(degree, QStringLiteral("40"));
    click(spirits->confirmButton());
    // A dialog that wrongly accepted the missing volume needs time to close. Without this pause
    // the next check could pass just because the closing had not happened yet.
    QTest::qWait(200);
    EXPECT_NE(inLayer<AlcoholModuleSpecificAttributeView>(), nullptr) << "the volume is missing";
    EXPECT_TRUE(volume->hasError());
    typed(volume, QStringLiteral("70"));
    EXPECT_FALSE(volume->hasError()) << "a number in the field takes its mark away";
    typeInto(spirits->textField(QStringLiteral("REGION")), QStringLiteral("Martinique"));
    QTest::keyClick(spirits->textField(QStringLiteral("REGION"))->lineEdit(), Qt::Key_Return);
    // The header's close button would drop what was typed: it asks, and
    // "no" keeps the dialog with it, to be handed back by "Ok".
    QPointer<ModalLayer> dialog = topLayer();
    // The close button is reached through the rectangle the header reports rather than as a
    // widget, so the click is aimed at the middle of that rectangle.
    auto *header = dialog->findChild<ZavoDialogModalHeader *>();
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->closeButtonRect().center().toPoint());
    ASSERT_TRUE(askedToQuitWithoutSaving(*window));
    answerQuitQuestion(*window, false);
    ASSERT_FALSE(HasFatalFailure());
    // Comparing with the pointer kept from before the question shows that the same dialog is on
    // top again, not a new one opened in its place.
    ASSERT_EQ(topLayer(), dialog.data()) << "the dialog stays";
    // "40" was typed; the field now reads it with a decimal comma and two decimals.
    EXPECT_EQ(degree->text(), QStringLiteral("40,00"));
    EXPECT_EQ(spirits->textField(QStringLiteral("REGION"))->text(), QStringLiteral("Martinique"));
    bothThemesByToggler(QStringLiteral("product_new_spirits"));
    click(spirits->confirmButton());
    ASSERT_TRUE(answerYes()) << "the success dialog";

    ProductDetailPage *page = nullptr;
    // The application opens this sheet, not openSheet(), so the same conditions are awaited here:
    // the frame no longer loading and the product present.
    ASSERT_TRUE(waitUntil([&] {
        page = shown<ProductDetailPage>(1s);
        return page && !page->frame()->isLoading() && page->notifier().object();
    }));
    // The code was typed as "rhum01"; the sheet shows it in capitals.
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("RHUM01"));
    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Specific attr.")));
    AlcoholModuleSpecificAttributeView *shownView = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        shownView = page->specificView() ? page->specificView()->alcoholView() : nullptr;
        return shownView && shownView->isVisible();
    }));
    // These values have left the dialog and been read back into another view: 40 and 70 must
    // return as "40,00" and "70,00".
    EXPECT_EQ(shownView->numberField(QStringLiteral("DEGREE"))->text(), QStringLiteral("40,00"));
    EXPECT_EQ(shownView->numberField(QStringLiteral("VOLUME_PER_UNIT"))->text(),
              QStringLiteral("70,00"));
    EXPECT_EQ(shownView->textField(QStringLiteral("REGION"))->text(), QStringLiteral("Martinique"));
    bothThemesByToggler(QStringLiteral("product_sheet_alcohol"));

    // Takes back the installation made at the start, on the server first and then, through the
    // reload, in the provider.
    const auto removed = awaited(ModuleService::uninstallModule("ALCOHOL"));
    EXPECT_EQ(removed.response, true);
    reloadModules();
}

TEST_F(ModuleViewsWalk, TheSalesListShowsTheAnalysisCardWhereThePointerRests)
{
    router()->push("/sale/list");
    SaleListModal *list = shown<SaleListModal>();
    ASSERT_NE(list, nullptr);
    // The rows are searched by position next, so the page must be complete: list built,
    // initialized, no loading under way and at least one item.
    ASSERT_TRUE(waitUntil([list] {
        return list->dataList() && list->dataList()->isInitialized()
               && !list->dataList()->isLoading() && !list->dataList()->getPageItems().isEmpty();
    }));
    const auto taggedRow = [list] {
        const QList<SaleHeader> rows = list->dataList()->getPageItems();
        // The result is a position among the page's items, which can differ from the displayed
        // row. The score is compared exactly, so it must arrive as 0.97.
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].aiStatus == QStringLiteral("TAGGED") && rows[i].aiScore == 0.97)
                return i;
        return -1;
    };
    // The newest orders come first: the tagged one may lie on a later page.
    int tagged = taggedRow();
    // At most five turns, so a row on the third page is found after two. A page without it uses up
    // its whole 2 s wait, about 10 s in the worst case.
    for (int turned = 0; tagged < 0 && turned < 5; ++turned) {
        list->dataList()->goToNextPage();
        tagged = waitUntil([&] { return !list->dataList()->isLoading() && taggedRow() >= 0; }, 2s)
                     ? taggedRow()
                     : -1;
    }
    ASSERT_GE(tagged, 0) << "the demo order the analysis tagged";
    ZavoDataListModel *model = list->dataList()->model();
    // Item positions and displayed rows are two numberings; the cells and the visual rectangle
    // below need the displayed one.
    const int row = model->displayRowOfItem(tagged);
    int column = -1;
    // The column is recognised by its cell carrying a hover card, not by a fixed number, so moving
    // columns does not break the test. With several such cells, the last one wins.
    for (int c = 0; c < model->columnCount(); ++c)
        if (const ZavoDataCell *cell = model->cell(row, c); cell && cell->hoverCard)
            column = c;
    ASSERT_GE(column, 0);

    ZavoDataListView *view = list->dataList()->table();
    const QPoint at = view->visualRect(model->index(row, column)).center();
    // visualRect() gives viewport coordinates, so the event is sent to the viewport with that
    // position as local and its mapped one as global. The real pointer does not move.
    QMouseEvent move(QEvent::MouseMove,
                     QPointF(at),
                     QPointF(view->viewport()->mapToGlobal(at)),
                     Qt::NoButton,
                     Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    DataListHoverCard *hover = view->hoverCard();
    ASSERT_TRUE(waitUntil([hover] { return hover->isShown(); }));
    auto *card = qobject_cast<AiAnalysisCard *>(hover->card());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->headline()->text(), QStringLiteral("Quantité de saumon triple de l'habitude"));
    // The score 0.97 used to find the row is shown as a percentage.
    EXPECT_EQ(card->percentage()->text(), QStringLiteral("97 %"));
    ASSERT_NE(card->longComment(), nullptr);
    EXPECT_TRUE(card->longComment()->text().contains(QStringLiteral("1 colis")));
    // fromRgba() keeps the alpha byte, here FF, so the colour compared is fully opaque.
    EXPECT_EQ(card->stateColour(), QColor::fromRgba(0xFFE40F0F));
    screenshot(QStringLiteral("sale_list_analysis_card_light.png"));
    // The theme changes under the card: hovering again shows it in the dark one.
    click(topBar()->themeToggler());
    QApplication::sendEvent(view->viewport(), &move);
    // An empty target tells the hover card that the pointer is over nothing, so the next move at
    // the same spot counts as a fresh arrival.
    hover->pointerAt({}, nullptr, at);
    QApplication::sendEvent(view->viewport(), &move);
    ASSERT_TRUE(waitUntil([hover] { return hover->isShown(); }));
    screenshot(QStringLiteral("sale_list_analysis_card_dark.png"));
    // A second toggle brings back the theme the test began with.
    click(topBar()->themeToggler());
}

} // namespace
} // namespace zavo::testing
