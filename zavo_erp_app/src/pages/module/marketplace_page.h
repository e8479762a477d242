#pragma once

// The catalogue of the optional modules: one card per module with its
// installed state, filtered by category; installation and removal through the
// cards, each module's settings in a dialog, and the history of the changes.
#include "models/module/all_modules.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QGridLayout;
class QStackedWidget;

namespace zavo {

class AppContext;
class ModuleCard;
class ZavoElevatedButton;

class MarketplacePage : public QWidget
{
    Q_OBJECT
public:
    explicit MarketplacePage(AppContext &context, QWidget *parent = nullptr);

    // "ALL", "PRODUCT", "SALE", "ACCOUNTING".
    static const QStringList &categories();
    QString selectedCategory() const { return m_category; }
    void selectCategory(const QString &category);

    bool isLoaded() const { return m_loaded; }
    // The catalogue as last read; none when the last load failed.
    const std::optional<AllModules> &modules() const { return m_modules; }
    // The cards the filter shows, in catalogue order.
    const QList<ModuleCard *> &cards() const { return m_cards; }
    ModuleCard *card(const QString &code) const;
    QWidget *errorCard() const { return m_errorCard; }
    ZavoElevatedButton *historyButton() const { return m_history; }

    // Reads the catalogue again. From the second load of a visit on, the
    // answer goes to the module provider too; with `followWhenLeft` (after a
    // change) it does even when the page has been left before the answer
    // came, and a failed read leaves the provider's modules marked unread.
    QFuture<void> reload(bool followWhenLeft = false);
    // Opens the settings dialog of a module, then reloads.
    QFuture<void> openSettings(const QString &code);
    void showHistory();

private:
    void firstLoad();
    void rebuildCards();
    QFuture<void> afterChange(const QString &code);

    AppContext &m_context;
    bool m_loaded = false;
    QString m_category = QStringLiteral("ALL");
    std::optional<AllModules> m_modules;
    QList<ModuleCard *> m_cards;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QWidget *m_errorCard = nullptr;
    QButtonGroup *m_filter = nullptr;
    ZavoElevatedButton *m_history = nullptr;
};

// What the marketplace does after a module was installed or removed, also
// when the page is gone: the provider reads the catalogue again, and for the
// supply-input module the sales line-entry layout is read again.
void followModulesAfterChange(AppContext &context, const QString &code);

} // namespace zavo
