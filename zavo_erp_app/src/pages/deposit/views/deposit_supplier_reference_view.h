#pragma once

// The small dialog in which one supplier's reference of a deposit item is
// entered; it closes with the reference body, or with nothing when dismissed.
#include "models/deposit/deposit_product.h"
#include "models/supplier/supplier.h"

#include <QWidget>

#include <optional>

Q_DECLARE_METATYPE(zavo::DepositSupplierReferenceCreate)

namespace zavo {

class ZavoElevatedButton;
class ZavoSupplierSelector;
class ZavoTextForm;

class DepositSupplierReferenceView : public QWidget
{
    Q_OBJECT
public:
    explicit DepositSupplierReferenceView(qint64 depositProductId, QWidget *parent = nullptr);

    // The body the dialog closes with; none while the reference or the supplier is missing.
    std::optional<DepositSupplierReferenceCreate> confirmed();

    ZavoSupplierSelector *supplierField() const { return m_supplierField; }
    ZavoTextForm *referenceField() const { return m_reference; }
    ZavoElevatedButton *addButton() const { return m_add; }

private:
    qint64 m_depositProductId = 0;
    std::optional<Supplier> m_supplier;
    ZavoSupplierSelector *m_supplierField = nullptr;
    ZavoTextForm *m_reference = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
