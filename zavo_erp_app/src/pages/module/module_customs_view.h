#pragma once

// The settings of the customs module: the eight texts customs documents carry.
#include "models/module/module_records.h"
#include "pages/module/module_settings_frame.h"

#include <QList>

#include <optional>

namespace zavo {

class ZavoTextForm;

class ModuleCustomsView : public ModuleSettingsFrame
{
    Q_OBJECT
public:
    explicit ModuleCustomsView(QWidget *parent = nullptr);

    const std::optional<CustomsModule> &module() const { return m_module; }
    // The fields in parameter order: competent authority, carrier, signatory
    // name, company, phone and place, excise number, excise bond.
    const QList<ZavoTextForm *> &fields() const { return m_fields; }

protected:
    void save() override;

private:
    void load();
    void buildForm();

    std::optional<CustomsModule> m_module;
    QList<ZavoTextForm *> m_fields;
};

} // namespace zavo
