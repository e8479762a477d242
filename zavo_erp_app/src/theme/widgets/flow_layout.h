/*
 * A wrapping layout whose height depends on its width: Qt asks heightForWidth() for the height,
 * then setGeometry() places the items by the same arithmetic.
 */
#pragma once

#include <QLayout>
#include <QList>

namespace zavo {

// Items left to right, wrapping onto new lines when the width runs out.
class FlowLayout : public QLayout
{
public:
    FlowLayout(QWidget *parent, int horizontalGap, int verticalGap);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, which is how Qt's walks over a layout find the
    // end.
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run: the height of 0 does not matter, as arrange() never reads it.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Returns the height needed, margins included; items are moved only when `apply` is true.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_hGap;
    int m_vGap;
};

} // namespace zavo
