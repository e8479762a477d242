#pragma once

// One sign-in account of a customer on the order portal: identity, the sale
// segments it may order on, its default segment and active flag; a new
// account also gets its first password, sent only as its digest. Closes with
// true once the server has stored the account.
#include "models/b2b/b2b_access.h"
#include "models/value_list/value_item.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace zavo {

class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoTextForm;
class ZavoTextFormSelector;
template<class V, class D>
class ZavoMultiSelect;

class B2bAccountPage : public QWidget
{
    Q_OBJECT
public:
    B2bAccountPage(std::optional<B2bAccount> account, qint64 customerId, QWidget *parent = nullptr);
    ~B2bAccountPage() override;

    bool isCreation() const { return !m_account.has_value(); }
    bool isSaving() const { return m_saving; }
    bool segmentsLoading() const { return m_segmentsLoading; }
    ZavoTextForm *passwordField() const { return m_password; }
    QList<qint64> selectedSegmentIds() const { return m_selectedSegmentIds; }
    std::optional<qint64> defaultSegmentId() const { return m_defaultSegmentId; }
    // What the user does by ticking segments in the list.
    void chooseSegments(const QList<qint64> &ids);
    void save();

private:
    void loadSegments();
    void showSegments();
    void setSaving(bool saving);
    template<class Body>
    void takeForm(Body &body) const;
    void sendCreation();
    void sendUpdate();
    void finishSaveOf(QFuture<ZavoResponseDTO<B2bAccount>> call);
    void finishSave(bool stored);
    QWidget *buildButtons();

    std::optional<B2bAccount> m_account;
    qint64 m_customerId = 0;
    QList<ValueItem> m_segments;
    QList<qint64> m_selectedSegmentIds;
    std::optional<qint64> m_defaultSegmentId;
    bool m_active = true;
    bool m_saving = false;
    bool m_segmentsLoading = true;
    ZavoTextForm *m_email = nullptr;
    ZavoTextForm *m_password = nullptr;
    ZavoTextForm *m_firstname = nullptr;
    ZavoTextForm *m_lastname = nullptr;
    ZavoTextForm *m_phone = nullptr;
    QLineEdit *m_defaultSegmentIdText = nullptr;
    ZavoTextFormSelector *m_defaultSegment = nullptr;
    QWidget *m_segmentsSlot = nullptr;
    ZavoMultiSelect<qint64, ValueItem> *m_segmentsField = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
