#pragma once

// The editor of one custom portal theme: read-only code, name, tokens checked
// as one JSON object, active flag. Closes its dialog answering true once saved.
#include "models/b2b/b2b_catalogue.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace zavo {

class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoTextForm;

class B2bThemePage : public QWidget
{
    Q_OBJECT
public:
    explicit B2bThemePage(const B2bTheme &theme, QWidget *parent = nullptr);

    ZavoTextForm *nameField() const { return m_name; }
    QPlainTextEdit *tokensField() const { return m_tokens; }
    QLabel *tokensError() const { return m_tokensError; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }

private:
    void save();
    void setSaving(bool saving);

    B2bTheme m_theme;
    ZavoTextForm *m_name = nullptr;
    QPlainTextEdit *m_tokens = nullptr;
    QLabel *m_tokensError = nullptr;
    ZavoCheckbox *m_active = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
