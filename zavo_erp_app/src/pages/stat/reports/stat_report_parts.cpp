/*
 * Builds the widgets the report pages put in their frame, and the cell, slice, button and number
 * helpers that go with them. Both bodies wrap their list and their graphs in separate loader
 * switches but flip them together, so the two parts appear at once. A failure reaches the switches
 * from the page, which finds them among its child widgets.
 */
#include "pages/stat/reports/stat_report_parts.h"

#include "components/zavo_loader.h"
#include "extensions/visible_text.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/chart_value_formatter.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The holder lets the loader keep its own size in the middle; put into the stack directly, it
// would be given the whole area.
QWidget *centredLoader()
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->addWidget(new ZavoLoader, 0, Qt::AlignCenter);
    return holder;
}

// Stores the new panel in the caller's member and returns it too, so it can go straight into the
// layout.
QWidget *framedPie(ZavoShadowContainer *&panel, ZavoPieChart *pie)
{
    panel = new ZavoShadowContainer;
    panel->setContent(pie);
    return panel;
}

} // namespace

// The pages must be added in this order, loader 0, content 1, failure 2: the switching methods and
// the getters in the header rely on these indexes.
StatLoaderSwitch::StatLoaderSwitch(QWidget *content, QWidget *parent)
    : QStackedWidget(parent)
{
    addWidget(centredLoader());
    addWidget(content);
    m_failure = new QLabel;
    m_failure->setObjectName(QStringLiteral("statLoadFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    addWidget(m_failure);
    setCurrentIndex(0);
}

void StatLoaderSwitch::showFailure(const QString &message)
{
    m_failure->setText(message);
    setCurrentIndex(2);
}

// Either value also leaves the failure page: false brings back the loader, true the content.
void StatLoaderSwitch::setReady(bool ready)
{
    setCurrentIndex(ready ? 1 : 0);
}

StatRankingBody::StatRankingBody(QWidget *list, bool framedPies, QWidget *parent)
    : QWidget(parent)
{
    m_listPart = new StatLoaderSwitch(list);
    m_listPart->setObjectName(QStringLiteral("statRankingList"));
    auto *graphs = new QWidget;
    auto *column = new QVBoxLayout(graphs);
    column->setContentsMargins(0, 0, 0, 0);
    m_chart = new NumericAxisChart;
    m_chart->setObjectName(QStringLiteral("statRankingChart"));
    // Stretches 97 and 100 make the chart slightly lower than the pies: of 394 pixels to share, it
    // gets 194 and they get 200.
    column->addWidget(m_chart, 97);
    auto *pies = new QHBoxLayout;
    m_leftPie = new ZavoPieChart;
    m_leftPie->setObjectName(QStringLiteral("statRankingLeftPie"));
    m_rightPie = new ZavoPieChart;
    m_rightPie->setObjectName(QStringLiteral("statRankingRightPie"));
    // Without frames framedPie is not called, so both panel members stay null and callers must
    // check them.
    pies->addWidget(framedPies ? framedPie(m_leftPanel, m_leftPie) : m_leftPie, 1);
    pies->addWidget(framedPies ? framedPie(m_rightPanel, m_rightPie) : m_rightPie, 1);
    column->addLayout(pies, 100);
    m_graphPart = new StatLoaderSwitch(graphs);
    m_graphPart->setObjectName(QStringLiteral("statRankingGraphs"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // One part to two: of 900 pixels the list gets 300 and the graphs 600, spacing aside.
    row->addWidget(m_listPart, 1);
    row->addWidget(m_graphPart, 2);
}

void StatRankingBody::setReady(bool ready)
{
    m_listPart->setReady(ready);
    m_graphPart->setReady(ready);
}

StatSellsBody::StatSellsBody(QWidget *list, QWidget *parent)
    : QWidget(parent)
{
    m_listPart = new StatLoaderSwitch(list);
    m_listPart->setObjectName(QStringLiteral("statSellsList"));
    auto *pieColumn = new QWidget;
    auto *column = new QVBoxLayout(pieColumn);
    column->setContentsMargins(0, 0, 0, 0);
    m_pie = new ZavoPieChart;
    m_pie->setObjectName(QStringLiteral("statSellsPie"));
    column->addWidget(m_pie, 1);
    // This empty stretch equals the pie's, which holds the pie to the upper half instead of the
    // full height.
    column->addStretch(1);
    m_piePart = new StatLoaderSwitch(pieColumn);
    m_piePart->setObjectName(QStringLiteral("statSellsPiePart"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_listPart, 2);
    row->addWidget(m_piePart, 1);
}

void StatSellsBody::setReady(bool ready)
{
    m_listPart->setReady(ready);
    m_piePart->setReady(ready);
}

// The line mixes two weights, so the cell gets the plain line as its text and its own painter for
// the look. The paint and paintedWidth functions must split the line the same way, or measured and
// drawn widths drift apart.
ZavoDataCell statLeadCell(const QString &lead, const QString &rest)
{
    ZavoDataCell cell(lead + QStringLiteral(" - ") + rest);
    const QString boldPart = visibleText(lead) + QStringLiteral(" - ");
    // The strings are captured by value: painting happens after this function has returned, when
    // its reference parameters may be gone.
    cell.paint = [boldPart, rest = visibleText(rest)](QPainter *painter,
                                                      const QRect &rect,
                                                      const QStyleOptionViewItem &option) {
        QFont bold = option.font;
        bold.setBold(true);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->setFont(bold);
        const QFontMetrics boldMetrics(bold);
        const QString shownLead = boldMetrics.elidedText(boldPart, Qt::ElideRight, rect.width());
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shownLead);
        const int used = boldMetrics.horizontalAdvance(shownLead);
        // With the lead 60 wide in a cell of 100, the rest starts at 60 and is cut to 40; once the
        // lead fills the cell, there is no room left to draw it.
        if (used >= rect.width())
            return;
        QFont normal = option.font;
        normal.setBold(false);
        painter->setFont(normal);
        const QRect restRect(rect.left() + used, rect.top(), rect.width() - used, rect.height());
        painter->drawText(restRect,
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(normal).elidedText(rest, Qt::ElideRight, restRect.width()));
    };
    // Measures the uncut line, bold and normal separately, so the answer is the width needed, not
    // the width available.
    cell.paintedWidth = [boldPart, rest = visibleText(rest)](const QFont &font) {
        QFont bold = font;
        bold.setBold(true);
        QFont normal = font;
        normal.setBold(false);
        return QFontMetricsF(bold).horizontalAdvance(boldPart)
               + QFontMetricsF(normal).horizontalAdvance(rest);
    };
    return cell;
}

// Names are compared exactly and slices keep the order of first appearance: with A 10 and B 5,
// adding A 3 gives A 13 and B 5, and adding C 2 then appends C.
void addToSlice(QList<ZavoPieChartData> &slices, const QString &name, double amount)
{
    for (ZavoPieChartData &slice : slices)
        if (slice.name == name) {
            slice.amount += amount;
            return;
        }
    slices.append({name, amount});
}

ZavoElevatedButton *statFrameButton(const char *objectName, const QString &label)
{
    auto *button = new ZavoElevatedButton(label);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setBackgroundColor(QColor::fromRgba(0xFF5E81A2));
    button->setForegroundColor(Qt::white);
    // Reached by Tab; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QString statLocalAmount(double value, int decimals)
{
    // Rounding comes first so that formatting does not decide the halves: at two decimals 0.125
    // becomes 0.13 and -0.125 becomes -0.13. The 'f' format keeps trailing zeros, so 1234.5 shows
    // as 1,234.50 in a US English locale.
    return QLocale().toString(roundHalfAwayFromZero(value, decimals), 'f', decimals);
}

} // namespace zavo

#include "moc_stat_report_parts.cpp"
