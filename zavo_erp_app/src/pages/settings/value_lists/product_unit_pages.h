#pragma once

#include "models/unit/unit.h"
#include "pages/settings/value_lists/value_record_form.h"
#include "pages/settings/value_lists/value_record_list_page.h"

#include <optional>

class QLabel;

namespace zavo {

class ZavoDropdownButton;

// The product units of the folder in the value lists tab (French only). The
// search also matches the base letter, so "w" finds the weight units.
class ProductUnitListPage : public ValueRecordListPage
{
    Q_OBJECT
public:
    explicit ProductUnitListPage(std::function<void()> close, QWidget *parent = nullptr);

    static ValueRecordListConfig listConfig();
    static ValueRecord listRecord(const Unit &unit);
};

class ProductUnitView : public ValueRecordView
{
    Q_OBJECT
public:
    explicit ProductUnitView(QWidget *parent = nullptr);
};

// Creates a unit (counted in units until another base is chosen), or edits
// the given one, which keeps its active flag.
class ProductUnitAddOrUpdatePage : public ValueRecordForm
{
    Q_OBJECT
public:
    explicit ProductUnitAddOrUpdatePage(std::optional<Unit> unit, QWidget *parent = nullptr);

    ZavoDropdownButton *baseField() const { return m_base; }
    QLabel *baseError() const { return m_baseError; }
    UnitCreate createBody() const;
    UnitUpdate updateBody() const;

protected:
    bool validateKindFields() override;
    QFuture<bool> send() override;

private:
    std::optional<Unit> m_unit;
    ZavoDropdownButton *m_base = nullptr;
    QLabel *m_baseError = nullptr;
};

} // namespace zavo
