// The taxes dashboard against the local server: without the alcohol module
// its DRM column is transparent, keeps its place and takes no click; once
// the module is installed the column fades in when the page opens again.
// Each tile leads to its page, each registry tile opens its dialog, whose
// month and year are checked before anything is sent.
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/tax/tax_dashboard_page.h"
#include "pages/tax/tax_dashboard_view/drm_registry_view.h"
#include "services/module/module_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/utils.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QFile>
#include <QTemporaryDir>

#include <QRadioButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The tests drive the hosted window through its router and look for dialogs in the top modal
// layer. A test that installs or removes a module calls loadFolderModules() and then
// openDashboard(), because the page's DRM column is checked on a fresh opening and not on a page
// already shown.
class TaxDashboardWalk : public SignedInModulesShellTest
{
protected:
    // The toggler is clicked twice, so the theme is back where it began for the steps that follow.
    // Without the variable the method returns before the first click and the theme is never
    // touched.
    void screenshots(const QString &name)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        screenshot(name + "_light.png", 600);
        click(topBar()->themeToggler());
        screenshot(name + "_dark.png", 600);
        click(topBar()->themeToggler());
    }
    ModalLayer *topLayer() const { return ModalLayer::topLayer(window.get()); }
    // Gives the shell's page as a Page, or null while there is no router, no shown page or one of
    // another type, so it can be polled during a navigation.
    template<class Page>
    Page *current() const
    {
        QWidget *shown = router() ? router()->currentShellPage() : nullptr;
        if (!shown)
            return nullptr;
        // The shown widget is tried first because findChild() searches descendants only and would
        // miss a page that is itself the shell's page.
        if (auto *page = qobject_cast<Page *>(shown))
            return page;
        return shown->findChild<Page *>();
    }
    // Uses EXPECT because ASSERT returns without a value, which does not compile in a function
    // returning a pointer. A page that never shows therefore comes back as null, and the callers
    // assert on it.
    TaxDashboardPage *openDashboard()
    {
        router()->go("/tax");
        TaxDashboardPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (page = current<TaxDashboardPage>()) != nullptr; }));
        QTest::qWait(50); // the modules are read a frame after the page shows
        return page;
    }
    // Matches the whole displayed title, so callers pass it through tx() or registryTitle() to get
    // the wording of the current language. Null when no tile bears it.
    static OverviewTileWidget *tile(TaxDashboardPage *page, const QString &title)
    {
        for (OverviewTileWidget *tile : page->tiles())
            if (tile->title() == title)
                return tile;
        return nullptr;
    }
};

TEST_F(TaxDashboardWalk, TheDrmColumnFadesInWithTheAlcoholModuleAndEachTileLeadsOn)
{
    // The demo sells wine and spirits with the module; a folder without it:
    ASSERT_TRUE(app()->context().modules().isActive(ModuleCode::alcohol));
    // The response is an optional: comparing it with true fails both on a missing answer and on an
    // answer of false.
    ASSERT_EQ(awaited(ModuleService::uninstallModule("ALCOHOL")).response, true);
    loadFolderModules();
    TaxDashboardPage *page = openDashboard();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->alcohol());
    EXPECT_EQ(page->drmOpacity(), 0.0);
    EXPECT_FALSE(page->drmColumn()->isEnabled()) << "a hidden tile takes no click";
    EXPECT_GT(page->drmColumn()->width(), 0) << "the column keeps its place";
    OverviewTileWidget *entries = tile(page, tx("Entries registry", "Registre des entrées"));
    ASSERT_NE(entries, nullptr);
    QTest::mouseClick(entries, Qt::LeftButton);
    // The pause gives a dialog opened by mistake time to appear; checked at once, the missing
    // layer would prove nothing.
    QTest::qWait(50);
    EXPECT_EQ(topLayer(), nullptr);
    screenshots("tax_dashboard");

    // The tiles of the first two columns lead to their pages.
    const std::vector<std::pair<QString, QString>> routes{
        {tx("VAT management", "Gestion TVA"), "/tax/tva"},
        {tx("Taxes management", "Gestion taxes"), "/tax/tax"},
        {tx("Customer profile manag.", "Gestion profils client"), "/tax/customer-profile"},
        {tx("Supplier profile manag.", "Gestion profils fournisseur"), "/tax/supplier-profile"},
        {tx("Product profile manag.", "Gestion profils article"), "/tax/product-profile"}};
    // Running a tile leaves the dashboard, so each turn opens it again and takes a new page
    // pointer instead of keeping the one from the turn before.
    for (const auto &[title, location] : routes) {
        SCOPED_TRACE(title.toStdString());
        page = openDashboard();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(tile(page, title), nullptr);
        tile(page, title)->run();
        // The dashboard's own location, "/tax", starts with none of these routes, so the wait
        // cannot succeed before the navigation has happened.
        EXPECT_TRUE(waitUntil([&] { return router()->location().startsWith(location); }))
            << router()->location().toStdString();
    }

    // Installed, the alcohol module shows the column on the next opening.
    ASSERT_EQ(awaited(ModuleService::installModule("ALCOHOL")).response, true);
    loadFolderModules();
    page = openDashboard();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->alcohol());
    EXPECT_TRUE(page->drmColumn()->isEnabled());
    // Must be read right after opening: openDashboard() has already let 50 ms pass, and a fade
    // that had finished by now would read 1.0 and fail here.
    EXPECT_LT(page->drmOpacity(), 1.0) << "a fade, not a jump";
    ASSERT_TRUE(waitUntil([&] { return page->drmOpacity() == 1.0; }, 2s));
    screenshots("tax_dashboard_alcohol");

    tile(page, tx("DRM Managment", "Gestion DRM"))->run();
    EXPECT_TRUE(waitUntil([&] { return router()->location().startsWith("/drm/list"); }));
}

TEST_F(TaxDashboardWalk, TheRegistryDialogsOfferTheFiscalTaxesAndCheckThePeriod)
{
    ASSERT_EQ(awaited(ModuleService::installModule("ALCOHOL")).response, true);
    loadFolderModules();
    TaxDashboardPage *page = openDashboard();
    ASSERT_NE(page, nullptr);
    struct Case
    {
        TaxDashboardPage::Registry registry;
        // The entries registry takes four characters in its month field, the other two take two.
        // The movements registry has neither the Excel button nor the by-article switch.
        int monthLength;
        bool excel;
    } cases[] = {{TaxDashboardPage::Registry::entries, 4, true},
                 {TaxDashboardPage::Registry::exits, 2, true},
                 {TaxDashboardPage::Registry::movements, 2, false}};
    for (const Case &c : cases) {
        const QString title = TaxDashboardPage::registryTitle(c.registry);
        SCOPED_TRACE(title.toStdString());
        tile(page, title)->run();
        DrmRegistryView *view = nullptr;
        // The layer and the view are looked up again on each poll, since neither exists at first.
        // Waiting for loaded() matters because the tax choices are read just below.
        ASSERT_TRUE(waitUntil([&] {
            view = topLayer() ? topLayer()->findChild<DrmRegistryView *>() : nullptr;
            return view && view->loaded();
        }));
        EXPECT_EQ(view->title(), title);
        ASSERT_EQ(view->taxChoices().size(), 3);
        // The label joins code and name, while selectedTaxCode() gives the code alone. The first
        // choice is the one already selected.
        EXPECT_EQ(view->taxChoices()[0].second, "ACC-VIN - Droits d'accise vins");
        EXPECT_EQ(view->selectedTaxCode(), "ACC-VIN");
        EXPECT_TRUE(view->taxButtons()[0]->isChecked());
        EXPECT_EQ(view->excelButton() != nullptr, c.excel);
        EXPECT_EQ(view->byArticleSwitch() != nullptr, c.excel);
        // Six digits exceed both limits, so the length left in the field is the limit itself: 4
        // for the entries, 2 for the others.
        typeInto(view->monthField(), "123456");
        EXPECT_EQ(view->monthField()->text().size(), c.monthLength);
        if (c.registry == TaxDashboardPage::Registry::entries)
            screenshots("tax_registry_entries");
        // An empty year, then month 13: marked, nothing sent.
        typeInto(view->monthField(), "13");
        // The year was never typed, so this one click meets two bad fields, and both must report
        // an error while the same dialog stays on top.
        click(view->pdfButton());
        QTest::qWait(50);
        EXPECT_EQ(topLayer()->findChild<DrmRegistryView *>(), view);
        EXPECT_TRUE(view->yearField()->validate().has_value());
        EXPECT_TRUE(view->monthField()->validate().has_value());
        topLayer()->closeWith(std::nullopt);
        // The next turn searches the top layer for the same view type, so this dialog must be gone
        // first or it would be taken for the new one.
        ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    }

    struct Period
    {
        const char *text;
        bool valid;
    };
    // The validator returns an error or nothing, hence the negation. The value counts and not the
    // length: "0012" reads as 12 and passes, "13" does not.
    for (const Period &month : {Period{"0", false}, {"1", true}, {"12", true}, {"13", false},
                                {"", false}, {"0012", true}, {"03", true}})
        EXPECT_EQ(!DrmRegistryView::validateMonth(QString(month.text)).has_value(), month.valid)
            << month.text;
    // Both ends of the accepted range, 1000 to 9999, and the value just below it.
    for (const Period &year : {Period{"999", false}, {"1000", true}, {"9999", true}})
        EXPECT_EQ(!DrmRegistryView::validateYear(QString(year.text)).has_value(), year.valid)
            << year.text;
}

TEST_F(TaxDashboardWalk, TheWineEntriesArePreviewedAndSavedUnderTheServersName)
{
    ASSERT_EQ(awaited(ModuleService::installModule("ALCOHOL")).response, true);
    loadFolderModules();
    QTemporaryDir dir;
    QStringList proposed;
    // Stands in for the save dialog: it records the proposed name and answers at once with a path
    // in the temporary folder. It holds references to dir and proposed.
    Utils::setSavePathPicker(
        [&](QWidget *, const QString &, const QString &name, const QStringList &) {
            proposed << name;
            return QtFuture::makeReadyFuture(std::optional<QString>(dir.filePath(name)));
        });
    TaxDashboardPage *page = openDashboard();
    ASSERT_NE(page, nullptr);
    const QString title = TaxDashboardPage::registryTitle(TaxDashboardPage::Registry::entries);
    tile(page, title)->run();
    DrmRegistryView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        view = topLayer() ? topLayer()->findChild<DrmRegistryView *>() : nullptr;
        return view && view->loaded();
    }));
    // The padded month that validateMonth() accepts is used here for a real request, for December
    // 2026.
    typeInto(view->monthField(), "0012");
    typeInto(view->yearField(), "2026");
    click(view->pdfButton());
    ZavoPdfPreview *preview = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return topLayer() && (preview = topLayer()->findChild<ZavoPdfPreview *>()); }, 10s));
    auto *header = topLayer()->findChild<ZavoDialogModalHeader *>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), title);
    screenshots("tax_registry_preview");
    DialogHelper::close(preview);
    // The preview lies in a layer above the registry dialog, so a top layer must remain, now
    // without a preview in it.
    ASSERT_TRUE(waitUntil([&] { return topLayer() && !topLayer()->findChild<ZavoPdfPreview *>(); }));
    EXPECT_EQ(topLayer()->findChild<DrmRegistryView *>(), view) << "the dialog stays for more";
    click(view->excelButton());
    ASSERT_TRUE(waitUntil([&] { return proposed.size() == 1; }, 10s));
    EXPECT_TRUE(proposed[0].endsWith(".xlsx")) << proposed[0].toStdString();
    EXPECT_FALSE(proposed[0].contains('/'));
    // The name is recorded when the path is asked for, before the file is written, so the file
    // needs a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(dir.filePath(proposed[0])); }, 10s));
    // The picker refers to local variables of this test, so it is removed before they go out of
    // scope.
    Utils::setSavePathPicker(nullptr);
}

} // namespace
} // namespace zavo::testing
