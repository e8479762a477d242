/*
 * Builds the fields of a wizard step and ties them to a form: each add method creates a widget,
 * records it in m_fields under its path and connects it so that user input is written with
 * valueOnChange. Most writes are followed by validateGranularly, which checks the whole step
 * again. Enter and Escape follow key chains that name the next target for a field, resolved by
 * moveTo. The chains are read while fields are being added, so they must be set first. In the
 * other direction, updateControllersValue copies form values back into the widgets.
 */
#include "pages/common/wizard_step_view.h"

#include "models/_general/form_change_notifier.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/focus_in_view.h"
#include "l10n/tx.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zavo {

WizardNotesField::WizardNotesField(int lines, std::optional<int> maxLength, QWidget *parent)
    : QWidget(parent)
    , m_maxLength(maxLength)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_label = new QLabel(this);
    m_edit = new QPlainTextEdit(this);
    // Tab moves to the next field instead of typing a tab character, so the notes do not trap
    // keyboard users.
    m_edit->setTabChangesFocus(true);
    const int lineHeight = m_edit->fontMetrics().lineSpacing();
    // Room for `lines` rows plus 12 pixels: 3 lines at a spacing of 17 give 63.
    m_edit->setFixedHeight(lineHeight * lines + 12);
    column->addWidget(m_label);
    column->addWidget(m_edit);
    m_edit->installEventFilter(this);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (m_setting)
            return;
        QString text = m_edit->toPlainText();
        // With a limit of 10, pasting 14 characters into an empty field keeps the first 10.
        // Putting the cut text back fires textChanged again, and m_setting makes that nested call
        // return, so `edited` is emitted once, with the 10 characters. setPlainText also sends the
        // cursor to the start, hence the move to the end.
        if (m_maxLength && text.size() > *m_maxLength) {
            text.truncate(*m_maxLength);
            m_setting = true;
            m_edit->setPlainText(text);
            m_edit->moveCursor(QTextCursor::End);
            m_setting = false;
        }
        emit edited(text);
    });
}

QString WizardNotesField::text() const
{
    return m_edit->toPlainText();
}

// Sets the text without emitting `edited`, so a value loaded from the form is not written back as
// if typed. An equal text returns early, because setPlainText would reset the cursor and the undo
// history.
void WizardNotesField::setText(const QString &text)
{
    if (text == m_edit->toPlainText())
        return;
    m_setting = true;
    m_edit->setPlainText(text);
    m_setting = false;
}

void WizardNotesField::setLabel(const QString &label)
{
    m_label->setText(label);
}

bool WizardNotesField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        // The event is not consumed: the editor still has to handle its own loss of focus.
        if (event->type() == QEvent::FocusOut)
            emit left(text());
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Enter is taken from the editor only when it has somewhere to go; otherwise it types
            // a new line. Both the main and the keypad key count.
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && m_enterMovesOn
                && isSignalConnected(QMetaMethod::fromSignal(&WizardNotesField::enterPressed))) {
                emit enterPressed();
                return true;
            }
            // Without a listener Escape is passed on, so that the editor's parents can still react
            // to it.
            if (key->key() == Qt::Key_Escape
                && isSignalConnected(QMetaMethod::fromSignal(&WizardNotesField::escapePressed))) {
                emit escapePressed();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

WizardStepView::WizardStepView(FormChangeNotifierBase &notifier,
                               QString namePrefix,
                               QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_namePrefix(std::move(namePrefix))
{}

WizardStepView::~WizardStepView()
{
    // Runs while the members and the child widgets still exist; QWidget deletes the children only
    // after this body.
    disposeFormViewPage();
}

// The error is an empty string, not the absence of one: "  " gives an empty QString (refused), "A"
// gives none (accepted). Callers must test whether a value is present, not whether the text is
// empty.
std::optional<QString> WizardStepView::requiredValue(const QString &text)
{
    return text.trimmed().isEmpty() ? std::optional<QString>(QString()) : std::nullopt;
}

// Call before adding fields. The add methods look up their chain once and copy its targets, so a
// later call does not change fields that already exist.
void WizardStepView::setKeyChains(const QList<KeyChain> &chains)
{
    m_chains = chains;
}

// The pointer leads into m_chains and is good only until the chains are replaced.
const WizardStepView::KeyChain *WizardStepView::chainOf(const QString &name) const
{
    for (const KeyChain &chain : m_chains)
        if (chain.name == name)
            return &chain;
    return nullptr;
}

// The pointer leads into m_fields, so adding a field can invalidate it. If two fields share a
// name, the first added is found.
const WizardStepView::Field *WizardStepView::find(const QString &name) const
{
    for (const Field &field : m_fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

QWidget *WizardStepView::fieldWidget(const QString &name) const
{
    const Field *field = find(name);
    return field ? field->widget.data() : nullptr;
}

// Null both for an unknown name and for a field of another kind, such as a checkbox; the typed
// getters below work the same way.
ZavoTextForm *WizardStepView::textField(const QString &name) const
{
    const Field *field = find(name);
    return field ? field->text.data() : nullptr;
}

ZavoTextFormSelector *WizardStepView::selector(const QString &name) const
{
    const Field *field = find(name);
    return field ? field->selector.data() : nullptr;
}

ZavoCheckbox *WizardStepView::checkbox(const QString &name) const
{
    const Field *field = find(name);
    return field ? field->checkbox.data() : nullptr;
}

WizardNotesField *WizardStepView::notesField(const QString &name) const
{
    const Field *field = find(name);
    return field ? field->notes.data() : nullptr;
}

// An empty target does nothing. "@next" and "@previous" call the step's callbacks if they are set,
// "@close" emits closeRequested, and any other text is taken as a field name.
void WizardStepView::moveTo(const QString &target)
{
    if (target.isEmpty())
        return;
    if (target == QLatin1String("@next")) {
        if (m_focusNext)
            m_focusNext();
    } else if (target == QLatin1String("@previous")) {
        if (m_focusPrevious)
            m_focusPrevious();
    } else if (target == QLatin1String("@close")) {
        emit closeRequested();
    } else {
        focusField(target);
    }
}

// For composite fields the focus goes to the inner editor, which receives the typing, while the
// outer widget is the one scrolled into view. An unknown name is ignored.
void WizardStepView::focusField(const QString &name)
{
    const Field *field = find(name);
    if (!field)
        return;
    QWidget *shown = nullptr;
    if (field->text) {
        field->text->lineEdit()->setFocus(Qt::OtherFocusReason);
        shown = field->text;
    } else if (field->selector) {
        field->selector->codeField()->lineEdit()->setFocus(Qt::OtherFocusReason);
        shown = field->selector;
    } else if (field->notes) {
        field->notes->edit()->setFocus(Qt::OtherFocusReason);
        shown = field->notes;
    } else if (field->widget) {
        field->widget->setFocus(Qt::OtherFocusReason);
        shown = field->widget;
    }
    // The field comes into view with its label, in every scroll area around it.
    showInScrollAreas(shown);
}

// Selectors have no branch here because they take their key handlers as options when built.
// Read-only fields do not come here at all.
void WizardStepView::connectKeys(const Field &field)
{
    const KeyChain *chain = chainOf(field.name);
    if (!chain)
        return;
    // Copied so that the handlers do not depend on `chain`, which dangles once the chains are
    // replaced.
    const QString enter = chain->enter, escape = chain->escape;
    if (field.text) {
        connect(field.text.data(), &ZavoTextForm::enterPressed, this, [this, enter] {
            moveTo(enter);
        });
        connect(field.text.data(), &ZavoTextForm::escapePressed, this, [this, escape] {
            moveTo(escape);
        });
    } else if (field.checkbox) {
        connect(field.checkbox.data(), &ZavoCheckbox::enterPressed, this, [this, enter] {
            moveTo(enter);
        });
        connect(field.checkbox.data(), &ZavoCheckbox::escapePressed, this, [this, escape] {
            moveTo(escape);
        });
    } else if (field.notes) {
        // Connected only for a real target: the notes field swallows a key as soon as its signal
        // has a listener, so connecting an empty target would make Escape do nothing instead of
        // passing on.
        if (!enter.isEmpty())
            connect(field.notes.data(), &WizardNotesField::enterPressed, this, [this, enter] {
                moveTo(enter);
            });
        if (!escape.isEmpty())
            connect(field.notes.data(), &WizardNotesField::escapePressed, this, [this, escape] {
                moveTo(escape);
            });
    }
}

void WizardStepView::writeText(const QString &path, const QString &text)
{
    valueOnChange(FormValue(text), path);
    validateGranularly();
}

ZavoTextForm *WizardStepView::addText(const QString &path,
                                           const char *english,
                                           const char *french,
                                           std::optional<int> maxLength,
                                           Validator validator,
                                           FormFieldReader reader)
{
    auto *field = new ZavoTextForm(tx(english, french), this);
    field->setObjectName(m_namePrefix + QStringLiteral("_") + path);
    field->setShowErrorText(false);
    field->setSubmitOnFocusChange(true);
    field->setApplyValidators(bool(validator));
    // The lambda keeps its own copy of the validator, so moving the original into the entry
    // further down does not affect it. A missing text is checked as an empty one.
    if (validator)
        field->setValidator([validator](const std::optional<QString> &text) {
            return validator(text.value_or(QString()));
        });
    if (maxLength)
        field->setMaxLength(*maxLength);
    connect(field, &ZavoTextForm::submitted, this, [this, path, reader](const QString &text) {
        // A reader turns the text into another kind of form value before it is stored; without one
        // the text is stored as typed.
        if (reader) {
            valueOnChange(reader(text), path);
            validateGranularly();
        } else {
            writeText(path, text);
        }
    });
    controllers.insert(path, field->lineEdit());
    Field entry;
    entry.name = path;
    entry.widget = field;
    entry.text = field;
    entry.english = english;
    entry.french = french;
    entry.validator = std::move(validator);
    m_fields.append(entry);
    // Must follow the filling of the entry, because connectKeys picks its branch from the widget
    // pointers in it.
    connectKeys(entry);
    return field;
}

ZavoTextForm *WizardStepView::addReadOnly(const QString &path,
                                               const char *english,
                                               const char *french)
{
    auto *field = new ZavoTextForm(tx(english, french), this);
    field->setObjectName(m_namePrefix + QStringLiteral("_") + path);
    field->setReadOnly(true);
    field->setApplyValidators(false);
    field->setFocusPolicy(Qt::NoFocus);
    // The inner editor can take focus on its own, so both it and its wrapper are taken out of the
    // tab order.
    field->lineEdit()->setFocusPolicy(Qt::NoFocus);
    // A path that starts with "_" is for display only: "_total" is left out of the controllers,
    // "total" is registered. Either way the field is in m_fields, so it can be found and is
    // relabelled when the language changes.
    if (!path.startsWith(QLatin1Char('_')))
        controllers.insert(path, field->lineEdit());
    Field entry;
    entry.name = path;
    entry.widget = field;
    entry.text = field;
    entry.english = english;
    entry.french = french;
    m_fields.append(entry);
    return field;
}

ZavoTextFormSelector *WizardStepView::addSelector(
    const QString &path,
    const char *english,
    const char *french,
    ETypeList list,
    bool required,
    bool canAddAndEdit,
    std::function<void(const std::optional<ValueItem> &)> onItem)
{
    // A hidden editor for the chosen record's id. It, and not the visible code field, is
    // registered in the controllers under the path.
    auto *idController = new QLineEdit(this);
    idController->setObjectName(m_namePrefix + QStringLiteral("Id_") + path);
    idController->hide();
    ZavoTextFormSelectorOptions options;
    options.label = tx(english, french);
    options.listType = list;
    options.idController = idController;
    options.canAdd = canAddAndEdit;
    options.canEdit = canAddAndEdit;
    if (required)
        options.validator = [](const std::optional<QString> &text) {
            return requiredValue(text.value_or(QString()));
        };
    const KeyChain *chain = chainOf(path);
    const QString enter = chain ? chain->enter : QString();
    const QString escape = chain ? chain->escape : QString();
    // Set only for a real target, so the selector gets no handler when the chain is missing or
    // empty.
    if (!enter.isEmpty())
        options.onEnterPressed = [this, enter] { moveTo(enter); };
    if (!escape.isEmpty())
        options.onEscapePressed = [this, escape] { moveTo(escape); };
    const bool vatAppliance = path == QLatin1String("vatApplianceId");
    options.onItemSubmitted =
        [this, path, onItem, vatAppliance](const std::optional<ValueItem> &item) {
            FormValue value = item ? FormValue(item->id) : FormValue();
            if (!item && vatAppliance)
                value = FormValue(0); // the body always holds a VAT regime
            // The order matters: the id is stored first so that onItem finds it in the form, and
            // validation comes last so that it also covers what onItem changed.
            valueOnChange(value, path);
            if (onItem)
                onItem(item);
            validateGranularly();
        };
    auto *selector = new ZavoTextFormSelector(std::move(options), this);
    selector->setObjectName(m_namePrefix + QStringLiteral("_") + path);
    controllers.insert(path, idController);
    Field entry;
    entry.name = path;
    entry.widget = selector;
    entry.selector = selector;
    entry.idController = idController;
    entry.english = english;
    entry.french = french;
    m_fields.append(entry);
    return selector;
}

// The box starts unchecked; updateControllersValue brings in the form's value. Checkboxes are
// skipped by validateGranularly.
ZavoCheckbox *WizardStepView::addCheckbox(const QString &path,
                                               const char *english,
                                               const char *french)
{
    auto *box = new ZavoCheckbox(tx(english, french), false, this);
    box->setObjectName(m_namePrefix + QStringLiteral("_") + path);
    connect(box, &ZavoCheckbox::toggled, this, [this, path](bool checked) {
        valueOnChange(FormValue(checked), path, true);
        validateGranularly();
    });
    Field entry;
    entry.name = path;
    entry.widget = box;
    entry.checkbox = box;
    entry.english = english;
    entry.french = french;
    m_fields.append(entry);
    connectKeys(entry);
    return box;
}

WizardNotesField *WizardStepView::addNotes(const QString &path,
                                                  const char *english,
                                                  const char *french,
                                                  int lines,
                                                  std::optional<int> maxLength,
                                                  bool writeAtEveryKey)
{
    auto *notes = new WizardNotesField(lines, maxLength, this);
    notes->setObjectName(m_namePrefix + QStringLiteral("_") + path);
    notes->setLabel(tx(english, french));
    // Either each edit is stored at once, without validating, or the text is stored and the step
    // validated when the field loses focus.
    if (writeAtEveryKey)
        connect(notes, &WizardNotesField::edited, this, [this, path](const QString &text) {
            valueOnChange(FormValue(text), path);
        });
    else
        connect(notes, &WizardNotesField::left, this, [this, path](const QString &text) {
            writeText(path, text);
        });
    Field entry;
    entry.name = path;
    entry.widget = notes;
    entry.notes = notes;
    entry.english = english;
    entry.french = french;
    m_fields.append(entry);
    const KeyChain *chain = chainOf(path);
    // Without an Enter target the key keeps typing new lines.
    notes->setEnterMovesOn(chain && !chain->enter.isEmpty());
    connectKeys(entry);
    return notes;
}

// Returns the failing paths in the order the fields were added; an empty list means the step
// passes. It does not stop at the first failure, so each field with a check runs it. validate()
// yields a value on error: a blank required "code" beside a valid "city" gives just "code".
// Selectors are checked through their code field, text fields only if they have a validator.
QStringList WizardStepView::validateGranularly()
{
    QStringList failing;
    for (const Field &field : std::as_const(m_fields)) {
        if (field.selector) {
            if (field.selector->codeField()->validate())
                failing.append(field.name);
        } else if (field.text && field.validator) {
            if (field.text->validate())
                failing.append(field.name);
        }
    }
    return failing;
}

// A value missing from the form unticks the box or empties the notes. Plain text fields have no
// branch here; their editors are registered in the controllers.
void WizardStepView::updateControllersValue()
{
    for (const Field &field : std::as_const(m_fields)) {
        if (field.selector)
            field.selector->idControllerChanged();
        else if (field.checkbox)
            field.checkbox->setValue(stepNotifier().getBool(field.name).value_or(false));
        else if (field.notes)
            field.notes->setText(stepNotifier().getText(field.name).value_or(QString()));
    }
}

void WizardStepView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Translates the labels again from the English and French texts kept in each entry; what the user
// has entered is not touched.
void WizardStepView::retranslate()
{
    for (const Field &field : std::as_const(m_fields)) {
        const QString label = tx(field.english, field.french);
        if (field.text)
            field.text->setLabel(label);
        else if (field.selector)
            field.selector->codeField()->setLabel(label);
        else if (field.checkbox)
            field.checkbox->setTitle(label);
        else if (field.notes)
            field.notes->setLabel(label);
    }
}

} // namespace zavo

#include "moc_wizard_step_view.cpp"
