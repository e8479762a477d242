/*
 * Checks which entries the side bar offers and how its provider switches between them. The menu
 * tests set up a signed-in profile, a language and the module list, build menus through the real
 * functions, then flatten them into labels and paths to compare with expected lists. The provider
 * tests need none of that setup: they run short sequences of operations on a fresh provider and
 * compare its condition as one line of text, or count its change signals. The signed-in user and
 * the interface language are shared by the whole process, so the menu fixture resets both around
 * each test.
 */
#include "models/side_bar_menus.h"

#include "l10n/ui_language.h"
#include "models/module/all_modules.h"
#include "models/module/module_code.h"
#include "models/user/user.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "notifier/side_bar_provider.h"
#include "services/app_config.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// The flag is what the customer sheet test varies: a module present with false must give the same
// tabs as no module at all.
B2bModule sideBarB2bModule(bool enabled)
{
    B2bModule module;
    module.code = QStringLiteral("B2B");
    module.enabled = enabled;
    return module;
}

// Flattens the groups in display order, so the boundaries between them are lost; a test that cares
// about the number of groups checks it on the menu itself.
QStringList labelsOf(const QList<GroupedMenuModel> &groups)
{
    QStringList out;
    for (const GroupedMenuModel &group : groups)
        for (const SidebarItemModel &item : group.items)
            out << item.label;
    return out;
}

// Walks in the same order as labelsOf, so position i in both lists describes the same entry.
QStringList pathsOf(const QList<GroupedMenuModel> &groups)
{
    QStringList out;
    for (const GroupedMenuModel &group : groups)
        for (const SidebarItemModel &item : group.items)
            out << item.path;
    return out;
}

// Signs in with a profile reading the rights keyed `reads`.
void signInAs(const QString &profileCode, const QStringList &reads = {})
{
    User user;
    user.id = 7;
    UserProfile profile;
    profile.code = profileCode;
    for (const QString &key : reads) {
        Right right;
        right.key = key;
        // Reading is the one permission granted here, so an expected section can only owe its
        // presence to the read flag or to the profile code.
        right.canRead = true;
        profile.rights << right;
    }
    // A right held without its read flag opens nothing.
    Right writeOnly;
    writeOnly.key = QStringLiteral("supplier");
    writeOnly.canCreate = true;
    // Skipped when the case already reads suppliers, so the profile never holds two rights with
    // the same key. With reads of "sale" and "product" it is added, and the expected labels still
    // have no "Fournisseurs".
    if (!reads.contains(writeOnly.key))
        profile.rights << writeOnly;
    // Assigned only once the rights are complete, since later additions to the local profile would
    // not reach the user.
    user.profile = profile;
    AppConfig::setUser(user);
}

// Starts each test with nobody signed in and afterwards puts back both the user state and the
// language, so neither leaks into other tests of the process.
class SideBarMenus : public ::testing::Test
{
protected:
    void SetUp() override { AppConfig::resetState(); }
    void TearDown() override
    {
        AppConfig::resetState();
        applyUiLocale(m_saved);
    }
    // Knows two languages: French goes with France, and any other value is paired with the United
    // States.
    void speak(QLocale::Language language)
    {
        applyUiLocale(
            QLocale(language,
                    language == QLocale::French ? QLocale::France : QLocale::UnitedStates));
    }
    // Default-constructed, so it takes the application's default locale when the fixture is built,
    // before a test calls speak.
    QLocale m_saved;
    QWidget root;
    // Declared after root because it is given its address; members are destroyed in reverse order,
    // so root outlives it.
    AppContext context{&root};
};

TEST_F(SideBarMenus, MainMenuShowsTheSectionsTheProfileReadsAndTheAdministratorsTwoMore)
{
    const QStringList twelveEnglish{"Customers",
                                    "Suppliers",
                                    "Products",
                                    "Arrivals",
                                    "Sales",
                                    "Rates",
                                    "Taxes",
                                    "Costs",
                                    "Delivery",
                                    "Statistiques",
                                    "Accounting",
                                    "Import / Export"};
    const QStringList twelveFrench{"Clients",
                                   "Fournisseurs",
                                   "Articles",
                                   "Achats",
                                   "Ventes",
                                   "Tarifs",
                                   "Taxes",
                                   "Coûts",
                                   "Livraisons",
                                   "Statistiques",
                                   "Comptabilité",
                                   "Import / Export"};
    // Runs parallel to the two label lists: "Rates" and "Tarifs", both sixth, lead to
    // "/tariff/dashboard". Routes do not depend on the language, so one list serves both.
    const QStringList twelvePaths{"/customer/dashboard",
                                  "/supplier/dashboard",
                                  "/product/dashboard",
                                  "/arrival/dashboard",
                                  "/sale/dashboard",
                                  "/tariff/dashboard",
                                  "/tax/dashboard",
                                  "/cost/dashboard",
                                  "/delivery/dashboard",
                                  "/stat/dashboard",
                                  "/accounting/dashboard",
                                  "/import/dashboard"};
    // Eight rights open twelve sections: "sale" also brings delivery, while "settings" and
    // "statistics" together open taxes, costs, statistics, accounting and import. "settings" does
    // not open the Settings section, which is expected for ADMIN alone.
    const QStringList everyRight{"customer", "supplier", "product", "arrival", "sale",
                                 "tariff", "settings", "statistics"};
    struct Case
    {
        std::optional<QString> profile; // none: nobody signed in
        QStringList reads;
        QLocale::Language language;
        QStringList labels;
        QStringList paths;
    };
    // Expected entries follow the menu's own order, not that of the rights: "sale" before
    // "product" still gives "Articles" before "Ventes". ADMIN gets all fourteen entries without a
    // single read right.
    const QList<Case> cases{
        {QStringLiteral("SALES"), everyRight, QLocale::English, twelveEnglish, twelvePaths},
        // Each section follows its own right; delivery goes with the sales.
        {QStringLiteral("SALES"),
         {"sale", "product"},
         QLocale::French,
         {"Articles", "Ventes", "Livraisons"},
         {"/product/dashboard", "/sale/dashboard", "/delivery/dashboard"}},
        {QStringLiteral("SALES"),
         {"settings", "statistics", "customer"},
         QLocale::English,
         {"Customers", "Taxes", "Costs", "Statistiques", "Accounting", "Import / Export"},
         {"/customer/dashboard", "/tax/dashboard", "/cost/dashboard", "/stat/dashboard",
          "/accounting/dashboard", "/import/dashboard"}},
        {QStringLiteral("admin"), {}, QLocale::English, {}, {}}, // the code is compared exactly
        {std::nullopt, {}, QLocale::French, {}, {}},
        {QStringLiteral("ADMIN"),
         {},
         QLocale::English,
         twelveEnglish + QStringList{"Settings", "Marketplace"},
         twelvePaths + QStringList{"/settings/dashboard", "/marketplace/dashboard"}},
        {QStringLiteral("ADMIN"),
         {},
         QLocale::French,
         twelveFrench + QStringList{"Paramètres", "Marketplace"},
         twelvePaths + QStringList{"/settings/dashboard", "/marketplace/dashboard"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.profile ? *c.profile : QStringLiteral("nobody")).toStdString());
        // Without this the "nobody" case would run with the user signed in by the case before it.
        AppConfig::resetState();
        if (c.profile)
            signInAs(*c.profile, c.reads);
        // The language must be set before the menu is built, because the labels are compared in
        // that language.
        speak(c.language);
        const QList<GroupedMenuModel> menu = getGroupedMenus(&root);
        // The group exists even when it has no entries, as for "admin" and for nobody. The
        // assertion stops the test before front() could be called on an empty list.
        ASSERT_EQ(menu.size(), 1);
        EXPECT_EQ(menu.front().title, QStringLiteral("Services"));
        EXPECT_EQ(labelsOf(menu), c.labels);
        EXPECT_EQ(pathsOf(menu), c.paths);
    }
    speak(QLocale::English);
    // Home is built apart from the sections, which is why it is absent from the label lists above.
    EXPECT_EQ(getTopHome(&root),
              (QList<SidebarItemModel>{
                  {"Home", SideBarIcon::house, SidebarItemType::tile, "/dashboard/home"}}));
    speak(QLocale::French);
    EXPECT_EQ(getTopHome(&root).front().label, QStringLiteral("Accueil"));
}

TEST_F(SideBarMenus, DetailSubMenusAreNumberedAndTheCustomerOneFollowsTheB2bModule)
{
    speak(QLocale::English);
    EXPECT_EQ(labelsOf(getSaleDetailGroupedMenus(&root)),
              (QStringList{"General (F5)", "Products (F6)", "Summary (F7)", "Documents"}));
    // Compares whole groups, so icons, types and paths must match as well as labels.
    EXPECT_EQ(getArrivalDetailGroupedMenus(&root), getSaleDetailGroupedMenus(&root));
    EXPECT_EQ(supplierSheetTabLabels(),
              (QStringList{"General",
                           "Contact",
                           "Accounting",
                           "Specific attr.",
                           "Personalized attributes",
                           "Documents",
                           "Miscellaneous"}));
    EXPECT_EQ(productSheetTabLabels(),
              (QStringList{"General",
                           "Traceability",
                           "Lots",
                           "Deposit",
                           "Suppliers",
                           "Barcodes",
                           "Specific attr.",
                           "Personalized attr.",
                           "Photos",
                           "Documents"}));
    // A sheet tab's path is its position written as text, not a route: ten labels give "0" to "9".
    EXPECT_EQ(pathsOf(sheetTabMenu(QStringLiteral("Services"), productSheetTabLabels())),
              (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));

    struct Case
    {
        const char *name;
        std::optional<B2bModule> b2b;
        QStringList extra;
    };
    const QStringList seven{"General",
                            "Round",
                            "Contact",
                            "Accounting",
                            "Specific attr.",
                            "Documents",
                            "Miscellaneous"};
    for (const Case &c : QList<Case>{{"no module", std::nullopt, {}},
                                     {"disabled", sideBarB2bModule(false), {}},
                                     {"enabled", sideBarB2bModule(true), {"B2B order site"}}}) {
        SCOPED_TRACE(c.name);
        AllModules modules;
        modules.b2b = c.b2b;
        // One context serves all three cases, so each must apply its own modules before the tabs
        // are built.
        context.modules().applyAllModules(modules);
        const QList<GroupedMenuModel> menu
            = sheetTabMenu(QStringLiteral("Services"),
                           customerSheetTabLabels(context.modules().isActive(ModuleCode::b2b)));
        EXPECT_EQ(labelsOf(menu), seven + c.extra);
        // The numbering has to include the optional tab: seven labels end at "6", eight at "7".
        EXPECT_EQ(pathsOf(menu).last(), QString::number(labelsOf(menu).size() - 1));
    }
    speak(QLocale::French);
    EXPECT_EQ(customerSheetTabLabels(true).last(), QStringLiteral("Site de commande B2B"));
    EXPECT_EQ(labelsOf(getSaleDetailGroupedMenus(&root)).first(), QStringLiteral("Général (F5)"));

    // The profile menu reads the same in both languages and has no title.
    const QList<GroupedMenuModel> profile = getProfileGroupedMenus(&root);
    EXPECT_EQ(profile.front().title, QString());
    speak(QLocale::English);
    EXPECT_EQ(getProfileGroupedMenus(&root), profile);
    EXPECT_EQ(labelsOf(profile), (QStringList{"Général", "Préferences", "Paramètres"}));
}

// What the provider shows, in one line: "shown/hidden home|- menu-size selected guard callback".
QString stateOf(SideBarProvider &provider)
{
    QWidget context;
    // Counts groups, not entries, so the main menu gives 1 whoever is signed in. The builder is
    // called without a check, so the provider must hold one even while hidden, where it returns an
    // empty list.
    const int size = int(provider.menuBuilder()(&context).size());
    // Each arg call fills the lowest placeholders left, so the order of the calls must follow the
    // order of the words in the line.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(provider.showSideBar() ? "shown" : "hidden", provider.isTopMenuHome() ? "home" : "-")
        .arg(size)
        .arg(provider.selectedIndex())
        .arg(provider.onBackPressed() ? "guard" : "-", provider.onMenuSelected() ? "callback" : "-");
}

TEST(SideBarProviderState, OperationsMoveBetweenMainMenuHiddenAndSubMenu)
{
    const auto guard = [] { return QtFuture::makeReadyFuture(true); };
    const auto subMenu = [](QWidget *) {
        return QList<GroupedMenuModel>{
            {"Services", {{"General", SideBarIcon::letters, SidebarItemType::tile, "0"}}}};
    };
    using Step = std::function<void(SideBarProvider &)>;
    const Step resetBack = [](SideBarProvider &p) { p.resetBack(); };
    const Step setBack = [](SideBarProvider &p) { p.setBack(); };
    // Captures subMenu and guard by reference; both are locals of the test and outlive the steps.
    const Step setSideBar = [&](SideBarProvider &p) {
        p.setSideBar(
            subMenu, [](int) {}, guard);
    };
    const Step resetSideBar = [](SideBarProvider &p) { p.resetSideBar(); };
    // The sub-menu above has one entry, yet 2 is the expected selection: the provider stores the
    // index as given.
    const Step pick2 = [](SideBarProvider &p) { p.handleNavigation(2); };
    struct Case
    {
        const char *name;
        QList<Step> steps;
        QString state;
    };
    // resetSideBar depends on what came before: the main menu stays, while a hidden bar or a
    // sub-menu ends hidden. From a sub-menu it also clears the selection, guard and callback,
    // whereas resetBack changes the menu and leaves those three alone.
    const QList<Case> cases{
        {"at creation", {}, "shown home 1 0 - -"},
        {"setBack", {setBack}, "hidden - 0 0 - -"},
        {"setBack then resetBack", {setBack, resetBack}, "shown home 1 0 - -"},
        {"sub-menu", {setSideBar}, "shown - 1 0 guard callback"},
        {"sub-menu, entry 2 picked", {setSideBar, pick2}, "shown - 1 2 guard callback"},
        {"resetBack keeps the sub-menu's callback and guard",
         {setSideBar, pick2, resetBack},
         "shown home 1 2 guard callback"},
        {"resetSideBar after resetBack: main menu", {resetBack, resetSideBar}, "shown home 1 0 - -"},
        {"resetSideBar after setBack: hidden", {setBack, resetSideBar}, "hidden - 0 0 - -"},
        {"resetSideBar after a sub-menu: hidden",
         {setSideBar, pick2, resetSideBar},
         "hidden - 0 0 - -"},
        {"sub-menu without guard clears the guard",
         {setSideBar, [&](SideBarProvider &p) { p.setSideBar(subMenu, [](int) {}); }},
         "shown - 1 0 - callback"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new provider for each case, since selection, guard and callback survive some
        // operations and would carry over.
        SideBarProvider provider;
        for (const Step &step : c.steps)
            step(provider);
        EXPECT_EQ(stateOf(provider), c.state);
    }
}

TEST(SideBarProviderState, HandleNavigationTellsThePageOnlyWhileASubMenuIsShown)
{
    SideBarProvider provider;
    QSignalSpy changed(&provider, &SideBarProvider::changed);
    // The main menu is showing here, so the call must neither store the index nor emit a signal.
    provider.handleNavigation(3);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(provider.selectedIndex(), 0);

    QList<int> picked;
    // Starts at -1, which no pick produces, so a callback that never ran cannot pass for a
    // selection.
    int selectedSeenByPage = -1;
    provider.setSideBar(getSaleDetailGroupedMenus, [&](int index) {
        picked << index;
        selectedSeenByPage = provider.selectedIndex();
    });
    // Drops the signals from installing the sub-menu, so the count below belongs to the navigation
    // alone.
    changed.clear();
    provider.handleNavigation(2);
    EXPECT_EQ(picked, QList<int>{2});
    // The page reads the index from inside its callback, so the provider must store it before
    // calling the page.
    EXPECT_EQ(selectedSeenByPage, 2);
    EXPECT_EQ(changed.count(), 1);

    // A page that leaves from its own callback does not break the call.
    provider.setSideBar(getSaleDetailGroupedMenus, [&](int) { provider.resetSideBar(); });
    // The callback removes itself from the provider while it is still running, so handleNavigation
    // must not depend on the stored callback once the page has been told.
    provider.handleNavigation(1);
    EXPECT_FALSE(provider.onMenuSelected());

    changed.clear();
    provider.setTitle([] { return QStringLiteral("Round 12"); });
    ASSERT_TRUE(provider.titleBuilder());
    EXPECT_EQ(provider.titleBuilder()(), QStringLiteral("Round 12"));
    provider.resetTitle();
    EXPECT_FALSE(provider.titleBuilder());
    // One signal for setting the title and one for resetting it; reading the title in between
    // emits none.
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
