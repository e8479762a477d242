/*
 * Draws the supply status card of a line and works out its texts and colours from a tracking
 * draft. The constructor only lays out the widgets; display() then sets the texts and the colours
 * that depend on status and theme. The card keeps no draft and reads the theme only inside
 * display(), so a change of either shows at the next call. The static subtitle() picks the second
 * line without touching a widget. Clicks come from the base frame, once display() has made it
 * tappable.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_status_card.h"

#include "helpers/supply_status_style_helper.h"
#include "l10n/tx.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_numbers.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_tracking_draft.h"
#include "theme/components/zavo_circle.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kCardNoStatusGrey = 0xFF737373;

// Gives #AARRGGBB, the form in which style sheets read the alpha first. The opacity multiplies the
// alpha the colour already has: an opaque colour at 0.75 comes out with alpha bf (191).
QString cardColour(QColor colour, double opacity = 1.0)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour.name(QColor::HexArgb);
}

} // namespace

SupplyInputStatusCard::SupplyInputStatusCard(QWidget *parent)
    : SupplyTapFrame(parent)
    , m_dot(new ZavoCircle(QColor::fromRgba(kCardNoStatusGrey), 10))
    , m_caption(new QLabel(tx("Supply status", "Statut appro").toUpper()))
    , m_value(new QLabel)
    , m_subtitle(new QLabel)
    , m_chevron(new KitIconWidget(KitIcon::chevronRight, QColor::fromRgba(kCardNoStatusGrey), 18))
{
    // The style sheet set in display() selects the frame by this name; with another name the card
    // loses its background and border.
    setObjectName(QStringLiteral("supplyInputStatusCard"));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(10, 4, 10, 4);
    line->addWidget(m_dot, 0, Qt::AlignVCenter);
    auto *labels = new QVBoxLayout;
    labels->setSpacing(0);
    m_value->setObjectName(QStringLiteral("supplyInputStatusValue"));
    m_subtitle->setObjectName(QStringLiteral("supplyInputStatusSubtitle"));
    labels->addWidget(m_caption);
    labels->addWidget(m_value);
    labels->addWidget(m_subtitle);
    line->addLayout(labels, 1);
    line->addWidget(m_chevron, 0, Qt::AlignVCenter);
}

QString SupplyInputStatusCard::subtitle(const SupplyTrackingDraft &tracking,
                                        const ZavoNumberTextInputFormatter &quantityFormatter,
                                        const std::optional<QString> &unitLabel,
                                        bool tappable)
{
    // A received quantity wins over the status's complements, and those win over the hint, so the
    // order of these tests is the rule.
    if (tracking.values.receivedQuantity) {
        QString text = tx("Received qty", "Qté reçue") + QStringLiteral(" : ")
                       + supply_input_numbers::toSafeString(tracking.values.receivedQuantity, quantityFormatter);
        if (unitLabel && !unitLabel->isEmpty())
            text += QLatin1Char(' ') + *unitLabel;
        return text;
    }
    const auto status = tracking.status();
    if (status && status->complements && !status->complements->isEmpty())
        return *status->complements;
    if (tappable)
        return tx("Click to edit the supply tracking", "Cliquer pour modifier le suivi");
    // display() hides the subtitle when it gets this empty text.
    return QString();
}

void SupplyInputStatusCard::display(const SupplyTrackingDraft &tracking,
                                    const ZavoNumberTextInputFormatter &quantityFormatter,
                                    const std::optional<QString> &unitLabel,
                                    bool tappable,
                                    bool unsaved,
                                    bool unread)
{
    setTappable(tappable);
    const ThemeSpec &theme = ZavoTheme::current();
    const auto status = tracking.status();
    // These colours stay when the draft has no status: the theme's own box with grey texts and a
    // grey dot.
    QColor background = theme.background;
    QColor border = theme.divider;
    QColor base = QColor::fromRgba(kCardNoStatusGrey);
    QColor text = base;
    if (status) {
        const SupplyStatusStyle style = supplyStatusStyle(
            *status, theme.isDark() ? SupplyStatusBrightness::dark : SupplyStatusBrightness::light);
        background = QColor::fromRgba(style.background);
        border = QColor::fromRgba(style.base);
        base = border;
        text = QColor::fromRgba(style.foreground);
    }
    // QLabel is a QFrame too, so the frame rule names the card; a plain QFrame selector would draw
    // a border round each label.
    setStyleSheet(QStringLiteral("QFrame#supplyInputStatusCard { background: %1; border: 1px solid %2;"
                                 " border-radius: 8px; } QLabel { background: transparent; border: none; }")
                      .arg(cardColour(background), cardColour(border)));
    m_dot->setColor(base);
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(cardColour(text, 0.75)));
    m_value->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(cardColour(text)));
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(cardColour(text, 0.8)));
    QColor chevron = text;
    chevron.setAlphaF(float(chevron.alphaF() * 0.6));
    m_chevron->setColour(chevron);
    QString value = status ? status->label() : QStringLiteral("—");
    // The mark also follows the dash, so an unsaved draft without status reads "— (non
    // enregistré)".
    if (unsaved)
        value += tx(" (not saved)", " (non enregistré)");
    m_value->setText(value);
    // A failed read replaces only the subtitle; the value above still comes from the draft.
    const QString sub = unread ? tx("The supply tracking could not be read.",
                                    "Le suivi appro n'a pas pu être lu.")
                               : subtitle(tracking, quantityFormatter, unitLabel, tappable);
    m_subtitle->setText(sub);
    // A hidden label takes no room in the layout, so no blank line is left under the value.
    m_subtitle->setVisible(!sub.isEmpty());
    m_chevron->setVisible(tappable);
}

QString SupplyInputStatusCard::valueText() const
{
    return m_value->text();
}

QString SupplyInputStatusCard::subtitleText() const
{
    return m_subtitle->text();
}

} // namespace zavo
