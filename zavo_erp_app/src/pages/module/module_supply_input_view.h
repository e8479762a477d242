#pragma once

// The settings of the supply-input module: the base margin, the address of
// the provisioning web application and the default and ordered statuses; and
// the entry to the status catalogue and the purchasing teams, which change on
// the server at once.
#include "models/module/module_records.h"
#include "models/provisioning/provisioning.h"
#include "models/value_list/value_item.h"
#include "pages/module/module_settings_frame.h"

#include <QFuture>
#include <QList>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace zavo {

class AppContext;
class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;

class ModuleSupplyInputView : public ModuleSettingsFrame
{
    Q_OBJECT
public:
    explicit ModuleSupplyInputView(AppContext &context, QWidget *parent = nullptr);

    const std::optional<SupplyInputModule> &module() const { return m_module; }
    const ProvisioningStatusCatalog &catalogue() const { return m_catalogue; }
    const QList<ValueItem> &teams() const { return m_teams; }

    ZavoNumberForm *marginField() const { return m_margin; }
    ZavoTextForm *addressField() const { return m_address; }
    ZavoDropdownButton *defaultStatusChoice() const { return m_defaultChoice; }
    ZavoDropdownButton *orderedStatusChoice() const { return m_orderedChoice; }
    const QList<ZavoElevatedButton *> &statusChips() const { return m_statusChips; }
    const QList<ZavoElevatedButton *> &teamChips() const { return m_teamChips; }

    // Why a status may not be deleted, from the roles as they stand in the
    // view (saved or not); none when it may.
    std::optional<QString> deleteBlockedReason(const std::optional<SupplyStatus> &status) const;
    static QString statusTooltip(const SupplyStatus &status);

    QFuture<void> openStatusDetail(const std::optional<SupplyStatus> &status);
    QFuture<void> manageTeams();
    QFuture<void> openTeamDetail(const ValueItem &team);

protected:
    void save() override;

private:
    void loadModule();
    QFuture<void> loadTeams();
    QFuture<void> loadStatuses();
    void buildForm();
    // A list that could not be read says so in its box, never shown as none.
    void addUnreadLine(QWidget *box, const QString &text, const QString &name);
    void rebuildTeams();
    void rebuildStatuses();

    AppContext &m_context;
    std::optional<SupplyInputModule> m_module;
    ProvisioningStatusCatalog m_catalogue;
    QList<ValueItem> m_teams;
    bool m_teamsUnread = false;
    bool m_statusesUnread = false;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_marginFormat;

    ZavoNumberForm *m_margin = nullptr;
    ZavoTextForm *m_address = nullptr;
    QWidget *m_teamBox = nullptr;
    QWidget *m_statusBox = nullptr;
    QWidget *m_rolesBox = nullptr;
    ZavoDropdownButton *m_defaultChoice = nullptr;
    ZavoDropdownButton *m_orderedChoice = nullptr;
    QList<ZavoElevatedButton *> m_statusChips;
    QList<ZavoElevatedButton *> m_teamChips;
};

} // namespace zavo
