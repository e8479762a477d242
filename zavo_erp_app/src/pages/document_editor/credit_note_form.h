#pragma once

// What the sale and arrival new-credit-note dialogs share: the kind (on price or
// on return), the reason and the date of the credit note, and the dialog's
// "Annuler" / "Valider" buttons, with the object names the dialogs answer to.
#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QDateTime>
#include <QFuture>
#include <QList>

#include <functional>
#include <optional>

class QObject;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace zavo {

struct CustomDialogOptions;
class ZavoDateFormField;
class ZavoDialogModalHeader;
class ZavoElevatedButton;
class ZavoTextFormSelector;

namespace credit_note_form {

struct KindReasonDate
{
    QRadioButton *price = nullptr;
    QRadioButton *returned = nullptr;
    ZavoTextFormSelector *reason = nullptr;
    ZavoDateFormField *date = nullptr;
};

struct Reactions
{
    std::function<void(bool onReturn)> kindChanged;
    std::function<void(const std::optional<ValueItem> &)> reasonChosen; // only with an item
    std::function<void(const std::optional<QDateTime> &)> dateCommitted;
};

// Adds the kind radios (on price checked), the reason and the date to `form`;
// `receiver` is the context of the reactions.
KindReasonDate addKindReasonDate(QWidget *content, QVBoxLayout *form, QObject *receiver, Reactions reactions);

// The dialogs' surface: white, the dark theme keeping its own so texts stay readable.
// The dialog's look; `view` opens with its first field focused, so that what
// is typed at once goes there.
CustomDialogOptions dialogOptions(QWidget *view);
// The header of a blank credit note's dialog, "Nouvel avoir".
ZavoDialogModalHeader *newCreditNoteHeader();
// "Faire un avoir" around `view` (the form of a credit note made from a
// document); it closes without result.
QFuture<void> showFromDocument(QWidget *context, QWidget *view);

// After a creation from a document: says which credit note was made and
// closes the form; false, the form left open, when none was (the refusal has
// been shown).
bool closeAfterCreation(QWidget *view, const std::optional<QString> &creditNoteNumber);

struct Buttons
{
    ZavoElevatedButton *cancel = nullptr;
    ZavoElevatedButton *confirm = nullptr;
};

// Closes the form with the two buttons at the bottom right.
Buttons addButtons(QWidget *content,
                   QVBoxLayout *form,
                   QObject *receiver,
                   std::function<void()> cancel,
                   std::function<void()> confirm);

// What a new-credit-note dialog holds of the shared fields: the chosen kind,
// reason and date with their setters (each refreshes the dialog), the
// fields and the two buttons. The dialog builds them with addFields() and
// addButtons() and says in refresh() whether it can be confirmed.
class Fields
{
public:
    void setReturnKind(bool isReturn);
    void setReason(const std::optional<ValueItem> &reason);
    void setDate(const std::optional<QDateTime> &date);
    // "RETURN" or "PRICE".
    QString creditNoteType() const;

    QRadioButton *priceButton() const { return m_price; }
    QRadioButton *returnButton() const { return m_return; }
    ZavoTextFormSelector *reasonField() const { return m_reason; }
    ZavoDateFormField *dateField() const { return m_date; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }

protected:
    virtual ~Fields() = default;
    virtual void refresh() = 0;

    // The kind radios, the reason and the date, added to `form`.
    void addFields(QWidget *content, QVBoxLayout *form, QObject *receiver);
    void addFormButtons(QWidget *content,
                        QVBoxLayout *form,
                        QObject *receiver,
                        std::function<void()> cancel,
                        std::function<void()> confirm);
    // The reason's id, 0 without one; the date, an empty one without one.
    qint64 reasonId() const;
    ZavoDateTime creditDate() const;

    // The request making a credit note from the document `sourceId`: every
    // line, or the `lines` chosen.
    template<class Body>
    Body fromDocumentRequest(qint64 sourceId, std::optional<QList<qint64>> lines) const
    {
        Body body;
        body.headerId = sourceId;
        body.creditNoteType = creditNoteType();
        body.creditNoteReason = reasonId();
        body.creditNoteDate = creditDate();
        body.detailIds = std::move(lines);
        return body;
    }
    // The request making a blank credit note for the partner `partnerId`,
    // written into the body's `Partner` member.
    template<auto Partner, class Body>
    Body blankRequest(std::optional<qint64> partnerId) const
    {
        Body body;
        body.*Partner = partnerId.value_or(0);
        body.deliveryDate = creditDate();
        body.creditNoteType = creditNoteType();
        body.creditNoteReasonId = reasonId();
        body.state = QStringLiteral("O");
        return body;
    }

    bool m_isReturn = false;
    std::optional<ValueItem> m_reasonItem;
    std::optional<QDateTime> m_creditDate;

    QRadioButton *m_price = nullptr;
    QRadioButton *m_return = nullptr;
    ZavoTextFormSelector *m_reason = nullptr;
    ZavoDateFormField *m_date = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace credit_note_form

} // namespace zavo
