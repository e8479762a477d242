#pragma once

// The grouped back-order list: a tree view of one card per customer over
// RemainderGroupModel, painted by RemainderGroupDelegate. It reports what
// the user asks (tick a customer or a line, open an order) and keeps the
// open or closed state of each card by its place in the list, as long as
// the list keeps a card there; a new card opens expanded.
//
// Keys: Up and Down (and Tab, Shift+Tab) move from a customer's header to
// its lines and on, skipping the headings; Space ticks the row's customer or
// line; Left and Right close and open a customer (Left on a line goes to its
// customer), Enter too; Enter on a line opens its order. Tab past the last
// row, or Shift+Tab before the first, leaves the list.
#include <QTreeView>

namespace zavo {

class RemainderGroupDelegate;
class RemainderGroupModel;

class RemainderGroupView : public QTreeView
{
    Q_OBJECT
public:
    explicit RemainderGroupView(RemainderGroupModel *model, QWidget *parent = nullptr);

    RemainderGroupModel *groupModel() const { return m_model; }
    RemainderGroupDelegate *groupDelegate() const { return m_delegate; }
    bool isGroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);

    // Where a user clicks, in viewport coordinates: a customer's tick box and
    // header, a line's row and its order reference.
    QRect groupCheckboxRect(int group) const;
    QRect groupHeaderRect(int group) const;
    QRect lineRect(int group, int line) const;
    QRect referenceRect(int group, int line) const;

signals:
    void groupToggled(int group);
    void lineToggled(int group, int line);
    void orderOpened(int group, int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applySizes();
    void spreadColumns();
    void restoreCards();
    void rememberCard(const QModelIndex &index, bool expanded);
    // The row the keyboard stops at next after or before `from`.
    QModelIndex stepFrom(const QModelIndex &from, bool next) const;
    QModelIndex firstRow() const;
    QModelIndex lastRow() const;
    void moveTo(const QModelIndex &row);
    void activate(const QModelIndex &row, const QPoint &pos);
    bool isOverReference(const QModelIndex &row, const QPoint &pos) const;
    void toggleCard(int group);

    RemainderGroupModel *m_model;
    RemainderGroupDelegate *m_delegate;
    QList<bool> m_expanded; // by the card's place in the list
    QPersistentModelIndex m_pressed;
    bool m_restoring = false;
};

} // namespace zavo
