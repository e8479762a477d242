#pragma once

// A product code field: Enter or leaving the field resolves the typed code,
// F4, a double click or the magnifier open the product list ("Sélectionner un
// article"), in multiple selection when asked. The name may show beside it.
#include "components/selectors/entity_selector.h"
#include "models/product/product.h"

#include <QList>

#include <functional>
#include <optional>

namespace zavo {

struct ProductSelectorOptions
{
    std::optional<qint64> initialProductId = {}; // fetched at start
    std::optional<QString> initialCode = {};     // shown at start, no request
    std::optional<QString> initialLabel = {};    // shown beside that code
    bool showLabel = false;
    bool showTitle = true;
    bool multipleSelection = false;
};

class ZavoProductSelector : public EntitySelector
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const std::optional<Product> &)>;
    using OnMultiple = std::function<void(const QList<Product> &)>;

    ZavoProductSelector(ProductSelectorOptions options,
                        OnChanged onChanged,
                        QWidget *parent = nullptr);

    void setOnMultipleSelect(OnMultiple handler) { m_onMultiple = std::move(handler); }
    // After Enter, when the typed code stands for a product (pages move on).
    void setOnCodeResolved(std::function<void()> handler) { m_onCodeResolved = std::move(handler); }
    void setOnEscape(std::function<void()> handler);

    const std::optional<Product> &product() const { return m_product; }
    // Empties the field and forgets its product without reporting it, so that
    // the same code typed again is looked up and reported anew.
    void clearProduct();

protected:
    void resolve(const QString &text) override;
    void showSelection() override;

private:
    // handled: a product found, or the code already shown; unread: the
    // look-up failed, the field and its product are kept.
    enum class CodeLookUp { handled, notFound, unread };
    QFuture<CodeLookUp> loadByCode(const QString &typed);
    void readById(qint64 id);
    void onEnter();
    void openSelectionWith(const QString &search);
    void apply(const std::optional<Product> &product);
    void showName();

    ProductSelectorOptions m_options;
    OnChanged m_onChanged;
    OnMultiple m_onMultiple;
    std::function<void()> m_onCodeResolved;
    std::function<void()> m_onEscape;
    bool m_escapeConnected = false; // the field's Escape reaches m_onEscape
    std::optional<Product> m_product;
    std::optional<QString> m_initialCode;
    std::optional<QString> m_initialLabel;
};

} // namespace zavo
