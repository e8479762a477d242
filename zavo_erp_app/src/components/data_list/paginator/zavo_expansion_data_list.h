#pragma once

// A read-only list of records in which every row opens on a detail body shown
// under it, with a header of weighted columns. The page hands it the records
// and the builders; it loads nothing. Row cells are role data: closed rows are
// painted by the list, only where they are in sight, so a list of ten thousand
// records costs what its visible rows cost. A row becomes a widget of its own
// once it is opened (its body is a widget of the page) or asked for.
#include "components/data_list/zavo_data_row.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h" // BorderSide

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace zavo {

struct ZavoExpansionColumn
{
    QString label;
    int flex = 1;                             // share of the row width
    std::optional<Qt::Alignment> textAlign{}; // none: start
};

struct ZavoExpansionCell
{
    ZavoDataCell cell;
    int span = 1;                             // header columns covered
    std::optional<Qt::Alignment> alignment{}; // none: centre-left
};

struct ZavoExpansionStyle
{
    std::optional<QColor> headerColor;      // none: Palette::kGrey300
    std::optional<QFont> headerFont;        // none: 14 (sf), bold
    std::optional<QColor> headerTextColor;  // none: black
    std::optional<QColor> rowColor;         // none: transparent
    std::optional<QColor> expandedRowColor; // none: rowColor
    std::optional<QColor> expandedBackgroundColor;
    bool showHeader = true;
    QMargins headerPadding;
    QMargins cellPadding;
    std::optional<BorderSide> border; // around the header and every row
    double trailingPadding = 0;       // right padding after a row's arrow when above 0
};

class ZavoExpansionRow;
class ZavoExpansionCanvas;

// The non-template core: rows are known by index; the typed list below gives
// the builders their records.
class ZavoExpansionDataListBase : public QWidget
{
    Q_OBJECT
public:
    using CellsBuilder = std::function<QList<ZavoExpansionCell>(int index, bool expanded)>;
    using BodyBuilder = std::function<QWidget *(QWidget *parent, int index)>;

    explicit ZavoExpansionDataListBase(QWidget *parent = nullptr);

    void setColumns(QList<ZavoExpansionColumn> columns);
    const QList<ZavoExpansionColumn> &columns() const { return m_columns; }
    void setStyle(const ZavoExpansionStyle &style);
    const ZavoExpansionStyle &style() const { return m_style; }
    // Shown alone when there is no row; the list takes ownership.
    void setEmptyPlaceholder(QWidget *placeholder);

    int rowCount() const { return m_count; }
    bool isExpanded(int index) const { return m_expanded.contains(index); }
    QSet<int> expandedIndexes() const { return m_expanded; }
    // As a click on the row: opens or closes it, then reports the change.
    void setExpanded(int index, bool expanded);

    QWidget *headerWidget() const;
    // The row's own widget, made on first asking; it stays until new records come.
    ZavoExpansionRow *rowWidget(int index);
    // Rows that are widgets of their own (open or asked for); the others are painted.
    int rowWidgetCount() const { return int(m_rowWidgets.size()); }
    // The row under a point of the scrolled rows area, or -1.
    int rowAt(int y) const;
    // The top of the row in the scrolled rows area.
    int rowTop(int index) const;
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *placeholder() const { return m_placeholder; }

    // Flex of each cell: the sum of the flex of the next `span` columns from
    // the running column index, stopping at the last column.
    static QList<int> cellFlexes(const QList<ZavoExpansionColumn> &columns,
                                 const QList<ZavoExpansionCell> &cells);
    // The default header colour (grey 300).
    static constexpr QRgb kHeaderColor = Palette::kGrey300;

signals:
    // A row opened or closed; the typed list's items() gives its record.
    void expansionChanged(int index, bool expanded);

protected:
    // Rebuilds every row for `count` records; the open set is kept by index.
    void rebuildRows(int count, CellsBuilder cells, BodyBuilder body);

private:
    friend class ZavoExpansionRow;
    friend class ZavoExpansionCanvas;
    void showEmptyOrRows();
    // Places the row widgets and sizes the rows area from the rows' heights.
    void relayoutRows();
    void scheduleRelayout();
    int closedRowHeight() const;
    QList<ZavoExpansionCell> cellsOf(int index) const;

    QList<ZavoExpansionColumn> m_columns;
    ZavoExpansionStyle m_style;
    QSet<int> m_expanded;
    CellsBuilder m_cells;
    BodyBuilder m_body;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_header = nullptr;
    QScrollArea *m_scroll = nullptr;
    ZavoExpansionCanvas *m_canvas = nullptr;
    QWidget *m_placeholder = nullptr;
    int m_count = 0;
    QHash<int, ZavoExpansionRow *> m_rowWidgets;
    // m_tops[i] is the top of row i; m_tops[m_count] the height of all rows.
    QList<int> m_tops;
    bool m_relayoutPending = false;
};

template<class T>
class ZavoExpansionDataList : public ZavoExpansionDataListBase
{
public:
    using RowBuilder = std::function<
        QList<ZavoExpansionCell>(QWidget *context, const T &record, int index, bool expanded)>;
    // The body under an open row, made with `parent` as its parent.
    using ExpandedBuilder = std::function<QWidget *(QWidget *parent, const T &record, int index)>;

    ZavoExpansionDataList(QList<ZavoExpansionColumn> columns,
                          RowBuilder rowBuilder,
                          ExpandedBuilder expandedBuilder,
                          QWidget *parent = nullptr)
        : ZavoExpansionDataListBase(parent)
        , m_rowBuilder(std::move(rowBuilder))
        , m_expandedBuilder(std::move(expandedBuilder))
    {
        setColumns(std::move(columns));
        setItems({});
    }

    // The page passes new records when its data change; open rows stay open by index.
    void setItems(QList<T> items)
    {
        m_items = std::move(items);
        rebuildRows(
            int(m_items.size()),
            [this](int index, bool open) {
                return m_rowBuilder ? m_rowBuilder(this, m_items[index], index, open)
                                    : QList<ZavoExpansionCell>();
            },
            [this](QWidget *parent, int index) {
                return m_expandedBuilder ? m_expandedBuilder(parent, m_items[index], index)
                                         : nullptr;
            });
    }
    const QList<T> &items() const { return m_items; }

private:
    QList<T> m_items;
    RowBuilder m_rowBuilder;
    ExpandedBuilder m_expandedBuilder;
};

} // namespace zavo
