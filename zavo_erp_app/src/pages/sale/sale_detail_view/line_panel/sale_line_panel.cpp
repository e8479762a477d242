#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"

namespace zavo {

SaleLinePanel::SaleLinePanel(QWidget *parent)
    : QWidget(parent)
{}

void SaleLinePanel::setInputs(SaleLinePanelInputs inputs)
{
    m_inputs = std::move(inputs);
}

bool SaleLinePanel::validate()
{
    return true;
}

} // namespace zavo
