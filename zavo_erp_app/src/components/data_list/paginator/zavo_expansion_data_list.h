#pragma once

// A read-only list of records in which every row opens on a detail body shown
// under it, with a header of weighted columns. The page hands it the records
// and the builders; it loads nothing. Row cells are role data painted by the
// row itself; only an open row's body is a widget of the page.
#include "components/data_list/zavo_data_row.h"
#include "theme/components/zavo_elevated_button.h" // BorderSide
#include "styles/zavo_palette.h"

#include <QColor>
#include <QFont>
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
    int flex = 1; // share of the row width
    std::optional<Qt::Alignment> textAlign; // none: start
};

struct ZavoExpansionCell
{
    ZavoDataCell cell;
    int span = 1; // header columns covered
    std::optional<Qt::Alignment> alignment; // none: centre-left
};

struct ZavoExpansionStyle
{
    std::optional<QColor> headerColor; // none: Palette::kGrey300
    std::optional<QFont> headerFont;   // none: 14 (sf), bold
    std::optional<QColor> rowColor;    // none: transparent
    std::optional<QColor> expandedRowColor; // none: rowColor
    std::optional<QColor> expandedBackgroundColor;
    bool showHeader = true;
    QMargins headerPadding;
    QMargins cellPadding;
    std::optional<BorderSide> border; // around the header and every row
    double trailingPadding = 0;       // right padding after a row's arrow when above 0
};

class ZavoExpansionRow;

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
    const QList<ZavoExpansionColumn> &columns() const { return columns_; }
    void setStyle(const ZavoExpansionStyle &style);
    const ZavoExpansionStyle &style() const { return style_; }
    // Shown alone when there is no row; the list takes ownership.
    void setEmptyPlaceholder(QWidget *placeholder);

    int rowCount() const { return rows_.size(); }
    bool isExpanded(int index) const { return expanded_.contains(index); }
    QSet<int> expandedIndexes() const { return expanded_; }
    // As a click on the row: opens or closes it, then reports the change.
    void setExpanded(int index, bool expanded);

    QWidget *headerWidget() const;
    ZavoExpansionRow *rowWidget(int index) const;
    QScrollArea *scrollArea() const { return scroll_; }
    QWidget *placeholder() const { return placeholder_; }

    // Flex of each cell: the sum of the flex of the next `span` columns from
    // the running column index, stopping at the last column.
    static QList<int> cellFlexes(const QList<ZavoExpansionColumn> &columns, const QList<ZavoExpansionCell> &cells);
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
    void showEmptyOrRows();

    QList<ZavoExpansionColumn> columns_;
    ZavoExpansionStyle style_;
    QSet<int> expanded_;
    CellsBuilder cells_;
    BodyBuilder body_;
    QStackedLayout *stack_ = nullptr;
    QWidget *content_ = nullptr;
    QWidget *header_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QVBoxLayout *rowsLayout_ = nullptr;
    QWidget *placeholder_ = nullptr;
    QList<ZavoExpansionRow *> rows_;
};

template <class T> class ZavoExpansionDataList : public ZavoExpansionDataListBase
{
public:
    using RowBuilder = std::function<QList<ZavoExpansionCell>(QWidget *context, const T &record, int index,
                                                              bool expanded)>;
    // The body under an open row, made with `parent` as its parent.
    using ExpandedBuilder = std::function<QWidget *(QWidget *parent, const T &record, int index)>;

    ZavoExpansionDataList(QList<ZavoExpansionColumn> columns, RowBuilder rowBuilder, ExpandedBuilder expandedBuilder,
                          QWidget *parent = nullptr)
        : ZavoExpansionDataListBase(parent), rowBuilder_(std::move(rowBuilder)),
          expandedBuilder_(std::move(expandedBuilder))
    {
        setColumns(std::move(columns));
        setItems({});
    }

    // The page passes new records when its data change; open rows stay open by index.
    void setItems(QList<T> items)
    {
        items_ = std::move(items);
        rebuildRows(
            int(items_.size()),
            [this](int index, bool open) { return rowBuilder_ ? rowBuilder_(this, items_[index], index, open) : QList<ZavoExpansionCell>(); },
            [this](QWidget *parent, int index) { return expandedBuilder_ ? expandedBuilder_(parent, items_[index], index) : nullptr; });
    }
    const QList<T> &items() const { return items_; }

private:
    QList<T> items_;
    RowBuilder rowBuilder_;
    ExpandedBuilder expandedBuilder_;
};

} // namespace zavo
