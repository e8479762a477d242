#pragma once

// The end of every batch screen that issues documents in bulk (delivery
// notes, invoices, statements, supply notes): each chosen document is mailed
// by the server, the server says which documents have no e-mail recipient,
// those (or all) are printed on the printer picked on the screen and saved as
// PDF files one by one, and the run closes with one summary per step. The
// global loading dialog shows the progress and always closes at the end.
//
// A screen describes its kind of document once (`IssuingRunMember`: mail
// template, recipient query, file fetch, texts) and keeps one
// `DocumentIssuingRun`: a run cannot start while one is in work, and a
// finished run must be reset before the next one.
#include "models/file/file_response.h"
#include "models/issuing_options.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace zavo {

// One document of a run.
struct IssuingDocument
{
    qint64 id = 0;  // sent to the server (mail, file fetch, recipient query)
    QString label;  // shown in progress texts and failure lists
    // Whether the document has an e-mail recipient; only read by members
    // without a recipient query (statements know it from their row).
    bool hasRecipient = true;

    bool operator==(const IssuingDocument &) const = default;
};

// The texts of one member, by use. Functions build the texts that carry values.
struct IssuingRunTexts
{
    QString emptySelectionTitle;            // T1
    QString emptySelectionMessage;          // T2
    bool emptySelectionIsInformation = false;
    QString noPrinterTitle;                 // T3
    QString noPrinterMessage;               // T4
    QString confirmTitle;                   // T5
    std::function<QString(int count)> confirmMessage; // T6
    QString processing;                     // T7, loading dialog at the start
    QString mailing;                        // T8
    QString errorTitle;                     // T9
    QString allMailed;                      // T10, nothing left to print
    std::function<QString(int count)> processed; // T11, nothing printed nor saved
    // Whether T11 says every document went by e-mail: it is then not said
    // after the list of the mails that failed.
    bool processedSaysAllMailed = false;
    QString successTitle;                   // T12
    QString unexpectedError;                // T13, followed by the error's text
    QString pdfSaving;                      // T14
    std::function<QString(int position, int count, const QString &label)> pdfProgress; // T15
    // T16 and T17 get the documents of the step as well.
    std::function<QString(const QStringList &failed, const QList<IssuingDocument> &documents)>
        pdfFailed;
    std::function<QString(const QList<IssuingDocument> &documents)> pdfSaved;
    QString printing;                       // T18
    std::function<QString(int position, int count, const QString &label)> printProgress; // T19
    std::function<QString(const QStringList &failed, const QList<IssuingDocument> &documents)>
        printFailed;                        // T20
    std::function<QString(const QList<IssuingDocument> &documents)> printed; // T21
    QString partialTitle;                   // T22
    QString completed;                      // T23
    std::function<QString(const IssuingDocument &document, const QString &error)>
        pdfSaveErrorLog;                    // T24

    // The delivery-note wording in the current language.
    static IssuingRunTexts deliveryNotes();
};

// What one kind of document gives the run.
struct IssuingRunMember
{
    QString mailTemplate; // document type of the server's mail ("SALE_DELIVERY_NOTE")
    std::optional<QMap<QString, QString>> mailParameters;
    // Sends one document's mail; by default the server's direct send with the
    // template and parameters above.
    std::function<QFuture<ZavoResponseDTO<bool>>(const IssuingDocument &)> sendMail;
    // The ids among those given that have no e-mail recipient, none when the
    // request failed (already notified). Left empty, `hasRecipient` decides.
    std::function<QFuture<std::optional<QList<qint64>>>(const QList<qint64> &ids)> recipientQuery;
    // The document's file, read by the run with the red error notification.
    std::function<QFuture<ZavoResponseDTO<FileResponse>>(const IssuingDocument &)> fetchFile;
    QString defaultFileName; // when the server's file has no name ("bl.pdf")
    // Mail progress: false keeps it at 0.5; true starts at 0.1 and grows per
    // document up to 1.
    bool mailProgressPerDocument = false;
    // An extra start check after the empty-selection one: a message shown as
    // information ("Information") that stops the run, or none to go on.
    std::function<std::optional<QString>()> startCheck;
    // Work before the mails, under the loading dialog (the creation of
    // invoices): answers the documents the run then issues, or none to stop
    // silently (the hook has told the user why).
    std::function<QFuture<std::optional<QList<IssuingDocument>>>(QWidget *context,
                                                                 const QList<IssuingDocument> &)>
        prepare;
    // Work after one document was printed on `printer` or saved (an invoice's
    // delivery notes); answers the labels that failed, listed with the step's.
    std::function<QFuture<QStringList>(QWidget *context,
                                       const IssuingDocument &,
                                       const QString &printer)>
        afterPrint;
    std::function<QFuture<QStringList>(QWidget *context, const IssuingDocument &)> afterSave;
    IssuingRunTexts texts;
};

struct IssuingRunOptions
{
    using Print = PrintOption;
    using Pdf = PdfOption;

    bool sendMail = true;
    Print print = Print::printUnique;
    Pdf pdf = Pdf::noPdf;
    std::optional<QString> printer;
};

// What became of a run, for the screen and for tests.
struct IssuingRunResult
{
    bool started = false;   // false: refused (busy, start check, not confirmed)
    bool completed = false; // every step that should run ran
    QList<IssuingDocument> documents;       // the documents issued
    QList<qint64> mailed;                   // ids the server accepted to mail
    QList<std::pair<qint64, QString>> mailFailures;
    QList<IssuingDocument> printList, pdfList;
    QStringList printFailures, pdfFailures;
    std::optional<QString> error; // the unexpected error that ended the run
};

class DocumentIssuingRun : public QObject
{
    Q_OBJECT
public:
    enum class State { idle, running, finished };

    explicit DocumentIssuingRun(QObject *parent = nullptr);
    ~DocumentIssuingRun() override;

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::running; }
    // A finished run goes back to idle; a running one stays as it is.
    void reset();

    // The issue button: start checks, confirmation, then the run. Refused
    // (result not started, nothing shown) unless the run is idle.
    QFuture<IssuingRunResult> start(QWidget *context,
                                    const IssuingRunMember &member,
                                    const QList<IssuingDocument> &selection,
                                    const IssuingRunOptions &options);
    // The run without the start checks and the confirmation.
    QFuture<IssuingRunResult> run(QWidget *context,
                                  const IssuingRunMember &member,
                                  const QList<IssuingDocument> &selection,
                                  const IssuingRunOptions &options);

    // One document: fetch its file and hand it to the printer; true only when
    // the printer backend accepted the job. For members' extra documents.
    static QFuture<bool> printFile(QWidget *context,
                                   QFuture<ZavoResponseDTO<FileResponse>> file,
                                   const QString &printer,
                                   const QString &defaultFileName);
    // One document: fetch its file and let the user save it; true when written.
    static QFuture<bool> saveFile(QWidget *context,
                                  QFuture<ZavoResponseDTO<FileResponse>> file,
                                  const QString &defaultFileName);
    // The server's file name reduced to its last part, `fallback` when empty.
    static QString fileNameOf(const QString &serverName, const QString &fallback);

signals:
    void stateChanged(DocumentIssuingRun::State state);

private:
    struct Execution;
    void setState(State state);
    QFuture<IssuingRunResult> refused();
    QFuture<IssuingRunResult> launch(QWidget *context,
                                     const IssuingRunMember &member,
                                     const QList<IssuingDocument> &selection,
                                     const IssuingRunOptions &options);
    void begin(std::shared_ptr<Execution> run);
    void afterPrepare(std::shared_ptr<Execution> run);
    void queryRecipients(std::shared_ptr<Execution> run);
    void mailNext(std::shared_ptr<Execution> run, int index);
    void showMailFailures(std::shared_ptr<Execution> run);
    void printStep(std::shared_ptr<Execution> run);
    void printNext(std::shared_ptr<Execution> run, int index);
    void pdfStep(std::shared_ptr<Execution> run);
    void pdfNext(std::shared_ptr<Execution> run, int index);
    void fail(std::shared_ptr<Execution> run, const QString &error);
    void finish(std::shared_ptr<Execution> run);
    // Runs `step`; an error it raises ends the run with the error dialog.
    void guarded(const std::shared_ptr<Execution> &run, const std::function<void()> &step);

    State m_state = State::idle;
    std::shared_ptr<Execution> m_current;
};

} // namespace zavo
