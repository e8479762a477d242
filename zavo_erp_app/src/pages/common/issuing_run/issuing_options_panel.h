#pragma once

// The right-hand column of the issuing screens: the e-mail card (sender
// address, send check box), the printing card (three options and the printer
// picked on the screen) and the PDF card (three options). It holds the run's
// options; the screen reads them when the user issues.
#include "pages/common/issuing_run/document_issuing_run.h"
#include "theme/components/pdf/printer_picker.h"

#include <QWidget>

#include <optional>

class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace zavo {

class ZavoBanner;
class ZavoCheckbox;
class ZavoElevatedButton;
struct Document;

struct IssuingOptionsTexts
{
    QString sendCheckbox;   // "Envoyer les bons de livraison par email automatiquement"
    QString noSender;       // warning shown without a sender address; empty: the standard one
    QString printOptions[3]; // noPrint, printUnique, printAll
    QString pdfOptions[3]; // noPdf, pdfNoEmail, pdfAll; an empty noPdf: "Ne pas générer les PDF"
    // Optional boxes under the mail box, the print options and the PDF
    // options (the invoices' "with delivery notes"); none is built when its
    // text is empty. Each is usable only while its own card is in use.
    QString mailExtra;
    QString printExtra;
    QString pdfExtra;

    // The wording of documents named with a plural noun, in English
    // ("delivery notes") and in French with a masculine one ("bons de
    // livraison"): "Print all delivery notes", "Imprimer tous les bons de
    // livraison", and so on.
    static IssuingOptionsTexts forDocuments(const QString &english, const QString &french);
};

// Said in a screen's e-mail card when its mail settings could not be read.
QString mailSettingsUnreadText();

class IssuingOptionsPanel : public QWidget
{
    Q_OBJECT
public:
    using Print = IssuingRunOptions::Print;
    using Pdf = IssuingRunOptions::Pdf;

    explicit IssuingOptionsPanel(IssuingOptionsTexts texts, QWidget *parent = nullptr);
    ~IssuingOptionsPanel() override;

    // Tests pick printers without the system dialog; the picker is the one
    // every batch screen uses (setBatchPrinterPicker).
    static void setPrinterPicker(PrinterPicker picker);

    // The mail settings of the document kind: sending is on exactly when they
    // hold a sender address; none (not read) turns it off.
    void setDocument(const std::optional<Document> &document);
    // They could not be read: sending is off, and the card says so rather
    // than that no address is configured, with "Réessayer" to read them again.
    void setDocumentUnread();
    bool documentUnread() const { return m_documentUnread; }
    bool hasSender() const;

    IssuingRunOptions options() const;
    bool sendMail() const { return m_sendMail; }
    Print printOption() const { return m_print; }
    Pdf pdfOption() const { return m_pdf; }
    const std::optional<QString> &printer() const { return m_printer; }

    // The optional boxes; the mail one follows the sender like sending does.
    bool mailExtra() const { return m_mailExtra; }
    bool printExtra() const { return m_printExtra; }
    bool pdfExtra() const { return m_pdfExtra; }
    void setMailExtra(bool on);
    // Some screens widen "only those without a recipient" to "all" whenever
    // the mail box changes, not only when mailing is turned off.
    void setWidensOnEveryMailChange(bool on) { m_widenOnEveryMailChange = on; }
    void setPrintExtra(bool on);
    void setPdfExtra(bool on);

    // Unticking also turns the "without recipient" options into "all".
    void setSendMail(bool on);
    void setPrintOption(Print option);
    void setPdfOption(Pdf option);
    void setPrinter(const std::optional<QString> &printer);
    void selectPrinter();
    // Screens whose tests look their widgets up under another prefix than
    // "issuing" ("supplyNote" gives "supplyNotePrint0", "supplyNoteSender"...).
    void setObjectNamePrefix(const QString &prefix);
    // The whole panel is locked while a run is in work.
    void setBusy(bool busy);

    ZavoCheckbox *mailBox() const { return m_mailBox; }
    ZavoBanner *senderBox() const { return m_sender; }
    ZavoBanner *noSenderBox() const { return m_noSender; }
    ZavoElevatedButton *readDocumentAgainButton() const { return m_readDocumentAgain; }
    QRadioButton *printRadio(Print option) const { return m_printRadios.at(int(option)); }
    QRadioButton *pdfRadio(Pdf option) const { return m_pdfRadios.at(int(option)); }
    QLabel *printerName() const { return m_printerName; }
    ZavoElevatedButton *choosePrinterButton() const { return m_choosePrinter; }
    // Null when the texts leave the box out.
    ZavoCheckbox *mailExtraBox() const { return m_mailExtraBox; }
    ZavoCheckbox *printExtraBox() const { return m_printExtraBox; }
    ZavoCheckbox *pdfExtraBox() const { return m_pdfExtraBox; }

signals:
    void optionsChanged();
    // "Réessayer" under mail settings that could not be read.
    void documentReadRequested();

private:
    QWidget *buildEmailCard();
    QWidget *buildPrintingCard();
    QWidget *buildPdfCard();
    void refresh();
    ZavoCheckbox *extraBox(const QString &text, bool on, QWidget *body, void (IssuingOptionsPanel::*set)(bool));

    IssuingOptionsTexts m_texts;
    std::optional<QString> m_senderAddress;
    bool m_documentUnread = false;
    bool m_sendMail = true;
    bool m_widenOnEveryMailChange = false;
    Print m_print = Print::printUnique;
    Pdf m_pdf = Pdf::noPdf;
    std::optional<QString> m_printer;
    bool m_busy = false;
    bool m_mailExtra = true;
    bool m_printExtra = true;
    bool m_pdfExtra = false;

    ZavoBanner *m_sender = nullptr;
    ZavoBanner *m_noSender = nullptr;
    ZavoElevatedButton *m_readDocumentAgain = nullptr;
    ZavoCheckbox *m_mailBox = nullptr;
    QList<QRadioButton *> m_printRadios;
    QList<QRadioButton *> m_pdfRadios;
    QLabel *m_printerName = nullptr;
    ZavoElevatedButton *m_choosePrinter = nullptr;
    ZavoCheckbox *m_mailExtraBox = nullptr;
    ZavoCheckbox *m_printExtraBox = nullptr;
    ZavoCheckbox *m_pdfExtraBox = nullptr;
};

// What a batch screen with the panel offers its tests and its run: the
// options read and set through its panel (`m_options`, built by the screen).
class IssuingOptionsAccess
{
public:
    IssuingOptionsPanel *options() const { return m_options; }
    bool sendByMail() const;
    PrintOption printOption() const;
    PdfOption pdfOption() const;
    const std::optional<QString> &printer() const;
    ZavoCheckbox *mailBox() const;
    ZavoBanner *senderBox() const;
    // The three print options and the three PDF options, in their order.
    QList<QRadioButton *> printRadios() const;
    QList<QRadioButton *> pdfRadios() const;
    void setPrintOption(PrintOption option);
    void setPdfOption(PdfOption option);
    void setPrinter(const std::optional<QString> &printer);
    void selectPrinter();

protected:
    ~IssuingOptionsAccess() = default;

    IssuingOptionsPanel *m_options = nullptr;
};

} // namespace zavo
