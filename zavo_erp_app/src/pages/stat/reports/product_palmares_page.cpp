/*
 * Loads a product ranking and shows it as a list, a chart and two pies. startLoad stores the
 * answer in m_report and calls showReport, which feeds the charts and then asks the controller to
 * reload the list. The list has no copy handed to it: its source callback reads m_report, so the
 * report must be stored before any reload. A change of language goes through showReport again with
 * the stored report.
 */
#include "pages/stat/reports/product_palmares_page.h"

#include "l10n/tx.h"
#include "pages/stat/reports/stat_ranking_list.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "services/stat/stat_service.h"
#include "widgets/charts/chart_value_formatter.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/zavo_pie_chart.h"

namespace zavo {

namespace {

QString productTypeName(const QString &definitionCode)
{
    if (definitionCode == QLatin1String("FISH"))
        return tx("Fish", "Marée");
    if (definitionCode == QLatin1String("ALCOHOL"))
        return tx("Alcohol", "Alcool");
    if (definitionCode == QLatin1String("MEAT"))
        return tx("Meat", "Produits Carnés");
    // Any other code, an empty one included, gets this name, so such products share one slice in
    // slicesByType.
    return QStringLiteral("N/A");
}

} // namespace

ProductPalmaresPage::ProductPalmaresPage(QWidget *parent)
    : StatReportPage(parent)
    , m_controller(std::make_unique<ZavoDataListController<StatProductPalmaresItem>>())
{
    setObjectName(QStringLiteral("productPalmaresPage"));
    m_list = makeRankingList<StatProductPalmaresItem>(
        m_controller.get(),
        [this] { return m_report ? m_report->products : QList<StatProductPalmaresItem>(); },
        [](const StatProductPalmaresItem &product) {
            ZavoDataCell amount(amountText(product.totalAmount));
            amount.bold = true;
            amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
            return QList<ZavoDataCell>{statLeadCell(product.code,
                                                    product.label1 + QLatin1Char(' ')
                                                        + product.label2),
                                       amount};
        },
        QStringLiteral("productPalmaresList"));
    m_body = new StatRankingBody(m_list, false);
    setBody(m_body);
    // Comes last because it uses m_list. Called from a constructor, it runs this class's version
    // even if a subclass overrides it.
    retranslate();
}

ProductPalmaresPage::~ProductPalmaresPage()
{
    // Members are destroyed before the QWidget base deletes its children. Deleting the body here
    // removes it while m_controller, which the list received as a raw pointer, still exists.
    delete m_body;
}

QList<ZavoPieChartData> ProductPalmaresPage::slicesByCategory(
    const QList<StatProductPalmaresItem> &products)
{
    QList<ZavoPieChartData> slices;
    for (const StatProductPalmaresItem &product : products) {
        // Trimming serves only the test: a name of blanks becomes N/A, while any other name keeps
        // its spaces.
        const QString name = product.categoryName.trimmed().isEmpty() ? QStringLiteral("N/A")
                                                                      : product.categoryName;
        addToSlice(slices, name, product.totalAmount);
    }
    return slices;
}

QList<ZavoPieChartData> ProductPalmaresPage::slicesByType(
    const QList<StatProductPalmaresItem> &products)
{
    QList<ZavoPieChartData> slices;
    for (const StatProductPalmaresItem &product : products)
        addToSlice(slices, productTypeName(product.productDefinitionCode), product.totalAmount);
    return slices;
}

QString ProductPalmaresPage::amountText(double amount)
{
    return fixedPointText(amount, 2) + QStringLiteral(" €");
}

QString ProductPalmaresPage::frameTitle() const
{
    return QStringLiteral("Palmares ") + tx("Products", "Articles");
}

QFuture<void> ProductPalmaresPage::startLoad()
{
    return follow<StatProductPalmares>(StatService::getProductPalmares(m_filter.number),
                                       true,
                                       [this](std::optional<StatProductPalmares> report) {
                                           // An empty result replaces the earlier report too, so
                                           // showReport then clears the charts and marks the body
                                           // as not ready.
                                           m_report = std::move(report);
                                           showReport();
                                       });
}

void ProductPalmaresPage::showReport()
{
    m_body->setReady(m_report.has_value());
    const QList<StatProductPalmaresItem> products = m_report ? m_report->products
                                                             : QList<StatProductPalmaresItem>();
    QList<ChartData> points;
    for (const StatProductPalmaresItem &product : products)
        points.append({product.code, product.totalAmount});
    m_body->chart()->setData(points);
    m_body->leftPie()->setData(slicesByCategory(products));
    m_body->rightPie()->setData(slicesByType(products));
    m_controller->reload();
}

void ProductPalmaresPage::openFilter()
{
    auto *view = new ProductPalmaresFilterView(m_filter);
    showFilterDialog(view, countDialogSize()).then(this, [this](std::optional<QVariant> result) {
        // Only a result that holds true starts a new load; a missing result or false leaves the
        // current report in place.
        if (result && result->toBool())
            reloadStat();
    });
}

void ProductPalmaresPage::retranslate()
{
    StatReportPage::retranslate();
    setRankingColumns(m_list,
                      rankingColumns(this, tx("Products", "Articles"), tx("Amount", "Montant")));
    // The names of the type slices are translated, so the pies have to be filled again. Without a
    // report there is nothing to refill.
    if (m_report)
        showReport();
}

} // namespace zavo

#include "moc_product_palmares_page.cpp"
