#pragma once

// The meat traceability of a lot, asked when its line is received: origin,
// countries of birth, rearing and slaughter, slaughterhouse, cutting
// workshop and storage temperature. An origin stands for the three
// countries, which then follow it and cannot be changed on their own.
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_module_form.h"

namespace zavo {

class ArrivalMeatModulePage : public ArrivalModuleForm
{
    Q_OBJECT
public:
    ArrivalMeatModulePage(const QList<LotAttribute> &attributes,
                          const ArrivalTraceabilityLine &summary,
                          QWidget *parent = nullptr);

    bool isOriginSet() const;

protected:
    bool isRequired(int field) const override;
    bool isFieldEnabled(int field) const override;
    void chosen(int field, const std::optional<ValueItem> &item) override;
    int nextField(int field) const override;
    int previousField(int field) const override;

private:
    void syncBornRaisedSlaughtered(std::optional<qint64> id, const QString &text);
    bool isCountry(int field) const { return field >= m_born && field <= m_slaughtered; }

    int m_origin = 0;
    int m_born = 1;
    int m_raised = 2;
    int m_slaughtered = 3;
    int m_slaughterhouse = 4;
};

} // namespace zavo
