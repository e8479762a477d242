#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_view.h"

#include "components/data_list/columns/column_type.h"
#include "components/data_list/zavo_data_list.h"
#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "helpers/sale_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/columns_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_details.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_format.h"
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

namespace {

constexpr int kSynthesisLinesPerPage = 6;

QFont synthesisNumberFont(const QWidget *context)
{
    return ZavoTheme::fontOfPixels(Scale::of(context).sf(18), QFont::Black);
}

QToolButton *synthesisInfoButton(const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(QStringLiteral("ⓘ"));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; font-weight: bold; }")
            .arg(ZavoTheme::current().primary.name()));
    return button;
}

} // namespace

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
    auto filters = std::make_shared<QVariantMap>();
    (*filters)[QStringLiteral("_Page")] = 1;
    (*filters)[QStringLiteral("_Take")] = kSynthesisLinesPerPage;
    (*filters)[QStringLiteral("_SortBy")] = QVariantMap{{QStringLiteral("position"), QStringLiteral("ASC")}};

    ZavoDataListConfig<SaleDetail> config;
    config.filters = filters;
    config.controller = m_controller.get();
    config.showSearch = false;
    config.showHeader = false;
    config.keyboardNavigation = true;
    config.loadItems = [this](ZavoFilterMap map) {
        SaleDetailFilter filter;
        filter.page = map ? map->value(QStringLiteral("_Page"), 1).toInt() : 1;
        filter.take = map ? map->value(QStringLiteral("_Take"), kSynthesisLinesPerPage).toInt()
                          : kSynthesisLinesPerPage;
        filter.sortBy = SortBy{SortLevel{QStringLiteral("position"), QStringLiteral("ASC")}};
        filter.headerId = m_provider.headerId();
        QPointer<SaleSynthesisView> self(this);
        return SaleService::getSaleDetails(filter).then(
            [self](const ZavoResponseDTO<ZavoList<SaleDetail>> &envelope) {
                return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            });
    };
    config.columns = ZavoDataListFunctionHelper::buildColumns<SaleDetail>(this, columns);
    config.rowBuilder = [this, columns](const SelectionItem<SaleDetail> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, columns);
    };
    config.onTap = [this](const SaleDetail &line, int) {
        SaleFunctionHelper::displayLineDetailInfo(this, line.id);
    };
    m_list = new ZavoDataList<SaleDetail>(std::move(config));
    m_list->setObjectName(QStringLiteral("saleSynthesisLines"));
    return m_list;
}

QLabel *SaleSynthesisView::addFigure(QGridLayout *grid,
                                     int row,
                                     int column,
                                     const char *english,
                                     const char *french,
                                     int columnSpan)
{
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("saleSynthesisFigure"));
    auto *box = new QVBoxLayout(tile);
    box->setContentsMargins(8, 6, 8, 6);
    auto *title = new QLabel(tx(english, french), tile);
    auto *value = new QLabel(tile);
    value->setObjectName(QString::fromLatin1(english));
    value->setFont(synthesisNumberFont(this));
    box->addWidget(title);
    box->addWidget(value);
    tile->setStyleSheet(QStringLiteral("#saleSynthesisFigure { border: 1px solid %1; border-radius: 8px; }")
                            .arg(ZavoTheme::current().outline.name()));
    grid->addWidget(tile, row, column, 1, columnSpan);
    m_figures.append(Figure{english, french, title, value});
    return value;
}

QWidget *SaleSynthesisView::buildSummary()
{
    m_summaryStack = new QStackedWidget;
    m_summaryStack->setObjectName(QStringLiteral("saleSynthesisSummary"));
    m_summaryStack->addWidget(new ZavoLoader);

    auto *summary = new QWidget;
    auto *row = new QHBoxLayout(summary);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(12)));

    auto *quantities = new QWidget;
    auto *quantityGrid = new QGridLayout(quantities);
    quantityGrid->setContentsMargins(0, 0, 0, 0);
    addFigure(quantityGrid, 0, 0, "Products", "Articles");
    addFigure(quantityGrid, 0, 1, "Lines", "Lignes");
    addFigure(quantityGrid, 1, 0, "Box", "Colis");
    addFigure(quantityGrid, 1, 1, "Pieces", "Pièces");
    addFigure(quantityGrid, 2, 0, "Weight", "Poids");

    m_vatCard = new QWidget;
    m_vatCard->setObjectName(QStringLiteral("saleSynthesisVat"));
    m_vatGrid = new QGridLayout(m_vatCard);
    m_vatGrid->setContentsMargins(8, 8, 8, 8);

    auto *totals = new QWidget;
    totals->setObjectName(QStringLiteral("saleSynthesisTotals"));
    auto *totalGrid = new QGridLayout(totals);
    totalGrid->setContentsMargins(8, 8, 8, 8);
    auto *totalTitle = new QLabel(QStringLiteral("Total"));
    totalTitle->setFont(ZavoTheme::font(TextStyle::titleMedium, Scale::of(this)));
    totalGrid->addWidget(totalTitle, 0, 0, 1, 3);
    const std::pair<const char *, const char *> totalLabels[] = {
        {"Gross total ex tax", "Total brut HT"},
        {"Footer discount", "Remise pied de page"},
        {"Net total ex tax", "Total net HT"},
        {"Total fees", "Total frais"},
        {"Total taxes", "Total taxes"},
    };
    int line = 1;
    for (const auto &[english, french] : totalLabels) {
        auto *label = new QLabel(tx(english, french));
        auto *value = new QLabel;
        value->setObjectName(QString::fromLatin1(english));
        value->setFont(synthesisNumberFont(this));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totalGrid->addWidget(label, line, 0);
        totalGrid->addWidget(value, line, 2);
        m_figures.append(Figure{english, french, label, value});
        ++line;
    }
    m_feesInfo = synthesisInfoButton(QStringLiteral("saleSynthesisFeesInfo"));
    m_taxesInfo = synthesisInfoButton(QStringLiteral("saleSynthesisTaxesInfo"));
    totalGrid->addWidget(m_feesInfo, 4, 1);
    totalGrid->addWidget(m_taxesInfo, 5, 1);
    totalGrid->setColumnStretch(0, 1);
    connect(m_feesInfo, &QToolButton::clicked, this, &SaleSynthesisView::showCostsDetailsDialog);
    connect(m_taxesInfo, &QToolButton::clicked, this, &SaleSynthesisView::showTaxesDetailsDialog);

    auto *amounts = new QWidget;
    auto *amountGrid = new QGridLayout(amounts);
    amountGrid->setContentsMargins(0, 0, 0, 0);
    addFigure(amountGrid, 0, 0, "Total excluding VAT", "Total hors TVA", 2)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addFigure(amountGrid, 1, 0, "Total VAT", "Total TVA")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addFigure(amountGrid, 1, 1, "Total deposits", "Total consignes");
    addFigure(amountGrid, 2, 0, "Total including tax", "Total TTC", 2)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (QWidget *part : {quantities, m_vatCard, totals, amounts})
        row->addWidget(part, 1);
    for (QWidget *card : {m_vatCard, totals})
        card->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                                .arg(card->objectName(), ZavoTheme::current().outline.name()));
    m_summaryStack->addWidget(summary);
    return m_summaryStack;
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
    if (!m_synthesis) {
        m_summaryStack->setCurrentIndex(0);
        return;
    }
    const SaleSynthesis &s = *m_synthesis;
    using namespace SaleSynthesisFormat;
    const std::pair<const char *, QString> values[] = {
        {"Products", QString::number(s.productNumber)},
        {"Lines", QString::number(s.lineNumber)},
        {"Box", whole(s.totalBox)},
        {"Pieces", whole(s.totalUnit)},
        {"Weight", plain(s.totalWeight) + QStringLiteral(" KG")},
        {"Gross total ex tax", money(s.totalGrossAmount)},
        {"Footer discount", money(s.totalDiscountAmount)},
        {"Net total ex tax", money(s.totalNetAmount)},
        {"Total fees", money(s.totalFeesAmount)},
        {"Total taxes", money(s.totalTaxesAmount)},
        {"Total excluding VAT", money(s.totalAmountExcludingTax)},
        {"Total VAT", money(s.totalVatAmount)},
        {"Total deposits", money(s.totalDepositAmount)},
        {"Total including tax", money(s.totalAmount)},
    };
    for (const auto &[english, text] : values)
        for (const Figure &figure : m_figures)
            if (qstrcmp(figure.english, english) == 0)
                figure.value->setText(text);

    while (QLayoutItem *item = m_vatGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString heads[] = {tx("VAT", "TVA"),
                             tx("Rate", "Taux"),
                             tx("Excluding VAT", "Base HTVA"),
                             tx("Amount", "Montant")};
    for (int column = 0; column < 4; ++column) {
        auto *head = new QLabel(heads[column]);
        head->setFont(ZavoTheme::fontOfPixels(Scale::of(this).sf(18), QFont::Medium));
        m_vatGrid->addWidget(head, 0, column);
    }
    const QList<QStringList> rows = vatRows();
    for (int r = 0; r < rows.size(); ++r)
        for (int column = 0; column < 4; ++column) {
            auto *cell = new QLabel(rows[r][column]);
            cell->setFont(ZavoTheme::fontOfPixels(Scale::of(this).sf(18), QFont::Medium));
            m_vatGrid->addWidget(cell, r + 1, column);
        }
    const int weights[] = {1, 2, 3, 2};
    for (int column = 0; column < 4; ++column)
        m_vatGrid->setColumnStretch(column, weights[column]);
    m_vatGrid->setRowStretch(int(rows.size()) + 1, 1);
    m_summaryStack->setCurrentIndex(1);
    emit synthesisShown();
}

QList<QStringList> SaleSynthesisView::vatRows() const
{
    QList<QStringList> rows;
    if (!m_synthesis)
        return rows;
    QList<SaleVatInfo> vat = m_synthesis->vatDetails;
    std::stable_sort(vat.begin(), vat.end(), [](const SaleVatInfo &a, const SaleVatInfo &b) {
        return a.productVatAppliance < b.productVatAppliance;
    });
    for (const SaleVatInfo &info : vat)
        rows.append({info.productVatAppliance,
                     QString::number(info.vatRate, 'f', 2) + QStringLiteral(" %"),
                     SaleSynthesisFormat::money(info.vatBase),
                     SaleSynthesisFormat::money(info.vatAmount)});
    return rows;
}

QString SaleSynthesisView::figureText(const QString &englishTitle) const
{
    for (const Figure &figure : m_figures)
        if (englishTitle == QLatin1String(figure.english))
            return figure.value->text();
    return QString();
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

void SaleSynthesisView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SaleSynthesisView::retranslate()
{
    for (const Figure &figure : m_figures)
        figure.title->setText(tx(figure.english, figure.french));
    if (m_synthesis)
        showSynthesis();
}

} // namespace zavo
