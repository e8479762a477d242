#include "app_sale_pages.h"

#include "helpers/sale_function_helper.h"
#include "pages/sale/sale_detail_view/sub_page/sale_additional_info_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_line_detail_info_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_page.h"

namespace zavo {

void installSaleLineSheets()
{
    SaleFunctionHelper::LineSheets sheets;
    sheets.priceDetail = &SalePriceDetailPage::show;
    sheets.lineDetail = &SaleLineDetailInfoPage::show;
    sheets.additionalInfo = &SaleAdditionalInfoPage::show;
    SaleFunctionHelper::setLineSheets(std::move(sheets));
}

} // namespace zavo
