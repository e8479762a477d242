#pragma once

#include "components/data_list/paginator/zavo_expansion_data_list.h"

#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class QVBoxLayout;

namespace zavo {

// One row of an expansion list: the painted cell line with its open/close
// arrow, and the detail body under it while open.
class ZavoExpansionRow : public QWidget
{
public:
    ZavoExpansionRow(ZavoExpansionDataListBase *list,
                     int index,
                     QList<ZavoExpansionCell> cells,
                     bool open);

    ZavoExpansionDataListBase *list() const { return m_list; }
    int index() const { return m_index; }
    bool isOpen() const { return m_open; }
    const QList<ZavoExpansionCell> &cells() const { return m_cells; }
    QWidget *titleWidget() const { return m_title; }
    QWidget *body() const { return m_body; }
    // The colour the row is going to (the animation may still be on its way).
    QColor targetBackground() const;
    QColor currentBackground() const { return m_current; }
    // The cell rectangles of the title line, in title coordinates.
    QList<QRect> cellRects() const;

    void setOpen(bool open, QList<ZavoExpansionCell> cells);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeBody();
    void animateTo(const QColor &target);

    ZavoExpansionDataListBase *m_list;
    int m_index;
    QList<ZavoExpansionCell> m_cells;
    bool m_open;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_title = nullptr;
    QPointer<QWidget> m_body;
    QColor m_current;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace zavo
