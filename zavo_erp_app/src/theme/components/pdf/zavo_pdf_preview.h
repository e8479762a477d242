#pragma once

// A server-made PDF shown page by page, with an action bar to save it, choose
// the number of copies and print it on a printer of the user's choice, without
// the system print dialog.
#include "theme/components/pdf/printer_picker.h"
#include "theme/components/pdf/zavo_print_configuration.h"

#include <QByteArray>
#include <QFuture>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QStackedLayout;
class QTimer;
class QToolButton;

namespace zavo {

class ElidedLabel;
class PdfModule;
class PdfPageColumn;
class PdfPages;
class ZavoNumberForm;

class ZavoPdfPreview : public QWidget
{
    Q_OBJECT
public:
    // The last step of a print run, started once every copy has been sent (the
    // page closes its dialog, or records the printing). The run ends when its
    // future does, and its failure is reported like a print error; that is why
    // it is a step the preview waits for and not a signal.
    using AfterCopiesSent = std::function<QFuture<void>()>;

    ZavoPdfPreview(QByteArray content,
                   QString fileName,
                   ZavoPrintConfiguration configuration,
                   AfterCopiesSent afterCopiesSent = {},
                   QWidget *parent = nullptr);
    ~ZavoPdfPreview() override;

    static inline const QString kPickerTitle = QStringLiteral("Sélection de l'imprimante");
    static constexpr int kMaxCopies = 99;
    // How long the document's reading, or one page's drawing, may take before
    // the preview says the PDF cannot be shown (it can still be saved and
    // printed), counted once QtPdf is this document's: the time another
    // document's page holds it is not. QtPdf cannot stop a page it draws: the
    // page goes on being drawn off the interface thread, and its image is not
    // waited for.
    static void setDrawingBound(std::chrono::milliseconds bound);

    // The number of copies a copies text asks for: empty or unreadable gives 1,
    // then clamped to 1…99.
    static int copiesFromText(const QString &text);

    // Chooses a printer, then sends the copies one job after the other under the
    // loading overlay. The future completes when the run has ended, whatever its outcome.
    QFuture<void> printNormal();
    // Proposes the file through the save dialog; true once written.
    QFuture<bool> save();

    void setPrinterPicker(PrinterPicker picker) { m_picker = std::move(picker); }
    void setAfterCopiesSent(AfterCopiesSent step) { m_afterCopiesSent = std::move(step); }

    ZavoNumberForm *copiesField() const { return m_copies; }
    // The document's pages once read, also while a page waits for its turn;
    // 0 before, or when it cannot be shown.
    int pageCount() const;
    // Whether the pages are shown, or a text says they cannot be.
    bool showsPages() const;
    QString fileName() const { return m_fileName; }
    const QByteArray &content() const { return m_content; }
    const ZavoPrintConfiguration &configuration() const { return m_configuration; }
    bool isPrinting() const { return m_printing; }

signals:
    // The run ended: copies sent, and whether it ended on an error.
    void printFinished(int copiesSent, bool failed);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *pagesView();
    void readPages();
    void onPagesRead(const QList<QSizeF> &pageSizes);
    void askNextPage();
    void drawNextPage();
    void onPageDrawn(int page, const QImage &image);
    void showWaiting(bool waiting);
    void showUnavailable();
    void retranslate();
    void fitPages();
    void onPrinterChosen(const std::optional<QString> &printer);
    void sendCopy(int index);
    void onCopiesSent(int copies);
    void finishRun(int copies, bool failed);
    void failRun(int copies, const QString &error);

    QByteArray m_content;
    QString m_fileName;
    ZavoPrintConfiguration m_configuration;
    AfterCopiesSent m_afterCopiesSent;
    PrinterPicker m_picker;

    const PdfModule *m_pdf = nullptr;
    std::unique_ptr<PdfPages> m_reader;
    PdfPageColumn *m_column = nullptr;
    QLabel *m_unavailable = nullptr;
    QLabel *m_waiting = nullptr;
    QStackedLayout *m_pagesStack = nullptr;
    QTimer *m_bound = nullptr;
    bool m_drawing = false;
    bool m_nextAsked = false;
    bool m_pageShown = false;
    QWidget *m_bar = nullptr;
    ElidedLabel *m_pages = nullptr;
    QLabel *m_copiesLabel = nullptr;
    ZavoNumberForm *m_copies = nullptr;
    QToolButton *m_saveButton = nullptr;
    QToolButton *m_printButton = nullptr;

    bool m_printing = false;
    QString m_printer;
    quint64 m_loading = 0;
    std::shared_ptr<QPromise<void>> m_run;
};

} // namespace zavo
