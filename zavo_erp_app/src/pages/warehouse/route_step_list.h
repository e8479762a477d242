#pragma once

// A column of rows that the user puts in order by dragging a row's handle
// (press, move, release; no QDrag, so no nested event loop). The list moves
// nothing itself: it reports the row's index and the slot it was dropped in,
// counted in the list before the row is taken out (0 to the row count).
#include <QFrame>
#include <QList>

#include <optional>

class QVBoxLayout;

namespace zavo {

// One row: a tap anywhere but on its buttons and handle reports `tapped`, and
// so do Space and Enter on the row, a stop of Tab before its buttons.
class RouteStepRow : public QFrame
{
    Q_OBJECT
public:
    explicit RouteStepRow(QWidget *parent = nullptr);

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class RouteStepList : public QWidget
{
    Q_OBJECT
public:
    explicit RouteStepList(QWidget *parent = nullptr);

    // Replaces the rows; `handles[i]` is the drag handle inside `rows[i]`.
    void setRows(const QList<RouteStepRow *> &rows, const QList<QWidget *> &handles);
    int count() const { return int(m_rows.size()); }
    RouteStepRow *row(int index) const { return m_rows.value(index); }
    QWidget *handle(int index) const { return m_handles.value(index); }
    // The slot a height of the list falls in: before the first row whose
    // middle lies below it, else after the last row.
    int slotAt(int y) const;
    bool isDragging() const { return m_from.has_value(); }

signals:
    void moved(int from, int dropSlot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showIndicator(int slot);

    QVBoxLayout *m_layout = nullptr;
    QList<RouteStepRow *> m_rows;
    QList<QWidget *> m_handles;
    QFrame *m_indicator = nullptr;
    std::optional<int> m_from;
};

} // namespace zavo
