#pragma once

// The value types a data list is built from: the request map it sends to its
// loader, the header cells of its table, the role data of every cell and row,
// and the wrapper of one loaded record. Pages, column helpers and the list
// itself all speak these types, so cells stay data painted by one delegate.
#include "styles/zavo_palette.h"
#include "theme/style_enums.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QFont;
class QPainter;
class QRect;
class QStyleOptionViewItem;
class QWidget;

namespace zavo {

// The whole query of a list ("_Page", "_Take", "search", "_SortBy", chip keys and
// the page's own keys). Shared, because the list adopts the very map object the
// page gives it and writes into it: the page sees the page number and search text.
using ZavoFilterMap = std::shared_ptr<QVariantMap>;

// A new request map holding the page size (a positive number, or -1 for every row).
inline ZavoFilterMap makeFilterMap(int take, QVariantMap extra = {})
{
    extra.insert(QStringLiteral("_Take"), take);
    return std::make_shared<QVariantMap>(std::move(extra));
}

// A coloured label drawn inside a cell (status, category...).
struct ZavoCellChip
{
    QString text;
    QColor color = QColor(Palette::kBrandButton);
    ZavoChipStyle style = ZavoChipStyle::tinted;
    std::optional<QColor> textColor{}; // default: chosen from the style and colour
    bool bold = true;

    bool operator==(const ZavoCellChip &) const = default;
};

// A small round marker in front of the cell text (state dot).
struct ZavoCellMarker
{
    QColor color;
    double diameter = 10; // logical pixels
    ZavoCircleFill fill = ZavoCircleFill::full;

    bool operator==(const ZavoCellMarker &) const = default;
};

// Role data of one cell. Everything optional but the text; a cell that needs a
// drawing of its own gives `paint`, which the delegate calls inside the cell rect.
struct ZavoDataCell
{
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QColor> foreground;
    std::optional<QColor> background;
    std::optional<ZavoCellChip> chip;
    std::optional<ZavoCellMarker> marker;
    QIcon icon; // drawn before the text when not null
    bool bold = false;
    bool italic = false;
    // A text of fixed words the list never cuts, as it never cuts a code.
    bool whole = false;
    QString tooltip;
    // A card shown by the pointer once it has rested on the cell for
    // `hoverDelayMs`; made afresh at each showing and gone when it leaves.
    std::function<QWidget *()> hoverCard;
    int hoverDelayMs = 250;
    QVariant payload; // free data for custom painters and tests
    // The cell is a button of its row: pressed by a click, and on the
    // highlighted row by Tab, which rings it, then Space or Enter.
    bool button = false;
    // Columns the cell covers, from its own to the right (a label over the
    // columns its sub-row uses for several fields).
    int columnSpan = 1;
    std::function<void(QPainter *, const QRect &, const QStyleOptionViewItem &)> paint;
    // With `paint`: the width its drawing needs to show whole, given the font
    // the list hands the painter. Without it the list cannot tell, and the
    // column keeps the share its page gave it.
    std::function<double(const QFont &)> paintedWidth;

    ZavoDataCell() = default;
    ZavoDataCell(QString m_text)
        : text(std::move(m_text))
    {}
    ZavoDataCell(const char *m_text)
        : text(QString::fromUtf8(m_text))
    {}
};

// Background and optional border of a row (a selectable line's highlight border).
struct ZavoRowDecoration
{
    std::optional<QColor> background;
    std::optional<QColor> borderColor;
    double borderWidth = 2; // logical pixels

    bool operator==(const ZavoRowDecoration &) const = default;
};

// One table row as the page builds it: its cells in column order, optionally
// its own colour (kept in every interaction state) or a decoration.
struct ZavoDataTableRow
{
    QList<ZavoDataCell> cells;
    std::optional<QColor> color = {};
    std::optional<ZavoRowDecoration> decoration = {};
    bool selected = false;
};

// What a row builder returns for one record: the main row and the rows shown
// under it when it is expanded (or always, with expand-all).
struct ZavoDataRow
{
    ZavoDataTableRow row;
    std::optional<QList<ZavoDataTableRow>> subRows;
};

// Relative width of a column without a fixed width.
enum class ZavoColumnSize { small, medium, large };

// Sort state shown by a sortable header: none, "ASC" or "DESC".
enum class ZavoSortState { none, ascending, descending };

// One header cell of the table.
struct ZavoDataColumn
{
    QString label;
    ZavoColumnSize size = ZavoColumnSize::medium;
    std::optional<double> fixedWidth = {};       // logical pixels, overrides size
    std::optional<Qt::Alignment> alignment = {}; // of the label inside the header cell
    std::optional<QString> sortKey = {};         // present: a click on the header calls onSort
    ZavoSortState sortState = ZavoSortState::none;
    std::function<void(const QString &sortKey)> onSort = {};
    bool numeric = false;
    QString tooltip = {};
};

// One loaded record of the list and the state of its checkbox.
template<class T>
struct SelectionItem
{
    T item;
    bool isSelected = false;
};

} // namespace zavo
