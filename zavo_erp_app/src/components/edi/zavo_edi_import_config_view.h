#pragma once

// The settings of a partner order import: the partner's file format, the
// sales segment, the customer the orders are for and, when products are
// looked up by the supplier's reference, that supplier. Every change, and the
// start, is reported with the five values; a customer or supplier given by id
// is reported again once it has loaded. Turning the supplier search off keeps
// the supplier chosen. Read-only, nothing the user does changes the values.
#include "models/customer/customer.h"
#include "models/supplier/supplier.h"
#include "models/value_list/value_item.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace zavo {

class ZavoCustomerSelector;
class ZavoDropdownButton;
class ZavoSupplierSelector;
class ZavoSwitch;
class ZavoTextFormSelector;

struct EdiImportConfig
{
    QString format;
    std::optional<ValueItem> segment;
    std::optional<Customer> customer;
    std::optional<Supplier> supplier;
    bool searchBySupplierReference = false;
};

// What the owner gives the panel.
struct EdiImportConfigInputs
{
    QString format;
    std::optional<qint64> customerId;
    std::optional<qint64> supplierId;
    std::optional<qint64> segmentId;
    bool searchBySupplierReference = false;
    bool readOnly = false;

    bool operator==(const EdiImportConfigInputs &) const = default;
};

class ZavoEdiImportConfigView : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const EdiImportConfig &)>;

    ZavoEdiImportConfigView(EdiImportConfigInputs inputs,
                            OnChanged onChanged,
                            QWidget *parent = nullptr);
    ZavoEdiImportConfigView(const QString &format,
                            bool searchBySupplierReference,
                            OnChanged onChanged,
                            QWidget *parent = nullptr);

    // The owner rebuilt the panel with new inputs: a changed format or flag
    // replaces the current one, an id that became none clears its selection,
    // a new segment id goes into the segment field; any such change is
    // reported. A change of the read-only flag alone reports nothing.
    void setInputs(const EdiImportConfigInputs &inputs);
    const EdiImportConfigInputs &inputs() const { return m_inputs; }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_inputs.readOnly; }
    const EdiImportConfig &config() const { return m_config; }

    ZavoDropdownButton *formatField() const { return m_format; }
    ZavoTextFormSelector *segmentField() const { return m_segment; }
    QLineEdit *segmentIdField() const { return m_segmentId; }
    ZavoCustomerSelector *customerField() const { return m_customer; }
    ZavoSwitch *searchSwitch() const { return m_search; }
    // Made when the supplier search is first turned on; null before.
    ZavoSupplierSelector *supplierField() const { return m_supplier; }

    // The partner formats: code and name.
    static QList<QPair<QString, QString>> formats();

    void setCustomer(const std::optional<Customer> &customer);
    void setSupplier(const std::optional<Supplier> &supplier);
    void setSearchBySupplierReference(bool on);

private:
    void buildFormat(QVBoxLayout *column);
    void buildSegmentAndCustomer(QVBoxLayout *column);
    void showSupplierField(bool on);
    void setSegmentId(std::optional<qint64> id);
    void applyReadOnly();
    void report();

    EdiImportConfigInputs m_inputs;
    EdiImportConfig m_config;
    OnChanged m_onChanged;
    QVBoxLayout *m_column = nullptr;
    ZavoDropdownButton *m_format = nullptr;
    QLineEdit *m_segmentId = nullptr;
    ZavoTextFormSelector *m_segment = nullptr;
    ZavoCustomerSelector *m_customer = nullptr;
    ZavoSwitch *m_search = nullptr;
    ZavoSupplierSelector *m_supplier = nullptr;
};

} // namespace zavo
