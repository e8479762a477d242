#pragma once

// The content of the sign-in page's "Settings" dialog: the folders this
// computer knows in the current environment, each with its delete button, and
// the add button. Changes stay on this computer; nothing goes to a server.
#include "models/core/folder.h"

#include <QFuture>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zavo {

class LoginSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit LoginSettingsView(QWidget *parent = nullptr);

    QToolButton *addButton() const { return m_add; }
    // The folder cards, in list order.
    QList<QWidget *> folderCards() const;

    // Asks, then removes every folder with the same identifier and address;
    // the first remaining folder becomes the selected one. Finishes once the
    // list shows the outcome.
    QFuture<void> deleteConfig(const Folder &folder);
    QFuture<void> onAddPressed();

    // Draws the list again from the session's folders.
    void reload();

    // "DEMO - Démo Société": identifier and name, decoded from the stored form.
    static QString shownName(const Folder &folder);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QWidget *folderCard(const Folder &folder);

    QLabel *m_title;
    QToolButton *m_add;
    QWidget *m_list;
    QVBoxLayout *m_listColumn;
};

} // namespace zavo
