/*
 * Composes and sends one mail, optionally tied to a document. Loading runs in two steps behind a
 * loader page: the chosen account, then the message prepared for the document, both ending in
 * finishLoading(), which shows the form or closes the dialog when no sending account was found.
 * composedMail() is the one reading of the form; its result right after loading is kept as a
 * baseline, against which holdsEdits() compares, and send() passes a fresh one to the server. The
 * flags m_loading, m_picking and m_sending keep these phases from overlapping with themselves or,
 * for loading, with sending.
 */
#include "components/mail/mail_view.h"

#include "components/mail/mail_recipients_field.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "l10n/tx.h"
#include "models/mail/recipient_placeholders.h"
#include "services/mail/mail_service.h"
#include "styles/picture_icon.h"
#include "theme/components/chip_flow_layout.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kAttachmentChipColour = 0xFF60A5FA;
constexpr double kAttachmentChipWidth = 176;

// One picker shared by all views of the process, created on first use with the system's dialog.
MailFilePicker &filePickerInForce()
{
    static MailFilePicker picker = &systemMailFilePicker;
    return picker;
}

// Only the address text is kept, since the recipient boxes hold plain strings. A separate display
// name in a prepared mail is therefore dropped, and a missing list gives an empty box.
QStringList addressesOf(const std::optional<QList<EmailAddress>> &list)
{
    QStringList addresses;
    if (list)
        for (const EmailAddress &address : *list)
            addresses.append(address.address);
    return addresses;
}

// Every address the dialog sends carries its text as name and address.
QList<EmailAddress> addressList(const QStringList &addresses)
{
    QList<EmailAddress> list;
    for (const QString &address : addresses)
        list.append({address, address});
    return list;
}

QIcon paperclipIcon(const QColor &colour)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath clip;
    clip.moveTo(30, 14);
    clip.lineTo(30, 34);
    // Each arc starts where the path already is, so no stray joining line appears. Here the
    // circle's centre is (24, 34) with radius 6: angle 0 is the current point (30, 34), and the
    // sweep of -180 runs through the bottom to (18, 34).
    clip.arcTo(18, 28, 12, 12, 0, -180);
    clip.lineTo(18, 10);
    clip.arcTo(18, 4, 16, 12, 180, -180);
    clip.lineTo(34, 36);
    painter.drawPath(clip);
    return pictureIcon(pixmap);
}

} // namespace

MailView::MailView(std::optional<qint64> accountId,
                   std::optional<MailViewParameters> parameters,
                   QWidget *parent)
    : QWidget(parent)
    , m_accountId(accountId)
    , m_parameters(std::move(parameters))
{
    const Scale scale = Scale::of(this);
    setObjectName(QStringLiteral("MailView"));
    // The size is given as a function of the scale rather than as a fixed number, so it can be
    // worked out again for another scale.
    ZavoTheme::keepSize(this, ZavoTheme::ModalFit::fixed, [](const Scale &k) {
        return QSize(qRound(k.sw(900)), qRound(k.sh(700)));
    });
    m_pages = new QStackedLayout(this);

    auto *loaderPage = new QWidget(this);
    auto *loaderLayout = new QVBoxLayout(loaderPage);
    loaderLayout->addStretch();
    loaderLayout->addWidget(new ZavoLoader(loaderPage), 0, Qt::AlignCenter);
    loaderLayout->addStretch();
    // The loader is page 0 and the form page 1; finishLoading() switches by that index, so the
    // order of the two addWidget calls matters.
    m_pages->addWidget(loaderPage);

    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(scale.sh(8)));
    m_from = new ZavoTextForm(QString(), form);
    m_from->setReadOnly(true);
    m_from->setEnabled(false);
    m_from->setApplyValidators(false);
    // The three recipient boxes share this check, which captures the view because its answer
    // depends on whether the mail has document parameters.
    const auto check = [this](const QString &address) { return validateEmail(address); };
    m_to = new MailRecipientsField(QString(), check, form);
    m_cc = new MailRecipientsField(QStringLiteral("Cc"), check, form);
    m_bcc = new MailRecipientsField(QStringLiteral("Bcc"), check, form);
    m_replyTo = new ZavoTextForm(QString(), form);
    m_replyTo->setApplyValidators(true);
    // No message means valid, so a blank reply-to passes; composedMail() then leaves it out. Other
    // text is checked trimmed, the same form in which it is sent.
    m_replyTo->setValidator([](const std::optional<QString> &text) -> std::optional<QString> {
        if (!text || text->trimmed().isEmpty())
            return std::nullopt;
        return ZavoValidators::isEmailValidator(text->trimmed());
    });
    m_subject = new ZavoTextForm(QString(), form);
    m_subject->setApplyValidators(false);
    m_body = new QPlainTextEdit(form);
    // Tab moves on to the next control instead of putting a tab character in the message.
    m_body->setTabChangesFocus(true);
    for (QWidget *field : {static_cast<QWidget *>(m_from),
                           static_cast<QWidget *>(m_to),
                           static_cast<QWidget *>(m_cc),
                           static_cast<QWidget *>(m_bcc),
                           static_cast<QWidget *>(m_replyTo),
                           static_cast<QWidget *>(m_subject)})
        layout->addWidget(field);
    layout->addWidget(m_body, 1);

    m_attachmentArea = new QWidget(form);
    m_attachmentFlow = new ChipFlowLayout(m_attachmentArea, 6, 6);
    m_attachmentFlow->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_attachmentArea);
    m_pickProgress = new QProgressBar(form);
    // A range from 0 to 0 makes Qt show a busy indicator, as the length of a pick is not known.
    m_pickProgress->setRange(0, 0);
    m_pickProgress->setTextVisible(false);
    m_pickProgress->setFixedHeight(qRound(scale.sh(4)));
    m_pickProgress->hide();
    layout->addWidget(m_pickProgress);

    auto *actions = new QHBoxLayout;
    m_attach = new QToolButton(form);
    // The colour is painted into the icon's pixels, so the icon has to be drawn again when the
    // theme changes.
    followTheme(m_attach,
                [this] { m_attach->setIcon(paperclipIcon(ZavoTheme::current().onBackground)); });
    m_attach->setIconSize(QSize(qRound(scale.sw(22)), qRound(scale.sw(22))));
    m_attach->setAutoRaise(true);
    m_attach->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_attach, &QToolButton::clicked, this, &MailView::pickFiles);
    m_send = new ZavoElevatedButton(QString(), form);
    connect(m_send, &QAbstractButton::clicked, this, &MailView::send);
    actions->addWidget(m_attach);
    actions->addStretch();
    actions->addWidget(m_send);
    layout->addLayout(actions);
    m_pages->addWidget(form);
    // Fills in the texts left empty above, and needs all the widgets to exist.
    retranslate();

    // Loading waits for the event loop because it may close the dialog at once, when there is
    // neither an account nor a document; display() first has to put the view into its dialog.
    QTimer::singleShot(0, this, &MailView::loadMail);
}

MailView::~MailView() = default;

QFuture<void> MailView::display(QWidget *context,
                                std::optional<qint64> accountId,
                                std::optional<MailViewParameters> parameters)
{
    auto *header = new ZavoDialogModalHeader(tx("Send email", "Envoi de mail"));
    auto *view = new MailView(accountId, std::move(parameters));
    CustomDialogOptions options;
    options.background = [] { return ZavoTheme::current().background; };
    // The dialog's own result is discarded: callers learn that it closed, not whether a mail was
    // sent.
    return DialogHelper::customDialog(context, header, view, options)
        .then([](std::optional<QVariant>) {});
}

void MailView::setFilePicker(MailFilePicker picker)
{
    // An empty picker restores the system's dialog. The change applies to open views too, from
    // their next pick.
    filePickerInForce() = picker ? std::move(picker) : MailFilePicker(&systemMailFilePicker);
}

QAbstractButton *MailView::attachButton() const
{
    return m_attach;
}

void MailView::retranslate()
{
    m_from->setLabel(tx("From", "De"));
    m_to->setLabel(tx("To", "À"));
    m_replyTo->setLabel(tx("Reply to email", "Email de réponse"));
    m_subject->setLabel(tx("Subject", "Objet"));
    m_body->setPlaceholderText(tx("Body", "Message"));
    m_attach->setText(tx("Attach files", "Joindre des fichiers"));
    m_attach->setToolTip(m_attach->text());
    // The caption depends on m_sending, so setSending() also calls this method, and a language
    // change during sending keeps the right text.
    m_send->setText(m_sending ? tx("Sending…", "Envoi…") : tx("Send", "Envoyer"));
}

void MailView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MailView::loadMail()
{
    if (!m_accountId) {
        loadPrepared(false);
        return;
    }
    MailService::get(*m_accountId).then(this, [this](ZavoResponseDTO<MailBaseNoSettings> envelope) {
        const auto account = ApiHelpers::readResponse(envelope, this, false, true).result();
        if (!account) {
            // An account that cannot be read does not end the loading: its id is forgotten, and
            // the prepared message may still name another account.
            m_accountId.reset();
            loadPrepared(false);
            return;
        }
        m_accountId = account->id;
        m_from->setText(account->mail);
        m_replyTo->setText(account->replyTo);
        loadPrepared(true);
    });
}

// Second step: the message the server prepares for the document, if any.
void MailView::loadPrepared(bool hasAccount)
{
    if (!m_parameters) {
        // Without a document the form opens with an empty message, provided the account was read;
        // otherwise finishLoading() gets no id and closes the dialog.
        finishLoading(hasAccount ? m_accountId : std::nullopt, m_from->text(), m_replyTo->text());
        return;
    }
    MailService::getMailDefault(m_parameters->typeDoc, m_parameters->documentId, true)
        .then(this, [this, hasAccount](ZavoResponseDTO<SendMailParameter> envelope) {
            const auto prepared = ApiHelpers::readResponse(envelope, this, false, true).result();
            std::optional<qint64> account = hasAccount ? m_accountId : std::nullopt;
            QString from = m_from->text();
            QString replyTo = m_replyTo->text();
            if (prepared) {
                // A chosen account that was read takes precedence: the prepared mail then supplies
                // recipients, subject, body and attachments, but neither sender nor reply-to.
                // Without one, the prepared mail supplies those as well.
                if (!account) {
                    account = prepared->mailId;
                    from = prepared->content.from.address;
                    replyTo = prepared->content.replyTo ? prepared->content.replyTo->address
                                                        : QString();
                }
                m_to->setAddresses(addressesOf(prepared->content.to));
                m_cc->setAddresses(addressesOf(prepared->content.cc));
                m_bcc->setAddresses(addressesOf(prepared->content.bcc));
                m_subject->setText(prepared->content.subject);
                m_body->setPlainText(prepared->content.body);
                m_attachments = prepared->content.attachments;
                rebuildAttachmentChips();
            }
            // Also reached when no message could be prepared: with an account the user gets an
            // empty form, without one the dialog closes.
            finishLoading(account, from, replyTo);
        });
}

void MailView::finishLoading(std::optional<qint64> accountId,
                             const QString &from,
                             const QString &replyTo)
{
    if (!accountId) {
        DialogHelper::close(this);
        return;
    }
    m_mailId = accountId;
    m_from->setText(from);
    m_replyTo->setText(replyTo);
    m_loading = false;
    // The baseline is taken after the id and all fields are set; taken earlier, the values filled
    // in by the loading itself would count as edits.
    m_loaded = composedMail();
    m_pages->setCurrentIndex(1);
    m_to->setFocus(Qt::OtherFocusReason);
}

bool MailView::holdsEdits() const
{
    if (m_loading)
        return false;
    // Uncommitted text in a recipient box is not part of composedMail(), so it is asked for
    // separately. Reverting a change by hand makes the mail equal to the baseline again, and it no
    // longer counts as an edit.
    return composedMail() != m_loaded || m_to->hasPendingText() || m_cc->hasPendingText()
           || m_bcc->hasPendingText();
}

bool MailView::validateEmail(const QString &address)
{
    // Placeholders are accepted only in a mail tied to a document, whose type and id go along when
    // it is sent. Elsewhere a placeholder has to pass as an ordinary address.
    if (m_parameters && isRecipientPlaceholder(address))
        return true;
    const auto message = ZavoValidators::isEmailValidator(address);
    if (!message)
        return true;
    DialogHelper::showNotification(this, *message, ToastKind::warning);
    return false;
}

void MailView::pickFiles()
{
    // Ignores further clicks from the opening of the picker until its files have been read.
    if (m_picking)
        return;
    m_picking = true;
    m_attachmentArea->hide();
    m_pickProgress->show();
    filePickerInForce()(this).then(this, [this](QList<FileHandle> files) {
        for (const FileHandle &file : files) {
            const auto bytes = file.readAll();
            // An unreadable file is reported and skipped; with three files and the second
            // unreadable, the first and third are still attached.
            if (!bytes) {
                DialogHelper::showNotification(this,
                                               tx("File not read", "Fichier illisible"),
                                               ToastKind::error,
                                               file.name());
                continue;
            }
            QString type = FileHelper::mimeTypeOfFileName(file.name());
            // A name whose type is unknown is sent as generic binary data, so the attachment still
            // has a type.
            if (type.isEmpty())
                type = QStringLiteral("application/octet-stream");
            m_attachments.append(EmailAttachment::fromBytes(file.name(), *bytes, type));
        }
        rebuildAttachmentChips();
        m_picking = false;
        m_pickProgress->hide();
        m_attachmentArea->show();
    });
}

// Draws m_attachments anew, one chip per entry in the same order. Chip i stands for attachment i,
// so any change to the attachments must be followed by a call to this method.
void MailView::rebuildAttachmentChips()
{
    for (ZavoChip *chip : std::as_const(m_attachmentChips)) {
        m_attachmentFlow->removeWidget(chip);
        chip->deleteLater();
    }
    m_attachmentChips.clear();
    const Scale scale = Scale::of(this);
    for (qsizetype i = 0; i < m_attachments.size(); ++i) {
        const QString name = m_attachments[i].fileName;
        auto *chip = new ZavoChip(name,
                                  QColor(kAttachmentChipColour),
                                  ZavoChipStyle::tinted,
                                  m_attachmentArea);
        chip->setFixedChipWidth(scale.sw(kAttachmentChipWidth));
        chip->setToolTip(name);
        chip->setDeletable(true);
        connect(chip, &ZavoChip::deleteClicked, this, [this, chip] {
            // The position is looked up at the click, by chip and not by name, so of two files
            // with the same name the clicked one goes. With files A, B and C, deleting B finds
            // index 1, removes that entry and rebuilds chips for A and C. A chip already replaced
            // and awaiting deletion is not found and does nothing.
            const qsizetype index = m_attachmentChips.indexOf(chip);
            if (index < 0)
                return;
            m_attachments.removeAt(index);
            rebuildAttachmentChips();
        });
        m_attachmentFlow->addWidget(chip);
        chip->show();
        m_attachmentChips.append(chip);
    }
}

SendMailParameter MailView::composedMail() const
{
    SendMailParameter mail;
    // Zero stands in while no account is known; send() refuses to run in that state.
    mail.mailId = m_mailId.value_or(0);
    mail.content.from = {m_from->text(), m_from->text()};
    mail.content.to = addressList(m_to->addresses());
    mail.content.cc = addressList(m_cc->addresses());
    mail.content.bcc = addressList(m_bcc->addresses());
    // A blank reply-to is no reply-to at all, not an empty address.
    const QString replyTo = m_replyTo->text().trimmed();
    if (!replyTo.isEmpty())
        mail.content.replyTo = EmailAddress{replyTo, replyTo};
    mail.content.subject = m_subject->text();
    mail.content.body = m_body->toPlainText();
    mail.content.attachments = m_attachments;
    return mail;
}

void MailView::setSending(bool sending)
{
    m_sending = sending;
    m_send->setEnabled(!sending);
    retranslate();
}

void MailView::send()
{
    // A second click while a mail is on its way is dropped here, in addition to the disabled
    // button.
    if (m_loading || m_sending || !m_mailId)
        return;
    // A result from validate() is the reply-to's complaint and stops the sending.
    if (m_replyTo->validate())
        return;
    // Text left in a box is a recipient the mail would silently lack, so it has to be committed or
    // cleared first; the box already shows its error border.
    if (m_to->hasPendingText() || m_cc->hasPendingText() || m_bcc->hasPendingText())
        return;
    // Set before the request starts, so the button is disabled while the answer is awaited.
    setSending(true);
    const SendMailParameter mail = composedMail();
    // A mail tied to a document goes out with the document's type and id, a free one by itself.
    auto sent = m_parameters ? MailService::sendMailWithContext(m_parameters->typeDoc,
                                                                m_parameters->documentId,
                                                                mail)
                             : MailService::sendMail(mail);
    // Leaving meanwhile waits for the answer: a mail sent closes the dialog,
    // a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this, sent.then(this, [this](ZavoResponseDTO<bool> envelope) {
        const bool sent = changeMade(envelope, this);
        // Restored for either answer, so after a refusal the form keeps its content and can be
        // sent again.
        setSending(false);
        if (sent) {
            // Shown on the window rather than on this view, which is closed right after.
            DialogHelper::showNotification(window(),
                                           tx("Success", "Succès"),
                                           ToastKind::success,
                                           tx("Email sent successfully.",
                                              "Email envoyé avec succès."));
            DialogHelper::close(this);
        }
    }));
}

} // namespace zavo

#include "moc_mail_view.cpp"
