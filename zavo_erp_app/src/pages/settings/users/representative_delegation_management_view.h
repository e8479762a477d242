/*
 * Declares the widget that keeps a delegation under edit as plain values beside the fields that
 * show them. The public setters change value and field together, so callers can drive the form as
 * a user would, and the getters read back the result. The constructor builds the widgets, after
 * which payload() and save() can be used.
 */
#pragma once

// The form of one delegation: the delegate (a representative), the holders
// whose customers and orders he takes over, the first and last day, and an
// optional reason. A delegation covers whole days.
#include "models/json/zavo_date_time.h"
#include "models/representative_delegation/representative_delegation.h"
#include "models/user/user.h"
#include "theme/components/zavo_multi_select.h"

#include <QWidget>

#include <optional>

namespace zavo {

// Forward declarations are enough here because these fields are held by pointer.
class ZavoDateFormField;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
class ZavoTextForm;

class RepresentativeDelegationManagementView : public QWidget
{
    Q_OBJECT
public:
    using Option = ZavoMultiSelectItem<qint64, User>;

    // An empty delegation opens the form for a new one; a filled one is edited. Delegate and
    // holders are offered from representatives.
    RepresentativeDelegationManagementView(std::optional<RepresentativeDelegation> delegation,
                                           QList<User> representatives,
                                           QWidget *parent = nullptr);

    ZavoDropdownButtonFormField *delegateField() const { return m_delegateField; }
    ZavoMultiSelect<qint64, User> *holdersField() const { return m_holdersField; }
    ZavoDateFormField *startField() const { return m_startField; }
    ZavoDateFormField *endField() const { return m_endField; }
    ZavoTextForm *reasonField() const { return m_reason; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    std::optional<qint64> delegate() const { return m_delegate; }
    QList<qint64> holderIds() const;
    std::optional<ZavoDateTime> start() const { return m_start; }
    std::optional<ZavoDateTime> end() const { return m_end; }
    // True while the delegate field wears its error border.
    bool delegateMarked() const { return m_delegateMarked; }

    void chooseDelegate(qint64 id);
    // Replaces the whole selection rather than adding to it.
    void setHolders(const QList<Option> &holders);
    // The first or last day picked in its field.
    void setStartDay(const std::optional<QDate> &day);
    // An empty day clears the end, and the form is then refused until one is set.
    void setEndDay(const std::optional<QDate> &day);
    RepresentativeDelegationPayload payload() const;
    void save();

private:
    void buildForm();
    QWidget *buildDelegate();
    QWidget *buildHolders();
    QWidget *buildScopeInfo();
    QWidget *buildDates();
    QWidget *buildActions();
    QList<Option> holderChoices() const;
    void markDelegate(bool refused);
    void revalidateDates();
    bool validateForm();
    void notifyError(const QString &message);

    // Not changed after construction; whether it is set decides between create and update.
    std::optional<RepresentativeDelegation> m_delegation;
    // The full offer; holderChoices() takes the delegate out of it.
    QList<Option> m_options;
    std::optional<qint64> m_delegate;
    QList<Option> m_holders;
    std::optional<ZavoDateTime> m_start;
    std::optional<ZavoDateTime> m_end;
    bool m_delegateMarked = false;
    // Set while a save is under way, to stop a second one.
    bool m_saving = false;
    ZavoDropdownButtonFormField *m_delegateField = nullptr;
    ZavoMultiSelect<qint64, User> *m_holdersField = nullptr;
    ZavoDateFormField *m_startField = nullptr;
    ZavoDateFormField *m_endField = nullptr;
    ZavoTextForm *m_reason = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
