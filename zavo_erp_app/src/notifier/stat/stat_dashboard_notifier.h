#pragma once

#include "models/statistic/stat_dashboard.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "notifier/stat/stat_dashboard_state.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

// Where a dragged widget would land: a column and a row of the grid.
struct StatGridCell
{
    qint64 column = 0;
    qint64 row = 0;
    bool operator==(const StatGridCell &) const = default;
};

// The state of one open user-built dashboard: its name, folder and period,
// its widgets with their places on the 8-column grid, the latest result of
// each widget's query, and the edit, drag, resize and saving state. Every
// change emits changed() once. Answers that arrive after dispose(), or after
// a newer request of the same widget, change nothing.
class StatDashboardNotifier : public QObject
{
    Q_OBJECT

public:
    static constexpr int kColumns = 8;
    static constexpr double kRowHeight = 120;
    static constexpr double kGap = 8;
    static constexpr double kRowPitch = kRowHeight + kGap;
    static constexpr qint64 kRawRowsLimit = 500;

    using Clock = std::function<QDateTime()>;

    explicit StatDashboardNotifier(std::optional<StatDashboard> dashboard = std::nullopt,
                                   std::optional<qint64> folderId = std::nullopt,
                                   std::optional<QString> initialName = std::nullopt,
                                   QList<StatWidget> initialWidgets = {},
                                   QObject *parent = nullptr);

    // The local time "now" is read from; the system clock by default.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    const std::optional<StatDashboard> &dashboard() const { return m_dashboard; }
    QString name() const { return m_name; }
    QString nameText() const { return m_nameText; } // the name field's text
    void setNameText(const QString &text) { m_nameText = text; }
    bool editingName() const { return m_editingName; }
    bool editMode() const { return m_editMode; }
    bool saving() const { return m_saving; }
    // The last save's answer was a refusal, or came without the dashboard.
    bool lastSaveRefused() const { return m_lastSaveRefused; }
    bool isDisposed() const { return m_disposed; }
    // A saved dashboard counts as read once its widgets came back: until then,
    // and after a failed read, the page offers no edit and a save sends
    // nothing, since it would write the widgets shown, none, over the stored ones.
    bool isRead() const { return m_read; }
    bool readFailed() const { return m_readFailed; }
    // Whether the layout, the widget set or the name changed since the last load or save.
    bool hasUnsavedChanges() const { return m_dirty; }
    StatPeriod period() const { return m_period; }
    StatPeriod defaultPeriod() const { return m_defaultPeriod; }
    std::optional<QDate> customStart() const { return m_customStart; }
    std::optional<QDate> customEnd() const { return m_customEnd; }
    std::optional<qint64> folderId() const { return m_folderId; }
    std::optional<qint64> dashboardId() const { return m_dashboardId; }
    QList<StatWidget> widgets() const { return m_widgets; }
    QHash<qint64, WidgetDataState> widgetStates() const { return m_states; }
    std::optional<StatWidget> widget(qint64 id) const;

    QFuture<void> loadDashboard(QWidget *context);
    void loadAllWidgets();
    QFuture<void> loadWidget(qint64 id);
    // Stores a result as an answer would (tests and benchmarks).
    void setWidgetState(qint64 id, WidgetDataState state) { storeState(id, std::move(state)); }
    StatDateRange dateRange() const;
    StatDateRange previousPeriodDateRange() const;

    void setPeriod(StatPeriod period);
    void setCustomRange(std::optional<QDate> start, std::optional<QDate> end);
    void resetPeriod();

    void addWidget(const StatWidget &widget);
    void editWidget(const StatWidget &widget);
    void removeWidget(qint64 id);
    bool hasOverlap(std::optional<qint64> excludeId, qint64 x, qint64 y, qint64 w, qint64 h) const;
    StatGridCell findFreeSlot(qint64 colSpan, qint64 rowSpan) const;

    // Naming, edit mode, saving and the server-made PDF.
    void setEditMode();
    void setEditingName();
    void commitName(const QString &text);
    QFuture<void> saveDashboard(QWidget *context);
    QFuture<void> exportToPdf(QWidget *context);
    // The dashboard as the next save sends it.
    StatDashboard dashboardToSave() const;

    // Drag and resize on the grid (pixels in, whole cells out).
    std::optional<qint64> dragWidgetId() const { return m_dragWidgetId; }
    QPointF dragOffset() const { return m_dragOffset; }
    std::optional<StatGridCell> dropTarget() const { return m_dropTarget; }
    // Whether the drop target takes the dragged widget.
    bool dropAllowed() const;
    std::optional<qint64> resizeWidgetId() const { return m_resizeWidgetId; }
    void onDragStart(qint64 id);
    void onDragUpdate(QPointF delta, double cellWidth);
    void onDragEnd();
    void onResizeStart(const StatWidget &widget);
    void onResizeUpdate(QPointF delta, double cellWidth);
    void onResizeEnd();
    static QRectF widgetPixelRect(const StatWidget &widget, double cellWidth);
    static double cellWidthFor(double availableWidth) { return (availableWidth - 7 * kGap) / kColumns; }
    // Rows the grid shows: below the lowest widget, 2 spare rows in edit mode.
    int gridRows() const;

    void dispose();

signals:
    void changed();

private:
    void notify() { emit changed(); }
    void storeState(qint64 id, WidgetDataState state);
    int indexOf(qint64 id) const;
    QDateTime now() const;
    void applyLoadedDashboard(const StatDashboard &loaded);
    QFuture<void> runRawQuery(const StatWidget &widget, const StatDateRange &range, quint64 serial);
    QFuture<void> runMultiQuery(const StatWidget &widget, const StatDateRange &range, quint64 serial);
    QFuture<void> runSingleQuery(const StatWidget &widget, const StatDateRange &range, quint64 serial);
    bool isCurrent(qint64 id, quint64 serial) const;
    void afterSave(const ZavoResponseDTO<StatDashboard> &reply,
                   bool creation,
                   quint64 sentEdits,
                   QWidget *context);
    // Every edit of the layout, the widgets or the name counts, so that a
    // save's answer knows what was edited while it ran.
    void markEdited()
    {
        m_dirty = true;
        ++m_edits;
    }

    std::optional<StatDashboard> m_dashboard;
    bool m_disposed = false;
    QString m_nameText;
    QString m_name;
    bool m_editingName = false;
    bool m_editMode = false;
    StatPeriod m_period = StatPeriod::month;
    StatPeriod m_defaultPeriod = StatPeriod::month;
    std::optional<QDate> m_customStart;
    std::optional<QDate> m_customEnd;
    QList<StatWidget> m_widgets;
    QHash<qint64, WidgetDataState> m_states;
    QHash<qint64, quint64> m_requestSerials;
    quint64 m_nextSerial = 0;
    std::optional<qint64> m_folderId;
    std::optional<qint64> m_dashboardId;
    std::optional<qint64> m_dragWidgetId;
    QPointF m_dragOffset;
    std::optional<StatGridCell> m_dropTarget;
    std::optional<qint64> m_resizeWidgetId;
    qint64 m_resizeStartColSpan = 1;
    qint64 m_resizeStartRowSpan = 1;
    QPointF m_resizeOffset;
    bool m_saving = false;
    bool m_lastSaveRefused = false;
    bool m_dirty = false;
    quint64 m_edits = 0;
    bool m_read = true;
    bool m_readFailed = false;
    Clock m_clock;
};

} // namespace zavo
