/*
 * Shows the choices of an issuing run (mail, printing, PDF) as three cards and keeps them in plain
 * members that the widgets only mirror. A click or a call from a screen goes through a setter,
 * which changes the member, has `refresh()` write the whole state back to the widgets and emits
 * `optionsChanged`. `setDocument()` decides whether there is a sender, and without one the mail
 * choice is off and locked. `options()` hands the run a snapshot of the choices. At the end,
 * `IssuingOptionsAccess` forwards a screen's calls to its panel.
 */
#include "pages/common/issuing_run/issuing_options_panel.h"

#include "components/small/zavo_banners.h"
#include "components/zavo_checkbox.h"
#include "l10n/tx.h"
#include "models/document/document.h"
#include "pages/common/batch_printer_choice.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QButtonGroup>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zavo {

// Index i of `printOptions` and `pdfOptions` is later cast to the option with value i, so the
// order here (none, only without recipient, all) must match the enums. `noSender` and
// `pdfOptions[0]` are not filled here: the panel's constructor sets them when they are empty.
IssuingOptionsTexts IssuingOptionsTexts::forDocuments(const QString &english, const QString &french)
{
    IssuingOptionsTexts texts;
    texts.sendCheckbox = tx(QStringLiteral("Send %1 by email automatically").arg(english),
                            QStringLiteral("Envoyer les %1 par email automatiquement").arg(french));
    texts.printOptions[0] = tx(QStringLiteral("Do not print %1").arg(english),
                               QStringLiteral("Ne pas imprimer les %1").arg(french));
    texts.printOptions[1]
        = tx(QStringLiteral("Print only %1 without an email recipient").arg(english),
             QStringLiteral("Imprimer uniquement les %1 sans destinataire email").arg(french));
    texts.printOptions[2] = tx(QStringLiteral("Print all %1").arg(english),
                               QStringLiteral("Imprimer tous les %1").arg(french));
    texts.pdfOptions[1]
        = tx(QStringLiteral("Generate PDFs only for %1 without an email recipient").arg(english),
             QStringLiteral("Générer uniquement les PDF des %1 sans destinataire email").arg(french));
    texts.pdfOptions[2] = tx(QStringLiteral("Generate PDFs for all %1").arg(english),
                             QStringLiteral("Générer les PDF de tous les %1").arg(french));
    return texts;
}

IssuingOptionsPanel::IssuingOptionsPanel(IssuingOptionsTexts texts, QWidget *parent)
    : QWidget(parent)
    , m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("issuingOptions"));
    // Both fallbacks must be in place before the cards are built: the warning box and the first
    // PDF radio take their text from `m_texts` at construction.
    if (m_texts.noSender.isEmpty())
        m_texts.noSender
            = tx("No email address configured. Please configure your email in the settings.",
                 "Aucune adresse e-mail configurée. Veuillez configurer votre e-mail dans les "
                 "paramètres.");
    if (m_texts.pdfOptions[0].isEmpty())
        m_texts.pdfOptions[0] = tx("Do not generate PDFs", "Ne pas générer les PDF");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildEmailCard());
    column->addWidget(buildPrintingCard());
    column->addWidget(buildPdfCard());
    column->addStretch(1);
    // Comes after all three cards because it dereferences widgets of each of them.
    refresh();
}

IssuingOptionsPanel::~IssuingOptionsPanel() = default;

// A text of its own because a failed read is not the same as a missing address: `refresh()` shows
// it instead of `noSender` while the settings count as unread.
QString mailSettingsUnreadText()
{
    return tx("The email settings could not be read: nothing can be sent by email.",
              "Les paramètres d'email n'ont pas pu être lus : rien ne peut être envoyé par email.");
}

void IssuingOptionsPanel::setPrinterPicker(PrinterPicker picker)
{
    setBatchPrinterPicker(std::move(picker));
}

QWidget *IssuingOptionsPanel::buildEmailCard()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(QStringLiteral("Email"));
    auto *body = new QWidget(card);
    auto *column = new QVBoxLayout(body);
    m_sender = new ZavoInformationBox(QString(), body);
    m_sender->setObjectName(QStringLiteral("issuingSender"));
    m_noSender = new ZavoWarningBox(m_texts.noSender, body);
    m_noSender->setObjectName(QStringLiteral("issuingNoSender"));
    column->addWidget(m_sender);
    column->addWidget(m_noSender);
    m_readDocumentAgain = new ZavoElevatedButton(tx("Retry", "Réessayer"), body);
    m_readDocumentAgain->setObjectName(QStringLiteral("issuingSenderRetry"));
    // Disabled at once so that a double click does not ask twice. `refresh()` enables it again
    // when the document is still unread and the panel is not busy.
    connect(m_readDocumentAgain, &QAbstractButton::clicked, this, [this] {
        m_readDocumentAgain->setEnabled(false);
        emit documentReadRequested();
    });
    column->addWidget(m_readDocumentAgain, 0, Qt::AlignLeft);
    m_mailBox = new ZavoCheckbox(m_texts.sendCheckbox, m_sendMail, body);
    m_mailBox->setObjectName(QStringLiteral("issuingSendMail"));
    // A toggle without a sender or during a run is not taken over: `refresh()` puts the box back
    // to `m_sendMail`.
    connect(m_mailBox, &ZavoCheckbox::toggled, this, [this](bool on) {
        if (hasSender() && !m_busy)
            setSendMail(on);
        else
            refresh();
    });
    column->addWidget(m_mailBox);
    m_mailExtraBox = extraBox(m_texts.mailExtra, m_mailExtra, body, &IssuingOptionsPanel::setMailExtra);
    if (m_mailExtraBox)
        column->addWidget(m_mailExtraBox);
    card->setContent(body);
    return card;
}

QWidget *IssuingOptionsPanel::buildPrintingCard()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Printing", "Impression"));
    auto *body = new QWidget(card);
    auto *column = new QVBoxLayout(body);
    auto *group = new QButtonGroup(body);
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(m_texts.printOptions[i], body);
        radio->setObjectName(QStringLiteral("issuingPrint%1").arg(i));
        group->addButton(radio);
        // Changing the choice toggles two radios, the old one off and the new one on. Only the
        // "on" half is handled, so going from 0 to 2 gives one `setPrintOption(Print(2))`.
        connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                setPrintOption(Print(i));
        });
        m_printRadios << radio;
        column->addWidget(radio);
    }
    m_printExtraBox = extraBox(m_texts.printExtra, m_printExtra, body, &IssuingOptionsPanel::setPrintExtra);
    if (m_printExtraBox)
        column->addWidget(m_printExtraBox);
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(tx("Printer", "Imprimante"), body);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_printerName = new QLabel(body);
    m_printerName->setObjectName(QStringLiteral("issuingPrinterName"));
    // `refresh()` casts this label's effect to `QGraphicsOpacityEffect` without a check, so an
    // effect of another type must not replace it.
    m_printerName->setGraphicsEffect(new QGraphicsOpacityEffect(m_printerName));
    m_choosePrinter = new ZavoElevatedButton(tx("Choose printer", "Choisir imprimante"), body);
    m_choosePrinter->setObjectName(QStringLiteral("issuingChoosePrinter"));
    connect(m_choosePrinter, &QAbstractButton::clicked, this, &IssuingOptionsPanel::selectPrinter);
    row->addWidget(caption);
    row->addWidget(m_printerName, 1);
    row->addWidget(m_choosePrinter);
    column->addLayout(row);
    card->setContent(body);
    return card;
}

QWidget *IssuingOptionsPanel::buildPdfCard()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(QStringLiteral("PDF"));
    auto *body = new QWidget(card);
    auto *column = new QVBoxLayout(body);
    auto *group = new QButtonGroup(body);
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(m_texts.pdfOptions[i], body);
        radio->setObjectName(QStringLiteral("issuingPdf%1").arg(i));
        group->addButton(radio);
        connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                setPdfOption(Pdf(i));
        });
        // Appended in option order: `refresh()` and `setObjectNamePrefix()` take the position in
        // the list as the option's value.
        m_pdfRadios << radio;
        column->addWidget(radio);
    }
    m_pdfExtraBox = extraBox(m_texts.pdfExtra, m_pdfExtra, body, &IssuingOptionsPanel::setPdfExtra);
    if (m_pdfExtraBox)
        column->addWidget(m_pdfExtraBox);
    card->setContent(body);
    return card;
}

// An empty text means the screen has no such extra choice: the answer is then null, and the
// callers and `refresh()` test for it. The caller adds the box to its layout; `set` is the setter
// that receives the toggles.
ZavoCheckbox *IssuingOptionsPanel::extraBox(const QString &text,
                                            bool on,
                                            QWidget *body,
                                            void (IssuingOptionsPanel::*set)(bool))
{
    if (text.isEmpty())
        return nullptr;
    auto *box = new ZavoCheckbox(text, on, body);
    connect(box, &ZavoCheckbox::toggled, this, [this, set](bool value) { (this->*set)(value); });
    return box;
}

// The three extra setters do not compare with the old value, so even an unchanged value emits
// `optionsChanged`.
void IssuingOptionsPanel::setMailExtra(bool on)
{
    m_mailExtra = on;
    refresh();
    emit optionsChanged();
}

void IssuingOptionsPanel::setPrintExtra(bool on)
{
    m_printExtra = on;
    refresh();
    emit optionsChanged();
}

void IssuingOptionsPanel::setPdfExtra(bool on)
{
    m_pdfExtra = on;
    refresh();
    emit optionsChanged();
}

// The prefix replaces "issuing" in the names given at construction: "invoice" turns
// "issuingPrint0" into "invoicePrint0". The extra boxes get no name here.
void IssuingOptionsPanel::setObjectNamePrefix(const QString &prefix)
{
    setObjectName(prefix + QStringLiteral("Options"));
    m_sender->setObjectName(prefix + QStringLiteral("Sender"));
    m_noSender->setObjectName(prefix + QStringLiteral("NoSender"));
    m_readDocumentAgain->setObjectName(prefix + QStringLiteral("SenderRetry"));
    m_mailBox->setObjectName(prefix + QStringLiteral("SendMail"));
    for (int i = 0; i < 3; ++i) {
        m_printRadios[i]->setObjectName(prefix + QStringLiteral("Print%1").arg(i));
        m_pdfRadios[i]->setObjectName(prefix + QStringLiteral("Pdf%1").arg(i));
    }
    m_printerName->setObjectName(prefix + QStringLiteral("PrinterName"));
    m_choosePrinter->setObjectName(prefix + QStringLiteral("ChoosePrinter"));
}

void IssuingOptionsPanel::setDocument(const std::optional<Document> &document)
{
    m_documentUnread = false;
    m_senderAddress.reset();
    // `hasSendingAddress()` has to be asked first, since the address is then read through
    // `document->mail` without another check.
    if (document && document->hasSendingAddress())
        m_senderAddress = document->mail->mail;
    // Without a sender nothing can be mailed; the other options stay as they are.
    m_sendMail = m_senderAddress.has_value();
    // Follows the sender like the mail choice itself, so a new document replaces what the user had
    // ticked in both boxes.
    m_mailExtra = m_sendMail;
    refresh();
    emit optionsChanged();
}

// The flag is set after `setDocument()`, which clears it; the other way round the retry button
// would never show. The second `refresh()` is needed because the first one ran with the flag still
// off.
void IssuingOptionsPanel::setDocumentUnread()
{
    setDocument(std::nullopt);
    m_documentUnread = true;
    refresh();
}

bool IssuingOptionsPanel::hasSender() const
{
    return m_senderAddress.has_value();
}

// Later clicks do not alter a snapshot already taken. The extra boxes are not part of it.
IssuingRunOptions IssuingOptionsPanel::options() const
{
    IssuingRunOptions options;
    options.sendMail = m_sendMail;
    options.print = m_print;
    options.pdf = m_pdf;
    options.printer = m_printer;
    return options;
}

void IssuingOptionsPanel::setSendMail(bool on)
{
    // With mail off, "only without a recipient" would leave documents that have one neither mailed
    // nor printed, so these choices widen to all: `printUnique` becomes `printAll` and
    // `pdfNoEmail` becomes `pdfAll`, while `noPrint` and `noPdf` stay. Turning mail on again does
    // not bring the narrower choice back. With `m_widenOnEveryMailChange`, a real change from off
    // to on widens as well.
    if (!on || (m_widenOnEveryMailChange && on != m_sendMail)) {
        if (m_pdf == Pdf::pdfNoEmail)
            m_pdf = Pdf::pdfAll;
        if (m_print == Print::printUnique)
            m_print = Print::printAll;
    }
    m_sendMail = on;
    refresh();
    emit optionsChanged();
}

void IssuingOptionsPanel::setPrintOption(Print option)
{
    // An unchanged option ends here, without a refresh or a signal.
    if (m_print == option)
        return;
    m_print = option;
    refresh();
    emit optionsChanged();
}

void IssuingOptionsPanel::setPdfOption(Pdf option)
{
    if (m_pdf == option)
        return;
    m_pdf = option;
    refresh();
    emit optionsChanged();
}

void IssuingOptionsPanel::setPrinter(const std::optional<QString> &printer)
{
    m_printer = printer;
    refresh();
    emit optionsChanged();
}

// Only locks the widgets: the choices stay as they are, so no `optionsChanged`, and the setters
// still work from code.
void IssuingOptionsPanel::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void IssuingOptionsPanel::selectPrinter()
{
    QPointer<IssuingOptionsPanel> self(this);
    chooseBatchPrinter(this).then(this, [self](const std::optional<QString> &printer) {
        // The answer arrives later, when the panel may be gone. No printer in the answer keeps the
        // one chosen before.
        if (self && printer)
            self->setPrinter(printer);
    });
}

// The one place that carries the members to the widgets; a setter that skips it leaves the screen
// showing the old state.
void IssuingOptionsPanel::refresh()
{
    m_sender->setVisible(hasSender());
    m_noSender->setVisible(!hasSender());
    m_noSender->setMessage(m_documentUnread ? mailSettingsUnreadText() : m_texts.noSender);
    m_readDocumentAgain->setVisible(m_documentUnread);
    m_readDocumentAgain->setEnabled(m_documentUnread && !m_busy);
    if (m_senderAddress)
        m_sender->setMessage(tx("Sender email:", "Email expéditeur :") + QLatin1Char(' ')
                             + *m_senderAddress);
    m_mailBox->setValue(m_sendMail);
    m_mailBox->setEnabled(hasSender() && !m_busy);
    for (int i = 0; i < 3; ++i) {
        // Blocked so that writing the state back is not taken for a click by the radio's handler.
        const QSignalBlocker quiet(m_printRadios[i]);
        m_printRadios[i]->setChecked(i == int(m_print));
        m_printRadios[i]->setEnabled(!m_busy);
        const QSignalBlocker quietPdf(m_pdfRadios[i]);
        m_pdfRadios[i]->setChecked(i == int(m_pdf));
        m_pdfRadios[i]->setEnabled(!m_busy);
    }
    m_printerName->setText(m_printer ? *m_printer
                                     : tx("No printer selected", "Aucune imprimante sélectionnée"));
    // With `noPrint` the name is only dimmed: the printer stays chosen and is there again when
    // printing is switched back on.
    static_cast<QGraphicsOpacityEffect *>(m_printerName->graphicsEffect())
        ->setOpacity(m_print == Print::noPrint ? 0.38 : 1.0);
    m_choosePrinter->setEnabled(m_print != Print::noPrint && !m_busy);
    if (m_mailExtraBox) {
        m_mailExtraBox->setValue(m_mailExtra);
        // Disabled, the box still shows its value, so the choice survives switching mail off and
        // on.
        m_mailExtraBox->setEnabled(hasSender() && m_sendMail && !m_busy);
    }
    if (m_printExtraBox) {
        m_printExtraBox->setValue(m_printExtra);
        m_printExtraBox->setEnabled(m_print != Print::noPrint && !m_busy);
    }
    if (m_pdfExtraBox) {
        m_pdfExtraBox->setValue(m_pdfExtra);
        m_pdfExtraBox->setEnabled(m_pdf != Pdf::noPdf && !m_busy);
    }
}

// ---- a screen's access to its panel -------------------------------------------

bool IssuingOptionsAccess::sendByMail() const
{
    // Like the other forwards below, this needs `m_options` to point to the panel already.
    return m_options->sendMail();
}

PrintOption IssuingOptionsAccess::printOption() const
{
    return m_options->printOption();
}

PdfOption IssuingOptionsAccess::pdfOption() const
{
    return m_options->pdfOption();
}

const std::optional<QString> &IssuingOptionsAccess::printer() const
{
    return m_options->printer();
}

ZavoCheckbox *IssuingOptionsAccess::mailBox() const
{
    return m_options->mailBox();
}

ZavoBanner *IssuingOptionsAccess::senderBox() const
{
    return m_options->senderBox();
}

QList<QRadioButton *> IssuingOptionsAccess::printRadios() const
{
    QList<QRadioButton *> radios;
    // Listed by name so that the position in the answer is fixed: 0 none, 1 only without
    // recipient, 2 all.
    for (PrintOption option :
         {PrintOption::noPrint, PrintOption::printUnique, PrintOption::printAll})
        radios << m_options->printRadio(option);
    return radios;
}

QList<QRadioButton *> IssuingOptionsAccess::pdfRadios() const
{
    QList<QRadioButton *> radios;
    for (PdfOption option : {PdfOption::noPdf, PdfOption::pdfNoEmail, PdfOption::pdfAll})
        radios << m_options->pdfRadio(option);
    return radios;
}

void IssuingOptionsAccess::setPrintOption(PrintOption option)
{
    // Takes the same path as a click, so the widgets follow and `optionsChanged` is emitted if the
    // option differs.
    m_options->setPrintOption(option);
}

void IssuingOptionsAccess::setPdfOption(PdfOption option)
{
    m_options->setPdfOption(option);
}

void IssuingOptionsAccess::setPrinter(const std::optional<QString> &printer)
{
    m_options->setPrinter(printer);
}

void IssuingOptionsAccess::selectPrinter()
{
    // Returns before the user has chosen; the new printer is announced by `optionsChanged`.
    m_options->selectPrinter();
}

} // namespace zavo

#include "moc_issuing_options_panel.cpp"
