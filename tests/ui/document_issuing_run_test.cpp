/*
 * Drives DocumentIssuingRun through a real test window, with the server's answers scripted and the
 * printing sent to files. Each test fills a ScriptedMember, hands its member() to run or start,
 * and lets acknowledgeUntil click through the dialogs until the future finishes. It then compares
 * what was recorded: server calls, dialog texts, print jobs and the result. The fixture holds a
 * single run object, which has to be reset between cases that share a test. The ScriptedMember
 * must outlive the run, because its callbacks point back to it.
 */
#include "pages/common/issuing_run/document_issuing_run.h"

#include "components/loading_overlay.h"
#include "components/zavo_loader.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_statement_edition_view.h"
#include "printing/file_printer_backend.h"
#include "wait_for.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>

namespace zavo::test {
namespace {

using Print = IssuingRunOptions::Print;
using Pdf = IssuingRunOptions::Pdf;

// An error answer, as opposed to an answer of false without an error. The run treats both as mails
// not sent but lists them in different words.
ZavoResponseDTO<bool> mailRefused(const QString &message)
{
    return ZavoResponseDTO<bool>::fromMessage(QStringLiteral("MAIL_001"), message, QString());
}

// A member whose server is the test: mails, recipients and files are scripted
// and every call is recorded.
struct ScriptedMember
{
    // What the recipient query returns, whichever ids it is asked about.
    QList<qint64> withoutRecipient;
    // Makes the query answer with no list at all, which is different from an empty list meaning
    // that everyone has a recipient.
    bool recipientQueryFails = false;
    QList<qint64> mailRefusedIds;
    QList<qint64> mailAnsweredFalseIds;
    QList<qint64> emptyFileIds;
    QList<qint64> proxyPageIds; // answered 200 with a proxy's HTML page
    QList<qint64> throwingFileIds;
    // One list for all three callbacks, so a test can check the order between mails, queries and
    // files and not only their number.
    QStringList calls; // "mail 2", "recipients 1,2,3", "file 3"
    // The loading dialog's progress at the moment of each fetch, or nothing when no loading dialog
    // is up.
    QList<std::optional<double>> progressAtFetch;

    // The callbacks capture this object's address, so it must stay alive and in place until the
    // run ends. They read the scripted lists when called, not when built. The returned member can
    // still be altered before it is used, as the tests that replace its texts do.
    IssuingRunMember member()
    {
        IssuingRunMember m;
        m.mailTemplate = QStringLiteral("SALE_DELIVERY_NOTE");
        m.defaultFileName = QStringLiteral("bl.pdf");
        m.texts = IssuingRunTexts::deliveryNotes();
        m.sendMail = [this](const IssuingDocument &document) {
            calls << QStringLiteral("mail %1").arg(document.id);
            // Checked before the refusals, so an id in both lists would answer false and not with
            // an error.
            if (mailAnsweredFalseIds.contains(document.id))
                return QtFuture::makeReadyFuture(ZavoResponseDTO<bool>{false, {}, {}});
            return QtFuture::makeReadyFuture(mailRefusedIds.contains(document.id)
                                                 ? mailRefused(QStringLiteral("Refusé"))
                                                 : ZavoResponseDTO<bool>{true, {}, {}});
        };
        m.recipientQuery = [this](const QList<qint64> &ids) {
            QStringList text;
            for (qint64 id : ids)
                text << QString::number(id);
            calls << QStringLiteral("recipients ") + text.join(',');
            // An empty optional means the query failed; otherwise the scripted ids are returned,
            // possibly none.
            return QtFuture::makeReadyFuture(recipientQueryFails
                                                 ? std::optional<QList<qint64>>()
                                                 : std::optional<QList<qint64>>(withoutRecipient));
        };
        m.fetchFile = [this](const IssuingDocument &document) {
            calls << QStringLiteral("file %1").arg(document.id);
            // The loader can be null when no loading dialog is shown, hence the test before asking
            // for its progress.
            progressAtFetch << (LoadingOverlay::loader() ? LoadingOverlay::loader()->progress()
                                                         : std::nullopt);
            if (throwingFileIds.contains(document.id))
                throw std::runtime_error("disque plein");
            ZavoResponseDTO<FileResponse> reply;
            // The reply carries no file name, so the run has to fall back on the member's default,
            // "bl.pdf". The type says PDF for every document, the proxy page included, which
            // leaves only the bytes to tell them apart.
            reply.response = FileResponse{QString(),
                                          QStringLiteral("application/pdf"),
                                          fileOf(document.id)};
            return QtFuture::makeReadyFuture(reply);
        };
        return m;
    }

    QByteArray fileOf(qint64 id) const
    {
        // Emptiness is tested first, so an id in both lists gives an empty file and not the proxy
        // page.
        if (emptyFileIds.contains(id))
            return {};
        if (proxyPageIds.contains(id))
            return "<html>Proxy error</html>";
        return "%PDF-1.4";
    }
};

// Replaces the printer with one that writes files and switches to French, since the expected
// dialog texts and amounts are in French. Both are undone after each test so that later tests are
// not affected.
class DocumentIssuingRunTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The raw pointer is taken before ownership moves to setInstance; it lets tests script
        // failures and read the jobs, and it is only good while this backend is installed.
        auto backend = std::make_unique<FilePrinterBackend>(folder.path());
        printer = backend.get();
        // setInstance hands back the backend it replaces, which is kept so that TearDown can put
        // it back.
        previous = PrinterBackend::setInstance(std::move(backend));
    }
    void TearDown() override
    {
        // The pickers installed by tests capture the fixture or a test's local variables, so the
        // picker is cleared before they could be called again.
        Utils::setSavePathPicker({});
        PrinterBackend::setInstance(std::move(previous));
        // Sets a fixed locale, not the one found at SetUp, so tests running afterwards start from
        // US English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        DialogWindowTest::TearDown();
    }

    // Ids run from 1 to n and labels are padded to four digits, so document 2 is "BL-0002". The
    // recorded calls and the mail failure list show ids, while the print and save summaries show
    // labels.
    static QList<IssuingDocument> documents(int n)
    {
        QList<IssuingDocument> out;
        for (int i = 1; i <= n; ++i)
            out << IssuingDocument{i, QStringLiteral("BL-%1").arg(i, 4, 10, QLatin1Char('0'))};
        return out;
    }

    // The message dialog on top (not the loading overlay): its title and text.
    QString dialogText() const
    {
        // Either label may be missing and then counts as empty text, so the result always has the
        // form "title | message".
        auto *message = child<QLabel>(top(), "zavoDialogMessage");
        auto *title = child<QLabel>(top(), "zavoDialogTitle");
        return (title ? title->text() : QString()) + QStringLiteral(" | ")
               + (message ? message->text() : QString());
    }
    bool messageShown() const { return child<QLabel>(top(), "zavoDialogMessage") != nullptr; }
    // Waits for the next message dialog, notes it and presses its main button.
    void acknowledge()
    {
        // On a timeout the message lists the dialogs already seen, which shows how far the run
        // got. The assertion only leaves this helper; the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return messageShown(); })) << shown.join("\n").toStdString();
        // The text is noted before the click, since the dialog may be gone afterwards.
        shown << dialogText();
        QTest::mouseClick(child<QPushButton>(top(), "zavoDialogFilledButton"), Qt::LeftButton);
        // Lets the click take effect before the next wait, which could otherwise find the same
        // dialog again.
        QApplication::processEvents();
    }
    // Presses through every dialog until the run's future finishes, adding each to shown in order.
    // It handles two kinds: message dialogs, closed by their main button, and the mail failure
    // list, closed directly. A run that neither finishes nor shows one of these fails the test
    // instead of hanging.
    void acknowledgeUntil(const QFuture<IssuingRunResult> &result)
    {
        while (!result.isFinished()) {
            if (!waitUntil([&] { return result.isFinished() || messageShown() || mailFailures(); }))
                FAIL() << "the run stopped without a dialog";
            // The wait also ends when the run finishes, and then there is no dialog left to press.
            if (result.isFinished())
                break;
            if (QWidget *failures = mailFailures()) {
                QStringList lines;
                // Collects every label inside the list, joined with ";". The expected strings hold
                // a single entry, so any extra label in that dialog would break them.
                for (QLabel *line : failures->findChildren<QLabel *>())
                    lines << line->text();
                shown << QStringLiteral("mail failures | ") + lines.join(';');
                DialogHelper::close(failures);
                QApplication::processEvents();
                // Goes back to the top so that the finished state is checked again before looking
                // for another dialog.
                continue;
            }
            acknowledge();
        }
    }
    QWidget *mailFailures() const { return child<QWidget>(top(), "issuingMailFailures"); }

    // A printer is always chosen, even when nothing is to be printed; the test for a missing
    // printer clears it itself.
    IssuingRunOptions options(bool mail, Print print, Pdf pdf) const
    {
        IssuingRunOptions o;
        o.sendMail = mail;
        o.print = print;
        o.pdf = pdf;
        o.printer = QStringLiteral("Fichier A4");
        return o;
    }

    // Holds the printed and saved files and is deleted with the fixture, so files have to be read
    // back inside the test.
    QTemporaryDir folder;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previous;
    // Keeps growing over a whole test, so loops over several cases clear it before each run.
    QStringList shown;
    DocumentIssuingRun run;
};

TEST_F(DocumentIssuingRunTest, RefusedMailsArePrintedAfterTheRecipientlessAndAFailedJobIsReported)
{
    ScriptedMember server;
    server.withoutRecipient = {3};
    server.mailRefusedIds = {2};
    // Jobs are counted in the order sent, and the document without a recipient goes first: job 1
    // is document 3, job 2 is document 2.
    printer->failJob(2); // the second job sent (document 2) is refused by the printer

    auto result = run.run(first, server.member(), documents(3), options(true, Print::printUnique, Pdf::noPdf));
    // The run already counts as running when the call returns, before any dialog has been
    // answered.
    EXPECT_TRUE(run.isRunning());
    acknowledgeUntil(result);
    ASSERT_TRUE(waitFor(result));

    // Document 3 has no recipient, so no mail is tried for it. Its file comes first, and the
    // refused document 2 follows once the mails are done.
    EXPECT_EQ(server.calls,
              (QStringList{"recipients 1,2,3", "mail 1", "mail 2", "file 3", "file 2"}));
    // The mail failures are shown as a list of their own, and the closing summary then names only
    // the failed print.
    EXPECT_EQ(shown,
              (QStringList{"mail failures | 2: Refusé\n",
                           "Partiellement réussi | Échec de l'impression pour : BL-0002"}));
    // The refused job is not recorded, which leaves only document 3 here.
    ASSERT_EQ(printer->jobs().size(), 1);
    EXPECT_EQ(printer->jobs().at(0).jobName, "bl.pdf") << "a file without a name prints as bl.pdf";
    const IssuingRunResult r = result.result();
    // A run counts as completed even when a mail and a print failed; the failures are reported in
    // their own lists.
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.mailed, (QList<qint64>{1}));
    EXPECT_EQ(r.printFailures, (QStringList{"BL-0002"}));
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_EQ(run.state(), DocumentIssuingRun::State::finished);
}

// A mail the server answers with false, without an error, was not sent: it
// is listed among the failures, in words of its own, and printed instead.
TEST_F(DocumentIssuingRunTest, AMailAnsweredFalseIsAFailureAndIsPrintedInstead)
{
    ScriptedMember server;
    server.mailAnsweredFalseIds = {2};

    auto result = run.run(first, server.member(), documents(2), options(true, Print::printUnique, Pdf::noPdf));
    acknowledgeUntil(result);
    ASSERT_TRUE(waitFor(result));

    // Every document has a recipient according to the query, so the only file fetched is that of
    // the mail answered with false.
    EXPECT_EQ(server.calls, (QStringList{"recipients 1,2", "mail 1", "mail 2", "file 2"}));
    ASSERT_FALSE(shown.isEmpty());
    // Only the first dialog is compared. Passing both wordings through tx makes the expectation
    // follow the language in use.
    EXPECT_EQ(shown.first(),
              "mail failures | 2: "
                  + tx("The server did not make the change.", "Le serveur n'a pas effectué le changement."));
    const IssuingRunResult r = result.result();
    EXPECT_EQ(r.mailed, (QList<qint64>{1}));
    ASSERT_EQ(printer->jobs().size(), 1);
}

// The statements close a run that printed and saved nothing by saying every
// statement went by e-mail: after the list of those that did not, that is not
// said and the run ends on the list; a run whose mails all went still says it.
TEST_F(DocumentIssuingRunTest, NoClosingWordSaysEveryStatementWentAfterAMailFailed)
{
    // Only the texts come from the real statement member; the mails are still answered by the
    // script. The dates are merely needed to build it.
    const IssuingRunTexts statements
        = SaleInvoiceStatementEditionView::statementMember(QDate(2026, 12, 1), QDate(2026, 12, 31))
              .texts;
    // Each case expects exactly one dialog: either the failure list or the closing sentence, never
    // both.
    const struct
    {
        const char *name;
        QList<qint64> refused;
        const char *dialogs; // joined by " / "
    } cases[] = {
        {"one refused", {2}, "mail failures | 2: Refusé\n"},
        {"all sent", {}, "Succès | Tous les relevés ont été envoyés par email."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMember server;
        server.mailRefusedIds = c.refused;
        IssuingRunMember member = server.member();
        member.texts = statements;
        shown.clear();
        // A finished run refuses to start again, so the shared object is reset before each case.
        run.reset();
        auto result
            = run.run(first, member, documents(2), options(true, Print::noPrint, Pdf::noPdf));
        acknowledgeUntil(result);
        ASSERT_TRUE(waitFor(result));
        // No recipient query is made: with nothing to print or save, the run has no use for the
        // list of documents lacking one.
        EXPECT_EQ(server.calls, (QStringList{"mail 1", "mail 2"}));
        EXPECT_EQ(shown.join(QStringLiteral(" / ")).toStdString(), c.dialogs);
        // Completed holds for both cases, so the result alone does not tell that a mail failed.
        EXPECT_TRUE(result.result().completed);
        EXPECT_FALSE(LoadingOverlay::isShown());
    }
}

// An answer without a PDF goes nowhere near the printer: the document is
// named among those not printed and the run prints the next.
TEST_F(DocumentIssuingRunTest, AnswersWithoutAPdfAreNotPrintedAndTheNextIsPrinted)
{
    ScriptedMember server;
    // Document 1 answers with no bytes and document 2 with an HTML page labelled as a PDF, so
    // checking only for an empty file would let the second through.
    server.emptyFileIds = {1};
    server.proxyPageIds = {2};

    auto result = run.run(first,
                          server.member(),
                          documents(3),
                          options(false, Print::printAll, Pdf::noPdf));
    acknowledgeUntil(result);
    ASSERT_TRUE(waitFor(result));

    EXPECT_EQ(server.calls, (QStringList{"file 1", "file 2", "file 3"}));
    // Both failures are gathered in one closing summary, in document order, instead of one dialog
    // for each.
    EXPECT_EQ(shown,
              (QStringList{
                  "Partiellement réussi | Échec de l'impression pour : BL-0001, BL-0002"}));
    ASSERT_EQ(printer->jobs().size(), 1);
    // Reads back the file the printer received, proving that the one job holds a real PDF and not
    // the proxy page.
    QFile sent(printer->jobs().at(0).path);
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), QByteArray("%PDF-1.4")) << "only document 3's PDF is printed";
    EXPECT_EQ(result.result().printFailures, (QStringList{"BL-0001", "BL-0002"}));
}

// Each row: options, scripted server, the calls made and the dialogs shown.
struct RunCase
{
    const char *name;
    bool mail;
    Print print;
    Pdf pdf;
    // Ids the recipient query would return. A row can set them and still expect no query, which
    // shows that the run did not ask.
    QList<qint64> without;
    bool queryFails;
    QStringList calls;
    QStringList dialogs;
};

TEST_F(DocumentIssuingRunTest, OptionsDecideWhatIsSentAndWhichSummaryCloses)
{
    // The query is made only when the answer matters: mailing is on and something is to be printed
    // or saved for the unmailed. With printAll, document 2 is mailed although it is scripted
    // without a recipient, and no query is made. When the query fails, the run stops before the
    // first mail and shows nothing.
    const QList<RunCase> cases{
        {"all have a recipient", true, Print::printUnique, Pdf::noPdf, {}, false,
         {"recipients 1,2", "mail 1", "mail 2"},
         {"Information | Tous les bons de livraison ont été envoyés par email."}},
        {"print all mails everyone and prints everyone", true, Print::printAll, Pdf::noPdf, {2}, false,
         {"mail 1", "mail 2", "file 1", "file 2"},
         {"Succès | Impression terminée."}},
        {"nothing asked", false, Print::noPrint, Pdf::noPdf, {}, false,
         {},
         {"Succès | 2 bon(s) de livraison traité(s) avec succès."}},
        {"failed recipient query ends silently", true, Print::printUnique, Pdf::pdfNoEmail, {}, true,
         {"recipients 1,2"},
         {}},
        // With mailing off nothing is mailed, so "without a recipient" takes every
        // document, and nobody is told the notes went by e-mail.
        {"PDF for the unmailed, mailing off", false, Print::noPrint, Pdf::pdfNoEmail, {2}, false,
         {"file 1", "file 2"},
         {"Succès | PDF sauvegardé(s)."}},
        {"print for the unmailed, mailing off", false, Print::printUnique, Pdf::noPdf, {}, false,
         {"file 1", "file 2"},
         {"Succès | Impression terminée."}},
    };
    // Answers the save question at once with a path in the temporary folder, so no file dialog has
    // to be operated.
    Utils::setSavePathPicker([this](QWidget *, const QString &, const QString &name, const QStringList &) {
        return QtFuture::makeReadyFuture(std::optional<QString>(folder.filePath(name)));
    });
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMember server;
        server.withoutRecipient = c.without;
        server.recipientQueryFails = c.queryFails;
        shown.clear();
        run.reset();
        auto result = run.run(first, server.member(), documents(2), options(c.mail, c.print, c.pdf));
        acknowledgeUntil(result);
        ASSERT_TRUE(waitFor(result));
        EXPECT_EQ(server.calls, c.calls);
        EXPECT_EQ(shown, c.dialogs);
        // Also covers the failed query, where the run ends early and without a summary.
        EXPECT_FALSE(LoadingOverlay::isShown()) << "the loading dialog always closes";
    }
}

TEST_F(DocumentIssuingRunTest, ACancelledSaveIsNamedAndProgressShowsTheShareDone)
{
    ScriptedMember server;
    QStringList proposed;
    int dialogs = 0;
    // Counts the save questions and cancels the second by answering with no path. The number put
    // before the name keeps the saved files apart, as the proposed name does not tell the
    // documents apart.
    Utils::setSavePathPicker([&](QWidget *, const QString &title, const QString &name, const QStringList &ext) {
        proposed << title + " " + name + " " + ext.join(',');
        ++dialogs;
        return QtFuture::makeReadyFuture(dialogs == 2 ? std::optional<QString>()
                                                      : std::optional<QString>(folder.filePath(
                                                          QString::number(dialogs) + name)));
    });
    auto result = run.run(first, server.member(), documents(3), options(false, Print::noPrint, Pdf::pdfAll));
    acknowledgeUntil(result);
    ASSERT_TRUE(waitFor(result));
    EXPECT_EQ(shown,
              (QStringList{"Partiellement réussi | Échec de la sauvegarde PDF pour : BL-0002"}));
    EXPECT_EQ(proposed.first(), "Enregistrer le PDF bl.pdf pdf");
    EXPECT_EQ(proposed.size(), 3) << "one save dialog per document";
    ASSERT_EQ(server.progressAtFetch.size(), 3);
    // Progress is the number of documents done over the total, read before each fetch: 0 of 3 at
    // the first, 2 of 3 at the third. The -1 turns a missing value into a plain mismatch.
    EXPECT_DOUBLE_EQ(server.progressAtFetch[0].value_or(-1), 0.0);
    EXPECT_DOUBLE_EQ(server.progressAtFetch[2].value_or(-1), 2.0 / 3.0);
}

TEST_F(DocumentIssuingRunTest, AnUnexpectedErrorEndsTheRunWithItsTextAndClosesTheLoadingDialog)
{
    ScriptedMember server;
    auto member = server.member();
    // An error raised by the step itself, not by one document's fetch.
    member.texts.printProgress = [](int, int, const QString &) -> QString {
        throw std::runtime_error("plus de papier");
    };
    auto result = run.run(first, member, documents(2), options(false, Print::printAll, Pdf::noPdf));
    acknowledgeUntil(result);
    ASSERT_TRUE(waitFor(result));
    // The exception's text is appended directly to the sentence, without a space, and also kept
    // alone in the result's error.
    EXPECT_EQ(shown, (QStringList{"Erreur | Une erreur est survenue.plus de papier"}));
    EXPECT_EQ(result.result().error, QStringLiteral("plus de papier"));
    EXPECT_FALSE(LoadingOverlay::isShown());
}

TEST_F(DocumentIssuingRunTest, ARunCannotStartWhileItRunsNorAgainBeforeItIsReset)
{
    ScriptedMember server;
    const auto member = server.member();
    const auto opts = options(true, Print::noPrint, Pdf::noPdf);
    // Unlike run, start asks for confirmation first, so this future stays open until the dialog is
    // answered and the second press falls in between.
    auto firstPress = run.start(first, member, documents(2), opts);
    auto secondPress = run.start(first, member, documents(2), opts);
    // The refusal is immediate: the future is already finished, and no second confirmation is
    // opened.
    ASSERT_TRUE(secondPress.isFinished());
    EXPECT_FALSE(secondPress.result().started) << "a second press while confirming is refused";
    ASSERT_TRUE(waitUntil([&] { return messageShown(); }));
    EXPECT_EQ(dialogText(),
              "Confirmer l'émission | Voulez-vous émettre les bons de livraison pour 2 "
              "commande(s) sélectionnée(s) ?");
    // The first dialog answered here is the confirmation itself, which lets the mails go out.
    acknowledgeUntil(firstPress);
    ASSERT_TRUE(waitFor(firstPress));
    EXPECT_TRUE(firstPress.result().started);
    EXPECT_EQ(server.calls, (QStringList{"mail 1", "mail 2"})) << "the mails went once";

    // Finishing does not return the run to idle, so a new start is refused at once, without a
    // dialog, until reset is called.
    auto afterFinish = run.start(first, member, documents(2), opts);
    ASSERT_TRUE(afterFinish.isFinished());
    EXPECT_FALSE(afterFinish.result().started) << "a finished run must be reset first";
    EXPECT_FALSE(messageShown());
    run.reset();
    EXPECT_EQ(run.state(), DocumentIssuingRun::State::idle);
}

TEST_F(DocumentIssuingRunTest, StartChecksStopBeforeAnythingIsSent)
{
    ScriptedMember server;
    auto noPrinter = options(true, Print::printAll, Pdf::noPdf);
    // Asks for printing but names no printer, the combination that the second check has to catch.
    noPrinter.printer.reset();
    struct Check
    {
        QList<IssuingDocument> selection;
        IssuingRunOptions options;
        QString dialog;
    };
    // Each row breaks one condition and meets the other: nothing selected while no printer is
    // needed, then one document selected with the printer missing.
    const QList<Check> checks{
        {{}, options(true, Print::noPrint, Pdf::noPdf), "Aucune sélection | Aucune commande sélectionnée."},
        {documents(1), noPrinter, "Imprimante | Aucune imprimante sélectionnée"},
    };
    for (const Check &check : checks) {
        shown.clear();
        run.reset();
        auto result = run.start(first, server.member(), check.selection, check.options);
        acknowledgeUntil(result);
        ASSERT_TRUE(waitFor(result));
        EXPECT_FALSE(result.result().started);
        // Exactly one dialog, so the run stops at the failed check and never reaches the
        // confirmation.
        EXPECT_EQ(shown, QStringList{check.dialog});
    }
    // The same server is used for both checks, so an empty list shows that neither of them sent a
    // mail or asked for a file.
    EXPECT_TRUE(server.calls.isEmpty());
}

} // namespace
} // namespace zavo::test
