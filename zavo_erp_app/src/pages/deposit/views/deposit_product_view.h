#pragma once

// The form of one deposit item: code (set once, at creation), name, price,
// unit and VAT regime; for a stored item also the panel of its supplier
// references, refreshed from every item the server sends back. A user whose
// profile may not write the item sees it read-only: no field to change, no
// save and no reference to add or delete.
#include "models/deposit/deposit_product.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoTextForm;
class ZavoTextFormSelector;

class DepositProductView : public QWidget
{
    Q_OBJECT
public:
    explicit DepositProductView(std::optional<DepositProduct> product, QWidget *parent = nullptr);

    bool isNew() const { return !m_product; }
    bool isReadOnly() const { return !m_mayWrite; }
    const QList<DepositSupplierReference> &supplierReferences() const { return m_references; }
    QWidget *initialFocus() const;

    // The bodies the form would send now; none while a field is in error.
    std::optional<DepositProductCreate> createBody();
    std::optional<DepositProductUpdate> updateBody();

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoNumberForm *priceField() const { return m_price; }
    ZavoTextFormSelector *unitField() const { return m_unit; }
    ZavoTextFormSelector *vatField() const { return m_vat; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    QWidget *referencesPanel() const { return m_panel; }

    void save();
    void addSupplierReference();
    void deleteSupplierReference(qint64 referenceId);

private:
    QWidget *buildForm();
    QWidget *buildSupplierReferences();
    void showSupplierReferences(const QList<DepositSupplierReference> &references);
    void loadSupplierReferences();
    void onCreate();
    void onUpdate();
    void chainKeys();
    bool validated();
    void takeProductReply(const ZavoResponseDTO<DepositProduct> &reply);

    std::optional<DepositProduct> m_product;
    bool m_mayWrite = false;
    QList<DepositSupplierReference> m_references;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoNumberForm *m_price = nullptr;
    QLineEdit *m_unitId = nullptr;
    QLineEdit *m_vatId = nullptr;
    ZavoTextFormSelector *m_unit = nullptr;
    ZavoTextFormSelector *m_vat = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    QWidget *m_panel = nullptr;
    QVBoxLayout *m_entries = nullptr;
};

} // namespace zavo
