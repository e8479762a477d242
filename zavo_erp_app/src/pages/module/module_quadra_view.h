#pragma once

// The settings of the QuadraCompta export: the analytic centre code written
// on the export's analytic lines.
#include "components/formatter/zavo_text_edit_value.h"
#include "models/module/module_records.h"
#include "pages/module/module_settings_frame.h"

#include <optional>

namespace zavo {

class AppContext;
class ZavoTextForm;

// Drops every character outside printable ASCII (0x20 to 0x7E), typed or
// pasted; the caret keeps its place among the characters left.
class PrintableAsciiFormatter : public ZavoTextInputFormatter
{
public:
    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override;
};

class ModuleQuadraView : public ModuleSettingsFrame
{
    Q_OBJECT
public:
    static constexpr int kAnalyticCenterLength = 10;

    explicit ModuleQuadraView(AppContext &context, QWidget *parent = nullptr);

    const std::optional<QuadraModule> &module() const { return m_module; }
    ZavoTextForm *analyticCenterField() const { return m_field; }

protected:
    void save() override;

private:
    void load();
    void buildForm();

    AppContext &m_context;
    std::optional<QuadraModule> m_module;
    ZavoTextForm *m_field = nullptr;
};

} // namespace zavo
