/*
 * Builds the sale settings page once, in the constructor, and refills its controls from the loaded
 * rows in applyRows(). Data goes two ways under the same key constants: a user's choice passes
 * through a control's handler to edit() as text, and applyRows() reads that key back from rows()
 * and sets the control. Margin and lot also keep an enum member beside their dropdown, which both
 * directions update. applyRows() uses the control pointers without a check, so it may run only
 * after the constructor has built every card.
 */
#include "pages/settings/configuration/sale_configuration_settings_view.h"

#include "components/dropdown/delivery_note_sort_selector.h"
#include "components/dropdown/preparation_pins_sort_selector.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/common/configuration_fields.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_card.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Each key is used twice, once where its control is built and once where the loaded rows are
// applied. Both uses must name the same constant, or a value would be edited under one key and
// shown from another.
const QString kSaleMarginKey = QStringLiteral("sale.margin_cost_base");
const QString kSaleLotKey = QStringLiteral("sale.lot_substitution");
const QString kSaleFreeKey = QStringLiteral("sale.can_set_is_free_in_line");
const QString kSaleLastPriceKey = QStringLiteral("sale.use_last_entered_price");
const QString kSaleHistoryKey = QStringLiteral("sale.history_delay_days");
const QString kSalePinsKey = QStringLiteral("sale.preparation_pins.default_sort");
const QString kSaleNoteKey = QStringLiteral("sale.delivery_note.default_sort");

// The order matters: updateControllers() pairs the field at index i with the key at index i here.
// Index 2, for instance, is the quote field and shows "sale.print.copies.quote". A reordering also
// changes what copyFields() returns at each index.
const QList<CopyField> kSaleCopyFields = {
    {"sale.print.copies.delivery_note", "Delivery note :", "Bon de livraison :"},
    {"sale.print.copies.order", "Order :", "Commande :"},
    {"sale.print.copies.quote", "Quote :", "Devis :"},
    {"sale.print.copies.invoice", "Invoice :", "Facture :"},
};

// The choices take their values from saleMarginCostBaseCode(), the same function that supplies the
// code given to setValue(), so a selected enum value always matches its entry by text. A new enum
// value needs an entry here before the dropdown can offer it.
QList<ConfigurationChoice> saleMarginChoices()
{
    return {
        {saleMarginCostBaseCode(SaleMarginCostBase::pmpa),
         "PMPA (Weighted average purchase price)",
         "PMPA (Prix moyen pondéré d'achat)"},
        {saleMarginCostBaseCode(SaleMarginCostBase::pmps),
         "PMPS (Weighted average exit price)",
         "PMPS (Prix moyen pondéré de stock)"},
        {saleMarginCostBaseCode(SaleMarginCostBase::prixRevient), "Cost price", "Prix de revient"},
        {saleMarginCostBaseCode(SaleMarginCostBase::tarifBase), "Base price", "Tarif de base"},
    };
}

QList<ConfigurationChoice> saleLotChoices()
{
    return {
        {saleLotSubstitutionCode(SaleLotSubstitutionEnum::none), "Forbidden", "Interdit"},
        {saleLotSubstitutionCode(SaleLotSubstitutionEnum::cuttable),
         "Allowed if the product is cuttable",
         "Autorisé si l'article est découpable"},
        {saleLotSubstitutionCode(SaleLotSubstitutionEnum::perProduct),
         "Allowed by per-product list",
         "Autorisé selon la liste par article"},
    };
}

// The text is set only inside the followLanguage() callback, so a change of language can replace
// it. The callback keeps the two raw pointers, not copies, so callers must pass strings that
// outlive the label, such as literals.
QLabel *saleCardTitle(const char *english, const char *french, QWidget *parent)
{
    auto *title = new QLabel(parent);
    title->setFont(ZavoTheme::font(TextStyle::titleMedium, Scale::of(parent)));
    followLanguage(title, [title, english, french] { title->setText(tx(english, french)); });
    return title;
}

} // namespace

SaleConfigurationSettingsView::SaleConfigurationSettingsView(SettingProvider &provider,
                                                             QWidget *parent)
    : ConfigurationSubView(provider,
                           {"Sale settings",
                            "Paramètres de vente",
                            "Sale configuration updated successfully.",
                            "Configuration de vente modifiée avec succès."},
                           ConfigurationChangeRule::loadedRowsFirst,
                           &ConfigurationService::getSaleConfigs,
                           parent)
{
    setObjectName(QStringLiteral("SaleConfigurationSettingsView"));
    // The settings content is wrapped in a card here, while buildSortCards() wraps its own two
    // halves and returns a plain row.
    column()->addWidget(card(buildSettingsCard()));
    column()->addWidget(buildSortCards());
    // m_copies is handed over to receive the fields of the block; nothing else in this class fills
    // it, and updateControllers() later walks it.
    column()->addWidget(copiesBlock(kSaleCopyFields, m_copies));
    column()->addStretch(1);
}

QWidget *SaleConfigurationSettingsView::buildSettingsCard()
{
    auto *content = new QWidget(column()->parentWidget());
    auto *form = new QVBoxLayout(content);
    form->setSpacing(int(Scale::of(content).sh(12)));
    form->addWidget(headerRow(content));
    // The enum member is updated before edit() is called, so marginCostBase() already gives the
    // new choice while the edit is being handled. The key receives the code exactly as the
    // dropdown delivered it.
    m_marginDropdown = settingDropdown(saleMarginChoices(), kSaleMarginKey, [this](const QVariant &value) {
        m_margin = saleMarginCostBaseFromCode(value.toString());
        edit(kSaleMarginKey, value.toString());
    }, content);
    // Shows the member's initial value until applyRows() replaces it with the loaded one.
    m_marginDropdown->setValue(saleMarginCostBaseCode(m_margin));
    form->addWidget(labelledField("Margin calculation base :",
                                  "Base de calcul de la marge :",
                                  m_marginDropdown,
                                  content));
    m_lotDropdown = settingDropdown(saleLotChoices(), kSaleLotKey, [this](const QVariant &value) {
        m_lot = saleLotSubstitutionFromValue(value.toString());
        edit(kSaleLotKey, value.toString());
    }, content);
    m_lotDropdown->setValue(saleLotSubstitutionCode(m_lot));
    form->addWidget(labelledField("Entering a lot from another product",
                                  "Saisie d'un lot d'un autre article",
                                  m_lotDropdown,
                                  content));
    // The handler sets the switch itself, then records the state as the text "true" or "false". It
    // reads m_free through this when it runs, not when it is created, so the pointer is already
    // assigned by the time a user toggles the switch.
    m_free = settingSwitch("Free management", "Gestion gratuit", kSaleFreeKey, [this](bool on) {
        m_free->setValue(on);
        edit(kSaleFreeKey, on ? QStringLiteral("true") : QStringLiteral("false"));
    }, content);
    // A starting state only; applyRows() overwrites it from the row.
    m_free->setValue(true);
    form->addWidget(m_free);
    m_lastPrice = settingSwitch("Reuse last entered price",
                                "Reprise du dernier prix saisi",
                                kSaleLastPriceKey,
                                [this](bool on) {
                                    m_lastPrice->setValue(on);
                                    edit(kSaleLastPriceKey,
                                         on ? QStringLiteral("true") : QStringLiteral("false"));
                                },
                                content);
    m_lastPrice->setValue(true);
    form->addWidget(m_lastPrice);
    // No handler is given here: the key alone ties this field to its setting, and
    // updateControllers() uses the same key to fill it.
    m_history = historyDelayField(kSaleHistoryKey, content);
    form->addWidget(labelledField("Sale history delay (days) :",
                                  "Délai historique vente (jours) :",
                                  m_history,
                                  content));
    return content;
}

QWidget *SaleConfigurationSettingsView::buildSortCards()
{
    auto *row = new QWidget(column()->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Scale::of(row).sw(16)));

    auto *pins = new QWidget(row);
    auto *pinsColumn = new QVBoxLayout(pins);
    pinsColumn->addWidget(saleCardTitle("Default preparation pins sort",
                                        "Tri par défaut des pins de préparation",
                                        pins));
    // Starts from a default sort, since no rows are applied yet. On a change, the handler puts the
    // new sort back into the selector and records its serialized text, which applyRows() later
    // turns back into a sort with parse().
    m_pinsSelector = new PreparationPinsSortSelector(
        PreparationPinsSort{},
        [this](const PreparationPinsSort &sort) {
            m_pinsSelector->setSort(sort);
            edit(kSalePinsKey, sort.serialize());
        },
        std::nullopt,
        pins);
    pinsColumn->addWidget(m_pinsSelector);
    pinsColumn->addStretch(1);
    // This card and the delivery note card both get stretch factor 1, so they share the row's
    // spare width evenly. The stretch at the end of each column keeps title and selector at the
    // top when the other card is taller.
    layout->addWidget(card(pins), 1);

    auto *notes = new QWidget(row);
    auto *notesColumn = new QVBoxLayout(notes);
    notesColumn->addWidget(saleCardTitle("Default delivery note print sorting",
                                         "Tri par défaut de l'édition des bons de livraison",
                                         notes));
    m_noteSelector = new DeliveryNoteSortSelector(
        DeliveryNoteSort{},
        [this](const DeliveryNoteSort &sort) {
            m_noteSelector->setSort(sort);
            edit(kSaleNoteKey, sort.serialize());
        },
        std::nullopt,
        notes);
    notesColumn->addWidget(m_noteSelector);
    notesColumn->addStretch(1);
    layout->addWidget(card(notes), 1);
    return row;
}

// Margin and lot go from row text to enum and back to a code before they reach the dropdown. The
// dropdown therefore gets a code of a known enum value, not the raw stored text, and it agrees
// with the member. These setters fill the controls without calling edit() here, since loaded
// values are not user changes.
void SaleConfigurationSettingsView::applyRows()
{
    m_margin = saleMarginCostBaseFromCode(configurationValue(rows(), kSaleMarginKey));
    m_marginDropdown->setValue(saleMarginCostBaseCode(m_margin));
    m_lot = saleLotSubstitutionFromValue(configurationValue(rows(), kSaleLotKey));
    m_lotDropdown->setValue(saleLotSubstitutionCode(m_lot));
    m_free->setValue(onUnlessExactlyFalse(configurationValue(rows(), kSaleFreeKey)));
    m_lastPrice->setValue(onUnlessExactlyFalse(configurationValue(rows(), kSaleLastPriceKey)));
    m_pinsSelector->setSort(PreparationPinsSort::parse(configurationValue(rows(), kSalePinsKey)));
    m_noteSelector->setSort(DeliveryNoteSort::parse(configurationValue(rows(), kSaleNoteKey)));
    updateControllers();
}

// Fills the text fields, which have no typed member to keep in step. The loop is bounded by the
// fields built, so kSaleCopyFields must hold at least that many entries; at i = 1 the second field
// shows "sale.print.copies.order".
void SaleConfigurationSettingsView::updateControllers()
{
    showRow(m_history, kSaleHistoryKey);
    for (int i = 0; i < m_copies.size(); ++i)
        showRow(m_copies[i], QString::fromLatin1(kSaleCopyFields[i].key));
}

} // namespace zavo

#include "moc_sale_configuration_settings_view.cpp"
