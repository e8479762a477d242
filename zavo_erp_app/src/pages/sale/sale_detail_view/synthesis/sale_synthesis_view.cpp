#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_view.h"

#include "components/data_list/columns/column_type.h"
#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "helpers/sale_function_helper.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/columns_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/document_editor/synthesis/document_synthesis_lines.h"
#include "pages/document_editor/synthesis/document_synthesis_summary.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_details.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

SaleSynthesisView::SaleSynthesisView(SaleDetailChangeNotifier &provider, QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
    , m_controller(std::make_unique<ZavoDataListController<SaleDetail>>())
{
    setObjectName(QStringLiteral("SaleSynthesisView"));
    auto *card = new ZavoShadowContainer(this);
    card->setObjectName(QStringLiteral("saleSynthesisCard"));
    card->setTitle(tx("Summary", "Synthèse"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(buildLineList(), 3);
    column->addWidget(buildSummary(), 2);
    card->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

SaleSynthesisView::~SaleSynthesisView() = default;

QWidget *SaleSynthesisView::buildLineList()
{
    QList<ZavoTableColumnConfig<SaleDetail>> columns;
    if (AppContext *context = AppContext::current())
        columns = context->columns().getColumns<SaleDetail>(ColumnType::saleDetail, this);
    auto config = DocumentSynthesisLines::config<SaleDetail>(this,
                                                            QStringLiteral("position"),
                                                            columns,
                                                            m_controller.get(),
                                                            &SaleFunctionHelper::displayLineDetailInfo);
    config.loadItems = [this](ZavoFilterMap map) {
        SaleDetailFilter filter;
        filter.page = DocumentSynthesisLines::page(map);
        filter.take = DocumentSynthesisLines::take(map);
        filter.sortBy = SortBy{SortLevel{QStringLiteral("position"), QStringLiteral("ASC")}};
        filter.headerId = m_provider.headerId();
        QPointer<SaleSynthesisView> self(this);
        return SaleService::getSaleDetails(filter).then(
            [self](const ZavoResponseDTO<ZavoList<SaleDetail>> &envelope) {
                return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            });
    };
    m_list = new ZavoDataList<SaleDetail>(std::move(config));
    m_list->setObjectName(QStringLiteral("saleSynthesisLines"));
    return m_list;
}

QWidget *SaleSynthesisView::buildSummary()
{
    m_summary = new DocumentSynthesisSummary(QStringLiteral("sale"), "Footer discount", "Remise pied de page");
    connect(m_summary, &DocumentSynthesisSummary::feesInfoClicked, this, &SaleSynthesisView::showCostsDetailsDialog);
    connect(m_summary, &DocumentSynthesisSummary::taxesInfoClicked, this, &SaleSynthesisView::showTaxesDetailsDialog);
    return m_summary;
}

QFuture<void> SaleSynthesisView::reloadSynthesis()
{
    const int generation = ++m_readGeneration;
    QPointer<SaleSynthesisView> self(this);
    return m_controller->reload()
        .then(this,
              [this, generation] {
                  return SaleService::getSaleSynthesis(m_provider.headerId())
                      .then(this, [this, generation](const ZavoResponseDTO<SaleSynthesis> &envelope) {
                          // The answer of the latest read wins.
                          if (generation != m_readGeneration)
                              return;
                          m_synthesis = ApiHelpers::readResponse(envelope, this, false, true).result();
                          showSynthesis();
                      });
              })
        .unwrap();
}

void SaleSynthesisView::showSynthesis()
{
    m_summary->setSynthesis(m_synthesis);
    if (m_synthesis)
        emit synthesisShown();
}

QList<QStringList> SaleSynthesisView::vatRows() const
{
    return m_summary->vatRows();
}

QString SaleSynthesisView::figureText(const QString &englishTitle) const
{
    return m_summary->figureText(englishTitle);
}

void SaleSynthesisView::showCostsDetailsDialog()
{
    if (m_provider.object())
        SaleSynthesisDetails::showCosts(this, *m_provider.object());
}

void SaleSynthesisView::showTaxesDetailsDialog()
{
    if (m_provider.object())
        SaleSynthesisDetails::showTaxes(this, *m_provider.object(), m_provider.customerIncluded());
}

} // namespace zavo

#include "moc_sale_synthesis_view.cpp"
