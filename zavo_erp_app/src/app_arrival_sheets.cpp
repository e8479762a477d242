#include "app_arrival_pages.h"

#include "extensions/scale.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_additional_info_page.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_line_detail_info_page.h"
#include "pages/lot/lot_info_view.h"
#include "pages/product/product_stock_detail_page.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

namespace zavo {

namespace arrival_sheet_dialogs {

QFuture<void> showSheet(QWidget *context, const QString &title, QWidget *content, QSizeF size)
{
    content->setMinimumSize(size.toSize());
    return DialogHelper::customDialog(context, new ZavoDialogModalHeader(title), content)
        .then([](std::optional<QVariant>) {});
}

} // namespace arrival_sheet_dialogs

void installArrivalInformationSheets()
{
    using arrival_sheet_dialogs::showSheet;
    ArrivalFunctionHelper::InformationSheets sheets;
    sheets.stock = [](QWidget *context,
                      qint64 productId,
                      const QString &productCode,
                      const std::optional<QString> &label1) {
        const Scale scale = Scale::of(context);
        const QSizeF size = ZavoTheme::getModalContentSize(
            scale, QMarginsF(scale.sw(300), scale.sh(150), scale.sw(300), scale.sh(150)));
        return showSheet(context,
                         tx("Stock information", "Informations de stock"),
                         new ProductStockDetailPage(productId, productCode, label1),
                         size);
    };
    sheets.lot = [](QWidget *context, qint64 lotId, bool attributesEditable) {
        // Fixed margins here: the lot card keeps its width whatever the scale.
        const QSizeF size = ZavoTheme::getModalContentSize(context, QMarginsF(300, 150, 300, 150));
        return showSheet(context,
                         tx("Lot infos", "Informations lot"),
                         new LotInfoView(lotId, attributesEditable),
                         size);
    };
    sheets.additionalInfo = &ArrivalAdditionalInfoPage::show;
    sheets.lineDetail = [](QWidget *context, qint64 lineId) {
        return ArrivalLineDetailInfoPage::show(context, lineId);
    };
    ArrivalFunctionHelper::setInformationSheets(std::move(sheets));
}

} // namespace zavo
