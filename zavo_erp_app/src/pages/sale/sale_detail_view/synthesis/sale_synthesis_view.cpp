/*
 * Adapts the shared summary view to sales. A domain of callbacks supplies the server's figures and
 * the two detail dialogs, and a paged list supplies the document's lines; the constructor builds
 * both and hands the list to assemble. The callbacks hold the provider by reference and ask it for
 * the header at each call, so they follow the current document, and the provider must outlive the
 * view.
 */
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_view.h"

#include "components/data_list/columns/column_type.h"
#include "helpers/api_helpers.h"
#include "helpers/sale_function_helper.h"
#include "notifier/app_context.h"
#include "notifier/providers/columns_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/document_editor/synthesis/document_synthesis_lines.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_details.h"
#include "services/sale/sale_service.h"

#include <QPointer>

namespace zavo {

namespace {

DocumentSynthesisView::Domain saleSynthesisDomain(SaleDetailChangeNotifier &provider)
{
    DocumentSynthesisView::Domain domain{QStringLiteral("sale"),
                                         "Footer discount",
                                         "Remise pied de page"};
    domain.readSynthesis = [&provider] {
        return SaleService::getSaleSynthesis(provider.headerId());
    };
    domain.showCosts = [&provider](QWidget *context) {
        // The provider may hold no header yet; the icon then does nothing, and the dereference
        // below is never reached.
        if (provider.object())
            SaleSynthesisDetails::showCosts(context, *provider.object());
    };
    domain.showTaxes = [&provider](QWidget *context) {
        if (provider.object())
            SaleSynthesisDetails::showTaxes(context,
                                            *provider.object(),
                                            provider.customerIncluded());
    };
    return domain;
}

} // namespace

SaleSynthesisView::SaleSynthesisView(SaleDetailChangeNotifier &provider, QWidget *parent)
    : DocumentSynthesisView(saleSynthesisDomain(provider), parent)
    , m_controller(std::make_unique<ZavoDataListController<SaleDetail>>())
{
    setObjectName(QStringLiteral("SaleSynthesisView"));
    // Without a current application context the list is still built, only with no columns of its
    // own passed in.
    QList<ZavoTableColumnConfig<SaleDetail>> columns;
    if (AppContext *context = AppContext::current())
        columns = context->columns().getColumns<SaleDetail>(ColumnType::saleDetail, this);
    auto config
        = DocumentSynthesisLines::config<SaleDetail>(this,
                                                     QStringLiteral("position"),
                                                     columns,
                                                     m_controller.get(),
                                                     &SaleFunctionHelper::displayLineDetailInfo);
    // Only the page and the number of lines are taken from the list's map. The order by position
    // and the header id are set here, so no other entry of the map changes which document is read
    // or how it is sorted.
    config.loadItems = [this, &provider](ZavoFilterMap map) {
        SaleDetailFilter filter;
        filter.page = DocumentSynthesisLines::page(map);
        filter.take = DocumentSynthesisLines::take(map);
        filter.sortBy = SortBy{SortLevel{QStringLiteral("position"), QStringLiteral("ASC")}};
        filter.headerId = provider.headerId();
        // The reply can arrive after the tab is gone. The guarded pointer then yields null instead
        // of a dangling address.
        QPointer<SaleSynthesisView> self(this);
        return SaleService::getSaleDetails(filter).then(
            [self](const ZavoResponseDTO<ZavoList<SaleDetail>> &envelope) {
                return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            });
    };
    m_list = new ZavoDataList<SaleDetail>(std::move(config));
    m_list->setObjectName(QStringLiteral("saleSynthesisLines"));
    // The base view gets the reload as a function, since the controller and its line type are
    // known only here.
    assemble(
        m_list, [this] { return m_controller->reload(); }, 3, 2);
}

// Defined here because the header only declares the controller's template: the unique_ptr needs
// the complete type to delete it.
SaleSynthesisView::~SaleSynthesisView() = default;

} // namespace zavo

#include "moc_sale_synthesis_view.cpp"
