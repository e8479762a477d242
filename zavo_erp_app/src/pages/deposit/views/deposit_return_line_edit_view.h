#pragma once

// The dialog of one return line: the deposit item (picked from the value
// list "DEPOSIT_PRODUCT" and read for its code, name and price) and the
// quantity. It closes with the new line, or with nothing when dismissed.
#include "pages/deposit/views/deposit_return_line.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextFormSelector;

class DepositReturnLineEditView : public QWidget
{
    Q_OBJECT
public:
    DepositReturnLineEditView(std::optional<DepositReturnEditorLine> line,
                              std::shared_ptr<const ZavoNumberTextInputFormatter> quantityFormatter,
                              QWidget *parent = nullptr);

    // The line the dialog would close with; none without a deposit item.
    std::optional<DepositReturnEditorLine> confirmed();
    void onDepositChosen(const std::optional<qint64> &id);

    ZavoTextFormSelector *depositField() const { return m_deposit; }
    ZavoNumberForm *quantityField() const { return m_quantity; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }

private:
    std::optional<DepositReturnEditorLine> m_line;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_formatter;
    std::optional<qint64> m_depositId;
    QString m_code;
    std::optional<QString> m_name;
    std::optional<double> m_price;
    QLineEdit *m_depositIdText = nullptr;
    ZavoTextFormSelector *m_deposit = nullptr;
    ZavoNumberForm *m_quantity = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
