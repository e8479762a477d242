#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"

#include "extensions/scale.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "l10n/tx.h"
#include "models/json/text_form.h"
#include "models/sale/sale_header_bodies.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_extras_kit.h"
#include "pages/sale/sale_detail_view/sub_page/sale_move_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_print_traceability_label_page.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

namespace {

QWidget *multiLineDeleteSummary(QWidget *context,
                                const QList<SaleDetail> &lines,
                                bool decimalQuantities)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("saleMultiLineDeleteSummary"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *sentence = new QLabel(tx("Are you sure you want to delete these lines:",
                                   "Êtes-vous sûr(e) de vouloir supprimer ces lignes :"));
    sentence->setWordWrap(true);
    layout->addWidget(sentence);
    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    for (const SaleDetail &line : lines) {
        auto *row = new QHBoxLayout;
        auto *code = new QLabel(line.productCode);
        QFont bold = code->font();
        bold.setBold(true);
        code->setFont(bold);
        row->addWidget(code);
        row->addWidget(new QLabel(line.label1.value_or(QString())), 1);
        const double quantity
            = SaleFunctionHelper::getSaleDetailSellQuantity(line, line.status).value_or(0);
        auto *amount = new QLabel(decimalQuantities ? json::realText(quantity)
                                                    : QString::number(quantity, 'g', 15));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(amount);
        row->addWidget(new QLabel(line.detailExtension
                                      ? line.detailExtension->defaultSellUnitName.value_or(QString())
                                      : QString()));
        rowsLayout->addLayout(row);
    }
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(rows);
    scroll->setMaximumHeight(int(Scale::of(context).sh(800)));
    layout->addWidget(scroll);
    return content;
}

} // namespace

SaleMultiLineActions::SaleMultiLineActions(ZavoDataListController<SaleDetail> &controller,
                                           SaleDetailChangeNotifier &notifier,
                                           std::function<QFuture<void>()> reloadSale,
                                           std::function<void()> refreshView)
    : m_controller(&controller)
    , m_notifier(&notifier)
    , m_reloadSale(std::move(reloadSale))
    , m_refreshView(std::move(refreshView))
{}

QList<SaleDetail> SaleMultiLineActions::selectedItems() const
{
    const auto selected = m_controller->getSelectedItems();
    return selected ? *selected : QList<SaleDetail>();
}

bool SaleMultiLineActions::isConfirmedLine(const SaleDetail &line)
{
    return line.status == u"C" || line.status == u"R";
}

bool SaleMultiLineActions::canDeconfirm(const SaleDetail &line)
{
    if (line.statusOrigin == u"C" || line.parentId)
        return false;
    return isConfirmedLine(line);
}

int SaleMultiLineActions::deconfirmableCount() const
{
    int count = 0;
    for (const SaleDetail &line : selectedItems())
        count += canDeconfirm(line) ? 1 : 0;
    return count;
}

QFuture<void> SaleMultiLineActions::finish(QWidget *context, std::optional<int> removedCount)
{
    QPointer<QWidget> guard(context);
    m_controller->unselectAll();
    if (m_refreshView)
        m_refreshView();
    QFuture<void> reloaded = m_reloadSale ? m_reloadSale() : QtFuture::makeReadyFuture();
    auto *controller = m_controller;
    return reloaded
        .then([guard, controller, removedCount]() -> QFuture<void> {
            if (!guard)
                return QtFuture::makeReadyFuture();
            if (!removedCount)
                return controller->reload();
            return controller->goToPage(controller->calculatePage(*removedCount, true));
        })
        .unwrap();
}

QFuture<void> SaleMultiLineActions::confirm(QWidget *context)
{
    QPointer<QWidget> guard(context);
    const QList<SaleDetail> lines = selectedItems();
    const int count = int(lines.size());
    return SaleFunctionHelper::confirmDetails(context, lines)
        .then([this, guard, count](bool ok) -> QFuture<void> {
            if (!guard)
                return QtFuture::makeReadyFuture();
            if (!ok)
                return finish(guard, std::nullopt);
            if (!m_supplyInputWording) {
                DialogHelper::showNotification(
                    guard,
                    tx("Confirmations of %1 lines successful!", "Confirmations des %1 lignes réussi !")
                        .arg(count),
                    ToastKind::success);
                return finish(guard, std::nullopt);
            }
            return finish(guard, std::nullopt).then([guard, count]() -> QFuture<void> {
                if (!guard)
                    return QtFuture::makeReadyFuture();
                return DialogHelper::success(guard,
                                             tx("Confirmations of %1 lines successful!",
                                                "Confirmations des %1 lignes réussies !")
                                                 .arg(count),
                                             tx("Success", "Succès"));
            }).unwrap();
        })
        .unwrap();
}

QFuture<void> SaleMultiLineActions::deconfirm(QWidget *context)
{
    QPointer<QWidget> guard(context);
    QList<SaleDetail> lines;
    for (const SaleDetail &line : selectedItems())
        if (canDeconfirm(line))
            lines.append(line);
    if (lines.isEmpty())
        return QtFuture::makeReadyFuture();
    const int count = int(lines.size());
    return SaleFunctionHelper::resetDetails(context, lines)
        .then([this, guard, count](bool ok) -> QFuture<void> {
            if (!guard)
                return QtFuture::makeReadyFuture();
            if (ok)
                DialogHelper::showNotification(guard,
                                               QStringLiteral("%1 lignes déconfirmées").arg(count),
                                               ToastKind::success);
            return finish(guard, std::nullopt);
        })
        .unwrap();
}

QFuture<void> SaleMultiLineActions::deleteSelected(QWidget *context)
{
    QPointer<QWidget> guard(context);
    const QList<SaleDetail> lines = selectedItems();
    return DialogHelper::confirmWidget(context,
                                       multiLineDeleteSummary(context, lines, m_supplyInputWording),
                                       tx("Deletion", "Suppression"))
        .then([this, guard, lines](std::optional<bool> answer) -> QFuture<void> {
            if (answer != true || !guard)
                return QtFuture::makeReadyFuture();
            const int count = int(lines.size());
            return SaleFunctionHelper::deleteDetails(guard, lines)
                .then([this, guard, count](bool ok) -> QFuture<void> {
                    if (!guard)
                        return QtFuture::makeReadyFuture();
                    const bool supplyInput = m_supplyInputWording;
                    return finish(guard, count).then([guard, ok, count, supplyInput]() -> QFuture<void> {
                        if (!guard || !ok)
                            return QtFuture::makeReadyFuture();
                        return DialogHelper::success(guard,
                                                     tx("Suppressions of %1 lines successful!",
                                                        supplyInput
                                                            ? "Suppressions des %1 lignes réussies !"
                                                            : "Suppressions des %1 lignes réussi !")
                                                         .arg(count),
                                                     tx("Success", "Succès"));
                    }).unwrap();
                })
                .unwrap();
        })
        .unwrap();
}

QFuture<std::optional<qint64>> SaleMultiLineActions::chooseMoveTarget(QWidget *context)
{
    auto *page = new SaleMoveDetailPage;
    const Scale scale = Scale::of(context);
    page->setMinimumSize(int(scale.sw(300)), int(scale.sh(100)));
    return DialogHelper::custom<qint64>(context,
                                        new ZavoDialogModalHeader(
                                            tx("Moving lines", "Déplacement de lignes")),
                                        page,
                                        SaleHeaderExtrasKit::dialogOptions());
}

QFuture<void> SaleMultiLineActions::move(QWidget *context)
{
    QPointer<QWidget> guard(context);
    const QList<SaleDetail> lines = selectedItems();
    const qint64 customerId = m_notifier->object() ? m_notifier->object()->customerId : 0;
    // `made` names the order made for the move: lines it did not take stay
    // here, and the clerk is told where the others went, so that a second
    // try takes that order rather than making another.
    const auto runMove = [this, guard, lines](qint64 target, const QString &made) -> QFuture<void> {
        if (!guard)
            return QtFuture::makeReadyFuture();
        const int count = int(lines.size());
        return SaleFunctionHelper::moveDetails(guard, lines, target)
            .then([this, guard, count, made](bool ok) -> QFuture<void> {
                if (!guard)
                    return QtFuture::makeReadyFuture();
                return finish(guard, count)
                    .then([guard, ok, count, made]() -> QFuture<void> {
                        if (guard && !ok && !made.isEmpty())
                            DialogHelper::showNotification(
                                guard,
                                tx("The order %1 was made for the move: the lines not moved can be "
                                   "moved to it.",
                                   "La commande %1 a été créée pour le déplacement : les lignes "
                                   "non déplacées "
                                   "peuvent y être déplacées.")
                                    .arg(made),
                                ToastKind::warning);
                        if (!guard || !ok)
                            return QtFuture::makeReadyFuture();
                        return DialogHelper::success(guard,
                                                     tx("%1 lines successfully moved!",
                                                        "Déplacement des %1 lignes réussi !")
                                                         .arg(count),
                                                     tx("Success", "Succès"));
                    })
                    .unwrap();
            })
            .unwrap();
    };
    return chooseMoveTarget(context)
        .then([guard, customerId, runMove](std::optional<qint64> target) -> QFuture<void> {
            if (!target || !guard)
                return QtFuture::makeReadyFuture();
            if (*target != 0)
                return runMove(*target, QString());
            SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
            body.customerId = customerId;
            body.documentLanguageIdentifier.reset();
            return SaleService::createSale(body)
                .then([guard, runMove](const ZavoResponseDTO<SaleHeader> &reply) -> QFuture<void> {
                    if (!guard)
                        return QtFuture::makeReadyFuture();
                    const auto created = changeAnswer(reply, guard.data());
                    if (!created)
                        return QtFuture::makeReadyFuture();
                    return runMove(created->id, created->header);
                })
                .unwrap();
        })
        .unwrap();
}

QFuture<void> SaleMultiLineActions::printLabels(QWidget *context)
{
    QList<qint64> ids;
    for (const SaleDetail &line : selectedItems())
        ids.append(line.id);
    return printLabelsOf(context, std::move(ids));
}

QFuture<void> SaleMultiLineActions::printLabelsOf(QWidget *context, QList<qint64> lineIds)
{
    if (!context || lineIds.isEmpty())
        return QtFuture::makeReadyFuture();
    const qint64 first = lineIds.takeFirst();
    QPointer<QWidget> guard(context);
    return SalePrintTraceabilityLabelPage::showDialog(context, first)
        .then([guard, rest = std::move(lineIds)](std::optional<bool>) -> QFuture<void> {
            if (!guard)
                return QtFuture::makeReadyFuture();
            return printLabelsOf(guard, rest);
        })
        .unwrap();
}

} // namespace zavo
