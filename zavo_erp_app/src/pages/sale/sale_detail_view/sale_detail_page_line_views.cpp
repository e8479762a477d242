// The lines tab of the sale editor: the fast-entry grid, the standard line
// view or the supply-input grid. The line-entry mode the user's folder sets
// ("sale.input.type") picks the view; outside the supply-input mode Shift+F8
// switches to the other one, made when first needed, once no row holds a
// pending entry.
#include "pages/sale/sale_detail_view/sale_detail_page.h"

#include "helpers/arrival_function_helper.h"
#include "pages/sale/sale_detail_view/fast_grid_view/sale_fast_grid_view.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/supply_input_grid/sale_supply_input_grid_view.h"

#include <QPointer>
#include <QStackedWidget>

namespace zavo {

// One view is made here, the one the mode asks for, and the pointers to the others stay unset; the
// rest of the code reads those pointers to know which views exist. The returned stack has no
// parent yet, so the caller must place it.
QWidget *SaleDetailPage::buildLineViews()
{
    m_lineViews = new QStackedWidget;
    m_lineViews->setObjectName(QStringLiteral("saleLineViews"));
    if (m_seizureType == SaleSeizureTypeEnum::fast) {
        m_fastGrid = new SaleFastGridView(m_provider, callbacks());
        m_lineViews->addWidget(m_fastGrid);
    } else if (m_seizureType == SaleSeizureTypeEnum::supplyInput) {
        m_supplyGrid = new SaleSupplyInputGridView(m_provider, callbacks());
        m_lineViews->addWidget(m_supplyGrid);
    } else {
        m_lines = new SaleProductView(m_provider, callbacks());
        m_lines->setObjectName(QStringLiteral("SaleProductView"));
        m_lineViews->addWidget(m_lines);
    }
    return m_lineViews;
}

bool SaleDetailPage::showsFastGrid() const
{
    // Once the user has switched, both views live in the stack, so the existence of the grid
    // proves nothing; the stack's current widget decides.
    return m_fastGrid && m_lineViews && m_lineViews->currentWidget() == m_fastGrid;
}

void SaleDetailPage::focusLineEntry()
{
    // The supply grid comes first because it is alone in the stack when it exists: toggleLineView
    // refuses to add a second view beside it.
    if (m_supplyGrid)
        m_supplyGrid->setFocusAfterFrame();
    else if (showsFastGrid())
        m_fastGrid->focusEntry();
    else if (m_lines)
        m_lines->focusEntry();
}

void SaleDetailPage::toggleLineView()
{
    if (!m_lineViews || m_currentTab != linesTab || m_supplyGrid)
        return;
    const bool pending = showsFastGrid() ? m_fastGrid->hasPendingEdit()
                                         : m_lines && m_lines->isModifying();
    QFuture<bool> allowed = pending ? ArrivalFunctionHelper::warnReset(this)
                                    : QtFuture::makeReadyFuture(true);
    QPointer<SaleDetailPage> self(this);
    // With the page as context, the continuation is dropped if the page is destroyed while the
    // question is still open.
    allowed.then(this, [this](bool confirmed) {
        if (!confirmed)
            return;
        if (showsFastGrid()) {
            if (!m_lines) {
                m_lines = new SaleProductView(m_provider, callbacks());
                m_lines->setObjectName(QStringLiteral("SaleProductView"));
                m_lineViews->addWidget(m_lines);
            } else {
                // An existing view was hidden while lines were entered in the other one, so it
                // reloads before it is shown again.
                m_lines->reloadLines();
            }
            m_lineViews->setCurrentWidget(m_lines);
        } else {
            if (!m_fastGrid) {
                m_fastGrid = new SaleFastGridView(m_provider, callbacks());
                m_lineViews->addWidget(m_fastGrid);
            } else {
                m_fastGrid->reloadLines();
            }
            m_lineViews->setCurrentWidget(m_fastGrid);
        }
        // Must follow setCurrentWidget, since focusLineEntry asks showsFastGrid which view is in
        // front.
        focusLineEntry();
    });
}

} // namespace zavo
