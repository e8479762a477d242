#pragma once

// The dialog of a dated rate of a tax: for a new rate its pair of regimes
// and its start date, then for any rate its unit, value, VAT regime and
// accounting accounts. The regimes and the start date of an existing rate
// are shown, never changed.
#include "models/tax/tax_rate.h"
#include "models/tax/tax_unit.h"
#include "pages/tax/tax_tax_view/tax_dialog_kit.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace zavo {

class ZavoDateFormField;
class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;
class ZavoTextFormSelector;

class TaxRateView : public QWidget
{
    Q_OBJECT
public:
    TaxRateView(std::optional<TaxRate> rate,
                QList<TaxAppliance> thirdPartyAppliances,
                QList<TaxAppliance> productAppliances,
                QWidget *parent = nullptr);
    ~TaxRateView() override;

    bool isNew() const { return !m_rate; }
    bool unitsLoaded() const { return m_unitsLoaded; }
    const QList<TaxUnit> &units() const { return m_units; }
    // Null for an existing rate, whose regimes are shown as texts.
    ZavoDropdownButton *thirdPartyBox() const { return m_thirdPartyBox; }
    ZavoDropdownButton *productBox() const { return m_productBox; }
    ZavoTextForm *thirdPartyName() const { return m_thirdPartyName; }
    ZavoTextForm *productName() const { return m_productName; }
    ZavoDateFormField *startDateField() const { return m_date; }
    ZavoNumberForm *valueField() const { return m_value; }
    ZavoDropdownButton *unitBox() const { return m_unitBox; }
    QLineEdit *vatApplianceId() const { return m_vatId; }
    QLineEdit *purchaseAccountId() const { return m_purchaseId; }
    QLineEdit *salesAccountId() const { return m_salesId; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *breakdownsButton() const { return m_breakdowns; }
    ZavoDateTime startDate() const { return m_startDate; }

    void save();
    // The bodies as the fields stand; nothing when a choice is missing.
    std::optional<TaxRateCreate> createBody() const;
    std::optional<TaxRateUpdate> updateBody() const;

private:
    void buildRegimeRow(QLayout *row);
    QWidget *regimeChoice(const QString &label,
                          const QList<TaxAppliance> &regimes,
                          std::optional<qint64> &chosen,
                          ZavoDropdownButton *&box,
                          QLabel *&error,
                          const QString &name);
    QWidget *regimeText(const QString &label,
                        const QString &shown,
                        ZavoTextForm *&field,
                        const QString &name);
    void buildValueRow(QLayout *row);
    void buildAccountRow(QLayout *row);
    void loadUnits();
    void refreshUnits();
    void updateRegimeDependants();
    bool validateForm();
    double typedValue() const;
    bool hasValue() const;

    std::optional<TaxRate> m_rate;
    QList<TaxAppliance> m_thirdPartyAppliances;
    QList<TaxAppliance> m_productAppliances;
    QList<TaxUnit> m_units;
    bool m_unitsLoaded = false;
    bool m_unitsUnread = false;
    std::optional<qint64> m_thirdPartyId;
    std::optional<qint64> m_productId;
    std::optional<qint64> m_unitId;
    ZavoDateTime m_startDate;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_formatter;

    ZavoDropdownButton *m_thirdPartyBox = nullptr;
    ZavoDropdownButton *m_productBox = nullptr;
    QLabel *m_thirdPartyError = nullptr;
    QLabel *m_productError = nullptr;
    ZavoTextForm *m_thirdPartyName = nullptr;
    ZavoTextForm *m_productName = nullptr;
    ZavoDateFormField *m_date = nullptr;
    ZavoNumberForm *m_value = nullptr;
    ZavoDropdownButton *m_unitBox = nullptr;
    QLabel *m_unitError = nullptr;
    QLineEdit *m_vatId = nullptr;
    QLineEdit *m_purchaseId = nullptr;
    QLineEdit *m_salesId = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_breakdowns = nullptr;
    TaxDialogSave m_saving;
};

} // namespace zavo
