#pragma once

// A developer page that tries the three printing roads side by side: the
// printer list of the native channel, normal printing of a PDF to a printer
// the user picks, and raw printing of a printer-language document. Only
// debug builds route to it.
#include <QByteArray>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace zavo {

// Whether "/print" leads to the page: debug builds only.
#ifdef NDEBUG
inline constexpr bool kPrintTestPageRouted = false;
#else
inline constexpr bool kPrintTestPageRouted = true;
#endif

class PrintTestPage : public QWidget
{
    Q_OBJECT
public:
    explicit PrintTestPage(QWidget *parent = nullptr);

    QAbstractButton *showPrintersButton() const { return m_showPrinters; }
    QAbstractButton *normalPrintButton() const { return m_normalPrint; }
    QAbstractButton *directPrintButton() const { return m_directPrint; }
    const QByteArray &document() const { return m_document; }

    // A one-page delivery note in PCL: reset, A4, portrait, a fixed-pitch
    // font, a title and a heading in a second font, three lines with
    // quantity and price, a total, a signature line and a final reset.
    static QString sampleDeliveryNotePcl();
    // An empty one-page A4 PDF.
    static QByteArray emptyPdf();

private:
    void showPrinters();
    void printNormally();
    void printToChosenPrinter(const QString &printer);
    void printDirect();

    QByteArray m_document;
    QAbstractButton *m_showPrinters;
    QAbstractButton *m_normalPrint;
    QAbstractButton *m_directPrint;
};

} // namespace zavo
