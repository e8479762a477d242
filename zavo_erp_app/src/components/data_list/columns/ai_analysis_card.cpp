#include "components/data_list/columns/ai_analysis_card.h"

#include "components/data_list/columns/list_cells.h"
#include "core/shown_text.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kCommentLight = 0xFF1F2937;
constexpr QRgb kCommentDark = 0xFFFFFFFF;
constexpr QRgb kSmallLight = 0xFF6B7280;
constexpr QRgb kSmallDark = 0xFF9CA3AF;
constexpr QRgb kOutdatedOrange = 0xFFFD7F0B;
constexpr QRgb kCardDark = 0xFF1F2937;
constexpr QRgb kCardLight = 0xFFFFFFFF;
constexpr double kSmallSize = 11;

// Sizes are design sizes turned into the screen's with the type scale, as
// every text of the lists is.
QLabel *styledLabel(const QString &text,
                    const QColor &colour,
                    bool bold,
                    double designPixels,
                    const Scale &scale,
                    QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setFont(ZavoTheme::fontOfPixels(scale.sf(designPixels),
                                           bold ? QFont::Bold : QFont::Normal));
    return label;
}

QString analysisLineOf(const AiAnalysisInputs &inputs)
{
    return inputs.analysisDate ? tx("OAS — analyzed on ", "IFC — analysé le ")
                                     + list_cells::slashDate(*inputs.analysisDate)
                               : tx("OAS — analysis at next run", "IFC — analyse au prochain passage");
}

} // namespace

AiAnalysisCard::AiAnalysisCard(const AiAnalysisInputs &inputs, QWidget *parent)
    : QWidget(parent)
    , m_colour(QColor::fromRgba(AiAnalysisCell::colourOf(inputs)))
{
    setObjectName(QStringLiteral("aiAnalysisCard"));
    const Scale scale = Scale::of(this);
    const bool dark = ZavoTheme::isDark();
    const int gap = int(scale.sw(8));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(gap + 4, gap + 4, gap + 4, gap + 4);
    column->setSpacing(0); // gaps of 8 between the parts, 4 before the last row
    column->setSizeConstraint(QLayout::SetFixedSize);
    const int width = int(scale.sw(320));

    auto *top = new QHBoxLayout;
    top->setSpacing(gap);
    const double bodySize = ZavoTheme::designFontSize(TextStyle::bodyMedium);
    m_headline = styledLabel(cutToShown(AiAnalysisCell::headlineOf(inputs)),
                             m_colour,
                             true,
                             bodySize,
                             scale,
                             this);
    m_headline->setWordWrap(true);
    top->addWidget(m_headline, 1);
    if (const auto percent = AiAnalysisCell::percentageOf(inputs)) {
        m_percentage = styledLabel(*percent, m_colour, true, bodySize, scale, this);
        top->addWidget(m_percentage, 0, Qt::AlignTop);
    }
    column->addLayout(top);

    if (inputs.longComment && !inputs.longComment->isEmpty()) {
        // Line height 1.4 through rich text, the text itself escaped.
        m_longComment = styledLabel(QStringLiteral("<div style=\"line-height:140%\">%1</div>")
                                        .arg(cutToShown(*inputs.longComment).toHtmlEscaped()),
                                    QColor::fromRgba(dark ? kCommentDark : kCommentLight),
                                    false,
                                    bodySize,
                                    scale,
                                    this);
        m_longComment->setTextFormat(Qt::RichText);
        m_longComment->setWordWrap(true);
        m_longComment->setMaximumWidth(width - 2 * (gap + 4));
        column->addSpacing(gap);
        column->addWidget(m_longComment);
    }

    m_analysis = styledLabel(analysisLineOf(inputs),
                             QColor::fromRgba(dark ? kSmallDark : kSmallLight),
                             false,
                             kSmallSize,
                             scale,
                             this);
    column->addSpacing(gap);
    column->addWidget(m_analysis);

    if (const auto outdated = AiAnalysisCell::outdatedNoteOf(inputs)) {
        column->addSpacing(4);
        auto *row = new QHBoxLayout;
        row->setSpacing(int(scale.sw(4)));
        const QColor orange = QColor::fromRgba(kOutdatedOrange);
        row->addWidget(new KitIconWidget(KitIcon::sync, orange, scale.sw(12), this));
        m_outdated = styledLabel(*outdated, orange, false, kSmallSize, scale, this);
        m_outdated->setWordWrap(true);
        row->addWidget(m_outdated, 1);
        column->addLayout(row);
    }
    const int inner = width - 2 * (gap + 4);
    m_headline->setMaximumWidth(inner - (m_percentage ? m_percentage->sizeHint().width() + gap : 0));
    if (m_outdated)
        m_outdated->setMaximumWidth(inner - int(scale.sw(16)));

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 50));
    setGraphicsEffect(shadow);
}

void AiAnalysisCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = m_colour;
    border.setAlphaF(0.4);
    painter.setPen(QPen(border, 1));
    painter.setBrush(QColor::fromRgba(ZavoTheme::isDark() ? kCardDark : kCardLight));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace zavo
