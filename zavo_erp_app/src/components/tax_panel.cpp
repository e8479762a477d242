#include "components/tax_panel.h"

#include "extensions/scale.h"
#include "l10n/tx.h"
#include "models/tax/tax_profile.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zavo {

namespace {

// The regimes of a profile as the panel lists them.
TaxPanelProfile panelProfileOf(const TaxProfileBase &profile)
{
    TaxPanelProfile view{profile.name, {}};
    for (const TaxAppliance &appliance : profile.appliances)
        view.appliances.append(
            {appliance.name,
             appliance.included,
             appliance.tax ? std::optional<QString>(appliance.tax->name) : std::nullopt});
    return view;
}

using ThemeInk = QColor ThemeSpec::*;

// A label in the theme's `ink`, readable on the page (or on `fill` when given),
// again after each change of theme.
QLabel *styled(const QString &text,
               const QFont &font,
               ThemeInk ink,
               QWidget *parent,
               std::function<QColor()> fill = {})
{
    auto *label = new ElidedLabel(text, parent);
    label->setFont(font);
    followTheme(label, [label, ink, fill] {
        const ThemeSpec &theme = ZavoTheme::current();
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         fill ? readableOn(theme.*ink, fill())
                              : readableOnThemeFill(theme, theme.*ink, Qt::transparent));
        label->setPalette(palette);
    });
    return label;
}

// One summary box: the label in capitals over the value.
class SummaryBox : public QWidget
{
public:
    SummaryBox(const QString &label, const QString &value, QWidget *parent)
        : QWidget(parent)
    {
        const Scale scale = Scale::of(this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(12, 10, 12, 10);
        QFont labelFont = ZavoTheme::font(TextStyle::labelSmall, scale, QFont::DemiBold);
        labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        column->addWidget(
            styled(label.toUpper(), labelFont, &ThemeSpec::onSurface, this, ZavoTaxPanel::summaryFill));
        auto *valueLabel = styled(value,
                                  ZavoTheme::font(TextStyle::titleMedium, scale, QFont::Bold),
                                  &ThemeSpec::onSurface,
                                  this,
                                  ZavoTaxPanel::summaryFill);
        valueLabel->setObjectName(QStringLiteral("summaryValue"));
        column->addWidget(valueLabel);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ZavoTaxPanel::summaryFill());
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

// The width a summary box needs to show its texts whole.
int summaryWidth(const QWidget *box)
{
    int widest = 0;
    for (const ElidedLabel *label : box->findChildren<ElidedLabel *>())
        widest = std::max(widest, label->sizeHint().width());
    const QMargins margins = box->layout()->contentsMargins();
    return widest + margins.left() + margins.right();
}

} // namespace

TaxPanelProfile TaxPanelProfile::of(const TaxCustomerProfile &profile)
{
    return panelProfileOf(profile);
}

TaxPanelProfile TaxPanelProfile::of(const TaxSupplierProfile &profile)
{
    return panelProfileOf(profile);
}

// The two summaries side by side while both show whole, one over the other
// in a narrower card ("Intracommunautaire" is not cut).
void ZavoTaxPanel::resizeEvent(QResizeEvent *event)
{
    QList<QPair<QWidget *, int>> boxes;
    int needed = m_summaries->spacing() * std::max(0, m_summaries->count() - 1);
    for (int i = 0; i < m_summaries->count(); ++i)
        if (QWidget *box = m_summaries->itemAt(i)->widget()) {
            boxes.append({box, summaryWidth(box)});
            needed += boxes.last().second;
        }
    const bool beside = width() >= needed;
    for (const auto &[box, least] : boxes)
        box->setMinimumWidth(beside ? least : 0);
    const auto direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_summaries->direction() != direction)
        m_summaries->setDirection(direction);
    QWidget::resizeEvent(event);
}

QColor ZavoTaxPanel::summaryFill()
{
    return QColor(ZavoTheme::isDark() ? Palette::kNavyDeep : Palette::kBlueFaint);
}

ZavoTaxPanel::ZavoTaxPanel(std::optional<QString> vatApplianceName,
                           std::optional<TaxPanelProfile> profile,
                           QWidget *parent)
    : QWidget(parent)
{
    const Scale scale = Scale::of(this);
    const auto &theme = ZavoTheme::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));

    auto *summaries = new QHBoxLayout;
    m_summaries = summaries;
    summaries->setSpacing(int(scale.sw(8)));
    summaries->addWidget(new SummaryBox(tx("VAT appliance", "Régime TVA"),
                                        vatApplianceName.value_or(QString()),
                                        this),
                         1);
    summaries->addWidget(new SummaryBox(tx("Tax profile", "Profil de taxe"),
                                        profile ? profile->name : QString(),
                                        this),
                         1);
    column->addLayout(summaries);

    const QList<TaxPanelAppliance> appliances = profile ? profile->appliances
                                                        : QList<TaxPanelAppliance>{};
    if (appliances.isEmpty()) {
        m_noTax = styled(tx("No tax applied", "Aucune taxe appliquée"),
                         ZavoTheme::font(TextStyle::bodyMedium, scale),
                         &ThemeSpec::textFieldHint,
                         this);
        m_noTax->setObjectName(QStringLiteral("noTax"));
        column->addWidget(m_noTax);
        column->addStretch();
        return;
    }
    QFont headerFont = ZavoTheme::font(TextStyle::labelMedium, scale, QFont::DemiBold);
    auto *header = new QHBoxLayout;
    header->addWidget(styled(tx("Tax", "Taxe").toUpper(), headerFont, &ThemeSpec::onSurface, this), 5);
    header->addWidget(styled(tx("Applied appliance", "Régime appliqué").toUpper(),
                             headerFont,
                             &ThemeSpec::onSurface,
                             this),
                      4);
    column->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("applianceList"));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < appliances.size(); ++i) {
        const auto &appliance = appliances[i];
        if (i > 0) {
            auto *line = new QFrame(list);
            line->setFixedHeight(1);
            line->setStyleSheet(
                QStringLiteral("background: %1;").arg(theme.divider.name(QColor::HexArgb)));
            rows->addWidget(line);
        }
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 6, 0, 6);
        row->addWidget(styled(appliance.taxName.value_or(QString()),
                              ZavoTheme::font(TextStyle::bodyMedium, scale),
                              &ThemeSpec::onSurface,
                              list),
                       5);
        auto *regime = new QHBoxLayout;
        regime->setSpacing(6);
        regime->addWidget(styled(appliance.name,
                                 ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::Bold),
                                 &ThemeSpec::primary,
                                 list),
                          1);
        if (appliance.included) {
            auto *included = styled(tx("Tax included", "Taxe incluse"),
                                    ZavoTheme::font(TextStyle::bodySmall, scale, QFont::Bold),
                                    &ThemeSpec::primary,
                                    list);
            included->setObjectName(QStringLiteral("taxIncluded"));
            included->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            included->setMinimumWidth(included->sizeHint().width());
            regime->addWidget(included, 0);
        }
        row->addLayout(regime, 4);
        rows->addLayout(row);
        ++m_rows;
    }
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

bool ZavoTaxPanel::showsNoTaxLine() const
{
    return m_noTax != nullptr;
}
int ZavoTaxPanel::applianceRows() const
{
    return m_rows;
}

} // namespace zavo

#include "moc_tax_panel.cpp"
