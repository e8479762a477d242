// Naming, saving, the server-made PDF and the grid gestures of an open dashboard.
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "models/statistic/stat_helpers.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "services/print/print_service.h"
#include "services/stat/stat_dashboard_service.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zavo {

namespace {

// Each measure of the older comma list as a sum; its empty entry is the row count.
QList<StatField> measuresOfList(const QList<QString> &paths)
{
    QList<StatField> out;
    for (const QString &path : paths) {
        StatField field;
        if (!path.isEmpty())
            field.path = path;
        out.append(field);
    }
    return out;
}

// Prepares a copy of one widget for the request, so the widgets on screen keep their own ids and
// fields.
StatWidget widgetToSave(StatWidget widget, qint64 dashboardId)
{
    // Ids below 1 all go out as 0, so -1 and -2 both become 0, while 1 and above are kept.
    if (widget.id < 1)
        widget.id = 0;
    widget.dashboardId = dashboardId;
    // Measures already listed win; the comma list is read only when there are none. This has to
    // come before valueField is rewritten below, or the list would be built from the rewritten
    // text.
    if (!widget.valueFields || widget.valueFields->isEmpty())
        widget.valueFields = measuresOfList(decodeValueFieldCsv(widget.valueField));
    // Only a table keeps a list here. An unknown type maps to kpi and so takes the other branch,
    // where an absent or empty field becomes the row count marker.
    if (mapWidgetTypeFromString(widget.widgetType) == WidgetType::table)
        widget.valueField = encodeUiListToStoredCsv(decodeValueFieldCsv(widget.valueField));
    else if (!widget.valueField || widget.valueField->isEmpty())
        widget.valueField = QStringLiteral("__COUNT__");
    return widget;
}

// Turns a pixel distance into whole cells: with a pitch of 128, 63 pixels give 0, 64 give 1 and
// -64 give -1. The pitch must not be zero.
qint64 roundedCells(double pixels, double pitch)
{
    return qint64(std::round(pixels / pitch)); // halves away from zero
}

} // namespace

void StatDashboardNotifier::setEditMode()
{
    m_editMode = true;
    notify();
}

void StatDashboardNotifier::setEditingName()
{
    m_editingName = true;
    notify();
}

// Blank or unchanged text is no edit, yet it still closes the field. The field then shows m_name
// again, which drops stray spaces or a blank entry.
void StatDashboardNotifier::commitName(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && trimmed != m_name) {
        m_name = trimmed;
        markEdited();
    }
    m_editingName = false;
    m_nameText = m_name;
    notify();
}

// Builds the body without touching the notifier. An id of 0 stands for a dashboard not created
// yet, and text still in the name field wins over the committed name unless it is blank.
StatDashboard StatDashboardNotifier::dashboardToSave() const
{
    StatDashboard out;
    out.id = m_dashboardId.value_or(0);
    out.folderId = m_folderId;
    out.name = m_name;
    const QString typed = m_nameText.trimmed();
    if (!typed.isEmpty())
        out.name = typed;
    // A custom period has no stored form, so the default goes out in its place: with a default of
    // quarter and a custom range on show, quarter is sent.
    out.period = statPeriodToString(m_period == StatPeriod::custom ? m_defaultPeriod : m_period);
    for (const StatWidget &widget : m_widgets)
        out.widgets.append(widgetToSave(widget, out.id));
    return out;
}

QFuture<void> StatDashboardNotifier::saveDashboard(QWidget *context)
{
    // A second call during a save, or one before the widgets were read, returns a finished future
    // and emits nothing.
    if (m_saving || !m_read)
        return QtFuture::makeReadyFuture();
    m_saving = true;
    notify();
    const QString typed = m_nameText.trimmed();
    // A name typed but not committed is adopted here, so that m_name agrees with the name the body
    // carries.
    if (!typed.isEmpty() && typed != m_name) {
        m_name = typed;
        m_editingName = false;
    }
    const StatDashboard body = dashboardToSave();
    // Fixed before sending, because afterSave() sets m_dashboardId and needs to know which request
    // it answers.
    const bool creation = !m_dashboardId;
    QPointer<QWidget> page(context);
    auto reply = creation ? StatDashboardService::createDashboard(body)
                          : StatDashboardService::updateDashboard(body);
    // The page pointer turns null if the widget is destroyed while the request runs. hadContext
    // tells that case, where the answer is dropped, from a call made without a page, where it is
    // still handled. sentEdits is copied now, since m_edits may grow before the answer comes.
    return reply.then(this, [this, page, creation, sentEdits = m_edits, hadContext = context != nullptr](
                                ZavoResponseDTO<StatDashboard> answer) {
        if (m_disposed || (hadContext && !page))
            return;
        afterSave(answer, creation, sentEdits, page);
    });
}

// An edit made while the save ran keeps the dashboard in edit mode, still to
// be saved: the answer covers only what was sent. An answer without the
// dashboard confirms nothing: every change stays, as after a refusal.
void StatDashboardNotifier::afterSave(const ZavoResponseDTO<StatDashboard> &reply,
                                      bool creation,
                                      quint64 sentEdits,
                                      QWidget *context)
{
    // Cleared before notify(), so that listeners of changed() already see the save as over.
    m_saving = false;
    m_lastSaveRefused = reply.error || !reply.response;
    if (m_lastSaveRefused) {
        notify();
        if (context)
            DialogHelper::showNotification(context,
                                           reply.error ? reply.getErrorMessage()
                                                       : changeNotMadeText(),
                                           ToastKind::error);
        return;
    }
    // From here on saves are updates, and exportToPdf() has an id to work with.
    if (creation)
        m_dashboardId = reply.response->id;
    if (m_period != StatPeriod::custom)
        m_defaultPeriod = m_period;
    // Sent at 4 edits and still at 4, the answer covers everything; one resize in between makes it
    // 5, and both flags stay as they are.
    if (m_edits == sentEdits) {
        m_editMode = false;
        m_dirty = false;
    }
    notify();
    if (context)
        DialogHelper::showNotification(context, QStringLiteral("Tableau enregistré"), ToastKind::success);
}

// The request carries only the stored id and the date bounds, so layout changes not yet saved are
// not part of it. Without an id nothing is sent.
QFuture<void> StatDashboardNotifier::exportToPdf(QWidget *context)
{
    if (!m_dashboardId)
        return QtFuture::makeReadyFuture();
    const StatDateRange range = dateRange();
    // A missing bound stays missing, so a period open on one side is passed on as open.
    auto wire = [](const std::optional<QDateTime> &time) -> std::optional<ZavoDateTime> {
        if (!time)
            return std::nullopt;
        return ZavoDateTime::fromQDateTime(*time);
    };
    QPointer<QWidget> page(context);
    return PrintService::printStatDashboard(*m_dashboardId, wire(range.from), wire(range.to))
        .then(this, [this, page](ZavoResponseDTO<FileResponse> reply) {
            // The viewer and the error message both need the page as parent, so without one the
            // answer is dropped.
            if (m_disposed || !page)
                return;
            if (!reply.error && reply.response) {
                Utils::displayPdfView(page, m_name, reply.response->content, reply.response->filename);
                return;
            }
            DialogHelper::showNotification(page, reply.getErrorMessage(), ToastKind::error);
        });
}

// ---- the grid --------------------------------------------------------------

QRectF StatDashboardNotifier::widgetPixelRect(const StatWidget &widget, double cellWidth)
{
    // A span of n covers n cells and the n - 1 gaps between them. With 100 pixel cells, column 2
    // and a span of 3 give a left edge of 216 and a width of 316. Negative places are drawn at 0.
    const double left = double(std::max<qint64>(0, widget.gridX)) * (cellWidth + kGap);
    const double top = double(std::max<qint64>(0, widget.gridY)) * kRowPitch;
    const double width = double(widget.colSpan) * cellWidth + double(widget.colSpan - 1) * kGap;
    const double height = double(widget.rowSpan) * kRowHeight + double(widget.rowSpan - 1) * kGap;
    return QRectF(left, top, width, height);
}

int StatDashboardNotifier::gridRows() const
{
    // A stored place is any whole number: the count stops where an int does.
    constexpr qint64 most = std::numeric_limits<int>::max() - 2;
    qint64 rows = 0;
    for (const StatWidget &widget : m_widgets) {
        // The top is limited first and the span then to what is left, so the sum cannot overflow
        // and the 2 spare rows still fit an int. A widget at row 3 with 2 rows gives 5, or 7 in
        // edit mode; an empty grid gives 1, or 2.
        const qint64 top = std::clamp<qint64>(widget.gridY, 0, most);
        rows = std::max(rows, top + std::clamp<qint64>(widget.rowSpan, 0, most - top));
    }
    return int(m_editMode ? rows + 2 : std::max<qint64>(1, rows));
}

// No target exists until the first onDragUpdate(), so a press released without moving drops
// nothing.
void StatDashboardNotifier::onDragStart(qint64 id)
{
    m_dragWidgetId = id;
    m_dragOffset = QPointF();
    m_dropTarget.reset();
    notify();
}

void StatDashboardNotifier::onDragUpdate(QPointF delta, double cellWidth)
{
    if (!m_dragWidgetId)
        return;
    const int index = indexOf(*m_dragWidgetId);
    if (index < 0)
        return;
    // Each delta adds to the total since the start. The widget keeps its old place until the drop,
    // so the target is always measured from there.
    m_dragOffset += delta;
    const StatWidget &widget = m_widgets[index];
    const double pitch = cellWidth + kGap;
    // With a pitch of 100, a widget at column 2 dragged 160 pixels lands at 360 / 100, rounded to
    // 4. A span of 3 stops at column 5. The inner max keeps the clamp bounds in order for a span
    // wider than the grid.
    const qint64 column = std::clamp<qint64>(
        roundedCells(double(widget.gridX) * pitch + m_dragOffset.x(), pitch),
        0,
        std::max<qint64>(0, kColumns - widget.colSpan));
    const qint64 row = std::max<qint64>(
        0, roundedCells(double(widget.gridY) * kRowPitch + m_dragOffset.y(), kRowPitch));
    m_dropTarget = StatGridCell{column, row};
    notify();
}

bool StatDashboardNotifier::dropAllowed() const
{
    if (!m_dragWidgetId || !m_dropTarget)
        return false;
    const int index = indexOf(*m_dragWidgetId);
    if (index < 0)
        return false;
    const StatWidget &widget = m_widgets[index];
    // The widget's own id is left out, so its present cells do not block a move by one column. The
    // column test still matters for a span over 8: clamped to column 0, it would stick out of the
    // grid.
    return !hasOverlap(widget.id, m_dropTarget->column, m_dropTarget->row, widget.colSpan, widget.rowSpan)
           && m_dropTarget->column + widget.colSpan <= kColumns && m_dropTarget->row >= 0;
}

void StatDashboardNotifier::onDragEnd()
{
    // dropAllowed() has also checked that the widget still exists, so the index below is valid. A
    // refused drop just clears the gesture and leaves the widget where it was.
    if (dropAllowed()) {
        StatWidget &widget = m_widgets[indexOf(*m_dragWidgetId)];
        const qint64 column = std::max<qint64>(0, m_dropTarget->column);
        const qint64 row = std::max<qint64>(0, m_dropTarget->row);
        // Compared before the new place is written; a drop on the same cell is no edit.
        if (widget.gridX != column || widget.gridY != row)
            markEdited();
        widget.gridX = column;
        widget.gridY = row;
    }
    m_dragWidgetId.reset();
    m_dragOffset = QPointF();
    m_dropTarget.reset();
    notify();
}

// The starting spans are kept because onResizeUpdate() changes the widget itself while the gesture
// runs. Adding the total offset to the current span would count earlier steps twice.
void StatDashboardNotifier::onResizeStart(const StatWidget &widget)
{
    m_resizeWidgetId = widget.id;
    m_resizeStartColSpan = widget.colSpan;
    m_resizeStartRowSpan = widget.rowSpan;
    m_resizeOffset = QPointF();
    notify();
}

void StatDashboardNotifier::onResizeUpdate(QPointF delta, double cellWidth)
{
    if (!m_resizeWidgetId)
        return;
    const int index = indexOf(*m_resizeWidgetId);
    if (index < 0)
        return;
    m_resizeOffset += delta;
    StatWidget &widget = m_widgets[index];
    // With a pitch of 100, a start span of 2 and 160 pixels to the right give 4 columns, cut to 3
    // for a widget at column 5. Neither span falls below 1.
    const qint64 colSpan = std::clamp<qint64>(
        m_resizeStartColSpan + roundedCells(m_resizeOffset.x(), cellWidth + kGap),
        1,
        std::max<qint64>(1, kColumns - widget.gridX));
    const qint64 rowSpan = std::max<qint64>(
        1, m_resizeStartRowSpan + roundedCells(m_resizeOffset.y(), kRowPitch));
    // A size that would cover a neighbour is skipped and the last accepted one stays. The offset
    // has already been added, so the gesture goes on from the pointer's real place.
    if (hasOverlap(widget.id, widget.gridX, widget.gridY, colSpan, rowSpan))
        return;
    if (widget.colSpan != colSpan || widget.rowSpan != rowSpan)
        markEdited();
    widget.colSpan = colSpan;
    widget.rowSpan = rowSpan;
    notify();
}

// Nothing is left to apply, as each accepted step already wrote its spans.
void StatDashboardNotifier::onResizeEnd()
{
    m_resizeWidgetId.reset();
    m_resizeOffset = QPointF();
    notify();
}

} // namespace zavo
