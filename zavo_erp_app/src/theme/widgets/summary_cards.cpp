/*
 * Builds two read-only cards from a record. Each constructor lays its labels or chips out in a
 * column, joins that column to a Badge in a SummaryCardFrame, and ends with wrapInCard, which puts
 * the frame in a ZavoCard filling the widget. The record is read only during construction, so
 * showing other data takes a new widget. The label and chip pointers kept as members serve the
 * accessors; Qt's parent tree owns the widgets.
 */
#include "theme/widgets/summary_cards.h"

#include "extensions/scale.h"
#include "helpers/tariff_helper.h"
#include "l10n/tx.h"
#include "models/customer/customer.h"
#include "models/json/text_form.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/icons/kit_icons.h"
#include "theme/widgets/elided_label.h"
#include "theme/widgets/flow_layout.h"
#include "theme/widgets/info_chip.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zavo {

namespace {
constexpr QRgb kBadge = Palette::kBrand;

// Gives `owner` its layout, so it is called once for each owner, and before anything else has set
// a layout there: a QWidget accepts only one.
ZavoCard *wrapInCard(QWidget *frame, QWidget *owner)
{
    auto *card = new ZavoCard(frame, owner);
    // SummaryCardFrame already keeps 12 pixels around its content; padding here would separate the
    // outlined box from the card's edge.
    card->setPadding(QMarginsF());
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    return card;
}

// The tooltip carries the full text, so a name too long for the card can still be read. The colour
// goes into a copy of the label's own palette, which leaves its other roles as they were.
QLabel *elidedLabel(const QString &text, const QFont &font, QColor colour, QWidget *parent)
{
    auto *label = new ElidedLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setToolTip(text);
    return label;
}

// A disc or rounded box in the badge colour holding a white icon.
class Badge : public QWidget
{
public:
    Badge(KitIcon icon, bool disc, int side, int iconSize, QWidget *parent)
        : QWidget(parent)
        , m_icon(icon)
        , m_disc(disc)
        , m_iconSize(iconSize)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kBadge));
        if (m_disc)
            p.drawEllipse(QRectF(rect()));
        else
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        // Centres the icon: a side of 36 with an icon of 18 gives an offset of 9 on both axes.
        // Dividing by 2.0 keeps the half pixel when the difference is odd.
        const QRectF icon(QPointF((width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0),
                          QSizeF(m_iconSize, m_iconSize));
        paintKitIcon(p, icon, m_icon, Qt::white);
    }

private:
    KitIcon m_icon;
    bool m_disc;
    int m_iconSize;
};
} // namespace

SummaryCardFrame::SummaryCardFrame(QWidget *badge,
                                   QWidget *column,
                                   Qt::Alignment badgeAlignment,
                                   QWidget *parent)
    : QWidget(parent)
{
    // Adding the badge and the column to this layout makes them children of the frame, which is
    // why callers may create both without a parent. The badge has stretch 0 and the column 1, so
    // extra width goes to the text.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(badge, 0, badgeAlignment);
    row->addWidget(column, 1);
}

QColor SummaryCardFrame::boxFill()
{
    // In the dark theme the fill and the border are the same colour, so the outline shows only in
    // the light one.
    return QColor(ZavoTheme::isDark() ? Palette::kSlate700 : Palette::kNeutral100);
}
QColor SummaryCardFrame::boxBorder()
{
    return QColor(ZavoTheme::isDark() ? Palette::kSlate700 : Palette::kNeutral200);
}

void SummaryCardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(boxBorder(), 1));
    painter.setBrush(boxFill());
    // A one-pixel pen is centred on its path, so the rectangle is inset by half a pixel: at a
    // width of 200 it runs from 0.5 to 199.5 and the stroke fills the first and last pixel
    // columns. Without the inset, half of the stroke would be clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

CustomerCardWidget::CustomerCardWidget(const Customer &customer, QWidget *parent)
    : QWidget(parent)
{
    // Scale and theme are read once here, so the fonts and text colours are those in force when
    // the card is built.
    const Scale scale = Scale::of(this);
    const auto &theme = ZavoTheme::current();
    auto *column = new QWidget;
    auto *lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    m_name = elidedLabel(customer.companyName,
                         ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::DemiBold),
                         theme.onSurface,
                         column);
    m_name->setObjectName(QStringLiteral("customerName"));
    // The scheme has no on-surface-variant colour: on-surface.
    m_code = elidedLabel(customer.code,
                         ZavoTheme::font(TextStyle::bodySmall, scale),
                         theme.onSurface,
                         column);
    m_code->setObjectName(QStringLiteral("customerCode"));
    lines->addWidget(m_name);
    lines->addWidget(m_code);
    auto *frame = new SummaryCardFrame(new Badge(KitIcon::building, true, 36, 18, nullptr),
                                       column,
                                       Qt::AlignVCenter);
    wrapInCard(frame, this);
}

QColor TariffCardWidget::typeColour(const QString &type)
{
    // Only the exact text "COEF" is blue; any other type, an empty one included, is green. The
    // constructor makes the same comparison for the chip's icon and for the coefficient line.
    return QColor(type == QLatin1String("COEF") ? Palette::kBlue : Palette::kGreen);
}

QString TariffCardWidget::numberText(double value)
{
    return json::realText(value);
}

QString TariffCardWidget::titleText() const
{
    return m_title->text();
}

// The title row is always present. The coefficient line depends on the type and the unit line on
// the unit id, independently, so a "COEF" tariff with a unit shows both and another type without
// one shows neither.
TariffCardWidget::TariffCardWidget(const Tariff &tariff, QWidget *parent)
    : QWidget(parent)
{
    const Scale scale = Scale::of(this);
    const auto &theme = ZavoTheme::current();
    auto *column = new QWidget;
    auto *lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);

    auto *first = new QHBoxLayout;
    m_title = elidedLabel(titleOf(tariff),
                          ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::DemiBold),
                          theme.onSurface,
                          column);
    m_title->setObjectName(QStringLiteral("tariffTitle"));
    // The title takes the spare width and gives way first: the chip's minimum size equals its size
    // hint, so it stays whole while the title shrinks.
    first->addWidget(m_title, 1, Qt::AlignVCenter);
    // The value is a null QString, which makes InfoChip show the label alone; an empty but
    // non-null one would add a trailing space to its text().
    m_typeChip = new InfoChip(tariff.type == QLatin1String("COEF") ? KitIcon::percent
                                                                   : KitIcon::money,
                              TariffHelper::getTariffTypeLabel(tariff.type),
                              QString(),
                              typeColour(tariff.type),
                              column);
    m_typeChip->setObjectName(QStringLiteral("tariffType"));
    first->addWidget(m_typeChip, 0, Qt::AlignVCenter);
    lines->addLayout(first);

    // Adds a row below those already in the column, so the order of the calls is the order on
    // screen. It runs only for a line that is wanted, which spares the column an empty row and its
    // spacing.
    const auto addLine = [&] {
        auto *holder = new QWidget(column);
        auto *flow = new FlowLayout(holder, 8, 4);
        holder->setLayout(flow);
        holder->setMinimumHeight(0);
        lines->addWidget(holder);
        return std::make_pair(holder, flow);
    };
    if (tariff.type == QLatin1String("COEF")) {
        // Set by the type alone: a "COEF" tariff with neither reference nor coefficient still
        // reports the line, while coefficientChips() is empty.
        m_hasCoefficientLine = true;
        auto [holder, flow] = addLine();
        holder->setObjectName(QStringLiteral("coefficientLine"));
        if (tariff.reference) {
            auto *chip = new InfoChip(KitIcon::link,
                                      QStringLiteral("Ref."),
                                      TariffHelper::getTariffReferenceLabel(tariff.reference),
                                      QColor(Palette::kBrandButton),
                                      holder);
            flow->addWidget(chip);
            m_coefficientChips.append(chip);
        }
        // Tests whether a coefficient is present, not its amount: 0 still gets a chip, reading
        // "Coeff. 0.0".
        if (tariff.coefficient) {
            auto *chip = new InfoChip(KitIcon::cross,
                                      QStringLiteral("Coeff."),
                                      numberText(*tariff.coefficient),
                                      QColor(Palette::kBlue),
                                      holder);
            flow->addWidget(chip);
            m_coefficientChips.append(chip);
        }
    }
    if (tariff.unitId) {
        auto [holder, flow] = addLine();
        holder->setObjectName(QStringLiteral("unitLine"));
        // A missing value or unit leaves its part of the text empty.
        const QString unit = tariff.unitCode.value_or(QString());
        // With 12.5 and the unit "T" this gives "12.5 / T"; without a value " / T", and without a
        // unit "12.5 / ". The result is never null, so the chip always shows a value part.
        const auto valueText = [&unit](const std::optional<double> &value) {
            return (value ? numberText(*value) : QString()) + QStringLiteral(" / ") + unit;
        };
        auto *transport = new InfoChip(KitIcon::lorry,
                                       QStringLiteral("Transport"),
                                       valueText(tariff.transportValue),
                                       QColor(Palette::kOrange),
                                       holder);
        auto *brokerage = new InfoChip(KitIcon::handshake,
                                       tx("Brokerage", "Courtage"),
                                       valueText(tariff.brokerageValue),
                                       QColor(Palette::kPurple),
                                       holder);
        flow->addWidget(transport);
        flow->addWidget(brokerage);
        // Both chips are created together, so the list holds either none or exactly these two,
        // transport first.
        m_unitChips = {transport, brokerage};
    }
    // Top alignment keeps the badge beside the title when chip lines make the column taller; the
    // customer card centres its badge instead.
    auto *frame = new SummaryCardFrame(new Badge(KitIcon::tag, false, 36, 20, nullptr),
                                       column,
                                       Qt::AlignTop);
    wrapInCard(frame, this);
}

} // namespace zavo

#include "moc_summary_cards.cpp"
