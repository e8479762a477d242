/*
 * Edits the name, JSON tokens and active state of one existing theme in a dialog. Save checks the
 * tokens locally first; a refusal is shown under the field and nothing is sent. Otherwise the
 * buttons go off, the update is sent, and the answer either closes the dialog with the value true
 * or gives the buttons back with the typed text in place. The theme passed to the constructor
 * fills the fields once, after which only its id is used.
 */
#include "pages/module/b2b_theme_page.h"

#include "components/zavo_checkbox.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "pages/module/module_b2b_rules.h"
#include "pages/module/module_texts.h"
#include "services/b2b/b2b_admin_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Used for both the name and the tokens, so a field left blank is sent as no value rather than as
// empty text. Only the ends are trimmed; line breaks inside the JSON remain.
std::optional<QString> themeEditorText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

B2bThemePage::B2bThemePage(const B2bTheme &theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("B2bThemePage"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(520)));
    auto *column = new QVBoxLayout(this);
    // Kept in a local variable because save() never reads it: the update identifies the theme by
    // id and carries no code.
    auto *code = new ZavoTextForm(QStringLiteral("Code"), this);
    code->setText(theme.code);
    code->setReadOnly(true);
    column->addWidget(code);
    column->addWidget(moduleHelpLine(tx("The code cannot be changed after creation.",
                                        "Le code n'est pas modifiable après création."),
                                     this));
    m_name = new ZavoTextForm(tx("Name", "Nom"), this);
    m_name->setObjectName(QStringLiteral("b2bThemeName"));
    // The name is optional, so an empty field raises no message and is sent as no value.
    m_name->setApplyValidators(false);
    m_name->setText(theme.name.value_or(QString()));
    column->addWidget(m_name);
    column->addWidget(new QLabel(QStringLiteral("Tokens (JSON)"), this));
    // The tokens are indented for reading, and save() sends the editor's text as it stands,
    // indentation included.
    m_tokens = new QPlainTextEdit(indentB2bTokens(theme.tokens), this);
    m_tokens->setObjectName(QStringLiteral("b2bThemeTokens"));
    // Tab moves on to the next field instead of inserting a tab character in the JSON.
    m_tokens->setTabChangesFocus(true);
    m_tokens->setFixedHeight(int(scale.sh(180)));
    column->addWidget(m_tokens);
    m_tokensError = new QLabel(this);
    m_tokensError->setObjectName(QStringLiteral("b2bThemeTokensError"));
    m_tokensError->setStyleSheet(QStringLiteral("QLabel { color: #D32F2F; }"));
    // Hidden until save() gets a refusal; a hidden label takes no room in the column.
    m_tokensError->hide();
    column->addWidget(m_tokensError);
    column->addWidget(moduleHelpLine(
        tx("Portal CSS variables, one key per variable, for example \"--primary\": \"232 54% "
           "37%\". Leave empty to keep the portal default theme.",
           "Variables CSS du portail, une clé par variable, par exemple \"--primary\": \"232 54% "
           "37%\". Laisser vide pour conserver le thème par défaut du portail."),
        this));
    m_active = new ZavoCheckbox(tx("Active", "Actif"), theme.actif, this);
    column->addWidget(m_active);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto *buttons = new QHBoxLayout;
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("b2bThemeCancel"));
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), this);
    m_save->setObjectName(QStringLiteral("b2bThemeSave"));
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);
    column->addLayout(buttons);
    // Closes without a result, whereas a successful save closes with true, which lets the opener
    // tell the two apart.
    connect(m_cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    connect(m_save, &ZavoElevatedButton::clicked, this, &B2bThemePage::save);
}

// Both buttons go off together between sending and answer, so a second click cannot send the
// update twice and Cancel cannot be pressed meanwhile.
void B2bThemePage::setSaving(bool saving)
{
    m_save->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
}

void B2bThemePage::save()
{
    const auto tokens = themeEditorText(m_tokens->toPlainText());
    const auto refusal = validateB2bTokens(tokens);
    // Text and visibility are set at each attempt, so the message of an earlier refusal disappears
    // once the tokens pass.
    m_tokensError->setText(refusal.value_or(QString()));
    m_tokensError->setVisible(refusal.has_value());
    // Returns before setSaving(true), which leaves both buttons usable for correcting the tokens.
    if (refusal)
        return;
    setSaving(true);
    // The values are given by position and must follow the member order of B2bThemeUpdate. A
    // checkbox without a value is sent as inactive.
    const B2bThemeUpdate update{m_theme.id, themeEditorText(m_name->text()), tokens,
                                m_active->value().value_or(false)};
    // Leaving meanwhile waits for the answer: a stored theme closes the
    // dialog, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this,
                                      B2bAdminService::updateTheme(update)
                                          .then(this,
                                                [this](const ZavoResponseDTO<B2bTheme> &envelope) {
                                                    // Comes before the answer is judged, so a refused
                                                    // update leaves the page ready for another try.
                                                    // Passing `this` to then() runs the continuation in
                                                    // the page's thread, where widgets may be touched.
                                                    setSaving(false);
                                                    // When changeMade() returns false the dialog stays
                                                    // open and the fields keep what was typed.
                                                    if (changeMade(envelope, this))
                                                        DialogHelper::close(this, QVariant(true));
                                                }));
}

} // namespace zavo

#include "moc_b2b_theme_page.cpp"
