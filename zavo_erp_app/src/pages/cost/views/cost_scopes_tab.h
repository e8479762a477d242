#pragma once

// The scopes tab of the cost form: three buttons that apply the cost to
// everybody, to a family or to one supplier or customer, and the card of the
// cost's scope rows, saved ones outlined blue and pending ones red; pressing
// a row removes it. Changes wait in the edit queue until the form saves.
#include "pages/cost/views/cost_scope_edits.h"

#include <QWidget>

class QGridLayout;
class QPushButton;
class QStackedLayout;

namespace zavo {

class ZavoElevatedButton;

class CostScopesTab : public QWidget
{
    Q_OBJECT
public:
    explicit CostScopesTab(QString costScope, QWidget *parent = nullptr);

    // The rows as read; until then the card shows a progress indicator.
    void setRows(QList<CostScope> rows);
    bool rowsLoaded() const { return m_loaded; }
    void setCostScope(const QString &costScope);
    const CostScopeEdits &edits() const { return m_edits; }

    void addAll();
    void pickFamily();
    void pickPartner();
    // What the pickers call with the chosen record; false when already a row.
    bool takeSupplier(const Supplier &supplier);
    bool takeCustomer(const Customer &customer);
    bool takeFamily(const ValueItem &family);
    void removeRow(int index);

    ZavoElevatedButton *allButton() const { return m_all; }
    ZavoElevatedButton *familyButton() const { return m_family; }
    ZavoElevatedButton *partnerButton() const { return m_partner; }
    QList<QPushButton *> rowButtons() const { return m_rowButtons; }

private:
    bool arrival() const;
    void retitle();
    void refreshRows();

    QString m_scope;
    bool m_loaded = false;
    CostScopeEdits m_edits;
    ZavoElevatedButton *m_all = nullptr;
    ZavoElevatedButton *m_family = nullptr;
    ZavoElevatedButton *m_partner = nullptr;
    QStackedLayout *m_cardStack = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_gridHost = nullptr;
    QList<QPushButton *> m_rowButtons;
};

} // namespace zavo
