#pragma once

// The small dialog in which one supplier's reference of a deposit item is
// entered and sent; it closes with the item as the server then holds it, or
// with nothing when dismissed.
#include "models/deposit/deposit_product.h"
#include "models/supplier/supplier.h"

#include <QWidget>

#include <optional>

Q_DECLARE_METATYPE(zavo::DepositProduct)

namespace zavo {

class ZavoElevatedButton;
class ZavoSupplierSelector;
class ZavoTextForm;

class DepositSupplierReferenceView : public QWidget
{
    Q_OBJECT
public:
    explicit DepositSupplierReferenceView(qint64 depositProductId, QWidget *parent = nullptr);

    // The body "Ajouter" sends; none while the reference or the supplier is missing.
    std::optional<DepositSupplierReferenceCreate> confirmed();

    ZavoSupplierSelector *supplierField() const { return m_supplierField; }
    ZavoTextForm *referenceField() const { return m_reference; }
    ZavoElevatedButton *addButton() const { return m_add; }

private:
    void send();

    qint64 m_depositProductId = 0;
    bool m_sending = false;
    std::optional<Supplier> m_supplier;
    ZavoSupplierSelector *m_supplierField = nullptr;
    ZavoTextForm *m_reference = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
