// The three columns of the price detail sheet: the product's base tariff and
// cost, the customer's tariff, the customer's conditional prices.
#include "helpers/tariff_helper.h"
#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_parts.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

using namespace price_detail_parts;
using SalePriceDetailRules::money;

namespace price_detail_columns {

// Returns the column without a parent and hands its layout back through the pointer, which must
// not be null. The widget owns the layout; the caller has to place the widget.
QWidget *pdColumn(QVBoxLayout **layout)
{
    auto *out = new QWidget;
    *layout = new QVBoxLayout(out);
    (*layout)->setContentsMargins(16, 12, 16, 12);
    (*layout)->setSpacing(2);
    return out;
}

QString sideValue(const TariffSideLabels &side)
{
    // Trimming removes the joining space when one part is missing: code "A1" with no name gives
    // "A1", and with neither part the dash is shown.
    const QString text = (side.code + QLatin1Char(' ') + side.name).trimmed();
    return text.isEmpty() ? QStringLiteral("—") : text;
}

// A line of a condition's card, its key in the grey that reads on the card's
// tint when the condition is applied.
QLabel *conditionLine(const QString &key, const QString &value, bool applied, bool amount = false)
{
    // The label renders HTML, so key and value are both escaped; otherwise a name such as "A<B"
    // would be read as markup.
    auto *line = new QLabel;
    line->setTextFormat(Qt::RichText);
    const QString shown = amount ? QStringLiteral("<span style=\"font-family: monospace;\">%1</span>")
                                       .arg(value.toHtmlEscaped())
                                 : value.toHtmlEscaped();
    // The grey is written into the text itself, so a new theme needs the whole text set again and
    // not just a style. The three values go into a single arg() call, which substitutes them in
    // one pass: a "%3" inside a key stays as typed.
    followTheme(line, [line, key, shown, applied] {
        const QColor grey = applied ? secondaryGreyOn(appliedConditionTint()) : secondaryGrey();
        line->setText(QStringLiteral("<span style=\"color: %1;\">%2</span> : %3")
                          .arg(grey.name(), key.toHtmlEscaped(), shown));
    });
    line->setContentsMargins(26, 0, 0, 0);
    return line;
}

} // namespace price_detail_columns

using namespace price_detail_columns;

// Needs m_product to be set, since it is dereferenced unchecked. The unit and base tariff rows are
// common to both cases; below them comes either the article's cost or the lot's prices, never
// both.
QWidget *SalePriceDetailPage::buildBaseColumn()
{
    const Product &product = *m_product;
    QVBoxLayout *layout = nullptr;
    QWidget *out = pdColumn(&layout);
    out->setObjectName(QStringLiteral("priceDetailBaseColumn"));
    layout->addWidget(sectionTitle(KitIcon::tag, QStringLiteral("Tarif Base Article")));
    // A unit named "Kilo" with code "KG" reads "Kilo (KG)"; a product without a default unit shows
    // " ()".
    const QString unit = product.defaultSellUnit
                             ? product.defaultSellUnit->name + QStringLiteral(" (")
                                   + product.defaultSellUnit->code + QStringLiteral(")")
                             : QStringLiteral(" ()");
    layout->addWidget(keyValueRow(QStringLiteral("baseUnit"), QStringLiteral("Unité"), unit, false, false, false));
    // Without a base tariff both rows below are still added, with no value passed to money(), so
    // the column keeps its shape.
    const auto base = product.tariffBase;
    layout->addWidget(keyValueRow(QStringLiteral("baseTariff"),
                                  QStringLiteral("Tarif Base"),
                                  money(base ? std::optional(base->tariff) : std::nullopt),
                                  true));
    layout->addWidget(keyValueRow(QStringLiteral("baseForecast"),
                                  QStringLiteral("Tarif Base Prévisionnel"),
                                  money(base ? std::optional(base->tariffForecast) : std::nullopt)));
    const SalePriceDetailInputs in = inputs();
    // The lot decides which block is shown: a chosen lot brings its own prices, which take the
    // place of the article's purchase cost.
    if (!m_lot) {
        layout->addWidget(subSectionTitle(QStringLiteral("Prix Achat Article")));
        layout->addWidget(keyValueRow(QStringLiteral("articleCost"),
                                      SalePriceDetailRules::marginCostBaseLabel(in.marginCostBase),
                                      money(SalePriceDetailRules::articleCost(in.product, in.marginCostBase)),
                                      true));
    } else {
        const Lot &lot = *m_lot;
        layout->addWidget(subSectionTitle(QStringLiteral("Tarif Lot")));
        layout->addWidget(keyValueRow(QStringLiteral("lotCode"),
                                      QStringLiteral("Lot"),
                                      lot.lotCode + QStringLiteral(" - ") + lot.label1,
                                      false,
                                      false,
                                      false));
        layout->addWidget(keyValueRow(QStringLiteral("lotDiscounted"), QStringLiteral("Prix remisé"),
                                      money(lot.priceExcludingVat)));
        // Exactly one of the next two rows carries this mark and the two flags that go with it.
        // With customerIncluded false it is the price without taxes; with true it is the price
        // with all taxes. The two conditions must stay opposite, or both rows or neither would be
        // marked as the tariff base.
        const QString mark = QStringLiteral("  •  base tarif");
        const bool included = in.customerIncluded;
        layout->addWidget(keyValueRow(QStringLiteral("lotWithoutTaxes"),
                                      QStringLiteral("Prix HT hors taxes") + (included ? QString() : mark),
                                      money(lot.priceExcludingVatAndTax),
                                      !included,
                                      !included));
        layout->addWidget(keyValueRow(QStringLiteral("lotWithTaxes"),
                                      QStringLiteral("Prix HT toutes taxes") + (included ? mark : QString()),
                                      money(lot.priceExcludingVatIncludingTax),
                                      included,
                                      included));
    }
    layout->addStretch(1);
    return out;
}

QWidget *SalePriceDetailPage::buildTariffColumn()
{
    QVBoxLayout *layout = nullptr;
    QWidget *out = pdColumn(&layout);
    out->setObjectName(QStringLiteral("priceDetailTariffColumn"));
    layout->addWidget(sectionTitle(KitIcon::person, QStringLiteral("Tarif Client")));
    // Without a customer tariff the column ends at this note. Everything below reads the tariff,
    // including the fees and the note about the product.
    if (!m_tariff) {
        layout->addWidget(pdNote(QStringLiteral("priceDetailNoCustomerTariff"),
                               {QStringLiteral("Aucun tarif associé")},
                               ZavoTheme::current().outline,
                               true));
        layout->addStretch(1);
        return out;
    }
    const Tariff &tariff = *m_tariff;
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("priceDetailTariffBox"));
    // HexArgb keeps the tint's alpha in the colour text; the default form of name() would drop it
    // and paint an opaque box. The name in the selector keeps the fill off the labels inside.
    followStyle(box, [] {
        return QStringLiteral("QFrame#priceDetailTariffBox { background: %1; border-radius: 6px; }")
            .arg(tariffBoxTint().name(QColor::HexArgb));
    });
    auto *boxLayout = new QVBoxLayout(box);
    // The tint is passed as a function and not as a colour, so the label can ask for its current
    // value.
    boxLayout->addWidget(pdLabelOnTint(QStringLiteral("Tarif client associé"), tariffBoxTint));
    auto *name = pdLabel(tariff.code + QStringLiteral(" — ") + tariff.name, TextRole::emphasis);
    name->setObjectName(QStringLiteral("priceDetailTariffName"));
    boxLayout->addWidget(name);
    layout->addWidget(box);

    // A type other than FIX or COEF gives an empty text, but the row is still added.
    const QString type = tariff.type == u"FIX" ? QStringLiteral("Fixe")
                         : tariff.type == u"COEF" ? QStringLiteral("Coefficient")
                                                  : QString();
    layout->addWidget(keyValueRow(QStringLiteral("tariffType"), QStringLiteral("Type de tarif"), type, false, false, false));
    if (tariff.type == u"COEF") {
        // "N/A" stands for a tariff without a reference. A reference that is present but neither
        // BASE nor DYNAMIC gives an empty text instead, so the two cases can be told apart on
        // screen.
        QString reference = QStringLiteral("N/A");
        if (tariff.reference)
            reference = *tariff.reference == u"BASE"      ? QStringLiteral("Base")
                        : *tariff.reference == u"DYNAMIC" ? QStringLiteral("Dynamique")
                                                          : QString();
        layout->addWidget(
            keyValueRow(QStringLiteral("tariffReference"), QStringLiteral("Référence"), reference, false, false, false));
        layout->addWidget(
            keyValueRow(QStringLiteral("tariffCoefficient"), QStringLiteral("Coefficient"), money(tariff.coefficient), true));
    }
    layout->addWidget(subSectionTitle(QStringLiteral("Frais")));
    // Either half may be missing: a name alone or a code alone is shown without a stray space, and
    // the dash appears when both are absent.
    const QString unit = (tariff.unitName.value_or(QString()) + QLatin1Char(' ') + tariff.unitCode.value_or(QString()))
                             .trimmed();
    layout->addWidget(keyValueRow(QStringLiteral("feesUnit"),
                                  QStringLiteral("Unité"),
                                  unit.isEmpty() ? QStringLiteral("—") : unit,
                                  false,
                                  false,
                                  false));
    layout->addWidget(keyValueRow(QStringLiteral("feesTransport"), QStringLiteral("Transport"), money(tariff.transportValue)));
    layout->addWidget(keyValueRow(QStringLiteral("feesBrokerage"), QStringLiteral("Courtage"), money(tariff.brokerageValue)));
    layout->addSpacing(8);
    // The rule takes a pointer, so an absent tariff product is passed as null and the wording for
    // that case is left to the rule.
    layout->addWidget(pdNote(QStringLiteral("priceDetailTariffNote"),
                           SalePriceDetailRules::tariffProductNote(m_tariffProduct ? &*m_tariffProduct : nullptr),
                           noteOrange()));
    layout->addStretch(1);
    return out;
}

// The computed tariff serves only to decide which cards are marked as applied; the conditions
// themselves come from m_conditions, applied or not.
QWidget *SalePriceDetailPage::buildConditionsColumn(const ComputedTariff &computed)
{
    QVBoxLayout *layout = nullptr;
    QWidget *out = pdColumn(&layout);
    out->setObjectName(QStringLiteral("priceDetailConditionsColumn"));
    layout->addWidget(sectionTitle(KitIcon::percent, QStringLiteral("Conditions Spécifiques")));
    // Goes through the conditions once per type, so BASE cards come before ADDITIONAL ones while
    // each group keeps the order of m_conditions. A condition of some other type gets no card.
    for (const char *type : {"BASE", "ADDITIONAL"}) {
        const QString kind = QString::fromLatin1(type);
        layout->addWidget(subSectionTitle(kind == u"BASE" ? QStringLiteral("Base") : QStringLiteral("Additional")));
        int shown = 0;
        for (const TariffConditionalPrice &condition : m_conditions) {
            if (condition.type != kind)
                continue;
            layout->addWidget(buildConditionCard(condition, SalePriceDetailRules::isApplied(condition, computed)));
            ++shown;
        }
        // Each group answers for itself. With no BASE condition the text is "Aucune condition
        // BASE" and the label is named "priceDetailNoBASE", whatever the other group holds.
        if (shown == 0) {
            auto *none = pdLabel(QStringLiteral("Aucune condition ") + kind, TextRole::secondary);
            none->setObjectName(QStringLiteral("priceDetailNo") + kind);
            layout->addWidget(none);
        }
    }
    layout->addStretch(1);
    return out;
}

// The applied flag is captured by value in the styling callbacks, so a card keeps its state for
// life and a different result needs a new card. A change of theme alters just its colours.
QWidget *SalePriceDetailPage::buildConditionCard(const TariffConditionalPrice &condition, bool applied)
{
    auto *card = new QFrame;
    // The id makes the name distinct, "priceCondition_42" for id 42. The style below uses it as
    // its selector, so it must be set first; the selector also keeps the border off the labels
    // inside the card.
    card->setObjectName(QStringLiteral("priceCondition_%1").arg(condition.id));
    // Makes the state readable from the widget. The style relies on the captured flag, so changing
    // this property later would not repaint the card.
    card->setProperty("applied", applied);
    followStyle(card, [card, applied] {
        return QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 6px; %3 }")
            .arg(card->objectName(),
                 applied ? accentBlue().name() : ZavoTheme::current().outline.name(),
                 applied ? QStringLiteral("background: %1;")
                               .arg(appliedConditionTint().name(QColor::HexArgb))
                         : QString());
    });
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    auto *title = new QHBoxLayout;
    auto *mark = new KitIconWidget(applied ? KitIcon::checkCircle : KitIcon::trace,
                                   applied ? accentBlue() : secondaryGrey(),
                                   18);
    followThemeColour(mark, [applied] { return applied ? accentBlue() : secondaryGrey(); });
    title->addWidget(mark);
    auto *name = pdLabel(condition.code + QStringLiteral(" — ") + condition.name, TextRole::emphasis);
    // The name does not impose its own width, so it takes what the mark and the badge leave and
    // wraps there instead of stretching the column.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A long condition name reads whole over more lines beside its badge.
    name->setWordWrap(true);
    title->addWidget(name, 1);
    auto *badge = new QLabel(applied ? QStringLiteral("Appliquée") : QStringLiteral("Non appliquée"));
    badge->setObjectName(QStringLiteral("badge"));
    // An applied badge is filled and has white text; the other is an outline whose border and text
    // share one grey.
    followStyle(badge, [applied] {
        return applied ? QStringLiteral(
                             "QLabel#badge { background: %1; color: white; border-radius: 8px; "
                             "padding: 1px 8px; }")
                             .arg(accentFill().name())
                       : QStringLiteral(
                             "QLabel#badge { border: 1px solid %1; color: %1; border-radius: 8px; "
                             "padding: 1px 8px; }")
                             .arg(secondaryGrey().name());
    });
    title->addWidget(badge);
    layout->addLayout(title);
    // Tests for presence, so a condition without a priority has no such line while a priority of 0
    // is shown as "0".
    if (condition.priority)
        layout->addWidget(conditionLine(QStringLiteral("Priorité"),
                                        QString::number(*condition.priority),
                                        applied));
    // The helper names what the customer side refers to, and "Client" stands in when it gives no
    // kind. If code and name are empty as well, the line reads "Client : —".
    const TariffSideLabels customer = TariffHelper::getConditionalPriceCustomerLabels(condition);
    layout->addWidget(
        conditionLine(customer.kind.isEmpty() ? QStringLiteral("Client") : customer.kind,
                      sideValue(customer),
                      applied));
    // Same scheme for the product side, with "Article" as the fallback key.
    const TariffSideLabels product = TariffHelper::getConditionalPriceProductLabels(condition);
    layout->addWidget(
        conditionLine(product.kind.isEmpty() ? QStringLiteral("Article") : product.kind,
                      sideValue(product),
                      applied));
    // The helper returns the label together with the value, so the key always fits the kind of
    // price shown. The final true sets the amount in a monospace font, unlike the lines above it.
    const auto [valueLabel, value] = TariffHelper::getConditionalPriceValueAndLabel(condition);
    layout->addWidget(conditionLine(valueLabel, money(value), applied, true));
    return card;
}

} // namespace zavo
