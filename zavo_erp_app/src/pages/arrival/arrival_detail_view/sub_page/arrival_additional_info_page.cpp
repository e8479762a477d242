/*
 * Shows a product's additional information in a dialog over the arrival editor: the shared sheet
 * does the work, and this code gives it its name, its sizes and its title.
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_additional_info_page.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

namespace arrival_additional_info {

ProductAdditionalInfoOptions options()
{
    ProductAdditionalInfoOptions out;
    out.objectName = QStringLiteral("arrivalAdditionalInfoPage");
    // The same 350 that show() uses for the page's minimum height, here before scaling.
    out.loaderHeight = 350;
    return out;
}

} // namespace arrival_additional_info

ArrivalAdditionalInfoPage::ArrivalAdditionalInfoPage(const QString &productCode, QWidget *parent)
    : ProductAdditionalInfoSheet(productCode, arrival_additional_info::options(), parent)
{}

QFuture<void> ArrivalAdditionalInfoPage::show(QWidget *context, const QString &productCode)
{
    auto *page = new ArrivalAdditionalInfoPage(productCode);
    const Scale scale = Scale::of(context);
    // The sizes are scaled for the context and cut to whole pixels; being minimums, they let the
    // page grow.
    page->setMinimumSize(int(scale.sw(700)), int(scale.sh(350)));
    return DialogHelper::customDialog(context,
                                      new ZavoDialogModalHeader(
                                          tx("Additional information", "Informations supplémentaires")),
                                      page,
                                      ProductAdditionalInfoSheet::dialogOptions())
        .then([](std::optional<QVariant>) {});
}

} // namespace zavo

#include "moc_arrival_additional_info_page.cpp"
