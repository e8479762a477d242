#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_traceability_line_summary.h"

#include "extensions/scale.h"
#include "helpers/bulk_line_run.h"
#include "l10n/tx.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Two lines at most, the rest cut with an ellipsis.
QString traceabilitySummaryElided(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Break where the first line ends, then cut the second.
    int cut = text.size();
    while (cut > 0 && metrics.horizontalAdvance(text.left(cut)) > width)
        --cut;
    const int space = text.lastIndexOf(u' ', cut);
    if (space > 0)
        cut = space;
    return text.left(cut).trimmed() + u'\n'
           + metrics.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, width);
}

} // namespace

ArrivalTraceabilityLineSummary::ArrivalTraceabilityLineSummary(const ArrivalTraceabilityLine &line,
                                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ArrivalTraceabilityLineSummary"));
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(scale.sh(8)));

    auto *top = new QHBoxLayout;
    top->setSpacing(int(scale.sw(8)));
    top->addWidget(buildCodeBadge(line.productCode), 0, Qt::AlignTop);
    top->addWidget(buildField(tx("Designation", "Désignation"),
                              fieldText(line.label1),
                              QStringLiteral("summaryLabel")),
                   1);
    rows->addLayout(top);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(int(scale.sw(8)));
    bottom->addWidget(buildField(QStringLiteral("Lot"),
                                 fieldText(line.lotCode),
                                 QStringLiteral("summaryLot")),
                      1);
    bottom->addWidget(buildField(tx("Quantity", "Quantité"),
                                 fieldText(quantityText(line)),
                                 QStringLiteral("summaryQuantity")),
                      1);
    rows->addLayout(bottom);

    auto *card = new ZavoShadowContainer(this);
    card->setHeaderShown(false);
    card->setContentPadding(QMarginsF(scale.sf(12), scale.sf(12), scale.sf(12), scale.sf(12)));
    card->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

QString ArrivalTraceabilityLineSummary::quantityText(const ArrivalTraceabilityLine &line)
{
    if (!line.buyQuantity)
        return {};
    const QString quantity = BulkLineRun::progressNumber(line.buyQuantity);
    if (line.buyUnitName && !line.buyUnitName->isEmpty())
        return quantity + u' ' + *line.buyUnitName;
    return quantity;
}

QString ArrivalTraceabilityLineSummary::fieldText(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? *value : QStringLiteral("—");
}

QWidget *ArrivalTraceabilityLineSummary::buildField(const QString &label,
                                                    const QString &value,
                                                    const QString &name)
{
    const Scale scale = Scale::of(this);
    auto *field = new QWidget;
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(2)));
    auto *caption = new QLabel(label.toUpper());
    caption->setFont(ZavoTheme::font(TextStyle::labelSmall, scale));
    QPalette faded = caption->palette();
    QColor dim = faded.color(QPalette::WindowText);
    dim.setAlphaF(0.65);
    faded.setColor(QPalette::WindowText, dim);
    caption->setPalette(faded);
    auto *text = new QLabel;
    text->setObjectName(name);
    QFont strong = ZavoTheme::font(TextStyle::bodyMedium, scale);
    strong.setWeight(QFont::DemiBold);
    text->setFont(strong);
    text->setText(traceabilitySummaryElided(value, strong, int(scale.sw(220))));
    text->setToolTip(value);
    column->addWidget(caption);
    column->addWidget(text);
    return field;
}

QWidget *ArrivalTraceabilityLineSummary::buildCodeBadge(const QString &code)
{
    const Scale scale = Scale::of(this);
    auto *badge = new QLabel(code);
    badge->setObjectName(QStringLiteral("summaryCode"));
    QFont mono = ZavoTheme::font(TextStyle::bodyMedium, scale);
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    badge->setFont(mono);
    const QColor primary = ZavoTheme::current().primary;
    QColor tint = primary;
    tint.setAlphaF(0.12);
    badge->setStyleSheet(
        QStringLiteral("QLabel{color:%1;background:%2;border-radius:%3px;padding:%4px %5px;}")
            .arg(primary.name(), tint.name(QColor::HexArgb))
            .arg(int(scale.sf(4)))
            .arg(int(scale.sf(4)))
            .arg(int(scale.sf(8))));
    return badge;
}

} // namespace zavo

#include "moc_arrival_traceability_line_summary.cpp"
