#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace zavo {

class ChipFlowLayout;
class ZavoChip;

// One recipients box of the compose dialog: a chip per committed address, in
// entry order and without duplicates, followed by an inline input. Enter or
// leaving the input commits its text when the check passes; a text that stays
// in the input (refused, duplicate or unfinished) draws the box in its error
// state. Backspace in the empty input removes the last chip.
class MailRecipientsField : public QWidget
{
    Q_OBJECT
public:
    // Judges a typed address; false leaves it in the input (the check shows why).
    using AddressCheck = std::function<bool(const QString &address)>;

    static constexpr QRgb kPlaceholderChipColour = 0xFFEAB308;
    static constexpr QRgb kAddressChipColour = 0xFF60A5FA;

    MailRecipientsField(const QString &label, AddressCheck check, QWidget *parent = nullptr);

    QStringList addresses() const { return m_addresses; }
    void setAddresses(const QStringList &addresses);
    void setLabel(const QString &label);

    QLineEdit *input() const { return m_input; }
    bool hasPendingText() const;
    bool isInErrorState() const { return hasPendingText(); }
    // Whether leaving the input commits its text (on by default); off, only
    // Enter makes a chip.
    void setCommitOnFocusOut(bool commit) { m_commitOnFocusOut = commit; }
    QList<ZavoChip *> chips() const { return m_chips; }

signals:
    void addressesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Returns whether the text passed the check.
    bool commit();
    void removeAddress(const QString &address);
    void rebuildChips();
    void updateLook();

    AddressCheck m_check;
    QString m_label;
    QStringList m_addresses;
    QList<ZavoChip *> m_chips;
    QLabel *m_caption;
    QWidget *m_chipArea;
    ChipFlowLayout *m_flow;
    QLineEdit *m_input;
    bool m_commitOnFocusOut = true;
};

} // namespace zavo
