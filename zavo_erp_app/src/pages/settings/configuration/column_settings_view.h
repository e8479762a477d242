#pragma once

// Which columns the app's main lists show, in which order, for the whole
// folder: one list kind at a time, previewed as a header row and stored as
// its "<kind>.columns" row. It loads and saves on its own and never raises
// the page's unsaved-changes flag; a failed read keeps the columns held, and
// while the stored choice was never read the kinds offer nothing to edit.
#include "components/data_list/columns/column_type.h"
#include "models/configuration/configuration.h"
#include "pages/settings/configuration/column_selection.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace zavo {

class ColumnsProvider;
class ZavoElevatedButton;

class ColumnSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit ColumnSettingsView(ColumnsProvider &columns, QWidget *parent = nullptr);

    std::optional<ColumnType> selectedType() const { return m_type; }
    const ColumnSelection &selection() const { return m_selection; }
    int loadCount() const { return m_loads; }
    bool isLoading() const { return m_pending > 0; }
    // The preview's header labels, in order (empty when it shows a text).
    QStringList previewLabels() const;
    QString previewText() const;

    void selectType(ColumnType type);
    void addColumn(const QString &name);
    void removeColumn(const QString &name);
    void dropCard(int from, int to);
    void resetToDefault();
    void saveConfiguration();
    void loadFromServer();

private:
    QList<Configuration> heldRowsWith(const Configuration &stored) const;
    void rebuild();
    QWidget *buildTypeList();
    QWidget *buildEditor();
    QWidget *buildUnreadPanel();
    QWidget *buildAvailable(QWidget *parent);
    QWidget *buildSelected(QWidget *parent);
    QWidget *buildColumnCard(int index, const QString &name, QWidget *parent);
    QWidget *buildPreview();
    QStringList configuredNames() const;
    QString labelOf(const QString &name) const;

    ColumnsProvider &m_columns;
    std::optional<ColumnType> m_type;
    ColumnSelection m_selection;
    int m_loads = 0;
    int m_pending = 0;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_previewText = nullptr;
    QStringList m_previewLabels;
};

} // namespace zavo
