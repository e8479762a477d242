#pragma once

// The form of one cost of the referential, shown in a dialog by the cost
// list: a details tab and a scopes tab under one tab strip, the cost's
// history and the save. A save refused by the server keeps the dialog open
// with its fields and pending scope edits; only a saved cost closes it.
#include "helpers/typed_data_guard.h"
#include "models/accounting/cost.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QWidget>

#include <optional>

class QStackedLayout;

namespace zavo {

class CostDetailsTab;
class CostScopesTab;
class ZavoElevatedButton;
class ZavoToggleHeader;

class CostView : public QWidget, public DialogEdits
{
    Q_OBJECT
public:
    explicit CostView(std::optional<Cost> cost, QWidget *parent = nullptr);

    static QString detailsTabName();
    static QString scopesTabName();

    bool isNew() const { return m_isNew; }
    const Cost &cost() const { return m_cost; }
    bool isSaving() const { return m_saving; }
    QString currentTab() const { return m_currentTab; }
    void showTab(const QString &tab);

    // The bodies the form would send now; none while a field is in error.
    std::optional<CostCreate> createBody();
    std::optional<CostUpdate> updateBody();

    void save();
    void showHistory();
    // Scope rows added or removed wait for the save outside every field.
    bool holdsEdits() const override;

    CostDetailsTab *details() const { return m_details; }
    CostScopesTab *scopes() const { return m_scopes; }
    ZavoToggleHeader *tabs() const { return m_tabs; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *historyButton() const { return m_history; }

signals:
    // After each answer to a save: true when the cost was saved.
    void saveFinished(bool saved);

private:
    void loadUnits();
    void loadCost();
    bool ensureFormValidated();
    void send();
    void takeSaveReply(const ZavoResponseDTO<Cost> &reply);

    bool m_isNew = true;
    bool m_saving = false;
    Cost m_cost;
    QString m_currentTab;
    ZavoToggleHeader *m_tabs = nullptr;
    QStackedLayout *m_pages = nullptr;
    CostDetailsTab *m_details = nullptr;
    CostScopesTab *m_scopes = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_history = nullptr;
};

} // namespace zavo
