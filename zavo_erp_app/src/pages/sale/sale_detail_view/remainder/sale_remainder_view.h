#pragma once

// The dialog in which the user creates, changes or deletes the remainder
// (back-order) of one sale line: partial or total, its type with the date it
// gives, its reason and the quantities left to deliver. A partial remainder
// comes back as the dialog's result; a total one, and its removal, go through
// the actions the opener hands in.
#include "pages/sale/sale_detail_view/remainder/sale_remainder_form.h"

#include <QFuture>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;

namespace zavo {

class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoTextForm;

class SaleRemainderView : public QWidget
{
    Q_OBJECT
public:
    explicit SaleRemainderView(SaleRemainderViewInputs inputs, QWidget *parent = nullptr);
    ~SaleRemainderView() override;

    // Opens the dialog under `title`; the result is a partial remainder or
    // its deletion, none otherwise.
    static QFuture<std::optional<SaleRemainder>> show(QWidget *context,
                                                      const QString &title,
                                                      SaleRemainderViewInputs inputs);

    // Reads the remainder types and reasons, then fills the form.
    QFuture<void> load();

    const SaleRemainderForm &form() const { return m_form; }
    bool isLoading() const { return m_form.isLoading(); }

    // The controls, for the tests.
    ZavoElevatedButton *partialButton() const { return m_partialButton; }
    ZavoElevatedButton *totalButton() const { return m_totalButton; }
    ZavoDropdownButton *typeList() const { return m_typeList; }
    ZavoDropdownButton *motifList() const { return m_motifList; }
    ZavoNumberForm *boxInput() const { return m_box; }
    ZavoNumberForm *unitInput() const { return m_unit; }
    ZavoNumberForm *weightInput() const { return m_weight; }
    ZavoNumberForm *tareInput() const { return m_tare; }
    ZavoTextForm *daysField() const { return m_days; }
    ZavoTextForm *dateField() const { return m_date; }
    QLabel *totalNote() const { return m_totalNote; }
    QLabel *typeLabel() const { return m_typeLabel; }
    QLabel *typeErrorLabel() const { return m_typeError; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    // Shown in place of the form while the types or reasons cannot be read.
    QWidget *unreadPanel() const { return m_unread; }
    ZavoElevatedButton *retryButton() const { return m_retry; }

    // The action buttons' work.
    QFuture<void> confirmSave();
    QFuture<void> confirmDelete();

private:
    void build();
    QWidget *buildUnread();
    void showForm();
    void applyForm();
    void applyQuantities();
    void onTypeChosen(const QVariant &value);
    void closeWith(std::optional<SaleRemainder> result);

    SaleRemainderForm m_form;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_content = nullptr;
    ZavoElevatedButton *m_partialButton = nullptr;
    ZavoElevatedButton *m_totalButton = nullptr;
    QLabel *m_totalNote = nullptr;
    QLabel *m_typeLabel = nullptr;
    QLabel *m_typeError = nullptr;
    ZavoDropdownButton *m_typeList = nullptr;
    ZavoTextForm *m_days = nullptr;
    ZavoTextForm *m_date = nullptr;
    ZavoDropdownButton *m_motifList = nullptr;
    QWidget *m_tareSlot = nullptr;
    ZavoNumberForm *m_tare = nullptr;
    ZavoNumberForm *m_box = nullptr;
    ZavoNumberForm *m_unit = nullptr;
    ZavoNumberForm *m_weight = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    QWidget *m_unread = nullptr;
    ZavoElevatedButton *m_retry = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::SaleRemainder)
