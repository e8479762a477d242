/*
 * Builds the form parts that partner tabs are assembled from and carries the edits made in them
 * back to the record. Fields are found again by name: the same path strings key `controllers`,
 * `focusNodes` and the record values. A bank edit goes from `submitted` through `ibanOfFields` to
 * `showIban`, while an account edit goes through `takeAccount` and `judgeAccount`, ending in
 * `valueOnChange` or in the stored text coming back. Both account rows share `m_accountLength`,
 * which is read before the tab's content shows and read again on demand. `layOutGeneralTab`,
 * `showAfterAccountLength` and `addScrolledSection` each install the tab's own layout, so a tab
 * can use just one of them.
 */
#include "pages/partner/partner_sheet_tab.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/iban_formatter.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "models/_general/form_change_notifier.h"
#include "pages/partner/partner_accounts.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

bool PartnerSheetTab::accountAccepted(const QString &text, std::optional<int> requiredLength)
{
    return partner_accounts::accepted(text, requiredLength);
}

std::optional<QString> PartnerSheetTab::computedIban(const QString &countryCode,
                                                     const QString &bank,
                                                     const QString &counter,
                                                     const QString &account,
                                                     const QString &key)
{
    // Only the test trims: a code of nothing but spaces counts as no country, while any other code
    // is handed on exactly as given.
    if (countryCode.trimmed().isEmpty())
        return std::nullopt;
    // `generateIban` takes account, bank, country, counter, key, which is not this method's own
    // order. All five are strings, so the compiler would not notice a swap.
    return Utils::generateIban(account, bank, countryCode, counter, key);
}

QWidget *PartnerSheetTab::panelColumn(const QList<QWidget *> &fields)
{
    // Created without a parent, so the caller has to place it. The layout makes the fields
    // children of this widget, and they are deleted along with it.
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget *field : fields)
        column->addWidget(field);
    column->addStretch(1);
    return part;
}

QWidget *PartnerSheetTab::panelRow(const QList<QPair<QWidget *, int>> &fields)
{
    auto *part = new QWidget;
    auto *row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    // Stretches share out the width in proportion: the postal row's 1 and 2 give the zip code
    // about one third and the city two thirds.
    for (const auto &[field, stretch] : fields)
        row->addWidget(field, stretch);
    return part;
}

ZavoTextForm *PartnerSheetTab::summaryField(const QString &label)
{
    auto *field = new ZavoTextForm(label, this);
    field->setReadOnly(true);
    field->setEnabled(false);
    return field;
}

QList<ZavoTextForm *> PartnerSheetTab::contactSummaryFields(bool lastnameFirst)
{
    const QString firstname = tx("Firstname", "Prénom");
    const QString lastname = tx("Lastname", "Nom");
    QList<ZavoTextForm *> fields;
    // This order has to match `contactSummaryTexts`, because `showTexts` pairs fields and texts by
    // position alone. With `lastnameFirst` the second field is the last name and the third the
    // first name, so both methods need the same flag.
    for (const QString &label : {QStringLiteral("Service"),
                                 lastnameFirst ? lastname : firstname,
                                 lastnameFirst ? firstname : lastname,
                                 tx("Phone", "Téléphone"),
                                 tx("Mobile phone", "Mobile"),
                                 QStringLiteral("Email")})
        fields << summaryField(label);
    return fields;
}

void PartnerSheetTab::showTexts(const QList<ZavoTextForm *> &fields, const QStringList &texts)
{
    // Stops at the shorter list, and fields beyond the texts keep what they show. That is why a
    // missing contact is given as six blank texts and not as an empty list: the blanks clear the
    // old summary.
    for (int i = 0; i < fields.size() && i < texts.size(); ++i)
        fields[i]->setText(texts[i]);
}

void PartnerSheetTab::layOutGeneralTab(QWidget *billing,
                                       QWidget *second,
                                       QWidget *mainContact,
                                       QWidget *profile,
                                       const QList<QWidget *> &right)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(int(Scale::of(this).sf(12)));
    grid->addWidget(billing, 0, 0);
    grid->addWidget(second, 0, 1);
    grid->addWidget(mainContact, 1, 0);
    grid->addWidget(profile, 1, 1);
    // Row 0, column 2, two rows high, one column wide.
    grid->addWidget(panelColumn(right), 0, 2, 2, 1);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    // Row 2 holds no widget. It takes the spare height, so the two rows of sections are not pulled
    // apart in a tall window.
    grid->setRowStretch(2, 1);
}

void PartnerSheetTab::chainEnter(ZavoTextForm *field, const QString &next)
{
    // The target is a name handed to `setNextFocus` when Enter is pressed, so a field may be
    // chained before its successor is entered in `focusNodes`.
    connect(field, &ZavoTextForm::enterPressed, this, [this, next] { setNextFocus(next); });
}

PartnerSheetTab::BillingAddress PartnerSheetTab::billingAddress()
{
    BillingAddress address;
    address.address1 = textField(QStringLiteral("address1"), tx("Address 1", "Adresse 1"), 60, true);
    address.address2 = textField(QStringLiteral("address2"), tx("Address 2", "Adresse 2"), 60);
    address.address3 = textField(QStringLiteral("address3"), tx("Address 3", "Adresse 3"), 60);
    address.zipcode = textField(QStringLiteral("zipcode"), tx("Zip code", "Code postal"), 15);
    address.city = textField(QStringLiteral("city"), tx("City", "Ville"), 38, true);
    address.country = selectorField(QStringLiteral("countryId"),
                                    ETypeList::country,
                                    tx("Country", "Pays"),
                                    {},
                                    true,
                                    [this](const std::optional<ValueItem> &item) {
                                        // The record's country id and the sheet's country code
                                        // have to move together, since the IBAN is computed from
                                        // the code. Clearing the country empties both, after which
                                        // `ibanOfFields(true)` gives nothing.
                                        valueOnChange(item ? FormValue(item->id) : FormValue(),
                                                      QStringLiteral("countryId"));
                                        setCountryCode(item ? item->code : QString());
                                    });
    // These keys must be spelled as in the `chainEnter` calls below. Address 2 and 3 are left out
    // because Enter passes over them.
    focusNodes.insert(QStringLiteral("address1"), address.address1->lineEdit());
    focusNodes.insert(QStringLiteral("zipcode"), address.zipcode->lineEdit());
    focusNodes.insert(QStringLiteral("city"), address.city->lineEdit());
    // A selector is made of several parts; the line edit of its code field is the one that takes
    // the focus.
    focusNodes.insert(QStringLiteral("countryId"), address.country->codeField()->lineEdit());
    chainEnter(address.address1, QStringLiteral("zipcode"));
    chainEnter(address.zipcode, QStringLiteral("city"));
    chainEnter(address.city, QStringLiteral("countryId"));
    address.postalRow = panelRow({{address.zipcode, 1}, {address.city, 2}});
    return address;
}

ZavoTextFormSelector *PartnerSheetTab::paymentTermsField()
{
    auto *terms = selectorField(QStringLiteral("paymentConditionId"),
                                ETypeList::paymentConditions,
                                tx("Terms of payment", "Conditions de règlements"),
                                {},
                                true);
    // Only the node is registered here. A tab that wants Enter to arrive at the terms chains its
    // preceding field to this name.
    focusNodes.insert(QStringLiteral("paymentConditionId"), terms->codeField()->lineEdit());
    return terms;
}

QWidget *PartnerSheetTab::bankPart(bool domiciliationsUpdateIban)
{
    QList<ZavoTextForm *> made;
    for (const partner_accounts::BankField &entry : partner_accounts::bankFields()) {
        ZavoTextForm *field = textField(QString::fromLatin1(entry.path),
                                        tx(entry.english, entry.french),
                                        entry.maxLength);
        // `made.size()` is the index of the field being built, as the field is appended only at
        // the end of the pass. Indexes below `kBankIdentityFields` are the bank identity, those
        // from there up to 5 are domiciliations, and 6 and 7 never trigger a computation.
        const bool identity = made.size() < partner_accounts::kBankIdentityFields;
        const bool domiciliation = !identity && made.size() < 6;
        if (identity || (domiciliation && domiciliationsUpdateIban))
            connect(field, &ZavoTextForm::submitted, this, [this, domiciliationsUpdateIban] {
                // One flag decides two things, hence the negation: when domiciliations do not
                // update the IBAN, a country is needed. Without one the result is empty and the
                // IBAN field keeps its text instead of being cleared.
                if (const auto iban = ibanOfFields(!domiciliationsUpdateIban))
                    showIban(*iban);
            });
        made << field;
    }
    // The positions are fixed from here on: `bankFields()` must supply at least eight entries,
    // with the IBAN at index 6. Reordering that table means changing these indexes and the limit
    // of 6 above.
    made[6]->setFormatters({std::make_shared<IbanFormatter>()});
    return panelColumn({panelRow({{made[0], 1}, {made[1], 1}, {made[2], 2}, {made[3], 1}}),
                        made[4],
                        made[5],
                        panelRow({{made[6], 2}, {made[7], 1}})});
}

QString PartnerSheetTab::fieldText(const char *path) const
{
    // A path with no registered line edit reads as blank text, so the IBAN can be asked for even
    // when a tab lacks one of the fields.
    QLineEdit *edit = controllers.value(QString::fromLatin1(path));
    return edit ? edit->text() : QString();
}

std::optional<QString> PartnerSheetTab::ibanOfFields(bool needsCountry) const
{
    if (needsCountry)
        return computedIban(countryCode(),
                            fieldText("bank"),
                            fieldText("bankCounter"),
                            fieldText("bankAccount"),
                            fieldText("bankKey"));
    // Goes round the country test of `computedIban`, so `generateIban` is called even with a blank
    // country code.
    return Utils::generateIban(fieldText("bankAccount"),
                               fieldText("bank"),
                               countryCode(),
                               fieldText("bankCounter"),
                               fieldText("bankKey"));
}

void PartnerSheetTab::showIban(const QString &iban)
{
    QLineEdit *field = controllers.value(QStringLiteral("bankIban"));
    const QString shown = IbanFormatter::formatRawString(iban);
    // Compares in the displayed form, so an unchanged IBAN is left alone. `setText` would move the
    // cursor to the end and clear the undo history even for the same text.
    if (field && field->text() != shown)
        field->setText(shown);
}

void PartnerSheetTab::showStoredIban()
{
    setControllerValue(QStringLiteral("bankIban"), [](const QString &, const QString &text) {
        return IbanFormatter::formatRawString(text);
    });
}

void PartnerSheetTab::showAfterAccountLength(QWidget *content, std::function<void()> shown)
{
    auto *pages = new QStackedLayout(this);
    // The order matters: the loader is page 0, shown first, and the content is page 1, which the
    // callback below selects by number.
    pages->addWidget(new ZavoLoader(this));
    pages->addWidget(content);
    // Queued, so the read begins only once control is back in the event loop. A derived
    // constructor that calls this method has then finished before `shown` can run.
    QMetaObject::invokeMethod(
        this,
        [this, pages, shown] {
            partner_accounts::readLength(this,
                                         [this, pages, shown](
                                             partner_accounts::AccountLength length) {
                                             // Stored before the page turns and `shown` runs, so
                                             // both already see the length. The content appears
                                             // even when the read failed; `takeAccount` deals with
                                             // that case on the next changed account.
                                             m_accountLength = length;
                                             pages->setCurrentIndex(1);
                                             shown();
                                         });
        },
        Qt::QueuedConnection);
}

// A length that could not be read is read again before the account is judged.
void PartnerSheetTab::takeAccount(const QString &path, const QString &text, bool quietWhenUnchanged)
{
    // With the length unread, a text equal to the stored one ends here, with no new read and no
    // message. Merely passing through an untouched field therefore costs no request.
    const QString stored = getProviderValue(path).toText().value_or(QString());
    if (!m_accountLength.unread) {
        judgeAccount(path, text, quietWhenUnchanged);
    } else if (text != stored) {
        partner_accounts::readLength(this,
                                     [this, path, text, quietWhenUnchanged](
                                         partner_accounts::AccountLength length) {
                                         // The new result replaces the old one even if this read
                                         // failed too; `judgeAccount` then refuses the text, and
                                         // the next changed account causes another read.
                                         m_accountLength = length;
                                         judgeAccount(path, text, quietWhenUnchanged);
                                     });
    }
}

void PartnerSheetTab::judgeAccount(const QString &path, const QString &text, bool quietWhenUnchanged)
{
    // `unread` has to be tested first, because `required` is empty both when no length is
    // configured and when it could not be read. Without the test a failed read would let any
    // account through. With a required length of 6, "411000" is written and "4110" is refused.
    if (!m_accountLength.unread && accountAccepted(text, m_accountLength.required)) {
        valueOnChange(FormValue(text), path);
        return;
    }
    // Refused: the stored account comes back, and the user learns why.
    const QString stored = getProviderValue(path).toText().value_or(QString());
    setControllerValue(path);
    // The record may already hold an account that breaks the rule, say "4110" when 6 is required.
    // Leaving that field unchanged submits it again, and the quiet mode spares the user a message
    // about something they did not type.
    if (quietWhenUnchanged && stored == text)
        return;
    partner_accounts::sayRefused(this, m_accountLength);
}

QWidget *PartnerSheetTab::accountRow(const QString &path,
                                     const QString &label,
                                     const QString &filterKey,
                                     const AccountsOptions &options)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(path);
    field->setMaxLength(15);
    // The field does not judge its own text: acceptance depends on a length that may have to be
    // read first, so it is left to `takeAccount`.
    field->setApplyValidators(false);
    field->setShowErrorText(false);
    // Leaving the field submits as Enter does, so `takeAccount` also receives texts the user never
    // changed.
    field->setSubmitOnFocusChange(true);
    controllers.insert(path, field->lineEdit());
    const bool quiet = options.quietWhenUnchanged;
    connect(field, &ZavoTextForm::submitted, this, [this, path, quiet](const QString &text) {
        takeAccount(path, text, quiet);
    });
    auto *people = new QToolButton(this);
    people->setObjectName(path + options.listButtonSuffix);
    people->setText(QStringLiteral("👥"));
    people->setToolTip(label);
    // Copied, like `quiet` above, because `options` is a reference that may be gone by the time
    // the button is clicked.
    const auto openList = options.openList;
    connect(people, &QToolButton::clicked, this, [field, openList, filterKey, label] {
        // Takes the text in the field at the moment of the click, which need not be the stored
        // account.
        openList(filterKey, label, field->text());
    });
    QWidget *row = panelRow({{field, 1}, {people, 0}});
    row->setObjectName(path + QStringLiteral("Row"));
    return row;
}

PartnerSheetTab::AccountFields PartnerSheetTab::accountFields(const AccountsOptions &options)
{
    AccountFields fields;
    // The first string is the record path, the third the key for filtering the list. They differ
    // in spelling and are not interchangeable.
    fields.account = accountRow(QStringLiteral("accountingAccount"),
                                tx("Accounting account", "Compte comptable"),
                                QStringLiteral("accounting_account"),
                                options);
    fields.deposit = accountRow(QStringLiteral("depositAccountingAccount"),
                                tx("Deposit accounting account", "Compte comptable consigne"),
                                QStringLiteral("deposit_accounting_account"),
                                options);
    fields.charge = selectorField(QStringLiteral("accountingChargeId"),
                                  ETypeList::accountingCharge,
                                  tx("Accounting allocation", "Imputation comptable"),
                                  {.add = true, .edit = true});
    fields.vat = selectorField(QStringLiteral("vatApplianceId"),
                               ETypeList::vatThirdPartyAppliance,
                               tx("VAT appliance", "Régime TVA"),
                               options.vatRights,
                               false,
                               [this](const std::optional<ValueItem> &item) {
                                   // Unlike the country, whose clearing writes an empty value, a
                                   // cleared regime writes nothing and only refreshes the field
                                   // from the record.
                                   if (item)
                                       valueOnChange(FormValue(item->id),
                                                     QStringLiteral("vatApplianceId"));
                                   else
                                       setControllerValue(QStringLiteral("vatApplianceId"));
                               });
    return fields;
}

QList<QWidget *> PartnerSheetTab::taxFields(ETypeList profileList)
{
    return {selectorField(QStringLiteral("taxProfileId"),
                          profileList,
                          tx("Tax profile", "Profil de taxe"),
                          {}),
            textField(QStringLiteral("vatIntracom"), tx("VAT intracom", "TVA intracom"), 20)};
}

void PartnerSheetTab::showAccountList(QWidget *list, const QString &title)
{
    ZavoTheme::keepModalContentSize(list, ZavoTheme::ModalFit::minimum);
    auto *header = new ZavoDialogModalHeader(title);
    CustomDialogOptions dialog;
    dialog.contentPadding = QMargins();
    DialogHelper::customDialog(this, header, list, dialog);
}

ZavoShadowContainer *PartnerSheetTab::addScrolledSection(const QString &title, QVBoxLayout *&sections)
{
    auto *holder = new QWidget;
    // Handed back through the reference parameter: widgets the caller adds to this column scroll
    // inside the frame.
    sections = new QVBoxLayout(holder);
    sections->setAlignment(Qt::AlignTop);
    ZavoShadowContainer *frame = section(title, surfaceScroll(holder, nullptr));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    return frame;
}

QVBoxLayout *PartnerSheetTab::renewContent(QVBoxLayout *sections, QPointer<QWidget> &content)
{
    // Deleted later, not at once, since the rebuild may have been started from a widget inside the
    // old content. The pointer is null on the first call and when the content has already been
    // destroyed.
    if (content)
        content->deleteLater();
    content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Appended at the end, so anything else the caller keeps in `sections` ends up above the
    // renewed content.
    sections->addWidget(content);
    return column;
}

std::function<void(bool)> PartnerSheetTab::afterAttributeChange(std::function<void()> rebuild)
{
    // The returned function may outlive the tab, so it holds a guarded pointer and tests it both
    // when called and when the delayed rebuild runs.
    QPointer<PartnerSheetTab> self(this);
    return [self, rebuild](bool relinked) {
        if (!self)
            return;
        self->sheetNotifier().checkState();
        // A rebuild can destroy the very card that is calling, so it waits until that call has
        // returned. When only values changed, the state check is enough and the card stays.
        if (relinked)
            QTimer::singleShot(0, self.data(), [self, rebuild] {
                if (self)
                    rebuild();
            });
    };
}

} // namespace zavo
