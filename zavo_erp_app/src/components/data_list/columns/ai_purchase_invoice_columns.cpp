#include "components/data_list/columns/ai_purchase_invoice_columns.h"

#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "helpers/ai_purchase_invoice_status_helper.h"
#include "l10n/tx.h"
#include "styles/picture_icon.h"
#include "styles/zavo_palette.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace zavo {

namespace {

using AiInvoiceColumn = AiPurchaseInvoiceColumns::Column;
using AiInvoiceAction = AiPurchaseInvoiceColumns::Action;

constexpr std::array kAiInvoiceActions{AiInvoiceAction::map,
                                       AiInvoiceAction::reprocess,
                                       AiInvoiceAction::preview,
                                       AiInvoiceAction::remove};
constexpr int kAiActionButton = 28; // logical pixels, square
constexpr int kAiActionGap = 8;

AiInvoiceColumn aiInvoiceColumn(const char *code,
                                QString label,
                                ZavoColumnSize size,
                                std::optional<double> width,
                                std::optional<const char *> sortKey,
                                std::function<ZavoDataCell(const AiPurchaseInvoice &)> cell)
{
    AiInvoiceColumn column;
    column.key = QStringLiteral("ai_pinv-") + QString::fromLatin1(code);
    column.label = std::move(label);
    column.size = size;
    column.fixedWidth = width;
    if (sortKey)
        column.sortKey = QString::fromLatin1(*sortKey);
    column.cellBuilder = [cell = std::move(cell)](QWidget *,
                                                  const SelectionItem<AiPurchaseInvoice> &row) {
        return cell(row.item);
    };
    return column;
}

// "dd/MM/yyyy HH:mm" in local time, empty when missing.
QString aiDateTime(const std::optional<ZavoDateTime> &value)
{
    if (!value)
        return QString();
    return value->toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QRect aiActionRect(const QRect &content, int index)
{
    const int top = content.center().y() - kAiActionButton / 2;
    return QRect(content.left() + index * (kAiActionButton + kAiActionGap),
                 top,
                 kAiActionButton,
                 kAiActionButton);
}

} // namespace

void AiPurchaseInvoiceColumns::paintActionIcon(QPainter &painter,
                                               const QRectF &rect,
                                               Action action,
                                               const QColor &colour)
{
    if (action == Action::remove) {
        paintKitIcon(painter, rect, KitIcon::bin, colour);
        return;
    }
    // Drawn on a 24-unit grid, as the kit's icons are.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(rect.width(), rect.height());
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (action) {
    case Action::map: // a magic wand
        painter.drawLine(QPointF(4, 20), QPointF(15, 9));
        painter.drawLine(QPointF(17, 2), QPointF(17, 6));
        painter.drawLine(QPointF(15, 4), QPointF(19, 4));
        painter.drawLine(QPointF(20, 9), QPointF(20, 12));
        painter.drawLine(QPointF(18.5, 10.5), QPointF(21.5, 10.5));
        break;
    case Action::reprocess: { // a circling arrow
        painter.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        painter.drawPolyline(QPolygonF({QPointF(19, 2.5), QPointF(19, 7.5), QPointF(14, 7.5)}));
        break;
    }
    case Action::preview: { // an eye
        QPainterPath eye;
        eye.moveTo(2, 12);
        eye.quadTo(12, 3, 22, 12);
        eye.quadTo(12, 21, 2, 12);
        painter.drawPath(eye);
        painter.drawEllipse(QRectF(9, 9, 6, 6));
        break;
    }
    case Action::remove:
        break;
    }
    painter.restore();
}

QIcon AiPurchaseInvoiceColumns::actionIcon(Action action, const QColor &colour, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintActionIcon(painter, QRectF(0, 0, size * 2, size * 2), action, colour);
    painter.end();
    pixmap.setDevicePixelRatio(2);
    return pictureIcon(pixmap);
}

std::optional<AiPurchaseInvoiceColumns::Action> AiPurchaseInvoiceColumns::actionOfCell(
    const ZavoDataCell &cell, const QRect &content, const QPoint &pos)
{
    if (cell.payload.toString() != QLatin1String(kActionsKey))
        return std::nullopt;
    return actionAt(content, pos);
}

void AiPurchaseInvoiceColumns::run(Action action,
                                   const AiPurchaseInvoice &invoice,
                                   const AiPurchaseInvoiceActions &handlers)
{
    if (!isEnabled(action, invoice.status))
        return;
    const AiPurchaseInvoiceActions::Handler &handler = action == Action::map ? handlers.onMap
                                                       : action == Action::reprocess
                                                           ? handlers.onReprocess
                                                       : action == Action::preview ? handlers.onPreview
                                                                                   : handlers.onDelete;
    if (handler)
        handler(invoice);
}

bool AiPurchaseInvoiceColumns::isEnabled(Action action, const QString &status)
{
    switch (action) {
    case Action::map:
        return status == u"MANUAL_ACTION_REQUIRED";
    case Action::reprocess:
        return status != u"PROCESSING" && status != u"CREATED";
    case Action::preview:
        return true;
    case Action::remove:
        return status != u"PROCESSING";
    }
    return false;
}

QString AiPurchaseInvoiceColumns::tooltip(Action action)
{
    switch (action) {
    case Action::map:
        return tx("Map and generate the order", "Mapper et générer la commande");
    case Action::reprocess:
        return tx("Reprocess with the current instructions",
                  "Retraiter avec les instructions à jour");
    case Action::preview:
        return tx("Preview PDF", "Prévisualiser le PDF");
    case Action::remove:
        return tx("Delete", "Supprimer");
    }
    return QString();
}

std::optional<AiPurchaseInvoiceColumns::Action> AiPurchaseInvoiceColumns::actionAt(
    const QRect &content, const QPoint &pos)
{
    for (int i = 0; i < int(kAiInvoiceActions.size()); ++i)
        if (aiActionRect(content, i).contains(pos))
            return kAiInvoiceActions[std::size_t(i)];
    return std::nullopt;
}

AiInvoiceColumn AiPurchaseInvoiceColumns::filename()
{
    return aiInvoiceColumn("filename",
                           tx("File", "Fichier"),
                           ZavoColumnSize::large,
                           std::nullopt,
                           "filename",
                           [](const AiPurchaseInvoice &invoice) {
                               return list_cells::semiBold(invoice.filename.value_or(QString()));
                           });
}

AiInvoiceColumn AiPurchaseInvoiceColumns::status(QWidget *context)
{
    return aiInvoiceColumn("status",
                           tx("Status", "Statut"),
                           ZavoColumnSize::small,
                           Scale::of(context).sw(190),
                           "status",
                           [](const AiPurchaseInvoice &invoice) {
                               return list_cells::tintedChip(
                                   AiPurchaseInvoiceStatusHelper::getStatusLabel(invoice.status),
                                   AiPurchaseInvoiceStatusHelper::getStatusColor(invoice.status));
                           });
}

AiInvoiceColumn AiPurchaseInvoiceColumns::dropDate(QWidget *context)
{
    return aiInvoiceColumn("create_date",
                           tx("Dropped on", "Déposée le"),
                           ZavoColumnSize::small,
                           Scale::of(context).sw(150),
                           "_create_date",
                           [](const AiPurchaseInvoice &invoice) {
                               return list_cells::semiBold(aiDateTime(invoice.createDate));
                           });
}

AiInvoiceColumn AiPurchaseInvoiceColumns::processingDate(QWidget *context)
{
    return aiInvoiceColumn("processing_date",
                           tx("Processed on", "Traitée le"),
                           ZavoColumnSize::small,
                           Scale::of(context).sw(150),
                           std::nullopt,
                           [](const AiPurchaseInvoice &invoice) {
                               return list_cells::semiBold(aiDateTime(invoice.processingDate));
                           });
}

AiInvoiceColumn AiPurchaseInvoiceColumns::supplier()
{
    return aiInvoiceColumn("supplier",
                           tx("Supplier", "Fournisseur"),
                           ZavoColumnSize::medium,
                           std::nullopt,
                           std::nullopt,
                           [](const AiPurchaseInvoice &invoice) {
                               return list_cells::semiBold(invoice.supplierName.value_or(QString()));
                           });
}

AiInvoiceColumn AiPurchaseInvoiceColumns::order(QWidget *context)
{
    return aiInvoiceColumn("order",
                           tx("Order", "Commande"),
                           ZavoColumnSize::small,
                           Scale::of(context).sw(150),
                           std::nullopt,
                           [](const AiPurchaseInvoice &invoice) {
                               return list_cells::semiBold(invoice.headerCode.value_or(QString()));
                           });
}

AiInvoiceColumn AiPurchaseInvoiceColumns::comment()
{
    return aiInvoiceColumn("comment",
                           tx("Comment", "Commentaire"),
                           ZavoColumnSize::medium,
                           std::nullopt,
                           std::nullopt,
                           [](const AiPurchaseInvoice &invoice) {
                               if (!invoice.comment || invoice.comment->isEmpty())
                                   return ZavoDataCell();
                               ZavoDataCell cell = list_cells::semiBold(*invoice.comment);
                               cell.tooltip = *invoice.comment;
                               return cell;
                           });
}

AiInvoiceColumn AiPurchaseInvoiceColumns::actions(QWidget *context)
{
    return aiInvoiceColumn(
        "actions",
        QString(),
        ZavoColumnSize::small,
        Scale::of(context).sw(200),
        std::nullopt,
        [](const AiPurchaseInvoice &invoice) {
            ZavoDataCell cell;
            QStringList tips;
            for (Action action : kAiInvoiceActions)
                if (isEnabled(action, invoice.status))
                    tips << tooltip(action);
            cell.tooltip = tips.join(QLatin1Char('\n'));
            const QString status = invoice.status;
            cell.paint = [status](QPainter *painter, const QRect &content, const QStyleOptionViewItem &) {
                const bool dark = ZavoTheme::isDark();
                for (int i = 0; i < int(kAiInvoiceActions.size()); ++i) {
                    const Action action = kAiInvoiceActions[std::size_t(i)];
                    QColor colour = action == Action::remove
                                        ? QColor(Palette::kError)
                                        : (dark ? QColor(Palette::kSlate100)
                                                : QColor(Palette::kNeutral800));
                    if (!isEnabled(action, status))
                        colour.setAlphaF(0.3f);
                    paintActionIcon(*painter,
                                    QRectF(aiActionRect(content, i)).adjusted(4, 4, -4, -4),
                                    action,
                                    colour);
                }
            };
            cell.paintedWidth = [](const QFont &) {
                const int count = int(kAiInvoiceActions.size());
                return double(count * kAiActionButton + (count - 1) * kAiActionGap);
            };
            cell.payload = QString(AiPurchaseInvoiceColumns::kActionsKey);
            return cell;
        });
}

QList<AiInvoiceColumn> AiPurchaseInvoiceColumns::getDefaultColumns(QWidget *context)
{
    return {filename(),
            status(context),
            dropDate(context),
            processingDate(context),
            supplier(),
            order(context),
            comment(),
            actions(context)};
}

} // namespace zavo
