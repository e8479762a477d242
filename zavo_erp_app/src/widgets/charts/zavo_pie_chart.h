#pragma once

// A pie chart with its legend, largest slice first. Slices under 1 % of the
// total are gathered into "Autre" until the user details them ("Détailler";
// "Réduire" gathers them again). Nothing to share out shows "Aucune donnée".
#include "models/common/zavo_pie_chart_data.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace zavo {

class ZavoPieChart : public QWidget
{
    Q_OBJECT
public:
    // `size`: the pie's diameter in pixels.
    explicit ZavoPieChart(QList<ZavoPieChartData> data = {},
                          double size = 180,
                          QWidget *parent = nullptr);

    struct Slice
    {
        QString name;
        double amount = 0;
        double fraction = 0; // of the total, 0 to 1
        int merged = 0;      // how many small slices "Autre" stands for; 0 for a slice of its own

        bool operator==(const Slice &) const = default;
    };
    // The slices as shown, largest first, "Autre" last. Only positive amounts
    // have a share; nothing is shown when their total is not positive.
    static QList<Slice> slicesFor(const QList<ZavoPieChartData> &data, bool expanded);
    static constexpr double kSmallShare = 0.01;

    void setData(QList<ZavoPieChartData> data);
    const QList<ZavoPieChartData> &data() const { return m_data; }
    const QList<Slice> &slices() const { return m_slices; }
    bool isEmptyShown() const;
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // Shown only when small slices exist.
    QPushButton *toggleButton() const { return m_toggle; }
    QLabel *emptyLabel() const { return m_empty; }
    static QColor sliceColour(int index);

private:
    void rebuild();

    QList<ZavoPieChartData> m_data;
    QList<Slice> m_slices;
    bool m_expanded = false;
    double m_size;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_canvas = nullptr;
    QWidget *m_legend = nullptr;
    QVBoxLayout *m_legendRows = nullptr;
    QPushButton *m_toggle = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace zavo
