#include "pages/product/product_list_modal.h"

#include "components/data_list/columns/product_columns.h"
#include "components/data_list/entity_filter_maps.h"
#include "components/zavo_checkbox.h"
#include "helpers/api_helpers.h"
#include "helpers/product_function_helper.h"
#include "l10n/tx.h"
#include "services/configuration/configuration_service.h"
#include "services/product/product_service.h"

#include <QHBoxLayout>

namespace zavo {

namespace {

const QString kTariffKey = QStringLiteral("tariff_id");
const QString kOrderedBySupplierKey = QStringLiteral("ordered_by_supplier_id");
const QString kOrderedByCustomerKey = QStringLiteral("ordered_by_customer_id");
const QString kSupplierKey = QStringLiteral("supplier_id");

// Sets `key` to the id, or takes it out of the map.
void setOrClear(QVariantMap &map, const QString &key, bool on, const std::optional<qint64> &id)
{
    if (on && id)
        map.insert(key, *id);
    else
        map.remove(key);
}

EntityListOptions<Product> productBaseOptions(ProductListOptions options)
{
    // In multiple selection the "Ok" button takes the add button's place.
    if (options.multipleSelection)
        options.showAddButton = false;
    return static_cast<EntityListOptions<Product> &>(options);
}

} // namespace

ProductListModal *ProductListModalController::productList() const
{
    return static_cast<ProductListModal *>(list());
}

bool ProductListModal::startsTariffOnly(const std::optional<Tariff> &tariff)
{
    return tariff && tariff->offCatalogMode != QLatin1String("ALLOWED");
}

QVariantMap ProductListModal::firstFilterMap(const ProductListOptions &options)
{
    ProductFilter filter;
    filter.page = options.initialPage;
    filter.take = options.pageSize.value_or(kDefaultPageSize);
    filter.sortBy = {SortLevel{QStringLiteral("code"), QStringLiteral("ASC")}};
    if (startsTariffOnly(options.tariff))
        filter.tariffId = options.tariff->id;
    return filterMapOf(filter);
}

ProductListModal::ProductListModal(ProductListOptions options,
                                   ProductListModalController *controller,
                                   QWidget *parent)
    : EntityListModal<Product>(productBaseOptions(options),
                               firstFilterMap(options),
                               controller,
                               parent)
    , m_product(std::move(options))
    , m_tariffOnly(startsTariffOnly(m_product.tariff))
{
    setObjectName(QStringLiteral("ProductListModal"));
    start(false);
}

QFuture<void> ProductListModal::loadFilterFields(std::shared_ptr<QList<SearchFilterField>> fields)
{
    return ProductFunctionHelper::initProductFilters(this, std::move(fields));
}

QFuture<void> ProductListModal::prepare()
{
    if (!m_product.supplierId)
        return QtFuture::makeReadyFuture();
    // The arrival defaults; a failed read leaves both toggles off, silently.
    return ConfigurationService::getArrivalConfigs()
        .then(this, [this](const ZavoResponseDTO<QList<Configuration>> &envelope) {
            const QList<Configuration> rows = envelope.response.value_or(QList<Configuration>());
            const auto isOn = [&rows](const char *key) {
                const auto row = Configuration::get(rows, QString::fromLatin1(key));
                return row && row->value == QStringLiteral("true");
            };
            m_orderedOnly = isOn("arrival.product_search.ordered_only_default");
            m_supplierOnly = isOn("arrival.product_search.supplier_only_default");
            QVariantMap &map = *filterMap();
            setOrClear(map, kOrderedBySupplierKey, m_orderedOnly, m_product.supplierId);
            setOrClear(map, kSupplierKey, m_supplierOnly, m_product.supplierId);
        });
}

QFuture<std::optional<ZavoList<Product>>> ProductListModal::loadPage(ZavoFilterMap filters)
{
    const auto filter = productFilterOf(*filters);
    if (!filter)
        return QtFuture::makeReadyFuture(std::optional<ZavoList<Product>>());
    return ProductService::getProducts(*filter)
        .then(this, [this](const ZavoResponseDTO<ZavoList<Product>> &envelope) {
            return ApiHelpers::readResponse(envelope, this, false, true).result();
        });
}

ProductListModal::Columns ProductListModal::defaultColumns()
{
    return ProductColumns().getDefaultColumns(this);
}

void ProductListModal::configure(ZavoDataListConfig<Product> &config)
{
    if (QWidget *toggles = buildToggleRow())
        config.leading = toggles;
    if (m_product.multipleSelection) {
        config.showCheckbox = true;
        auto *ok = new ZavoElevatedButton(QStringLiteral("Ok"));
        ok->setObjectName(QStringLiteral("productListConfirm"));
        ok->setIcon(kitIcon(KitIcon::check, Qt::white));
        connect(ok, &QAbstractButton::clicked, this, &ProductListModal::confirmSelection);
        setActionButton(ok);
    }
}

QWidget *ProductListModal::buildToggleRow()
{
    const bool withTariff = m_product.tariff.has_value();
    const bool withOrdered = m_product.supplierId || m_product.customerId;
    const bool withSupplier = m_product.supplierId.has_value();
    if (!withTariff && !withOrdered && !withSupplier)
        return nullptr;
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("productListToggles"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [row, layout](bool value, auto setter, ProductListModal *self) {
        auto *box = new ZavoCheckbox(QString(), value, row);
        connect(box, &ZavoCheckbox::toggled, self, [self, setter](bool on) { (self->*setter)(on); });
        layout->addWidget(box);
        return box;
    };
    if (withTariff)
        m_tariffToggle = add(m_tariffOnly, &ProductListModal::setTariffOnly, this);
    if (withOrdered)
        m_orderedToggle = add(m_orderedOnly, &ProductListModal::setOrderedOnly, this);
    if (withSupplier)
        m_supplierToggle = add(m_supplierOnly, &ProductListModal::setSupplierOnly, this);
    layout->addStretch(1);
    retranslate();
    return row;
}

void ProductListModal::retranslate()
{
    EntityListModal<Product>::retranslate();
    if (m_tariffToggle)
        m_tariffToggle->setTitle(tx("Tariff products only", "Articles du tarif uniquement"));
    if (m_orderedToggle)
        m_orderedToggle->setTitle(tx("Previously ordered only", "Déjà commandé uniquement"));
    if (m_supplierToggle)
        m_supplierToggle->setTitle(
            tx("Supplier's products only", "Articles du fournisseur uniquement"));
}

void ProductListModal::setTariffOnly(bool on)
{
    m_tariffOnly = on;
    setOrClear(*filterMap(),
               kTariffKey,
               on,
               m_product.tariff ? std::optional<qint64>(m_product.tariff->id) : std::nullopt);
    applyToggles();
}

void ProductListModal::setOrderedOnly(bool on)
{
    m_orderedOnly = on;
    QVariantMap &map = *filterMap();
    setOrClear(map, kOrderedBySupplierKey, on, m_product.supplierId);
    setOrClear(map, kOrderedByCustomerKey, on, m_product.customerId);
    applyToggles();
}

void ProductListModal::setSupplierOnly(bool on)
{
    m_supplierOnly = on;
    setOrClear(*filterMap(), kSupplierKey, on, m_product.supplierId);
    applyToggles();
}

void ProductListModal::applyToggles()
{
    for (auto [box, value] : {std::pair{m_tariffToggle, m_tariffOnly},
                              std::pair{m_orderedToggle, m_orderedOnly},
                              std::pair{m_supplierToggle, m_supplierOnly}})
        if (box && box->value() != value)
            box->setValue(value);
    if (!dataList())
        return;
    // The chips stay in the map and go on restricting; the typed text goes with it.
    QVariantMap &map = *filterMap();
    if (ZavoDataListSearchBox *box = dataList()->searchBox(); box && !box->isFieldEntryActive())
        map.insert(QStringLiteral("search"), box->searchQuery());
    map.insert(QStringLiteral("_Page"), 1);
    listController().goToPage(1);
}

void ProductListModal::confirmSelection()
{
    // Kept across pages by the table; none ticked hands an empty list.
    const auto selected = listController().getSelectedItems();
    const QList<Product> products = selected ? *selected : QList<Product>();
    if (m_product.onMultipleSelect)
        m_product.onMultipleSelect(products);
}

QString ProductListModal::addButtonLabel() const
{
    return tx("Product", "Article");
}

void ProductListModal::addRecord()
{
    // Whatever the form gives back, the list is read again; nothing is picked.
    ProductFunctionHelper::newProduct(this).then(this, [this](const std::optional<Product> &) {
        reloadList();
    });
}

} // namespace zavo

#include "moc_product_list_modal.cpp"
