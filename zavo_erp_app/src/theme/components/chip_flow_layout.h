#pragma once

#include <QLayout>
#include <QList>

namespace zavo {

// Lays its widgets out left to right and wraps to a new line when the width
// runs out (chips under a tag field).
class ChipFlowLayout : public QLayout
{
public:
    explicit ChipFlowLayout(QWidget *parent = nullptr,
                            int horizontalSpacing = 8,
                            int verticalSpacing = 8);
    ~ChipFlowLayout() override;

    void setSpacings(int horizontal, int vertical);
    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int place(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_horizontal;
    int m_vertical;
};

} // namespace zavo
