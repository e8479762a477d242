#pragma once

// The form of the dialogs "Nouveau taux" and "Mise à jour taux". A new rate
// takes its two regimes, its start date, the rate and its two accounts; an
// existing one changes only the rate and the accounts. The form sends one
// request per save, stays open with its input and the server's message when
// the save is refused, and closes its dialog once the rate is stored.
#include "models/tax/vat_rate.h"
#include "models/tax/vat_third_party_appliance.h"

#include <QDateTime>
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

class VatRateView : public QWidget
{
    Q_OBJECT
public:
    VatRateView(std::optional<VatRate> rate,
                QList<VatThirdPartyAppliance> thirdPartyAppliances,
                QList<VatProductAppliance> productAppliances,
                QWidget *parent = nullptr);
    ~VatRateView() override;

    bool isNew() const { return !m_rate; }
    bool isSaving() const { return m_saving; }
    ZavoDropdownButton *thirdPartyBox() const { return m_thirdPartyBox; }
    ZavoDropdownButton *productBox() const { return m_productBox; }
    ZavoTextForm *thirdPartyName() const { return m_thirdPartyName; }
    ZavoTextForm *productName() const { return m_productName; }
    ZavoDateFormField *startDateField() const { return m_startDateField; }
    ZavoNumberForm *rateField() const { return m_rateField; }
    ZavoTextFormSelector *purchaseAccount() const { return m_purchaseAccount; }
    ZavoTextFormSelector *salesAccount() const { return m_salesAccount; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    QLabel *thirdPartyError() const { return m_thirdPartyError; }
    QLabel *productError() const { return m_productError; }
    QDateTime startDate() const { return m_startDate; }

    void save();

private:
    QWidget *regimeColumn();
    QWidget *dateAndRateColumn();
    QWidget *accountRow();
    ZavoTextFormSelector *accountSelector(const QString &objectName, QLineEdit *id);
    void chooseThirdParty(qint64 id);
    void chooseProduct(qint64 id);
    void applyLocks();
    bool validateForm();
    double rateValue() const;
    std::optional<qint64> accountId(const QLineEdit *id) const;
    void finishSave(bool stored);
    QString regimeName(const std::optional<VatThirdPartyAppliance> &nested) const;
    QString regimeName(const std::optional<VatProductAppliance> &nested) const;

    std::optional<VatRate> m_rate;
    QList<VatThirdPartyAppliance> m_thirdParties;
    QList<VatProductAppliance> m_products;
    std::optional<VatThirdPartyAppliance> m_thirdParty;
    std::optional<VatProductAppliance> m_product;
    QDateTime m_startDate;
    bool m_saving = false;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_formatter;

    ZavoDropdownButton *m_thirdPartyBox = nullptr;
    ZavoDropdownButton *m_productBox = nullptr;
    ZavoTextForm *m_thirdPartyName = nullptr;
    ZavoTextForm *m_productName = nullptr;
    QLabel *m_thirdPartyError = nullptr;
    QLabel *m_productError = nullptr;
    ZavoDateFormField *m_startDateField = nullptr;
    ZavoNumberForm *m_rateField = nullptr;
    QLineEdit *m_purchaseId = nullptr;
    QLineEdit *m_salesId = nullptr;
    ZavoTextFormSelector *m_purchaseAccount = nullptr;
    ZavoTextFormSelector *m_salesAccount = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
