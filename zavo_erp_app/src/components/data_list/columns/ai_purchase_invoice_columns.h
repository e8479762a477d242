#pragma once

// The columns of the list of supplier invoices dropped for automatic reading,
// with the row's action buttons: map, reprocess, preview, delete.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "models/ai/ai_purchase_invoice.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>

class QPainter;

#include <functional>

namespace zavo {

struct AiPurchaseInvoiceActions
{
    using Handler = std::function<void(const AiPurchaseInvoice &)>;
    Handler onDelete, onMap, onPreview, onReprocess;
};

class AiPurchaseInvoiceColumns
{
public:
    using Column = ZavoTableColumnConfig<AiPurchaseInvoice>;
    AiPurchaseInvoiceColumns() = delete;

    // The buttons of the actions cell, left to right.
    enum class Action { map, reprocess, preview, remove };
    // Marks the actions cell (its payload), whose clicks the page places on its buttons.
    static constexpr const char *kActionsKey = "ai_pinv-actions";
    static void paintActionIcon(QPainter &painter, const QRectF &rect, Action action, const QColor &colour);
    static QIcon actionIcon(Action action, const QColor &colour, int size = 24);
    // The button of an actions cell under `pos`, none elsewhere or in another cell.
    static std::optional<Action> actionOfCell(const ZavoDataCell &cell,
                                              const QRect &content,
                                              const QPoint &pos);
    // Runs the handler of an enabled button; a disabled one does nothing.
    static void run(Action action,
                    const AiPurchaseInvoice &invoice,
                    const AiPurchaseInvoiceActions &handlers);
    static bool isEnabled(Action action, const QString &status);
    static QString tooltip(Action action);
    // The button under `pos` in a cell's content rect, none between buttons.
    static std::optional<Action> actionAt(const QRect &content, const QPoint &pos);

    static Column filename();
    static Column status(QWidget *context);
    static Column dropDate(QWidget *context);
    static Column processingDate(QWidget *context);
    static Column supplier();
    static Column order(QWidget *context);
    static Column comment();
    static Column actions(QWidget *context);

    static QList<Column> getDefaultColumns(QWidget *context);
};

} // namespace zavo
