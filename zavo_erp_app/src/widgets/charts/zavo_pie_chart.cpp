#include "widgets/charts/zavo_pie_chart.h"

#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace zavo {

namespace {
constexpr std::array<QRgb, 10> kColours{Palette::kBrand,
                                        Palette::kGreen,
                                        Palette::kYellow,
                                        Palette::kPurple,
                                        Palette::kRed,
                                        Palette::kCyan,
                                        Palette::kOrange,
                                        Palette::kNavy,
                                        Palette::kPink,
                                        Palette::kLime};

// The pie itself, painted from the chart's slices.
class PieCanvas : public QWidget
{
public:
    PieCanvas(const ZavoPieChart *chart, double size, QWidget *parent)
        : QWidget(parent)
        , m_chart(chart)
    {
        setFixedSize(int(size), int(size));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        const QList<ZavoPieChart::Slice> &slices = m_chart->slices();
        // Angles in 1/16 degree, clockwise from the top.
        int start = 90 * 16;
        int used = 0;
        const QColor border = ZavoTheme::isDark() ? ZavoTheme::current().surface
                                                  : QColor(Qt::white);
        for (int i = 0; i < slices.size(); ++i) {
            const int span = i + 1 == slices.size()
                                 ? 360 * 16 - used
                                 : int(std::lround(slices[i].fraction * 360 * 16));
            painter.setPen(QPen(border, slices.size() > 1 ? 1.5 : 0));
            painter.setBrush(ZavoPieChart::sliceColour(i));
            painter.drawPie(box, start, -span);
            start -= span;
            used += span;
        }
        // A ring: the centre is cut out.
        painter.setPen(Qt::NoPen);
        painter.setBrush(border);
        const double hole = box.width() * 0.5;
        painter.drawEllipse(box.center(), hole / 2, hole / 2);
    }

private:
    const ZavoPieChart *m_chart;
};
} // namespace

QColor ZavoPieChart::sliceColour(int index)
{
    return QColor(kColours[std::size_t(index) % kColours.size()]);
}

QList<ZavoPieChart::Slice> ZavoPieChart::slicesFor(const QList<ZavoPieChartData> &data,
                                                   bool expanded)
{
    double total = 0;
    QList<ZavoPieChartData> positive;
    for (const ZavoPieChartData &item : data)
        if (std::isfinite(item.amount) && item.amount > 0) {
            total += item.amount;
            positive.append(item);
        }
    if (!(total > 0))
        return {};
    std::stable_sort(positive.begin(),
                     positive.end(),
                     [](const ZavoPieChartData &a, const ZavoPieChartData &b) {
                         return a.amount > b.amount;
                     });
    QList<Slice> out;
    Slice other{QStringLiteral("Autre"), 0, 0, 0};
    for (const ZavoPieChartData &item : positive) {
        const double fraction = item.amount / total;
        if (!expanded && fraction < kSmallShare) {
            other.amount += item.amount;
            ++other.merged;
        } else {
            out.append(Slice{item.name, item.amount, fraction, 0});
        }
    }
    if (other.merged > 0) {
        other.fraction = other.amount / total;
        out.append(other);
    }
    return out;
}

ZavoPieChart::ZavoPieChart(QList<ZavoPieChartData> data, double size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setObjectName(QStringLiteral("zavoPieChart"));
    m_stack = new QStackedLayout(this);

    auto *chart = new QWidget(this);
    auto *row = new QHBoxLayout(chart);
    row->setContentsMargins(0, 0, 0, 0);
    m_canvas = new PieCanvas(this, size, chart);
    row->addWidget(m_canvas, 0, Qt::AlignVCenter);
    auto *side = new QVBoxLayout;
    m_legend = new QWidget(chart);
    m_legendRows = new QVBoxLayout(m_legend);
    m_legendRows->setContentsMargins(0, 0, 0, 0);
    m_legendRows->setSpacing(4);
    auto *scroll = new QScrollArea(chart);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_legend);
    // The legend sits on the card's own background.
    scroll->viewport()->setAutoFillBackground(false);
    m_legend->setAutoFillBackground(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side->addWidget(scroll, 1);
    m_toggle = new QPushButton(chart);
    m_toggle->setObjectName(QStringLiteral("pieToggle"));
    m_toggle->setFlat(true);
    m_toggle->setCursor(Qt::PointingHandCursor);
    connect(m_toggle, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });
    side->addWidget(m_toggle, 0, Qt::AlignLeft);
    row->addLayout(side, 1);
    m_stack->addWidget(chart);

    m_empty = new QLabel(QStringLiteral("Aucune donnée"), this);
    m_empty->setObjectName(QStringLiteral("pieEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_empty);

    setData(std::move(data));
}

void ZavoPieChart::setData(QList<ZavoPieChartData> data)
{
    m_data = std::move(data);
    rebuild();
}

void ZavoPieChart::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    rebuild();
}

bool ZavoPieChart::isEmptyShown() const
{
    return m_stack->currentWidget() == m_empty;
}

void ZavoPieChart::rebuild()
{
    m_slices = slicesFor(m_data, m_expanded);
    const QList<Slice> folded = m_expanded ? slicesFor(m_data, false) : m_slices;
    const bool hasSmall = !folded.isEmpty() && folded.last().merged > 0;
    m_toggle->setVisible(hasSmall);
    m_toggle->setText(m_expanded ? QStringLiteral("Réduire") : QStringLiteral("Détailler"));

    while (QLayoutItem *item = m_legendRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QLocale locale;
    for (int i = 0; i < m_slices.size(); ++i) {
        const Slice &slice = m_slices[i];
        auto *line = new QWidget(m_legend);
        line->setObjectName(QStringLiteral("pieLegendRow"));
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *swatch = new QLabel(line);
        swatch->setFixedSize(10, 10);
        swatch->setStyleSheet(
            QStringLiteral("background:%1;border-radius:5px;").arg(sliceColour(i).name()));
        auto *name = new QLabel(slice.name, line);
        name->setObjectName(QStringLiteral("pieLegendName"));
        auto *share = new QLabel(locale.toString(slice.fraction * 100, 'f', 1)
                                     + QStringLiteral(" %"),
                                 line);
        share->setObjectName(QStringLiteral("pieLegendShare"));
        layout->addWidget(swatch);
        layout->addWidget(name, 1);
        layout->addWidget(share);
        line->setToolTip(slice.name + QStringLiteral(": ") + locale.toString(slice.amount, 'f', 2));
        m_legendRows->addWidget(line);
    }
    m_legendRows->addStretch(1);
    m_stack->setCurrentWidget(m_slices.isEmpty() ? static_cast<QWidget *>(m_empty)
                                                 : m_stack->widget(0));
    m_canvas->update();
}

} // namespace zavo

#include "moc_zavo_pie_chart.cpp"
