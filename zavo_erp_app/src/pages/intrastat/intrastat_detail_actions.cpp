// The actions of the declaration page: Save (the four EMEBI codes
// required), Recalculate from the period's documents, Validate (the page
// closes) and the XML export, saved where the user chooses.
#include "pages/intrastat/intrastat_detail_page.h"

#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "services/intrastat/intrastat_service.h"

#include <QCoreApplication>
#include <QPointer>

namespace zavo {

// An empty function as the next step: a plain save ends once the declaration is shown again.
void IntrastatDetailPage::onSave()
{
    saveThen({});
}

// Saves the codes and quantities typed, then runs `next` once the saved
// declaration is shown; a refusal runs nothing more.
void IntrastatDetailPage::saveThen(std::function<void()> next)
{
    // Returns without a message and without running next. With m_unread set, the draft may be
    // behind the server, so it is not sent.
    if (!m_draft.isLoaded() || m_unread)
        return;
    // Checked before any request goes out, and also for the save that comes before an export: a
    // missing code then stops the export too.
    if (!m_draft.hasRequiredCodes()) {
        DialogHelper::showNotification(this,
                                       tx("Error", "Erreur"),
                                       ToastKind::error,
                                       tx("EMEBI codes (declaration type, statistical procedure, nature of "
                                          "transaction, mode of transport) are required.",
                                          "Les codes EMEBI (type de déclaration, régime statistique, nature de "
                                          "transaction, mode de transport) sont obligatoires."));
        return;
    }
    const LoadingTicket loading = DialogHelper::showLoadingDialog(this);
    QPointer<IntrastatDetailPage> self(this);
    IntrastatService::updateIntrastat(m_draft.buildUpdate())
        .then(this, [self, loading, next](const ZavoResponseDTO<IntrastatEntity> &reply) {
            DialogHelper::hideLoadingDialog(loading);
            if (!self)
                return;
            // A refusal, or an answer without the declaration, keeps the
            // codes and typed quantities as they are.
            if (!self->changeMadeOnThisDeclaration(reply))
                return;
            // The reply replaces the draft before next runs, so next works on the saved
            // declaration and not on the edits that were sent.
            self->loadFromDto(*reply.response);
            // onSave passes an empty function, and calling an empty std::function throws.
            if (next)
                next();
        });
}

// Hands changeMadeOnRecord a test that the declaration in the reply has the page's own year, month
// and flow: one for March does not match a page opened on April. Save and recalculation both ask
// here before they load the reply.
bool IntrastatDetailPage::changeMadeOnThisDeclaration(const ZavoResponseDTO<IntrastatEntity> &reply)
{
    return changeMadeOnRecord(reply, this, [this](const IntrastatEntity &declaration) {
        return declaration.periodYear == m_year && declaration.periodMonth == m_month
               && declaration.flow == m_flow;
    });
}

// Addresses the declaration by year, month and flow instead of by id, which is why there is no
// test for a loaded one here. The answer is loaded over the draft; refreshChrome keeps the button
// disabled while there are unsaved edits, which that load would drop.
void IntrastatDetailPage::onRecalculate()
{
    const QString period = intrastatPeriodText(m_month, m_year);
    QPointer<IntrastatDetailPage> self(this);
    DialogHelper::confirm(this,
                          tx("Are you sure you want to recalculate the INTRASTAT declaration for period %1? "
                             "Lines will be regenerated from documents.",
                             "Êtes-vous sûr de vouloir recalculer la déclaration INTRASTAT de la période %1 ? "
                             "Les lignes seront régénérées depuis les documents.")
                              .arg(period),
                          tx("Warning", "Attention"))
        .then(this, [self](std::optional<bool> confirmed) {
            // An empty answer counts as no, just like false. The page can also go while the
            // question is open, hence the check on self first.
            if (!self || !confirmed.value_or(false))
                return;
            const LoadingTicket loading = DialogHelper::showLoadingDialog(self.data());
            IntrastatService::recalculateIntrastat(self->m_year, self->m_month, self->m_flow)
                .then(self.data(), [self, loading](const ZavoResponseDTO<IntrastatEntity> &reply) {
                    DialogHelper::hideLoadingDialog(loading);
                    if (!self)
                        return;
                    if (self->changeMadeOnThisDeclaration(reply))
                        self->loadFromDto(*reply.response);
                });
        });
}

// Runs in three steps: question, request, then a reading of the reply that tells a missing answer
// from a plain false and from true. Only true shows the success message and leaves the page.
void IntrastatDetailPage::onValidate()
{
    if (!m_draft.isLoaded())
        return;
    // Id and period are taken before the question opens and carried along by value, so the
    // declaration validated is the one the question named, even if the draft is loaded again
    // meanwhile.
    const qint64 id = m_draft.declaration()->id;
    const QString period = intrastatPeriodText(m_month, m_year);
    QPointer<IntrastatDetailPage> self(this);
    DialogHelper::confirm(this,
                          tx("Validation of INTRASTAT declaration %1.\nA validated declaration can no longer be "
                             "modified.\nDo you want to continue?",
                             "Validation de la déclaration INTRASTAT %1.\nUne déclaration validée ne peut plus être "
                             "modifiée.\nVoulez-vous continuer ?")
                              .arg(period),
                          tx("Warning", "Attention"))
        .then(this, [self, id, period](std::optional<bool> confirmed) {
            if (!self || !confirmed.value_or(false))
                return;
            const LoadingTicket loading = DialogHelper::showLoadingDialog(self.data());
            IntrastatService::validateIntrastat(id).then(self.data(), [self, loading, period](const ZavoResponseDTO<bool> &reply) {
                DialogHelper::hideLoadingDialog(loading);
                if (!self)
                    return;
                // Two levels: an empty optional ends the action here, and a value still has to be
                // true to count.
                const auto answer = changeAnswer(reply, self.data());
                if (!answer)
                    return;
                // Only a true answer is a validation.
                if (!*answer) {
                    DialogHelper::showNotification(self.data(), tx("Error", "Erreur"), ToastKind::error,
                                                   tx("The declaration was not validated.",
                                                      "La déclaration n'a pas été validée."));
                    return;
                }
                DialogHelper::showNotification(self.data(),
                                               tx("Success", "Succès"),
                                               ToastKind::success,
                                               tx("The INTRASTAT declaration for period \"%1\" has been successfully validated.",
                                                  "La déclaration INTRASTAT de la période \"%1\" a bien été validée.")
                                                   .arg(period));
                // Without a router around the page there is nothing to pop, and the page just
                // stays.
                if (Router *router = Router::of(self.data()))
                    router->pop();
            });
        });
}

// Saves first if needed, exports second. Going through saveThen means that missing codes or a
// refused save end the action with no export.
void IntrastatDetailPage::onExportXml()
{
    if (!m_draft.isLoaded())
        return;
    // The file says what the server holds: what is typed and not saved yet
    // is saved first.
    if (m_draft.hasChanged()) {
        QPointer<IntrastatDetailPage> self(this);
        saveThen([self] {
            if (self)
                self->exportSaved();
        });
        return;
    }
    exportSaved();
}

// Needs a loaded declaration, since it reads the id without a test. Both ways in provide one:
// onExportXml checks isLoaded, and saveThen calls back only after loadFromDto.
void IntrastatDetailPage::exportSaved()
{
    const LoadingTicket loading = DialogHelper::showLoadingDialog(this);
    QPointer<IntrastatDetailPage> self(this);
    IntrastatService::exportXml(m_draft.declaration()->id).then(this, [self, loading](const ZavoResponseDTO<QString> &reply) {
        DialogHelper::hideLoadingDialog(loading);
        if (!self)
            return;
        const auto content = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        // Three cases: text goes on to be decoded, an absent or empty text without an error gets
        // the no-file message, and a reply with an error does not get that message.
        if (content && !content->isEmpty())
            self->exportAnswered(*content);
        else if (!reply.error)
            self->tellNoExport();
    });
}

// An answer without the file is no declaration: nothing is written.
void IntrastatDetailPage::tellNoExport()
{
    DialogHelper::showNotification(this, tx("Error", "Erreur"), ToastKind::error,
                                   tx("The server sent no XML file.",
                                      "Le serveur n'a renvoyé aucun fichier XML."));
}

// Decodes and checks the whole content before the file is offered for saving, so damaged or empty
// data leads to a message and not to a file. The text "PGEvPg==", for example, becomes the four
// bytes of "<a/>".
void IntrastatDetailPage::exportAnswered(const QString &content)
{
    const auto bytes = Utils::decodeBase64Strict(content);
    if (!bytes) {
        DialogHelper::showNotification(this, tx("Error", "Erreur"), ToastKind::error,
                                       tx("The exported file is damaged (invalid Base64).",
                                          "Le fichier exporté est endommagé (Base64 invalide)."));
        return;
    }
    // exportSaved tested the text; this tests the decoded bytes, and both cases end in the same
    // message.
    if (bytes->isEmpty()) {
        tellNoExport();
        return;
    }
    const QString name = intrastatExportFileName(m_draft.declaration()->flow, m_year, m_month);
    QPointer<IntrastatDetailPage> self(this);
    Utils::saveFileOnDesktopReporting(this,
                                      *bytes,
                                      name,
                                      {QStringLiteral("xml")},
                                      tx("Save XML file", "Enregistrer le fichier XML"))
        .then(this, [self](const SavedFile &saved) {
            FileHelper::tellSaved(self.data(),
                                  saved,
                                  tx("The XML file could not be written.",
                                     "Le fichier XML n'a pas pu être écrit."));
        });
}

} // namespace zavo
