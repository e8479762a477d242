#include "pages/product/product_stock_detail_page.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/stock/lot_filter.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace {

// A figure's or a chip's colour in its shade that reads on the dialog.
QColor readableInk(const QColor &colour)
{
    return readableOnThemeFill(ZavoTheme::current(), colour, Qt::transparent);
}

double stockQuantityIn(const Stock &stock, const QString &base)
{
    if (base == QLatin1String("B"))
        return stock.totalBox;
    if (base == QLatin1String("W"))
        return stock.totalWeight;
    if (base == QLatin1String("V"))
        return stock.totalVolume;
    return stock.totalUnit;
}

ProductStockDetail::Row stockRowOf(const Stock &stock, const QString &base)
{
    ProductStockDetail::Row row;
    if (stock.warehouse) {
        if (!stock.warehouse->code.isEmpty())
            row.warehouseCode = stock.warehouse->code;
        if (!stock.warehouse->name.isEmpty())
            row.warehouseName = stock.warehouse->name;
    }
    row.quantity = stockQuantityIn(stock, base);
    return row;
}

} // namespace

ProductStockDetail ProductStockDetail::from(const Product &product, const QList<Lot> &lots)
{
    ProductStockDetail detail;
    detail.lotManaged = product.batchManagement;
    const QString base = product.defaultSellUnit && !product.defaultSellUnit->baseUnit.isEmpty()
                             ? product.defaultSellUnit->baseUnit
                             : QStringLiteral("U");
    const QStringList bases{QStringLiteral("B"),
                            QStringLiteral("W"),
                            QStringLiteral("U"),
                            QStringLiteral("V")};
    detail.unitBase = bases.contains(base) ? base : QStringLiteral("U");
    if (product.defaultSellUnit) {
        detail.sellUnitCode = product.defaultSellUnit->code;
        detail.sellUnitName = product.defaultSellUnit->name;
    }
    if (detail.unitBase == QLatin1String("B"))
        detail.decimals = product.boxDecimal.value_or(2);
    else if (detail.unitBase == QLatin1String("W"))
        detail.decimals = product.weightDecimal.value_or(3);
    else if (detail.unitBase == QLatin1String("V"))
        detail.decimals = product.volumeDecimal.value_or(3);
    else
        detail.decimals = product.unitDecimal.value_or(2);
    detail.real = product.stockReal.value_or(0);
    detail.ordered = detail.real - product.stockAvailable.value_or(detail.real);
    detail.inOrder = product.stockInOrder.value_or(0);
    detail.forward = product.stockForward.value_or(0);
    if (detail.lotManaged) {
        for (const Lot &lot : lots)
            for (const Stock &stock : lot.stocks.value_or(QList<Stock>())) {
                Row row = stockRowOf(stock, detail.unitBase);
                row.lotCode = lot.lotCode;
                if (lot.durationDate)
                    row.expiry = lot.durationDate->toLocal().toQDateTime().date();
                detail.rows.append(row);
            }
    } else {
        for (const Stock &stock : product.stocks.value_or(QList<Stock>()))
            detail.rows.append(stockRowOf(stock, detail.unitBase));
    }
    return detail;
}

double ProductStockDetail::total() const
{
    double sum = 0;
    for (const Row &row : rows)
        sum += row.quantity;
    return sum;
}

QString ProductStockDetail::quantityText(double value) const
{
    return QString::number(value, 'f', decimals);
}

QString ProductStockDetail::unitLabel() const
{
    return sellUnitName.isEmpty() ? sellUnitCode : sellUnitName;
}

ProductStockDetailPage::ProductStockDetailPage(qint64 productId,
                                               QString productCode,
                                               std::optional<QString> label,
                                               QWidget *parent)
    : QWidget(parent)
    , m_productId(productId)
    , m_productCode(std::move(productCode))
    , m_label(std::move(label))
{
    setObjectName(QStringLiteral("ProductStockDetailPage"));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader);
    QTimer::singleShot(0, this, &ProductStockDetailPage::load);
}

void ProductStockDetailPage::open(QWidget *context,
                                  qint64 productId,
                                  const QString &productCode,
                                  const std::optional<QString> &label)
{
    auto *page = new ProductStockDetailPage(productId, productCode, label);
    page->setMinimumSize(900, 560);
    DialogHelper::customDialog(context,
                               new ZavoDialogModalHeader(
                                   tx("Stock information", "Informations de stock")),
                               page);
}

void ProductStockDetailPage::load()
{
    QPointer<ProductStockDetailPage> self(this);
    ProductService::getProductById(m_productId)
        .then(this, [self](const ZavoResponseDTO<Product> &envelope) {
            if (!self)
                return;
            const auto product = ApiHelpers::readResponse(envelope, self, false, false).result();
            if (!product) {
                self->showUnread();
                return;
            }
            if (!product->batchManagement) {
                self->showDetail(ProductStockDetail::from(*product));
                return;
            }
            LotFilter filter;
            filter.productId = product->id;
            filter.distinctWarehouse = false;
            filter.page = 0;
            filter.take = -1;
            const Product read = *product;
            StockService::getLots(filter).then(
                self, [self, read](const ZavoResponseDTO<ZavoList<Lot>> &answer) {
                    if (!self)
                        return;
                    const auto lots = ApiHelpers::readResponse(answer, self, false, false).result();
                    // Without its lots the stock would read as none.
                    if (!lots) {
                        self->showUnread();
                        return;
                    }
                    self->showDetail(ProductStockDetail::from(read, lots->dataList));
                });
        });
}

void ProductStockDetailPage::showUnread()
{
    auto *unread = new QLabel(tx("The stock could not be read.", "Le stock n'a pas pu être lu."));
    unread->setObjectName(QStringLiteral("stockDetailUnread"));
    unread->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(unread);
    m_stack->setCurrentWidget(unread);
}

void ProductStockDetailPage::showDetail(const ProductStockDetail &detail)
{
    m_detail = detail;
    m_content = buildContent();
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
    m_loaded = true;
    emit loaded();
}

QWidget *ProductStockDetailPage::buildContent()
{
    const Scale scale = Scale::of(this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(int(scale.sh(12)));

    auto *header = new QHBoxLayout;
    auto *code = new QLabel(m_productCode);
    code->setFont(fixed);
    code->setObjectName(QStringLiteral("stockDetailCode"));
    header->addWidget(code);
    if (m_label && !m_label->isEmpty())
        header->addWidget(new QLabel(*m_label));
    header->addStretch(1);
    if (!m_detail.sellUnitCode.isEmpty()) {
        auto *unit = new QLabel(m_detail.sellUnitCode
                                + (m_detail.sellUnitName.isEmpty()
                                       ? QString()
                                       : QStringLiteral(" ") + m_detail.sellUnitName));
        unit->setObjectName(QStringLiteral("stockDetailUnit"));
        unit->setStyleSheet(QStringLiteral("border:1px solid #BDBDBD;border-radius:8px;padding:2px 8px"));
        header->addWidget(unit);
    }
    auto *mode = new QLabel(m_detail.lotManaged ? QStringLiteral("Gestion par lot")
                                                : QStringLiteral("Stock global article"));
    mode->setObjectName(QStringLiteral("stockDetailMode"));
    const bool lotManaged = m_detail.lotManaged;
    followTheme(mode, [mode, lotManaged] {
        mode->setStyleSheet(
            QStringLiteral("color:%1;border:1px solid %2;border-radius:8px;padding:2px 8px")
                .arg(readableInk(QColor(lotManaged ? 0xFF1565C0 : 0xFF616161)).name(),
                     lotManaged ? QStringLiteral("#1565C0") : QStringLiteral("#9E9E9E")));
    });
    header->addWidget(mode);
    column->addLayout(header);

    struct Card
    {
        const char *label;
        double value;
        QColor accent;
    };
    const QColor forwardColour = m_detail.forward >= 0 ? QColor(0xFF00B243) : QColor(0xFFE40F0F);
    const Card cards[] = {{"Quantité réelle", m_detail.real, QColor(0xFF616161)},
                          {"Qté commandée", m_detail.ordered, QColor(0xFFEF6C00)},
                          {"En commande", m_detail.inOrder, QColor(0xFF1565C0)},
                          {"À terme", m_detail.forward, forwardColour}};
    auto *cardRow = new QHBoxLayout;
    m_cardValues.clear();
    for (const Card &card : cards) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("stockDetailCard"));
        box->setStyleSheet(QStringLiteral("#stockDetailCard{border:1px solid %1;border-radius:10px}")
                               .arg(card.accent.name()));
        auto *boxColumn = new QVBoxLayout(box);
        auto *title = new QLabel(QString::fromUtf8(card.label).toUpper());
        boxColumn->addWidget(title);
        auto *valueRow = new QHBoxLayout;
        auto *value = new QLabel(QString::number(std::llround(card.value)));
        QFont big = value->font();
        big.setPointSizeF(big.pointSizeF() * 1.8);
        big.setBold(true);
        value->setFont(big);
        followTheme(value, [value, accent = card.accent] {
            value->setStyleSheet(QStringLiteral("color:%1").arg(readableInk(accent).name()));
        });
        m_cardValues.append(value);
        valueRow->addWidget(value);
        valueRow->addWidget(new QLabel(m_detail.unitLabel()));
        valueRow->addStretch(1);
        boxColumn->addLayout(valueRow);
        cardRow->addWidget(box, 1);
    }
    column->addLayout(cardRow);

    const bool lots = m_detail.lotManaged;
    QStringList headers{QStringLiteral("Entrepôt")};
    if (lots)
        headers << QStringLiteral("Lot") << QStringLiteral("DLC");
    headers << QStringLiteral("Qté réelle")
                   + (m_detail.sellUnitCode.isEmpty()
                          ? QString()
                          : QStringLiteral(" (") + m_detail.sellUnitCode + QStringLiteral(")"));
    m_table = new QTableWidget(int(m_detail.rows.size()) + 1, int(headers.size()));
    m_table->setObjectName(QStringLiteral("stockDetailTable"));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    const int quantityColumn = int(headers.size()) - 1;
    auto cell = [this](int row, int column, const QString &text, bool right = false) {
        auto *item = new QTableWidgetItem(text);
        if (right)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(row, column, item);
    };
    for (int i = 0; i < m_detail.rows.size(); ++i) {
        const ProductStockDetail::Row &row = m_detail.rows[i];
        cell(i, 0, row.warehouseCode + QStringLiteral("  ") + row.warehouseName);
        if (lots) {
            cell(i, 1, row.lotCode.value_or(QStringLiteral("-")));
            cell(i,
                 2,
                 row.expiry ? row.expiry->toString(QStringLiteral("dd/MM/yyyy"))
                            : QStringLiteral("-"));
        }
        cell(i, quantityColumn, m_detail.quantityText(row.quantity), true);
    }
    const int totalRow = int(m_detail.rows.size());
    cell(totalRow, 0, QStringLiteral("Total"));
    cell(totalRow, quantityColumn, m_detail.quantityText(m_detail.total()), true);
    QFont bold = m_table->font();
    bold.setBold(true);
    for (int c = 0; c < headers.size(); ++c)
        if (QTableWidgetItem *item = m_table->item(totalRow, c))
            item->setFont(bold);
    auto *head = m_table->horizontalHeader();
    head->setSectionResizeMode(QHeaderView::Stretch);
    auto *tableCard = new ZavoShadowContainer;
    tableCard->setHeaderShown(false);
    tableCard->setContent(m_table);
    column->addWidget(tableCard, 1);
    auto *legend = new QLabel(QStringLiteral("Qté à terme = Qté réelle − Qté commandée + Qté en commande"));
    legend->setObjectName(QStringLiteral("stockDetailLegend"));
    column->addWidget(legend);
    return content;
}

} // namespace zavo

#include "moc_product_stock_detail_page.cpp"
