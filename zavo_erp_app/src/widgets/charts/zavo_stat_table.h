#pragma once

// Labelled statistics as a compact table. With one value per row: "Libellé"
// and "Valeur" columns that sort on a tap of their header (largest values
// first at the start), and each row's share of the total as a small bar and a
// percentage. With several value columns: one column per measure, always by
// the first measure, largest first. Focused by Tab, Left sorts as a tap on
// the label's header, Right as one on the value's; the arrows Up and Down scroll.
#include <QAbstractScrollArea>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zavo {

struct ZavoStatTableRow
{
    QString label;
    QList<double> values;

    double value() const { return values.isEmpty() ? 0.0 : values.first(); }
    double valueAt(qsizetype column) const { return column < values.size() ? values[column] : 0.0; }
    bool operator==(const ZavoStatTableRow &) const = default;
};

class ZavoStatTable : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class SortColumn { label, value };
    struct Sort
    {
        SortColumn column = SortColumn::value;
        bool ascending = false;
        bool operator==(const Sort &) const = default;
    };

    explicit ZavoStatTable(QList<ZavoStatTableRow> rows = {},
                           std::optional<QStringList> columnLabels = std::nullopt,
                           std::optional<QList<bool>> columnIsMoney = std::nullopt,
                           std::optional<QList<bool>> columnIsPercent = std::nullopt,
                           bool isMoney = false,
                           bool isPercent = false,
                           QWidget *parent = nullptr);

    void setRows(QList<ZavoStatTableRow> rows);
    void setColumns(std::optional<QStringList> labels,
                    std::optional<QList<bool>> isMoney,
                    std::optional<QList<bool>> isPercent);
    void setValueKind(bool isMoney, bool isPercent);
    // What a row's label cell shows of its label, the label itself by
    // default; the rows still sort by their labels.
    void setLabelText(std::function<QString(const QString &label)> text);

    bool isMultiColumn() const { return isMultiColumn(m_columnLabels); }
    Sort sort() const { return m_sort; }
    // What a tap on the header of `column` does.
    void tapHeader(SortColumn column);
    // The rows in the order shown.
    const QList<ZavoStatTableRow> &shownRows() const { return m_shown; }
    // The header titles as written (upper case, with the sort arrow).
    QStringList headerTexts() const;
    // The texts of the cells of shown row `row`, left to right.
    QStringList cellTexts(int row) const;
    QRect headerCellRect(SortColumn column) const;
    int rowHeight() const;

    // The rules of the table, as pure functions.
    static bool isMultiColumn(const std::optional<QStringList> &labels);
    static Sort afterTap(Sort sort, SortColumn tapped);
    static QList<ZavoStatTableRow> sortedRows(const QList<ZavoStatTableRow> &rows, Sort sort);
    static QList<ZavoStatTableRow> byFirstValueDescending(const QList<ZavoStatTableRow> &rows);
    static double totalOf(const QList<ZavoStatTableRow> &rows);
    static double shareOf(double value, double total);
    static QString shareText(double share);
    static bool flagAt(const std::optional<QList<bool>> &flags, qsizetype column);
    static bool isTinted(int position) { return position % 2 == 1; }
    static QString labelHeader(Sort sort);
    static QString valueHeader(Sort sort);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    int headerHeight() const;
    QList<QRect> cellRects(int top, int height) const;
    void paintHeader(QPainter &painter) const;
    void paintRow(QPainter &painter, int position, int top) const;

    QList<ZavoStatTableRow> m_rows;
    QList<ZavoStatTableRow> m_shown;
    std::optional<QStringList> m_columnLabels;
    std::optional<QList<bool>> m_columnIsMoney;
    std::optional<QList<bool>> m_columnIsPercent;
    bool m_isMoney;
    bool m_isPercent;
    std::function<QString(const QString &label)> m_labelText;
    double m_total = 0;
    Sort m_sort;
};

} // namespace zavo
