/*
 * Shows a fixed table of modules as cards, filtered by category, with the installed state taken
 * from the server. firstLoad() calls reload(), which keeps the answer in m_modules and has
 * rebuildCards() draw either the grid or the error card. Each card gets callbacks that lead back
 * to reload() after an install, an uninstall or a visit to the settings. Changes must also reach
 * the shared module provider, even when the page is closed before the answer arrives, so those
 * continuations are tied to longer-lived objects and the page is held by a guarded pointer.
 */
#include "pages/module/marketplace_page.h"

#include "components/key_tap.h"
#include "components/audit/audit_view.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "notifier/settings_provider.h"
#include "pages/module/module_card.h"
#include "pages/module/module_settings_dialog.h"
#include "pages/module/module_texts.h"
#include "services/audit/audit_scopes.h"
#include "services/configuration/configuration_service.h"
#include "services/module/module_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The code and category are read as Latin-1, so keep them plain ASCII; the texts come in English
// and French pairs. hasSettings decides whether the card receives a settings callback.
struct MarketplaceEntry
{
    const char *code;
    const char *category;
    KitIcon icon;
    const char *descriptionEn, *descriptionFr;
    const char *detailsEn, *detailsFr;
    bool hasSettings;
};

// Cards appear in this order. A category must be one of those in categories(), otherwise the entry
// shows only under ALL.
const MarketplaceEntry kMarketplaceEntries[] = {
    {"FISH",
     "PRODUCT",
     KitIcon::trace,
     "Manage the traceability of seafood products in your ERP.",
     "Gérez la traçabilité des produits de la mer dans votre ERP.",
     "This module allows you to track the traceability of seafood products by recording "
     "information such as origin, fishing methods, and certifications. It offers different "
     "levels of traceability to meet the specific needs of your business.",
     "Ce module permet de suivre la traçabilité des produits de la mer, en enregistrant des "
     "informations telles que l'origine, les méthodes de pêche, et les certifications. Il "
     "offre différents niveaux de traçabilité pour répondre aux besoins spécifiques de votre "
     "entreprise.",
     false},
    {"ALCOHOL",
     "PRODUCT",
     KitIcon::tag,
     "Manage the traceability of alcoholic products in your ERP.",
     "Gérez la traçabilité des produits alcolisés dans votre ERP.",
     "",
     "",
     true},
    {"MEAT",
     "PRODUCT",
     KitIcon::inventory,
     "Manage the traceability of meat products in your ERP.",
     "Gérez la traçabilité des produits carnés dans votre ERP.",
     "",
     "",
     false},
    {"CUSTOMS",
     "SALE",
     KitIcon::link,
     "Manage customs in your ERP.",
     "Gérez la douane dans votre ERP.",
     "",
     "",
     true},
    {"SUPPLY_INPUT",
     "SALE",
     KitIcon::pencil,
     "If you primarily make purchases based on customer orders, manage the tracking of your "
     "supply teams.",
     "Si vous faites essentiellement des achats suite aux commandes de vos clients, gérez le "
     "suivi de vos équipes d'approvisionnement.",
     "",
     "",
     true},
    {"B2B",
     "SALE",
     KitIcon::building,
     "Open an order site to your customers, with their own catalogue and prices.",
     "Ouvrez un site de commande à vos clients, avec leur catalogue et leurs tarifs.",
     "Draft carts are kept server-side: your customers find them again when they sign back in.",
     "Les paniers en cours de saisie sont conservés côté serveur : vos clients les retrouvent "
     "à la reconnexion.",
     true},
    {"QUADRA",
     "ACCOUNTING",
     KitIcon::percent,
     "Export your accounting breakdowns in the QuadraCompta format, with analytic lines.",
     "Exportez vos ventilations comptables au format QuadraCompta, avec lignes analytiques.",
     "Adds the \"quadra\" format to the breakdown export, with analytic lines (configurable "
     "analytic centre and per-customer nature code).",
     "Ajoute le format « quadra » à l'export des ventilations, avec les lignes analytiques "
     "(centre analytique paramétrable et code nature par client).",
     true},
};

bool marketplaceInstalled(const std::optional<AllModules> &modules, const char *code)
{
    // Modules that were never read count as not installed, and so does a code that
    // moduleCodeFrom() does not know.
    if (!modules)
        return false;
    const auto module = moduleCodeFrom(QString::fromLatin1(code));
    return module && modules->isActive(*module);
}

// Cards span 12 of 12 columns on small screens, 6 on medium ones, 4 on large ones.
int marketplaceCardsPerRow(int windowWidth)
{
    // The limits belong to the wider layout: 575 gives one card per row, 576 gives two, 1239 still
    // two, and 1240 three.
    if (windowWidth < 576)
        return 1;
    if (windowWidth < 1240)
        return 2;
    return 3;
}

// The sales line-entry layout as the server now holds it.
QFuture<void> rereadSaleInputLayout(AppContext &context, QPointer<QWidget> notifyOn)
{
    // The settings object is the continuation's context, so the value is stored even with no page
    // left; notifyOn is then null.
    SettingsProvider *settings = &context.settings();
    return ConfigurationService::getConfigurationByKey(QStringLiteral("sale.input.type"))
        .then(settings, [settings, notifyOn](const ZavoResponseDTO<Configuration> &envelope) {
            const auto row
                = ApiHelpers::readResponse(envelope, notifyOn.data(), false, true).result();
            // A failed read or a row without a value leaves the present layout alone.
            if (row && row->value)
                settings->setSaleDetailSeizure(*row->value);
        });
}

// After a change the modules held are no longer the folder's: the answer
// replaces them, and a read that failed leaves them marked unread.
void takeModulesAfterChange(ModuleProvider *provider, const std::optional<AllModules> &modules)
{
    if (modules)
        provider->applyAllModules(*modules);
    else
        provider->markUnread();
}

} // namespace

// The counterpart of afterChange() for when the page is gone: it touches only the context, so a
// card can call it without the page. The provider is the continuation's context, and the answer is
// used directly because there is no widget to report on.
void followModulesAfterChange(AppContext &context, const QString &code)
{
    ModuleProvider *provider = &context.modules();
    ModuleService::getAllModules().then(provider,
                                        [provider](const ZavoResponseDTO<AllModules> &all) {
                                            takeModulesAfterChange(provider, all.response);
                                        });
    // This module alone also affects the line-entry layout, which is therefore read again with it.
    if (code == QLatin1String("SUPPLY_INPUT"))
        rereadSaleInputLayout(context, nullptr);
}

MarketplacePage::MarketplacePage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("MarketplacePage"));
    const Scale scale = Scale::of(this);
    // The title's and the error's colour: white on the dark theme's ground.
    const ThemeColour accent = [] {
        // A function and not a fixed colour, so that the icon and the error text can ask for it
        // again when the theme changes.
        return ZavoTheme::isDark() ? QColor(Qt::white) : QColor(Palette::kBrandButton);
    };
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);
    auto *loader = new ZavoLoader(m_stack);
    loader->setObjectName(QStringLiteral("marketplaceLoader"));
    // The loader must be added first: the stack is addressed by index, 0 for the loader and 1 for
    // the page that firstLoad() switches to.
    m_stack->addWidget(loader);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Created without a parent; scroll->setWidget() takes ownership below.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("marketplaceBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(int(scale.sw(24)),
                               int(scale.sh(20)),
                               int(scale.sw(24)),
                               int(scale.sh(20)));
    column->setSpacing(int(scale.sh(14)));

    auto *titleRow = new QHBoxLayout;
    auto *building = new KitIconWidget(KitIcon::building, accent(), scale.sf(28), m_body);
    followThemeColour(building, accent);
    titleRow->addWidget(building);
    auto *title = new QLabel(QStringLiteral("Marketplace"), m_body);
    title->setObjectName(QStringLiteral("marketplaceTitle"));
    title->setFont(ZavoTheme::font(TextStyle::headlineSmall, scale, QFont::Bold));
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    auto *intro = new QLabel(m_body);
    intro->setObjectName(QStringLiteral("marketplaceIntro"));
    intro->setWordWrap(true);
    followLanguage(intro, [intro] {
        intro->setText(tx("Discover and install plugins to expand the functionality of your ERP.",
                          "Découvrez et installez des modules pour étendre les fonctionnalités "
                          "de votre ERP."));
    });
    column->addWidget(intro);

    auto *filterRow = new QHBoxLayout;
    filterRow->setSpacing(0);
    m_filter = new QButtonGroup(this);
    m_filter->setExclusive(true);
    for (const QString &category : categories()) {
        auto *segment = new QPushButton(m_body);
        // The category at the end of the name is read back by selectCategory(), so the two must
        // keep the same form.
        segment->setObjectName(QStringLiteral("marketplaceFilter_") + category);
        segment->setCheckable(true);
        segment->setChecked(category == m_category);
        segment->setCursor(Qt::PointingHandCursor);
        reachByTab(segment); // its style sheet draws no focus of its own
        segment->setMinimumWidth(int(scale.sw(110)));
        followTheme(segment, [segment] {
            segment->setStyleSheet(
                QStringLiteral("QPushButton { padding: 6px 14px; border: 1px solid %1; }"
                               "QPushButton:checked { background: %1; color: white; }")
                    .arg(ZavoTheme::current().buttonFill.name()));
        });
        followLanguage(segment,
                       [segment, category] { segment->setText(moduleCategoryLabel(category)); });
        connect(segment, &QPushButton::clicked, this, [this, category] {
            selectCategory(category);
        });
        m_filter->addButton(segment);
        filterRow->addWidget(segment);
    }
    filterRow->addStretch(1);
    m_history = new ZavoElevatedButton(QString(), m_body);
    m_history->setObjectName(QStringLiteral("marketplaceHistory"));
    m_history->setIcon(kitIcon(KitIcon::clock, Qt::white));
    followLanguage(m_history,
                   [this] { m_history->setText(tx("Plugins history", "Historique des modules")); });
    connect(m_history, &QAbstractButton::clicked, this, &MarketplacePage::showHistory);
    filterRow->addWidget(m_history);
    column->addLayout(filterRow);

    // The grid and the error card sit in the same column, and rebuildCards() shows exactly one of
    // them.
    m_grid = new QWidget(m_body);
    m_grid->setObjectName(QStringLiteral("marketplaceGrid"));
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(int(scale.sw(16)));
    m_gridLayout->setVerticalSpacing(int(scale.sh(16)));
    column->addWidget(m_grid);

    auto *errorText = new QLabel;
    errorText->setObjectName(QStringLiteral("marketplaceErrorText"));
    errorText->setAlignment(Qt::AlignCenter);
    followTheme(errorText, [errorText, accent] {
        errorText->setStyleSheet(
            QStringLiteral("QLabel { color: %1; }").arg(accent().name(QColor::HexArgb)));
    });
    followLanguage(errorText, [errorText] {
        errorText->setText(tx("Error when loading plugins", "Erreur de chargement des modules"));
    });
    auto *errorCard = new ZavoCard(errorText, m_body);
    errorCard->setObjectName(QStringLiteral("marketplaceErrorCard"));
    errorCard->setShadowStyle(BoxShadowStyleEnum::style1);
    errorCard->setFixedWidth(int(scale.sw(420)));
    // Hidden until an answer shows that the modules could not be read.
    errorCard->hide();
    m_errorCard = errorCard;
    column->addWidget(errorCard, 0, Qt::AlignHCenter);
    column->addStretch(1);

    scroll->setWidget(m_body);
    m_stack->addWidget(scroll);
    m_stack->setCurrentIndex(0);
    // Deferred to the event loop, so the constructor has returned before the first request starts;
    // with the page as receiver, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, &MarketplacePage::firstLoad);
}

// Gives the order of the filter buttons. ALL is no module's category: rebuildCards() treats it as
// no filter.
const QStringList &MarketplacePage::categories()
{
    static const QStringList list{QStringLiteral("ALL"),
                                  QStringLiteral("PRODUCT"),
                                  QStringLiteral("SALE"),
                                  QStringLiteral("ACCOUNTING")};
    return list;
}

void MarketplacePage::selectCategory(const QString &category)
{
    m_category = category;
    // A click has already checked its own button; this loop serves calls that do not come from
    // one. For SALE it matches "marketplaceFilter_SALE" by its "_SALE" ending, and the underscore
    // stops a longer word with the same ending from matching. setChecked() does not emit clicked,
    // so the method is not entered again.
    for (QAbstractButton *segment : m_filter->buttons())
        segment->setChecked(segment->objectName().endsWith(QLatin1Char('_') + category));
    // Filters the modules already held, without a new request.
    rebuildCards();
}

// Finds only the cards now drawn: null for a module that the filter hides, and for every code
// after a failed read.
ModuleCard *MarketplacePage::card(const QString &code) const
{
    for (ModuleCard *card : m_cards)
        if (card->params().code == code)
            return card;
    return nullptr;
}

void MarketplacePage::firstLoad()
{
    // Runs after a failed read too, because reload() handles the failure itself; the loader then
    // gives way to the error card. m_loaded is set only after this first answer, which is how
    // reload() knows not to pass it to the provider.
    reload().then(this, [this] {
        m_loaded = true;
        m_stack->setCurrentIndex(1);
    });
}

QFuture<void> MarketplacePage::reload(bool followWhenLeft)
{
    QPointer<MarketplacePage> page(this);
    ModuleProvider *provider = &m_context.modules();
    // A continuation is dropped when its context object dies. After a change the provider must
    // still learn the result, so it becomes the context; a plain reload has no use once the page
    // is gone and is tied to the page.
    QObject *keeper = followWhenLeft ? static_cast<QObject *>(provider) : this;
    return ModuleService::getAllModules()
        .then(keeper, [page, provider, followWhenLeft](const ZavoResponseDTO<AllModules> &envelope) {
            // Can only happen with the provider as context: the answer then goes to the provider
            // and no widget is touched.
            if (!page) {
                if (followWhenLeft)
                    takeModulesAfterChange(provider, envelope.response);
                return;
            }
            const auto modules
                = ApiHelpers::readResponse(envelope, page.data(), false, true).result();
            // A failed read stores an empty value, which replaces the previous modules and makes
            // rebuildCards() show the error card.
            page->m_modules = modules;
            // After a change the provider takes the new modules or is marked unread, since what it
            // holds is out of date. A plain reload only passes on a successful answer, and not the
            // first one, so a failure there leaves the provider as it was.
            if (followWhenLeft)
                takeModulesAfterChange(provider, modules);
            else if (page->m_loaded && modules)
                provider->applyAllModules(*modules);
            page->rebuildCards();
        });
}

QFuture<void> MarketplacePage::afterChange(const QString &code)
{
    // Asks for the variant that goes on without the page, as the server's modules have already
    // changed by now.
    QFuture<void> reloaded = reload(true);
    if (code != QLatin1String("SUPPLY_INPUT"))
        return reloaded;
    QPointer<MarketplacePage> page(this);
    AppContext *context = &m_context;
    // The layout is read only after the modules, and the settings are the context so that this
    // step too survives the page. The lambda returns a future itself; unwrap() makes the result
    // finish when that inner read does, not when it starts.
    return reloaded
        .then(&m_context.settings(),
              [context, page] { return rereadSaleInputLayout(*context, page.data()); })
        .unwrap();
}

QFuture<void> MarketplacePage::openSettings(const QString &code)
{
    // The returned future finishes only after the reload that follows the dialog, so whoever waits
    // on it finds the cards already rebuilt.
    return openModuleSettingsDialog(m_context, this, code)
        .then(this, [this] { return reload(); })
        .unwrap();
}

void MarketplacePage::rebuildCards()
{
    // Deferred because the call may come from a callback of one of these cards, which must outlive
    // it. The list is cleared at once, so card() does not return a card that is about to go.
    for (ModuleCard *card : std::as_const(m_cards))
        card->deleteLater();
    m_cards.clear();
    const bool failed = !m_modules;
    m_errorCard->setVisible(failed);
    m_grid->setVisible(!failed);
    // With no modules known, no card is built, as each would wrongly read as not installed.
    if (failed)
        return;
    // Measured at each rebuild from the whole window, falling back to the page's own width when
    // there is none.
    const int perRow = marketplaceCardsPerRow(window() ? window()->width() : width());
    // Counts only the cards that pass the filter, so hidden entries leave no gaps. With three per
    // row, index 4 lands in row 1, column 1, both counted from zero.
    int index = 0;
    for (const MarketplaceEntry &entry : kMarketplaceEntries) {
        const QString category = QString::fromLatin1(entry.category);
        if (m_category != QLatin1String("ALL") && category != m_category)
            continue;
        ModuleCardParams params;
        params.code = QString::fromLatin1(entry.code);
        params.category = category;
        params.icon = entry.icon;
        params.description = tx(entry.descriptionEn, entry.descriptionFr);
        params.details = tx(entry.detailsEn, entry.detailsFr);
        params.installed = marketplaceInstalled(m_modules, entry.code);
        // Left empty for a module without settings.
        if (entry.hasSettings)
            params.onSettings = [this](const QString &code) { return openSettings(code); };
        const QString code = params.code;
        // Uses the page, so it serves only while the page exists; the callback for afterwards is
        // set separately below.
        params.afterInstall = [this, code] { return afterChange(code); };
        params.afterUninstall = params.afterInstall;
        AppContext *context = &m_context;
        // Captures the context and the code but not `this`, since it is meant to run when the page
        // no longer exists.
        params.afterChangeWhenGone = [context, code] { followModulesAfterChange(*context, code); };
        auto *card = new ModuleCard(std::move(params), m_grid);
        m_gridLayout->addWidget(card, index / perRow, index % perRow);
        m_cards << card;
        ++index;
    }
    // All three columns are set each time, because a layout remembers the stretch of an earlier
    // rebuild. Going from three per row to one gives 1, 0, 0, and the single card takes the full
    // width.
    for (int c = 0; c < 3; ++c)
        m_gridLayout->setColumnStretch(c, c < perRow ? 1 : 0);
}

void MarketplacePage::showHistory()
{
    const AuditScope scope = AuditScopes::modules();
    auto *view = new AuditView(std::nullopt, scope.tables, scope.region, scope.tableOrder, scope.search);
    view->setObjectName(QStringLiteral("marketplaceAudit"));
    const Scale scale = Scale::of(this);
    // Scaled like the rest of the page, so the minimum follows the display and not fixed pixels.
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    auto *header = new ZavoDialogModalHeader(tx("Plugins history", "Historique des modules"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options = moduleDialogOptions();
    // Default margins are zero, so the history fills the dialog up to its edges.
    options.contentPadding = QMargins();
    DialogHelper::customDialog(this, header, view, options);
}

} // namespace zavo

#include "moc_marketplace_page.cpp"
