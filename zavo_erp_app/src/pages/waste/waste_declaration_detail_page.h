#pragma once

// One waste declaration: its remark, totals, status and lines. The page keeps
// the whole declaration in memory; lines are added, edited and removed through
// the line editor, and "Sauvegarder" sends everything in one update. A draft
// can be validated (then nothing changes any more) or deleted. Leaving with
// unsaved changes asks first.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "models/waste/waste_declaration.h"
#include "models/waste/waste_declaration_bodies.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;

namespace zavo {

class ZavoDropdownButton;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
class ZavoLoader;
class ZavoTextForm;

class WasteDeclarationDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit WasteDeclarationDetailPage(qint64 chrono, QWidget *parent = nullptr);
    ~WasteDeclarationDetailPage() override;

    using Line = WasteDeclarationDetail;

    static QString statusLabel(const QString &status);
    // " ligne" for 0 and 1, " lignes" from 2 on, after the number.
    static QString linesText(int count);

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    bool isDraft() const;
    // A draft whose profile may update it: its lines, remark and status change.
    bool isEditable() const;
    // Status, trimmed remark or the lines as the update would send them differ
    // from the saved copy.
    bool hasChanges() const;
    QStringList allowedStatusItems() const;
    const std::optional<WasteDeclaration> &declaration() const { return m_current; }
    const std::optional<WasteDeclaration> &savedCopy() const { return m_saved; }
    double totalBox() const;
    double totalUnit() const;
    double totalWeight() const;
    double totalValue() const;
    WasteDeclarationUpdate buildUpdate() const;

    void reload();
    void chooseStatus(const QString &status);
    void addLine();
    void editLine(int index);
    void deleteLine(int index);
    void save();
    void deleteDeclaration();
    void showAudit();
    // Escape and the shell's back: asks first when there are unsaved changes.
    void requestLeave();

    QLabel *titleLabel() const { return m_title; }
    ZavoTextForm *remarkField() const { return m_remark; }
    ZavoDropdownButton *statusField() const;
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    ZavoElevatedButton *addLineButton() const { return m_addLine; }
    ZavoDataList<Line> *linesList() const { return m_lines; }
    QList<QLabel *> summaryTiles() const { return m_tiles; }

signals:
    void loaded();
    void saveFinished(bool succeeded);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static bool mayUpdate();
    using Column = ZavoTableColumnConfig<Line>;
    QWidget *buildHeader();
    QWidget *buildActionButtons(QWidget *parent);
    QWidget *buildSummaryTile(int kind, QWidget *parent);
    QWidget *buildDetailLines();
    QList<Column> buildDetailColumns();
    ZavoDataRow buildDetailRow(const SelectionItem<Line> &item);
    QFuture<std::optional<ZavoList<Line>>> loadDetails() const;
    void openLineEditor(std::optional<int> index);
    void lineCellClicked(int row, int column);
    void runPendingRowAction();
    void apply(const WasteDeclaration &declaration);
    void refresh();
    void reloadLines();
    QFuture<bool> confirmLeave();

    qint64 m_chrono = 0;
    std::optional<WasteDeclaration> m_current;
    std::optional<WasteDeclaration> m_saved;
    bool m_loading = true;
    bool m_busy = false;
    bool m_leaving = false;
    bool m_lineDialogOpen = false;
    bool m_lastColumnsDraft = true;
    std::optional<int> m_pendingDelete;
    std::optional<int> m_pendingEdit;

    QStackedLayout *m_stack = nullptr;
    ZavoLoader *m_loader = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_title = nullptr;
    ZavoTextForm *m_remark = nullptr;
    QList<QLabel *> m_tiles;
    ZavoDropdownButtonFormField *m_status = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_addLine = nullptr;
    QList<Column> m_detailColumns; // as the draft state last built them
    std::unique_ptr<ZavoDataListController<Line>> m_linesController;
    ZavoDataList<Line> *m_lines = nullptr;
};

} // namespace zavo
