#pragma once

#include "models/statistic/stat_widget.h"
#include "notifier/stat/stat_dashboard_state.h"

#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zavo {

class StatDashboardNotifier;
class ZavoCard;
class ZavoChip;

// One widget of a dashboard grid: a title bar (kind, title, "P. préc." chip,
// download for tables, and in edit mode the drag handle, edit and remove),
// the content of its latest result, and in edit mode a resize handle at the
// bottom-right corner. The title bar and the handle drive the notifier's
// drag and resize gestures in edit mode only; there the card is also a stop
// of Tab that Ctrl+arrow moves one cell and Ctrl+Shift+arrow resizes.
class StatWidgetCard : public QWidget
{
    Q_OBJECT

public:
    using CellWidth = std::function<double()>;

    StatWidgetCard(StatDashboardNotifier *notifier, CellWidth cellWidth, QWidget *parent = nullptr);

    // Shows the widget with its state; the content is rebuilt only when one of them changed.
    void showWidget(const StatWidget &widget, const std::optional<WidgetDataState> &state, bool editMode);
    qint64 widgetId() const { return m_widget.id; }
    const StatWidget &widget() const { return m_widget; }
    QWidget *titleBar() const { return m_titleBar; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *downloadButton() const { return m_download; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *removeButton() const { return m_remove; }
    QWidget *resizeHandle() const { return m_resize; }
    ZavoChip *previousPeriodChip() const { return m_previous; }
    QWidget *content() const { return m_content; }
    // A card being dragged shows faded where it was.
    void setFaded(bool faded);
    bool isFaded() const { return m_faded; }

signals:
    void editRequested(const StatWidget &widget);
    void downloadRequested(const StatWidget &widget);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTitleBar();
    void applyTitleBar();
    void applyDownloadDimming();
    bool dragEvent(QEvent *event);
    bool resizeHandleEvent(QEvent *event);
    QPointF cellsToPixels(QPoint step) const;
    void moveOneCell(QPoint step);
    void resizeOneCell(QPoint step);

    StatDashboardNotifier *m_n;
    CellWidth m_cellWidth;
    StatWidget m_widget;
    std::optional<WidgetDataState> m_state;
    bool m_editMode = false;
    bool m_shown = false;
    bool m_faded = false;
    ZavoCard *m_card = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_titleBar = nullptr;
    QWidget *m_dragHandle = nullptr;
    QWidget *m_typeIcon = nullptr;
    QLabel *m_title = nullptr;
    ZavoChip *m_previous = nullptr;
    QToolButton *m_download = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_remove = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_resize = nullptr;
    std::optional<QPoint> m_pressAt;
};

} // namespace zavo
