#include "pages/sale/sale_detail_view/line_editing/sale_lot_resolution.h"

#include "components/toast.h"
#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "services/stock/stock_service.h"
#include "services/tariff/tariff_service.h"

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
    run->editor->applyLot(run->lot, tariffLine, run->replaceProduct);
    run->loading.release();
    const SaleDetailChangeNotifier &notifier = run->editor->notifier();
    std::optional<ZavoDateTime> inventory;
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
    auto run = std::make_shared<SaleLotResolutionRun>(context, editor, replaceProduct, overlay);
    return StockService::getLotByCode(lotCode, false, warehouseId)
        .then([run](const ZavoResponseDTO<Lot> &answer) -> QFuture<bool> {
            if (run->gone())
                return saleLotRefused(run);
            const std::optional<Lot> lot
                = ApiHelpers::readResponse(answer, run->view.data(), false, true).result();
            if (!lot)
                return saleLotRefused(run);
            run->lot = *lot;
            if (lot->stocks && !lot->stocks->isEmpty() && lot->stocks->first().state == u"0") {
                run->loading.release();
                DialogHelper::showNotification(run->view, settledLotMessage(), ToastKind::error);
                run->editor->fields().lotCode.clear();
                run->editor->clearLot();
                return QtFuture::makeReadyFuture(false);
            }
            const auto &tariff = run->editor->notifier().tariff;
            if (!tariff)
                return saleLotApply(run, std::nullopt);
            return TariffService::getTariffProductByProductId(tariff->id, lot->productId)
                .then([run](const ZavoResponseDTO<TariffProduct> &line) -> QFuture<bool> {
                    if (run->gone())
                        return saleLotRefused(run);
                    // A failed read leaves the lot without tariff line, silently.
                    return saleLotApply(run,
                                        ApiHelpers::readResponse(line, run->view.data()).result());
                })
                .unwrap();
        })
        .unwrap();
}

} // namespace zavo
