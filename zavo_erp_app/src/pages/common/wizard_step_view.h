#pragma once

// What the steps of a creation wizard (customer, supplier) share: fields bound
// to the wizard's body by dotted path (text fields write when submitted or left,
// selectors and check boxes at once), the Enter/Escape chain between named
// fields, and the step's validation in form order.
#include "models/_general/form_change_notifier.h"
#include "models/_general/form_view_page_state.h"
#include "models/value_list/e_type_list.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

class QLabel;

namespace zavo {

class FormChangeNotifierBase;
class ZavoCheckbox;
class ZavoTextForm;
class ZavoTextFormSelector;

// A multi-line text field with a label above it; Enter is the page's while
// it listens to enterPressed.
class WizardNotesField : public QWidget
{
    Q_OBJECT
public:
    WizardNotesField(int lines, std::optional<int> maxLength, QWidget *parent = nullptr);
    QPlainTextEdit *edit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text); // from the model: no signal
    void setLabel(const QString &label);
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }

signals:
    void edited(const QString &text);
    void left(const QString &text);
    void enterPressed();
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_edit = nullptr;
    QLabel *m_label = nullptr;
    std::optional<int> m_maxLength;
    bool m_enterMovesOn = true;
    bool m_setting = false;
};

class WizardStepView
    : public QWidget
    , public FormViewBinding
{
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString &text)>;

    // Fields are named `namePrefix` + "_" + their path ("customerNew_city").
    WizardStepView(FormChangeNotifierBase &notifier,
                   QString namePrefix,
                   QWidget *parent = nullptr);
    ~WizardStepView() override;

    // Runs every check of the step and shows the outcome on each field; the
    // names of the failing fields in form order (empty: the step passes).
    QStringList validateGranularly();
    void focusField(const QString &name);
    virtual void focusFirstMandatoryField() = 0;
    virtual void focusLastMandatoryField() = 0;

    // Where the wizard's buttons take the keys.
    void setFocusNextButton(std::function<void()> focus) { m_focusNext = std::move(focus); }
    void setFocusPreviousButton(std::function<void()> focus) { m_focusPrevious = std::move(focus); }

    QWidget *fieldWidget(const QString &name) const;
    ZavoTextForm *textField(const QString &name) const;
    ZavoTextFormSelector *selector(const QString &name) const;
    ZavoCheckbox *checkbox(const QString &name) const;
    WizardNotesField *notesField(const QString &name) const;

    static std::optional<QString> requiredValue(const QString &text);

signals:
    // Escape in the step's first field: the wizard closes without a result.
    void closeRequested();

protected:
    FormChangeNotifierBase &stepNotifier() { return m_notifier; }
    const FormChangeNotifierBase &stepNotifier() const { return m_notifier; }

    ZavoTextForm *addText(const QString &path,
                          const char *english,
                          const char *french,
                          std::optional<int> maxLength,
                          Validator validator = {},
                          FormFieldReader reader = {});
    ZavoTextForm *addReadOnly(const QString &path, const char *english, const char *french);
    ZavoTextFormSelector *addSelector(const QString &path,
                                      const char *english,
                                      const char *french,
                                      ETypeList list,
                                      bool required,
                                      bool canAddAndEdit,
                                      std::function<void(const std::optional<ValueItem> &)> onItem
                                      = {});
    ZavoCheckbox *addCheckbox(const QString &path, const char *english, const char *french);
    WizardNotesField *addNotes(const QString &path,
                                 const char *english,
                                 const char *french,
                                 int lines,
                                 std::optional<int> maxLength,
                                 bool writeAtEveryKey);
    // Where Enter and Escape in a field move the focus: a field's name, ""
    // for nothing, "@next" and "@previous" for the wizard's buttons, "@close"
    // to close the wizard. Set before the fields are made.
    struct KeyChain
    {
        QString name;
        QString enter;
        QString escape;
    };
    void setKeyChains(const QList<KeyChain> &chains);
    void moveTo(const QString &target);

    // After every refresh of the text fields: selectors, check boxes and
    // notes follow the body.
    void updateControllersValue() override;
    void changeEvent(QEvent *event) override;
    virtual void retranslate();

    // A field of the step: its widget, its check, and its wording.
    struct Field
    {
        QString name;
        QPointer<QWidget> widget;
        QPointer<ZavoTextForm> text;
        QPointer<ZavoTextFormSelector> selector;
        QPointer<ZavoCheckbox> checkbox;
        QPointer<WizardNotesField> notes;
        QPointer<QLineEdit> idController;
        const char *english = "";
        const char *french = "";
        Validator validator;
    };
    QList<Field> m_fields;

private:
    const Field *find(const QString &name) const;
    const KeyChain *chainOf(const QString &name) const;
    void connectKeys(const Field &field);
    void writeText(const QString &path, const QString &text);

    FormChangeNotifierBase &m_notifier;
    QString m_namePrefix;
    std::function<void()> m_focusNext;
    std::function<void()> m_focusPrevious;
    QList<KeyChain> m_chains;
};

} // namespace zavo
