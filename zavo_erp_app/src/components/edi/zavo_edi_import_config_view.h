#pragma once

// The settings of a partner order import: the partner's file format, the
// sales segment, the customer the orders are for and, when products are
// looked up by the supplier's reference, that supplier. Every change, and the
// start, is reported with the five values. Turning the supplier search off
// keeps the supplier chosen.
#include "models/customer/customer.h"
#include "models/supplier/supplier.h"
#include "models/value_list/value_item.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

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

class ZavoEdiImportConfigView : public QWidget
{
    Q_OBJECT
public:
    using OnChanged = std::function<void(const EdiImportConfig &)>;

    ZavoEdiImportConfigView(const QString &format,
                            bool searchBySupplierReference,
                            OnChanged onChanged,
                            QWidget *parent = nullptr);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    const EdiImportConfig &config() const { return m_config; }

    ZavoDropdownButton *formatField() const { return m_format; }
    ZavoTextFormSelector *segmentField() const { return m_segment; }
    ZavoCustomerSelector *customerField() const { return m_customer; }
    ZavoSwitch *searchSwitch() const { return m_search; }
    ZavoSupplierSelector *supplierField() const { return m_supplier; }

    // The partner formats: code and name.
    static QList<QPair<QString, QString>> formats();

    void setCustomer(const std::optional<Customer> &customer);
    void setSupplier(const std::optional<Supplier> &supplier);
    void setSearchBySupplierReference(bool on);

private:
    void report();

    EdiImportConfig m_config;
    OnChanged m_onChanged;
    bool m_readOnly = false;
    ZavoDropdownButton *m_format = nullptr;
    QLineEdit *m_segmentId = nullptr;
    ZavoTextFormSelector *m_segment = nullptr;
    ZavoCustomerSelector *m_customer = nullptr;
    ZavoSwitch *m_search = nullptr;
    ZavoSupplierSelector *m_supplier = nullptr;
};

} // namespace zavo
