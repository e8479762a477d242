#pragma once

// The entry row of the arrival fast entry: code, designation, lot, quantity,
// unit, unit price, discount, net price, total and the submit button, in one
// line. It shows the texts of the view's entry and reports what the user
// does; Enter moves on to the next field and Escape back to the previous one
// (each field submits its text when it loses the focus).
#include <QMap>
#include <QString>
#include <QWidget>

namespace zavo {

class ArrivalFastEntry;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoTextForm;

struct ArrivalFastRowFacts
{
    bool hasLine = false;
    bool isNew = true; // no line, or a line without id
    bool selectionMode = false;
    // Which line the row shows: a new one resets what the fields hold.
    qint64 lineId = 0;
    QString productCode;

    bool operator==(const ArrivalFastRowFacts &) const = default;
};

class ArrivalFastEntryRow : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalFastEntryRow(QWidget *parent = nullptr);

    // Redraws texts, formatters, enabling and the button's face.
    void refresh(const ArrivalFastEntry &entry, const ArrivalFastRowFacts &facts);

    // Moves the focus to a field ("code", "label1", "quantity", "unitPrice",
    // "discount", "addButton"); false when it cannot take it now.
    bool focusKey(const QString &key);
    // The key of the field holding the focus, "" when none does.
    QString focusedKey() const;

    ZavoTextForm *field(const QString &key) const { return m_fields.value(key); }
    ZavoElevatedButton *submitButton() const { return m_submit; }
    // What is typed in the code field while no line is loaded.
    QString codeInput() const;
    void clearCodeInput();

signals:
    void fieldSubmitted(const QString &key, const QString &text);
    void codeEntered(const QString &text);
    void codeLeft(const QString &text);
    void codeEscaped();
    void productSelectionAsked();
    void resetAsked(); // Escape from the designation
    // The button: clicked, or Enter on it.
    void submitClicked();
    void submitEntered();

protected:
    void changeEvent(QEvent *event) override;

private:
    ZavoTextForm *addText(const QString &key, int maxLength = 0);
    ZavoNumberForm *addNumber(const QString &key, bool editable);
    void onEnter(const QString &key);
    void onEscape(const QString &key);
    void retranslate();

    QMap<QString, ZavoTextForm *> m_fields;
    ZavoTextForm *m_code = nullptr;
    ZavoElevatedButton *m_submit = nullptr;
    ArrivalFastRowFacts m_facts;
};

} // namespace zavo
