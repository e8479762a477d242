#pragma once

// The supplier-reference dialog: which supplier sells the product, under which
// reference, labels and unit, at which price, from which quantity and with
// which delivery time. It closes with the edited record (the given one,
// changed) or with nothing; nothing is sent to the server.
#include "models/product/product_sub_records.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoTextForm;
class ZavoTextFormSelector;
struct Supplier;

class SupplierReferenceView : public QWidget
{
    Q_OBJECT
public:
    SupplierReferenceView(std::optional<ProductSupplierReference> reference,
                          QList<ProductSupplierReference> references,
                          const QString &defaultLabel1,
                          QWidget *parent = nullptr);

    bool isNew() const { return m_isNew; }
    ZavoTextForm *supplierCodeField() const { return m_supplierCode; }
    ZavoTextForm *supplierNameField() const { return m_supplierName; }
    ZavoTextForm *referenceField() const { return m_reference; }
    ZavoTextForm *label1Field() const { return m_label1; }
    ZavoTextForm *label2Field() const { return m_label2; }
    ZavoTextFormSelector *unitSelector() const { return m_unit; }
    ZavoNumberForm *priceField() const { return m_price; }
    ZavoNumberForm *minimumField() const { return m_minimum; }
    ZavoNumberForm *deliveryField() const { return m_delivery; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }

    // Takes the supplier unless another reference of the list has it; true when taken.
    bool chooseSupplier(const Supplier &supplier);
    // The record the confirmation gives; none while the form is invalid.
    std::optional<ProductSupplierReference> confirmed();

private:
    void onSupplierSelection();

    bool m_isNew;
    ProductSupplierReference m_record;
    QList<ProductSupplierReference> m_references;
    ZavoTextForm *m_supplierCode = nullptr;
    ZavoTextForm *m_supplierName = nullptr;
    ZavoTextForm *m_reference = nullptr;
    ZavoTextForm *m_label1 = nullptr;
    ZavoTextForm *m_label2 = nullptr;
    QLineEdit *m_unitId = nullptr;
    ZavoTextFormSelector *m_unit = nullptr;
    ZavoNumberForm *m_price = nullptr;
    ZavoNumberForm *m_minimum = nullptr;
    ZavoNumberForm *m_delivery = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::ProductSupplierReference)
