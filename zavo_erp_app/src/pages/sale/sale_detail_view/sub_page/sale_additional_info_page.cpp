/*
 * Builds the options that turn the shared product information sheet into the one for a sale line,
 * and opens it in a dialog. The sheet gets a loader that fetches the line by its id and converts
 * its parts into portions.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_additional_info_page.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

namespace sale_additional_info {

ProductAdditionalInfoOptions options(qint64 lineId)
{
    ProductAdditionalInfoOptions out;
    out.objectName = QStringLiteral("saleAdditionalInfoPage");
    out.showBrand = true;
    out.notifyErrors = true;
    // A line that cannot be read gives no portions, and the sheet says so.
    out.loadPortions = [lineId] {
        // The id is captured by value because the sheet runs this loader after options() has
        // returned.
        return SaleService::getSaleDetail(lineId).then(
            [](const ZavoResponseDTO<SaleDetail> &answer) -> std::optional<QList<ProductPortion>> {
                if (ApiHelpers::readOutcome(answer) == ApiHelpers::ReadOutcome::failed)
                    return std::nullopt;
                QList<ProductPortion> portions;
                // A line that was read but has no parts yields an empty list, which stays distinct
                // from the nullopt of a failed read.
                if (answer.response && answer.response->parts)
                    for (const SaleDetailPart &part : *answer.response->parts)
                        portions.append({part.partNumber, part.unit, part.weight});
                return portions;
            });
    };
    return out;
}

} // namespace sale_additional_info

SaleAdditionalInfoPage::SaleAdditionalInfoPage(const QString &productCode, qint64 lineId, QWidget *parent)
    : ProductAdditionalInfoSheet(productCode, sale_additional_info::options(lineId), parent)
{}

QFuture<void> SaleAdditionalInfoPage::show(QWidget *context, const QString &productCode, qint64 lineId)
{
    auto *page = new SaleAdditionalInfoPage(productCode, lineId);
    page->setMinimumWidth(int(Scale::of(context).sw(600)));
    // The value the dialog closes with is dropped; the returned future tells the caller that the
    // dialog is over, and nothing more.
    return DialogHelper::customDialog(context,
                                      new ZavoDialogModalHeader(
                                          tx("Additional information", "Informations supplémentaires")),
                                      page,
                                      ProductAdditionalInfoSheet::dialogOptions())
        .then([](std::optional<QVariant>) {});
}

} // namespace zavo

#include "moc_sale_additional_info_page.cpp"
