/*
 * Joins an editor's line list and the summary band in one card, and keeps the figures of the
 * latest read. A derived class passes its Domain to the constructor, then calls assemble, which
 * must come before the first reloadSynthesis. A reload runs the lines first, then the domain's
 * read, and hands the result to the band. Clicks on the band's information buttons come back here
 * and go on to the domain's dialogs.
 */
#include "pages/document_editor/synthesis/document_synthesis_view.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/document_editor/synthesis/document_synthesis_summary.h"
#include "theme/components/zavo_shadow_container.h"

#include <QVBoxLayout>

namespace zavo {

// The parameter is already moved from when m_summary is made, so its texts come from m_domain,
// which is declared, and so initialised, before it. The band has no parent until assemble puts it
// in the layout.
DocumentSynthesisView::DocumentSynthesisView(Domain domain, QWidget *parent)
    : QWidget(parent)
    , m_domain(std::move(domain))
    , m_summary(new DocumentSynthesisSummary(m_domain.prefix,
                                             m_domain.discountEnglish,
                                             m_domain.discountFrench))
{
    connect(m_summary,
            &DocumentSynthesisSummary::feesInfoClicked,
            this,
            &DocumentSynthesisView::showCostsDetailsDialog);
    connect(m_summary,
            &DocumentSynthesisSummary::taxesInfoClicked,
            this,
            &DocumentSynthesisView::showTaxesDetailsDialog);
}

DocumentSynthesisView::~DocumentSynthesisView() = default;

void DocumentSynthesisView::assemble(QWidget *lineList,
                                     std::function<QFuture<void>()> reloadLines,
                                     int listStretch,
                                     int summaryStretch)
{
    m_reloadLines = std::move(reloadLines);
    auto *card = new ZavoShadowContainer(this);
    card->setObjectName(m_domain.prefix + QStringLiteral("SynthesisCard"));
    card->setTitle(tx("Summary", "Synthèse"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(lineList, listStretch);
    column->addWidget(m_summary, summaryStretch);
    card->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

QFuture<void> DocumentSynthesisView::reloadSynthesis()
{
    // Numbers this reload. If a second call starts before the first has its figures, the counter
    // is 2 and the answer carrying 1 is dropped, in whichever order the two arrive.
    const int generation = ++m_readGeneration;
    // The inner read makes this a future of a future; unwrap flattens it, so the caller's future
    // finishes after the figures are handled, not when their read merely starts.
    return m_reloadLines()
        .then(this,
              [this, generation] {
                  return m_domain.readSynthesis()
                      .then(this,
                            [this, generation](const ZavoResponseDTO<DocumentSynthesis> &envelope) {
                                // The answer of the latest read wins.
                                if (generation != m_readGeneration)
                                    return;
                                m_synthesis
                                    = ApiHelpers::readResponse(envelope, this, false, true).result();
                                // After a failed read m_synthesis is empty: the band shows its
                                // loader, earlier figures are gone and synthesisShown is not
                                // emitted.
                                m_summary->setSynthesis(m_synthesis);
                                if (m_synthesis)
                                    emit synthesisShown();
                            });
              })
        .unwrap();
}

QString DocumentSynthesisView::figureText(const QString &englishTitle) const
{
    return m_summary->figureText(englishTitle);
}

QList<QStringList> DocumentSynthesisView::vatRows() const
{
    return m_summary->vatRows();
}

void DocumentSynthesisView::showCostsDetailsDialog()
{
    m_domain.showCosts(this);
}

void DocumentSynthesisView::showTaxesDetailsDialog()
{
    m_domain.showTaxes(this);
}

} // namespace zavo

#include "moc_document_synthesis_view.cpp"
