/*
 * Asks for a new password and closes its dialog with the digest of it. Typing is checked by the
 * shared password rule; "Yes" goes through confirm(), which checks again, hashes, empties the
 * field and closes with the digest. Cancel closes without a value, which is how the caller tells
 * the two ways out apart.
 */
#include "pages/customer/customer_detail_view/customer_b2b_password_form.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/zavo_string_extension.h"
#include "helpers/b2b_password_helper.h"
#include "helpers/dialog_helper.h"
#include "l10n/app_localizations.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

CustomerB2bPasswordForm::CustomerB2bPasswordForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("b2bPasswordForm"));
    setFixedWidth(500);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tx("This account's active sessions will be closed.",
                                    "Les sessions en cours de ce compte seront fermées."),
                                 this));
    m_password = new ZavoTextForm(tx("Password", "Mot de passe"), this);
    m_password->setObjectName(QStringLiteral("b2bNewPassword"));
    m_password->lineEdit()->setEchoMode(QLineEdit::Password);
    m_password->setValidator([](const std::optional<QString> &value) {
        return B2bPasswordHelper::validator(value, AppLocalizations::current());
    });
    m_password->setAutovalidateMode(ZavoAutovalidateMode::OnUserInteraction);
    layout->addWidget(m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("b2bPasswordCancel"));
    // No value is passed, so the dialog's caller gets no digest and sends nothing.
    connect(cancel, &ZavoElevatedButton::clicked, this, [this] {
        DialogHelper::close(this);
    });
    auto *yes = new ZavoElevatedButton(tx("Yes", "Oui"), this);
    yes->setObjectName(QStringLiteral("b2bPasswordYes"));
    connect(yes, &ZavoElevatedButton::clicked, this, &CustomerB2bPasswordForm::confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(yes);
    layout->addLayout(buttons);
}

// The field is a child widget, deleted only after this body has run, so it can still be reached
// here. This also covers the ways out that do not pass through confirm().
CustomerB2bPasswordForm::~CustomerB2bPasswordForm()
{
    // Nothing of the password outlives the dialog.
    m_password->lineEdit()->clear();
}

void CustomerB2bPasswordForm::confirm()
{
    // validate() gives a result when the rule refuses the text; the dialog then stays open with
    // the field as typed.
    if (m_password->validate())
        return;
    // The digest has to be taken before the field is cleared, since the field holds the only text
    // it can be made from.
    const QString digest = ZavoStringExtension::hashString(m_password->text());
    m_password->lineEdit()->clear();
    DialogHelper::close(this, QVariant(digest));
}

} // namespace zavo

#include "moc_customer_b2b_password_form.cpp"
