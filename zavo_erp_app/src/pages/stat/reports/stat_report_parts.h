#pragma once

// The bodies of the fixed report pages. Each part shows the kit's loader until
// the page has a report, then its content:
// - the ranking body: the list in a third of the width, and in the rest a
//   column chart over a row of two pies (framed and titled on request);
// - the sales body: the grouped list in two thirds, a pie in the upper half
//   of the last third.
#include "components/data_list/zavo_data_row.h"
#include "models/common/zavo_pie_chart_data.h"

#include <QList>
#include <QStackedWidget>
#include <QString>

class QLabel;

namespace zavo {

class NumericAxisChart;
class ZavoElevatedButton;
class ZavoPieChart;
class ZavoShadowContainer;

// The loader until `setReady(true)`, then the content; after a failed load,
// what failed in place of the loader, until the next load is ready.
class StatLoaderSwitch : public QStackedWidget
{
    Q_OBJECT
public:
    explicit StatLoaderSwitch(QWidget *content, QWidget *parent = nullptr);

    void setReady(bool ready);
    void showFailure(const QString &message);
    bool showsLoader() const { return currentIndex() == 0; }
    bool showsFailure() const { return currentIndex() == 2; }
    QWidget *content() const { return widget(1); }
    QLabel *failure() const { return m_failure; }

private:
    QLabel *m_failure = nullptr;
};

class StatRankingBody : public QWidget
{
    Q_OBJECT
public:
    StatRankingBody(QWidget *list, bool framedPies, QWidget *parent = nullptr);

    void setReady(bool ready);
    StatLoaderSwitch *listPart() const { return m_listPart; }
    StatLoaderSwitch *graphPart() const { return m_graphPart; }
    NumericAxisChart *chart() const { return m_chart; }
    ZavoPieChart *leftPie() const { return m_leftPie; }
    ZavoPieChart *rightPie() const { return m_rightPie; }
    // The framed panels of the pies; null when the pies are not framed.
    ZavoShadowContainer *leftPanel() const { return m_leftPanel; }
    ZavoShadowContainer *rightPanel() const { return m_rightPanel; }

private:
    StatLoaderSwitch *m_listPart = nullptr;
    StatLoaderSwitch *m_graphPart = nullptr;
    NumericAxisChart *m_chart = nullptr;
    ZavoPieChart *m_leftPie = nullptr;
    ZavoPieChart *m_rightPie = nullptr;
    ZavoShadowContainer *m_leftPanel = nullptr;
    ZavoShadowContainer *m_rightPanel = nullptr;
};

class StatSellsBody : public QWidget
{
    Q_OBJECT
public:
    explicit StatSellsBody(QWidget *list, QWidget *parent = nullptr);

    void setReady(bool ready);
    StatLoaderSwitch *listPart() const { return m_listPart; }
    StatLoaderSwitch *piePart() const { return m_piePart; }
    ZavoPieChart *pie() const { return m_pie; }

private:
    StatLoaderSwitch *m_listPart = nullptr;
    StatLoaderSwitch *m_piePart = nullptr;
    ZavoPieChart *m_pie = nullptr;
};

// A ranking cell: `lead` and " - " in bold, then `rest` in normal weight, cut
// with an ellipsis when the cell is too narrow. Its text is the whole line.
ZavoDataCell statLeadCell(const QString &lead, const QString &rest);

// Adds `amount` to the slice named `name`, appended at the end when there is none yet.
void addToSlice(QList<ZavoPieChartData> &slices, const QString &name, double amount);

// A button of a report frame's header line: filled with #5E81A2, white label,
// no keyboard focus.
ZavoElevatedButton *statFrameButton(const char *objectName, const QString &label = {});

// `value` with exactly `decimals` decimals in the interface locale (its grouping
// and decimal marks), halves away from zero.
QString statLocalAmount(double value, int decimals = 2);

} // namespace zavo
