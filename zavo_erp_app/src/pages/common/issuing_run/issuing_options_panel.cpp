#include "pages/common/issuing_run/issuing_options_panel.h"

#include "components/small/zavo_banners.h"
#include "components/zavo_checkbox.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/document/document.h"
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

namespace issuing_options_detail {

PrinterPicker &panelPrinterPicker()
{
    static PrinterPicker picker;
    return picker;
}

} // namespace issuing_options_detail

using namespace issuing_options_detail;

IssuingOptionsPanel::IssuingOptionsPanel(IssuingOptionsTexts texts, QWidget *parent)
    : QWidget(parent)
    , m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("issuingOptions"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildEmailCard());
    column->addWidget(buildPrintingCard());
    column->addWidget(buildPdfCard());
    column->addStretch(1);
    refresh();
}

IssuingOptionsPanel::~IssuingOptionsPanel() = default;

void IssuingOptionsPanel::setPrinterPicker(PrinterPicker picker)
{
    panelPrinterPicker() = std::move(picker);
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
    m_mailBox = new ZavoCheckbox(m_texts.sendCheckbox, m_sendMail, body);
    m_mailBox->setObjectName(QStringLiteral("issuingSendMail"));
    connect(m_mailBox, &ZavoCheckbox::toggled, this, [this](bool on) {
        if (hasSender() && !m_busy)
            setSendMail(on);
        else
            refresh();
    });
    column->addWidget(m_mailBox);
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
        connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                setPrintOption(Print(i));
        });
        m_printRadios << radio;
        column->addWidget(radio);
    }
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(tx("Printer", "Imprimante"), body);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_printerName = new QLabel(body);
    m_printerName->setObjectName(QStringLiteral("issuingPrinterName"));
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
        m_pdfRadios << radio;
        column->addWidget(radio);
    }
    card->setContent(body);
    return card;
}

void IssuingOptionsPanel::setDocument(const std::optional<Document> &document)
{
    m_senderAddress.reset();
    if (document && document->hasSendingAddress())
        m_senderAddress = document->mail->mail;
    // Without a sender nothing can be mailed; the other options stay as they are.
    m_sendMail = m_senderAddress.has_value();
    refresh();
    emit optionsChanged();
}

bool IssuingOptionsPanel::hasSender() const
{
    return m_senderAddress.has_value();
}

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
    if (!on) {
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

void IssuingOptionsPanel::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void IssuingOptionsPanel::selectPrinter()
{
    const PrinterPicker picker = panelPrinterPicker() ? panelPrinterPicker()
                                                      : PrinterPicker(&pickPrinter);
    QFuture<std::optional<QString>> chosen;
    try {
        chosen = picker(this, tx("Choose printer", "Choisir imprimante"));
    } catch (const std::exception &error) {
        DialogHelper::error(this,
                            tx("Cannot select printer.", "Impossible de sélectionner l'imprimante.")
                                + QString::fromUtf8(error.what()),
                            tx("Error", "Erreur"));
        return;
    }
    QPointer<IssuingOptionsPanel> self(this);
    chosen.then(this, [self](const std::optional<QString> &printer) {
        if (self && printer)
            self->setPrinter(printer);
    });
}

void IssuingOptionsPanel::refresh()
{
    m_sender->setVisible(hasSender());
    m_noSender->setVisible(!hasSender());
    if (m_senderAddress)
        m_sender->setMessage(tx("Sender email:", "Email expéditeur :") + QLatin1Char(' ')
                             + *m_senderAddress);
    m_mailBox->setValue(m_sendMail);
    m_mailBox->setEnabled(hasSender() && !m_busy);
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker quiet(m_printRadios[i]);
        m_printRadios[i]->setChecked(i == int(m_print));
        m_printRadios[i]->setEnabled(!m_busy);
        const QSignalBlocker quietPdf(m_pdfRadios[i]);
        m_pdfRadios[i]->setChecked(i == int(m_pdf));
        m_pdfRadios[i]->setEnabled(!m_busy);
    }
    m_printerName->setText(m_printer ? *m_printer
                                     : tx("No printer selected", "Aucune imprimante sélectionnée"));
    static_cast<QGraphicsOpacityEffect *>(m_printerName->graphicsEffect())
        ->setOpacity(m_print == Print::noPrint ? 0.38 : 1.0);
    m_choosePrinter->setEnabled(m_print != Print::noPrint && !m_busy);
}

} // namespace zavo
