#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_page.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_parts.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"
#include "services/tariff/tariff_service.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

using namespace price_detail_parts;

SalePriceDetailPage::SalePriceDetailPage(qint64 productId,
                                         std::optional<qint64> lotId,
                                         SaleDetailChangeNotifier &notifier,
                                         QWidget *parent)
    : QWidget(parent)
    , m_productId(productId)
    , m_lotId(lotId)
    , m_notifier(&notifier)
    , m_notifierGuard(&notifier)
    , m_customer(notifier.customer)
    , m_tariff(notifier.tariff)
    , m_conditions(notifier.conditionalPricesOrEmpty())
{
    setObjectName(QStringLiteral("salePriceDetailPage"));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader);
    QTimer::singleShot(0, this, &SalePriceDetailPage::load);
}

QFuture<void> SalePriceDetailPage::show(QWidget *context,
                                        qint64 productId,
                                        std::optional<qint64> lotId,
                                        SaleDetailChangeNotifier &notifier)
{
    auto *page = new SalePriceDetailPage(productId, lotId, notifier);
    ZavoTheme::keepModalContentSize(page, ZavoTheme::ModalFit::minimum, QMarginsF(100, 25, 100, 25));
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    options.background = [] {
        const ThemeSpec &theme = ZavoTheme::current();
        return theme.primaryContainer.isValid() ? theme.primaryContainer : theme.primary;
    };
    return DialogHelper::customDialog(context, nullptr, page, options).then([](std::optional<QVariant>) {});
}

void SalePriceDetailPage::load()
{
    ProductService::getProductById(m_productId).then(this, [this](const ZavoResponseDTO<Product> &answer) {
        ApiHelpers::readResponse(answer, this, false, true).then(this, [this](std::optional<Product> product) {
            m_product = std::move(product);
            if (!m_product) {
                DialogHelper::close(this);
                return;
            }
            if (!m_tariff) {
                tariffLineRead();
                return;
            }
            TariffService::getTariffProductByProductId(m_tariff->id, m_productId)
                .then(this, [this](const ZavoResponseDTO<TariffProduct> &line) {
                    // A product outside the tariff is priced without a line; a line
                    // that could not be read is no such product.
                    if (ApiHelpers::readOutcome(line) == ApiHelpers::ReadOutcome::failed) {
                        ApiHelpers::readResponse(line, this, false, true);
                        DialogHelper::close(this);
                        return;
                    }
                    m_tariffProduct = line.response;
                    tariffLineRead();
                });
        });
    });
}

void SalePriceDetailPage::tariffLineRead()
{
    if (!m_lotId) {
        lotRead();
        return;
    }
    StockService::getLotById(*m_lotId, false).then(this, [this](const ZavoResponseDTO<Lot> &answer) {
        ApiHelpers::readResponse(answer, this, false, true).then(this, [this](std::optional<Lot> lot) {
            m_lot = std::move(lot);
            if (!m_lot) {
                DialogHelper::close(this);
                return;
            }
            lotRead();
        });
    });
}

void SalePriceDetailPage::lotRead()
{
    if (!m_notifierGuard) {
        lastPriceRead();
        return;
    }
    // The rule line entry follows, so that the sheet ends on the price a new line takes.
    SaleFunctionHelper::loadLastSoldPrice(this, *m_notifier, m_tariffProduct, m_productId)
        .then(this, [this](const SaleFunctionHelper::LastSoldPriceRead &last) {
            if (last.unread) {
                DialogHelper::close(this);
                return;
            }
            m_lastSoldPrice = last.price;
            lastPriceRead();
        });
}

void SalePriceDetailPage::lastPriceRead()
{
    m_loaded = true;
    display();
    emit loadedChanged();
}

SalePriceDetailInputs SalePriceDetailPage::inputs() const
{
    SalePriceDetailInputs in;
    in.product = m_product ? &*m_product : nullptr;
    in.tariffProduct = m_tariffProduct ? &*m_tariffProduct : nullptr;
    in.tariff = m_tariff ? &*m_tariff : nullptr;
    in.customer = m_customer ? &*m_customer : nullptr;
    in.lot = m_lot ? &*m_lot : nullptr;
    in.conditions = m_conditions;
    if (m_notifierGuard) {
        in.customerIncluded = m_notifier->customerIncluded();
        in.marginCostBase = m_notifier->marginCostBase;
    }
    in.lastSoldPrice = m_lastSoldPrice;
    return in;
}

ComputedTariff SalePriceDetailPage::computeTariff() const
{
    return SalePriceDetailRules::compute(inputs());
}

void SalePriceDetailPage::display()
{
    const ComputedTariff computed = computeTariff();
    m_flow = SalePriceDetailRules::flow(inputs(), computed);
    if (m_content) {
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("priceDetailContent"));
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(pdScrolling(buildBaseColumn()), 1);
    columns->addWidget(verticalLine());
    columns->addWidget(pdScrolling(buildTariffColumn()), 1);
    columns->addWidget(verticalLine());
    columns->addWidget(pdScrolling(buildConditionsColumn(computed)), 1);
    layout->addLayout(columns, 1);
    layout->addWidget(buildFooter(computed));
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
}

QWidget *SalePriceDetailPage::buildHeader()
{
    const ThemeSpec &theme = ZavoTheme::current();
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("priceDetailHeader"));
    followStyle(bar, [] {
        return QStringLiteral("QFrame#priceDetailHeader { background: %1; } "
                              "QFrame#priceDetailHeader QLabel { color: %2; }")
            .arg(accentFill().name(), ZavoTheme::current().onPrimary.name());
    });
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 8, 10);
    auto *receipt = new KitIconWidget(KitIcon::receipt, theme.onPrimary, 28);
    followThemeColour(receipt, themeColour(&ThemeSpec::onPrimary));
    row->addWidget(receipt);
    auto *titles = new QVBoxLayout;
    auto *titleLine = new QHBoxLayout;
    titleLine->addWidget(pdLabel(QStringLiteral("Détail prix"), TextRole::title));
    auto *code = pdLabel(m_product->code, TextRole::amount);
    code->setObjectName(QStringLiteral("priceDetailProductCode"));
    titleLine->addWidget(code);
    titleLine->addStretch(1);
    titles->addLayout(titleLine);
    auto *label1 = pdLabel(m_product->label1);
    label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(label1);
    row->addLayout(titles, 1);

    auto *document = new QVBoxLayout;
    const SaleHeader *header = m_notifierGuard && m_notifier->object() ? &*m_notifier->object() : nullptr;
    QString customerName = m_customer ? m_customer->companyName : QString();
    if (customerName.isEmpty() && header)
        customerName = header->customerCompanyName.value_or(QString());
    if (!customerName.isEmpty()) {
        auto *name = pdLabel(customerName, TextRole::emphasis);
        name->setObjectName(QStringLiteral("priceDetailCustomer"));
        name->setAlignment(Qt::AlignRight);
        document->addWidget(name);
    }
    if (header && !header->header.isEmpty()) {
        auto *number = pdLabel(QStringLiteral("Cmd. ") + header->header);
        number->setObjectName(QStringLiteral("priceDetailDocument"));
        number->setAlignment(Qt::AlignRight);
        document->addWidget(number);
    }
    row->addLayout(document);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("priceDetailClose"));
    close->setAutoRaise(true);
    followThemeIcon(close, KitIcon::cross, themeColour(&ThemeSpec::onPrimary), 20);
    connect(close, &QToolButton::clicked, this, [this] { DialogHelper::close(this); });
    row->addWidget(close, 0, Qt::AlignTop);
    return bar;
}

QWidget *SalePriceDetailPage::buildFooter(const ComputedTariff &)
{
    auto *band = new QFrame;
    band->setObjectName(QStringLiteral("priceDetailFooter"));
    followStyle(band, [] {
        return QStringLiteral(
                   "QFrame#priceDetailFooter { background: %1; border-top: 1px solid %2; }")
            .arg(footerTint().name(QColor::HexArgb), ZavoTheme::current().divider.name());
    });
    auto *column = new QVBoxLayout(band);
    column->setContentsMargins(16, 10, 16, 12);
    auto *title = new QHBoxLayout;
    auto *receipt = new KitIconWidget(KitIcon::receipt, footerAccent(), 18);
    followThemeColour(receipt, footerAccent);
    title->addWidget(receipt);
    title->addWidget(pdLabel(QStringLiteral("PRIX CALCULÉ"), TextRole::section));
    title->addStretch(1);
    column->addLayout(title);
    if (!m_tariff) {
        auto *none = pdLabelOnTint(QStringLiteral(
                                       "Impossible de calculer le prix sans tarif client."),
                                   footerTint);
        none->setObjectName(QStringLiteral("priceDetailNoTariff"));
        if (!m_lastSoldPrice) {
            column->addWidget(none);
            return band;
        }
        auto *row = new QHBoxLayout;
        row->addWidget(none, 1);
        row->addWidget(finalChip(m_flow.finalText, m_flow.finalSource));
        column->addLayout(row);
        return band;
    }
    auto *row = new QHBoxLayout;
    auto *chips = new QWidget;
    auto *flowRow = new QHBoxLayout(chips);
    flowRow->setContentsMargins(0, 0, 0, 0);
    flowRow->addWidget(flowChip(QStringLiteral("priceFlowStart"),
                                m_flow.startLabel,
                                SalePriceDetailRules::money(m_flow.startValue),
                                {},
                                140));
    flowRow->addWidget(pdArrow());
    flowRow->addWidget(flowChip(QStringLiteral("priceFlowTariff"),
                                m_flow.tariffLabel,
                                SalePriceDetailRules::money(m_flow.grossPrice),
                                m_flow.coefficientText,
                                160));
    flowRow->addWidget(pdArrow());
    flowRow->addWidget(flowChip(QStringLiteral("priceFlowConditions"),
                                QStringLiteral("Conditions Spécifiques"),
                                m_flow.conditionsApplied
                                    ? SalePriceDetailRules::money(m_flow.priceAfterConditions)
                                    : QStringLiteral("Aucune"),
                                m_flow.stepsText,
                                180,
                                true));
    flowRow->addStretch(1);
    row->addWidget(chips, 1);
    row->addWidget(finalChip(m_flow.finalText, m_flow.finalSource));
    column->addLayout(row);
    return band;
}

} // namespace zavo

#include "moc_sale_price_detail_page.cpp"
