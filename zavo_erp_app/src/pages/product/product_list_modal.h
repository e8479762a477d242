#pragma once

// The product list: the page of "/product/list" and the product picker of
// every screen that picks products. Restriction toggles for a tariff, a
// supplier or a customer; an add button (F2) in page mode; check boxes and an
// "Ok" button in multiple selection.
#include "components/data_list/entity_list_modal.h"
#include "models/product/product.h"
#include "models/tariff/tariff.h"

#include <optional>

namespace zavo {

class ZavoCheckbox;
class ProductListModal;

// A parent's handle on an open product list.
class ProductListModalController : public EntityListModalController<Product>
{
public:
    ProductListModal *productList() const;
};

struct ProductListOptions : EntityListOptions<Product>
{
    bool multipleSelection = false;
    std::function<void(const QList<Product> &)> onMultipleSelect;
    std::optional<Tariff> tariff;     // the toggle "Tariff products only"
    std::optional<qint64> supplierId; // "Previously ordered only", "Supplier's products only"
    std::optional<qint64> customerId; // "Previously ordered only"
};

class ProductListModal : public EntityListModal<Product>
{
    Q_OBJECT
public:
    static constexpr int kDefaultPageSize = 14;

    explicit ProductListModal(ProductListOptions options,
                              ProductListModalController *controller = nullptr,
                              QWidget *parent = nullptr);

    // The first request map: "_Page", "_Take", "_SortBy" {"code": "ASC"} and
    // "tariff_id" when the tariff restricts the list.
    static QVariantMap firstFilterMap(const ProductListOptions &options);
    // A tariff restricts the list unless it allows products outside it.
    static bool startsTariffOnly(const std::optional<Tariff> &tariff);

    bool tariffOnly() const { return m_tariffOnly; }
    bool orderedOnly() const { return m_orderedOnly; }
    bool supplierOnly() const { return m_supplierOnly; }
    void setTariffOnly(bool on);
    void setOrderedOnly(bool on);
    void setSupplierOnly(bool on);
    // The toggles shown (null when not offered).
    ZavoCheckbox *tariffToggle() const { return m_tariffToggle; }
    ZavoCheckbox *orderedToggle() const { return m_orderedToggle; }
    ZavoCheckbox *supplierToggle() const { return m_supplierToggle; }
    const ProductListOptions &productOptions() const { return m_product; }

    // "Ok" of multiple selection: the ticked products to the caller.
    void confirmSelection();

protected:
    QFuture<void> loadFilterFields(std::shared_ptr<QList<SearchFilterField>> fields) override;
    QFuture<void> prepare() override;
    bool preparesFilters() const override { return m_product.supplierId.has_value(); }
    QFuture<std::optional<ZavoList<Product>>> loadPage(ZavoFilterMap filters) override;
    Columns defaultColumns() override;
    void configure(ZavoDataListConfig<Product> &config) override;
    QString addButtonLabel() const override;
    void addRecord() override;
    void retranslate() override;

private:
    void applyToggles();
    QWidget *buildToggleRow();

    ProductListOptions m_product;
    bool m_tariffOnly = false;
    bool m_orderedOnly = false;
    bool m_supplierOnly = false;
    ZavoCheckbox *m_tariffToggle = nullptr;
    ZavoCheckbox *m_orderedToggle = nullptr;
    ZavoCheckbox *m_supplierToggle = nullptr;
};

} // namespace zavo
