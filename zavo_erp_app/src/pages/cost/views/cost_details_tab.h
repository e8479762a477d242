#pragma once

// The details tab of the cost form: code and name, the type, scope and method
// toggles (acting only for a new cost), the unit with the value it reads, the
// VAT regime and accounting number of a fee, and a fee's franco amount.
#include "models/accounting/cost.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace zavo {

class CostToggleGroup;
class ZavoDropdownButton;
class ZavoNumberForm;
class ZavoTextForm;
class ZavoTextFormSelector;

class CostDetailsTab : public QWidget
{
    Q_OBJECT
public:
    // `cost` fills the fields of an existing cost; none for a new one.
    explicit CostDetailsTab(const std::optional<Cost> &cost, QWidget *parent = nullptr);

    QString costType() const { return m_type; }
    QString costScope() const { return m_scope; }
    QString costMethod() const { return m_method; }
    void setUnits(const QList<CostUnit> &units);
    const QList<CostUnit> &units() const { return m_units; }
    // The units could not be read: the stored unit is the only one offered
    // and kept; a new cost has none to choose and says why.
    void setUnitsUnread();
    bool unitsUnread() const { return m_unitsUnread; }
    std::optional<CostUnit> selectedUnit() const { return m_unit; }
    void chooseUnit(const QString &code);
    // Presses a toggle as the user does: ignored for an existing cost.
    void pressType(const QString &costType);
    void pressScope(const QString &costScope);
    void pressMethod(const QString &costMethod);

    // Shows every field's message; true when nothing is in error and a unit is chosen.
    bool validate();

    QString code() const;
    std::optional<QString> name() const;
    double value() const;
    std::optional<qint64> vatApplianceId() const;
    std::optional<qint64> accountingNumberId() const;
    std::optional<double> waiverThreshold() const;

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoNumberForm *valueField() const { return m_value; }
    ZavoNumberForm *waiverField() const { return m_waiver; }
    ZavoTextFormSelector *vatField() const { return m_vat; }
    ZavoTextFormSelector *accountField() const { return m_account; }
    ZavoDropdownButton *unitBox() const { return m_unitBox; }
    QLabel *unitError() const { return m_unitError; }
    CostToggleGroup *typeToggle() const { return m_typeToggle; }
    CostToggleGroup *scopeToggle() const { return m_scopeToggle; }
    CostToggleGroup *methodToggle() const { return m_methodToggle; }

signals:
    void scopeChanged(const QString &costScope);

private:
    QWidget *buildIdentity();
    QWidget *buildToggles();
    QWidget *buildUnitAndValue();
    QWidget *buildAccounting();
    void fill(const Cost &cost);
    void takeType(const QString &costType);
    void refreshValueLabel();
    void offerUnits(const QList<CostUnit> &units);
    void applyFeeFields();

    bool m_isNew = true;
    QString m_type = QStringLiteral("FEE");
    QString m_scope = QStringLiteral("SALE");
    QString m_method = QStringLiteral("UNIT");
    QList<CostUnit> m_units;
    std::optional<CostUnit> m_unit;
    bool m_unitsUnread = false;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    CostToggleGroup *m_typeToggle = nullptr;
    CostToggleGroup *m_scopeToggle = nullptr;
    CostToggleGroup *m_methodToggle = nullptr;
    ZavoDropdownButton *m_unitBox = nullptr;
    QLabel *m_unitError = nullptr;
    ZavoNumberForm *m_value = nullptr;
    QLineEdit *m_vatId = nullptr;
    QLineEdit *m_accountId = nullptr;
    ZavoTextFormSelector *m_vat = nullptr;
    ZavoTextFormSelector *m_account = nullptr;
    QWidget *m_accounting = nullptr;
    ZavoNumberForm *m_waiver = nullptr;
};

// A labelled pair of toggle buttons with an information icon; reports the
// code of the pressed button.
class CostToggleGroup : public QWidget
{
    Q_OBJECT
public:
    struct Choice
    {
        QString code;
        QString label;
    };
    CostToggleGroup(const QString &label,
                    const QString &information,
                    QList<Choice> choices,
                    const QString &current,
                    std::function<void(const QString &)> onPressed,
                    QWidget *parent = nullptr);

    void setCurrent(const QString &code);
    QString current() const { return m_current; }
    QAbstractButton *button(const QString &code) const;
    QAbstractButton *infoButton() const { return m_info; }

private:
    QString m_current;
    QList<QAbstractButton *> m_buttons;
    QList<Choice> m_choices;
    QAbstractButton *m_info = nullptr;
};

} // namespace zavo
