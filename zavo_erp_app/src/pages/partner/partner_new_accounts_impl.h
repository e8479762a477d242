/*
 * Keeps the account, bank and SIRET fields of a creation step in line with the body held by its
 * notifier. A typed account passes through `onAccountSubmitted()` and `judgeAccount()`, which
 * store it or put the former value back. `startStep()` must come after the fields are built,
 * because the deferred start and the SIRET rule use them without testing for null. The account
 * length is read at the start, and again on a later submission if that read failed.
 */
#pragma once

// The members of PartnerNewAccounts, for the domain steps that instantiate it.
#include "components/zavo_text_form.h"
#include "formatter/code_input_formatter.h"
#include "formatter/iban_formatter.h"
#include "pages/partner/partner_accounts.h"
#include "pages/partner/partner_new_accounts.h"

#include <QGridLayout>
#include <QTimer>

namespace zavo {

namespace partner_new_accounts_keys {
inline const QString kAccount = QStringLiteral("accountingAccount");
inline const QString kDepositAccount = QStringLiteral("depositAccountingAccount");
inline const QString kIban = QStringLiteral("bankIban");
} // namespace partner_new_accounts_keys

template<class StepBase>
ZavoTextForm *PartnerNewAccounts<StepBase>::addAccountField(const QString &path,
                                                            const char *english,
                                                            const char *french)
{
    ZavoTextForm *account = this->addText(path, english, french, 15, &WizardStepView::requiredValue);
    // Whatever `addText` connected from this signal to the step is dropped, which leaves the
    // account check as its handler. Otherwise a text could be stored before being judged.
    QObject::disconnect(account, &ZavoTextForm::submitted, this, nullptr);
    QObject::connect(account, &ZavoTextForm::submitted, this, [this, path](const QString &text) {
        onAccountSubmitted(path, text);
    });
    return account;
}

template<class StepBase>
QGridLayout *PartnerNewAccounts<StepBase>::addBankFields(QWidget *part, const QList<GridSpot> &spots)
{
    const QList<partner_accounts::BankField> &fields = partner_accounts::bankFields();
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    // Fields and spots are paired by index and the shorter list ends the loop, so a field without
    // a spot is not created.
    for (qsizetype i = 0; i < fields.size() && i < spots.size(); ++i) {
        const partner_accounts::BankField &entry = fields[i];
        ZavoTextForm *field = this->addText(QString::fromLatin1(entry.path),
                                            entry.english,
                                            entry.french,
                                            entry.maxLength);
        // Qt runs slots in the order they were connected, so anything `addText` connected to
        // `submitted` has run before the IBAN is computed again.
        if (i < partner_accounts::kBankIdentityFields)
            QObject::connect(field, &ZavoTextForm::submitted, this, [this] { updateIban(); });
        if (QString::fromLatin1(entry.path) == partner_new_accounts_keys::kIban)
            field->setFormatters({std::make_shared<IbanFormatter>()});
        const GridSpot &spot = spots[i];
        grid->addWidget(field, spot.row, spot.column, spot.rowSpan, spot.columnSpan);
    }
    return grid;
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::setStepChains(QList<typename StepBase::KeyChain> chains)
{
    for (const partner_accounts::BankField &field : partner_accounts::bankFields())
        chains.append({QString::fromLatin1(field.path), "@next", partner_new_accounts_keys::kAccount});
    this->setKeyChains(chains);
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::startStep()
{
    this->initFormViewPage(&this->notifier());
    this->retranslate();
    QObject::connect(&this->notifier(), &FormChangeNotifierBase::changed, this, [this] {
        applySiretRule();
    });
    // The zero timer lets the current construction finish before the accounts are filled and the
    // length is asked for.
    QTimer::singleShot(0, this, [this] { startAccounts(); });
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::startAccounts()
{
    using namespace partner_new_accounts_keys;
    const QString autoText = QString::fromLatin1(autoCodeText);
    // Both accounts get their value in the body and in the field before the length is requested,
    // so the step already holds "<AUTO>" while the answer is pending.
    for (const QString &path : {kAccount, kDepositAccount})
        this->valueOnChange(FormValue(autoText), path);
    for (const QString &path : {kAccount, kDepositAccount})
        this->textField(path)->setText(autoText);
    partner_accounts::readLength(this, [this](partner_accounts::AccountLength length) {
        m_accountLength = length;
        // `isInitialized()` turns true in this callback, after the length is stored, so whoever
        // sees it true can also read `accountingAccountSize()`.
        m_initialized = true;
        applySiretRule();
        this->validateGranularly();
    });
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::onAccountSubmitted(const QString &path, const QString &text)
{
    // A typed account waits for a length that could not be read to be read again.
    const bool typed = !text.trimmed().isEmpty() && text != QLatin1String(autoCodeText);
    if (m_accountLength.unread && typed) {
        // The text is captured by value, because it is judged after the signal that delivered it
        // has returned.
        partner_accounts::readLength(this,
                                     [this, path, text](partner_accounts::AccountLength length) {
                                         m_accountLength = length;
                                         judgeAccount(path, text);
                                     });
        return;
    }
    judgeAccount(path, text);
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::judgeAccount(const QString &path, const QString &text)
{
    const bool typed = !text.trimmed().isEmpty() && text != QLatin1String(autoCodeText);
    // If the length is still unread, a typed account is refused without being checked. A blank
    // text or "<AUTO>" still goes to `wizardAccount`, as neither waits for the length.
    const std::optional<QString> accepted
        = m_accountLength.unread && typed
              ? std::nullopt
              : partner_accounts::wizardAccount(text, m_accountLength.required);
    ZavoTextForm *field = this->textField(path);
    if (accepted) {
        // What is stored is the text `wizardAccount` returned, which need not be the one typed, so
        // the field is rewritten to match the body.
        this->valueOnChange(FormValue(*accepted), path);
        field->setText(*accepted);
    } else {
        // The body was not touched, so it still holds the last accepted account, and the field
        // goes back to that. With nothing in the body it shows "<AUTO>".
        field->setText(this->notifier().getText(path).value_or(QString::fromLatin1(autoCodeText)));
        sayAccountRefused();
    }
    this->validateGranularly();
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::applySiretRule()
{
    const QString siret = this->notifier().getText(QStringLiteral("siret")).value_or(QString());
    // Any length but 14 leaves both fields as they are. With "12345678901234", the first nine
    // characters give "123456789" and the last five "01234", which together cover the whole
    // number.
    if (siret.trimmed().isEmpty() || siret.size() != 14)
        return;
    this->textField(m_keys.siren)->setText(siret.left(9));
    this->textField(m_keys.establishment)->setText(siret.right(5));
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::showIban(const QString &iban)
{
    const QString shown = IbanFormatter::formatRawString(iban);
    ZavoTextForm *field = this->textField(partner_new_accounts_keys::kIban);
    // This also runs on a field refresh, when the IBAN field may not exist yet, hence the null
    // test. Equal text is not written again, which leaves the cursor where it is.
    if (field && field->text() != shown)
        field->setText(shown);
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::updateControllersValue()
{
    // The base refresh comes first, so that the grouped form is what stays in the field:
    // "FR761234" in the body reads "FR76 1234" on screen.
    StepBase::updateControllersValue();
    showIban(this->notifier().getText(partner_new_accounts_keys::kIban).value_or(QString()));
}

template<class StepBase>
void PartnerNewAccounts<StepBase>::sayAccountRefused()
{
    partner_accounts::sayRefused(this, m_accountLength);
}

} // namespace zavo
