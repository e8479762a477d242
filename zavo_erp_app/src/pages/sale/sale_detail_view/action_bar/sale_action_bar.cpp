#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"

#include "notifier/sale/sale_detail_change_notifier.h"

namespace zavo {

SaleActionBar::SaleActionBar(SaleDetailChangeNotifier &provider,
                             SaleActionBarActions actions,
                             QWidget *parent)
    : QWidget(parent)
    , m_provider(&provider)
    , m_actions(std::move(actions))
{}

void SaleActionBar::setState(const SaleActionBarState &state)
{
    m_state = state;
}

} // namespace zavo
