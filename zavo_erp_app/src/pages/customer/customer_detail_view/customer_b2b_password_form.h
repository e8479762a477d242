#pragma once

// The form of the order-portal tab's password dialog. The typed password
// lives only in its field; the dialog closes with its digest, which the tab
// sends at once and keeps nowhere.
#include <QWidget>

namespace zavo {

class ZavoTextForm;

class CustomerB2bPasswordForm : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerB2bPasswordForm(QWidget *parent = nullptr);
    ~CustomerB2bPasswordForm() override;

    ZavoTextForm *passwordField() const { return m_password; }
    // Closes the dialog with the digest when the rule passes.
    void confirm();

private:
    ZavoTextForm *m_password = nullptr;
};

} // namespace zavo
