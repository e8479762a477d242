#include "pages/module/module_b2b_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_time_field.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/module/b2b_category_page.h"
#include "pages/module/b2b_category_rules.h"
#include "pages/module/b2b_theme_page.h"
#include "pages/module/b2b_visuals_section.h"
#include "pages/module/module_b2b_rules.h"
#include "pages/module/module_texts.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/configuration/configuration_service.h"
#include "services/module/module_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

QString b2bNumberText(qint64 value)
{
    return QString::number(value);
}

// An info icon in front of a control, centred on it.
QHBoxLayout *withLeadingIcon(QLabel *icon, QWidget *control)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(control, 1);
    return row;
}

QFrame *b2bDivider(QWidget *parent)
{
    auto *divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    return divider;
}

QList<DropdownEntry> b2bDeliveryControlEntries()
{
    return {{QString::fromLatin1(B2bParameter::kNoDateLimit), tx("None", "Aucun")},
            {QString::fromLatin1(B2bParameter::kDateLimitWarning), QStringLiteral("Warning")},
            {QString::fromLatin1(B2bParameter::kDateLimitError), tx("Blocked", "Bloquée")}};
}

QString b2bThemeTitle(const B2bTheme &theme)
{
    return theme.name ? *theme.name : theme.code;
}

// Active themes only; a custom one is marked with " *".
QList<DropdownEntry> b2bThemeEntries(const QList<B2bTheme> &themes)
{
    QList<DropdownEntry> entries{{QVariant(), tx("None", "Aucun")}};
    for (const B2bTheme &theme : themes) {
        if (!theme.actif)
            continue;
        QString label = b2bThemeTitle(theme);
        if (!theme.isPreset)
            label += QStringLiteral(" *");
        entries.append({QVariant::fromValue(theme.id), label});
    }
    return entries;
}

// The red bin of a row, named after what it deletes.
QToolButton *b2bDeleteButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    followThemeIcon(button, KitIcon::bin, readableThemeColour(QColor(0xD3, 0x2F, 0x2F)));
    button->setAutoRaise(true);
    button->setToolTip(tx("Delete", "Supprimer"));
    return button;
}

} // namespace

QString b2bSectionTitle(const B2bCategoryAdmin &section)
{
    return section.name.value_or(QString()).isEmpty() ? section.code : *section.name;
}

QString b2bSectionSubtitle(const B2bCategoryAdmin &section)
{
    QStringList pieces{section.code,
                       b2bCountText(section.productCategories.size(),
                                    tx("no category", "aucune catégorie"),
                                    tx("1 category", "1 catégorie"),
                                    tx("categories", "catégories")),
                       b2bFamilyCountText(section.families.size())};
    if (!section.actif)
        pieces << tx("Inactive", "Inactif");
    return pieces.join(QStringLiteral(" \u00B7 "));
}

QString b2bThemeSubtitle(const B2bTheme &theme)
{
    QStringList pieces{theme.code,
                       theme.isPreset ? tx("Shipped", "Livré") : tx("Custom", "Sur mesure")};
    if (!theme.actif)
        pieces << tx("Inactive", "Inactif");
    return pieces.join(QStringLiteral(" \u00B7 "));
}

ModuleB2bView::ModuleB2bView(AppContext &context, QWidget *parent)
    : ModuleSettingsFrame(QStringLiteral("ModuleB2bView"), parent)
    , m_context(context)
    , m_dayFormat(std::make_shared<ZavoNumberTextInputFormatter>(
          0, ZavoNumberFormatterOptions{}.negatives(false).zero(true).integerDigits(4)))
{
    QTimer::singleShot(0, this, &ModuleB2bView::loadModule);
}

ModuleB2bView::~ModuleB2bView() = default;

void ModuleB2bView::loadModule()
{
    ModuleService::getB2bModule().then(this, [this](const ZavoResponseDTO<B2bModule> &envelope) {
        m_module = ApiHelpers::readResponse(envelope, this, false, true).result();
        if (!m_module)
            return closeDialog();
        m_visuals = new B2bVisualsSection(m_module->id, m_module->parameters, this);
        m_visuals->hide();
        // While a picture is sent or deleted, Save would store a half-known reference.
        connect(m_visuals, &B2bVisualsSection::busyChanged, this, [this] { refreshSave(); });
        loadThemes([this] {
            loadSections([this] { m_visuals->load([this] { loadDataTimeZone(); }); });
        });
    });
}

void ModuleB2bView::loadThemes(std::function<void()> then)
{
    B2bAdminService::listThemes().then(this, [this, then](const ZavoResponseDTO<QList<B2bTheme>> &envelope) {
        // A list that cannot be read keeps the chosen theme: Save must not store none.
        const auto themes = ApiHelpers::readResponse(envelope, this, false, true).result();
        m_themesUnread = ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed;
        if (themes) {
            m_themes = *themes;
            const auto &themeId = m_module->parameters.themeId;
            const bool known = std::any_of(m_themes.begin(), m_themes.end(), [&](const B2bTheme &t) {
                return themeId && t.id == *themeId && t.actif;
            });
            if (!known)
                m_module->parameters.themeId.reset();
        }
        then();
    });
}

void ModuleB2bView::loadSections(std::function<void()> then)
{
    B2bAdminService::listCategories().then(
        this, [this, then](const ZavoResponseDTO<QList<B2bCategoryAdmin>> &envelope) {
            m_sections = ApiHelpers::readResponse(envelope, this, false, true)
                             .result()
                             .value_or(QList<B2bCategoryAdmin>());
            m_sectionsUnread = ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed;
            then();
        });
}

void ModuleB2bView::loadDataTimeZone()
{
    ConfigurationService::getInputsConfigs()
        .then(this, [this](const ZavoResponseDTO<QList<Configuration>> &envelope) {
            // Without the setting the hint keeps its default region; a setting
            // that could not be read is not that region.
            const auto rows = ApiHelpers::readResponse(envelope).result();
            m_dataTimeZoneUnread = ApiHelpers::readOutcome(envelope)
                                   == ApiHelpers::ReadOutcome::failed;
            if (rows) {
                const auto zone = Configuration::get(*rows, QStringLiteral("data.timezone"));
                if (zone && zone->value && !zone->value->isEmpty())
                    m_dataTimeZone = *zone->value;
            }
            buildForm();
        });
}

ZavoNumberForm *ModuleB2bView::numberField(const QString &name,
                                           const QString &label,
                                           QWidget *parent)
{
    auto *field = new ZavoNumberForm(label, parent);
    field->setObjectName(name);
    field->setFormatter(m_dayFormat);
    field->setApplyValidators(false);
    return field;
}

ZavoCheckbox *ModuleB2bView::flagBox(const QString &name,
                                     const QString &title,
                                     bool &flag,
                                     QWidget *parent)
{
    auto *box = new ZavoCheckbox(title, flag, parent);
    box->setObjectName(name);
    connect(box, &ZavoCheckbox::toggled, this, [&flag](bool on) { flag = on; });
    return box;
}

QWidget *ModuleB2bView::behaviourAndOrderColumn(QWidget *parent)
{
    B2bParameter &parameters = m_module->parameters;
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(moduleBlockTitle(tx("Portal behaviour", "Comportement du portail"), column));
    auto *flags = new QVBoxLayout;
    flags->addWidget(flagBox(QStringLiteral("b2bShowPrices"),
                             tx("Show prices on the portal", "Afficher les prix sur le portail"),
                             parameters.showPrices, column));
    flags->addWidget(flagBox(QStringLiteral("b2bAllowQuote"),
                             tx("Allow quote creation", "Autoriser la création de devis"),
                             parameters.allowQuote, column));
    flags->addWidget(flagBox(QStringLiteral("b2bLineComment"),
                             tx("Allow a comment per cart line",
                                "Autoriser un commentaire par ligne de panier"),
                             parameters.lineCommentEnabled, column));
    layout->addLayout(flags);
    layout->addWidget(b2bDivider(column));
    layout->addWidget(moduleBlockTitle(tx("Order", "Commande"), column));
    layout->addWidget(defaultTariffField(parameters, column));
    auto *grid = new QGridLayout;
    auto *control = new ZavoDropdownButtonFormField(
        tx("Delivery day control", "Contrôle des jours de livraison"), b2bDeliveryControlEntries(),
        parameters.limitDeliveryDate,
        [&parameters](const QVariant &code) { parameters.limitDeliveryDate = code.toString(); },
        column);
    control->setObjectName(QStringLiteral("b2bDeliveryControl"));
    QLabel *controlInfo = moduleInfoIcon(
        tx("Applies only to the delivery days of the customer's address. The minimum lead time "
           "and the horizon always apply.\n\nNone: the customer picks any day.\nWarning: they "
           "are warned if their address is not served that day, but can still order.\nBlocked: "
           "only served days are offered.",
           "Porte uniquement sur les jours de livraison de l'adresse du client. Le délai minimum "
           "et l'horizon s'appliquent dans tous les cas.\n\nAucun : le client choisit n'importe "
           "quel jour.\nWarning : il est averti si son adresse n'est pas livrée ce jour-là, mais "
           "il peut commander.\nBloquée : seuls les jours livrés lui sont proposés."),
        column);
    controlInfo->setObjectName(QStringLiteral("b2bDeliveryControlInfo"));
    grid->addLayout(withLeadingIcon(controlInfo, control), 0, 0);
    m_minimumLead = numberField(QStringLiteral("b2bMinimumLead"), b2bMinimumLeadLabel(), column);
    grid->addWidget(m_minimumLead, 0, 1);
    m_cutOff = new ZavoTimeField(column);
    m_cutOff->setObjectName(QStringLiteral("b2bCutOff"));
    QLabel *cutOffInfo = moduleInfoIcon(
        tx(QStringLiteral("After this time, the earliest available delivery date moves one day "
                          "later.\n\nRead in the data region (%1), not in your own time zone: "
                          "this is warehouse time.\n\nEmpty = no cut-off."),
           QStringLiteral("Passé cette heure, la première date de livraison possible est "
                          "repoussée d'un jour.\n\nLue dans la région des données (%1), et non "
                          "dans votre fuseau : c'est l'heure de l'entrepôt.\n\nVide = pas "
                          "d'heure limite."))
            .arg(m_dataTimeZoneUnread
                     ? tx("its name could not be read", "son nom n'a pas pu être lu")
                     : m_dataTimeZone),
        column);
    cutOffInfo->setObjectName(QStringLiteral("b2bCutOffInfo"));
    auto *cutOffBlock = new QVBoxLayout;
    cutOffBlock->addWidget(new QLabel(tx("Order cut-off time", "Heure limite de commande"), column));
    cutOffBlock->addLayout(withLeadingIcon(cutOffInfo, m_cutOff));
    grid->addLayout(cutOffBlock, 1, 0);
    m_horizon = numberField(QStringLiteral("b2bHorizon"), b2bHorizonLabel(), column);
    grid->addWidget(m_horizon, 1, 1);
    m_history = numberField(QStringLiteral("b2bHistoryMonths"),
                            tx("Order history shown (months)",
                               "Historique de commandes affiché (mois)"), column);
    grid->addWidget(m_history, 2, 0);
    m_session = numberField(QStringLiteral("b2bSessionMinutes"),
                            tx("Session duration (minutes, empty = general setting)",
                               "Durée de session (minutes, vide = configuration générale)"),
                            column);
    grid->addWidget(m_session, 2, 1);
    layout->addLayout(grid);
    layout->addWidget(b2bDivider(column));
    layout->addWidget(welcomeBlock(column));
    layout->addStretch(1);
    return column;
}

QWidget *ModuleB2bView::defaultTariffField(B2bParameter &parameters, QWidget *parent)
{
    auto *tariffId = new QLineEdit(parent);
    tariffId->hide();
    if (parameters.defaultTariffId)
        tariffId->setText(QString::number(*parameters.defaultTariffId));
    ZavoTextFormSelectorOptions options;
    options.label = tx("Default tariff", "Tarif par défaut");
    options.listType = ETypeList::tariff;
    options.idController = tariffId;
    options.applyValidators = false;
    // An emptied field stores no tariff.
    options.onItemSubmitted = [&parameters](const std::optional<ValueItem> &item) {
        parameters.defaultTariffId = item ? std::optional<qint64>(item->id) : std::nullopt;
    };
    m_defaultTariff = new ZavoTextFormSelector(options, parent);
    m_defaultTariff->setObjectName(QStringLiteral("b2bDefaultTariff"));
    return m_defaultTariff;
}

QWidget *ModuleB2bView::welcomeBlock(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *layout = new QGridLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(moduleBlockTitle(tx("Welcome and contact", "Accueil et contact"), block),
                      0, 0, 1, 2);
    auto text = [block](const QString &name, const QString &label) {
        auto *field = new ZavoTextForm(label, block);
        field->setObjectName(name);
        field->setApplyValidators(false);
        return field;
    };
    m_welcomeTitle = text(QStringLiteral("b2bWelcomeTitle"), tx("Welcome title", "Titre d'accueil"));
    m_welcomeText = text(QStringLiteral("b2bWelcomeText"), tx("Welcome text", "Texte d'accueil"));
    m_welcomeText->setMaxLines(3);
    m_contactEmail = text(QStringLiteral("b2bContactEmail"),
                          tx("Contact e-mail", "E-mail de contact"));
    m_contactPhone = text(QStringLiteral("b2bContactPhone"),
                          tx("Contact phone", "Téléphone de contact"));
    layout->addWidget(m_welcomeTitle, 1, 0, 1, 2);
    layout->addWidget(m_welcomeText, 2, 0, 1, 2);
    layout->addWidget(m_contactEmail, 3, 0);
    layout->addWidget(m_contactPhone, 3, 1);
    return block;
}

QWidget *ModuleB2bView::themeColumn(QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(moduleBlockTitle(tx("Theme", "Thème"), column));
    QLabel *themeHelp = moduleHelpLine(
        tx("Theme applied by default. A theme followed by an asterisk is a custom theme.",
           "Thème appliqué par défaut. Un thème suivi d'une astérisque est un thème sur mesure."),
        column);
    themeHelp->setObjectName(QStringLiteral("b2bThemeHelp"));
    layout->addWidget(themeHelp);
    B2bParameter &parameters = m_module->parameters;
    m_themeChoice = new ZavoDropdownButtonFormField(
        tx("Default theme", "Thème par défaut"), b2bThemeEntries(m_themes),
        parameters.themeId ? QVariant::fromValue(*parameters.themeId) : QVariant(),
        [&parameters](const QVariant &id) {
            parameters.themeId = id.isValid() ? std::optional<qint64>(id.toLongLong())
                                              : std::nullopt;
        },
        column);
    m_themeChoice->setObjectName(QStringLiteral("b2bDefaultTheme"));
    layout->addWidget(m_themeChoice);
    layout->addWidget(moduleHelpLine(
        tx("Themes shipped with the portal cannot be edited. A custom theme starts from the "
           "portal default theme and overrides its variables.",
           "Les thèmes livrés avec le portail ne sont pas modifiables. Un thème sur mesure part "
           "du thème par défaut du portail et surcharge ses variables."),
        column));
    m_themeRows = new QVBoxLayout;
    layout->addLayout(m_themeRows);
    fillThemeRows();
    layout->addWidget(b2bDivider(column));
    m_visuals->setParent(column);
    m_visuals->show();
    layout->addWidget(m_visuals);
    layout->addStretch(1);
    return column;
}

void ModuleB2bView::fillThemeRows()
{
    while (QLayoutItem *item = m_themeRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *parent = m_themeRows->parentWidget();
    if (m_themesUnread) {
        QLabel *unread = moduleHelpLine(tx("The themes could not be read.", "Les thèmes n'ont pas pu être lus."),
                                        parent);
        unread->setObjectName(QStringLiteral("b2bThemesUnread"));
        m_themeRows->addWidget(unread);
    } else {
        for (const B2bTheme &theme : m_themes)
            m_themeRows->addWidget(themeRow(theme, parent));
    }
    const auto &themeId = m_module->parameters.themeId;
    m_themeChoice->button()->setEntries(b2bThemeEntries(m_themes));
    m_themeChoice->button()->setValue(themeId ? QVariant::fromValue(*themeId) : QVariant());
}

QWidget *ModuleB2bView::themeRow(const B2bTheme &theme, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("b2bThemeRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(b2bThemeTitle(theme), row);
    title->setObjectName(QStringLiteral("b2bThemeTitle"));
    texts->addWidget(title);
    texts->addWidget(moduleHelpLine(b2bThemeSubtitle(theme), row));
    line->addLayout(texts, 1);
    if (theme.isPreset) {
        auto *lock = new KitIconWidget(KitIcon::lock, QColor(0x9E, 0x9E, 0x9E), 16, row);
        followThemeColour(lock, readableThemeColour(QColor(0x9E, 0x9E, 0x9E)));
        lock->setObjectName(QStringLiteral("b2bThemeLock"));
        lock->setToolTip(tx("Theme shipped with the portal: it cannot be edited nor deleted.",
                            "Thème livré avec le portail : ni modifiable, ni supprimable."));
        line->addWidget(lock);
        return row;
    }
    auto *edit = new QToolButton(row);
    edit->setObjectName(QStringLiteral("b2bThemeEdit_%1").arg(theme.id));
    followThemeIcon(edit, KitIcon::pencil, themeIconColour(&ThemeSpec::primary));
    edit->setAutoRaise(true);
    edit->setToolTip(tx("Update", "Modifier"));
    connect(edit, &QToolButton::clicked, this, [this, theme] { openTheme(theme); });
    line->addWidget(edit);
    auto *remove = b2bDeleteButton(QStringLiteral("b2bThemeDelete_%1").arg(theme.id), row);
    connect(remove, &QToolButton::clicked, this, [this, theme] { deleteTheme(theme); });
    line->addWidget(remove);
    return row;
}

QWidget *ModuleB2bView::themeEditButton(qint64 themeId) const
{
    return findChild<QWidget *>(QStringLiteral("b2bThemeEdit_%1").arg(themeId));
}

void ModuleB2bView::openTheme(const B2bTheme &theme)
{
    auto *header = new ZavoDialogModalHeader(b2bThemeTitle(theme));
    DialogHelper::customDialog(this, header, new B2bThemePage(theme), moduleDialogOptions())
        .then(this, [this](const std::optional<QVariant> &answer) {
            if (answer && answer->toBool())
                loadThemes([this] { fillThemeRows(); });
        });
}

QWidget *ModuleB2bView::themeDeleteButton(qint64 themeId) const
{
    return findChild<QWidget *>(QStringLiteral("b2bThemeDelete_%1").arg(themeId));
}

void ModuleB2bView::deleteTheme(const B2bTheme &theme)
{
    m_deletion.confirmThenSend(this,
                               tx("Delete this theme? Deletion is refused if it is used by the "
                                  "module or by a customer.",
                                  "Supprimer ce thème ? La suppression est refusée s'il est "
                                  "utilisé par le module ou par un client."),
                               tx("Deletion", "Suppression"),
                               [this, id = theme.id] {
                                   return B2bAdminService::deleteTheme(id)
                                       .then(this, [this](const ZavoResponseDTO<bool> &envelope) {
                                           if (changeMade(envelope, this))
                                               loadThemes([this] { fillThemeRows(); });
                                       });
                               });
}

QWidget *ModuleB2bView::sectionsColumn(QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(moduleBlockTitle(tx("Catalogue sections", "Rayons du catalogue"), column));
    titleRow->addStretch(1);
    auto *add = new QToolButton(column);
    add->setObjectName(QStringLiteral("b2bSectionAdd"));
    followThemeIcon(add, KitIcon::add, themeIconColour(&ThemeSpec::primary));
    add->setAutoRaise(true);
    add->setToolTip(tx("Add a section", "Ajouter un rayon"));
    connect(add, &QToolButton::clicked, this, [this] { openSection(std::nullopt); });
    titleRow->addWidget(add);
    layout->addLayout(titleRow);
    layout->addWidget(moduleHelpLine(
        tx("The portal shows these sections, not ZAVO categories. Each section gathers one or "
           "more product categories.",
           "Le portail présente ces rayons, pas les catégories ZAVO. Chaque rayon rassemble une "
           "ou plusieurs catégories d'articles."),
        column));
    m_sectionRows = new QVBoxLayout;
    layout->addLayout(m_sectionRows);
    fillSectionRows();
    layout->addStretch(1);
    return column;
}

void ModuleB2bView::fillSectionRows()
{
    while (QLayoutItem *item = m_sectionRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *parent = m_sectionRows->parentWidget();
    if (m_sectionsUnread) {
        // Not a portal without sections: every product would not show under "Other".
        QLabel *unread = moduleHelpLine(tx("The sections could not be read.", "Les rayons n'ont pas pu être lus."),
                                        parent);
        unread->setObjectName(QStringLiteral("b2bSectionsUnread"));
        m_sectionRows->addWidget(unread);
        return;
    }
    if (m_sections.isEmpty())
        m_sectionRows->addWidget(moduleHelpLine(
            tx("No section: every product will show under \"Other\".",
               "Aucun rayon : les articles apparaîtront tous dans « Autres »."),
            parent));
    for (const B2bCategoryAdmin &section : m_sections)
        m_sectionRows->addWidget(sectionRow(section, parent));
}

QWidget *ModuleB2bView::sectionRow(const B2bCategoryAdmin &section, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(b2bSectionTitle(section), row);
    title->setObjectName(QStringLiteral("b2bSectionTitle"));
    // A long name goes on over more lines within its column, as its subtitle
    // does, rather than widening the column past the dialog's edge.
    title->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(moduleHelpLine(b2bSectionSubtitle(section), row));
    line->addLayout(texts, 1);
    auto *edit = new QToolButton(row);
    edit->setObjectName(QStringLiteral("b2bSectionEdit_%1").arg(section.id));
    followThemeIcon(edit, KitIcon::pencil, themeColour(&ThemeSpec::onBackground));
    edit->setAutoRaise(true);
    edit->setToolTip(tx("Update", "Modifier"));
    connect(edit, &QToolButton::clicked, this, [this, section] { openSection(section); });
    line->addWidget(edit);
    auto *remove = b2bDeleteButton(QStringLiteral("b2bSectionDelete_%1").arg(section.id), row);
    connect(remove, &QToolButton::clicked, this, [this, id = section.id] { deleteSection(id); });
    line->addWidget(remove);
    return row;
}

QWidget *ModuleB2bView::sectionDeleteButton(qint64 sectionId) const
{
    return findChild<QWidget *>(QStringLiteral("b2bSectionDelete_%1").arg(sectionId));
}

void ModuleB2bView::openSection(const std::optional<B2bCategoryAdmin> &section)
{
    const QString title = section ? b2bSectionTitle(*section)
                                  : tx("Add a section", "Ajouter un rayon");
    CustomDialogOptions options = moduleDialogOptions();
    options.contentPadding = QMargins();
    DialogHelper::customDialog(this, new ZavoDialogModalHeader(title), new B2bCategoryPage(section),
                               options)
        .then(this, [this](const std::optional<QVariant> &) {
            // Saves inside the editor reached the server already, whatever it answers.
            loadSections([this] { fillSectionRows(); });
        });
}

QWidget *ModuleB2bView::sectionEditButton(qint64 sectionId) const
{
    return findChild<QWidget *>(QStringLiteral("b2bSectionEdit_%1").arg(sectionId));
}

void ModuleB2bView::deleteSection(qint64 id)
{
    m_deletion.confirmThenSend(this,
                               tx("Delete this section? Its sub-levels will be deleted and its "
                                  "products will move to \"Other\".",
                                  "Supprimer ce rayon ? Ses sous-niveaux seront supprimés et ses "
                                  "articles basculeront dans « Autres »."),
                               tx("Deletion", "Suppression"),
                               [this, id] {
                                   return B2bAdminService::deleteCategory(id)
                                       .then(this, [this](const ZavoResponseDTO<bool> &envelope) {
                                           // Only a true answer removed the section.
                                           if (changeMade(envelope, this))
                                               loadSections([this] { fillSectionRows(); });
                                       });
                               });
}

void ModuleB2bView::fillFields()
{
    const B2bParameter &parameters = m_module->parameters;
    m_minimumLead->setText(b2bNumberText(parameters.minDeliveryLeadDays));
    m_horizon->setText(b2bNumberText(parameters.maxDeliveryLeadDays));
    m_history->setText(b2bNumberText(parameters.historyMonths));
    m_session->setText(parameters.sessionTimeoutMinutes
                           ? b2bNumberText(*parameters.sessionTimeoutMinutes)
                           : QString());
    m_cutOff->setTime(parseTimeOfDayText(parameters.orderPenaltyTime));
    m_welcomeTitle->setText(parameters.welcomeTitle.value_or(QString()));
    m_welcomeText->setText(parameters.welcomeText.value_or(QString()));
    m_contactEmail->setText(parameters.contactEmail.value_or(QString()));
    m_contactPhone->setText(parameters.contactPhone.value_or(QString()));
}

void ModuleB2bView::buildForm()
{
    const Scale scale = Scale::of(this);
    auto *form = new QWidget(this);
    ZavoTheme::keepSize(form, ZavoTheme::ModalFit::fixed, [](const Scale &k) {
        return QSize(int(k.sw(1360)), int(k.sh(640)));
    });
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *columns = new QWidget;
    auto *row = new QHBoxLayout(columns);
    row->setSpacing(int(scale.sw(24)));
    row->addWidget(behaviourAndOrderColumn(columns), 5);
    row->addWidget(themeColumn(columns), 3);
    row->addWidget(sectionsColumn(columns), 3);
    outer->addWidget(surfaceScroll(columns, form), 1);
    outer->addWidget(b2bDivider(form));
    outer->addLayout(buttonRow(form));
    fillFields();
    showForm(form);
}

// The two delays a refusal names are outlined in red until a save accepts
// them; the refusal's text is the notice's.
void ModuleB2bView::markDelayFields(const std::optional<QString> &refusal)
{
    for (ZavoNumberForm *field : {m_minimumLead, m_horizon}) {
        field->setApplyValidators(refusal.has_value());
        field->setValidator([refusal](const std::optional<QString> &) { return refusal; });
        if (refusal)
            field->validate();
        else
            field->clearError();
    }
}

// Save waits for the record's request and for an upload under way, each
// ending on its own: one request at a time, or the record goes twice. While
// the record travels, the pictures wait too: one chosen then would be named
// by nothing saved.
void ModuleB2bView::refreshSave()
{
    saveButton()->setEnabled(!m_saving && !(m_visuals && m_visuals->isBusy()));
    if (m_visuals)
        m_visuals->setEnabled(!m_saving);
}

void ModuleB2bView::save()
{
    if (!m_module || m_saving || (m_visuals && m_visuals->isBusy()))
        return;
    const B2bOrderFields fields{m_minimumLead->text(),  m_horizon->text(),
                                m_cutOff->time(),       m_history->text(),
                                m_session->text(),      m_welcomeTitle->text(),
                                m_welcomeText->text(),  m_contactEmail->text(),
                                m_contactPhone->text()};
    const auto refusal = writeB2bOrderFields(fields, m_module->parameters);
    markDelayFields(refusal);
    if (refusal)
        return DialogHelper::showNotification(this, *refusal, ToastKind::error);
    m_saving = true;
    refreshSave();
    holdWayOutUntil(ModuleService::updateB2bModule(m_module->parameters)
                        .then(this, [this](const ZavoResponseDTO<B2bModule> &envelope) {
                            m_saving = false;
                            refreshSave();
                            if (!changeMade(envelope, this))
                                return;
                            m_visuals->commit();
                            m_context.modules().setB2bModule(*envelope.response);
                            closeSaved(m_module->code);
                        }));
}

} // namespace zavo

#include "moc_module_b2b_view.cpp"
