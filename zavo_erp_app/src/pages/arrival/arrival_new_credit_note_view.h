#pragma once
// The dialog content that creates a blank supplier credit note: supplier,
// kind (price or return), reason and date; the created credit note is handed
// back so the opener can open it.
#include "models/arrival/arrival_header.h"
#include "models/arrival/arrival_requests.h"
#include "models/value_list/value_item.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <optional>

class QRadioButton;
class QStackedWidget;

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoSupplierSelector;
class ZavoTextFormSelector;

class ArrivalNewCreditNoteView : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalNewCreditNoteView(QWidget *parent = nullptr);

    // Under "New credit note"; the created credit note, or none.
    static QFuture<std::optional<ArrivalHeader>> show(QWidget *context);

    bool isSending() const { return m_sending; }
    // A supplier, a reason and a date are needed.
    bool canConfirm() const;
    ArrivalCreditNoteCreate body() const;

    void setSupplierId(std::optional<qint64> id);
    void setReturnKind(bool isReturn);
    void setReason(const std::optional<ValueItem> &reason);
    void setDate(const std::optional<QDateTime> &date);

    ZavoSupplierSelector *supplierSelector() const { return m_supplier; }
    QRadioButton *priceButton() const { return m_price; }
    QRadioButton *returnButton() const { return m_return; }
    ZavoTextFormSelector *reasonField() const { return m_reason; }
    ZavoDateFormField *dateField() const { return m_date; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }

    void onConfirm();

private:
    void refresh();

    std::optional<qint64> m_supplierId;
    bool m_isReturn = false;
    std::optional<ValueItem> m_reasonItem;
    std::optional<QDateTime> m_creditDate;
    bool m_sending = false;

    QStackedWidget *m_pages = nullptr; // form, loader
    ZavoSupplierSelector *m_supplier = nullptr;
    QRadioButton *m_price = nullptr;
    QRadioButton *m_return = nullptr;
    ZavoTextFormSelector *m_reason = nullptr;
    ZavoDateFormField *m_date = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
