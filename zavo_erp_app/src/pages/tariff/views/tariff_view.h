#pragma once

// The form of a new tariff: code, name, pricing mode (fixed or coefficient
// with its reference and value), off-catalogue rule and optional fees. It
// closes its dialog once the server has created the tariff; a refusal is
// shown and the form stays, so nothing typed is lost.
#include "models/tariff/tariff.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

class TariffChoiceField;
class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;

class TariffView : public QWidget
{
    Q_OBJECT
public:
    explicit TariffView(QWidget *parent = nullptr);

    // Runs the form's checks; the body to send, or none when a field is in error.
    std::optional<TariffCreate> validatedCreate();
    void onNewTariff();

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    TariffChoiceField *typeField() const { return m_type; }
    TariffChoiceField *referenceField() const { return m_reference; }
    ZavoNumberForm *coefficientField() const { return m_coefficient; }
    TariffChoiceField *offCatalogField() const { return m_offCatalog; }
    ZavoCheckbox *feesBox() const { return m_fees; }
    TariffChoiceField *unitField() const { return m_unit; }
    ZavoNumberForm *transportField() const { return m_transport; }
    ZavoNumberForm *brokerageField() const { return m_brokerage; }
    ZavoElevatedButton *addButton() const { return m_add; }
    const QList<ValueItem> &units() const { return m_units; }
    void setUnits(QList<ValueItem> units);

signals:
    void unitsLoaded();
    // The server's answer to a creation: the tariff, or none when refused.
    void createAnswered(bool created);

protected:
    bool event(QEvent *event) override;

private:
    void loadUnits();
    void refreshVisibility();

    std::shared_ptr<const ZavoNumberTextInputFormatter> m_numbers;
    QList<ValueItem> m_units;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    TariffChoiceField *m_type = nullptr;
    TariffChoiceField *m_reference = nullptr;
    ZavoNumberForm *m_coefficient = nullptr;
    QWidget *m_coefficientRow = nullptr;
    TariffChoiceField *m_offCatalog = nullptr;
    ZavoCheckbox *m_fees = nullptr;
    TariffChoiceField *m_unit = nullptr;
    ZavoNumberForm *m_transport = nullptr;
    ZavoNumberForm *m_brokerage = nullptr;
    QWidget *m_transportRow = nullptr;
    QWidget *m_brokerageRow = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    bool m_sending = false;
    bool m_unitsUnread = false;
};

} // namespace zavo
