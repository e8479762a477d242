/*
 * Ranks third parties by revenue in a table, a chart and two pies, by family and by delivery
 * round. The filter dialog replaces `m_filter` and reloads; `startLoad` sends its number with the
 * third party type and stores the answer in `m_report`, from which `showReport` feeds the charts
 * and the list. `kindLabel` and `revenueText` are also used by the comparative and fidelity pages,
 * so a change to either shows there too.
 */
#include "pages/stat/reports/third_party_palmares_page.h"

#include "l10n/tx.h"
#include "pages/stat/reports/stat_ranking_list.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "services/stat/stat_service.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QLocale>

namespace zavo {

ThirdPartyPalmaresPage::ThirdPartyPalmaresPage(QString thirdPartyType, QWidget *parent)
    : StatReportPage(parent)
    , m_thirdPartyType(std::move(thirdPartyType))
    , m_controller(std::make_unique<ZavoDataListController<StatThirdPartyPalmaresItem>>())
{
    setObjectName(QStringLiteral("thirdPartyPalmaresPage"));
    m_list = makeRankingList<StatThirdPartyPalmaresItem>(
        m_controller.get(),
        [this] { return m_report ? m_report->topThirdPartys : QList<StatThirdPartyPalmaresItem>(); },
        [](const StatThirdPartyPalmaresItem &party) {
            ZavoDataCell revenue(revenueText(party.totalAmount));
            revenue.bold = true;
            return QList<ZavoDataCell>{statLeadCell(party.thirdPartyCode, party.thirdPartyName),
                                       revenue};
        },
        QStringLiteral("thirdPartyPalmaresList"));
    m_body = new StatRankingBody(m_list, true);
    setBody(m_body);
    setFrameShown(false);
    retranslate();
}

ThirdPartyPalmaresPage::~ThirdPartyPalmaresPage()
{
    // The body contains the list, which uses `m_controller` through a raw pointer. It is deleted
    // here because the members are gone by the time the base class deletes its child widgets.
    delete m_body;
}

bool ThirdPartyPalmaresPage::showsStartLoader() const
{
    // Ties the start loader to the frame: it applies until the first load ends and `startLoad`
    // shows the frame, and not for later reloads.
    return !showsFrame();
}

QString ThirdPartyPalmaresPage::kindLabel(const QString &thirdPartyType)
{
    if (thirdPartyType == QLatin1String("C"))
        return tx("Customer", "Client");
    if (thirdPartyType == QLatin1String("S"))
        return tx("Supplier", "Fournisseur");
    // Types other than "C" and "S" still get a label, so titles and column headings are not left
    // blank.
    return QStringLiteral("N/A");
}

QString ThirdPartyPalmaresPage::revenueText(double amount)
{
    // The 'f' format avoids exponents and the shortest precision keeps just the digits needed to
    // read the same double back: 3288.6 gives "3288.6". Whole amounts get ".0" below, so 3000
    // gives "3000.0". There is no rounding to cents and no grouping of thousands.
    QString text = QString::number(amount, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString ThirdPartyPalmaresPage::frameTitle() const
{
    const QString kind = kindLabel(m_thirdPartyType);
    return uiIsFrench() ? QStringLiteral("Palmarès ") + kind : kind + QStringLiteral(" record");
}

QFuture<void> ThirdPartyPalmaresPage::startLoad()
{
    return follow<StatThirdPartyPalmares>(StatService::getThirdPartyPalmares(m_thirdPartyType,
                                                                             m_filter.number),
                                          true,
                                          [this](std::optional<StatThirdPartyPalmares> report) {
                                              m_report = std::move(report);
                                              // Once a load has ended the frame stays, so that "Filtres" can try again.
                                              setFrameShown(true);
                                              showReport();
                                          });
}

void ThirdPartyPalmaresPage::showReport()
{
    // Without a report the body is marked not ready and the chart, the pies and the list are all
    // given empty data, so nothing of an earlier report remains after a failed load.
    m_body->setReady(m_report.has_value());
    QList<ChartData> points;
    if (m_report)
        for (const StatThirdPartyPalmaresItem &party : m_report->topThirdPartys)
            points.append({party.thirdPartyCode, party.totalAmount});
    m_body->chart()->setData(points);
    m_body->leftPie()->setData(m_report ? m_report->thirdPartyFamilySells
                                        : QList<ZavoPieChartData>());
    m_body->rightPie()->setData(m_report ? m_report->thirdPartyRoundSells
                                         : QList<ZavoPieChartData>());
    m_controller->reload();
}

void ThirdPartyPalmaresPage::openFilter()
{
    auto *view = new ThirdPartyPalmaresFilterView(m_filter);
    showFilterDialog(view, countDialogSize()).then(this, [this](std::optional<QVariant> result) {
        // Closing the dialog without a filter as its result leaves the filter and the report as
        // they are, with no new request.
        if (!result || !result->canConvert<ThirdPartyPalmaresFilter>())
            return;
        m_filter = result->value<ThirdPartyPalmaresFilter>();
        reloadStat();
    });
}

void ThirdPartyPalmaresPage::retranslate()
{
    StatReportPage::retranslate();
    const QString kind = kindLabel(m_thirdPartyType);
    setRankingColumns(m_list,
                      rankingColumns(this,
                                     kind,
                                     tx("Revenue excluding tax", "Chiffres affaires HT")));
    // Whole titles are put together per language because the kind stands at the end in French but
    // before "family" or "delivery round" in English.
    m_body->leftPanel()->setTitle(uiIsFrench() ? QStringLiteral("CA HT par famille ") + kind
                                               : QStringLiteral("Revenue ex tax per ") + kind
                                                     + QStringLiteral(" family"));
    m_body->rightPanel()->setTitle(uiIsFrench() ? QStringLiteral("CA HT par tournée ") + kind
                                                : QStringLiteral("Revenue ex tax per ") + kind
                                                      + QStringLiteral(" delivery round"));
}

} // namespace zavo

#include "moc_third_party_palmares_page.cpp"
