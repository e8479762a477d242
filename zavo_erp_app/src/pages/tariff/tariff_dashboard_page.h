#pragma once

// The entry page of the tariff area: two cards of tiles that open the base
// tariff list, the tariff list, the mass edition dialog and the conditional
// price list. It reads nothing from the server.
#include <QList>
#include <QWidget>

#include <functional>

namespace zavo {

class OverviewTileWidget;

class TariffDashboardPage : public QWidget
{
    Q_OBJECT
public:
    // Without an opener, the mass edition tile opens TariffEditionView.
    using EditionOpener = std::function<void(QWidget *context)>;
    explicit TariffDashboardPage(EditionOpener openEdition = {}, QWidget *parent = nullptr);

    const QList<OverviewTileWidget *> &tiles() const { return m_tiles; }

    // The mass edition dialog, closed by its own buttons.
    static void showTariffEditionView(QWidget *context);

private:
    void push(const QString &location);

    EditionOpener m_openEdition;
    QList<OverviewTileWidget *> m_tiles;
};

} // namespace zavo
