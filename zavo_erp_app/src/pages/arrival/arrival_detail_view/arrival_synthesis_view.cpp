#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"

#include "components/data_list/columns/arrival_detail_columns.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "l10n/tx.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/arrival_synthesis_details.h"
#include "pages/document_editor/synthesis/document_synthesis_lines.h"
#include "pages/document_editor/synthesis/document_synthesis_summary.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_shadow_container.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

ArrivalSynthesisView::ArrivalSynthesisView(ArrivalDetailChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_controller(std::make_unique<ZavoDataListController<ArrivalDetail>>())
{
    setObjectName(QStringLiteral("ArrivalSynthesisView"));
    auto *card = new ZavoShadowContainer(this);
    card->setObjectName(QStringLiteral("arrivalSynthesisCard"));
    card->setTitle(tx("Summary", "Synthèse"));
    m_summary = new DocumentSynthesisSummary(QStringLiteral("arrival"), "Discount", "Remise");
    connect(m_summary, &DocumentSynthesisSummary::feesInfoClicked, this, &ArrivalSynthesisView::showCostsDetailsDialog);
    connect(m_summary, &DocumentSynthesisSummary::taxesInfoClicked, this, &ArrivalSynthesisView::showTaxesDetailsDialog);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(buildLineList(), 140);
    column->addWidget(m_summary, 100);
    card->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

ArrivalSynthesisView::~ArrivalSynthesisView() = default;

QWidget *ArrivalSynthesisView::buildLineList()
{
    // Fixed columns: the user's column choice of the products tab does not apply here.
    const QList<ZavoTableColumnConfig<ArrivalDetail>> columns{ArrivalDetailColumns::code(),
                                                             ArrivalDetailColumns::label1(),
                                                             ArrivalDetailColumns::lot(),
                                                             ArrivalDetailColumns::supplierLot(),
                                                             ArrivalDetailColumns::quantity(),
                                                             ArrivalDetailColumns::buyUnit(this),
                                                             ArrivalDetailColumns::priceEntry(),
                                                             ArrivalDetailColumns::discount(),
                                                             ArrivalDetailColumns::netPrice(),
                                                             ArrivalDetailColumns::total()};
    auto config = DocumentSynthesisLines::config<ArrivalDetail>(this,
                                                               QStringLiteral("id"),
                                                               columns,
                                                               m_controller.get(),
                                                               &ArrivalFunctionHelper::displayLineDetailInfo);
    config.loadItems = [this](ZavoFilterMap map) {
        const qint64 headerId = m_notifier.headerId();
        if (headerId == 0)
            return QtFuture::makeReadyFuture(std::optional<ZavoList<ArrivalDetail>>());
        ArrivalDetailFilter filter;
        filter.page = DocumentSynthesisLines::page(map);
        filter.take = DocumentSynthesisLines::take(map);
        filter.sortBy = SortBy{SortLevel{QStringLiteral("id"), QStringLiteral("ASC")}};
        QPointer<ArrivalSynthesisView> self(this);
        // Errors of the line search are not shown (an expired session still is).
        return ArrivalService::getArrivalDetails(headerId, filter)
            .then([self](const ZavoResponseDTO<ZavoList<ArrivalDetail>> &envelope) {
                return ApiHelpers::readResponse(envelope, self.data()).result();
            });
    };
    m_list = new ZavoDataList<ArrivalDetail>(std::move(config));
    m_list->setObjectName(QStringLiteral("arrivalSynthesisLines"));
    return m_list;
}

QFuture<void> ArrivalSynthesisView::reloadSynthesis()
{
    const int generation = ++m_readGeneration;
    return m_controller->reload()
        .then(this,
              [this, generation] {
                  return ArrivalService::getArrivalSynthesis(m_notifier.headerId())
                      .then(this, [this, generation](const ZavoResponseDTO<ArrivalSynthesis> &envelope) {
                          // The answer of the latest read wins.
                          if (generation != m_readGeneration)
                              return;
                          m_synthesis = ApiHelpers::readResponse(envelope, this, false, true).result();
                          m_summary->setSynthesis(m_synthesis);
                          if (m_synthesis)
                              emit synthesisShown();
                      });
              })
        .unwrap();
}

QString ArrivalSynthesisView::figureText(const QString &englishTitle) const
{
    return m_summary->figureText(englishTitle);
}

QList<QStringList> ArrivalSynthesisView::vatRows() const
{
    return m_summary->vatRows();
}

void ArrivalSynthesisView::showCostsDetailsDialog()
{
    if (m_notifier.object())
        ArrivalSynthesisDetails::showCosts(this, *m_notifier.object());
    else
        ArrivalSynthesisDetails::showCosts(this, ArrivalHeader());
}

void ArrivalSynthesisView::showTaxesDetailsDialog()
{
    if (m_notifier.object())
        ArrivalSynthesisDetails::showTaxes(this, *m_notifier.object());
    else
        ArrivalSynthesisDetails::showTaxes(this, ArrivalHeader());
}

} // namespace zavo

#include "moc_arrival_synthesis_view.cpp"
