#pragma once

// The summary card of the sale panel: the document's code and customer in
// its title, then five figure tiles above the VAT breakdown and the totals,
// or a loader while no summary is there. Every figure comes from the server.
#include "models/sale/sale_synthesis.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QStackedWidget;

namespace zavo {

class ZavoShadowContainer;

class SalePanelSynthesisCard : public QWidget
{
    Q_OBJECT
public:
    explicit SalePanelSynthesisCard(QWidget *parent = nullptr);

    // The document's code and customer name; empty texts for none.
    void setDocument(const QString &code, const QString &customerName);
    // None shows the loader. The VAT rows are sorted by regime in the card's copy.
    void setSynthesis(std::optional<SaleSynthesis> synthesis);

    bool isLoading() const;
    const std::optional<SaleSynthesis> &synthesis() const { return m_synthesis; }
    QString title() const;
    QString customerName() const;
    // The shown value of a tile or total by its English label ("Lines", "Total VAT"...).
    QString figureText(const QString &englishLabel) const;
    // The VAT rows as shown: regime, rate, base, amount.
    QList<QStringList> vatRows() const { return m_vatRows; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildTiles();
    QWidget *buildVatCard();
    QWidget *buildTotalsCard();
    void showVatRows();
    void showFigures();
    void restyle();
    void retranslate();

    struct Figure
    {
        const char *english;
        const char *french;
        QLabel *title = nullptr;
        QLabel *value = nullptr;
    };

    ZavoShadowContainer *m_card = nullptr;
    QLabel *m_customer = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<QWidget *> m_tiles;
    QWidget *m_vatCard = nullptr;
    QLabel *m_vatTitle = nullptr;
    QList<QLabel *> m_vatHeads;
    QGridLayout *m_vatGrid = nullptr;
    QWidget *m_totalsCard = nullptr;
    QLabel *m_totalLine = nullptr;
    QList<Figure> m_figures;
    QString m_code;
    std::optional<SaleSynthesis> m_synthesis;
    QList<QStringList> m_vatRows;
};

} // namespace zavo
