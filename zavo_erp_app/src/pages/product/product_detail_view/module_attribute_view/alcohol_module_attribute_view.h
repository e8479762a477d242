#pragma once

// The spirits module's attributes: the degree and the volume of a piece
// (numbers of at most 5 integer digits and 2 decimals, never negative, both
// required), the colour, the region, the protected designation (a value-list
// choice), organic or not, and the vintage.
//
// Embedded in the product sheet it edits the product's own model and reports
// each change; in the creation dialog it edits a copy and closes with it on
// "Ok".
#include "pages/product/product_detail_view/module_attribute_view/module_attribute_view_base.h"

#include <QHash>

#include <memory>

class QLineEdit;

namespace zavo {

class ZavoCheckbox;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextFormSelector;

class AlcoholModuleSpecificAttributeView : public ModuleAttributeViewBase
{
    Q_OBJECT
public:
    // The seven attribute codes, in screen and focus order.
    static const QStringList &codes();
    // The rule of both number fields.
    static std::shared_ptr<const ZavoNumberTextInputFormatter> quantityFormatter();

    // Dialog use: works on a copy of `model`.
    explicit AlcoholModuleSpecificAttributeView(const ProductAttributeModel &model,
                                                QWidget *parent = nullptr);
    // Embedded use: works on the model `access` gives, reports to `onChanged`.
    AlcoholModuleSpecificAttributeView(ProductAttributeHelper::ModelAccess access,
                                       std::function<void()> onChanged,
                                       QWidget *parent = nullptr);

    // The input of `code` (none when the model lacks that attribute).
    QWidget *input(const QString &code) const { return m_inputs.value(code); }
    ZavoNumberForm *numberField(const QString &code) const;
    ZavoTextForm *textField(const QString &code) const;
    ZavoTextFormSelector *designationSelector() const;
    ZavoCheckbox *bioBox() const;
    bool isBio() const;

    // What an input does when its text is committed (submitted or left).
    void commitNumber(const QString &code, const QString &text);
    void commitText(const QString &code, const QString &text);
    void chooseDesignation(std::optional<qint64> itemId);
    void setBio(bool bio);

private:
    void build();
    QWidget *numberInput(const QString &code, QWidget *parent);
    QWidget *textInput(const QString &code, QWidget *parent);
    QWidget *designationInput(QWidget *parent);
    QWidget *bioInput(QWidget *parent);
    void moveFocus(int position, int step = 1);
    void onEnter(const QString &code);
    void onEscape(const QString &code);

    QHash<QString, QWidget *> m_inputs;
    QLineEdit *m_designationId = nullptr;
};

} // namespace zavo
