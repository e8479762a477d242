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
    ZavoExpansionRow(ZavoExpansionDataListBase *list, int index, QList<ZavoExpansionCell> cells, bool open);

    ZavoExpansionDataListBase *list() const { return list_; }
    int index() const { return index_; }
    bool isOpen() const { return open_; }
    const QList<ZavoExpansionCell> &cells() const { return cells_; }
    QWidget *titleWidget() const { return title_; }
    QWidget *body() const { return body_; }
    // The colour the row is going to (the animation may still be on its way).
    QColor targetBackground() const;
    QColor currentBackground() const { return current_; }
    // The cell rectangles of the title line, in title coordinates.
    QList<QRect> cellRects() const;

    void setOpen(bool open, QList<ZavoExpansionCell> cells);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeBody();
    void animateTo(const QColor &target);

    ZavoExpansionDataListBase *list_;
    int index_;
    QList<ZavoExpansionCell> cells_;
    bool open_;
    QVBoxLayout *layout_ = nullptr;
    QWidget *title_ = nullptr;
    QPointer<QWidget> body_;
    QColor current_;
    QVariantAnimation *animation_ = nullptr;
};

} // namespace zavo
