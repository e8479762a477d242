#pragma once

#include <QWidget>

namespace zavo {

class DataListNavigation;
class DataListReorder;

// The drawings of a row drag above the table: the insertion line
// ("reorder-insertion-line"), the page-turn zones at the sides
// ("reorder-edge-left", "reorder-edge-right") and the label that follows the
// pointer ("reorder-ghost"). Shown only while a drag has started; never
// takes the pointer nor the focus.
class DataListReorderOverlay : public QWidget
{
    Q_OBJECT
public:
    DataListReorderOverlay(const DataListReorder &reorder,
                           const DataListNavigation &navigation,
                           QWidget *tableArea);

    // Re-reads the drag state and lays the drawings out.
    void refresh();

    // Text of the ghost label: the dragged position and, once a drop slot is
    // known and no page is loading, " → " and the target (both from 1).
    QString ghostText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const DataListReorder &m_reorder;
    const DataListNavigation &m_nav;
    QWidget *m_line;
    QWidget *m_leftZone;
    QWidget *m_rightZone;
    QWidget *m_ghost;
};

} // namespace zavo
