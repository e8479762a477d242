/*
 * Builds the input settings from small line builders that register their controls by key or name
 * in shared maps, which the rest of the code uses to find them again. Loaded rows fill the text
 * fields in applyRows, and showState sets drop-downs, switches and visibility from the edits first
 * and the rows second. Drop-downs and switches write an edit at once, whereas pattern and invoice
 * fields are checked as a group and written only when the group is valid. The sale layout also
 * depends on the session's modules, which can lock it. After a save, the changed layout and tare
 * values are copied into the session's settings.
 */
#include "pages/settings/configuration/input_configuration_settings_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/read_failure_panel.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "notifier/settings_provider.h"
#include "pages/settings/common/configuration_fields.h"
#include "pages/settings/configuration/input_configuration_rules.h"
#include "pages/settings/configuration/translation_language_card.h"
#include "services/configuration/configuration_service.h"
#include "services/module/module_service.h"
#include "theme/components/zavo_card.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zavo {

namespace {

const QString kZoneKey = QStringLiteral("data.timezone");
// Doubles as the value shown when nothing is stored and as the one that hides an entity's pattern
// box.
const QString kManual = QStringLiteral("manual");

// Gives for example "supplier.code_input_type". The layout keys have another form,
// "sale.input.type", and are built where they are used.
QString typeKey(const QString &entity)
{
    return entity + QStringLiteral(".code_input_type");
}

// Built on first use and then shared by all the numeric fields, so changing an option on it would
// change every one of them.
std::shared_ptr<ZavoNumberTextInputFormatter> wholeNumberFormatter()
{
    static const auto formatter = std::make_shared<ZavoNumberTextInputFormatter>(
        0, ZavoNumberFormatterOptions{}.negatives(false).zero(true));
    return formatter;
}

// The first two are what a clerk chooses; the supply-input module imposes the last.
const QList<ConfigurationChoice> &layoutChoices()
{
    static const QList<ConfigurationChoice> choices{{QStringLiteral("normal"), "Standard", "Normale"},
                                                    {QStringLiteral("fast"), "Fast", "Rapide"},
                                                    {QStringLiteral("supply-input"), "Supply",
                                                     "Approvisionnement"}};
    return choices;
}

QList<DropdownEntry> layoutEntries(const QStringList &codes)
{
    QList<DropdownEntry> entries;
    for (const QString &code : codes) {
        const auto known = std::find_if(layoutChoices().cbegin(), layoutChoices().cend(),
                                        [&code](const ConfigurationChoice &choice) {
                                            return choice.value == code;
                                        });
        // A code outside the table borrows the first choice's label, but the entry keeps the code
        // itself as its value, so what is stored is not replaced.
        const ConfigurationChoice &choice = known != layoutChoices().cend() ? *known : layoutChoices().first();
        entries << DropdownEntry{code, tx(choice.english, choice.french)};
    }
    return entries;
}

// Shade 100 of the standard red palette; on the dark theme's light text a
// deep red tint reads where that light fill would not.
QString patternErrorFill()
{
    return QString::fromLatin1(ZavoTheme::isDark() ? "#6B2A30" : "#FFCDD2");
}

} // namespace

// The lines are built in display order, and the unread-modules panel is placed just under the sale
// layout it concerns.
InputConfigurationSettingsView::InputConfigurationSettingsView(SettingProvider &provider,
                                                               QWidget *parent)
    : ConfigurationSubView(provider,
                           {"Input settings",
                            "Paramètres de saisie",
                            "Input configuration updated successfully.",
                            "Les configurations de saisies ont été mises à jour avec succès."},
                           ConfigurationChangeRule::editedKeysAbsentRowsCount,
                           &ConfigurationService::getInputsConfigs,
                           parent)
{
    setObjectName(QStringLiteral("InputConfigurationSettingsView"));
    auto *content = new QWidget(column()->parentWidget());
    auto *form = new QVBoxLayout(content);
    form->setSpacing(int(Scale::of(content).sh(12)));
    form->addWidget(headerRow(content));
    form->addWidget(codeLine("supplier", "Supplier input type :", "Type saisie du code Fournisseur :", "S", content));
    form->addWidget(codeLine("customer", "Customer input type :", "Type saisie du code client :", "CL", content));
    form->addWidget(codeLine("product", "Product input type :", "Type saisie du code produit :", "PR", content));
    form->addWidget(invoiceLine("sale_invoice", "Sale invoice reference :", "Référence facture de vente :", content));
    form->addWidget(invoiceLine("arrival_invoice", "Purchase invoice reference :",
                                "Référence facture d'achat :", content));
    form->addWidget(layoutLine("sale", "Input layout (sale) :", "Disposition de saisie (vente) :",
                               "Entry with tare (sale)", "Saisie avec tare (vente)", content));
    form->addWidget(modulesUnreadPanel(content));
    form->addWidget(layoutLine("arrival", "Input layout (purchase) :", "Disposition de saisie (achat) :",
                               "Entry with tare (purchase)", "Saisie avec tare (achat)", content));
    form->addWidget(zoneLine(content));
    column()->addWidget(card(content));
    // The translation languages load and save on their own.
    column()->addWidget(card(new TranslationLanguageCard(provider)));
    column()->addStretch(1);
    // The error colour is written into each box's style sheet when the error is set, so it does
    // not follow the theme by itself. Replaying the remembered states writes it again with the new
    // colour.
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] {
        for (auto error = m_errors.cbegin(); error != m_errors.cend(); ++error)
            setError(error.key(), error.value());
    });
    // Comes last because it looks up every drop-down, switch and box in the maps, and the panel
    // too, without checking for null.
    showState();
}

QWidget *InputConfigurationSettingsView::labelled(const char *english, const char *french,
                                                  QWidget *field, QWidget *parent)
{
    return labelledField(english, french, field, parent);
}

// The name is both the object name and the key in m_fields, for example "supplier.prefix". The
// commit functions, applyRows and editsValid all find the field through that map.
ZavoTextForm *InputConfigurationSettingsView::partField(const QString &name, bool numeric,
                                                        QWidget *parent)
{
    ZavoTextForm *field = nullptr;
    if (numeric) {
        auto *number = new ZavoNumberForm(QString(), parent);
        number->setFormatter(wholeNumberFormatter());
        number->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
        // The field shows no message of its own; a refused value is shown by the colour of the box
        // around the whole group.
        number->setShowErrorText(false);
        field = number;
    } else {
        field = new ZavoTextForm(QString(), parent);
        // Prefixes and suffixes are free text. Only their effect on the total length is checked,
        // when the group is committed.
        field->setApplyValidators(false);
    }
    field->setObjectName(name);
    // Leaving a field submits it as well, so a typed value reaches the commit function even if the
    // user never presses Enter.
    field->setSubmitOnFocusChange(true);
    m_fields.insert(name, field);
    return field;
}

// One line per entity holds the input type and, beside it, the box with the four parts of its code
// pattern. They are stored under two keys, the type under ".code_input_type" and the joined parts
// under ".auto_code".
QWidget *InputConfigurationSettingsView::codeLine(const QString &entity, const char *english,
                                                  const char *french, const char *placeholder,
                                                  QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    const QString key = typeKey(entity);
    auto *type = settingDropdown({{QStringLiteral("manual"), "Manual", "Manuel"},
                                  {QStringLiteral("hybrid"), "Hybrid", "Hybrid"},
                                  {QStringLiteral("auto"), "Auto", "Auto"}},
                                 key,
                                 [this, key](const QVariant &value) {
                                     edit(key, value.toString());
                                     // The new type decides whether the pattern box is visible,
                                     // and showState works that out from the edit just recorded,
                                     // so it must come second.
                                     showState();
                                 },
                                 line);
    m_dropdowns.insert(key, type);
    row->addWidget(labelled(english, french, type, line), 1);

    auto *box = new QWidget(line);
    // setError uses this name as the style sheet selector, so it has to be set and be distinct for
    // each box.
    box->setObjectName(entity + QStringLiteral("PatternBox"));
    // Lets the plain widget draw the background that setError gives it through a style sheet.
    box->setAttribute(Qt::WA_StyledBackground);
    auto *parts = new QHBoxLayout(box);
    const struct
    {
        const char *part;
        bool numeric;
        const char *english, *french;
    } fields[] = {{".prefix", false, "Prefix :", "Préfix :"},
                  {".base", true, "Base chrono :", "Base chrono :"},
                  {".length", true, "Length :", "Taille :"},
                  {".suffix", false, "Suffix :", "Suffixe :"}};
    for (const auto &part : fields) {
        ZavoTextForm *field = partField(entity + QLatin1String(part.part), part.numeric, box);
        // Any of the four fields commits the entire pattern, because the parts are stored as one
        // text and their lengths are checked together.
        connect(field, &ZavoTextForm::submitted, this, [this, entity] { commitPattern(entity); });
        parts->addWidget(labelled(part.english, part.french, field, box), 1);
    }
    // The prefix field can be looked up only after the loop has created and registered it.
    m_fields.value(entity + QStringLiteral(".prefix"))->setPlaceholder(QString::fromLatin1(placeholder));
    m_boxes.insert(entity, box);
    row->addWidget(box, 3);
    return line;
}

// Unlike a code pattern, the prefix and length here are two separate rows, and the field names are
// also the keys they are stored under.
QWidget *InputConfigurationSettingsView::invoiceLine(const QString &entity, const char *english,
                                                     const char *french, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(line);
    followLanguage(label, [label, english, french] { label->setText(tx(english, french)); });
    row->addWidget(label, 1);
    auto *box = new QWidget(line);
    box->setObjectName(entity + QStringLiteral("ReferenceBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto *parts = new QHBoxLayout(box);
    ZavoTextForm *prefix = partField(entity + QStringLiteral(".prefix"), false, box);
    prefix->setPlaceholder(QStringLiteral("FA"));
    ZavoTextForm *length = partField(entity + QStringLiteral(".length"), true, box);
    // Both fields commit the pair, since a longer prefix can make an unchanged length invalid.
    for (ZavoTextForm *field : {prefix, length})
        connect(field, &ZavoTextForm::submitted, this, [this, entity] { commitInvoice(entity); });
    parts->addWidget(labelled("Prefix :", "Préfix :", prefix, box), 1);
    parts->addWidget(labelled("Length :", "Taille :", length, box), 1);
    m_boxes.insert(entity, box);
    row->addWidget(box, 3);
    return line;
}

// The side, "sale" or "arrival", starts both keys of the line: "sale.input.type" for the layout
// and "sale.input.tare" for the switch.
QWidget *InputConfigurationSettingsView::layoutLine(const QString &side, const char *english,
                                                    const char *french, const char *tareEnglish,
                                                    const char *tareFrench, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    const QString typeKey = side + QStringLiteral(".input.type");
    // The purchase side gets the first two layouts only, so the order of layoutChoices matters.
    // The sale list starts with all three and is narrowed by showSaleLayoutChoice.
    auto *layout = settingDropdown(side == QLatin1String("sale") ? layoutChoices() : layoutChoices().mid(0, 2),
                                   typeKey,
                                   [this, typeKey](const QVariant &value) {
                                       // A disabled drop-down only displays a layout that is
                                       // stored or imposed, so a value reported in that state must
                                       // not become an edit.
                                       if (!m_dropdowns.value(typeKey)->isEnabled())
                                           return;
                                       edit(typeKey, value.toString());
                                       showState();
                                   },
                                   line);
    m_dropdowns.insert(typeKey, layout);
    row->addWidget(labelled(english, french, layout, line), 1);
    const QString tareKey = side + QStringLiteral(".input.tare");
    auto *tare = settingSwitch(tareEnglish, tareFrench, tareKey,
                               [this, tareKey](bool on) {
                                   edit(tareKey, on ? QStringLiteral("true") : QStringLiteral("false"));
                               },
                               line);
    m_switches.insert(tareKey, tare);
    row->addWidget(tare, 1, Qt::AlignBottom);
    return line;
}

// The sale layout offered depends on the supply-input module: while the
// modules are unread the stored layout is shown as it is and cannot be chosen.
QWidget *InputConfigurationSettingsView::modulesUnreadPanel(QWidget *parent)
{
    m_modulesUnread = new ReadFailurePanel({"The modules could not be read.",
                                            "Les modules n'ont pas pu être lus."},
                                           parent);
    m_modulesUnread->setObjectName(QStringLiteral("modulesUnread"));
    connect(m_modulesUnread, &ReadFailurePanel::retryClicked, this, [this] {
        ModuleService::getAllModules().then(this, [this](const ZavoResponseDTO<AllModules> &answer) {
            // The modules are replaced only when the answer could be read. Otherwise they keep
            // their state, and showState below leaves the panel visible for another try.
            if (const auto modules = ApiHelpers::readResponse(answer, this, false, true).result())
                AppContext::current()->modules().applyAllModules(*modules);
            // Runs after either outcome, and sets the panel, the sale layout's entries and its
            // lock again from the modules as they now are.
            showState();
        });
    });
    return m_modulesUnread;
}

QWidget *InputConfigurationSettingsView::zoneLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    // Created without entries: showState fills them, because the list can depend on the stored
    // zone.
    auto *zone = new ZavoDropdownButton(line);
    zone->setObjectName(kZoneKey);
    connect(zone, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        // An empty choice is ignored, so the zone cannot be overwritten with blank text.
        if (!value.toString().isEmpty()) {
            edit(kZoneKey, value.toString());
            showState();
        }
    });
    m_dropdowns.insert(kZoneKey, zone);
    row->addWidget(labelled("Data region", "Région des données", zone, line), 1);
    auto *info = new QLabel(QStringLiteral("i"), line);
    info->setObjectName(QStringLiteral("dataRegionInformation"));
    info->setAlignment(Qt::AlignCenter);
    info->setFixedSize(18, 18);
    info->setStyleSheet(QStringLiteral("QLabel { border: 1px solid palette(mid); border-radius: 9px; "
                                       "font-weight: bold; }"));
    followLanguage(info, [info] {
        info->setToolTip(tx("Time zone in which the ERP's dates and times are interpreted. Currently used "
                            "by the B2B ordering site to compute delivery dates.",
                            "Fuseau dans lequel les dates et heures de l'ERP sont interprétées. Utilisé "
                            "aujourd'hui par le site de commande B2B pour calculer les dates de livraison."));
    });
    row->addWidget(info, 0, Qt::AlignBottom);
    row->addStretch(2);
    return line;
}

// Text fields are filled here and nowhere else, so that showState, which runs after each drop-down
// choice, does not overwrite what the user is typing.
void InputConfigurationSettingsView::applyRows()
{
    for (const char *entity : {"supplier", "customer", "product"}) {
        const QString name = QString::fromLatin1(entity);
        // A stored "{CL}{100:6}{}" fills the fields with "CL", "100", "6" and nothing. A missing
        // or unreadable pattern empties all four.
        const InputConfiguration::CodePattern parts = InputConfiguration::parsePattern(
            configurationValue(rows(), name + QStringLiteral(".auto_code")).value_or(QString()));
        m_fields.value(name + ".prefix")->setText(parts.prefix);
        m_fields.value(name + ".base")->setText(parts.base);
        m_fields.value(name + ".length")->setText(parts.length);
        m_fields.value(name + ".suffix")->setText(parts.suffix);
        // The fields now hold loaded text, so an error left from an earlier entry no longer
        // applies.
        setError(name, false);
    }
    for (const char *entity : {"sale_invoice", "arrival_invoice"}) {
        const QString name = QString::fromLatin1(entity);
        // A missing row gives an empty field, so that a value from an earlier load does not stay
        // on screen.
        m_fields.value(name + ".prefix")->setText(configurationValue(rows(), name + ".prefix").value_or(QString()));
        m_fields.value(name + ".length")->setText(configurationValue(rows(), name + ".length").value_or(QString()));
        setError(name, false);
    }
    showState();
}

// A module that is absent from the session counts as switched off.
bool InputConfigurationSettingsView::supplyInputOn() const
{
    const auto &module = AppContext::current()->modules().modules().supplyInput;
    return module && module->enabled;
}

// The drop-downs and switches from the edits, else the loaded rows.
void InputConfigurationSettingsView::showState()
{
    using InputConfiguration::shownValue;
    for (const char *entity : {"supplier", "customer", "product"}) {
        const QString key = typeKey(QString::fromLatin1(entity));
        const QString type = shownValue(editedValues(), rows(), key, kManual);
        m_dropdowns.value(key)->setValue(type);
        // Hiding the box also takes its numeric fields out of editsValid, so an incomplete pattern
        // does not block saving while the type is manual.
        m_boxes.value(QString::fromLatin1(entity))->setVisible(type != kManual);
    }
    // Must run before the loop below, which reads whether the sale drop-down is enabled to know if
    // it may set its value.
    showSaleLayoutChoice();
    for (const char *side : {"sale", "arrival"}) {
        const QString key = QString::fromLatin1(side) + QStringLiteral(".input.type");
        ZavoDropdownButton *layout = m_dropdowns.value(key);
        // A locked sale layout already got its value from showSaleLayoutChoice and must keep it.
        if (layout->isEnabled()) {
            const QString shown = shownValue(editedValues(), rows(), key, QStringLiteral("normal"));
            // Anything but "fast" is shown as the standard layout. A stored "supply-input"
            // therefore appears as Standard once the module is off, without an edit being
            // recorded.
            layout->setValue(shown == QLatin1String("fast") ? shown : QStringLiteral("normal"));
        }
        const QString tareKey = QString::fromLatin1(side) + QStringLiteral(".input.tare");
        // Only the exact text "true" turns the switch on; a missing row or any other text leaves
        // it off.
        m_switches.value(tareKey)->setValue(
            shownValue(editedValues(), rows(), tareKey, QString()) == QLatin1String("true"));
    }
    // The row's default is left out by the last argument, so without an edited or loaded zone the
    // fallback is shown.
    const QString zone = shownValue(editedValues(), rows(), kZoneKey, QStringLiteral("Europe/Paris"), false);
    QList<DropdownEntry> zones;
    // A stored zone that is not among the offered ones is added at the top, so that the drop-down
    // can show it instead of appearing to hold another.
    if (!InputConfiguration::timeZones().contains(zone))
        zones << DropdownEntry{zone, zone};
    for (const QString &known : InputConfiguration::timeZones())
        zones << DropdownEntry{known, known};
    ZavoDropdownButton *zoneDropdown = m_dropdowns.value(kZoneKey);
    // The entries go in before the value, as the value has to be one of them.
    zoneDropdown->setEntries(zones);
    zoneDropdown->setValue(zone);
}

// Chooses between three states: modules unread, with the stored layout locked; supply-input on,
// with its layout imposed; and otherwise a free choice of two. The locked states set the value
// here, the free one leaves that to showState.
void InputConfigurationSettingsView::showSaleLayoutChoice()
{
    const QString key = QStringLiteral("sale.input.type");
    ZavoDropdownButton *sale = m_dropdowns.value(key);
    const bool unread = AppContext::current()->modules().isUnread();
    m_modulesUnread->setVisible(unread);
    if (unread) {
        const QString stored
            = InputConfiguration::shownValue(editedValues(), rows(), key, QStringLiteral("normal"));
        // The stored code becomes the only entry, so even one that is not normally offered can be
        // displayed while the modules are unknown.
        sale->setEntries(layoutEntries({stored}));
        sale->setValue(stored);
        sale->setEnabled(false);
    } else if (supplyInputOn()) {
        sale->setEntries(layoutEntries({QStringLiteral("supply-input")}));
        sale->setValue(QStringLiteral("supply-input"));
        sale->setEnabled(false);
    } else {
        // The list is rebuilt only when coming from a locked state or when it does not have two
        // entries, as at the start, when it has three. Later calls leave it alone.
        if (!sale->isEnabled() || sale->entries().size() != 2)
            sale->setEntries(layoutEntries({QStringLiteral("normal"), QStringLiteral("fast")}));
        sale->setEnabled(true);
    }
}

void InputConfigurationSettingsView::setError(const QString &entity, bool error)
{
    // Remembered so that a theme change can paint the same state again in the other colour.
    m_errors.insert(entity, error);
    QWidget *box = m_boxes.value(entity);
    // The selector is the box's own name, so the fill applies to the box and not to the fields
    // inside it. An empty style sheet removes the colour.
    box->setStyleSheet(error ? QStringLiteral("#%1 { background: %2; border-radius: 6px; }")
                                   .arg(box->objectName(), patternErrorFill())
                             : QString());
}

// A pattern that breaks its rules turns its box red and writes nothing.
void InputConfigurationSettingsView::commitPattern(const QString &entity)
{
    const auto text = [this, entity](const char *part) { return m_fields.value(entity + part)->text(); };
    const std::optional<QString> pattern = InputConfiguration::storedPattern(
        {text(".prefix"), text(".base"), text(".length"), text(".suffix")});
    setError(entity, !pattern);
    if (pattern)
        edit(entity + QStringLiteral(".auto_code"), *pattern);
    else
        editsChanged();
}

// Checks the length against the prefix before writing either: with a prefix of 3 characters a
// length of 48 makes 51 and is refused, although it fits the prefix "FA".
void InputConfigurationSettingsView::commitInvoice(const QString &entity)
{
    const QString prefix = m_fields.value(entity + ".prefix")->text();
    const std::optional<QString> length
        = InputConfiguration::invoiceLength(prefix, m_fields.value(entity + ".length")->text());
    setError(entity, !length);
    // A refused length holds back the prefix too, so the two edits are always written as a pair
    // that passed the check together.
    if (!length) {
        editsChanged();
        return;
    }
    edit(entity + QStringLiteral(".prefix"), prefix);
    edit(entity + QStringLiteral(".length"), *length);
}

// Every numeric field on screen must hold a number before anything is saved.
bool InputConfigurationSettingsView::editsValid() const
{
    bool valid = true;
    for (ZavoTextForm *field : m_fields)
        if (qobject_cast<ZavoNumberForm *>(field) && !field->isHidden() && field->isVisibleTo(window()))
            valid = !field->validate().has_value() && valid;
    return valid;
}

// The session's editors follow the saved layout and tare rule at once.
QFuture<void> InputConfigurationSettingsView::afterSuccessfulSave()
{
    SettingsProvider &settings = AppContext::current()->settings();
    // Only keys that were edited are passed on, so a setting the user did not touch keeps its
    // session value. This relies on the edits still being there, before the area is read again.
    const EditedValues &edited = editedValues();
    if (edited.contains("arrival.input.type"))
        settings.setArrivalDetailSeizure(edited.value("arrival.input.type"));
    if (edited.contains("arrival.input.tare"))
        settings.setArrivalTare(edited.value("arrival.input.tare"));
    if (edited.contains("sale.input.type"))
        settings.setSaleDetailSeizure(edited.value("sale.input.type"));
    if (edited.contains("sale.input.tare"))
        settings.setSaleTare(edited.value("sale.input.tare"));
    // The setters have been called by now and nothing is left to wait for, so the frame gets a
    // finished future and can go on to its next read.
    return QtFuture::makeReadyFuture();
}

} // namespace zavo

#include "moc_input_configuration_settings_view.cpp"
