#include "pages/common/batch_printer_choice.h"

#include "extensions/zavo_exception_extension.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"

namespace zavo {

namespace {

PrinterPicker &batchPrinterPicker()
{
    static PrinterPicker picker;
    return picker;
}

} // namespace

void setBatchPrinterPicker(PrinterPicker picker)
{
    batchPrinterPicker() = std::move(picker);
}

QFuture<std::optional<QString>> chooseBatchPrinter(QWidget *context)
{
    const PrinterPicker picker = batchPrinterPicker() ? batchPrinterPicker()
                                                      : PrinterPicker(&pickPrinter);
    try {
        return picker(context, tx("Choose printer", "Choisir imprimante"));
    } catch (...) {
        DialogHelper::error(context,
                            tx("Cannot select printer.", "Impossible de sélectionner l'imprimante.")
                                + ZavoExceptionExtension::textOf(std::current_exception()),
                            tx("Error", "Erreur"));
        return QtFuture::makeReadyFuture(std::optional<QString>());
    }
}

} // namespace zavo
