#pragma once

// The frame the sales and purchases homes share: a row of titled columns of
// shortcut tiles, each column ending with a counter card, read once from the
// server after the page is first shown. A tile the user has no right to run
// is left out.
#include "models/sale/sale_enums.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>

class QLabel;

namespace zavo {

class OverviewCardWidget;
class OverviewTileWidget;
class ZavoShadowContainer;

struct ModuleHomeTile
{
    const char *english;
    const char *french;
    std::function<void()> action; // none: drawn greyed, does nothing
    bool shown = true;
};

struct ModuleHomeCard
{
    const char *english;
    const char *french;
    bool currency = false; // an amount with the locale's currency symbol
    // The label of the second figure.
    const char *periodEnglish = "this month";
    const char *periodFrench = "ce mois";
};

struct ModuleHomeColumn
{
    const char *english;
    const char *french;
    QList<ModuleHomeTile> tiles;
    std::optional<ModuleHomeCard> card;
    bool comingSoon = false; // no tiles: "Coming soon..." in the middle
};

class ModuleHomePage : public QWidget
{
    Q_OBJECT
public:
    const QList<OverviewCardWidget *> &cards() const { return m_cards; }
    // The tile of that English title; null when none, or when it is left out.
    OverviewTileWidget *tile(const QString &englishTitle) const;
    QStringList shownTileTitles() const;

signals:
    void figuresShown();

protected:
    explicit ModuleHomePage(const QString &objectName, QWidget *parent = nullptr);

    void addColumn(const ModuleHomeColumn &column);
    // A tile's action that opens `location`, with `extra` when given; none
    // (the tile greyed) for a profile that does not read the page.
    std::function<void()> route(const QString &location, std::any extra = {});
    // The first tiles of the "Commandes" column: the document list (opened
    // with the user's saved filters, read when it opens), a new order, a new
    // `confirmed` document ("New sale", "New arrival"...), a new credit note
    // and a new quote.
    struct DocumentTiles
    {
        QString listLocation;
        std::function<std::any()> listFilters;
        const char *confirmedEnglish;
        const char *confirmedFrench;
        std::function<void(OrderStatusEnum)> create;
        std::function<void()> newCreditNote;
    };
    QList<ModuleHomeTile> documentTiles(DocumentTiles tiles);
    // Runs after the page is first drawn, and again each time it shows after
    // another page of the window covered it.
    virtual void load() = 0;
    // The first read of the figures failed: the cards say so rather than 0.
    void showFiguresUnread();
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    bool m_loadStarted = false;
    QList<OverviewTileWidget *> m_tiles;
    QList<ModuleHomeTile> m_tileSpecs;
    QList<OverviewCardWidget *> m_cards;
    QList<ModuleHomeCard> m_cardSpecs;
    QList<std::pair<ZavoShadowContainer *, int>> m_columns;
    QList<ModuleHomeColumn> m_columnSpecs;
    QList<QLabel *> m_comingSoon;
};

} // namespace zavo
