/*
 * Builds the shared screen for issuing documents in bulk and ties it to one DocumentIssuingRun.
 * assemble has to come before startRun and fetchDocumentConfig, since both rely on the options
 * panel it creates. startRun hands the ticked documents and the panel's options to the run; when
 * the result arrives, the list reloads and the run goes back to idle. A change of run state calls
 * the subclass's refresh, which is how the bottom bar follows the run.
 */
#include "pages/common/issuing_run/batch_issuing_view.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/document/document.h"
#include "pages/common/batch_edition_parts.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "services/document/document_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

BatchIssuingView::BatchIssuingView(QWidget *parent)
    : QWidget(parent)
    , m_run(new DocumentIssuingRun(this))
{
    connect(m_run, &DocumentIssuingRun::stateChanged, this, [this] { refresh(); });
}

void BatchIssuingView::assemble(QWidget *filterCard,
                                QWidget *listCard,
                                const IssuingOptionsTexts &texts,
                                const IssueBar &bar)
{
    auto *left = new QVBoxLayout;
    left->addWidget(filterCard);
    left->addWidget(listCard, 1);
    m_options = new IssuingOptionsPanel(texts, this);
    connect(m_options, &IssuingOptionsPanel::documentReadRequested, this, [this] {
        // The key is read when the panel asks, so a repeated read uses the one last passed to
        // fetchDocumentConfig.
        fetchDocumentConfig(m_documentKey);
    });

    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    m_bottomCounter = new QLabel(bottom);
    m_bottomCounter->setObjectName(bar.counterName);
    if (bar.richCounter)
        m_bottomCounter->setTextFormat(Qt::RichText);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), bottom);
    cancel->setObjectName(bar.cancelName);
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_issue = new ZavoElevatedButton(bar.issueText, bottom);
    m_issue->setObjectName(bar.issueName);
    m_issue->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
    m_issue->setForegroundColor(QColor(Qt::white));
    // The callback is copied into the connection because bar is a reference that need not outlive
    // this call.
    connect(m_issue, &QAbstractButton::clicked, this, [onIssue = bar.onIssue] { onIssue(); });
    row->addWidget(m_bottomCounter);
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(m_issue);
    batch_edition::layOutFrame(this, int(Scale::of(this).sf(16)), left, m_options, bottom);
    // Comes last because a subclass's refresh may touch the counter, the button and the panel,
    // which are null until the lines above have run.
    refresh();
}

bool BatchIssuingView::event(QEvent *event)
{
    batch_edition::keepScreenSize(this, event);
    return QWidget::event(event);
}

void BatchIssuingView::fetchDocumentConfig(const QString &key)
{
    m_documentKey = key;
    QPointer<BatchIssuingView> self(this);
    DocumentService::get(key).then(this, [self](const ZavoResponseDTO<Document> &reply) {
        if (!self)
            return;
        try {
            const auto document = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (document)
                self->m_options->setDocument(document);
            else
                self->m_options->setDocumentUnread();
        } catch (const std::exception &error) {
            qDebug().noquote() << QStringLiteral("Error fetching document config: ")
                                      + QString::fromUtf8(error.what());
        }
    });
}

QFuture<IssuingRunResult> BatchIssuingView::startRun(const IssuingRunMember &member,
                                                     const QList<IssuingDocument> &documents)
{
    QPointer<BatchIssuingView> self(this);
    // Taken before start(), which moves the state to running at once; afterwards an accepted call
    // and a refused one would look alike.
    const bool wasIdle = m_run->state() == DocumentIssuingRun::State::idle;
    QFuture<IssuingRunResult> result = m_run->start(this, member, documents, m_options->options());
    // A refused call gets no follow-up, otherwise a second press would reload the list and emit
    // runFinished while the first run is still working.
    if (!wasIdle)
        return result;
    return result.then(this, [self](const IssuingRunResult &outcome) {
        if (self) {
            // This also runs when the user declines or a first check stops the run. reset() comes
            // before the signal so that listeners find the run idle and can start another.
            self->reloadList();
            self->m_run->reset();
            self->refresh();
            emit self->runFinished();
        }
        return outcome;
    });
}

} // namespace zavo

#include "moc_batch_issuing_view.cpp"
