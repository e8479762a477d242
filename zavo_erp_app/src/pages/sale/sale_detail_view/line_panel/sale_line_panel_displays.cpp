#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_displays.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "extensions/zavo_double_extension.h"
#include "helpers/sale_function_helper.h"
#include "models/sale/sale_detail.h"

namespace zavo {

SaleLineMargin saleLineMargin(const SaleDetail *line, bool goodsCostNothing)
{
    if (!line)
        return {};
    const QString confirmed = QStringLiteral("C");
    const double price = SaleFunctionHelper::getSaleDetailNetPrice(*line, confirmed).value_or(0.0);
    const std::optional<double> purchase = SaleFunctionHelper::getSaleDetailPurchasePrice(*line,
                                                                                          confirmed);
    // Goods bought by weight are billed, and cost, by their weight whatever they are sold by.
    const bool boughtByWeight = line->detailExtension
                                && line->detailExtension->defaultBuyUnitBase == u"W";
    const double quantity
        = boughtByWeight
              ? line->weight.value_or(0.0)
              : SaleFunctionHelper::getSaleDetailSellQuantity(*line, confirmed).value_or(0.0);
    const double waste = line->waste.value_or(0.0);
    const double sold = line->isNetWeightPrice ? price * quantity : price * (quantity + waste);
    if (goodsCostNothing && sold > 0)
        return {QStringLiteral("100.00"), QString::number(sold, 'f', 2)};
    if (!(sold > 0) || !purchase || *purchase == 0)
        return {};
    const double margin = sold - *purchase * (quantity + waste);
    return {QString::number(margin / sold * 100, 'f', 2), QString::number(margin, 'f', 2)};
}

QString saleMarginText(std::optional<double> value)
{
    return value ? QString::number(*value, 'f', 2) : QString();
}

bool saleMarginIsLoss(const QString &text)
{
    return text.startsWith(QLatin1Char('-'));
}

QString saleLineTotalText(const QString &lineAmountText,
                          const ZavoNumberTextInputFormatter &unitPriceFormatter)
{
    if (lineAmountText.isEmpty())
        return QStringLiteral("0,00 €");
    const double amount = unitPriceFormatter.formatToDouble(lineAmountText).value_or(0.0);
    return QString::number(ZavoDoubleExtension::amountRounding(amount), 'f', 2)
           + QStringLiteral(" €");
}

} // namespace zavo
