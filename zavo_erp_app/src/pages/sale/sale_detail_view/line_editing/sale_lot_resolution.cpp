/*
 * Takes a lot from its code to the line being edited: the lot is looked up, its product's tariff
 * line is read, the lot is applied, and the age of its last inventory is checked. The steps run
 * one after another as continuations and share one run object, which holds the view, the editor
 * and the loading overlay. The future gives true only after the lot was applied. A refusal along
 * the way releases the overlay and gives false.
 */
#include "pages/sale/sale_detail_view/line_editing/sale_lot_resolution.h"

#include "components/toast.h"
#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_reads.h"
#include "services/stock/stock_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo {

namespace {

// What the steps of one resolution share; the overlay goes with it.
struct SaleLotResolutionRun
{
    SaleLotResolutionRun(QWidget *context,
                         SaleLineEditor *lineEditor,
                         bool replace,
                         std::shared_ptr<LineLoadingOverlay> overlay)
        : view(context)
        , editor(lineEditor)
        , replaceProduct(replace)
        , loading(std::move(overlay))
    {}

    // Both guarded pointers turn null when their object is destroyed, which can happen while a
    // read is under way. Each continuation that follows a read asks this before touching either.
    bool gone() const { return !view || !editor; }

    QPointer<QWidget> view;
    QPointer<SaleLineEditor> editor;
    bool replaceProduct;
    LineLoadingScope loading;
    Lot lot;
};

QFuture<bool> saleLotRefused(const std::shared_ptr<SaleLotResolutionRun> &run)
{
    run->loading.release();
    return QtFuture::makeReadyFuture(false);
}

QFuture<bool> saleLotApply(const std::shared_ptr<SaleLotResolutionRun> &run,
                           const std::optional<TariffProduct> &tariffLine)
{
    // The lot is applied before the inventory check, so the warning informs but cannot refuse it:
    // the answer is true either way. The overlay is released first because the returned future
    // also waits for that check.
    run->editor->applyLot(run->lot, tariffLine, run->replaceProduct);
    run->loading.release();
    const SaleDetailChangeNotifier &notifier = run->editor->notifier();
    std::optional<ZavoDateTime> inventory;
    // Only the first stock entry counts. A lot without stock passes an unset date.
    if (run->lot.stocks && !run->lot.stocks->isEmpty())
        inventory = run->lot.stocks->first().lastInventoryDate;
    const std::optional<ZavoDateTime> delivery = notifier.object() ? notifier.object()->deliveryDate
                                                                   : std::nullopt;
    return ArrivalFunctionHelper::warnCheckLastInventoryDate(run->view, inventory, delivery)
        .then([run] { return true; });
}

} // namespace

QString settledLotMessage()
{
    return QStringLiteral("Ce lot est soldé.");
}

QFuture<bool> resolveLotSelection(QWidget *context,
                                  SaleLineEditor *editor,
                                  const QString &lotCode,
                                  bool replaceProduct,
                                  qint64 warehouseId,
                                  std::shared_ptr<LineLoadingOverlay> overlay)
{
    if (!overlay)
        overlay = dialogLoadingOverlay(context);
    // Each continuation captures this pointer, which keeps the run and its overlay alive until the
    // last step is done.
    auto run = std::make_shared<SaleLotResolutionRun>(context, editor, replaceProduct, overlay);
    return StockService::getLotByCode(lotCode, false, warehouseId)
        .then([run](const ZavoResponseDTO<Lot> &answer) -> QFuture<bool> {
            if (run->gone())
                return saleLotRefused(run);
            const std::optional<Lot> lot
                = ApiHelpers::readResponse(answer, run->view.data(), false, true).result();
            // The lot code typed and the line's current lot are left in place here, unlike for a
            // settled lot below.
            if (!lot)
                return saleLotRefused(run);
            run->lot = *lot;
            // A first stock entry in state "0" marks the lot as settled. The input and the line's
            // lot are both cleared, so the refused code does not stay on the line. A lot without
            // stock entries goes on to the tariff read.
            if (lot->stocks && !lot->stocks->isEmpty() && lot->stocks->first().state == u"0") {
                run->loading.release();
                DialogHelper::showNotification(run->view, settledLotMessage(), ToastKind::error);
                run->editor->fields().lotCode.clear();
                run->editor->clearLot();
                return QtFuture::makeReadyFuture(false);
            }
            // A tariff line that could not be read is not a product outside the
            // tariff: the lot is not taken rather than priced without its line.
            return sale_line_reads::readTariffLine(run->view,
                                                   run->editor->notifier(),
                                                   lot->productId)
                .then([run](const sale_line_reads::TariffLineRead &read) -> QFuture<bool> {
                    // Checked again because the view or the editor may have been closed during
                    // this second read.
                    if (run->gone() || read.unread)
                        return saleLotRefused(run);
                    return saleLotApply(run, read.line);
                })
                .unwrap();
        })
        .unwrap();
}

} // namespace zavo
