/*
 * Shows sales per customer grouped by customer family, as an expandable table and a pie chart.
 * startLoad() asks the stat service for the filter's period, stores the answer in m_report and
 * calls showReport(), which builds a new list from it. Each family becomes a grey heading row
 * whose sub-rows are its customers followed by a computed total. Heading, customer and total rows
 * must have the seven cells of familyColumns(), in that order: code, name, then the five figures.
 */
#include "components/data_list/zavo_data_list.h"
#include "l10n/tx.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "services/stat/stat_service.h"
#include "widgets/charts/chart_value_formatter.h"

namespace zavo {

namespace {

constexpr QRgb kFamilyRowColor = 0xFFD4D4D4;
constexpr QRgb kFamilyTotalColor = 0xFFEEEEEE;
constexpr QRgb kFamilyRowText = 0xFF1F2937; // dark on the light greys, in both themes

// A missing date stays missing in the call; no default is put in its place.
std::optional<ZavoDateTime> sentDate(const std::optional<QDateTime> &date)
{
    return date ? std::optional(ZavoDateTime::fromQDateTime(*date)) : std::nullopt;
}

ZavoDataCell familyFigure(const QString &text)
{
    ZavoDataCell cell(text);
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return cell;
}

// Shared by customer and total rows, so that a figure has the same format in both. The order must
// follow the last five entries of familyColumns().
QList<ZavoDataCell> familyFigures(const StatCustomerSellsByFamilyItemDetail &detail)
{
    return {familyFigure(fixedPointText(detail.box, 0)),
            familyFigure(fixedPointText(detail.unit, 0)),
            familyFigure(fixedPointText(detail.weight, 3)),
            familyFigure(statLocalAmount(detail.amountExcludingTax)),
            familyFigure(QString::number(detail.deliveryNoteCount))};
}

// Sums the figures here instead of reading a total from the report: two customers with 2 and 3
// boxes give a total of 5.
ZavoDataTableRow familyTotalRow(const StatCustomerSellsByFamilyItem &family)
{
    StatCustomerSellsByFamilyItemDetail sum;
    for (const auto &detail : family.details) {
        sum.box += detail.box;
        sum.unit += detail.unit;
        sum.weight += detail.weight;
        sum.amountExcludingTax += detail.amountExcludingTax;
        sum.deliveryNoteCount += detail.deliveryNoteCount;
    }
    ZavoDataCell total(QStringLiteral("Total"));
    total.bold = true;
    // The empty second cell stands under the name column and keeps the sums under their own
    // headings.
    ZavoDataTableRow row{.cells = {total, ZavoDataCell()},
                         .color = QColor::fromRgba(kFamilyTotalColor)};
    row.cells += familyFigures(sum);
    for (ZavoDataCell &cell : row.cells)
        cell.foreground = QColor::fromRgba(kFamilyRowText);
    return row;
}

// The five empty cells bring the heading row to seven; the family's figures stand in its total
// row.
ZavoDataRow familyRow(const SelectionItem<StatCustomerSellsByFamilyItem> &item)
{
    const StatCustomerSellsByFamilyItem &family = item.item;
    ZavoDataRow row;
    row.row.cells = {family.customerFamilyCode, family.customerFamilyName, {}, {}, {}, {}, {}};
    for (ZavoDataCell &cell : row.row.cells) {
        cell.bold = true;
        cell.foreground = QColor::fromRgba(kFamilyRowText);
    }
    row.row.color = QColor::fromRgba(kFamilyRowColor);
    row.row.selected = item.isSelected;
    QList<ZavoDataTableRow> members;
    for (const auto &detail : family.details) {
        ZavoDataTableRow member{.cells = {detail.customerCode, detail.customerName}};
        member.cells += familyFigures(detail);
        member.selected = item.isSelected;
        members.append(member);
    }
    members.append(familyTotalRow(family));
    // The selection belongs to the family: its customers and its total take the same flag as the
    // heading row.
    members.last().selected = item.isSelected;
    row.subRows = members;
    return row;
}

QList<ZavoDataColumn> familyColumns()
{
    const auto right = [](QString label) {
        return ZavoDataColumn{.label = std::move(label),
                              .alignment = Qt::AlignRight | Qt::AlignVCenter};
    };
    return {{.label = QStringLiteral("Code")},
            {.label = tx("Name", "Nom"), .size = ZavoColumnSize::large},
            right(tx("Box", "Colis")),
            right(tx("Unit", "Pièce")),
            right(tx("Weight", "Poids")),
            right(tx("Amount ex taxes", "Montant HT")),
            right(tx("Delivery note", "BL"))};
}

} // namespace

// retranslate() also builds the first list, here with no report yet. During construction the call
// reaches this class's own version.
CustomerSellsByFamilyPage::CustomerSellsByFamilyPage(QWidget *parent)
    : StatSellsReportPage(parent)
{
    setObjectName(QStringLiteral("customerSellsByFamilyPage"));
    retranslate();
}

// One slice per family, its amount being the sum excluding tax over its customers: 100 and 50 give
// 150. A family whose sum is zero still gets its slice.
QList<ZavoPieChartData> CustomerSellsByFamilyPage::familySlices(
    const StatCustomerSellsByFamily &report)
{
    QList<ZavoPieChartData> slices;
    for (const auto &family : report.sellsByFamilies) {
        ZavoPieChartData slice{family.customerFamilyName, 0};
        for (const auto &detail : family.details)
            slice.amount += detail.amountExcludingTax;
        slices.append(slice);
    }
    return slices;
}

QString CustomerSellsByFamilyPage::frameTitle() const
{
    return tx("Sales per customer", "Ventes par client");
}

QFuture<void> CustomerSellsByFamilyPage::startLoad()
{
    return follow<StatCustomerSellsByFamily>(
        StatService::getCustomerSellsByFamilies(sentDate(m_filter.startDate),
                                                sentDate(m_filter.endDate)),
        false,
        [this](std::optional<StatCustomerSellsByFamily> report) {
            // An absent answer is stored as such, and showReport() passes has_value() on, so that
            // a missing report can be told from an empty one.
            m_report = std::move(report);
            showReport();
        });
}

// A new list for every report (or language), so every family starts collapsed.
void CustomerSellsByFamilyPage::showReport()
{
    ZavoDataListConfig<StatCustomerSellsByFamilyItem> config;
    config.filters
        = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    config.showHeader = false;
    config.keyboardNavigation = true;
    config.showVerticalBorders = true;
    config.expandable = true;
    config.showFooter = false;
    config.columns = familyColumns();
    // Copied into loadItems below, so that the list does not depend on m_report, which the next
    // answer replaces.
    const QList<StatCustomerSellsByFamilyItem> families
        = m_report ? m_report->sellsByFamilies : QList<StatCustomerSellsByFamilyItem>();
    config.loadItems = [families](ZavoFilterMap) {
        ZavoList<StatCustomerSellsByFamilyItem> page{.totalListCount = families.size(),
                                                     .dataList = families};
        return QtFuture::makeReadyFuture(std::optional(page));
    };
    config.rowBuilder = [](const SelectionItem<StatCustomerSellsByFamilyItem> &item, int) {
        return familyRow(item);
    };
    m_familyList = new ZavoDataList<StatCustomerSellsByFamilyItem>(std::move(config));
    m_familyList->setObjectName(QStringLiteral("customerSellsByFamilyList"));
    showGroups(m_familyList,
               m_report.has_value(),
               m_report ? familySlices(*m_report) : QList<ZavoPieChartData>());
}

// The column labels are fixed when the list is built, so a language change needs a new list; the
// report is not read again.
void CustomerSellsByFamilyPage::retranslate()
{
    StatReportPage::retranslate();
    showReport();
}

} // namespace zavo
