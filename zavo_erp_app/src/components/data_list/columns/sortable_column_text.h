#pragma once

#include "components/data_list/zavo_data_row.h"
#include "helpers/utils.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace zavo {

// A sortable header as a widget, for tables that lay out header widgets: the
// label, a gap and the sort icon of the key's entry in the shared sort map.
// A click cycles the key through none, "ASC", "DESC" and calls onSort.
class SortableColumnText : public QWidget
{
    Q_OBJECT
public:
    SortableColumnText(const QString &label,
                       const QString &sortKey,
                       std::shared_ptr<SortMap> sortBy,
                       std::function<void(const QString &)> onSort,
                       QWidget *parent = nullptr);

    QString label() const { return m_label; }
    // Read from the map each time, so a sort made elsewhere shows at once.
    ZavoSortState sortState() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The arrow of a sort state (up, down, or a dash for none) inside `area`.
    static void paintSortIcon(QPainter *painter,
                              const QRectF &area,
                              ZavoSortState state,
                              const QColor &color);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double iconSize() const;
    double gap() const;

    QString m_label;
    QString m_sortKey;
    std::shared_ptr<SortMap> m_sortBy;
    std::function<void(const QString &)> m_onSort;
};

} // namespace zavo
