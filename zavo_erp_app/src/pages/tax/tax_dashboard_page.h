#pragma once

// The entry page of the taxes area: tiles leading to the VAT page, the tax
// list and the three tax profile pages, and, with the alcohol module, the
// monthly excise registries and the excise declaration list. It reads
// nothing from the server.
#include <QList>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace zavo {

class OverviewTileWidget;

class TaxDashboardPage : public QWidget
{
    Q_OBJECT
public:
    // `alcoholEnabled` is asked once, one frame after the page is shown.
    explicit TaxDashboardPage(std::function<bool()> alcoholEnabled, QWidget *parent = nullptr);

    bool alcohol() const { return m_alcohol; }
    const QList<OverviewTileWidget *> &tiles() const { return m_tiles; }
    QWidget *drmColumn() const { return m_drmColumn; }
    double drmOpacity() const;

    enum class Registry { entries, exits, movements };
    static QString registryTitle(Registry registry);
    void openRegistry(Registry registry);

private:
    void readModules();
    void push(const QString &location);
    OverviewTileWidget *addTile(QWidget *column, int icon, const QString &title,
                                std::function<void()> action);

    std::function<bool()> m_alcoholEnabled;
    bool m_alcohol = false;
    QList<OverviewTileWidget *> m_tiles;
    QWidget *m_drmColumn = nullptr;
    QGraphicsOpacityEffect *m_drmFade = nullptr;
    QPropertyAnimation *m_fadeIn = nullptr;
};

} // namespace zavo
