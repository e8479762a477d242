// The lot pages against the local server, as a user reaches them: a demo lot
// opened from the lot list, its attribute and classification saved; the
// balance page's bulk settling; the traceability of a demo lot from its
// receipt to the sales that used it, each line opening its own document, the
// lot clicked last shown whatever the order of the answers, and the
// traceability document. With ZAVO_SCREENSHOT_DIR set, each page is saved
// in both themes.
#include "answered_reads.h"
#include "clerk_typist.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "lot_list_walk.h"
#include "models/json/codec.h"
#include "models/json/json_fwd.h"
#include "notifier/app_context.h"
#include "notifier/lot/lot_detail_change_notifier.h"
#include "pages/lot/lot_balance_page.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/lot/lot_info_view.h"
#include "pages/lot/lot_list_modal.h"
#include "pages/lot/lot_traceability_document_view.h"
#include "pages/lot/lot_traceability_page.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "recording_client.h"
#include "services/arrival/arrival_service.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/settings_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class LotPagesWalk : public LotWalkTest
{
protected:
    void TearDown() override
    {
        if (m_server)
            deleteFaults();
        LotWalkTest::TearDown();
    }

    // The page at `location`, once its list shows rows.
    template<class Page>
    Page *openWithRows(const char *location)
    {
        router()->go(location);
        Page *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = current<Page>();
                return page && !page->list()->getPageItems().isEmpty();
            },
            std::chrono::seconds(10)));
        return page;
    }
    static void key(int code, QWidget *to = nullptr)
    {
        QWidget *target = to ? to : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(code));
    }
    bool toastTitled(const QString &title) const
    {
        for (ZavoToast *toast : toasts())
            if (toast->title() == title)
                return true;
        return false;
    }
    void screenshots(const QString &name, const std::function<void()> &show)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        for (const char *theme : {"light", "dark"}) {
            if (QLatin1String(theme) == QLatin1String("dark"))
                click(topBar()->themeToggler());
            show();
            screenshot(QStringLiteral("%1_%2.png").arg(name, theme), 600);
        }
        click(topBar()->themeToggler());
    }

    // The sheet of `lotId` pushed over the page, once it has read the lot;
    // null when it did not.
    LotDetailPage *openLotSheet(qint64 lotId)
    {
        router()->push("/lot/detail", lotId);
        LotDetailPage *page = nullptr;
        const bool read = waitUntil(
            [&] {
                page = current<LotDetailPage>();
                return page && page->isLoaded();
            },
            std::chrono::seconds(10));
        return read ? page : nullptr;
    }
    // The lot information dialog of `lotId`, once it has read the lot; null
    // when it did not come.
    LotInfoView *openLotInfo(qint64 lotId, bool editable)
    {
        LotInfoView::open(router()->currentShellPage(), lotId, editable);
        LotInfoView *view = nullptr;
        const bool read = waitUntil(
            [&] {
                view = window->findChild<LotInfoView *>();
                return view && !view->isLoading();
            },
            std::chrono::seconds(10));
        return read ? view : nullptr;
    }

    // A demo lot that still has attributes to edit: received on a purchase
    // document that is not validated, and used by a sale.
    Lot editableSoldLot()
    {
        return editableReceivedLot([](const Lot &lot) {
            return lot.lotHistory && !lot.lotHistory->salesEntries.isEmpty();
        });
    }
};

TEST_F(LotPagesWalk, ALotFromTheListSavesExactlyWhatChangedAndOpensItsReceipt)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotFromTheList(wanted.lotCode, wanted.id);
    ASSERT_NE(page, nullptr);
    const auto receipt = awaited(ArrivalService::getArrivalByLotId(wanted.id));
    ASSERT_TRUE(receipt.response);
    EXPECT_EQ(page->field("origin")->text(), receipt.response->header);
    EXPECT_EQ(page->originLabel(), tx("Arrival", "Arrivage"));
    EXPECT_EQ(page->field("productCode")->text(), wanted.productCode);
    EXPECT_FALSE(page->frame()->saveButton()->isEnabled());
    screenshots("lot_detail", [] {});

    // An attribute alone: the lot update would fail, so a success proves
    // that only the attribute update went out.
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/Update", "status": 500})");
    auto *caliber = page->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    typeAndEnter(caliber->lineEdit(), "Extra");
    EXPECT_TRUE(page->notifier().attributesChanged());
    EXPECT_FALSE(page->notifier().lotChanged());
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    click(page->frame()->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));
    EXPECT_FALSE(page->notifier().isModified());
    const auto saved = awaited(StockService::getLotById(wanted.id));
    ASSERT_TRUE(saved.response);
    bool found = false;
    for (const LotAttribute &attribute : *saved.response->lotAttributes)
        if (attribute.code == u"CALIBRE") {
            found = true;
            EXPECT_EQ(attribute.valueText, QStringLiteral("Extra"));
        }
    EXPECT_TRUE(found);
    deleteFaults();

    // Another category empties family and sub-family.
    ASSERT_TRUE(page->lot()->lotExtension && page->lot()->lotExtension->familyId);
    const QString category = page->lot()->lotExtension->categoryId == 66 ? "FRESH" : "FROZEN";
    auto *selector = page->selector("categoryId");
    ASSERT_NE(selector, nullptr);
    typeAndEnter(selector->codeField()->lineEdit(), category);
    ASSERT_TRUE(waitUntil([&] { return page->lot()->lotExtension->categoryCode == category; },
                          std::chrono::seconds(5)));
    EXPECT_FALSE(page->lot()->lotExtension->familyId);
    EXPECT_FALSE(page->lot()->lotExtension->subFamilyId);
    EXPECT_TRUE(page->notifier().lotChanged());

    // "View" opens the purchase document that made the lot, over the sheet.
    click(page->originButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/arrival/detail"; }));
}

TEST_F(LotPagesWalk, TheListShowsWhatTheLotsSheetSavedOnceTheSheetIsLeft)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotFromTheList(wanted.lotCode, wanted.id);
    ASSERT_NE(page, nullptr);
    typeAndEnter(page->field("label1")->lineEdit(), "Libelle relu");
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    click(page->frame()->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));

    click(topBar()->backButton());
    LotListModal *list = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            list = current<LotListModal>();
            if (!list || list->dataList()->isLoading())
                return false;
            for (const Lot &row : list->dataList()->getPageItems())
                if (row.id == wanted.id)
                    return row.label1 == u"Libelle relu";
            return false;
        },
        std::chrono::seconds(10)))
        << "the list read its page again";
}

// A refused attribute update ends the save without success and leaves the
// attribute typed on the sheet, still to be saved: the lot is not read again
// over it.
TEST_F(LotPagesWalk, AFailedAttributeUpdateEndsTheSaveWithoutSuccessAndKeepsTheTypedAttribute)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotSheet(wanted.id);
    ASSERT_NE(page, nullptr);
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/Attributes/Update", "status": 500, "count": 1})");
    typeAndEnter(page->field("label1")->lineEdit(), "Libelle revu");
    auto *caliber = page->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    typeAndEnter(caliber->lineEdit(), "G2");
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    click(page->frame()->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !page->frame()->isBusy() && !toasts().isEmpty(); },
                          std::chrono::seconds(10)));
    QTest::qWait(300);
    EXPECT_FALSE(toastTitled(tx("Success", "Succès")));
    const auto storedCaliber = [&] {
        const auto stored = awaited(StockService::getLotById(wanted.id));
        for (const LotAttribute &attribute : stored.response->lotAttributes.value_or(QList<LotAttribute>()))
            if (attribute.code == u"CALIBRE")
                return attribute.valueText.value_or(QString());
        return QString();
    };
    EXPECT_EQ(awaited(StockService::getLotById(wanted.id)).response->label1, "Libelle revu")
        << "the lot update went through";
    EXPECT_NE(storedCaliber(), "G2");
    EXPECT_EQ(page->field("label1")->text(), "Libelle revu");
    caliber = page->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    EXPECT_EQ(caliber->text(), "G2") << "the refused attribute stays as typed";
    EXPECT_TRUE(page->notifier().attributesChanged());
    EXPECT_TRUE(page->frame()->saveButton()->isEnabled()) << "still to be saved";
    EXPECT_TRUE(
        toastTitled(tx("The lot is saved, its attributes are not: they stay to be saved.",
                       "Le lot est enregistré, ses attributs ne le sont pas : ils restent à "
                       "enregistrer.")));
    EXPECT_FALSE(page->notifier().lotChanged()) << "the stored label is not sent again";

    // The lot update would fail: a success proves only the attributes went.
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/Update", "status": 500})");
    click(page->frame()->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G2");
    EXPECT_FALSE(page->notifier().isModified());
}

// A save stored whose lot cannot be read back is told as stored, with
// nothing left to save.
TEST_F(LotPagesWalk, ASaveStoredButNotReadBackIsToldAsStored)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotSheet(wanted.id);
    ASSERT_NE(page, nullptr);
    typeAndEnter(page->field("label1")->lineEdit(), "Libelle relu");
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/GetById", "status": 500, "count": 1})");
    click(page->frame()->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !page->frame()->isBusy() && !toasts().isEmpty(); },
                          std::chrono::seconds(10)));
    EXPECT_TRUE(toastTitled(tx("The lot is saved but could not be read again.",
                               "Le lot est enregistré mais n'a pas pu être relu.")));
    EXPECT_EQ(awaited(StockService::getLotById(wanted.id)).response->label1, "Libelle relu");
    EXPECT_EQ(page->field("label1")->text(), "Libelle relu");
    EXPECT_FALSE(page->notifier().isModified()) << "nothing left to save";
    EXPECT_FALSE(page->frame()->saveButton()->isEnabled());
}

// A save of the lot, or of its attributes, that the server answers without
// the record, refuses, fails on or is cut off from is told; what was typed
// stays on the sheet, still to be saved, and goes with the next save.
TEST_F(LotPagesWalk, ASaveTheServerDoesNotMakeIsToldAndStaysToBeSaved)
{
    const auto keep = keepToastsUp();
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotSheet(wanted.id);
    ASSERT_NE(page, nullptr);
    struct Write
    {
        const char *route;
        const char *field;
    };
    const Write writes[] = {{"/Stock/Lot/Update", "lotField_label1"},
                            {"/Stock/Lot/Attributes/Update", "lotAttribute_CALIBRE"}};
    QMap<QString, QString> typed;
    int round = 0;
    for (const Write &write : writes) {
        for (const WriteFailure failure : {WriteFailure::unmade,
                                           WriteFailure::refused,
                                           WriteFailure::serverError,
                                           WriteFailure::cutOff}) {
            SCOPED_TRACE(std::string(write.route) + ", " + failureName(failure).toStdString());
            auto *field = page->findChild<ZavoTextForm *>(write.field);
            ASSERT_NE(field, nullptr);
            typed[write.field] = QStringLiteral("Essai %1").arg(++round);
            typeAndEnter(field->lineEdit(), typed[write.field]);
            ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
            failNextWrite(write.route, failure);
            click(page->frame()->saveButton());
            EXPECT_TRUE(toldWriteFailure(failure));
            ASSERT_TRUE(waitUntil([&] { return !page->frame()->isBusy(); }, std::chrono::seconds(20)));
            deleteFaults();
            EXPECT_FALSE(toastTitled(tx("Success", "Succès")));
            for (const auto &[name, text] : typed.asKeyValueRange()) {
                auto *kept = page->findChild<ZavoTextForm *>(name);
                ASSERT_NE(kept, nullptr);
                EXPECT_EQ(kept->text(), text);
            }
            EXPECT_TRUE(page->notifier().isModified());
            EXPECT_TRUE(page->frame()->saveButton()->isEnabled()) << "still to be saved";
            dismissToasts();
        }
    }
    click(page->frame()->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));
    const auto stored = awaited(StockService::getLotById(wanted.id));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->label1, typed.value("lotField_label1"));
    for (const LotAttribute &attribute : stored.response->lotAttributes.value_or(QList<LotAttribute>()))
        if (attribute.code == u"CALIBRE")
            EXPECT_EQ(attribute.valueText, typed.value("lotAttribute_CALIBRE"));
}

// The lot information's save of the attributes, answered without them, is
// told and keeps the value typed on its card.
TEST_F(LotPagesWalk, TheLotInformationTellsAnAttributeSaveTheServerDidNotMake)
{
    const auto keep = keepToastsUp();
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotInfoView *view = openLotInfo(wanted.id, true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->saveButton(), nullptr);
    auto *caliber = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    typeAndEnter(caliber->lineEdit(), "G7");
    answerUnmadeOnce("/Stock/Lot/Attributes/Update", "null");
    click(view->saveButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(toastTitled(tx("Success", "Succès")));
    EXPECT_EQ(caliber->text(), "G7");
    EXPECT_TRUE(view->saveButton()->isEnabled());
}

// The attributes of `lot` as another lot's, holding `value`: what a server
// answering for another lot would send back.
nlohmann::json anotherLotsAttributes(const Lot &lot, const QString &value)
{
    nlohmann::json attributes = nlohmann::json::array();
    for (LotAttribute attribute : lot.lotAttributes.value_or(QList<LotAttribute>())) {
        attribute.id += 1000;
        attribute.lotId = lot.id + 1;
        attribute.valueText = value;
        attributes.push_back(nlohmann::json::parse(zavo::json::encode(attribute).dump()));
    }
    return attributes;
}

// A save of the attributes answered with another lot's is told, on the lot's
// sheet and in its information, and taken for nothing: the card keeps what
// was typed, still to be saved, and the next save stores it for this lot.
TEST_F(LotPagesWalk, AnAttributeSaveAnsweredWithAnotherLotsAttributesIsToldAndStaysToBeSaved)
{
    const auto keep = keepToastsUp();
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const auto storedCaliber = [&] {
        const auto stored = awaited(StockService::getLotById(wanted.id));
        for (const LotAttribute &attribute :
             stored.response->lotAttributes.value_or(QList<LotAttribute>()))
            if (attribute.code == u"CALIBRE")
                return attribute.valueText.value_or(QString());
        return QString();
    };
    const QString success = tx("Success", "Succès");

    LotDetailPage *page = openLotSheet(wanted.id);
    ASSERT_NE(page, nullptr);
    auto *onSheet = page->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(onSheet, nullptr);
    typeAndEnter(onSheet->lineEdit(), "G5");
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    answerOnceWith("/Stock/Lot/Attributes/Update", anotherLotsAttributes(wanted, "OTHER"));
    click(page->frame()->saveButton());
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([&] { return !page->frame()->isBusy(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(toastTitled(success));
    EXPECT_EQ(onSheet->text(), "G5");
    EXPECT_TRUE(page->frame()->saveButton()->isEnabled()) << "still to be saved";
    dismissToasts();
    click(page->frame()->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastTitled(success); }, std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G5");
    dismissToasts();

    LotInfoView *view = openLotInfo(wanted.id, true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->saveButton(), nullptr);
    auto *inInformation = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(inInformation, nullptr);
    typeAndEnter(inInformation->lineEdit(), "G7");
    answerOnceWith("/Stock/Lot/Attributes/Update", anotherLotsAttributes(wanted, "OTHER"));
    click(view->saveButton());
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(toastTitled(success));
    EXPECT_EQ(inInformation->text(), "G7");
    ASSERT_TRUE(view->lot() && view->lot()->lotAttributes);
    for (const LotAttribute &attribute : *view->lot()->lotAttributes)
        EXPECT_NE(attribute.lotId, wanted.id + 1) << attribute.code.toStdString();
    dismissToasts();
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving() && toastTitled(success); },
                          std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G7");
}

TEST_F(LotPagesWalk, TheBalancePageSettlesExactlyTheRowsEachButtonCounts)
{
    auto *page = openWithRows<LotBalancePage>("/lot/balance");
    ASSERT_NE(page, nullptr);
    screenshots("lot_balance", [] {});

    // "Tous": rows of both states; a page with three active rows and a settled one.
    ASSERT_TRUE(page->stateChoice()->choose(0));
    ASSERT_TRUE(waitUntil([&] { return !page->filter().state; }));
    QList<int> active;
    int settled = -1;
    for (int turn = 0; turn < 8; ++turn) {
        // The state change and each page move start their load at once.
        ASSERT_TRUE(waitUntil([&] { return !page->list()->isLoading(); }, std::chrono::seconds(10)));
        const auto rows = page->list()->getPageItems();
        active.clear();
        settled = -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (!LotBalancePage::settleTargets({rows[i]}, true).isEmpty() && active.size() < 3)
                active.append(i);
            if (!LotBalancePage::settleTargets({rows[i]}, false).isEmpty() && settled < 0)
                settled = i;
        }
        if (active.size() == 3 && settled >= 0)
            break;
        page->controller().goToNextPage();
    }
    ASSERT_EQ(active.size(), 3);
    ASSERT_GE(settled, 0);

    click(page->selectionModeButton());
    ASSERT_TRUE(page->settleButton()->isVisible());
    EXPECT_FALSE(page->settleButton()->isEnabled());
    const auto rows = page->list()->getPageItems();
    auto *view = page->list()->table();
    const int box = page->list()->model()->columnOf(ZavoDataListModel::ColumnKind::checkbox);
    QList<int> toTick = active;
    toTick.append(settled);
    for (int row : toTick) {
        const QPoint at = view->visualRect(page->list()->model()->index(row, box)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // Apart enough not to count as a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    EXPECT_EQ(page->settleButton()->text(), tx("Settle the 3 selected", "Solder les 3 sélections"));
    EXPECT_EQ(page->reactivateButton()->text(),
              tx("Unsettle the 1 selected", "Désolder les 1 sélections"));
    EXPECT_TRUE(page->reactivateButton()->isEnabled());

    click(page->settleButton());
    QPushButton *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        confirm = layer ? layer->findChild<QPushButton *>("zavoDialogFilledButton") : nullptr;
        return confirm != nullptr;
    }));
    click(confirm);
    ASSERT_TRUE(waitUntil([&] { return !page->selectionMode() && !page->isApplying(); },
                          std::chrono::seconds(10)));
    const auto stateIn = [](const Lot &row) {
        const auto lot = awaited(StockService::getLotById(row.id));
        for (const Stock &stock : lot.response->stocks.value_or(QList<Stock>()))
            if (stock.warehouseId == row.stocks->first().warehouseId)
                return stock.state;
        return QString();
    };
    for (int row : active)
        EXPECT_EQ(stateIn(rows[row]), "0") << rows[row].lotCode.toStdString();
    EXPECT_EQ(stateIn(rows[settled]), "0") << "the settled row was not sent back to active";
    EXPECT_TRUE(page->controller().getSelectedItems()->isEmpty());
}

// Settling that the server answers with false, without an error, settled
// nothing: a red notice says so, the selection and its ticks stay for another
// try, and the lot is still active.
TEST_F(LotPagesWalk, SettlingAnsweredFalseIsToldAndTheTicksStay)
{
    auto *page = openWithRows<LotBalancePage>("/lot/balance");
    ASSERT_NE(page, nullptr);
    const auto rows = page->list()->getPageItems();
    int active = -1;
    for (int i = 0; i < rows.size() && active < 0; ++i)
        if (!LotBalancePage::settleTargets({rows[i]}, true).isEmpty())
            active = i;
    ASSERT_GE(active, 0);
    click(page->selectionModeButton());
    page->list()->toggleSelection(active, true);
    ASSERT_TRUE(waitUntil([&] { return page->settleButton()->isEnabled(); }));
    const auto keep = keepToastsUp();
    answerUnmadeOnce("/Stock/Lot/Settle");
    click(page->settleButton());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !page->isApplying(); }));
    EXPECT_TRUE(page->selectionMode());
    EXPECT_EQ(page->controller().getSelectedItems()->size(), 1);
    const auto lot = awaited(StockService::getLotById(rows[active].id));
    ASSERT_TRUE(lot.response);
    for (const Stock &stock : lot.response->stocks.value_or(QList<Stock>()))
        if (stock.warehouseId == rows[active].stocks->first().warehouseId)
            EXPECT_NE(stock.state, "0") << "still active";
}

TEST_F(LotPagesWalk, AStateChoiceOnTheBalancePageKeepsTheTypedSearch)
{
    auto *page = openWithRows<LotBalancePage>("/lot/balance");
    ASSERT_NE(page, nullptr);
    auto *search = page->list()->findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    typeAndEnter(search, "SAUM");
    ASSERT_TRUE(waitUntil([&] { return page->controller().getSearchQuery() == "SAUM"; }));
    ASSERT_TRUE(page->stateChoice()->choose(0));
    ASSERT_TRUE(waitUntil([&] { return page->filter().search == QStringLiteral("SAUM"); }));
    QTest::qWait(500);
    for (const Lot &row : page->list()->getPageItems())
        EXPECT_TRUE(row.productCode.startsWith("SAUM") || row.lotCode.contains("SAUM"))
            << row.lotCode.toStdString();
}

TEST_F(LotPagesWalk, TraceabilityListsTheReceiptAndTheSalesEachOpeningItsOwnDocument)
{
    const Lot sold = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    auto *page = openWithRows<LotTraceabilityPage>("/lot/traceability");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->selectedLot());

    // The user types the code in the "Lot" field.
    typeAndEnter(page->field("lot")->lineEdit(), sold.lotCode);
    ASSERT_TRUE(waitUntil([&] { return page->selectedLot().has_value(); }, std::chrono::seconds(5)));
    EXPECT_EQ(page->field("productCode")->text(), sold.productCode);
    ASSERT_EQ(page->entryLines().size(), sold.lotHistory->arrivalsEntries.size());
    ASSERT_EQ(page->exitLines().size(), sold.lotHistory->salesEntries.size());
    screenshots("lot_traceability", [] {});

    // An unknown code keeps the lot on show.
    typeAndEnter(page->field("lot")->lineEdit(), "NOPE & ?=1");
    QTest::qWait(500);
    EXPECT_EQ(page->selectedLot()->lotCode, sold.lotCode);

    const LotHistoryEntry firstSale = page->exitLines().first()->entry();
    click(page->exitLines().first()->openButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/sale/detail"; },
                          std::chrono::seconds(5)));
    router()->pop();
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/lot/traceability"; }));
    page = current<LotTraceabilityPage>();
    ASSERT_NE(page, nullptr);
    click(page->entryLines().first()->openButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/arrival/detail"; },
                          std::chrono::seconds(5)));
    EXPECT_GT(firstSale.headerId, 0);
}

// Lots of the list clicked one after the other at a clerk's pace, the first
// answered last: the traceability shows the lot clicked last, whether it is
// another lot or the one already on show.
TEST_F(LotPagesWalk, TraceabilityShowsTheLotClickedLastWhateverTheOrderOfTheAnswers)
{
    using namespace std::chrono_literals;
    auto *page = openWithRows<LotTraceabilityPage>("/lot/traceability");
    ASSERT_NE(page, nullptr);
    const QList<Lot> lots = page->list()->getPageItems();
    const auto other = std::find_if(lots.begin(), lots.end(), [&](const Lot &lot) {
        return lot.productCode != lots.first().productCode;
    });
    ASSERT_NE(other, lots.end()) << "two lots of two products";
    const int slow = 0;
    const int fast = int(other - lots.begin());
    // The first round starts with no lot on show; the second with the lot
    // clicked last on show already, which clicking again reads nothing for.
    for (const char *round : {"another lot", "back to the lot shown"}) {
        SCOPED_TRACE(round);
        admin("/_Test/Fault", R"({"path": "/Stock/Lot/GetByCode", "delayMs": 1500, "count": 1})");
        const RecordingClient sent;
        const AnsweredReads answered;
        zavo::test::ClerkTypist clerk(*window);
        clerk.act("the first lot", [&] { clickRow(page->list(), slow); })
            .pause()
            .act("another lot", [&] { clickRow(page->list(), fast); });
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
        ASSERT_TRUE(waitUntil([&] { return page->selectedLot() && page->selectedLot()->lotCode == other->lotCode; }, 10s));
        const QString lots = QStringLiteral("/Stock/Lot/GetByCode");
        ASSERT_TRUE(waitUntil([&] { return !sent.to(lots).isEmpty() && answered.to(lots) == sent.to(lots).size(); }, 10s))
            << "the first lot's late answer came";
        zavo::test::processEventsFor(300ms); // and what waited on it ran
        deleteFaults();
        ASSERT_TRUE(page->selectedLot());
        EXPECT_EQ(page->selectedLot()->lotCode.toStdString(), other->lotCode.toStdString());
        EXPECT_EQ(page->field("lot")->text().toStdString(), other->lotCode.toStdString());
        EXPECT_EQ(page->field("productCode")->text().toStdString(), other->productCode.toStdString());
    }
}

// A lot made by production: the lot sheet's "View" and the traceability's
// entry line open the order that made it. The demo folder's finished
// smoked-salmon order made such a lot.
TEST_F(LotPagesWalk, AProducedLotOpensTheOrderThatMadeIt)
{
    ManufacturingProductionFilter filter;
    filter.page = 1;
    filter.take = -1;
    const auto orders = awaited(ManufacturingService::getProductions(filter));
    ASSERT_TRUE(orders.response) << orders.getErrorMessage().toStdString();
    std::optional<ManufacturingProduction> finished;
    for (const auto &order : orders.response->dataList)
        if (order.status == ManufacturingStatus::finished)
            finished = order;
    ASSERT_TRUE(finished && !finished->outputs.isEmpty() && finished->outputs[0].lot);
    const Lot produced = *finished->outputs[0].lot;
    ASSERT_EQ(produced.lotOrigin, "PRODUCTION");
    const auto openedOrder = [this] {
        QWidget *shown = router()->currentShellPage();
        auto *page = qobject_cast<ManufacturingProductionDetailPage *>(shown);
        if (!page && shown)
            page = shown->findChild<ManufacturingProductionDetailPage *>();
        return page ? page->openedProduction().production : QString();
    };

    LotDetailPage *sheet = openLotFromTheList(produced.lotCode, produced.id);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->production().has_value(); }, std::chrono::seconds(5)));
    EXPECT_EQ(sheet->field("origin")->text(), finished->production);
    auto *view = sheet->findChild<QAbstractButton *>("lotOriginView");
    ASSERT_NE(view, nullptr);
    click(view);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/manufacturing/detail"; }));
    EXPECT_EQ(openedOrder(), finished->production);

    router()->go("/lot/traceability");
    LotTraceabilityPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            page = current<LotTraceabilityPage>();
            return page != nullptr;
        },
        std::chrono::seconds(10)));
    typeAndEnter(page->field("lot")->lineEdit(), produced.lotCode);
    ASSERT_TRUE(waitUntil([&] { return page->selectedLot().has_value(); }, std::chrono::seconds(5)));
    ASSERT_FALSE(page->entryLines().isEmpty()) << "the order is the lot's entry";
    click(page->entryLines().first()->openButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/manufacturing/detail"; },
                          std::chrono::seconds(5)));
    EXPECT_EQ(openedOrder(), finished->production);
}

TEST_F(LotPagesWalk, TheTraceabilityDocumentIsARealPdfOfThePeriod)
{
    router()->go("/lot/traceability");
    LotTraceabilityPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            page = current<LotTraceabilityPage>();
            return page && page->documentButton()->isVisible()
                   && !page->list()->getPageItems().isEmpty();
        },
        std::chrono::seconds(10)));
    click(page->documentButton());
    LotTraceabilityDocumentView *view = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (view = window->findChild<LotTraceabilityDocumentView *>()); }));
    click(view->okButton());
    QTest::qWait(300);
    EXPECT_FALSE(view->isGenerating()) << "no date: nothing sent";
    view->setStart(QDateTime(QDate(2026, 11, 1), QTime()));
    view->setEnd(QDateTime(QDate(2026, 10, 1), QTime()));
    EXPECT_FALSE(view->end()) << "an end before the start is refused";
    view->setEnd(QDateTime(QDate(2026, 12, 31), QTime()));
    click(view->okButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>("pdfPreview") != nullptr; },
                          std::chrono::seconds(20)));
}

TEST_F(LotPagesWalk, TheLotInformationViewSavesOnlyTheAttributesWhenAllowed)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotInfoView *view = openLotInfo(wanted.id, false);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->saveButton(), nullptr) << "read-only from a sales line";
    auto *caliber = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    EXPECT_TRUE(caliber->isReadOnly());
    screenshots("lot_info", [] {});
}

// A value typed at a clerk's pace while the lot information's save of the
// attributes runs stays on its card and goes with the next save: the answer
// does not put the value it saved back under the card.
TEST_F(LotPagesWalk, AnAttributeTypedWhileTheLotInformationSavesGoesWithTheNextSave)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const auto storedCaliber = [&] {
        const auto stored = awaited(StockService::getLotById(wanted.id));
        for (const LotAttribute &attribute : stored.response->lotAttributes.value_or(QList<LotAttribute>()))
            if (attribute.code == u"CALIBRE")
                return attribute.valueText.value_or(QString());
        return QString();
    };
    LotInfoView *view = openLotInfo(wanted.id, true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->saveButton(), nullptr);
    auto *caliber = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    typeAndEnter(caliber->lineEdit(), "G2");
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/Attributes/Update", "delayMs": 1500, "count": 1})");
    click(view->saveButton());
    ASSERT_TRUE(view->isSaving());
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("back in the caliber", [caliber] { caliber->lineEdit()->setFocus(Qt::MouseFocusReason); })
        .key(Qt::Key_A, Qt::ControlModifier)
        .type("G3")
        .key(Qt::Key_Tab);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(view->isSaving()) << "typed while the save ran";
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving(); }, std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G2") << "the first save stored what it sent";
    EXPECT_EQ(caliber->text(), "G3");
    ASSERT_TRUE(waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));
    dismissToasts();
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving() && toastTitled(tx("Success", "Succès")); },
                          std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G3") << "the value typed during the first save went with the second";
    EXPECT_EQ(caliber->text(), "G3");
}

// A label answered without a PDF (an empty file, a proxy's page) is no blank
// label: the lot's sheet and its information say where the label stands that
// no readable document came, and show the label once the server draws it.
TEST_F(LotPagesWalk, ALabelAnsweredWithoutAPdfIsToldWhereTheLabelStands)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const QString noDocument = tx("The server sent no readable document.",
                                  "Le serveur n'a renvoyé aucun document lisible.");
    const auto shownInPlace = [](QWidget *page) -> std::string {
        if (page->findChild<QWidget *>("lotLabelPreview"))
            return "a label preview";
        const auto *notice = page->findChild<QLabel *>("lotLabelNoDocument");
        return notice ? notice->text().toStdString() : "nothing";
    };
    const struct
    {
        const char *name;
        const char *content;
    } answers[] = {{"empty file", ""}, {"a proxy's page", "PGh0bWw+UHJveHkgZXJyb3I8L2h0bWw+"}};
    for (const auto &answer : answers) {
        SCOPED_TRACE(answer.name);
        admin("/_Test/Fault",
              QStringLiteral(
                  R"({"path": "/Print/Arrival/Label", "status": 200, "body": "{\"response\":{\"filename\":\"lot.pdf\",\"contentType\":\"application/pdf\",\"content\":\"%1\"}}"})")
                  .arg(QLatin1String(answer.content))
                  .toUtf8());
        LotDetailPage *sheet = openLotSheet(wanted.id);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(shownInPlace(sheet), noDocument.toStdString());
        router()->pop();
        LotInfoView *view = openLotInfo(wanted.id, false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(shownInPlace(view), noDocument.toStdString());
        DialogHelper::close(view);
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<LotInfoView *>(); }));
        deleteFaults();
    }
    LotDetailPage *sheet = openLotSheet(wanted.id);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shownInPlace(sheet), "a label preview");
}

// A label the server could not give is told as unread on both lot pages, never
// as a label nobody set up; an answer without any label still says so.
// The receipt a lot came from that cannot be read is not told as not found:
// the origin says it could not be read and "Voir" reads it again and opens it.
TEST_F(LotPagesWalk, AnOriginThatCannotBeReadIsToldSoAndReadAgainByView)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const auto receipt = awaited(ArrivalService::getArrivalByLotId(wanted.id));
    ASSERT_TRUE(receipt.response);
    const auto kept = keepToastsUp();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Arrival/GetByLotId", failure);
        LotDetailPage *sheet = openLotSheet(wanted.id);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->field("origin")->text().toStdString(),
                  tx("Could not be read", "Lecture impossible").toStdString());
        EXPECT_TRUE(toastTitled(tx("The origin document could not be read",
                                   "Le document d'origine n'a pas pu être lu")));
        EXPECT_FALSE(toastTitled(tx("Origin document not found", "Document d'origine introuvable")));
        deleteFaults();
        click(sheet->originButton());
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/arrival/detail"; }));
        EXPECT_EQ(sheet->field("origin")->text(), receipt.response->header);
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/lot/detail"; }));
        router()->pop();
        dismissToasts();
    }
}

TEST_F(LotPagesWalk, ALabelThatCannotBeReadIsNotToldAsNoneConfigured)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const auto shownInPlace = [](QWidget *page) -> std::string {
        if (page->findChild<QWidget *>("lotLabelPreview"))
            return "a label preview";
        for (const char *name : {"lotLabelUnread", "lotLabelMissing", "lotLabelNoDocument"})
            if (const auto *notice = page->findChild<QLabel *>(name))
                return notice->text().toStdString();
        return "nothing";
    };
    const std::string unread = tx("The lot label could not be read.",
                                  "L'étiquette de lot n'a pas pu être lue.")
                                   .toStdString();
    const auto expectShown = [&](const std::string &sheetShows, const std::string &viewShows) {
        LotDetailPage *sheet = openLotSheet(wanted.id);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(shownInPlace(sheet), sheetShows) << "lot sheet";
        router()->pop();
        LotInfoView *view = openLotInfo(wanted.id, false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(shownInPlace(view), viewShows) << "lot information";
        DialogHelper::close(view);
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<LotInfoView *>(); }));
    };
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Print/Arrival/Label", failure);
        expectShown(unread, unread);
        ASSERT_FALSE(HasFatalFailure());
        deleteFaults();
    }
    admin("/_Test/Fault",
          R"({"path": "/Print/Arrival/Label", "status": 200, "count": 2, "body": "{\"response\":null}"})");
    expectShown("Etiquette de lot non configurée", "Étiquette de lot non configurée");
}

} // namespace
} // namespace zavo::testing
