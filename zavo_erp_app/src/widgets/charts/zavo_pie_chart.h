#pragma once

// How a total splits into named parts: a donut beside a legend of every part
// with its amount, largest first. Parts under 1 % of the total are grouped
// into "Autre" until the user details them ("Détailler"; "Réduire" groups them
// again). The part under the pointer, on the donut or in the legend, is
// highlighted and its percentage and name written in the hole. A part's
// colour comes from its name, so a name has the same colour on every pie.
#include "models/common/zavo_pie_chart_data.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zavo {

class ChartTransition;

class ZavoPieChart : public QWidget
{
    Q_OBJECT
public:
    // The text of a legend row's value for an amount.
    using ValueBuilder = std::function<QString(double amount)>;

    // `size`: the donut's size when the space is unbounded; `ringRatio`: the
    // ring's thickness as a share of the radius.
    explicit ZavoPieChart(QList<ZavoPieChartData> data = {},
                          double size = 250,
                          ValueBuilder valueBuilder = {},
                          double ringRatio = 0.45,
                          QWidget *parent = nullptr);

    struct Slice
    {
        QString name;
        double amount = 0;
        double fraction = 0; // the share drawn, 0 to 1 (equal shares when all are 0)
        int merged = 0;      // how many parts "Autre" stands for; 0 for a part of its own

        bool operator==(const Slice &) const = default;
    };
    static constexpr double kSmallShare = 0.01;
    static constexpr double kHoleRatio = 0.4;
    static constexpr double kHighlightGrowth = 0.15;
    static QString otherName() { return QStringLiteral("Autre"); }

    // The parts as displayed: largest first, the small ones gathered in a
    // last "Autre" unless `expanded`; a placeholder part when there is none.
    static QList<Slice> slicesFor(const QList<ZavoPieChartData> &data, bool expanded);
    static QList<ZavoPieChartData> sortedByAmount(const QList<ZavoPieChartData> &data);
    static double totalOf(const QList<ZavoPieChartData> &data);
    static bool hasMergedItems(const QList<ZavoPieChartData> &sorted, double total);
    // "12.5%".
    static QString percentText(double fraction);
    static QColor colorFromName(const QString &name);
    // Whether a section carries its percentage inside: long enough an arc at 0.425 r.
    static bool showsInsideLabel(double amount, double total, double radius);
    // The full money form of an amount: "1 235 €".
    static QString formatAmountString(double amount);

    struct Layout
    {
        double legendWidth = 0;
        double diameter = 0;
    };
    // `gap`: sw(30), the room on each side of the donut.
    static Layout layoutFor(double width, double height, double size, double gap);

    void setData(QList<ZavoPieChartData> data);
    void setValueBuilder(ValueBuilder builder);
    void setRingRatio(double ringRatio);
    const QList<ZavoPieChartData> &data() const { return m_data; }
    const QList<Slice> &slices() const { return m_slices; }
    double total() const { return m_total; }
    bool isAllZero() const { return !(m_total != 0); }
    bool isPlaceholderShown() const { return m_data.isEmpty(); }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    std::optional<int> highlighted() const { return m_highlighted; }
    void setHighlighted(std::optional<int> index);
    // The two lines written in the hole; empty while nothing is highlighted.
    QStringList centreLabel() const;
    // Shown only when some parts are grouped.
    QPushButton *toggleButton() const { return m_toggle; }
    QWidget *donut() const { return m_donut; }
    // A point of the donut (in its own coordinates) inside the section of a
    // displayed part, halfway across its resting ring; null when it has none.
    QPointF sectionPoint(int index) const;
    QStringList legendValues() const;
    // The percentages written across the sections once they have swept in,
    // each with the box its text covers, in the donut's coordinates.
    struct InsideLabel
    {
        QString text;
        QRectF box;
    };
    QList<InsideLabel> insideLabels() const;
    // White, or near-black where white would not read on the section's
    // colour (with its own opacity) wherever the theme lays a chart.
    static QColor insideLabelInk(const QColor &section);
    double ringRatio() const { return m_ringRatio; }
    double size() const { return m_size; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void rebuildLegend();
    static int indexOfFocused(const QList<QWidget *> &rows);
    void keepKeysInLegend(int index);
    void restyleLegend();
    void restyleToggle();
    void placeChildren();

    QList<ZavoPieChartData> m_data;
    QList<Slice> m_slices;
    double m_total = 0;
    bool m_expanded = false;
    std::optional<int> m_highlighted;
    double m_size;
    ValueBuilder m_valueBuilder;
    double m_ringRatio;
    QWidget *m_donut = nullptr;
    QScrollArea *m_legendScroll = nullptr;
    QWidget *m_legend = nullptr;
    QVBoxLayout *m_legendRows = nullptr;
    QPushButton *m_toggle = nullptr;
    QList<QWidget *> m_rowWidgets;
    ChartTransition *m_transition;

    friend class PieDonut;
};

} // namespace zavo
