/*
 * Shows sales grouped by product category as an expandable list, with a pie of the category
 * totals. startLoad stores the server's answer in m_report, and showReport builds a new list from
 * it and passes list and slices to showGroups. The list calls back for the cells of a category row
 * and for the body of an open one. categoryColumns is shared by the list header and the product
 * lines, which keeps their widths and alignments in step.
 */
#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "services/stat/stat_service.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/chart_value_formatter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kCategoryHeader = 0xFF305D88;
constexpr QRgb kCategoryRow = 0xFFD4D4D4;
constexpr QRgb kCategoryLine = 0xFFE0E0E0;
constexpr QRgb kCategoryText = 0xFF1F2937; // dark on the grey rows and the white body

// A missing date stays missing, so the service is given no bound on that side.
std::optional<ZavoDateTime> categoryBound(const std::optional<QDateTime> &date)
{
    return date ? std::optional(ZavoDateTime::fromQDateTime(*date)) : std::nullopt;
}

QList<ZavoExpansionColumn> categoryColumns()
{
    const Qt::Alignment right = Qt::AlignRight;
    // Built on each call, so the titles come out in the current language. The second number is the
    // column's share of the width: 2, 3, 1, 1, 1 and 2 make 10, so the designation takes three
    // tenths.
    return {{QStringLiteral("Code"), 2},
            {tx("Designation", "Désignation"), 3},
            {tx("Box", "Colis"), 1, right},
            {tx("Unit", "Pièce"), 1, right},
            {tx("Weight", "Poids"), 1, right},
            {tx("Total amount", "Montant total"), 2, right}};
}

// One product of an open category: a line under the header's shares.
class CategoryProductLine : public QWidget
{
public:
    CategoryProductLine(const StatProductSellsByCategoryItemDetail &line, QWidget *parent)
        : QWidget(parent)
    {
        const Scale scale = Scale::of(parent);
        auto *row = new QHBoxLayout(this);
        // The side margins of 8 width units equal the header and cell paddings in categoryStyle;
        // changing one alone would shift the product lines against the header.
        row->setContentsMargins(int(scale.sw(8)),
                                int(scale.sh(6)),
                                int(scale.sw(8)),
                                int(scale.sh(6)));
        const QList<ZavoExpansionColumn> columns = categoryColumns();
        // One text per entry of categoryColumns, in the same order, because the loop below uses
        // one index for both.
        const QStringList texts{line.code,
                                line.label1,
                                fixedPointText(line.box, 0),
                                fixedPointText(line.unit, 0),
                                fixedPointText(line.weight, 3),
                                fixedPointText(line.amountExcludingTax, 2)};
        QFont font = ZavoTheme::fontOfPixels(scale.sf(13));
        for (int i = 0; i < texts.size(); ++i) {
            auto *label = new QLabel(texts[i]);
            label->setFont(font);
            label->setStyleSheet(QStringLiteral("color: #1F2937; background: transparent;"));
            // Columns without an alignment of their own, the code and the designation, fall back
            // to the left.
            label->setAlignment(columns[i].textAlign.value_or(Qt::AlignLeft) | Qt::AlignVCenter);
            row->addWidget(label, columns[i].flex);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QColor::fromRgba(kCategoryLine));
        // Drawn on the last pixel row inside the widget, so lines stacked without spacing are
        // still separated.
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    }
};

QWidget *categoryBody(QWidget *parent, const StatProductSellsByCategoryItem &category)
{
    auto *body = new QWidget(parent);
    body->setObjectName(QStringLiteral("categoryBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Each line is a real widget with six labels, so the cost of opening a category grows with its
    // number of products. A category without lines gives an empty body.
    for (const auto &line : category.lines)
        column->addWidget(new CategoryProductLine(line, body));
    return body;
}

QList<ZavoExpansionCell> categoryCells(const StatProductSellsByCategoryItem &category)
{
    ZavoExpansionCell code{ZavoDataCell(category.productCategoryCode)};
    // The name spans the five columns after the code, so a category row shows no totals; those
    // appear only in the pie.
    ZavoExpansionCell name{ZavoDataCell(category.productCategoryName), 5};
    for (ZavoExpansionCell *cell : {&code, &name}) {
        cell->cell.bold = true;
        // Set explicitly because the row fill is a fixed grey, whatever the theme's text colour
        // is.
        cell->cell.foreground = QColor::fromRgba(kCategoryText);
    }
    return {code, name};
}

ZavoExpansionStyle categoryStyle(const QWidget *context)
{
    const Scale scale = Scale::of(context);
    ZavoExpansionStyle style;
    style.headerColor = QColor::fromRgba(kCategoryHeader);
    style.headerTextColor = QColor(Qt::white);
    style.headerFont = ZavoTheme::fontOfPixels(scale.sf(13), QFont::Bold);
    style.rowColor = QColor::fromRgba(kCategoryRow);
    style.expandedBackgroundColor = QColor(Qt::white);
    style.border = BorderSide{QColor::fromRgba(kCategoryLine), 1};
    style.headerPadding = QMargins(int(scale.sw(8)), 0, int(scale.sw(8)), 0);
    style.cellPadding = QMargins(int(scale.sw(8)), 0, int(scale.sw(8)), 0);
    return style;
}

} // namespace

ProductSellsByCategoryPage::ProductSellsByCategoryPage(QWidget *parent)
    : StatSellsReportPage(parent)
{
    setObjectName(QStringLiteral("productSellsByCategoryPage"));
    // Through showReport this already creates a first, empty list, before any report has been
    // loaded.
    retranslate();
}

QList<ZavoPieChartData> ProductSellsByCategoryPage::categorySlices(
    const StatProductSellsByCategory &report)
{
    QList<ZavoPieChartData> slices;
    for (const auto &category : report.productCategories) {
        // Each category gets its own slice starting at 0, and lines of 10.5 and 4.5 bring it to
        // 15. Categories of the same name are not merged, and one without lines keeps a slice of
        // 0.
        ZavoPieChartData slice{category.productCategoryName, 0};
        for (const auto &line : category.lines)
            slice.amount += line.amountExcludingTax;
        slices.append(slice);
    }
    return slices;
}

QString ProductSellsByCategoryPage::frameTitle() const
{
    return tx("Sales by product category", "Ventes par catégorie article");
}

QFuture<void> ProductSellsByCategoryPage::startLoad()
{
    return follow<StatProductSellsByCategory>(
        StatService::getProductSellsByFamily(categoryBound(m_filter.startDate),
                                             categoryBound(m_filter.endDate)),
        true,
        [this](std::optional<StatProductSellsByCategory> report) {
            // The report has to be stored first, since showReport reads only the member. An empty
            // result overwrites the previous report.
            m_report = std::move(report);
            showReport();
        });
}

void ProductSellsByCategoryPage::showReport()
{
    // The column titles are passed in at construction, so a new list is built for each report and
    // each change of language. m_categoryList then points to the newest one.
    m_categoryList = new ZavoExpansionDataList<StatProductSellsByCategoryItem>(
        categoryColumns(),
        [](QWidget *, const StatProductSellsByCategoryItem &category, int, bool) {
            return categoryCells(category);
        },
        [](QWidget *parent, const StatProductSellsByCategoryItem &category, int) {
            return categoryBody(parent, category);
        });
    m_categoryList->setObjectName(QStringLiteral("productSellsByCategoryList"));
    m_categoryList->setStyle(categoryStyle(this));
    // Without a report the list keeps no items, and showGroups receives false together with an
    // empty list of slices.
    if (m_report)
        m_categoryList->setItems(m_report->productCategories);
    showGroups(m_categoryList,
               m_report.has_value(),
               m_report ? categorySlices(*m_report) : QList<ZavoPieChartData>());
}

void ProductSellsByCategoryPage::retranslate()
{
    StatReportPage::retranslate();
    // Rebuilds from the stored report, so the translated titles appear without a request from
    // showReport.
    showReport();
}

} // namespace zavo
