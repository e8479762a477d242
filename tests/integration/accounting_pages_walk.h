/*
 * Drives the accounting pages through their own widgets and compares what they show with what the
 * service returns. A walk starts at the dashboard, whose tiles lead to a breakdown list or put a
 * dialog on the top layer. The openers wait for the page and its rows, record a failure when the
 * wait runs out and may then return null, so a test checks the pointer before it goes on. The
 * forms are filled by field index, and the stored record is read through the service rather than
 * from the page under test.
 */
#pragma once

// The fixture of the accounting page walks: the demo value-list items they
// choose, the pages opened from the dashboard, and the breakdowns read back.
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/loading_overlay.h"
#include "components/maintenance_handler_view.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/utils.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/accounting/accounting_dashboard_page.h"
#include "pages/accounting/export_breakdowns_modal.h"
#include "pages/accounting/reventilate_by_period_modal.h"
#include "pages/accounting/tax_extended_accounting_breakdown_page.h"
#include "pages/accounting/vat_line_accounting_breakdown_list_page.h"
#include "services/accounting/accounting_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "typed_ahead_rest.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace zavo::testing {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Demo value-list items.
inline constexpr qint64 kFrance = 83;
inline constexpr qint64 kReduced = 86;
inline constexpr qint64 kPackaging = 43;
inline constexpr qint64 kResale = 71;
// These are item ids, not account codes: a breakdown stores 4483 where the postings and the
// exported file show 707300.
inline constexpr qint64 k707100 = 4481;
inline constexpr qint64 k707300 = 4483;
inline constexpr qint64 k607100 = 4486;
inline constexpr qint64 k609000 = 4489;
// The purchase-only demo breakdown (France, reduced rate, packaging, resale)
// and the France normal-rate one.
inline constexpr qint64 kPurchaseOnly = 3;
inline constexpr qint64 kFranceNormal = 2;

class AccountingPagesWalk : public SignedInModulesShellTest
{
protected:
    // The path picker and the timeout scale are set through static functions, so a value left by
    // one test would reach the next one in the same process. A skipped test leaves both alone.
    void TearDown() override
    {
        if (!IsSkipped()) {
            Utils::setSavePathPicker(nullptr);
            ApiHelpers::setTimeoutScale(1.0);
        }
        SignedInModulesShellTest::TearDown();
    }

    QStringList toastTexts() const { return toastTitles(window.get()); }
    // Presses the filled button of whichever dialog is on top, so it serves the question and the
    // success message alike. It does not wait for the dialog to close; the caller waits for the
    // effect. A failed ASSERT here leaves only this helper, not the test.
    void answerYes()
    {
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
        auto *button = topLayer()->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(button, nullptr);
        click(button);
    }

    AccountingDashboardPage *openDashboard()
    {
        router()->go("/accounting/dashboard");
        AccountingDashboardPage *page = nullptr;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The pointer
        // stays null when the wait runs out.
        EXPECT_TRUE(waitUntil([&] { return (page = current<AccountingDashboardPage>()) != nullptr; }));
        return page;
    }
    // Matches the whole title, so the caller passes the text in the language shown. Null when no
    // tile has it.
    static OverviewTileWidget *tile(AccountingDashboardPage *page, const QString &title)
    {
        for (OverviewTileWidget *tile : page->tiles())
            if (tile->title() == title)
                return tile;
        return nullptr;
    }
    // One side's page opened from its dashboard tile, its list loaded.
    VatLineAccountingBreakdownListPage *openSide(bool sales)
    {
        AccountingDashboardPage *dashboard = openDashboard();
        if (!dashboard)
            return nullptr;
        OverviewTileWidget *entry = tile(dashboard,
                                         sales ? tx("Sale breakdowns", "Ventilations vente")
                                               : tx("Arrival breakdowns", "Ventilations achat"));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        entry->run();
        VatLineAccountingBreakdownListPage *page = nullptr;
        // Both sides share one page class, so the side is checked too, or a page of the other side
        // would pass. An empty list counts as not loaded, hence the side needs at least one
        // breakdown.
        EXPECT_TRUE(waitUntil([&] {
            page = current<VatLineAccountingBreakdownListPage>();
            return page && page->isSalesSide() == sales && !page->list()->isLoading()
                   && !page->list()->items().isEmpty();
        }));
        return page;
    }
    // The breakdowns of a tax rate, opened from the dashboard, its list loaded.
    TaxExtendedAccountingBreakdownPage *openTaxRate(qint64 taxEntryId)
    {
        AccountingDashboardPage *dashboard = openDashboard();
        if (!dashboard)
            return nullptr;
        openTaxRateBreakdowns(dashboard, taxEntryId);
        TaxExtendedAccountingBreakdownPage *page = nullptr;
        // This page is looked for among the dialogs, not as the current page, and its rate needs
        // at least one breakdown for the wait to end.
        EXPECT_TRUE(waitUntil([&] {
            page = dialog<TaxExtendedAccountingBreakdownPage>();
            return page && !page->list()->isLoading() && !page->list()->items().isEmpty();
        }));
        return page;
    }
    // The export dialog opened from its tile on the dashboard, on the purchases.
    ExportBreakdownsView *openPurchaseExport(AccountingDashboardPage *dashboard)
    {
        tile(dashboard, tx("Export breakdowns", "Export ventilations"))->run();
        ExportBreakdownsView *exportView = nullptr;
        if (!waitUntil([&] { return (exportView = dialog<ExportBreakdownsView>()) != nullptr; }))
            return nullptr;
        // choose() takes a position, so the entry is looked up by its value, which does not depend
        // on the language.
        const auto &types = exportView->typeField()->button()->entries();
        for (int i = 0; i < types.size(); ++i)
            if (types[i].value.toString() == "purchase")
                exportView->typeField()->button()->choose(i);
        // The type is read back from the dialog, so a choice that did not take gives null instead
        // of an export of the wrong side.
        return exportView->exportType() == "purchase" ? exportView : nullptr;
    }
    // The position of a record in the rows now loaded, fit for selectIndex(), or -1. It has to be
    // looked up again after the list reloads.
    template<class T>
    static int rowOf(ZavoDataList<T> *list, qint64 id)
    {
        for (int i = 0; i < list->items().size(); ++i)
            if (list->items()[i].item.id == id)
                return i;
        return -1;
    }
    // Reads the record from the service, independent of any open page. Both a failed request and
    // an id that is not among the returned rows give nullopt.
    static std::optional<VatLineAccountingBreakdown> stored(qint64 id)
    {
        VatLineAccountingBreakdownFilter filter;
        filter.page = 1;
        const auto answer = awaited(AccountingService::getVatLineAccountingBreakdowns(filter));
        if (answer.response)
            for (const auto &row : answer.response->dataList)
                if (row.id == id)
                    return row;
        return std::nullopt;
    }
    // The total reported by the service, not the number of rows it sent. -1 stands for a failed
    // request, so it differs from an empty store.
    static qint64 storedCount()
    {
        const auto answer = awaited(AccountingService::getVatLineAccountingBreakdowns({}));
        return answer.response ? answer.response->totalListCount : -1;
    }
    // Chooses the items of the fields, as the picker does, and waits until each shows its item.
    static void fill(BreakdownEntryFrame *page, const std::map<int, std::optional<qint64>> &ids)
    {
        for (const auto &[index, id] : ids)
            page->setIdOf(index, id);
        // An id of nullopt means the field must end up empty. Fields not named in the map are
        // neither set nor checked: {{4, k707300}} changes the account alone.
        EXPECT_TRUE(waitUntil([&] {
            for (const auto &[index, id] : ids)
                if ((page->field(index)->currentItem() ? std::optional(page->field(index)->currentItem()->id)
                                                       : std::nullopt)
                    != id)
                    return false;
            return true;
        }));
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // The focus usually sits on an inner widget of a composite field, so descendants count as well
    // as the container itself.
    static bool focusIsIn(QWidget *container)
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == container || container->isAncestorOf(focus));
    }
    // The text is set as a whole and then committed explicitly, as no key press or focus change
    // does it here.
    static void typeDate(ZavoDateFormField *field, const QString &text)
    {
        field->lineEdit()->setText(text);
        field->commitTypedText();
    }
};

} // namespace zavo::testing
