/*
 * Builds the form shared by the section and sub-level editors and keeps its language, label and
 * button states consistent. A derived editor puts its own widgets in mappingArea(), fills the
 * fields, and calls finishLoading() to swap the loader for the form. Save then runs the derived
 * save(), which can check the code with validateCode(), read entry() and bracket its request with
 * setSaving(). The labels handed to setStoredLabels() unlock the language choice and are what
 * changeLanguage() reads from.
 */
#include "pages/module/b2b_labelled_editor.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/read_failure_panel.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_loader.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/dialog_helper.h"
#include "helpers/translation_languages.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

namespace {

// Holds at least the default entry even when AppConfig offers no language, which is what lets the
// constructor take first() without a check.
QList<Language> editorLanguages()
{
    Language byDefault;
    byDefault.name = QStringLiteral("Par défaut");
    QList<Language> languages{byDefault};
    languages.append(AppConfig::availableLanguages());
    return languages;
}

// Entries carry only the identifier; changeLanguage() finds the Language again in m_languages, so
// both must come from the same list.
QList<DropdownEntry> languageEntries(const QList<Language> &languages)
{
    QList<DropdownEntry> entries;
    for (const Language &language : languages)
        entries.append({QVariant::fromValue(language.identifier), language.name});
    return entries;
}

QFrame *editorDivider(QWidget *parent)
{
    auto *divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    return divider;
}

} // namespace

// m_language is initialised from m_languages and therefore has to stay declared after it in the
// class. The order format refuses negatives, accepts zero and allows four integer digits.
B2bLabelledEditor::B2bLabelledEditor(const QString &objectName, int width, QWidget *parent)
    : QWidget(parent)
    , m_languages(editorLanguages())
    , m_language(m_languages.first())
    , m_orderFormat(std::make_shared<ZavoNumberTextInputFormatter>(
          0, ZavoNumberFormatterOptions{}.negatives(false).zero(true).integerDigits(4)))
{
    setObjectName(objectName);
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(width)));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    // The loader must be added first: isLoading() and finishLoading() rely on it being page 0 and
    // the form page 1.
    m_stack->addWidget(new ZavoLoader(m_stack));
    outer->addWidget(m_stack);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->addWidget(languageRow(form));
    column->addWidget(fieldRow(form));
    m_active = new ZavoCheckbox(tx("Active", "Actif"), true, form);
    m_active->setObjectName(QStringLiteral("b2bEditorActive"));
    column->addWidget(m_active);
    // Still empty here; the derived editor fills it later. The stretch added after it keeps the
    // fields at the top when the form is shorter than the scroll area.
    m_mapping = new QVBoxLayout;
    column->addLayout(m_mapping);
    column->addStretch(1);
    scroll->setWidget(form);
    // The divider and buttons sit beside the scroll area rather than in it, so they stay visible
    // while a long mapping scrolls.
    auto *page = new QWidget(m_stack);
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(scroll, 1);
    pageColumn->addWidget(editorDivider(page));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), page);
    m_cancel->setObjectName(QStringLiteral("b2bEditorCancel"));
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), page);
    m_save->setObjectName(QStringLiteral("b2bEditorSave"));
    for (ZavoElevatedButton *button : {m_cancel, m_save}) {
        button->setMinimumWidth(int(scale.sw(140)));
        buttons->addWidget(button);
    }
    pageColumn->addLayout(buttons);
    m_stack->addWidget(page);
    setMinimumHeight(int(scale.sh(420)));

    connect(m_cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    // The virtual call happens at the click, when the derived object is complete, and so reaches
    // its override.
    connect(m_save, &ZavoElevatedButton::clicked, this, [this] { save(); });
    // Has to follow the building of the rows, as it uses the drop-down and the label field. With
    // no labels stored yet, it leaves the drop-down disabled.
    refreshLanguageState();
}

B2bLabelledEditor::~B2bLabelledEditor() = default;

// Returns the bare row, or, when the languages could not be read, a container holding the row with
// a failure panel below it. The caller adds whichever it gets to the form.
QWidget *B2bLabelledEditor::languageRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    m_languageChoice = new ZavoDropdownButtonFormField(
        tx("Language", "Langue"), languageEntries(m_languages),
        QVariant::fromValue(m_language.identifier),
        [this](const QVariant &identifier) { changeLanguage(identifier.toLongLong()); }, row);
    m_languageChoice->setObjectName(QStringLiteral("b2bEditorLanguage"));
    m_languageChoice->setFixedWidth(int(Scale::of(this).sw(220)));
    line->addWidget(m_languageChoice);
    if (!AppConfig::availableLanguagesUnread())
        return row;
    auto *field = new QWidget(parent);
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    // The row was created as a child of the form and moves under the container, so that the two
    // are laid out as one widget.
    row->setParent(field);
    column->addWidget(row);
    // The callback rebuilds the list and the drop-down entries together, then selects the current
    // language again. m_language is a copy, so replacing m_languages leaves it intact.
    ReadFailurePanel *unread = translationLanguagesUnreadPanel(field, [this](bool keys) {
        m_languages = editorLanguages();
        m_languageChoice->button()->setEntries(languageEntries(m_languages));
        m_languageChoice->button()->setValue(QVariant::fromValue(m_language.identifier));
        if (keys)
            m_languageChoice->button()->setFocus(Qt::OtherFocusReason);
    });
    unread->setObjectName(QStringLiteral("b2bEditorLanguagesUnread"));
    column->addWidget(unread);
    return field;
}

QWidget *B2bLabelledEditor::fieldRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    m_code = new ZavoTextForm(QStringLiteral("Code"), row);
    m_code->setObjectName(QStringLiteral("b2bEditorCode"));
    // Upper-casing here agrees with savedB2bFamily(), which looks for a new sub-level under its
    // upper-cased code.
    m_code->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_label = new ZavoTextForm(tx("Label", "Libellé"), row);
    m_label->setObjectName(QStringLiteral("b2bEditorLabel"));
    // An empty label is accepted: it means no own name in the default language and an empty
    // translation in another.
    m_label->setApplyValidators(false);
    m_order = new ZavoNumberForm(tx("Order", "Ordre"), row);
    m_order->setObjectName(QStringLiteral("b2bEditorOrder"));
    m_order->setFormatter(m_orderFormat);
    m_order->setApplyValidators(false);
    m_order->setText(QStringLiteral("0"));
    line->addWidget(m_code, 1);
    line->addWidget(m_label, 2);
    line->addWidget(m_order, 1);
    return row;
}

// Puts the own name in the label without looking at the selected language, so it belongs to a
// moment when the default language is selected.
void B2bLabelledEditor::fillFields(const QString &code,
                                   const std::optional<QString> &name,
                                   qint64 position,
                                   bool active)
{
    m_code->setText(code);
    m_label->setText(name.value_or(QString()));
    m_order->setText(QString::number(position));
    m_active->setValue(active);
}

// Leaves the label's text as it is; only the drop-down's availability and the placeholder follow
// the new labels.
void B2bLabelledEditor::setStoredLabels(std::optional<B2bStoredLabels> labels)
{
    m_stored = std::move(labels);
    refreshLanguageState();
}

// An identifier absent from m_languages changes nothing, and the text typed so far stays.
void B2bLabelledEditor::changeLanguage(qint64 identifier)
{
    for (const Language &language : m_languages) {
        if (language.identifier != identifier)
            continue;
        m_language = language;
        // What was typed for the previous language and not saved is dropped.
        m_label->setText(b2bNameForLanguage(m_stored, identifier));
        // Needed when the change comes from code rather than from the drop-down, which would
        // otherwise keep showing the previous language.
        m_languageChoice->button()->setValue(QVariant::fromValue(identifier));
        refreshLanguageState();
        return;
    }
}

// Translations can be chosen only once a record is stored. With own name "Acier" and another
// language selected, an empty label field shows "Acier" as its placeholder.
void B2bLabelledEditor::refreshLanguageState()
{
    m_languageChoice->setEnabled(m_stored.has_value());
    m_label->setPlaceholder(b2bDefaultNameHint(m_stored, m_language.identifier));
}

bool B2bLabelledEditor::isLoading() const
{
    return m_stack->currentIndex() == 0;
}

void B2bLabelledEditor::finishLoading()
{
    m_stack->setCurrentIndex(1);
}

bool B2bLabelledEditor::validateCode()
{
    // validate() comes first so that its message appears under the field; the second test also
    // turns down a code made of blanks.
    return !m_code->validate().has_value() && !m_code->text().trimmed().isEmpty();
}

B2bLabelEntry B2bLabelledEditor::entry() const
{
    // Texts are passed as typed, since trimming is left to the body builders. A checkbox without a
    // value counts as inactive.
    return {m_code->text(), m_label->text(), m_order->text(), m_active->value().value_or(false),
            m_language.identifier};
}

void B2bLabelledEditor::setSaving(bool saving)
{
    m_saving = saving;
    refreshButtons();
}

void B2bLabelledEditor::holdUntilAnswered(QFuture<void> answered)
{
    TypedDataGuard::holdUntilAnswered(this, std::move(answered));
}

void B2bLabelledEditor::markStored()
{
    // Without an enclosing guard there is no record of typed data to bring up to date, and the
    // call does nothing.
    if (TypedDataGuard *guard = TypedDataGuard::enclosing(this))
        guard->rebase();
}

void B2bLabelledEditor::setSaveAllowed(bool allowed)
{
    m_saveAllowed = allowed;
    refreshButtons();
}

// The two flags are kept apart so that the end of a save cannot turn Save back on while the
// mapping is unread: not saving and not allowed gives Cancel on, Save off.
void B2bLabelledEditor::refreshButtons()
{
    m_cancel->setEnabled(!m_saving);
    m_save->setEnabled(!m_saving && m_saveAllowed);
}

} // namespace zavo

#include "moc_b2b_labelled_editor.cpp"
