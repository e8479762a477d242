/*
 * Shows a dialog page that fetches a customer's tariff document and either displays or saves it,
 * or mails it as an attachment. After construction, start() loads the default mail first in mail
 * mode, then the tariff card, and finishLoading() announces ready(). Print and send both go
 * through getDocument(), guarded by m_busy, and report through actionFinished(). refresh() derives
 * the state of the widgets from m_busy, m_loading and m_mailParameter, so it has to be called
 * after any of these changes.
 */
#include "pages/customer/customer_detail_view/sub_page/customer_tariff_print_view.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/sub_page/customer_tariff_print.h"
#include "services/mail/mail_service.h"
#include "services/print/print_service.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/widgets/summary_cards.h"
#include "validators/zavo_validators.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kTariffDocument = QStringLiteral("CUSTOMER_TARIFF");

QProgressBar *thinProgress(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    // An equal minimum and maximum of 0 puts a Qt progress bar in its busy mode, since no
    // percentage is known for these loads.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    return bar;
}

} // namespace

CustomerTariffPrintView::CustomerTariffPrintView(Customer customer, bool mail, QWidget *parent)
    : QWidget(parent)
    , m_customer(std::move(customer))
    , m_mail(mail)
{
    setObjectName(QStringLiteral("CustomerTariffPrintView"));
    const Scale scale = Scale::of(this);
    Scale::follow(this);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(int(scale.sh(10)));
    column->addWidget(new CustomerCardWidget(m_customer, this));
    // This nested layout reserves the place directly under the customer card. The tariff card
    // arrives later and would otherwise be appended below the buttons.
    m_tariffSlot = new QVBoxLayout;
    m_tariffProgress = thinProgress(this);
    m_tariffSlot->addWidget(m_tariffProgress);
    column->addLayout(m_tariffSlot);

    // The mail widgets exist in mail mode only. Code that touches them has to test m_mail first,
    // as refresh() does.
    if (m_mail) {
        m_mailProgress = thinProgress(this);
        column->addWidget(m_mailProgress);
        m_mailPart = new QWidget(this);
        auto *mailColumn = new QVBoxLayout(m_mailPart);
        mailColumn->setContentsMargins(0, 0, 0, 0);
        mailColumn->addWidget(new QLabel(QStringLiteral("Email"), m_mailPart));
        m_email = new ZavoTextForm(QString(), m_mailPart);
        m_email->setObjectName(QStringLiteral("tariffMailRecipient"));
        m_email->setApplyValidators(true);
        m_email->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
        // The check reads m_mailParameter each time it runs, so a blank address becomes acceptable
        // once a default mail with recipients has been loaded.
        m_email->setValidator([this](const std::optional<QString> &text) {
            return validateEmail(text.value_or(QString()));
        });
        mailColumn->addWidget(m_email);
        m_hint = new QLabel(m_mailPart);
        m_hint->setObjectName(QStringLiteral("tariffMailHint"));
        m_hint->setWordWrap(true);
        mailColumn->addWidget(m_hint);
        // Hidden until refresh() finds that loading has ended and a default mail is there.
        m_mailPart->hide();
        column->addWidget(m_mailPart);
    }

    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(QStringLiteral("Format"), this));
    m_pdf = new QRadioButton(QStringLiteral("Pdf"), this);
    m_pdf->setObjectName(QStringLiteral("tariffFormatPdf"));
    m_excel = new QRadioButton(QStringLiteral("Excel"), this);
    m_excel->setObjectName(QStringLiteral("tariffFormatExcel"));
    // Checked before the handlers are connected, so this does not write m_format; the member's
    // initial value has to match the button.
    m_pdf->setChecked(true);
    // Radio buttons under one parent exclude each other, and a switch makes both emit toggled().
    // Testing for on lets only the newly chosen button write the format.
    connect(m_pdf, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_format = QStringLiteral("PDF");
    });
    connect(m_excel, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_format = QStringLiteral("XLSX");
    });
    formatRow->addWidget(m_pdf);
    formatRow->addWidget(m_excel);
    formatRow->addStretch(1);
    column->addLayout(formatRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("tariffCancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_action = new ZavoElevatedButton(m_mail ? tx("Send", "Envoyer") : tx("Print", "Imprimer"),
                                      this);
    m_action->setObjectName(QStringLiteral("tariffAction"));
    // The mode is fixed at construction, so one button serves both actions and its text never has
    // to change.
    connect(m_action, &QAbstractButton::clicked, this, [this] {
        if (m_mail)
            onSend();
        else
            onPrint();
    });
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_action);
    column->addLayout(buttons);
    refresh();
    // Loading waits for the event loop because a failed default mail closes the dialog, and
    // openCustomerTariffPrint() places this view in its dialog only after the constructor returns.
    // It also gives a caller time to connect to ready().
    QTimer::singleShot(0, this, [this] { start(); });
}

// 500 design units wide in the window it shows in.
bool CustomerTariffPrintView::event(QEvent *event)
{
    // The scale depends on the window, which is not settled during construction, so the width is
    // computed on show and again whenever the scale changes.
    if (event->type() == QEvent::Show || event->type() == Scale::rescaleEventType())
        setFixedWidth(int(Scale::of(this).sw(500)));
    return QWidget::event(event);
}

// Goes through the radio buttons so that the visible choice and m_format stay in step. Anything
// other than "XLSX" selects PDF.
void CustomerTariffPrintView::setFormat(const QString &format)
{
    (format == QLatin1String("XLSX") ? m_excel : m_pdf)->setChecked(true);
}

void CustomerTariffPrintView::start()
{
    if (m_mail)
        loadMail();
    else
        loadCustomerTariff();
}

// The first of two chained loads in mail mode. Reading the response is itself asynchronous, so the
// view's existence is tested again in the inner step.
void CustomerTariffPrintView::loadMail()
{
    QPointer<CustomerTariffPrintView> self(this);
    MailService::getMailDefault(kTariffDocument, m_customer.id, false)
        .then(this, [self](const ZavoResponseDTO<SendMailParameter> &envelope) {
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<SendMailParameter> &mail) {
                    if (!self)
                        return;
                    // Without a default mail there is no sender, subject or body to send with, so
                    // the dialog closes instead of staying open with a disabled button.
                    if (!mail) {
                        DialogHelper::close(self.data());
                        return;
                    }
                    // Stored before the tariff load starts, because finishLoading() refreshes the
                    // page from it and enables the send button.
                    self->m_mailParameter = mail;
                    self->loadCustomerTariff();
                });
        });
}

void CustomerTariffPrintView::loadCustomerTariff()
{
    // A customer without a tariff id still has to finish loading, otherwise ready() would never be
    // emitted and the mail part would stay hidden.
    if (!m_customer.tariffId) {
        finishLoading();
        return;
    }
    QPointer<CustomerTariffPrintView> self(this);
    TariffService::getTariff(*m_customer.tariffId)
        .then(this, [self](const ZavoResponseDTO<Tariff> &envelope) {
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<Tariff> &tariff) {
                    if (!self)
                        return;
                    // A tariff that could not be read costs just the card. The document is
                    // requested by customer id, so printing and mailing do not depend on m_tariff.
                    if (tariff) {
                        self->m_tariff = tariff;
                        self->m_tariffProgress->hide();
                        self->m_tariffSlot->addWidget(new TariffCardWidget(*tariff, self.data()));
                    }
                    self->finishLoading();
                });
        });
}

void CustomerTariffPrintView::finishLoading()
{
    m_loading = false;
    // Refreshed before the signal, so that whoever reacts to ready() finds the buttons and the
    // mail part in their final state.
    refresh();
    emit ready();
}

void CustomerTariffPrintView::refresh()
{
    // Mailing needs the default mail: the send button waits for it.
    m_action->setEnabled(!m_busy && (!m_mail || m_mailParameter.has_value()));
    if (!m_mail)
        return;
    // The progress bar and the mail part take turns: the first shows while loading, the second
    // afterwards, provided a default mail was stored.
    m_mailProgress->setVisible(m_loading);
    m_mailPart->setVisible(!m_loading && m_mailParameter.has_value());
    // Tests the pointer-like optional before its recipient list. The placeholder shows the first
    // default recipient, whereas a mail sent with a blank field goes to the whole list.
    const bool hasRecipients = m_mailParameter && !m_mailParameter->content.to.isEmpty();
    m_email->setPlaceholder(hasRecipients ? m_mailParameter->content.to.first().address
                                          : QStringLiteral("exemple@domaine.fr"));
    m_hint->setText(hasRecipients ? tx("Leave blank to use the client's default email address "
                                       "(main contact).",
                                       "Laisser vide pour utiliser l'adresse mail par défaut du "
                                       "client (contact principal)")
                                  : tx("Please enter an email address for this client.",
                                       "Merci de rentrer une addresse email pour ce client"));
}

// An empty optional means the text is accepted. Blank input passes only if the default mail has
// recipients to fall back on; with none, it goes on to the address check.
std::optional<QString> CustomerTariffPrintView::validateEmail(const QString &text) const
{
    const bool hasRecipients = m_mailParameter && !m_mailParameter->content.to.isEmpty();
    if (text.trimmed().isEmpty() && hasRecipients)
        return std::nullopt;
    // Read this result with care: despite the function's name, a value that tests false means the
    // address was accepted.
    if (!ZavoValidators::isEmailValidator(text))
        return std::nullopt;
    // The choice looks at the untrimmed text, so a refused entry of nothing but spaces gets the
    // format message and not the one about a missing value.
    return text.isEmpty() ? tx("Please enter a value", "Veuillez rentrer une valeur")
                          : tx("Email format invalid", "Format de l'email invalide");
}

// Common first step of printing and mailing. Reading the response yields a future inside a future,
// which unwrap() flattens so the last step receives the file itself. Callers see a single failure
// case, an empty optional, for a refused request as well as for a document without content.
QFuture<std::optional<FileResponse>> CustomerTariffPrintView::getDocument()
{
    QPointer<CustomerTariffPrintView> self(this);
    return PrintService::printCustomerTariff(m_customer.id, m_format)
        .then(this,
              [self](const ZavoResponseDTO<FileResponse> &envelope) {
                  return ApiHelpers::readResponse(envelope, self.data(), false, true);
              })
        .unwrap()
        .then(this, [self](std::optional<FileResponse> file) {
            // An empty document is neither shown, saved nor mailed.
            if (file && file->content.isEmpty()) {
                Utils::tellNoDocument(self.data());
                file.reset();
            }
            return file;
        });
}

void CustomerTariffPrintView::onPrint()
{
    if (m_busy)
        return;
    // Set before the request starts: refresh() then disables the action button, and the test above
    // stops a second call that arrives by another way.
    m_busy = true;
    refresh();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    // The format is copied because the radio buttons remain usable during the wait. The answer
    // must be handled in the format it was requested in, not the one selected by then.
    const QString format = m_format;
    QPointer<CustomerTariffPrintView> self(this);
    getDocument().then(this, [self, ticket, format](const std::optional<FileResponse> &file) {
        // Comes before the test on self, so the loading dialog goes away even if the view no
        // longer exists.
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return;
        self->m_busy = false;
        self->refresh();
        // Tells whether a document was received. It is emitted before the viewer opens or the file
        // is saved, so it says nothing about the outcome of those steps.
        emit self->actionFinished(file.has_value());
        if (!file)
            return;
        if (format == QLatin1String("PDF"))
            Utils::displayPdfView(self.data(),
                                  tx("Print tariff", "Imprimer le tarif"),
                                  file->content,
                                  file->filename);
        else
            FileHelper::saveReceivedDocument(self.data(), file->content, file->filename);
    });
}

// Works from its arguments alone and fills a new mail, copying the chosen fields of the defaults.
// A typed address replaces the entire default recipient list, while cc, bcc and reply-to are kept.
// The attachments hold just the tariff document, whatever the defaults carried.
SendMailParameter CustomerTariffPrintView::composeMail(const SendMailParameter &defaults,
                                                       const QString &typed,
                                                       const FileResponse &document)
{
    SendMailParameter mail;
    mail.mailId = defaults.mailId;
    mail.content.from = defaults.content.from;
    mail.content.cc = defaults.content.cc;
    mail.content.bcc = defaults.content.bcc;
    mail.content.replyTo = defaults.content.replyTo;
    mail.content.subject = defaults.content.subject;
    mail.content.body = defaults.content.body;
    if (typed.trimmed().isEmpty())
        mail.content.to = defaults.content.to;
    else
        mail.content.to = {EmailAddress{typed, typed}};
    mail.content.attachments = {
        EmailAttachment::fromBytes(document.filename, document.content, document.contentType)};
    return mail;
}

void CustomerTariffPrintView::onSend()
{
    if (m_busy || !m_mailParameter)
        return; // the default mail is still loading
    // A returned message means the address was refused; nothing has been locked yet, so leaving
    // here needs no cleanup.
    if (m_email->validate())
        return;
    m_busy = true;
    refresh();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    // Taken before the document is fetched, so the mail goes to the address that was validated
    // even if the field is edited during the wait.
    const QString typed = m_email->text();
    QPointer<CustomerTariffPrintView> self(this);
    getDocument().then(this, [self, ticket, typed](const std::optional<FileResponse> &file) {
        // Covers both a vanished view and a missing document. The loading dialog is closed in
        // either case, but the flag and the signal belong to the view and need it alive.
        if (!self || !file) {
            DialogHelper::hideLoadingDialog(ticket);
            if (self) {
                self->m_busy = false;
                self->refresh();
                emit self->actionFinished(false);
            }
            return;
        }
        const SendMailParameter mail = composeMail(*self->m_mailParameter, typed, *file);
        MailService::sendMail(mail)
            .then(self.data(), [self, ticket](const ZavoResponseDTO<bool> &envelope) {
                DialogHelper::hideLoadingDialog(ticket);
                if (!self)
                    return;
                // Released whatever the answer, so that after a failed sending the dialog stays
                // open and the user can try again.
                self->m_busy = false;
                self->refresh();
                const bool done = changeMade(envelope, self.data());
                // Emitted ahead of the notification and of closing, while the dialog is still
                // open.
                emit self->actionFinished(done);
                if (!done)
                    return;
                DialogHelper::showNotification(self.data(),
                                               tx("Success", "Succès"),
                                               ToastKind::success,
                                               tx("Email sent successfully.",
                                                  "Email envoyé avec succès."));
                DialogHelper::close(self.data());
            });
    });
}

QFuture<void> openCustomerTariffPrint(QWidget *context, const Customer &customer, bool mail)
{
    auto *header = new ZavoDialogModalHeader(
        mail ? tx("Send tariff by mail", "Envoyer le tarif par mail")
             : tx("Print tariff", "Imprimer le tarif"));
    // The continuation discards the dialog's result, turning its future into the QFuture<void>
    // that callers wait on.
    return DialogHelper::customDialog(context, header, new CustomerTariffPrintView(customer, mail))
        .then([](std::optional<QVariant>) {});
}

} // namespace zavo

#include "moc_customer_tariff_print_view.cpp"
