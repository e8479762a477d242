#pragma once

#include "models/remainder_type/remainder_type.h"
#include "pages/settings/value_lists/value_record_form.h"
#include "pages/settings/value_lists/value_record_list_page.h"

#include <optional>

namespace zavo {

class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoSwitch;

// The remainder (back-order) types of the folder in the value lists tab.
class RemainderTypeListPage : public ValueRecordListPage
{
    Q_OBJECT
public:
    explicit RemainderTypeListPage(std::function<void()> close, QWidget *parent = nullptr);

    static ValueRecordListConfig listConfig();
    // A type as the list shows it: "-" for the days of a final type, a check
    // mark for a final type and a cross otherwise.
    static ValueRecord listRecord(const RemainderType &type);
};

class RemainderTypeView : public ValueRecordView
{
    Q_OBJECT
public:
    explicit RemainderTypeView(QWidget *parent = nullptr);
};

// Creates a type, or edits the given one: "Final", which empties and
// disables the day count, and the day count (0 to 365, empty for 0). A stored
// type is always saved active.
class RemainderTypeAddOrUpdatePage : public ValueRecordForm
{
    Q_OBJECT
public:
    explicit RemainderTypeAddOrUpdatePage(std::optional<RemainderType> type,
                                          QWidget *parent = nullptr);

    ZavoSwitch *finalSwitch() const { return m_final; }
    ZavoNumberForm *daysField() const { return m_days; }
    void setFinal(bool isFinal);
    RemainderTypeCreate createBody() const;
    RemainderTypeUpdate updateBody() const;

protected:
    QFuture<bool> send() override;
    void retranslateKindFields() override;

private:
    qint64 dayCount() const;

    std::optional<RemainderType> m_type;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_dayRule;
    ZavoSwitch *m_final = nullptr;
    ZavoNumberForm *m_days = nullptr;
    bool m_isFinal = false;
};

} // namespace zavo
