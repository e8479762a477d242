#pragma once

#include "components/data_list/zavo_data_row.h"
#include "components/text_form_selector/value_list_filtering.h"
#include "helpers/deletion_in_flight.h"
#include "helpers/utils.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QStackedLayout;

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class ZavoElevatedButton;

// One record of a settings list as the list shows it, made once per read.
struct ValueRecord
{
    qint64 id = 0;
    QString code;
    QString name;
    QStringList searched;      // the texts the search looks in
    QList<ZavoDataCell> cells; // one per column
    std::any record;           // the record itself, handed back to its form
};

// A row of the table: the record's place among the cached ones.
struct ValueRecordRow
{
    qint64 id = 0;
    int index = -1;

    bool operator==(const ValueRecordRow &) const = default;
};

struct ValueRecordColumn
{
    QString label;
    std::optional<QString> sortKey;
    std::optional<double> width; // design units; none: a free share of the width
};

// What makes one list of its kind: its columns and texts, how its records are
// read and deleted, and the form that creates or edits one.
struct ValueRecordListConfig
{
    QString objectName;
    std::function<QList<ValueRecordColumn>()> columns; // asked again on a language change
    std::function<QString()> addText;
    std::function<QString(bool editing)> formTitle;
    std::function<QString(const ValueRecord &)> deleteQuestion;
    std::function<QString()> deleteTitle;
    // Every record; an error shows its notice and answers none.
    std::function<QFuture<std::optional<QList<ValueRecord>>>(QWidget *context)> readAll;
    // Finishes once the server answered (an error shows its notice).
    std::function<QFuture<void>(QWidget *context, qint64 id)> remove;
    // The form for a record (none: a new one); it closes its dialog once saved.
    std::function<QWidget *(const std::optional<ValueRecord> &record)> makeForm;
};

// A short settings list in a dialog: every record read once and kept, searched
// and sorted on the client, one page, keyboard row selection, an add button,
// and per row an edit and a delete (after a question). The server is read
// again after every form dialog and every delete.
//
// Keys (repeats ignored): Escape closes; Down and Up select the next and
// previous row, stopping at the first and the last; Enter opens the selected
// row in the form; Page Down and Page Up turn the page on the next frame and
// select its first row; any other key is left to the list and the dialog.
class ValueRecordListPage : public QWidget
{
    Q_OBJECT
public:
    ValueRecordListPage(ValueRecordListConfig config,
                        std::function<void()> close,
                        QWidget *parent = nullptr);
    ~ValueRecordListPage() override;

    const ValueRecordListConfig &config() const { return m_config; }
    // The cached records; none until a read has answered, nor after a failed one.
    const std::optional<QList<ValueRecord>> &records() const { return m_records; }
    // The records of the rows shown, in their order.
    QList<ValueRecord> shownRecords() const;
    std::optional<ValueRecord> selectedRecord() const;
    std::optional<int> selectedIndex() const;
    ZavoDataList<ValueRecordRow> *dataList() const { return m_list; }
    ZavoDataListController<ValueRecordRow> &controller() const { return *m_controller; }
    std::shared_ptr<SortMap> sortMap() const { return m_sortBy; }
    ZavoElevatedButton *addButton() const { return m_addButton; }
    int readCount() const { return m_readCount; }

    QFuture<void> reloadItemList();
    bool keyboardSelectRow(int index);
    void onAddPressed();
    void onEditPressed(const ValueRecord &record);
    void onDeletePressed(const ValueRecord &record);
    // The page's key table; true when the key was taken.
    bool handleListKey(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ensureList();
    void rebuildColumns();
    void onSort();
    void turnPage(bool forward);
    void openForm(const std::optional<ValueRecord> &record);
    void closeOnceDeleted();
    const ValueRecord *recordOf(const ValueRecordRow &row) const;
    ZavoDataCell cellOf(const ValueRecordRow &row, int column) const;

    ValueRecordListConfig m_config;
    std::function<void()> m_close;
    std::optional<QList<ValueRecord>> m_records;
    QList<LocalSearchKeys> m_keys;
    std::shared_ptr<SortMap> m_sortBy;
    std::unique_ptr<ZavoDataListController<ValueRecordRow>> m_controller;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    ZavoDataList<ValueRecordRow> *m_list = nullptr;
    ZavoElevatedButton *m_addButton = nullptr;
    int m_readCount = 0;
    bool m_formOpen = false;
    DeletionInFlight m_deletion;
};

// The content of a list dialog: the list page, whose close action closes the dialog.
class ValueRecordView : public QWidget
{
    Q_OBJECT
public:
    using PageFactory = std::function<ValueRecordListPage *(std::function<void()> close)>;
    explicit ValueRecordView(const PageFactory &makePage, QWidget *parent = nullptr);
    ValueRecordListPage *listPage() const { return m_page; }

private:
    ValueRecordListPage *m_page = nullptr;
};

} // namespace zavo
