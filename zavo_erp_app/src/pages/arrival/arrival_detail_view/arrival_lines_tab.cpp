/*
 * Makes the arrival editor's lines tab: the factory builds an ArrivalProductView under the given
 * parent and moves the reload and print callbacks into it.
 */
#include "pages/arrival/arrival_detail_view/arrival_lines_tab.h"

#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"

namespace zavo {

ArrivalLinesTab *createArrivalLinesTab(AppContext &,
                                       ArrivalDetailChangeNotifier &notifier,
                                       ArrivalDocumentCallbacks callbacks,
                                       QWidget *parent)
{
    return new ArrivalProductView(notifier, std::move(callbacks), parent);
}

} // namespace zavo

#include "moc_arrival_lines_tab.cpp"
