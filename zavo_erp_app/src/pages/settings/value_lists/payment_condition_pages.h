#pragma once

#include "models/payment_condition/payment_condition.h"
#include "pages/settings/value_lists/value_record_form.h"
#include "pages/settings/value_lists/value_record_list_page.h"

#include <optional>

namespace zavo {

class ZavoDropdownButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;

// The payment conditions of the folder in the value lists tab (French only).
class PaymentConditionListPage : public ValueRecordListPage
{
    Q_OBJECT
public:
    explicit PaymentConditionListPage(std::function<void()> close, QWidget *parent = nullptr);

    // What the list is made of: columns, texts, the service calls and the form.
    static ValueRecordListConfig listConfig();
    // A condition as the list shows and searches it.
    static ValueRecord listRecord(const PaymentCondition &condition);
};

// The content of the payment conditions dialog.
class PaymentConditionView : public ValueRecordView
{
    Q_OBJECT
public:
    explicit PaymentConditionView(QWidget *parent = nullptr);
};

// Creates a condition, or edits the given one: its days before the period
// step, the step ("Fin de") and its days after; each day count 1 to 31, an
// empty field standing for 0.
class PaymentConditionAddOrUpdatePage : public ValueRecordForm
{
    Q_OBJECT
public:
    explicit PaymentConditionAddOrUpdatePage(std::optional<PaymentCondition> condition,
                                             QWidget *parent = nullptr);

    ZavoNumberForm *daysBeforeField() const { return m_daysBefore; }
    ZavoNumberForm *daysAfterField() const { return m_daysAfter; }
    ZavoDropdownButton *periodField() const { return m_period; }
    // The bodies sent for what the form holds now.
    PaymentConditionCreate createBody() const;
    PaymentConditionUpdate updateBody() const;

protected:
    QFuture<bool> send() override;

private:
    qint64 dayCount(const ZavoNumberForm *field) const;
    QString periodCode() const;

    std::optional<PaymentCondition> m_condition;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_dayRule;
    ZavoNumberForm *m_daysBefore = nullptr;
    ZavoDropdownButton *m_period = nullptr;
    ZavoNumberForm *m_daysAfter = nullptr;
};

} // namespace zavo
