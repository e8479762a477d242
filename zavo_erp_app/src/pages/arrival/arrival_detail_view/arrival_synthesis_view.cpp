/*
 * Plugs arrival data into the shared DocumentSynthesisView. The base class gets a domain of
 * callbacks for the figures, fees and taxes; the constructor then builds the line table and hands
 * it over through assemble together with a reload callback. The callbacks hold the notifier by
 * reference and ask it for the header when they run, so they follow the document it holds at that
 * moment, and the notifier must outlive the view.
 */
#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"

#include "components/data_list/columns/arrival_detail_columns.h"
#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/arrival_synthesis_details.h"
#include "pages/document_editor/synthesis/document_synthesis_lines.h"
#include "services/arrival/arrival_service.h"

#include <QPointer>

namespace zavo {

namespace {

DocumentSynthesisView::Domain arrivalSynthesisDomain(ArrivalDetailChangeNotifier &notifier)
{
    DocumentSynthesisView::Domain domain{QStringLiteral("arrival"), "Discount", "Remise"};
    domain.readSynthesis = [&notifier] {
        return ArrivalService::getArrivalSynthesis(notifier.headerId());
    };
    // Without a loaded header a default ArrivalHeader is passed, so showCosts still gets an object
    // to work on; showTaxes does the same.
    domain.showCosts = [&notifier](QWidget *context) {
        ArrivalSynthesisDetails::showCosts(context, notifier.object().value_or(ArrivalHeader()));
    };
    domain.showTaxes = [&notifier](QWidget *context) {
        ArrivalSynthesisDetails::showTaxes(context, notifier.object().value_or(ArrivalHeader()));
    };
    return domain;
}

// Fixed columns: the user's column choice of the products tab does not apply here.
QList<ZavoTableColumnConfig<ArrivalDetail>> arrivalSynthesisColumns(QWidget *context)
{
    return {ArrivalDetailColumns::code(),
            ArrivalDetailColumns::label1(),
            ArrivalDetailColumns::lot(),
            ArrivalDetailColumns::supplierLot(),
            ArrivalDetailColumns::quantity(),
            ArrivalDetailColumns::buyUnit(context),
            ArrivalDetailColumns::priceEntry(),
            ArrivalDetailColumns::discount(),
            ArrivalDetailColumns::netPrice(),
            ArrivalDetailColumns::total()};
}

} // namespace

ArrivalSynthesisView::ArrivalSynthesisView(ArrivalDetailChangeNotifier &notifier, QWidget *parent)
    : DocumentSynthesisView(arrivalSynthesisDomain(notifier), parent)
    , m_controller(std::make_unique<ZavoDataListController<ArrivalDetail>>())
{
    setObjectName(QStringLiteral("ArrivalSynthesisView"));
    // The config takes a raw pointer to the controller that m_controller owns, so the controller
    // is created in the initializer list, before this call.
    auto config = DocumentSynthesisLines::config<ArrivalDetail>(
        this,
        QStringLiteral("id"),
        arrivalSynthesisColumns(this),
        m_controller.get(),
        &ArrivalFunctionHelper::displayLineDetailInfo);
    config.loadItems = [this, &notifier](ZavoFilterMap map) {
        const qint64 headerId = notifier.headerId();
        // No document: nothing to read, an empty result rather than a failed read.
        if (headerId == 0)
            return QtFuture::makeReadyFuture(
                std::optional<ZavoList<ArrivalDetail>>(ZavoList<ArrivalDetail>{}));
        ArrivalDetailFilter filter;
        filter.page = DocumentSynthesisLines::page(map);
        filter.take = DocumentSynthesisLines::take(map);
        // Sorting by id gives the pages a fixed order; without it a line could turn up on two
        // pages or on none.
        filter.sortBy = SortBy{SortLevel{QStringLiteral("id"), QStringLiteral("ASC")}};
        // The reply may arrive after the tab is closed: the QPointer then reads as null, where a
        // captured this would dangle.
        QPointer<ArrivalSynthesisView> self(this);
        // Errors of the line search are not shown (an expired session still is).
        return ArrivalService::getArrivalDetails(headerId, filter)
            .then([self](const ZavoResponseDTO<ZavoList<ArrivalDetail>> &envelope) {
                return ApiHelpers::readResponse(envelope, self.data()).result();
            });
    };
    m_list = new ZavoDataList<ArrivalDetail>(std::move(config));
    m_list->setObjectName(QStringLiteral("arrivalSynthesisLines"));
    assemble(
        m_list, [this] { return m_controller->reload(); }, 140, 100);
}

// Defined here because the header only forward declares ZavoDataListController, and destroying the
// unique_ptr needs the complete type.
ArrivalSynthesisView::~ArrivalSynthesisView() = default;

} // namespace zavo

#include "moc_arrival_synthesis_view.cpp"
