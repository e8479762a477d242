#pragma once
// The "Summary" tab both editors show: a card with the document's lines as a
// short paged list over the figures the server computes for the document.
// Two information icons open the fee and tax details of the header the
// editor holds. The figures are read only when the editor asks
// (reloadSynthesis). Each editor gives its lines, its read and its dialogs.
#include "models/trade_document/document_synthesis.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class DocumentSynthesisSummary;

class DocumentSynthesisView : public QWidget
{
    Q_OBJECT
public:
    // What each editor gives the tab.
    struct Domain
    {
        // The discount total is labelled with the given texts.
        Domain(QString prefix, const char *discountEnglish, const char *discountFrench)
            : prefix(std::move(prefix))
            , discountEnglish(discountEnglish)
            , discountFrench(discountFrench)
        {}

        QString prefix; // of the object names: "sale", "arrival"
        const char *discountEnglish;
        const char *discountFrench;
        std::function<QFuture<ZavoResponseDTO<DocumentSynthesis>>()> readSynthesis;
        std::function<void(QWidget *context)> showCosts;
        std::function<void(QWidget *context)> showTaxes;
    };

    ~DocumentSynthesisView() override;

    // Reloads the line list, then reads the figures; a failed read shows the
    // error and leaves the loader until the next call.
    QFuture<void> reloadSynthesis();
    const std::optional<DocumentSynthesis> &synthesis() const { return m_synthesis; }
    // The shown text of a figure by its English title ("Lines", "Total VAT"...).
    QString figureText(const QString &englishTitle) const;
    // The VAT rows as shown: appliance, rate, base, amount.
    QList<QStringList> vatRows() const;
    DocumentSynthesisSummary *summary() const { return m_summary; }

    void showCostsDetailsDialog();
    void showTaxesDetailsDialog();

signals:
    void synthesisShown();

protected:
    DocumentSynthesisView(Domain domain, QWidget *parent);
    // Lays the card out: `lineList` over the figures, in the given shares of
    // the height; `reloadLines` reads the list's lines again.
    void assemble(QWidget *lineList,
                  std::function<QFuture<void>()> reloadLines,
                  int listStretch,
                  int summaryStretch);

private:
    Domain m_domain;
    std::function<QFuture<void>()> m_reloadLines;
    DocumentSynthesisSummary *m_summary = nullptr;
    std::optional<DocumentSynthesis> m_synthesis;
    int m_readGeneration = 0;
};

} // namespace zavo
