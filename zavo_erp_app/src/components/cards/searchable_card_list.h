#pragma once

// A framed section of cards under a search field: the contact persons or
// addresses of a sheet. The owner makes the cards for the current search and
// hands them over; the list lays them out four to a row, or shows its empty
// text when there is none. The "+" button in the section's header asks for a
// new element.
//
// Object names start with the prefix given ("contact": "contactSearch",
// "contactAdd", "contactEmpty", "contactCard0"...), which tests and walks use.
#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QToolButton;

namespace zavo {

class ZavoShadowContainer;
class ZavoTextForm;

class SearchableCardList : public QWidget
{
    Q_OBJECT
public:
    SearchableCardList(const QString &namePrefix,
                       const QString &title,
                       const QString &emptyText,
                       const QString &addToolTip,
                       QWidget *parent = nullptr);

    QString search() const { return m_search; }
    void setSearch(const QString &text);
    // Replaces the shown cards; the list owns them afterwards and names them.
    void setCards(const QList<QWidget *> &cards);
    // The parent for cards about to be handed over.
    QWidget *cardsHolder() const { return m_cards; }

    ZavoTextForm *searchField() const { return m_searchField; }
    QToolButton *addButton() const { return m_add; }
    QLabel *emptyLabel() const { return m_empty; }

signals:
    void searchChanged(const QString &text);
    void addRequested();

private:
    QString m_prefix;
    QString m_search;
    ZavoTextForm *m_searchField = nullptr;
    QWidget *m_cards = nullptr;
    QGridLayout *m_grid = nullptr;
    QLabel *m_empty = nullptr;
    QToolButton *m_add = nullptr;
    ZavoShadowContainer *m_frame = nullptr;
};

} // namespace zavo
