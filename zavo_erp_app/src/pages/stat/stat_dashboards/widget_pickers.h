#pragma once

// The two small pickers of the widget builder: a field of the source or of
// a table its joins reach, and the distinct values of a field for a filter.
// Each closes its dialog with its choice (DialogHelper::closeWith).
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace zavo {

class ZavoTextForm;

class WidgetFieldPicker : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString tableSlug;
        bool forMeasures = false;
        bool showAll = false;
        QStringList excludedKeys;
        std::optional<QString> currentValue;
        std::optional<QString> dialogTitle;
    };
    explicit WidgetFieldPicker(Options options, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QStringList joinPath() const { return m_path; }
    // Walks into a join of the current level, as a tap on it does.
    void enterJoin(const QString &name);
    // "lot › product": each name but the last is a link back to it.
    QLabel *breadcrumb() const { return m_breadcrumb; }
    void goBack();
    // The entries shown: "field:<full path>", "join:<name>", or a section title.
    QStringList entries() const;

private:
    void rebuild();
    QString currentTable() const;
    QStringList currentJoins() const;
    QStringList filtered(const QStringList &fields) const;
    void addSection(const QString &title);
    void addField(const QString &field, bool asMeasure);
    void choose(QListWidgetItem *item);

    Options m_options;
    QStringList m_path;
    QLabel *m_breadcrumb = nullptr;
    QToolButton *m_back = nullptr;
    QListWidget *m_list = nullptr;
};

class WidgetDistinctValuesPicker : public QWidget
{
    Q_OBJECT
public:
    WidgetDistinctValuesPicker(QString tableSlug, QString field, QStringList initialValues, QWidget *parent = nullptr);

    QStringList selected() const { return m_selected; }
    QListWidget *list() const { return m_list; }
    ZavoTextForm *searchField() const { return m_search; }
    QLabel *countLabel() const { return m_count; }
    void toggle(const QString &value);
    void setSearch(const QString &text);
    void setValues(std::optional<QStringList> values, std::optional<QString> error);

private:
    void refreshList();
    void applySearch();
    void showCount();

    QStringList m_selected;
    std::optional<QStringList> m_values;
    std::optional<QString> m_error;
    QString m_searchText;
    QLabel *m_count = nullptr;
    ZavoTextForm *m_search = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_message = nullptr;
};

// The name typed for a measure's column; closes with it (empty: the default name).
class WidgetColumnNameDialog : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetColumnNameDialog(const QString &current, QWidget *parent = nullptr);
    ZavoTextForm *nameField() const { return m_name; }

private:
    ZavoTextForm *m_name = nullptr;
};

} // namespace zavo
