#pragma once
// The summary band of a sale's or purchase's summary tab: a loader until the
// server's figures are known, then four columns: quantity tiles, the VAT
// breakdown (by appliance label), the totals with the fee and tax
// information buttons, and the amount tiles. Every figure is shown as the
// server sent it.
#include "models/trade_document/document_synthesis.h"

#include <QList>
#include <QStackedWidget>
#include <QStringList>

#include <optional>

class QGridLayout;
class QLabel;
class QToolButton;

namespace zavo {

class DocumentSynthesisSummary : public QStackedWidget
{
    Q_OBJECT
public:
    // Object names start with `prefix` ("sale", "arrival"); the discount
    // total is labelled with the given texts.
    DocumentSynthesisSummary(const QString &prefix,
                             const char *discountEnglish,
                             const char *discountFrench,
                             QWidget *parent = nullptr);

    // None shows the loader.
    void setSynthesis(const std::optional<DocumentSynthesis> &synthesis);
    // The shown text of a figure by its English title ("Lines", "Total VAT"...).
    QString figureText(const QString &englishTitle) const;
    // The VAT rows as shown: appliance, rate, base, amount.
    QList<QStringList> vatRows() const;
    QToolButton *feesInfoButton() const { return m_feesInfo; }
    QToolButton *taxesInfoButton() const { return m_taxesInfo; }

signals:
    void feesInfoClicked();
    void taxesInfoClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *addFigure(QGridLayout *grid, int row, int column, const char *english, const char *french, int columnSpan = 1);
    void showFigures(const DocumentSynthesis &synthesis);

    QString m_prefix;
    const char *m_discountEnglish;
    QGridLayout *m_vatGrid = nullptr;
    QToolButton *m_feesInfo = nullptr;
    QToolButton *m_taxesInfo = nullptr;
    struct Figure
    {
        const char *english;
        const char *french;
        QLabel *title;
        QLabel *value;
    };
    QList<Figure> m_figures;
    std::optional<DocumentSynthesis> m_synthesis;
};

} // namespace zavo
