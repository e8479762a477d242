#pragma once

#include <QCache>
#include <QHash>

#include <array>
#include <optional>

// The one painter of every data-list cell: row colours and decoration, the
// technical cells (drag handle, checkbox, "+"/"-", actions button) and the
// page's cells (text, chip, marker, icon, colours, or the cell's own painter).
#include "components/data_list/zavo_data_row.h"

#include <QStyledItemDelegate>

namespace zavo {

class ZavoDataListModel;

// The advance of each character of a face taken alone, for width guesses.
struct CharAdvances
{
    // A sum that takes it is below 0: the text holds a character that may be
    // shown otherwise than as itself (see visibleText).
    static constexpr float kMayShowOtherwise = -1e30f;

    std::array<float, 256> latin1{};
    float other = 0; // any character beyond Latin-1: at least the widest above
    // The same, kMayShowOtherwise for what is not printable Latin-1 and, at
    // 256, for any character beyond Latin-1.
    std::array<float, 257> plainLatin1{};
};

class ZavoDataListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ZavoDataListDelegate(QObject *parent = nullptr);

    struct Metrics
    {
        int margin = 12;        // table horizontal margin, inside the first and last column
        int cellPadding = 8;    // each side of a cell's content
        double handleIcon = 18; // drag-indicator size
        double checkboxSide = 18;
        double chipHeight = 24;
        double fontPixels = 13;
        bool verticalBorders = false;
        bool dark = false;
    };
    void setMetrics(const Metrics &metrics);
    const Metrics &metrics() const { return m_metrics; }

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The content rect of a cell: the cell rect less the padding and, in the
    // first and last column, the table margin.
    QRect contentRect(const QRect &cellRect, int column, int columnCount) const;
    // The width the content of a text, chip, icon or marker cell needs to show
    // whole; nothing for a cell painted by its page, whose need is unknown.
    std::optional<double> naturalContentWidth(const ZavoDataCell &cell) const;
    // A guess of what naturalContentWidth gives, from the advances of the
    // characters taken one by one, without shaping the text: cheap enough
    // for every cell, close enough to pick the few cells worth measuring.
    double estimatedContentWidth(const ZavoDataCell &cell) const;
    // The texts naturalContentWidth has shaped since the delegate was made.
    int textMeasurements() const { return m_measurements; }
    // The cell and chip texts elided to their width since the delegate was
    // made: a text painted again at the same width is not measured again.
    int elisions() const { return m_elisions; }
    // The characters those measurements and elisions shaped: a text of
    // megabytes is shaped as its first kLongestShownText characters, all a
    // line of a cell can show.
    qint64 measuredCharacters() const { return m_measuredCharacters; }
    // The actions button inside an actions cell.
    QRect actionsButtonRect(const QRect &cellRect, int column, int columnCount) const;

    static void paintCheckbox(
        QPainter *painter, const QRectF &box, bool checked, bool enabled, bool dark);
    // The same with a third state, a dash in the filled box.
    static void paintCheckbox(
        QPainter *painter, const QRectF &box, Qt::CheckState state, bool enabled, bool dark);
    // The ring around the button cell the keys are on (the model's ring
    // column of the highlighted row), drawn while the table has the keys.
    static bool holdsButtonRing(const ZavoDataListModel &model,
                                int r,
                                int c,
                                const QStyleOptionViewItem &option);
    static void paintButtonRing(QPainter *painter, const QRect &cellRect);
    static void paintDragHandle(QPainter *painter, const QRectF &area, double side, QColor colour);
    // The faint shade of `colour` the arrows of an unsorted direction take.
    static QColor faintSortArrow(const QColor &colour);
    // A pair of arrows, faint in `colour`; the one of the sorted direction
    // solid in `sortedColour`.
    static void paintSortIcon(QPainter *painter,
                              const QRectF &area,
                              ZavoSortState state,
                              QColor colour,
                              QColor sortedColour);

    // A page cell's text, chip, marker and icon (or its own painter) inside
    // `content`, the text in the option's Text colour: for views of another
    // shape that draw their cells as the lists do. A tinted chip's text reads
    // on its veil over `rowFill` when the row is filled with an opaque colour.
    void paintPageCell(QPainter *painter,
                       const QRect &content,
                       const ZavoDataCell &cell,
                       const QStyleOptionViewItem &option,
                       const QColor &rowFill = QColor()) const;

private:
    // `ink` in the nearest shade that reads on what the row is filled with.
    QColor inkOn(const QColor &ink, const QColor &fill) const;
    // What a cell's text, chip, icon and marker take besides the text itself.
    double decorationWidth(const ZavoDataCell &cell) const;
    const QFont &fontOf(const ZavoDataCell &cell) const;
    const CharAdvances &advancesOf(const ZavoDataCell &cell) const;
    // QFontMetricsF(font).elidedText(text, Qt::ElideRight, width), kept per
    // face until the metrics change.
    QString elidedText(const QFont &font, int face, const QString &text, double width) const;
    struct ElisionKey
    {
        int face = 0;
        double width = 0;
        QString text;
        bool operator==(const ElisionKey &) const = default;
    };
    friend size_t qHash(const ElisionKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.face, key.width, key.text);
    }
    Metrics m_metrics;
    // Inks worked out once per ink, fill and theme: rows repaint often.
    mutable QHash<QPair<QRgb, QRgb>, QRgb> m_inks;
    // Fonts made once per metrics change, not per painted cell.
    QFont m_text, m_bold, m_chip, m_chipBold, m_expand;
    // The cells' four text faces (bold, italic) and the chips' two.
    QFont m_italic, m_boldItalic;
    mutable std::array<std::optional<CharAdvances>, 6> m_advances;
    mutable int m_measurements = 0;
    mutable QCache<ElisionKey, QString> m_elided{4000};
    mutable int m_elisions = 0;
    mutable qint64 m_measuredCharacters = 0;
};

} // namespace zavo
