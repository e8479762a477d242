#pragma once

// The attribute-model dialog: creates a model (code and name) or renames one
// (the code stays). Sends at once and closes once the server took it; a
// refusal is told and the dialog stays with what was typed. The list that
// opened it reloads when it closes.
#include "models/product/product_attribute_model.h"

#include <QWidget>

#include <optional>

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

class ProductAttributeModelView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductAttributeModelView(std::optional<ProductAttributeModel> model,
                                       QWidget *parent = nullptr);

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }

    void submit();

private:
    std::optional<ProductAttributeModel> m_model;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
    bool m_sending = false;
};

} // namespace zavo
