#pragma once

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

struct ValueRecordFormTexts
{
    QString code;
    QString name;
    QString complements;
    QString add;  // the button of a new record
    QString edit; // the button of a stored one
};

struct ValueRecordFormOptions
{
    double designWidth = 400;
    bool labelsInside = false; // each label inside its field, else above it
    // Each field validates when it loses the focus, not only on submit.
    bool validateOnFocusLoss = false;
};

// The form that creates or edits one record of a settings list: the code
// (upper-cased, limited to letters, digits, "-", "_" and "/", read-only once
// stored), the name (required) and the complements, then the fields of the
// kind, then the button. Enter moves the focus along the fields and submits
// on the button; Escape moves it back, and closes the dialog from the code.
// Once the server has stored the record the dialog closes; a refusal or a
// failed call keeps the form open with what was typed.
class ValueRecordForm : public QWidget
{
    Q_OBJECT
public:
    bool isNew() const { return m_isNew; }
    bool isSaving() const { return m_saving; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoTextForm *complementsField() const { return m_complements; }
    ZavoElevatedButton *submitButton() const { return m_submit; }

    // Validates, then sends the record.
    void submit();

protected:
    ValueRecordForm(bool isNew,
                    std::function<ValueRecordFormTexts()> texts,
                    ValueRecordFormOptions options,
                    QWidget *parent);

    // Puts `field` under the last row, with its label above unless the labels are inside.
    void addRow(const QString &label, QWidget *field);
    // Called once every field is added: the button, the focus chain for
    // Enter and Escape (code, name, complements, then `chain`, then the
    // button) and the tab order of the rows.
    void finishForm(QList<QWidget *> chain);
    void fill(const QString &code, const QString &name, const QString &complements);

    // The fields of the kind; the code and the name are checked by the form.
    virtual bool validateKindFields() { return true; }
    // Sends the record; finishes with true once the server stored it.
    virtual QFuture<bool> send() = 0;
    virtual void retranslateKindFields() {}

    void changeEvent(QEvent *event) override;

private:
    bool validateForm();
    void moveFocus(int from, int step);
    void retranslate();

    bool m_isNew;
    std::function<ValueRecordFormTexts()> m_texts;
    ValueRecordFormOptions m_options;
    QVBoxLayout *m_column = nullptr;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoTextForm *m_complements = nullptr;
    ZavoElevatedButton *m_submit = nullptr;
    QList<QPointer<QWidget>> m_chain;
    QList<QPointer<QWidget>> m_tabOrder;
    bool m_saving = false;
};

} // namespace zavo
