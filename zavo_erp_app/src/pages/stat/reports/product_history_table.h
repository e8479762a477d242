#pragma once

// The painted parts of the product history pages: the header row of the
// grouped table, a group's row cells, an open group's lines and the key-figure
// cards. The table's ten columns share one grid of weights, and every row
// ends with the blank where the list draws its expand arrow.
#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "pages/stat/reports/product_history_rules.h"
#include "theme/icons/kit_icons.h"

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace zavo {

// The ten column weights: 30, 11, 11, 15, 5, 7, 7, 8, 8, 10.
QList<ZavoExpansionColumn> historyColumns();
// The blank ending the header and line rows: 48 width units.
int historyEndBlank(const QWidget *context);
ZavoExpansionStyle historyListStyle(const QWidget *context);

// Where a group row's title puts its parts in `cell`: the code, then the
// designation, then the complement badge after it (empty without complement).
struct HistoryTitleParts
{
    QFont codeFont, labelFont;
    QRect codeRect, labelRect, badgeRect;
    QString shownLabel;
};
HistoryTitleParts historyTitleParts(const QFont &base,
                                    const QRect &cell,
                                    const QString &code,
                                    const QString &label,
                                    const QString &complement);
// The least width a badge keeps beside a designation cut to make room for it.
int historyBadgeLeast(const QFont &base);

// The eight cells of a group row over the ten columns.
QList<ZavoExpansionCell> historyGroupCells(const HistoryGroup &group, const QString &countText);

// The texts of one line row, column by column; column 4 names the product in
// partner mode and the partner in product mode.
QStringList historyLineTexts(const HistoryLine &line, bool partnerMode, bool french);

// The body of an open group: its heading, then one painted row per line.
class HistoryGroupBody : public QWidget
{
    Q_OBJECT
public:
    HistoryGroupBody(const HistoryGroup &group, bool partnerMode, QWidget *parent = nullptr);

    int lineCount() const { return int(m_rows.size()); }
    QStringList lineTexts(int line) const { return m_rows.value(line); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_code;
    QString m_label;
    QList<QStringList> m_rows;
};

// The header line of the table: ten small upper-cased muted labels.
class HistoryHeaderRow : public QWidget
{
    Q_OBJECT
public:
    explicit HistoryHeaderRow(QWidget *parent = nullptr);

    void setLabels(const QStringList &labels);
    const QStringList &labels() const { return m_labels; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_labels;
};

// One key figure: the label upper-cased in the card's colour with its icon,
// the value under it in large bold text.
class HistoryKpiCard : public QWidget
{
    Q_OBJECT
public:
    HistoryKpiCard(QColor colour, KitIcon icon, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setValue(const QString &value);
    const QString &label() const { return m_label; }
    const QString &value() const { return m_value; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    KitIcon m_icon;
    QString m_label;
    QString m_value;
};

} // namespace zavo
