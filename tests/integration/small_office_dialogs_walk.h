// The fixture of the small office dialogs walks: the dialogs a clerk opens
// from the pages, each a stop that opens it over the page it starts from, and
// the checks that a dialog is whole, within the window and within reach.
#pragma once

#include "components/mail/mail_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/selectors/warehouse_selection_view.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "helpers/bulk_line_run.h"
#include "helpers/utils.h"
#include "long_texts_declarations.h"
#include "models/document/document_type.h"
#include "pages/accounting/accounting_dashboard_page.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_line_detail_info_page.h"
#include "pages/arrival/arrival_new_credit_note_view.h"
#include "pages/arrival/arrival_new_view.h"
#include "pages/common/mail_failures_dialog.h"
#include "pages/delivery/delivery_report_dialog.h"
#include "pages/delivery/delivery_today_page.h"
#include "pages/delivery/delivery_transfer_view.h"
#include "pages/document_editor/header_extras/document_header_costs_view.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"
#include "pages/document_editor/quit/document_quit_view.h"
#include "pages/document_editor/synthesis/document_synthesis_details.h"
#include "pages/drm/drm_add_view.h"
#include "pages/import/import_dashboard_page.h"
#include "pages/inventory/inventory_list_page.h"
#include "pages/lot/lot_info_view.h"
#include "pages/module/b2b_category_page.h"
#include "pages/module/b2b_theme_page.h"
#include "pages/module/marketplace_page.h"
#include "pages/module/module_b2b_view.h"
#include "pages/module/module_card.h"
#include "pages/module/module_settings_dialog.h"
#include "pages/module/team_detail_page.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/product/product_stock_detail_page.h"
#include "pages/sale/sale_detail_view/change_customer/sale_change_customer_view.h"
#include "pages/sale/sale_detail_view/line_editing/sale_product_selector.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_modal.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_additional_info_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_costs_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_packagings_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_line_detail_info_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_page.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "pages/sale/sale_new_view.h"
#include "pages/settings/edi_and_volumes/import_edi/import_edi_settings_view.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volumes_settings_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/users/user_settings_sub_view.h"
#include "pages/settings/users/user_settings_view.h"
#include "pages/settings/value_lists/payment_condition_pages.h"
#include "pages/settings/value_lists/value_list_settings_view.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
#include "pages/tariff/tariff_conditional_list_page.h"
#include "pages/tariff/tariff_dashboard_page.h"
#include "pages/tariff/tariff_list_modal.h"
#include "services/arrival/arrival_service.h"
#include "services/audit/audit_scopes.h"
#include "services/delivery/delivery_service.h"
#include "services/module/module_service.h"
#include "services/sale/sale_service.h"
#include "services/value_list/value_list_service.h"
#include "small_office_walk.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <functional>
#include <optional>

namespace zavo::testing {
namespace small_office_dialogs_walk {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// Keeps a table of named openings, each a function that brings up one dialog, and the helpers
// those functions share. An opening typically navigates to the home page or to the page it needs,
// waits for the data it reads there, then opens its dialog without judging it. dialogShown() waits
// for the dialog and its lists, and expectDialogWhole() reports what is squeezed or out of sight.
// Helpers that return a value signal trouble by a null pointer or an empty optional, for the
// caller to assert on. They work on the fixture's one window and router, so openings run one after
// another.
struct DialogStop
{
    // The key stopNamed() compares in full, case included; were two stops to share a name, the
    // first in the list would be the one found.
    QString name;
    std::function<void()> open; // opens it over the page it starts from
};

// A one-page PDF, as the server sends a printed document.
QByteArray onePagePdf()
{
    QByteArray bytes;
    // The buffer writes straight into `bytes` through the pointer, so `bytes` is declared first
    // and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter, then the writer, before `bytes` is returned: a PDF's
        // closing tables are written when painting ends, and without them the returned document
        // would be truncated.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        // The point is in device units and sets the text's baseline: at the writer's default 1200
        // dpi, 200 units are a sixth of an inch from the left and from the top of the printable
        // area.
        painter.drawText(QPointF(200, 200), QStringLiteral("Facture"));
    }
    return bytes;
}

class SmallOfficeDialogsWalk : public SmallOfficeWalk
{
protected:
    // The dialogs open in the small window, as they do for its user.
    void SetUp() override
    {
        SmallOfficeWalk::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so it
        // has to be looked for here before the window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        resizedTo(QSize(1024, 768));
    }

    // The home page, no dialog over it: where a dialog of no page opens.
    QWidget *home()
    {
        // Navigating replaces the page on show, so a stop reads what it needs from another page
        // before it calls home(), and keeps copies rather than references into that page.
        open(QStringLiteral("/dashboard/home"));
        return router()->currentShellPage();
    }

    // Waits until a dialog is on top and has drawn what it read.
    bool dialogShown()
    {
        // When nothing opens, this spends its 10 s and the method returns false without recording
        // a failure for it: the caller has to assert on the result.
        const bool shown = waitUntil([this] { return topLayer() != nullptr; }, 10s);
        settle(300);
        const bool listed = waitUntil(
            [this] {
                // The top layer is asked for again at each poll, since a dialog may close or be
                // covered by another while the lists load. With no layer left there is nothing to
                // wait for, and the wait ends at once.
                ModalLayer *top = topLayer();
                if (!top)
                    return true;
                for (const ZavoDataListBase *list : top->findChildren<ZavoDataListBase *>())
                    if (list->isVisible() && list->isLoading())
                        return false;
                return true;
            },
            10s);
        // A slow list is recorded as a non-fatal failure but does not change the result: the
        // method can return true after it, and the checks of the dialog still run.
        EXPECT_TRUE(listed) << "a list of the dialog on top was still loading after 10 s";
        return shown && topLayer();
    }

    // Opens the settings afresh, clicks the tab's header at `index` and waits for its view. The
    // cast to View checks that the index still leads to the expected tab: if the tabs are
    // reordered, the cast gives null, the wait runs out and the failure names the class that was
    // expected. Without a settings page the result is null with no failure recorded, so callers
    // assert on it.
    template<class View>
    View *settingsTab(int index)
    {
        open(QStringLiteral("/settings/dashboard"));
        auto *settings = window->findChild<GeneralSettingsPage *>();
        if (!settings)
            return nullptr;
        click(settings->tabs()->tabHeader(index));
        View *view = nullptr;
        const bool shown = waitUntil([&] {
            // Read again at each poll, because the current view may change after the click; the
            // pointer kept is the one of the last poll.
            view = qobject_cast<View *>(settings->tabs()->currentView());
            return view && view->isVisible();
        });
        EXPECT_TRUE(shown) << "the settings' tab " << index << ": no "
                           << View::staticMetaObject.className() << " shown within 5 s";
        settle();
        // After a wait that ran out, `view` may still point to a view of the right class that is
        // not visible, hence the test of `shown` rather than of the pointer.
        return shown ? view : nullptr;
    }

    // Opens the sale detail page and waits for both the editor and its document. A non-null result
    // means that provider().object() was set when the wait ended, which is what lets the stops
    // dereference it at once. On a timeout it records a non-fatal failure and returns null, and
    // the stop has to assert before going on.
    SaleDetailPage *saleEditor()
    {
        open(QStringLiteral("/sale/detail"));
        SaleDetailPage *editor = nullptr;
        const bool shown = waitUntil(
            [&] {
                editor = window->findChild<SaleDetailPage *>();
                return editor && editor->isVisible() && editor->provider().object();
            },
            10s);
        EXPECT_TRUE(shown) << "the new sale's editor, not shown with its document within 10 s";
        return shown ? editor : nullptr;
    }

    // Asks the service for the sale's lines in ascending position and returns a copy of the first,
    // so the result stays usable after the editor is left. A failed call and a sale without lines
    // both give an empty optional; the test for an empty list also keeps first() from being called
    // on one.
    std::optional<SaleDetail> firstLineOf(const SaleHeader &sale)
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = sale.id;
        filter.sortBy = {{"position", "ASC"}};
        const auto lines = awaited(SaleService::getSaleDetails(filter));
        if (!lines.response || lines.response->dataList.isEmpty())
            return std::nullopt;
        return lines.response->dataList.first();
    }

    // Looks through the first page of at most 20 invoices and passes over credit notes: if the
    // service returns a credit note with id 4, then an invoice with id 7, the result is 7. A
    // failed call counts as an empty page and gives an empty optional.
    std::optional<qint64> firstInvoiceId()
    {
        SaleInvoiceFilters filters;
        filters.page = 1;
        filters.take = 20;
        const auto invoices = awaited(SaleService::searchSaleInvoices(filters));
        // value_or() returns a temporary list, which lives as long as the loop because `dataList`
        // is a data member of it. Reaching the list through a function's returned reference would
        // not extend its life before C++23.
        for (const SaleInvoice &invoice :
             invoices.response.value_or(ZavoList<SaleInvoice>()).dataList)
            if (invoice.type != QLatin1String("CREDIT_NOTE"))
                return invoice.id;
        return std::nullopt;
    }

    // The demo day's first delivered order, with its report.
    std::optional<DeliveryRoundInstanceOrder> deliveredOrder()
    {
        // Two levels of search: the runs of the demo day, then the orders of each run in turn,
        // stopping at the first delivered one. The service is asked once more for each run looked
        // at.
        const auto runs = awaited(
            DeliveryService::searchInstances(ZavoDateTime::fromQDateTime(demoDay()), false));
        for (const DeliveryRoundInstance &run :
             runs.response.value_or(ZavoList<DeliveryRoundInstance>()).dataList) {
            DeliveryRoundInstanceOrderFilter filter;
            // One page of orders is read for each run, so a delivered order beyond it is not
            // found. A failed call counts as a run without orders, and the search moves on to the
            // next run.
            filter.page = 1;
            filter.instanceId = run.id;
            filter.includeAllInstanceOrders = true;
            const auto orders = awaited(DeliveryService::searchOrderLogs(filter));
            for (const DeliveryRoundInstanceOrder &order :
                 orders.response.value_or(ZavoList<DeliveryRoundInstanceOrder>()).dataList)
                if (order.status == QLatin1String("DELIVERED"))
                    return order;
        }
        return std::nullopt;
    }

    // The portal's settings, opened from its card on the marketplace.
    ModuleB2bView *portalSettings()
    {
        open(QStringLiteral("/marketplace"));
        QWidget *settings = nullptr;
        const bool offered = waitUntil(
            [&] {
                // The card appears once the marketplace has loaded, so that is tested before
                // card() is asked for it. Page, card and button are looked up again at each poll,
                // and the button must be visible and enabled, since it is clicked next as a user
                // would.
                auto *marketplace = window->findChild<MarketplacePage *>();
                ModuleCard *card = marketplace && marketplace->isLoaded() ? marketplace->card("B2B")
                                                                          : nullptr;
                settings = card ? card->settingsButton() : nullptr;
                return settings && settings->isVisible() && settings->isEnabled();
            },
            10s);
        // `settings` can be non-null here, pointing to a button that is hidden or disabled, so the
        // outcome of the wait decides and not the pointer.
        if (!offered) {
            ADD_FAILURE() << "the portal's card offers no settings button within 10 s";
            return nullptr;
        }
        click(settings);
        ModuleB2bView *portal = nullptr;
        const bool read = waitUntil(
            [&] {
                // The dialog is on show before its settings are read; waiting for isLoading() to
                // end lets the callers look for section and theme buttons straight away.
                portal = dialog<ModuleB2bView>();
                return portal && !portal->isLoading();
            },
            10s);
        EXPECT_TRUE(read) << "the portal's settings, not shown and read within 10 s";
        return read ? portal : nullptr;
    }

    // What the dialog on top must hold besides what every stop holds.
    void expectDialogWhole(const std::string &where)
    {
        // Both checks add non-fatal failures, so a squeezed dialog does not keep its unreachable
        // buttons from being reported: one run names each of them after `where`.
        if (const auto squeezed = squeezedDialog(window.get()))
            ADD_FAILURE() << where << ": " << squeezed->toStdString();
        for (const UnreachableControl &button : buttonsOutOfSight(window.get()))
            ADD_FAILURE() << where << ": button out of sight " << describe(button).toStdString();
    }

    // The list is built anew at each call and opens nothing by itself. Its functions capture
    // `this`, so they may be called only while the fixture that made them is alive.
    QList<DialogStop> stops();
    // The opening of the stop `name`, or a failure when there is none.
    std::function<void()> stopNamed(const char *name)
    {
        for (const DialogStop &each : stops())
            if (each.name == QLatin1String(name))
                return each.open;
        // An unknown name fails when the returned function is called, not when it is looked up.
        // The lambda returns void, as FAIL() requires.
        return [] { FAIL() << "no stop"; };
    }

    // The day's rounds, read, with the first run chosen and its orders shown.
    // The day's rounds as openTodaysRounds() leaves them, or null.
    DeliveryTodayPage *todaysRounds()
    {
        openTodaysRounds();
        // The assertions in openTodaysRounds() leave that function alone, so their outcome is read
        // here. An earlier fatal failure of the same test gives null as well.
        return HasFatalFailure() ? nullptr : window->findChild<DeliveryTodayPage *>();
    }

    // Returns void because the ASSERT macros need it; todaysRounds() is the form that hands the
    // page back. The order counts: the runs are there once the first load ends, and choosing one
    // loads its orders, which calls for the second wait.
    void openTodaysRounds()
    {
        open(QStringLiteral("/delivery/today"));
        auto *today = window->findChild<DeliveryTodayPage *>();
        ASSERT_TRUE(today && waitUntil([today] { return !today->isLoading(); }));
        // first() must not be called on an empty list, so a day without a run stops here.
        ASSERT_FALSE(today->instances().isEmpty()) << "a run on the walk's day";
        today->selectInstance(today->instances().first().id);
        ASSERT_TRUE(waitUntil([today] { return !today->isLoading(); }));
    }

    // The editor of the portal's long-named section, over the portal's settings.
    void openPortalSection()
    {
        ModuleB2bView *portal = portalSettings();
        ASSERT_NE(portal, nullptr);
        // The section is picked by its long name, shared with the declarations of long texts, so
        // the button exists only if that section was put in the portal's data. The editor reads
        // the section after it opens, hence the wait on isLoading() as well.
        click(portal->sectionEditButton(long_texts::portalSection()));
        ASSERT_TRUE(waitUntil([this] {
            auto *section = dialog<B2bCategoryPage>();
            return section && !section->isLoading();
        }));
    }

    // The editor of the portal's first custom theme, over the portal's settings.
    void openPortalTheme()
    {
        ModuleB2bView *portal = portalSettings();
        ASSERT_NE(portal, nullptr);
        QWidget *edit = nullptr;
        // Keeps the first button whose object name starts with the prefix: "b2bThemeEdit_3" would
        // match, and once `edit` is set the later ones are passed over. With no custom theme
        // `edit` stays null and the assertion below stops the walk before the click.
        for (QWidget *button : portal->findChildren<QToolButton *>())
            if (!edit && button->objectName().startsWith(QLatin1String("b2bThemeEdit_")))
                edit = button;
        ASSERT_NE(edit, nullptr) << "a custom theme";
        click(edit);
        ASSERT_TRUE(waitUntil([this] { return dialog<B2bThemePage>() != nullptr; }));
    }

    // A module's settings, as its card on the marketplace opens them.
    void openModuleSettings(const char *code)
    {
        open(QStringLiteral("/marketplace"));
        // Calls the opening function directly, with the current page as the dialog's parent, where
        // portalSettings() goes through the card's button. It does not wait for the dialog, which
        // is left to dialogShown().
        openModuleSettingsDialog(app()->context(),
                                 router()->currentShellPage(),
                                 QString::fromLatin1(code));
    }

    // The costs of the first sale, their referential read.
    void openSaleCosts()
    {
        SaleDetailPage *editor = saleEditor();
        ASSERT_NE(editor, nullptr);
        DocumentHeaderCostsView::show(editor, saleHeaderCostsOptions(), {}, {});
        // The dialog is up before its costs are read, so finding it is not enough: measured
        // earlier, it could still lack its rows.
        ASSERT_TRUE(waitUntil([this] {
            auto *costs = dialog<DocumentHeaderCostsView>();
            return costs && !costs->isLoading();
        }));
    }

    // The additional information of a tagged product, over the first sale's line.
    void openAdditionalInfo()
    {
        SaleDetailPage *editor = saleEditor();
        ASSERT_NE(editor, nullptr);
        const auto line = firstLineOf(*editor->provider().object());
        ASSERT_TRUE(line) << "a line on the first sale";
        // The product code is fixed, while the line is whichever comes first on the sale: the
        // sheet shows THON01's information even if that line carries another product.
        SaleAdditionalInfoPage::show(editor, QStringLiteral("THON01"), line->id);
        ASSERT_TRUE(waitUntil([this] {
            auto *sheet = dialog<ProductAdditionalInfoSheet>();
            return sheet && sheet->isResolved();
        }));
    }

    // A member rather than a local of its stop: the stop's function returns while the picker is
    // still open, and the selector has to outlive it.
    SaleProductSelector m_productSelector;
};

// Each function returns void so that it can use ASSERT macros. A failed one leaves that function
// only, so whoever calls it has to test HasFatalFailure() before checking a dialog. Functions that
// need a sale's document open their dialog over the editor; most others take home() as the page
// beneath.
QList<DialogStop> SmallOfficeDialogsWalk::stops()
{
    return {
        {"sale_new", [this] { SaleNewView::show(home(), OrderStatusEnum::ordered); }},
        {"sale_credit_note", [this] { SaleNewCreditNoteView::showBlank(home()); }},
        {"arrival_new", [this] { ArrivalNewView::show(home(), OrderStatusEnum::ordered); }},
        {"arrival_credit_note", [this] { ArrivalNewCreditNoteView::show(home()); }},
        {"sale_line_form",
         [this] {
             SaleDetailPage *editor = saleEditor();
             ASSERT_NE(editor, nullptr);
             const auto line = firstLineOf(*editor->provider().object());
             ASSERT_TRUE(line) << "a line on the first sale";
             showSaleLinePanelModal(editor, false, false, *line, editor->provider(), false);
         }},
        {"sale_change_customer",
         [this] {
             SaleDetailPage *editor = saleEditor();
             ASSERT_NE(editor, nullptr);
             // A reference into the editor's provider, which holds because the dialog opens over
             // the editor: going to another page first could leave it dangling.
             const SaleHeader &sale = *editor->provider().object();
             SaleChangeCustomerView::show(editor, sale.id, sale.deliveryDate);
         }},
        {"sale_price_detail",
         [this] {
             SaleDetailPage *editor = saleEditor();
             ASSERT_NE(editor, nullptr);
             const auto line = firstLineOf(*editor->provider().object());
             // A line's product is optional, so a line without one stops here instead of
             // dereferencing an empty productId. The lot is handed on as it is, set or not.
             ASSERT_TRUE(line && line->productId) << "a product line on the first sale";
             SalePriceDetailPage::show(editor, *line->productId, line->lotId, editor->provider());
         }},
        {"sale_deposits",
         [this] {
             SaleDetailPage *editor = saleEditor();
             ASSERT_NE(editor, nullptr);
             DocumentHeaderDepositsView::show(editor,
                                              DocumentHeaderDepositOptions::sales(),
                                              editor->provider().object()->id,
                                              {});
         }},
        {"sale_packagings", [this] { SaleHeaderPackagingsView::show(home(), {}); }},
        {"product_stock_detail",
         [this] {
             const auto line = firstLineOf(*saleEditor()->provider().object());
             ASSERT_TRUE(line && line->productId) << "a product line on the first sale";
             // The line is a copy, so its product, code and label remain usable once home() has
             // replaced the editor.
             ProductStockDetailPage::open(home(), *line->productId, line->productCode, line->label1);
         }},
        {"lot_info",
         [this] { LotInfoView::open(home(), std::any_cast<qint64>(extras["/lot/detail"]), true); }},
        {"sale_product_picker",
         [this] {
             SaleDetailPage *editor = saleEditor();
             ASSERT_NE(editor, nullptr);
             m_productSelector.open(
                 editor,
                 QString(),
                 [](const Product &) { return QtFuture::makeReadyFuture(); },
                 editor->provider());
         }},
        {"product_picker",
         [this] {
             // A field of the page, as the page's own fields open it.
             auto *field = new ZavoProductSelector({}, {}, home());
             // The field is a child of the home page, which deletes it when the page goes, so
             // nothing here has to.
             field->openSelection();
         }},
        {"lot_picker",
         [this] {
             auto *field = new ZavoLotSelector({}, home());
             field->runSelection();
         }},
        {"mail",
         [this] {
             // Read before home() is called, so a demo folder without an invoice fails with a
             // clear message and no mail view is opened.
             const auto invoice = firstInvoiceId();
             ASSERT_TRUE(invoice) << "an invoice in the demo folder";
             MailView::display(home(),
                               std::nullopt,
                               MailViewParameters{documentTypeCode(DocumentTypeEnum::saleInvoice),
                                                  *invoice});
         }},
        {"print_preview",
         [this] {
             // The preview gets a real document built in memory, so it has a page to draw without
             // the server having to print one.
             Utils::displayPdfView(home(), QStringLiteral("Facture"), onePagePdf(), "facture.pdf");
         }},
        {"inventory_new",
         [this] {
             open(QStringLiteral("/inventory/list"));
             auto *inventories = window->findChild<InventoryListPage *>();
             ASSERT_NE(inventories, nullptr);
             inventories->addInventory();
         }},
        {"tariff_form",
         [this] {
             open(QStringLiteral("/tariff/list"));
             auto *tariffs = window->findChild<TariffListModal *>();
             ASSERT_NE(tariffs, nullptr);
             click(tariffs->addButton());
         }},
        {"tariff_conditional_form",
         [this] {
             open(QStringLiteral("/tariff/conditional/list"));
             auto *conditions = window->findChild<TariffConditionalListModal *>();
             ASSERT_NE(conditions, nullptr);
             click(conditions->addButton());
         }},
        {"tariff_edition", [this] { TariffDashboardPage::showTariffEditionView(home()); }},
        {"drm_new", [this] { DrmAddView::open(home()); }},
        {"settings_user_form",
         [this] {
             auto *users = settingsTab<UserSettingsView>(1);
             ASSERT_NE(users, nullptr);
             // Relies on the tab that the users' settings select when they open: if its view is of
             // another class, the cast gives null and the next line stops the walk.
             auto *list = qobject_cast<UserSettingsSubView *>(users->tabs()->currentView());
             ASSERT_NE(list, nullptr);
             list->openUserForm(std::nullopt);
         }},
        {"settings_payment_conditions",
         [this] {
             auto *lists = settingsTab<ValueListSettingsView>(5);
             ASSERT_NE(lists, nullptr);
             lists->displayPaymentConditionView();
         }},
        {"settings_payment_condition_form",
         [this] {
             auto *lists = settingsTab<ValueListSettingsView>(5);
             ASSERT_NE(lists, nullptr);
             lists->displayPaymentConditionView();
             PaymentConditionView *conditions = nullptr;
             // The assignment inside the condition is intended: it keeps the dialog found for the
             // click below and ends the wait once it is non-null.
             ASSERT_TRUE(waitUntil([&] { return (conditions = dialog<PaymentConditionView>()); }));
             // The conditions' list has to finish loading before its add button is clicked; the
             // form then opens over this first dialog, which stays beneath.
             ASSERT_TRUE(dialogShown());
             click(conditions->listPage()->addButton());
         }},
        {"settings_import_task",
         [this] {
             auto *edi = settingsTab<ImportEdiSettingsView>(7);
             ASSERT_NE(edi, nullptr);
             click(edi->addButton());
         }},
        {"settings_remote_volume",
         [this] {
             auto *volumes = settingsTab<RemoteVolumesSettingsView>(8);
             ASSERT_NE(volumes, nullptr);
             click(volumes->addButton());
         }},
        {"delivery_report",
         [this] {
             // The whole order is returned by value, so the dialog can be opened after the
             // search's results are gone.
             const auto delivered = deliveredOrder();
             ASSERT_TRUE(delivered) << "a delivered order on the demo day";
             DeliveryReportDialog::show(home(), *delivered);
         }},
        {"product_new",
         [this] {
             open(QStringLiteral("/product/dashboard"));
             auto *products = window->findChild<ProductDashboardPage *>();
             ASSERT_NE(products, nullptr);
             products->onNewProduct();
         }},
        {"product_stock_status",
         [this] {
             open(QStringLiteral("/product/dashboard"));
             auto *products = window->findChild<ProductDashboardPage *>();
             ASSERT_NE(products, nullptr);
             products->onTapStockStatus();
         }},
        {"accounting_export",
         [this] {
             open(QStringLiteral("/accounting/dashboard"));
             auto *accounting = window->findChild<AccountingDashboardPage *>();
             ASSERT_NE(accounting, nullptr);
             accounting->showExportDialog();
         }},
        {"accounting_reventilate",
         [this] {
             open(QStringLiteral("/accounting/dashboard"));
             auto *accounting = window->findChild<AccountingDashboardPage *>();
             ASSERT_NE(accounting, nullptr);
             accounting->showReventilateDialog(QStringLiteral("sale"));
         }},
        {"import_file",
         [this] {
             open(QStringLiteral("/import/dashboard"));
             auto *imports = window->findChild<ImportDashboardPage *>();
             // The page is tested before its tiles, and the tiles before first(), which must not
             // be called on an empty list.
             ASSERT_TRUE(imports && !imports->importTiles().isEmpty());
             click(imports->importTiles().first());
         }},
        {"export_file",
         [this] {
             open(QStringLiteral("/import/dashboard"));
             auto *imports = window->findChild<ImportDashboardPage *>();
             ASSERT_TRUE(imports && !imports->exportTiles().isEmpty());
             click(imports->exportTiles().first());
         }},
        {"b2b_settings", [this] { ASSERT_NE(portalSettings(), nullptr); }},
        {"delivery_transfer",
         [this] {
             DeliveryTodayPage *today = todaysRounds();
             ASSERT_NE(today, nullptr);
             // Waiting for the page to stop loading is not relied on for the rows: the orders'
             // list itself must hold one before the loop goes through it.
             ASSERT_TRUE(waitUntil([today] { return !today->ordersList()->items().isEmpty(); }))
                 << "an order on the day's first run";
             ASSERT_TRUE(today->mayDispatch());
             // Opens the dialog for the first order that can still change hands: with the statuses
             // DELIVERED, TRANSFERRED and then another, the third is taken. The break keeps a
             // second dialog from opening over the first. If no order qualifies, nothing opens and
             // the wait after the loop fails.
             for (const auto &order : today->ordersList()->items())
                 if (order.item.status != QLatin1String("TRANSFERRED")
                     && order.item.status != QLatin1String("DELIVERED")) {
                     today->showTransferDialog(order.item);
                     break;
                 }
             ASSERT_TRUE(waitUntil([this] { return dialog<DeliveryTransferView>() != nullptr; }));
         }},
        {"delivery_run_edit",
         [this] {
             DeliveryTodayPage *today = todaysRounds();
             ASSERT_NE(today, nullptr);
             today->showEditInstanceDialog(today->instances().first());
         }},
        {"module_alcohol", [this] { openModuleSettings("ALCOHOL"); }},
        {"module_customs", [this] { openModuleSettings("CUSTOMS"); }},
        {"module_fish", [this] { openModuleSettings("FISH"); }},
        {"module_supply_input", [this] { openModuleSettings("SUPPLY_INPUT"); }},
        // Not installed in the demo folder: installed for its settings to be read.
        {"module_quadra",
         [this] {
             // The installation has to be finished before the settings are opened. A missing
             // answer and an answer of false are both refused by value_or(false), and the
             // service's message is reported.
             const auto installed = awaited(ModuleService::installModule(QStringLiteral("QUADRA")));
             ASSERT_TRUE(installed.response.value_or(false))
                 << installed.getErrorMessage().toStdString();
             openModuleSettings("QUADRA");
         }},
        {"sale_line_dossier",
         [this] {
             SaleDetailPage *editor = saleEditor();
             ASSERT_NE(editor, nullptr);
             const auto line = firstLineOf(*editor->provider().object());
             ASSERT_TRUE(line) << "a line on the first sale";
             SaleLineDetailInfoPage::show(editor, line->id);
         }},
        {"sale_taxes",
         [this] {
             // One row of texts already formatted in the French manner, whose figures agree: 5,5 %
             // of 1 200,00 is 66,00. No sale has to be opened for it.
             DocumentSynthesisDetails::showTaxes(
                 home(),
                 {{"TVA55", "TVA 5,5 %", "Normal", "%", "5,50", "1 200,00", "66,00"}},
                 0,
                 QStringLiteral("sale"),
                 QString(),
                 QString());
         }},
        {"line_errors",
         [this] {
             LineErrorResult refused;
             refused.id = 12;
             refused.productCode = QStringLiteral("CABI01");
             refused.productName = QStringLiteral("Cabillaud dos");
             refused.errorMessage = QStringLiteral("Le lot n'a plus de stock");
             // The same refusal is passed twice, which gives the dialog two entries with the same
             // id and texts.
             BulkLineRun::displayLineErrorResult(home(), {refused, refused});
         }},
        {"customer_history",
         [this] {
             RecordSheetFrame::showHistory(home(),
                                           QStringLiteral("Historique client"),
                                           std::nullopt,
                                           AuditScopes::customer());
         }},
        {"stat_widget_builder",
         [this] { WidgetBuilderDialog::open(home(), {}, std::nullopt, {}, StatDateRange{}); }},
        {"warehouse_selection",
         [this] {
             QList<Warehouse> warehouses;
             // std::pair deduces two `const char *` from the literals whatever their lengths, so
             // the three entries have one type and can stand in the same braced list.
             for (const auto &[code, name] : {std::pair{"ENT01", "Entrepôt principal"},
                                              std::pair{"FROID", "Chambre froide"},
                                              std::pair{"QUAI", "Quai de réception"}}) {
                 Warehouse warehouse;
                 // Taken before the warehouse is appended, so the ids run 1, 2, 3 and none is
                 // zero.
                 warehouse.id = warehouses.size() + 1;
                 warehouse.code = QString::fromUtf8(code);
                 // The names hold accented letters, so they are decoded as UTF-8; as Latin-1, each
                 // accented letter would turn into two characters.
                 warehouse.name = QString::fromUtf8(name);
                 warehouse.warehouseType = QStringLiteral("STANDARD");
                 warehouses << warehouse;
             }
             DialogHelper::custom<Warehouse>(home(),
                                             new ZavoDialogModalHeader(QStringLiteral("Entrepôt")),
                                             new WarehouseSelectionView(warehouses),
                                             {});
         }},
        {"mail_failures",
         [this] {
             // The issuing and tariff runs' list of the mails not sent.
             showMailFailures(home(),
                              QStringLiteral("Erreur"),
                              {{12, QStringLiteral("Aucune adresse e-mail pour ce client")},
                               {14, QStringLiteral("Le serveur de messagerie a refusé l'envoi")}},
                              QStringLiteral("issuingMailFailures"));
         }},
        {"team_detail",
         [this] {
             const auto teams = awaited(
                 ValueListService::getValueList(QStringLiteral("PURCHASING_TEAM")));
             ASSERT_TRUE(teams.response && !teams.response->isEmpty()) << "a purchasing team";
             // A copy, so the team's name and the page built from it do not depend on the
             // service's answer.
             const ValueItem team = teams.response->first();
             DialogHelper::customDialog(home(),
                                        new ZavoDialogModalHeader(team.name),
                                        new TeamDetailPage(team),
                                        {});
         }},
        {"arrival_line_dossier",
         [this] {
             // The cast needs the exact type stored under this route: std::any_cast throws
             // std::bad_any_cast if the entry is empty or holds anything else, so the fixture must
             // have put an ArrivalHeader there first.
             const auto arrival = std::any_cast<ArrivalHeader>(extras["/arrival/detail"]);
             ArrivalDetailFilter filter;
             filter.page = 1;
             // One line is enough, as the dialog is opened from its id alone.
             filter.take = 1;
             const auto lines = awaited(ArrivalService::getArrivalDetails(arrival.id, filter));
             ASSERT_TRUE(lines.response && !lines.response->dataList.isEmpty())
                 << "a line on the walked arrival";
             ArrivalLineDetailInfoPage::show(home(), lines.response->dataList.first().id);
         }},
    };
}

} // namespace small_office_dialogs_walk
} // namespace zavo::testing
