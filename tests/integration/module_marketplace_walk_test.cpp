// The marketplace as an administrator and as an operator against the local
// server: removing and installing the customs module through its card flips
// what the application knows of it without signing out; the supply-input
// settings are set and read back; an operator reaches neither the marketplace
// nor the settings, and the server refuses his installation. With
// ZAVO_SCREENSHOT_DIR set, the marketplace and each settings view are saved
// in both themes.
#include "clerk_typist.h"
#include "components/small/zavo_switch.h"
#include "marketplace_walk_fixture.h"
#include "pages/module/module_alcohol_view.h"
#include "pages/module/module_customs_view.h"
#include "pages/module/module_quadra_view.h"
#include "pages/module/module_texts.h"

#include <QPointer>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

// The supply-input view's first purchasing team, opened from its chip and read.
TeamDetailPage *openFirstTeam(QWidget *window, ModuleSupplyInputView *supply)
{
    if (supply->teamChips().isEmpty())
        return nullptr;
    click(supply->teamChips().first());
    TeamDetailPage *team = nullptr;
    const bool read = waitUntil([&] {
        team = window->findChild<TeamDetailPage *>();
        return team && !team->isLoading();
    });
    return read ? team : nullptr;
}

TEST_F(MarketplaceWalk, RemovingCustomsAndInstallingItAgainIsFollowedWithoutSigningOut)
{
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(modules().isActive(ModuleCode::customs));
    MarketplacePage *page = openMarketplace();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cards().size(), 7);
    EXPECT_TRUE(page->card("CUSTOMS")->params().installed);

    toggleThroughCard("CUSTOMS", false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(modules().isActive(ModuleCode::customs));
    EXPECT_FALSE(awaited(ModuleService::getAllModules()).response->isActive(ModuleCode::customs));
    EXPECT_FALSE(marketplace()->card("CUSTOMS")->settingsButton()->isEnabled());

    toggleThroughCard("CUSTOMS", true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(modules().isActive(ModuleCode::customs));
    // Its settings came back with it.
    auto *customs = openSettings<ModuleSettingsFrame>("CUSTOMS");
    ASSERT_NE(customs, nullptr);
    EXPECT_EQ(customs->objectName(), "ModuleCustomsView");
    closeSettings();
}

TEST_F(MarketplaceWalk, TheSupplyInputMarginAndStatusesAreSetAndReadBack)
{
    signInWithModule("SUPPLY_INPUT");
    ASSERT_FALSE(HasFatalFailure());

    auto *view = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
    ASSERT_NE(view, nullptr);
    const int statusesBefore = int(view->catalogue().statuses.size());
    ASSERT_GE(statusesBefore, 2);

    // A new status of the ordered kind, straight to the server.
    click(window->findChild<QWidget *>("supplyInputAddStatus"));
    SupplyStatusDetailPage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<SupplyStatusDetailPage *>()); }));
    QTest::keyClicks(editor->codeField()->lineEdit(), "quai");
    QTest::keyClicks(editor->labelField()->lineEdit(), "Sur le quai");
    ASSERT_TRUE(editor->categoryChoice()->choose(2)); // to receive
    {
        // Answered without the status, and without an error: nothing was
        // stored, which is told, and the editor stays with what was typed.
        const auto keep = keepToastsUp();
        answerUnmadeOnce("/Provisioning/Status/New", "null");
        const QPointer<SupplyStatusDetailPage> kept(editor);
        click(editor->saveButton());
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(kept) << "the editor stays";
        EXPECT_EQ(editor->labelField()->text(), "Sur le quai");
        EXPECT_EQ(view->catalogue().statuses.size(), statusesBefore);
    }
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return view->catalogue().statuses.size() == statusesBefore + 1; }));
    SupplyStatus added;
    for (const SupplyStatus &status : view->catalogue().statuses)
        if (status.code == "QUAI")
            added = status;
    ASSERT_EQ(added.code, "QUAI");
    {
        // A deletion answered false, or without its result, deleted nothing:
        // told, and the editor stays on the status.
        const auto keep = keepToastsUp();
        dismissToasts();
        view->openStatusDetail(added);
        ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<SupplyStatusDetailPage *>()); }));
        const QPointer<SupplyStatusDetailPage> kept(editor);
        for (const char *unmade : {"false", "null"}) {
            SCOPED_TRACE(unmade);
            answerUnmadeOnce("/Provisioning/Status/Delete", unmade);
            ModalLayer *editorLayer = topLayer();
            click(editor->deleteButton());
            ASSERT_TRUE(waitUntil([&] { return topLayer() != editorLayer; }));
            answerQuestion();
            EXPECT_TRUE(toldNotMade());
            ASSERT_TRUE(kept) << "the editor stays";
            dismissToasts();
        }
        click(editor->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return !kept; }));
        const auto catalogue = awaited(ProvisioningService::getStatusCatalog());
        ASSERT_TRUE(catalogue.response);
        EXPECT_EQ(catalogue.response->statuses.size(), statusesBefore + 1) << "the status is kept";
    }

    // The margin and the ordered role, saved with the view's own button.
    view->marginField()->lineEdit()->selectAll();
    QTest::keyClicks(view->marginField()->lineEdit(), "30,5");
    const auto &ordered = view->orderedStatusChoice()->entries();
    int quai = -1;
    for (int i = 0; i < ordered.size(); ++i)
        if (ordered[i].value.toLongLong() == added.id)
            quai = i;
    ASSERT_GE(quai, 0);
    ASSERT_TRUE(view->orderedStatusChoice()->choose(quai));
    view->addressField()->lineEdit()->selectAll();
    QTest::keyClicks(view->addressField()->lineEdit(), " https://appro.example.com ");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([this] { return modules().supplyInputBaseMargin() == 30.5; }));
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));

    const auto stored = awaited(ModuleService::getSupplyInputModule());
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->parameters.baseMargin, 30.5);
    EXPECT_EQ(stored.response->parameters.orderedStatusId, added.id);
    EXPECT_EQ(stored.response->parameters.appUrl, QStringLiteral("https://appro.example.com"));
    EXPECT_EQ(modules().supplyInputAppUrl(), QStringLiteral("https://appro.example.com"));
    const auto catalogue = awaited(ProvisioningService::getStatusCatalog());
    ASSERT_TRUE(catalogue.response);
    EXPECT_EQ(catalogue.response->statuses.size(), statusesBefore + 1);
}

// Without the mouse: the code and label typed, Tab to the fourth swatch and Space put
// its colour in the field, Tab on to "Sauvegarder" and Space store it.
// Teams or statuses that cannot be read are told in their boxes, never shown
// as a folder without any, nor are the statuses' roles offered without them.
TEST_F(MarketplaceWalk, SupplyInputTeamsAndStatusesThatCannotBeReadSaySo)
{
    signInWithModule("SUPPLY_INPUT");
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        const char *route;
        QStringList unread;
    } lists[] = {{"/ValueList/GetListByCode", {"supplyInputTeamsUnread"}},
                 {"/Provisioning/Status/GetAll",
                  {"supplyInputStatusesUnread", "supplyInputRolesUnread"}}};
    for (const auto &list : lists) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(list.route) + ", " + failureName(failure).toStdString());
            failReads(list.route, failure);
            auto *view = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
            ASSERT_NE(view, nullptr);
            for (const QString &name : list.unread) {
                auto *line = view->findChild<QLabel *>(name);
                EXPECT_TRUE(line && line->isVisible())
                    << name.toStdString() << " not told; chips shown: " << view->teamChips().size()
                    << " teams, " << view->findChildren<QWidget *>("supplyInputStatusChip").size()
                    << " statuses";
            }
            deleteFaults();
            click(view->cancelButton());
            ASSERT_TRUE(waitUntil([this] {
                return !topLayer() || !topLayer()->findChild<ModuleSupplyInputView *>();
            }));
        }
    }
}

TEST_F(MarketplaceWalk, AStatusTakesASwatchColourByTheKeys)
{
    signInWithModule("SUPPLY_INPUT");
    ASSERT_FALSE(HasFatalFailure());
    auto *view = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
    ASSERT_NE(view, nullptr);
    click(window->findChild<QWidget *>("supplyInputAddStatus"));
    SupplyStatusDetailPage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<SupplyStatusDetailPage *>()); }));
    ASSERT_EQ(editor->swatchDots().size(), 9);
    QPointer<SupplyStatusDetailPage> shown(editor);
    SupplyStatusColourDot *violet = editor->swatchDots()[3];
    ASSERT_EQ(SupplyStatusDetailPage::swatches()[3], "#8A5FD0");
    QLineEdit *code = editor->codeField()->lineEdit();
    QLineEdit *label = editor->labelField()->lineEdit();
    code->setFocus(Qt::OtherFocusReason);
    const int toLabel = zavo::test::tabStopsTo(label);
    ASSERT_GT(toLabel, 0);
    label->setFocus(Qt::TabFocusReason);
    const int toSwatch = zavo::test::tabStopsTo(violet);
    ASSERT_GT(toSwatch, 0) << "a swatch is a stop of Tab";
    violet->setFocus(Qt::TabFocusReason);
    const int toSave = zavo::test::tabStopsTo(editor->saveButton());
    ASSERT_GT(toSave, 0);
    code->setFocus(Qt::OtherFocusReason);

    zavo::test::ClerkTypist clerk(*window);
    clerk.type("violet").keys(Qt::Key_Tab, toLabel).type("Violet").pause()
        .keys(Qt::Key_Tab, toSwatch).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(editor->colourField()->text(), "#8A5FD0");
    EXPECT_TRUE(violet->isRinged());
    clerk.keys(Qt::Key_Tab, toSave).key(Qt::Key_Space);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !shown; })) << "saved, the editor closes";

    const auto catalogue = awaited(ProvisioningService::getStatusCatalog());
    ASSERT_TRUE(catalogue.response);
    const auto stored = std::find_if(catalogue.response->statuses.cbegin(),
                                     catalogue.response->statuses.cend(),
                                     [](const SupplyStatus &status) { return status.code == "VIOLET"; });
    ASSERT_NE(stored, catalogue.response->statuses.cend());
    EXPECT_EQ(stored->color, QStringLiteral("#8A5FD0"));
}

TEST_F(MarketplaceWalk, AnOperatorReachesNeitherTheMarketplaceNorTheSettingsAndCannotInstall)
{
    signIn("operator");
    ASSERT_FALSE(HasFatalFailure());
    for (const char *location : {"/marketplace", "/marketplace/dashboard", "/settings/dashboard"}) {
        SCOPED_TRACE(location);
        router()->go(location);
        QApplication::processEvents();
        EXPECT_EQ(router()->location(), "/dashboard/home");
        EXPECT_EQ(marketplace(), nullptr);
    }
    const auto refused = awaited(ModuleService::installModule("MEAT"));
    EXPECT_NE(refused.response, std::optional<bool>(true));
    ASSERT_TRUE(refused.error && refused.error->errorCause);
    EXPECT_EQ(refused.error->errorCause->errorCode, "ACCESS_DENIED");
    EXPECT_FALSE(awaited(ModuleService::getAllModules()).response->isActive(ModuleCode::meat));
}

TEST_F(MarketplaceWalk, ThePortalSettingsRefuseAHorizonLeavingNoDeliveryDateAndKeepTheCutOff)
{
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    openMarketplace();
    if (!marketplace()->card("B2B")->params().installed)
        toggleThroughCard("B2B", true);
    ASSERT_FALSE(HasFatalFailure());

    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    // The stored rules, texts and sections as the server holds them.
    EXPECT_EQ(view->minimumLeadField()->text(), "1");
    EXPECT_EQ(view->horizonField()->text(), "60");
    EXPECT_EQ(view->historyField()->text(), "12");
    EXPECT_EQ(view->sessionField()->text(), "");
    EXPECT_EQ(view->cutOffField()->time(), std::optional<ZavoTimeOfDay>(ZavoTimeOfDay{11, 30}));
    EXPECT_EQ(view->welcomeTitleField()->text(), "Bienvenue chez Primeurs du Val");
    // The explanations of the rules, each on the info icon in front of its control.
    const auto explanation = [&](const char *icon) {
        auto *label = view->findChild<QLabel *>(QString::fromLatin1(icon));
        return label && label->isVisible() ? label->toolTip() : QString();
    };
    EXPECT_TRUE(explanation("b2bCutOffInfo").contains("(Europe/Paris)"));
    EXPECT_TRUE(explanation("b2bCutOffInfo").startsWith(
        tx("After this time, the earliest available delivery date moves one day later.",
           "Passé cette heure, la première date de livraison possible est repoussée d'un jour.")));
    EXPECT_TRUE(explanation("b2bDeliveryControlInfo")
                    .startsWith(tx("Applies only to the delivery days of the customer's address.",
                                   "Porte uniquement sur les jours de livraison de l'adresse du "
                                   "client.")));
    EXPECT_TRUE(explanation("b2bDeliveryControlInfo")
                    .endsWith(tx("Blocked: only served days are offered.",
                                 "Bloquée : seuls les jours livrés lui sont proposés.")));
    auto *themeHelp = view->findChild<QLabel *>("b2bThemeHelp");
    ASSERT_NE(themeHelp, nullptr);
    EXPECT_EQ(themeHelp->text(),
              tx("Theme applied by default. A theme followed by an asterisk is a custom theme.",
                 "Thème appliqué par défaut. Un thème suivi d'une astérisque est un thème sur "
                 "mesure."));
    const auto sections = awaited(B2bAdminService::listCategories());
    ASSERT_TRUE(sections.response);
    EXPECT_EQ(view->sections().size(), sections.response->size());
    QStringList shownTitles;
    for (auto *label : view->findChildren<QLabel *>("b2bSectionTitle"))
        shownTitles << label->text();
    for (const B2bCategoryAdmin &section : *sections.response)
        EXPECT_TRUE(shownTitles.contains(b2bSectionTitle(section))) << section.code.toStdString();
    // Only active themes are offered, custom ones marked with " *".
    const auto &themeEntries = view->themeChoice()->button()->entries();
    ASSERT_FALSE(themeEntries.isEmpty());
    int custom = -1;
    for (int i = 0; i < themeEntries.size(); ++i)
        if (themeEntries[i].label.endsWith(" *"))
            custom = i;
    ASSERT_GE(custom, 0);
    // The demo folder's portal has no default theme: its field reads "Aucun".
    ASSERT_EQ(awaited(ModuleService::getB2bModule()).response->parameters.themeId, std::nullopt);
    auto *themeFace = view->themeChoice()->findChild<QLabel *>("dropdownFaceText");
    ASSERT_NE(themeFace, nullptr);
    EXPECT_EQ(themeFace->text(), tx("None", "Aucun"));
    screenshots("module_settings_b2b");

    // With a cut-off, a horizon equal to the minimum leaves no date: refused, nothing sent.
    retype(view->minimumLeadField(), "5");
    retype(view->horizonField(), "5");
    click(view->saveButton());
    const QString refusal
        = tx("The horizon must be greater than the minimum lead time, otherwise no delivery "
             "date is possible for the customer.",
             "L'horizon doit être supérieur au délai minimum, sinon aucune date de livraison "
             "n'est possible pour le client.");
    ASSERT_TRUE(waitUntil([&] { return toastTitles().contains(refusal); }))
        << toastTitles().join('|').toStdString();
    // Both delay fields are outlined in red.
    for (ZavoNumberForm *field : {view->minimumLeadField(), view->horizonField()})
        EXPECT_TRUE(field->hasError()) << field->objectName().toStdString();
    screenshots("module_settings_b2b_horizon_refused");
    EXPECT_EQ(window->findChild<ModuleB2bView *>(), view);
    EXPECT_EQ(awaited(ModuleService::getB2bModule()).response->parameters.minDeliveryLeadDays, 1);

    // A cut-off typed in the picker, a horizon one day further and the custom theme: saved.
    view->cutOffField()->openPicker();
    ASSERT_NE(view->cutOffField()->picker(), nullptr);
    view->cutOffField()->picker()->entry()->selectAll();
    QTest::keyClicks(view->cutOffField()->picker()->entry(), "16:30");
    if (!qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty()) {
        screenshot("b2b_cut_off_picker_light.png");
        toggleTheme();
        screenshot("b2b_cut_off_picker_dark.png");
        toggleTheme();
    }
    view->cutOffField()->picker()->accept();
    EXPECT_EQ(view->cutOffField()->time(), std::optional<ZavoTimeOfDay>(ZavoTimeOfDay{16, 30}));
    retype(view->horizonField(), "6");
    retype(view->sessionField(), "");
    retype(view->contactEmailField(), "  portail@primeurs-du-val.example  ");
    ASSERT_TRUE(view->themeChoice()->button()->choose(custom));
    const qint64 customThemeId = themeEntries[custom].value.toLongLong();
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    EXPECT_TRUE(toastTitles().contains(
        tx("The settings for the \"B2B order site\" plugin have been successfully saved !",
           "Les paramètres du module \"Site de commande B2B\" ont été sauvegardés avec succès!")))
        << toastTitles().join('|').toStdString();
    const auto stored = awaited(ModuleService::getB2bModule());
    ASSERT_TRUE(stored.response);
    const B2bParameter &saved = stored.response->parameters;
    EXPECT_EQ(saved.minDeliveryLeadDays, 5);
    EXPECT_EQ(saved.maxDeliveryLeadDays, 6);
    EXPECT_EQ(saved.orderPenaltyTime, std::optional<QString>("16:30"));
    EXPECT_EQ(saved.sessionTimeoutMinutes, std::nullopt);
    EXPECT_EQ(saved.contactEmail, std::optional<QString>("portail@primeurs-du-val.example"));
    EXPECT_EQ(saved.themeId, std::optional<qint64>(customThemeId));
    ASSERT_TRUE(modules().modules().b2b);
    EXPECT_EQ(modules().modules().b2b->parameters.maxDeliveryLeadDays, 6);

    // Reopened, the view shows what was saved.
    view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->cutOffField()->time(), std::optional<ZavoTimeOfDay>(ZavoTimeOfDay{16, 30}));
    EXPECT_EQ(view->cutOffField()->lineEdit()->text(),
              displayTimeOfDay(ZavoTimeOfDay{16, 30}, QLocale()));
    EXPECT_EQ(view->horizonField()->text(), "6");
    EXPECT_EQ(view->themeChoice()->button()->value().toLongLong(), customThemeId);

    // The custom theme's editor refuses tokens that are no JSON object and saves one.
    // The editor opened in each theme, its code read-only and shown.
    for (const char *theme : {"light", "dark"}) {
        if (QLatin1String(theme) == QLatin1String("dark"))
            toggleTheme();
        click(view->themeEditButton(customThemeId));
        B2bThemePage *shown = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (shown = window->findChild<B2bThemePage *>()); }));
        for (const B2bTheme &listed : view->themes())
            if (listed.id == customThemeId)
                EXPECT_EQ(shown->nameField()->text(), listed.name.value_or(""));
        screenshot(QStringLiteral("b2b_theme_editor_%1.png").arg(theme));
        click(shown->cancelButton());
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<B2bThemePage *>(); }));
    }
    toggleTheme();
    click(view->themeEditButton(customThemeId));
    B2bThemePage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<B2bThemePage *>()); }));
    editor->tokensField()->setPlainText("[1]");
    click(editor->saveButton());
    EXPECT_EQ(editor->tokensError()->text(),
              tx("Tokens must be a valid JSON object.",
                 "Les tokens doivent former un objet JSON valide."));
    EXPECT_TRUE(editor->tokensError()->isVisibleTo(editor));
    editor->tokensField()->setPlainText("{\"--primary\": \"232 54% 37%\"}");
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([this] { return !window->findChild<B2bThemePage *>(); }));
    ASSERT_TRUE(waitUntil([&] {
        for (const B2bTheme &theme : view->themes())
            if (theme.id == customThemeId)
                return theme.tokens && theme.tokens->contains("232 54% 37%");
        return false;
    }));

    // Presets show a lock and no delete; a theme in use is refused by the server, an unused one goes.
    int presets = 0;
    for (const B2bTheme &theme : view->themes()) {
        presets += theme.isPreset ? 1 : 0;
        EXPECT_EQ(view->themeDeleteButton(theme.id) == nullptr, theme.isPreset) << theme.code.toStdString();
    }
    EXPECT_EQ(view->findChildren<QWidget *>("b2bThemeLock").size(), presets);
    const qsizetype themesBefore = view->themes().size();
    click(view->themeDeleteButton(customThemeId));
    answerQuestion();
    const QString inUse = tx("The portal module or a customer uses this theme.",
                             "Le module portail ou un client utilise ce thème.");
    ASSERT_TRUE(waitUntil([&] {
        for (const QString &title : toastTitles())
            if (title.contains(inUse))
                return true;
        return false;
    })) << toastTitles().join('|').toStdString();
    EXPECT_EQ(view->themes().size(), themesBefore);
    qint64 unused = 0;
    for (const B2bTheme &theme : view->themes())
        if (!theme.isPreset && theme.id != customThemeId)
            unused = theme.id;
    ASSERT_NE(unused, 0);
    click(view->themeDeleteButton(unused));
    answerQuestion();
    ASSERT_TRUE(waitUntil([&] { return view->themes().size() == themesBefore - 1; }));
    EXPECT_TRUE(waitUntil([&] { return view->themeDeleteButton(unused) == nullptr; }));

    // A section deleted after the question leaves the list and the server.
    ASSERT_FALSE(view->sections().isEmpty());
    const B2bCategoryAdmin gone = view->sections().last();
    click(view->sectionDeleteButton(gone.id));
    answerQuestion();
    ASSERT_TRUE(waitUntil([&] { return view->sectionDeleteButton(gone.id) == nullptr; }));
    EXPECT_EQ(view->sections().size(), sections.response->size() - 1);
    EXPECT_EQ(awaited(B2bAdminService::listCategories()).response->size(),
              sections.response->size() - 1);
    closeSettings();
}

// Ticks the row of the multi-select that shows `label`, as a user would.
void tickMultiSelectRow(ZavoMultiSelectBase *select, const QString &label)
{
    ASSERT_NE(select, nullptr);
    select->openOverlay();
    const auto rows = select->shownRows();
    int row = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].first == label)
            row = i;
    ASSERT_GE(row, 0) << label.toStdString();
    select->toggleShownRow(row);
    select->closeOverlay(true);
}

std::optional<B2bFamilyAdmin> storedSubLevel(const QString &sectionCode, const QString &code)
{
    const auto sections = awaited(B2bAdminService::listCategories());
    for (const B2bCategoryAdmin &section : sections.response.value_or(QList<B2bCategoryAdmin>{}))
        if (section.code == sectionCode)
            for (const B2bFamilyAdmin &subLevel : section.families)
                if (subLevel.code == code)
                    return subLevel;
    return std::nullopt;
}

TEST_F(MarketplaceWalk, APortalSectionIsCreatedWithItsCategoryAndTakesASubLevelNamedPerLanguage)
{
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    openMarketplace();
    if (!marketplace()->card("B2B")->params().installed)
        toggleThroughCard("B2B", true);
    ASSERT_FALSE(HasFatalFailure());
    // The folder's translation languages, as the sign-in reads them.
    const auto folderLanguages = awaited(ConfigurationService::getLanguages());
    ASSERT_TRUE(folderLanguages.response);
    AppConfig::availableLanguages() = folderLanguages.response->dataList;
    // The demo's sea-food section holds the "Frais" category and its families: it goes first.
    const auto before = awaited(B2bAdminService::listCategories());
    ASSERT_TRUE(before.response);
    for (const B2bCategoryAdmin &section : *before.response)
        for (const B2bMappedItem &category : section.productCategories)
            if (category.code == "FRESH")
                ASSERT_TRUE(awaited(B2bAdminService::deleteCategory(section.id)).response);

    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    B2bCategoryPage *editor = newSectionEditor(view);
    ASSERT_NE(editor, nullptr);
    // A new section: order 0, active, no language choice and no sub-level yet.
    EXPECT_EQ(editor->orderField()->text(), "0");
    EXPECT_EQ(editor->activeBox()->value(), std::optional<bool>(true));
    EXPECT_FALSE(editor->languageChoice()->isEnabled());
    EXPECT_EQ(editor->addSubLevelButton(), nullptr);
    // Letters become capitals; a space or a dot is refused.
    QTest::keyClicks(editor->codeField()->lineEdit(), "fr ais.");
    EXPECT_EQ(editor->codeField()->text(), "FRAIS");
    const QString noCategory = tx("Link at least one product category.",
                                  "Rattachez au moins une catégorie d'articles.");
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastTitles().contains(noCategory); }));
    tickMultiSelectRow(editor->findChild<ZavoMultiSelectBase *>("b2bSectionCategories"), "Frais");
    EXPECT_EQ(editor->selectedCategoryIds(), QList<qint64>{65});
    click(editor->saveButton());
    // Saved, the editor stays open and offers sub-levels and the other languages.
    ASSERT_TRUE(waitUntil([&] { return editor->record().has_value() && !editor->isSaving(); }));
    EXPECT_TRUE(toastTitles().contains(tx("Success", "Succès")));
    EXPECT_EQ(window->findChild<B2bCategoryPage *>(), editor);
    EXPECT_TRUE(editor->languageChoice()->isEnabled());
    ASSERT_NE(editor->addSubLevelButton(), nullptr);

    B2bFamilyPage *subLevel = subLevelEditorOpenedBy(editor->addSubLevelButton());
    ASSERT_NE(subLevel, nullptr);
    QTest::keyClicks(subLevel->codeField()->lineEdit(), "poisson");
    tickMultiSelectRow(subLevel->findChild<ZavoMultiSelectBase *>("b2bSubLevelFamilies"),
                       "Poisson");
    click(subLevel->saveButton());
    ASSERT_TRUE(waitUntil([&] { return subLevel->record().has_value() && !subLevel->isSaving(); }));
    const qint64 subLevelId = subLevel->record()->id;
    // The section editor shows the new row at once.
    const QString dot = QStringLiteral(" \u00B7 ");
    EXPECT_EQ(editor->subLevelRowTexts(),
              QStringList{"POISSON | POISSON" + dot + tx("1 family", "1 famille")});

    // An English label is one translation: created first, updated by the next save.
    const auto &languages = subLevel->languageChoice()->button()->entries();
    int english = -1;
    for (int i = 0; i < languages.size(); ++i)
        if (languages[i].label == "English")
            english = i;
    ASSERT_GE(english, 0);
    ASSERT_TRUE(subLevel->languageChoice()->button()->choose(english));
    EXPECT_EQ(subLevel->labelField()->text(), "");
    QTest::keyClicks(subLevel->labelField()->lineEdit(), "Fish");
    click(subLevel->saveButton());
    ASSERT_TRUE(waitUntil([&] {
        const auto stored = storedSubLevel("FRAIS", "POISSON");
        return stored && stored->valueItemTrads.size() == 1
               && stored->valueItemTrads.first().name == "Fish";
    }));
    // The editor keeps its buttons off until the save's answer came, as the user sees.
    ASSERT_TRUE(waitUntil([&] { return !subLevel->isSaving(); }));
    retype(subLevel->labelField(), "Fish and seafood");
    click(subLevel->saveButton());
    ASSERT_TRUE(waitUntil([&] {
        const auto stored = storedSubLevel("FRAIS", "POISSON");
        return stored && stored->valueItemTrads.size() == 1
               && stored->valueItemTrads.first().name == "Fish and seafood";
    }));
    ASSERT_TRUE(waitUntil([&] { return !subLevel->isSaving(); }));
    EXPECT_EQ(storedSubLevel("FRAIS", "POISSON")->name, std::nullopt);
    const bool shots = !qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty();
    if (shots)
        screenshot("b2b_sub_level_editor_light.png");
    click(subLevel->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<B2bFamilyPage *>() == nullptr; }));
    if (shots)
        screenshot("b2b_section_editor_light.png");
    // Closed, the editor leaves the section in the view's list.
    click(editor->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<B2bCategoryPage *>() == nullptr; }));
    qint64 sectionId = 0;
    ASSERT_TRUE(waitUntil([&] {
        for (const B2bCategoryAdmin &section : view->sections())
            if (section.code == "FRAIS")
                sectionId = section.id;
        return sectionId != 0;
    }));
    closeSettings();

    // Reopened (in the dark theme), both editors show what was saved.
    toggleTheme();
    view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    click(view->sectionEditButton(sectionId));
    ASSERT_TRUE(waitUntil([&] {
        editor = window->findChild<B2bCategoryPage *>();
        return editor && !editor->isLoading();
    }));
    EXPECT_EQ(editor->codeField()->text(), "FRAIS");
    EXPECT_EQ(editor->selectedCategoryIds(), QList<qint64>{65});
    EXPECT_EQ(editor->subLevelRowTexts(),
              QStringList{"POISSON | POISSON" + dot + tx("1 family", "1 famille")});
    if (shots)
        screenshot("b2b_section_editor_dark.png");
    click(editor->subLevelEditButton(subLevelId));
    ASSERT_TRUE(waitUntil([&] {
        subLevel = window->findChild<B2bFamilyPage *>();
        return subLevel && !subLevel->isLoading();
    }));
    EXPECT_EQ(subLevel->codeField()->text(), "POISSON");
    EXPECT_EQ(subLevel->selectedFamilyIds(), QList<qint64>{56});
    ASSERT_TRUE(subLevel->languageChoice()->button()->choose(english));
    EXPECT_EQ(subLevel->labelField()->text(), "Fish and seafood");
    if (shots)
        screenshot("b2b_sub_level_editor_dark.png");
    click(subLevel->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<B2bFamilyPage *>() == nullptr; }));

    // A sub-level deleted after the question leaves the editor at once.
    click(editor->subLevelDeleteButton(subLevelId));
    answerQuestion();
    ASSERT_TRUE(waitUntil([&] { return editor->subLevelDeleteButton(subLevelId) == nullptr; }));
    EXPECT_EQ(storedSubLevel("FRAIS", "POISSON"), std::nullopt);
    click(editor->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<B2bCategoryPage *>() == nullptr; }));
    closeSettings();
}

// Taking a user or a supplier off a purchasing team that the server answers
// with false, without an error, took nothing off: a red notice says so and
// the team still lists them.
TEST_F(MarketplaceWalk, ATeamChangeAnsweredFalseIsToldAndTheTeamStays)
{
    signInWithModule("SUPPLY_INPUT");
    ASSERT_FALSE(HasFatalFailure());
    auto *supply = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
    ASSERT_NE(supply, nullptr);
    TeamDetailPage *team = openFirstTeam(window.get(), supply);
    ASSERT_NE(team, nullptr);
    ASSERT_FALSE(team->users().isEmpty() && team->suppliers().isEmpty());
    const auto keep = keepToastsUp();
    const auto users = team->users();
    const auto suppliers = team->suppliers();
    if (!users.isEmpty()) {
        SCOPED_TRACE("user");
        answerUnmadeOnce("/Provisioning/Team/AssignUser");
        team->removeUser(users.first());
        EXPECT_TRUE(toldNotMade());
        EXPECT_EQ(team->users().first().teamId, users.first().teamId);
        dismissToasts();
    }
    if (!suppliers.isEmpty()) {
        SCOPED_TRACE("supplier");
        answerUnmadeOnce("/Provisioning/Team/AssignSupplier");
        team->removeSupplier(suppliers.first());
        EXPECT_TRUE(toldNotMade());
        EXPECT_EQ(team->suppliers().size(), suppliers.size());
    }
    click(window->findChild<QWidget *>("teamClose"));
    ASSERT_TRUE(waitUntil([this] { return !window->findChild<TeamDetailPage *>(); }));
    closeSettings();
}

// Settings that the server answers without the module, refuses, fails on or
// is cut off from are told; the dialog stays open with what was entered.
TEST_F(MarketplaceWalk, SettingsTheServerDoesNotStoreAreToldAndTheDialogKeepsThem)
{
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    for (const char *code : {"QUADRA", "SUPPLY_INPUT", "ALCOHOL", "B2B"})
        if (!modules().isActive(*moduleCodeFrom(code)))
            ASSERT_TRUE(awaited(ModuleService::installModule(code)).response) << code;
    modules().applyAllModules(*awaited(ModuleService::getAllModules()).response);
    openMarketplace();
    const auto keep = keepToastsUp();
    const auto typedText = [](ZavoTextForm *(*field)(ModuleSettingsFrame *)) {
        return std::pair{[field](ModuleSettingsFrame *view, int n) {
                             retype(field(view), QStringLiteral("Essai %1").arg(n));
                         },
                         [field](ModuleSettingsFrame *view) { return field(view)->text(); }};
    };
    using Edit = std::function<void(ModuleSettingsFrame *, int)>;
    using Shown = std::function<QString(ModuleSettingsFrame *)>;
    struct ModuleSave
    {
        const char *code;
        const char *route;
        std::pair<Edit, Shown> entry;
    };
    const ModuleSave saves[] = {
        {"CUSTOMS", "/Module/Customs/Update", typedText([](ModuleSettingsFrame *v) {
             return static_cast<ModuleCustomsView *>(v)->fields().first();
         })},
        {"QUADRA", "/Module/Quadra/Update", typedText([](ModuleSettingsFrame *v) {
             return static_cast<ModuleQuadraView *>(v)->analyticCenterField();
         })},
        {"B2B", "/Module/B2b/Update", typedText([](ModuleSettingsFrame *v) {
             return static_cast<ModuleB2bView *>(v)->welcomeTitleField();
         })},
        {"SUPPLY_INPUT", "/Module/SupplyInput/Update",
         {[](ModuleSettingsFrame *v, int n) {
              retype(static_cast<ModuleSupplyInputView *>(v)->addressField(),
                     QStringLiteral("https://essai%1.example").arg(n));
          },
          [](ModuleSettingsFrame *v) {
              return static_cast<ModuleSupplyInputView *>(v)->addressField()->text();
          }}},
        {"ALCOHOL", "/Module/Alcohol/Update",
         {[](ModuleSettingsFrame *v, int) {
              click(static_cast<ModuleAlcoholView *>(v)->taxesIncludedSwitch());
          },
          [](ModuleSettingsFrame *v) {
              return QString::number(static_cast<ModuleAlcoholView *>(v)->taxesIncludedSwitch()->value());
          }}},
    };
    int n = 0;
    for (const ModuleSave &save : saves) {
        QPointer<ModuleSettingsFrame> view = openSettings<ModuleSettingsFrame>(save.code);
        ASSERT_TRUE(view) << save.code;
        for (const WriteFailure failure : {WriteFailure::unmade,
                                           WriteFailure::refused,
                                           WriteFailure::serverError,
                                           WriteFailure::cutOff}) {
            SCOPED_TRACE(std::string(save.code) + ", " + failureName(failure).toStdString());
            save.entry.first(view, ++n);
            ASSERT_TRUE(view) << "the dialog stays as it is filled in";
            const QString typed = save.entry.second(view);
            failNextWrite(save.route, failure);
            click(view->saveButton());
            EXPECT_TRUE(toldWriteFailure(failure));
            deleteFaults();
            ASSERT_TRUE(view) << "the dialog stays";
            EXPECT_TRUE(view->isVisible());
            EXPECT_EQ(save.entry.second(view), typed);
            EXPECT_FALSE(toastTitles().join('|').contains(moduleSettingsSavedText(save.code)));
            dismissToasts();
        }
        closeSettings();
    }
    EXPECT_FALSE(awaited(ModuleService::getQuadraModule())
                     .response->parameters.analyticCenter.value_or(QString())
                     .startsWith(QStringLiteral("Essai")));
}

TEST_F(MarketplaceWalk, ScreenshotsOfTheMarketplaceAndEachSettingsView)
{
    if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "screenshots only";
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    openMarketplace();
    for (const char *code : {"ALCOHOL", "QUADRA", "SUPPLY_INPUT"})
        if (!marketplace()->card(code)->params().installed)
            toggleThroughCard(code, true);
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        const char *code, *name;
    } views[] = {{"ALCOHOL", "alcohol"},
                 {"CUSTOMS", "customs"},
                 {"SUPPLY_INPUT", "supply_input"},
                 {"QUADRA", "quadra"}};
    for (const char *theme : {"light", "dark"}) {
        if (QLatin1String(theme) == QLatin1String("dark"))
            toggleTheme();
        router()->go("/dashboard/home");
        openMarketplace();
        screenshot(QStringLiteral("marketplace_%1.png").arg(theme));
        for (const auto &v : views) {
            ASSERT_NE(openSettings<ModuleSettingsFrame>(v.code), nullptr) << v.code;
            screenshot(QStringLiteral("module_settings_%1_%2.png").arg(v.name, theme));
            closeSettings();
        }
        // The supply-input view's two editors, over it.
        auto *supply = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
        ASSERT_NE(supply, nullptr);
        ASSERT_FALSE(supply->statusChips().isEmpty());
        click(supply->statusChips().first());
        ASSERT_TRUE(waitUntil([this] { return window->findChild<SupplyStatusDetailPage *>(); }));
        screenshot(QStringLiteral("module_settings_supply_status_%1.png").arg(theme));
        click(window->findChild<SupplyStatusDetailPage *>()->cancelButton());
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<SupplyStatusDetailPage *>(); }));
        ASSERT_NE(openFirstTeam(window.get(), supply), nullptr);
        screenshot(QStringLiteral("module_settings_purchasing_team_%1.png").arg(theme));
        click(window->findChild<QWidget *>("teamClose"));
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<TeamDetailPage *>(); }));
        closeSettings();
    }
}

} // namespace
} // namespace zavo::testing
