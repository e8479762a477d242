#pragma once

// The choice among several companies a registry look-up returned: their
// cards on the left, the chosen one's identity, leader and SIRET on the
// right with "Yes", which closes the dialog with it.
#include "models/government/gouv_firm.h"

#include <QList>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;

class SelectCompanyPage : public QWidget
{
    Q_OBJECT
public:
    explicit SelectCompanyPage(QList<GouvFirm> firms, QWidget *parent = nullptr);

    const std::optional<GouvFirm> &selection() const { return m_selection; }
    // The first officer whose quality begins with "Gérant", shown only when a
    // natural person; none without a selection.
    std::optional<GouvDirigeant> getDirigeant() const;
    // One card per company, in the order received.
    const QList<QWidget *> &cards() const { return m_cards; }
    ZavoElevatedButton *yesButton() const { return m_yes; }
    QWidget *selectionCard() const { return m_selectionCard; }

    // A company's card: building icon, full name in bold, address below.
    static QWidget *firmCard(const GouvFirm &firm, QWidget *parent);

    void onSelectFirm(const GouvFirm &firm);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QList<GouvFirm> m_firms;
    std::optional<GouvFirm> m_selection;
    QList<QWidget *> m_cards;
    QVBoxLayout *m_right = nullptr;
    QWidget *m_selectionCard = nullptr;
    QLabel *m_none = nullptr;
    QLabel *m_question = nullptr;
    ZavoElevatedButton *m_yes = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::GouvFirm)
