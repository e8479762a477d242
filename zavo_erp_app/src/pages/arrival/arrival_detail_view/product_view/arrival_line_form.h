#pragma once

// The current-line form of the arrival lines tab: identification, lot and
// supplier fields on the left; quantities, tare, prices, total and the three
// line buttons on the right. It shows the texts of the view's line entry and
// reports what the user does; Enter and Escape move through the fields, the
// use-by date included when it shows (each field submits its text when it
// loses the focus).
#include <QMap>
#include <QString>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace zavo {

class ArrivalLineEntry;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoTextFormSelector;
class ZavoNumberForm;
class ZavoTextForm;
class ZavoWarehouseSelector;
struct Warehouse;

// What decides the face of the form, recomputed by the view on every change.
struct ArrivalLineFormFacts
{
    bool hasLine = false;
    bool isNew = false; // the line has no id yet
    bool isEditing = false;
    bool isComment = false;
    bool selectionMode = false;
    bool locked = false; // invoiced or validated
    bool tareMode = false;
    bool splitable = true;
    bool warehouseFocusable = false; // not a quote and several warehouses
    QString mainQuantityKey;         // "box", "unit", "weight" or "" for none
    QString buyUnitKey;              // the quantity field of the buy unit

    bool operator==(const ArrivalLineFormFacts &) const = default;
};

class ArrivalLineForm : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalLineForm(QWidget *parent = nullptr);

    // Redraws texts, formatters and enabling.
    void refresh(const ArrivalLineEntry &entry, const ArrivalLineFormFacts &facts);

    // Moves the focus to a field ("code", "label1", "addButton", a quantity...);
    // false when that field cannot take it now.
    bool focusKey(const QString &key);
    // The key of the field holding the focus, "" when none does.
    QString focusedKey() const;
    // Reads the use-by date typed so far when the cursor is in its field.
    void commitFocusedDate();
    // Runs the validators of the enabled fields; true when they pass.
    bool validate();

    ZavoTextForm *textField(const QString &key) const { return m_fields.value(key); }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoWarehouseSelector *warehouseSelector() const { return m_warehouse; }
    ZavoTextFormSelector *originSelector() const { return m_origin; }
    ZavoDateFormField *durationField() const { return m_duration; }
    ZavoElevatedButton *additionalInfoButton() const { return m_additionalInfo; }
    ZavoElevatedButton *lotInfoButton() const { return m_lotInfo; }
    ZavoElevatedButton *stockDetailButton() const { return m_stockDetail; }

signals:
    void fieldSubmitted(const QString &key, const QString &text);
    void codeEdited(const QString &text);
    void codeEntered(const QString &text);
    void codeLeft(const QString &text);
    void codeEscaped();
    void productSelectionAsked();
    void resetAsked(); // Escape from the designation
    void warehouseChosen(const Warehouse &warehouse);
    // The origin picked in its value list; id 0 when it was cleared.
    void originChosen(qint64 id, const QString &code, const QString &name);
    // The use-by date typed or picked; none when the field was emptied.
    void durationChosen(const std::optional<QDateTime> &date);
    void additionalInfoAsked();
    void lotInfoAsked();
    void stockDetailAsked();
    void saveClicked();
    void cancelClicked();
    void deleteClicked();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZavoTextForm *addText(const QString &key, int maxLength = 0);
    ZavoNumberForm *addNumber(const QString &key);
    QWidget *buildLeft();
    QWidget *buildRight();
    ZavoElevatedButton *addSideButton(const QString &name);
    void refreshOrigin(const ArrivalLineEntry &entry, bool enabled);
    void refreshDuration(const ArrivalLineEntry &entry, bool editing);
    void retranslate();
    void onEnter(const QString &key);
    void onEscape(const QString &key);
    QString afterQuantity() const;

    QMap<QString, ZavoTextForm *> m_fields;
    ZavoTextForm *m_code = nullptr;
    ZavoWarehouseSelector *m_warehouse = nullptr;
    ZavoTextFormSelector *m_origin = nullptr;
    QLineEdit *m_originId = nullptr; // the origin selector's id controller
    ZavoDateFormField *m_duration = nullptr;
    std::optional<qint64> m_durationLineId; // the line the date field shows
    ZavoElevatedButton *m_additionalInfo = nullptr;
    ZavoElevatedButton *m_lotInfo = nullptr;
    ZavoElevatedButton *m_stockDetail = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    QWidget *m_tareRow = nullptr;
    ArrivalLineFormFacts m_facts;
};

} // namespace zavo
