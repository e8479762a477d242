#pragma once

// The settings views of the seafood and the meat traceability modules. Both
// modules have no settings of their own: the view shows the two buttons, and
// saving sends the loaded parameter row back unchanged.
#include "models/module/module_records.h"
#include "pages/module/module_settings_frame.h"

#include <optional>

namespace zavo {

class ModuleTraceabilityView : public ModuleSettingsFrame
{
    Q_OBJECT
public:
    // `code` is ModuleCode::fish or ModuleCode::meat.
    explicit ModuleTraceabilityView(ModuleCode code, QWidget *parent = nullptr);

    ModuleCode code() const { return m_code; }
    bool isLoaded() const { return m_fish || m_meat; }

protected:
    void save() override;

private:
    void load();
    void buildForm();

    ModuleCode m_code;
    std::optional<FishModule> m_fish;
    std::optional<MeatModule> m_meat;
};

} // namespace zavo
