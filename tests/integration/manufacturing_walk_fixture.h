/*
 * Drives the production order pages in two ways: free functions ask the services and wait for the
 * answer, while the walk classes click through the hosted window as a user would.
 * ManufacturingListWalk reaches the list from the side bar, and ManufacturingDetailWalk builds on
 * it to open an order by its status. The openers poll until their page reports itself loaded, and
 * can hand back null after recording a failure, so callers check the pointer first. Filling a
 * dialog and confirming it are separate calls, which leaves room for checks in between. Language,
 * theme and server faults outlive a page, so TearDown resets them.
 */
#pragma once

// The fixtures of the production order walks: the demo orders read through the
// service, the order list reached from Articles, and the page of one order.
#include "../ui/text_fit.h"
#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/loading_overlay.h"
#include "components/maintenance_handler_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/db_translation_service.h"
#include "l10n/ui_language.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "pages/manufacturing/manufacturing_production_list_modal.h"
#include "pages/product/product_dashboard_page.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/stock/stock_service.h"
#include "services/value_list/value_list_service.h"
#include "shown_list_cells.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace zavo::testing {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Id of the demo recipe whose code is SMOKED_SALMON. It has to match the server's demo data: the
// list walk picks the recipe by its code and expects this id on the new order.
inline constexpr qint64 kSmokedSalmon = 92;
inline constexpr QSize kDesignSize(1920, 1080);

// Asks for the first page with a take of -1 instead of a page size, so that a single answer holds
// the whole list. The sort is default-built: callers should search the result, not count on
// positions.
inline ManufacturingProductionFilter everyOrder()
{
    ManufacturingProductionFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.sortBy = SortBy{};
    return filter;
}

// A failed request records a test failure and yields an empty list, so loops over the result
// simply do nothing.
inline QList<ManufacturingProduction> demoOrders()
{
    const auto page = awaited(ManufacturingService::getProductions(everyOrder()));
    EXPECT_TRUE(page.response) << page.getErrorMessage().toStdString();
    return page.response ? page.response->dataList : QList<ManufacturingProduction>();
}

// Returns a copy of the first order with this status, or nullopt if there is none. Each call asks
// the server again, so it sees what earlier steps of a test changed.
inline std::optional<ManufacturingProduction> orderIn(const QString &status)
{
    for (const auto &order : demoOrders())
        if (order.status == status)
            return order;
    return std::nullopt;
}

// The lot's total weight in a warehouse, read back from the server.
inline double weightIn(qint64 lotId, qint64 warehouseId)
{
    const auto lot = awaited(StockService::getLotById(lotId));
    EXPECT_TRUE(lot.response) << lot.getErrorMessage().toStdString();
    if (lot.response && lot.response->stocks)
        for (const Stock &row : *lot.response->stocks)
            if (row.warehouseId == warehouseId)
                return row.totalWeight;
    // Reached when the lot has no row for the warehouse as well as when the read failed; in the
    // second case the expectation above has already recorded a failure.
    return 0;
}

// The order list inside the application: side bar › Articles ›
// Transformation.
class ManufacturingListWalk : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it uses the window.
        if (IsSkipped())
            return;
        // The walks compare French texts such as "Brouillon" and type amounts with a decimal
        // comma, so the language is set before a page is opened.
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
        // The design's size, past the offscreen screen's 800 × 800: a shown
        // window keeps the size it is given, while the one it was shown with
        // was cut to the screen.
        window->resize(kDesignSize);
        // The resize may take effect later, and both the screenshots and the checks for cut
        // numbers depend on this exact size.
        ASSERT_TRUE(waitUntil([this] { return window->size() == kDesignSize; }));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped SetUp too, when there may be no server to
        // clear.
        if (m_server)
            deleteFaults();
        // The language override and the theme do not belong to the window: without this reset the
        // next test in the process would inherit them.
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
        SignedInShellTest::TearDown();
    }

    static bool loaded(ManufacturingProductionListModal *list)
    {
        // Null counts as not loaded, so a poll can pass the result of a page lookup directly. A
        // list already initialised can be loading again, hence both questions.
        return list && list->list()->isInitialized() && !list->list()->isLoading();
    }

    ManufacturingProductionListModal *openList()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell && shell->sideBar()->activate(QStringLiteral("Articles")));
        ProductDashboardPage *dashboard = nullptr;
        // The lambda assigns the page it finds to the outer variable, so the last poll leaves the
        // pointer ready for use. The other waits here work the same way.
        EXPECT_TRUE(waitUntil([&] { return (dashboard = shownPage<ProductDashboardPage>()); }));
        if (!dashboard)
            return nullptr;
        click(dashboard->tile(QStringLiteral("Transformation")));
        ManufacturingProductionListModal *list = nullptr;
        // On a time-out the failure is recorded and the pointer keeps what the last poll saw:
        // null, or a list still loading.
        EXPECT_TRUE(waitUntil(
            [&] { return loaded(list = shownPage<ManufacturingProductionListModal>()); }, 10s));
        return list;
    }

    // Reads the texts rowTexts makes for the list's items, not the painted cells, so rows scrolled
    // out of view count too. The index must be an existing column; the walks use 0 for the
    // reference, 1 for the status and 2 for the recipe code.
    QStringList column(ManufacturingProductionListModal *list, int index) const
    {
        QStringList texts;
        for (const auto &item : list->list()->items())
            texts << ManufacturingProductionListModal::rowTexts(item.item).at(index);
        return texts;
    }

    // Screenshots of the page at the design's size, whose numbers show whole.
    void bothThemes(const QString &name)
    {
        EXPECT_EQ(window->size(), kDesignSize) << name.toStdString();
        expectWholeNumbers(name);
        // The qualified name reaches the base version; without it this function would call itself.
        HostedAppTest::bothThemes(name);
    }

    static bool isNumber(const QString &text)
    {
        // Takes "1 234,50 €": a digit, then digits and spaces (narrow and no-break ones included),
        // a decimal part and a unit. "12/05" is refused for its slash and "SAUMON2" for its
        // letters, so dates and codes are not held to the rule for numbers.
        static const QRegularExpression number(
            QStringLiteral(R"(^[-+]?\d[\d\s\x{202F}\x{00A0}]*([.,]\d+)?\s*(%|€|kg)?$)"));
        return number.match(text.trimmed()).hasMatch();
    }

    // The numbers of the grids' painted fields that their outline cuts: a
    // field keeps 1 pixel of outline and 8 of padding either side of its value.
    QList<CutText> cutFieldNumbers() const
    {
        QList<CutText> cut;
        forEachShownListCell(window.get(), [&](const ShownListCell &shown) {
            const ZavoDataCell *cell = shown.cell();
            if (!cell || !cell->paint || !isNumber(cell->text) || !shown.inView())
                return;
            // The 18 is twice the outline and padding, 2 × (1 + 8). A content width of 100 leaves
            // 82, so a value 85 wide is reported as cut.
            const double room = shown.delegate
                                    ->contentRect(shown.rect(),
                                                  shown.column,
                                                  shown.model->columnCount())
                                    .width()
                                - 18;
            const double needed = QFontMetricsF(shown.view->font()).horizontalAdvance(cell->text);
            if (needed > room)
                cut.append({pathOf(shown.view, window.get())
                                + QStringLiteral(" [field %1,%2]").arg(shown.row).arg(shown.column),
                            cell->text,
                            needed,
                            room});
        });
        return cut;
    }

    // No number the window shows, in a field, a list cell or a grid's field,
    // is cut or elided. Rows just added are laid out after a while: the
    // check waits for them before it fails.
    void expectWholeNumbers(const QString &where)
    {
        QList<CutText> cut;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Assigned anew at each poll, so cuts seen before the layout settled are dropped
                // and a failure lists only those of the last poll.
                cut = cutFieldNumbers();
                for (const CutText &text : cutTexts(window.get()))
                    if (isNumber(text.text))
                        cut.append(text);
                return cut.isEmpty();
            },
            2s))
            << "not so within 2 s";
        for (const CutText &text : cut)
            ADD_FAILURE() << where.toStdString() << ": cut " << describe(text).toStdString();
    }

    ZavoTextFormSelector *recipeDialog()
    {
        // Found by object name, then awaited until visible and done loading, so a code typed next
        // meets a filled dialog. After a time-out the result may be null.
        ZavoTextFormSelector *selector = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                selector = window->findChild<ZavoTextFormSelector *>("recipeSelector");
                return selector && selector->isVisible() && !selector->isLoading();
            },
            10s));
        return selector;
    }

    bool toastOf(ToastKind kind) const
    {
        // Without a host no toast has been shown, which answers false and not an error.
        ToastHost *host = ToastHost::existing(window.get());
        if (host)
            for (ZavoToast *toast : host->toasts())
                if (toast->kind() == kind)
                    return true;
        return false;
    }
};

// The page of one order, opened from the list.
class ManufacturingDetailWalk : public ManufacturingListWalk
{
protected:
    ManufacturingProductionDetailPage *openOrder(const QString &status)
    {
        ManufacturingProductionListModal *list = openList();
        if (!list)
            return nullptr;
        for (const auto &item : list->list()->items())
            if (item.item.status == status) {
                // Opens the first order with the status and stops. If the list holds none, nothing
                // opens and the wait below fails after 10 s.
                list->openProduction(item.item);
                break;
            }
        ManufacturingProductionDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] { return (page = shownPage<ManufacturingProductionDetailPage>()) && page->isLoaded(); },
            10s));
        return page;
    }

    void chooseStatus(ManufacturingProductionDetailPage *page, const QString &status)
    {
        // Matches the stored value, not the shown label, so the choice does not depend on the
        // language. The fatal assertions end only this helper; the calling test goes on.
        const auto &entries = page->statusField()->button()->entries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].value.toString() == status) {
                ASSERT_TRUE(page->statusField()->button()->choose(i));
                return;
            }
        FAIL() << "not offered: " << status.toStdString();
    }

    // "Ajouter ressource": the resource and its amount typed in its dialog,
    // "Ok" not yet pressed.
    bool fillResource(ManufacturingProductionDetailPage *page, const QString &code, const QString &amount)
    {
        click(page->resourceButton());
        ZavoTextFormSelector *resource = nullptr;
        // Returns false without recording a failure, so callers wrap the call in ASSERT_TRUE.
        if (!waitUntil(
                [&] {
                    resource = window->findChild<ZavoTextFormSelector *>("resourceSelector");
                    return resource && resource->isVisible() && !resource->isLoading();
                },
                10s))
            return false;
        pick(resource, code);
        typeInto(window->findChild<ZavoTextForm *>("resourceAmount"), amount);
        return true;
    }
    void confirmResource() { click(window->findChild<ZavoElevatedButton *>("resourceOkButton")); }

    // "Enregistrer recette" pressed: its code and name typed, "Ok" not yet.
    bool nameRecipe(ManufacturingProductionDetailPage *page, const QString &code, const QString &name)
    {
        click(page->recipeButton());
        ZavoTextForm *codeField = nullptr;
        ZavoTextForm *nameField = nullptr;
        QWidget *ok = nullptr;
        const bool shown = waitUntil(
            [&] {
                ModalLayer *layer = topLayer();
                if (!layer)
                    return false;
                // These object names are plain words, so they are looked up in the top layer and
                // not in the whole window, where another widget could carry them.
                codeField = layer->findChild<ZavoTextForm *>(QStringLiteral("code"));
                nameField = layer->findChild<ZavoTextForm *>(QStringLiteral("name"));
                ok = layer->findChild<QWidget *>(QStringLiteral("ok"));
                return codeField && nameField && ok;
            },
            10s);
        if (!shown)
            return false;
        codeField->lineEdit()->setFocus();
        QTest::keyClicks(codeField->lineEdit(), code);
        QTest::keyClicks(nameField->lineEdit(), name);
        m_recipeOk = ok;
        m_recipeCode = codeField;
        return true;
    }
    void confirmRecipe() { click(m_recipeOk); }
    // Set by nameRecipe for confirmRecipe and for checks on the code field. As QPointers they turn
    // null when the dialog's widgets are deleted, instead of dangling.
    QPointer<QWidget> m_recipeOk;
    QPointer<ZavoTextForm> m_recipeCode;

    // The message dialog on top, closed by its button.
    void closeMessage(const char *buttonText)
    {
        QAbstractButton *button = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                ModalLayer *layer = topLayer();
                if (!layer)
                    return false;
                // The text must match exactly, and hidden buttons are passed over. QLatin1String
                // reads the bytes as Latin-1, so the text given should be plain ASCII, as "OK",
                // "Oui" and "Relire" are.
                for (auto *candidate : layer->findChildren<QAbstractButton *>())
                    if (candidate->isVisible() && candidate->text() == QLatin1String(buttonText))
                        button = candidate;
                return button != nullptr;
            },
            10s));
        click(button);
    }
};

} // namespace zavo::testing
