#include "components/top_bar/top_bar_slot.h"

#include "components/top_bar/top_bar_widget.h"
#include "notifier/app_context.h"

namespace zavo {

QWidget *buildTopbar(AppContext &context, Router &, QWidget *parent)
{
    return new TopBarWidget(context, context.sideBar(), TopBarWidget::shellLanguages(), parent);
}

} // namespace zavo
