#pragma once

// The catch traceability of a wild seafood lot, asked when its line is
// received: fishing zone, sub-zone (of the chosen zone) and fishing mode.
// In the North-East Atlantic zones ("27") and the Mediterranean ("37") the
// sub-zone and the mode are required.
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_module_form.h"

namespace zavo {

class ArrivalFishModulePage : public ArrivalModuleForm
{
    Q_OBJECT
public:
    ArrivalFishModulePage(const QList<LotAttribute> &attributes,
                          const ArrivalTraceabilityLine &summary,
                          QWidget *parent = nullptr);

    bool isZone27Or37() const;
    std::optional<QString> zoneCode() const { return m_zoneCode; }

protected:
    bool isRequired(int field) const override;
    bool isFieldEnabled(int field) const override;
    void chosen(int field, const std::optional<ValueItem> &item) override;
    int nextField(int field) const override;
    int previousField(int field) const override;

private:
    void load();

    int m_zone = 0;
    int m_subZone = 1;
    int m_mode = 2;
    std::optional<QString> m_zoneCode;
};

} // namespace zavo
