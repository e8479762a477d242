#pragma once

// What the seafood and meat traceability forms share: a copy of the lot's
// attributes of one model, one value-list selector per answered attribute
// (the chosen item's id is the attribute's `valueInt`), the line's summary,
// the "Ok" button and the Enter/Escape walk between them. "Ok" validates
// and closes the dialog with the whole edited list; a dismissed dialog
// leaves the lot's attributes as they were.
#include "helpers/arrival_function_helper.h"
#include "helpers/type_ahead.h"
#include "models/stock/lot.h"
#include "models/value_list/e_type_list.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextFormSelector;

class ArrivalModuleForm : public QWidget
{
    Q_OBJECT
public:
    const QList<LotAttribute> &attributes() const { return m_attributes; }
    // The selector of an attribute code; null when the lot lacks the attribute.
    ZavoTextFormSelector *selector(const QString &code) const;
    ZavoElevatedButton *okButton() const { return m_ok; }
    // Whether the lot holds an attribute of one of the form's fields: a form
    // with none would show an empty card.
    bool hasFieldToFill() const;
    bool isLoaded() const { return m_loaded; }
    // Validates; when every field is valid, closes the dialog with the list.
    // Asked while a field still reads its list or its item (it shows no value
    // yet), it is done once they have all answered, the keys typed meanwhile
    // held for what has the focus then.
    bool confirm();
    bool isReading() const;

signals:
    void loaded();

protected:
    ArrivalModuleForm(const QString &modelCode,
                      const QList<LotAttribute> &attributes,
                      const ArrivalTraceabilityLine &summary,
                      QWidget *parent);

    // One selector, in the order of the walk; hidden when the lot has no
    // attribute of that code. Returns the field's index.
    int addField(const QString &code, ETypeList listType, bool requiresParent = false);
    // In place of the fields, while what they depend on could not be read:
    // the message and "Réessayer", which calls `readAgain`.
    void showUnread(const QString &message, std::function<void()> readAgain);
    // Lays the summary, the card and the button out; call once the fields are added.
    void finishLayout();
    // Shows the fields (after `prepare`) and focuses the first one.
    void showLoaded();

    virtual bool isRequired(int field) const = 0;
    virtual bool isFieldEnabled(int field) const { return true; }
    // The chosen item (none when cleared) is another than the one held.
    virtual void chosen(int field, const std::optional<ValueItem> &item) = 0;
    virtual int nextField(int field) const { return field + 1; }     // fieldCount(): the button
    virtual int previousField(int field) const { return field - 1; } // -1: nothing

    int fieldCount() const { return int(m_fields.size()); }
    std::optional<qint64> valueOf(int field) const;
    void setValue(int field, std::optional<qint64> id, const QString &idText);
    QString idTextOf(int field) const;
    // Applies enabling and the parents of dependent lists after a change.
    void refresh();
    void setParentOf(int field, std::optional<qint64> parentId);
    void focusField(int field);

private:
    struct Field
    {
        QString code;
        int attribute = -1; // index in m_attributes, -1 when missing
        QLineEdit *idText = nullptr;
        ZavoTextFormSelector *selector = nullptr;
    };

    bool eventFilter(QObject *watched, QEvent *event) override;
    void onChosen(int field, const std::optional<ValueItem> &item);
    void onFieldAnswered();

    QString m_modelCode;
    QList<LotAttribute> m_attributes;
    ArrivalTraceabilityLine m_summary;
    QList<Field> m_fields;
    QWidget *m_fieldsBox = nullptr;
    QVBoxLayout *m_fieldsLayout = nullptr;
    QStackedLayout *m_stack = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
    bool m_loaded = false;
    bool m_confirmAsked = false; // "Ok" waits for the fields
    TypeAhead::Hold m_keysBehindOk;
};

} // namespace zavo
