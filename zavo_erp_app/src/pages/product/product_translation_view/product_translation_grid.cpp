/*
 * Shows one tab of translations as a paged table in which typed texts go to a shared notifier and
 * not into the rows read. The view asks a service for rows and gives them to the model, which
 * takes the text of each translated cell from the notifier. The delegate commits at every
 * keystroke, the model's setData passes the text to the notifier, and the notifier's changed
 * signal comes back to the view. The view then reads again if the reload token moved, repaints if
 * the revision moved, and otherwise does nothing. Requests are numbered, so a late answer to an
 * older request is dropped.
 */
#include "pages/product/product_translation_view/product_translation_grid.h"

#include "components/data_list/zavo_data_list_base.h"
#include "components/small/zavo_switch.h"
#include "helpers/api_helpers.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "services/product/product_translation_service.h"
#include "services/value_list/value_list_service.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// The data of the entry standing for a value list that could not be read.
const QString kUnreadChoice = QStringLiteral("unread");

// Tab goes from cell to cell as through the fields of a form, and on out of
// the grid from its last cell (Shift+Tab from its first), typing or not; the
// grid is entered on its first cell by Tab, on its last by Shift+Tab. The
// table is the grid's one stop: the editor of a cell takes the keys while it
// is open, without being a stop of its own.
class TranslationTable : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    // Only Tab and Shift+Tab choose a cell here; focus gained by a click or handed back by a
    // closing editor keeps the current cell. With no editable cell, the index set is invalid and
    // the table has no current cell.
    void focusInEvent(QFocusEvent *event) override
    {
        QTableView::focusInEvent(event);
        if (!model() || model()->rowCount() == 0 || model()->columnCount() == 0)
            return;
        const int lastRow = model()->rowCount() - 1;
        const int lastColumn = model()->columnCount() - 1;
        if (event->reason() == Qt::TabFocusReason)
            setCurrentIndex(firstEditable(model()->index(0, 0), true));
        else if (event->reason() == Qt::BacktabFocusReason)
            setCurrentIndex(firstEditable(model()->index(lastRow, lastColumn), false));
    }

    // Tab and Shift+Tab go from one cell that takes text to the next, and
    // out of the grid past the last one (QTableView would wrap round).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // Arrows, Home, End and the page keys keep the usual movement and may stop on cells that
        // take no text.
        if (action != MoveNext && action != MovePrevious)
            return QTableView::moveCursor(action, modifiers);
        const QModelIndex from = currentIndex();
        if (!from.isValid())
            return QTableView::moveCursor(action, modifiers);
        // An invalid index past the last editable cell leaves the key unused by the table, so the
        // focus moves on to the next widget.
        return editableAfter(from, action == MoveNext);
    }

    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        const bool onward = hint == QAbstractItemDelegate::EditNextItem
                            || hint == QAbstractItemDelegate::EditPreviousItem;
        const bool next = hint == QAbstractItemDelegate::EditNextItem;
        // Worked out before the base class closes the editor, because that call moves the current
        // cell itself. Closing the last row's column 3 with Tab moves to column 4; asking
        // afterwards would find nothing further and leave the grid one cell too early.
        const bool atEnd = onward && !moveCursor(next ? MoveNext : MovePrevious, {}).isValid();
        QTableView::closeEditor(editor, hint);
        // The base class stays where it is when there is no next cell, so the focus is passed on
        // here.
        if (atEnd)
            focusNextPrevChild(next);
    }

private:
    // The first cell that takes text from `from` on (`from` included),
    // reading forwards or backwards; none past the end.
    QModelIndex firstEditable(const QModelIndex &from, bool forward) const
    {
        // Cells are numbered row by row, n = row * columns + column, so one loop crosses row ends
        // in both directions. If no cell is editable, as for a profile without the right, it runs
        // to the end and returns an invalid index.
        const int columns = model()->columnCount();
        for (int n = from.row() * columns + from.column(); n >= 0 && n < model()->rowCount() * columns;
             n += forward ? 1 : -1) {
            const QModelIndex at = model()->index(n / columns, n % columns);
            if (at.flags() & Qt::ItemIsEditable)
                return at;
        }
        return {};
    }
    QModelIndex editableAfter(const QModelIndex &from, bool forward) const
    {
        // Starts one cell beyond the given one. With 5 columns, Tab from (0, 4) gives n = 5, and
        // on the products tab cells 5 and 6 are skipped for 7, which is (1, 2). Shift+Tab from (1,
        // 2) goes from 6 down to 4, which is (0, 4).
        const int columns = model()->columnCount();
        const int n = from.row() * columns + from.column() + (forward ? 1 : -1);
        if (n < 0 || n >= model()->rowCount() * columns)
            return {};
        return firstEditable(model()->index(n / columns, n % columns), forward);
    }
};

// The editable cell: every keystroke is handed to the model at once.
class TranslationCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setFocusPolicy(Qt::ClickFocus); // the table is the grid's stop
        // textEdited follows the user's typing and not setText, so filling the editor commits
        // nothing. The view answers commitData by writing the text to the model, which is how it
        // reaches the notifier before the editor closes. The cast is needed because createEditor
        // is const and the signal is not.
        connect(editor, &QLineEdit::textEdited, this, [this, editor] {
            emit const_cast<TranslationCellDelegate *>(this)->commitData(editor);
        });
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = static_cast<QLineEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // Setting the same text again would send the cursor to the end of the line. This matters
        // because a repaint of all cells also refreshes the editor that is open.
        if (line->text() != text)
            line->setText(text);
    }
};

// In the order of table columns 2, 3 and 4: the model reads position column - 2, so column 4 gives
// the description. Changing the order means changing the headers too.
const ProductTranslationField kTranslatedProductFields[] = {ProductTranslationField::label1,
                                                  ProductTranslationField::label2,
                                                  ProductTranslationField::description};

} // namespace

// The right depends on the kind of rows: settings for a value list, product for the products. It
// is read from the member because the argument has been moved from, and only once, so a later
// change of rights does not reach a model already built.
TranslationGridModel::TranslationGridModel(ProductTranslationChangeNotifier &notifier,
                                           std::optional<QString> listCode,
                                           QObject *parent)
    : QAbstractTableModel(parent)
    , m_notifier(notifier)
    , m_listCode(std::move(listCode))
    , m_writable(UserRights::holds(m_listCode ? UserRights::kSettings : UserRights::kProduct,
                                   UserRights::Grant::update))
{}

// A reset closes any open editor and forgets the current cell, but typed texts survive it because
// they are kept in the notifier.
void TranslationGridModel::setProductRows(QList<ProductTranslationRow> rows)
{
    beginResetModel();
    m_products = std::move(rows);
    endResetModel();
}

void TranslationGridModel::setValueRows(QList<ValueItemTranslationRow> rows)
{
    beginResetModel();
    m_values = std::move(rows);
    endResetModel();
}

// Repaints every cell without a reset, so the current cell and an open editor stay. An empty table
// emits nothing, as it has no valid corner cells.
void TranslationGridModel::refreshCells()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Called for a double click on the default label, which goes through neither flags nor setData, so
// the right and the row range are checked here. The copied texts become pending in the notifier,
// like typed ones.
void TranslationGridModel::copyDefaults(int row)
{
    if (!m_writable)
        return;
    if (isProducts() && row >= 0 && row < m_products.size())
        m_notifier.copyProductDefaults(m_products[row]);
    else if (!isProducts() && row >= 0 && row < m_values.size())
        m_notifier.copyValueDefaults(*m_listCode, m_values[row]);
}

// The table is flat: a valid parent has no rows, and likewise no columns below.
int TranslationGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(isProducts() ? m_products.size() : m_values.size());
}

// Both kinds of rows have five columns, split differently: products have the code, one default and
// three texts to translate; value items have the code, two defaults and two texts.
int TranslationGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TranslationGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::ToolTipRole && index.column() == 1)
        return tx("Copy default labels", "Copier les libellés par défaut");
    // The edit role gets the same text as the display role, so an editor opens on what the cell
    // shows.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int column = index.column();
    if (isProducts()) {
        const ProductTranslationRow &row = m_products[index.row()];
        if (column == 0)
            return row.code;
        if (column == 1)
            return row.label1;
        // The notifier is given the row as read and the field, and answers with the text to show;
        // none gives an empty cell. Columns 0 and 1 have already returned, so the position is
        // never negative.
        return m_notifier.pendingProductValue(row, kTranslatedProductFields[column - 2]).value_or(QString());
    }
    const ValueItemTranslationRow &row = m_values[index.row()];
    switch (column) {
    case 0:
        return row.code;
    case 1:
        return row.name.value_or(QString());
    case 2:
        return row.complements.value_or(QString());
    case 3:
        return m_notifier.pendingValue(*m_listCode, row, ValueTranslationField::name)
            .value_or(QString());
    default:
        return m_notifier.pendingValue(*m_listCode, row, ValueTranslationField::complements)
            .value_or(QString());
    }
}

bool TranslationGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags test also protects the column arithmetic below: only columns from 2 on for
    // products, or from 3 on for value items, get past it.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    if (isProducts())
        m_notifier.setProductField(m_products[index.row()], kTranslatedProductFields[index.column() - 2], text);
    else
        m_notifier.setValueField(*m_listCode,
                                 m_values[index.row()],
                                 index.column() == 3 ? ValueTranslationField::name
                                                     : ValueTranslationField::complements,
                                 text);
    // The row read is left unchanged and dataChanged is not emitted: the next call to data() finds
    // the new text in the notifier.
    return true;
}

Qt::ItemFlags TranslationGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Column 2 is a text to translate for products but the default complements for value items,
    // hence the different first editable column.
    const bool editable = m_writable && (isProducts() ? index.column() >= 2 : index.column() >= 3);
    return Qt::ItemIsEnabled | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant TranslationGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // These titles must follow the column order that data() uses; the default case is column 4.
    if (isProducts()) {
        switch (section) {
        case 0:
            return QStringLiteral("Code");
        case 1:
            return tx("Label (default)", "Libellé (défaut)");
        case 2:
            return tx("Label 1", "Libellé 1");
        case 3:
            return tx("Label 2", "Libellé 2");
        default:
            return QStringLiteral("Description");
        }
    }
    switch (section) {
    case 0:
        return QStringLiteral("Code");
    case 1:
        return tx("Name (default)", "Nom (défaut)");
    case 2:
        return tx("Complements (default)", "Compléments (défaut)");
    case 3:
        return tx("Name", "Nom");
    default:
        return tx("Complements", "Compléments");
    }
}

TranslationGridView::TranslationGridView(ProductTranslationChangeNotifier &notifier,
                                         std::optional<QString> listCode,
                                         QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_listCode(std::move(listCode))
{
    setObjectName(m_listCode ? QStringLiteral("ProductTranslationValueListView_") + *m_listCode
                             : QStringLiteral("ProductTranslationProductView"));
    // Noted before connecting to the notifier, so that only a later change of token or revision
    // makes this view read or repaint.
    m_lastReloadToken = notifier.reloadToken();
    m_lastRevision = notifier.revision();
    auto *layout = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("translationSearch"));
    m_search->setPlaceholderText(tx("Search", "Rechercher"));
    m_search->setClearButtonEnabled(true);
    // The search starts on Enter, and from page 1, since a narrower result may have fewer pages
    // than the one being shown.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { setPage(1); });
    toolbar->addWidget(m_search, 1);
    // Only the products have these filters. On a value list tab the three pointers keep no widget,
    // so code shared by both kinds must not count on them.
    if (!m_listCode) {
        m_category = new QComboBox(this);
        m_category->setObjectName(QStringLiteral("translationCategory"));
        m_family = new QComboBox(this);
        m_family->setObjectName(QStringLiteral("translationFamily"));
        fillChoice(m_category, QStringLiteral("PRODUCT_CATEGORY"));
        fillChoice(m_family, QStringLiteral("PRODUCT_FAMILY"));
        for (QComboBox *choice : {m_category, m_family})
            connect(choice, &QComboBox::activated, this, [this, choice] {
                choiceActivated(choice);
            });
        toolbar->addWidget(new QLabel(tx("Category", "Catégorie")));
        toolbar->addWidget(m_category);
        toolbar->addWidget(new QLabel(tx("Family", "Famille")));
        toolbar->addWidget(m_family);
        m_untranslated = new ZavoSwitch(tx("Untranslated only", "Non traduits uniquement"),
                                        false,
                                        [this](bool) { setPage(1); },
                                        this);
        m_untranslated->setObjectName(QStringLiteral("translationUntranslated"));
        toolbar->addWidget(m_untranslated);
    }
    layout->addLayout(toolbar);
    m_model = new TranslationGridModel(notifier, m_listCode, this);
    m_table = new TranslationTable(this);
    m_table->setObjectName(QStringLiteral("translationTable"));
    m_table->setModel(m_model);
    // The table does not take ownership of a delegate set this way; the parent given here is what
    // deletes it.
    m_table->setItemDelegate(new TranslationCellDelegate(m_table));
    // A cell opens as it is typed in (or by F2, a double click): Tab walks
    // the cells with the keys on the table, which shows the cell it is on.
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(36);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must come after the line above, which sets the mode of all the sections and would undo this
    // one.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Column 1 is never editable, so a double click there opens no editor and is free to copy the
    // defaults; on an editable cell it opens the editor instead.
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == 1)
            m_model->copyDefaults(index.row());
    });
    layout->addWidget(m_table, 1);
    // Also creates m_unread, which reload and showRead use without a check, so it has to exist
    // before the first read.
    layout->addWidget(buildUnreadNotice());
    auto *pager = new QHBoxLayout;
    pager->addStretch(1);
    m_previous = new QPushButton(QStringLiteral("‹"), this);
    m_previous->setObjectName(QStringLiteral("translationPrevious"));
    m_next = new QPushButton(QStringLiteral("›"), this);
    m_next->setObjectName(QStringLiteral("translationNext"));
    m_pageLabel = new QLabel(this);
    connect(m_previous, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { setPage(m_page + 1); });
    pager->addWidget(m_previous);
    pager->addWidget(m_pageLabel);
    pager->addWidget(m_next);
    layout->addLayout(pager);
    connect(&notifier, &ProductTranslationChangeNotifier::changed, this, [this] {
        onNotifierChanged();
    });
    // The first read waits for the event loop, so the code creating the view can connect to
    // loaded() before it is emitted.
    QTimer::singleShot(0, this, &TranslationGridView::reload);
}

void TranslationGridView::onNotifierChanged()
{
    // Tested first because a full read also brings the cells up to date: the revision is noted at
    // the same time, which avoids a repaint on the next signal. The page number is kept.
    if (m_notifier.reloadToken() != m_lastReloadToken) {
        m_lastReloadToken = m_notifier.reloadToken();
        m_lastRevision = m_notifier.revision();
        // Deferred so that the code that changed the notifier finishes before the view reads from
        // it.
        QTimer::singleShot(0, this, &TranslationGridView::reload);
        return;
    }
    // Typing does not redraw: only values the user did not type.
    if (m_notifier.revision() != m_lastRevision) {
        m_lastRevision = m_notifier.revision();
        m_model->refreshCells();
    }
}

// A list that could not be read is not one without items: its place says so,
// and choosing it reads the list again.
void TranslationGridView::fillChoice(QComboBox *choice, const QString &listCode)
{
    choice->clear();
    // The invalid data marks the entry that filters nothing: chosenIds turns it into no list of
    // ids.
    choice->addItem(tx("All", "Tous"), QVariant());
    // Kept on the combo so that choiceActivated can read the same list again without knowing which
    // of the two filters it is.
    choice->setProperty("listCode", listCode);
    QPointer<QComboBox> guard(choice);
    ValueListService::getValueList(listCode).then(
        this, [this, guard](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            const auto items = ApiHelpers::readResponse(envelope, this, false, true).result();
            if (!guard)
                return;
            // On failure the combo holds only "All" and this entry, whose text data is no number
            // and so can never filter.
            if (!items) {
                guard->addItem(tx("The list could not be read: choose to read it again",
                                  "La liste n'a pas pu être lue : choisir pour la relire"),
                               QVariant(kUnreadChoice));
                return;
            }
            // Ids are stored as text, which chosenIds converts back: an item with id 42 is kept as
            // "42".
            for (const ValueItem &item : *items)
                guard->addItem(item.name, QString::number(item.id));
        });
}

void TranslationGridView::choiceActivated(QComboBox *choice)
{
    // Choosing the unread entry does not reload the rows: only "All" could have been chosen before
    // it, and fillChoice returns to "All", so the filter has not changed.
    if (choice->currentData() != QVariant(kUnreadChoice)) {
        setPage(1);
        return;
    }
    fillChoice(choice, choice->property("listCode").toString());
}

std::optional<QList<qint64>> TranslationGridView::chosenIds(QComboBox *choice) const
{
    // No combo, or "All", means no filter and not an empty list of ids.
    if (!choice || !choice->currentData().isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 id = choice->currentData().toString().toLongLong(&ok);
    // "42" gives a list holding 42; the text of the unread entry fails to convert and gives no
    // filter.
    return ok ? std::optional(QList<qint64>{id}) : std::nullopt;
}

ZavoList<ValueItemTranslationRow> TranslationGridView::pageOf(
    const QList<ValueItemTranslationRow> &rows, const QString &search, int page, int take)
{
    // Surrounding blanks and case are ignored. The search looks in the code and the default name,
    // not in the complements.
    const QString wanted = search.trimmed().toLower();
    QList<ValueItemTranslationRow> kept;
    for (const ValueItemTranslationRow &row : rows)
        if (wanted.isEmpty() || row.code.toLower().contains(wanted)
            || row.name.value_or(QString()).toLower().contains(wanted))
            kept.append(row);
    ZavoList<ValueItemTranslationRow> result;
    // Counted after the search but before the cut, so the pager knows the size of the whole result
    // and not of one page.
    result.totalListCount = kept.size();
    // A page size below 1 turns paging off and returns every match.
    if (take < 1) {
        result.dataList = kept;
        return result;
    }
    // With 45 matches and 20 per page, page 3 starts at 40 and holds the last 5. A page below 1 is
    // read as the first, and one past the end gives no rows while the total stays 45.
    const qsizetype from = qsizetype(take) * qMax(0, page - 1);
    result.dataList = kept.mid(from, take);
    return result;
}

void TranslationGridView::setPage(int page)
{
    // Only the lower end is bounded here; at the upper end it is showPage that disables the next
    // button on the last page.
    m_page = qMax(1, page);
    reload();
}

void TranslationGridView::reload()
{
    // Both loaders use the language without testing it, so they must be reached through this
    // check.
    if (!m_notifier.language()) {
        m_model->setProductRows({});
        m_model->setValueRows({});
        m_unread->hide();
        showPage(0);
        return;
    }
    if (m_listCode)
        loadValues();
    else
        loadProducts();
}

void TranslationGridView::loadProducts()
{
    ProductTranslationFilter filter;
    filter.page = m_page;
    filter.take = m_take;
    filter.langIdentifier = m_notifier.language()->identifier;
    filter.search = m_search->text();
    filter.categoryIds = chosenIds(m_category);
    filter.familyIds = chosenIds(m_family);
    // Set only when the switch is on; otherwise the filter keeps its default.
    if (m_untranslated && m_untranslated->value())
        filter.onlyUntranslated = true;
    // If request 8 is sent while 7 is still on its way, the answer to 7 no longer matches
    // m_request and is dropped, even when it arrives last.
    const int request = ++m_request;
    QPointer<TranslationGridView> self(this);
    ProductTranslationService::search(filter).then(
        this, [self, request](const ZavoResponseDTO<ZavoList<ProductTranslationRow>> &envelope) {
            if (!self || request != self->m_request)
                return;
            const auto page = ApiHelpers::readResponse(envelope, self, false, true).result();
            // A failed read empties the table, so rows of another page or language do not remain
            // under the new settings.
            self->m_model->setProductRows(page ? page->dataList : QList<ProductTranslationRow>());
            // After a failure the old total is kept, so the pager does not fall back to a single
            // page and the same page can be asked for again.
            if (page)
                self->m_total = page->totalListCount;
            self->showRead(page.has_value());
        });
}

void TranslationGridView::loadValues()
{
    const int request = ++m_request;
    QPointer<TranslationGridView> self(this);
    // The service is given only the list and the language, so the search and the paging are done
    // here on the answer. Every page change therefore reads the whole list again.
    ValueListService::getTranslations(*m_listCode, m_notifier.language()->identifier)
        .then(this, [self, request](const ZavoResponseDTO<QList<ValueItemTranslationRow>> &envelope) {
            if (!self || request != self->m_request)
                return;
            const auto rows = ApiHelpers::readResponse(envelope, self, false, true).result();
            // The search text and page are those at the time of the answer, not of the request. A
            // failed read is paged as an empty list.
            const auto page = pageOf(rows.value_or(QList<ValueItemTranslationRow>()),
                                     self->m_search->text(),
                                     self->m_page,
                                     self->m_take);
            self->m_model->setValueRows(page.dataList);
            if (rows)
                self->m_total = page.totalListCount;
            self->showRead(rows.has_value());
        });
}

// Rows that could not be read are not a search without any: the grid says so
// and offers to read the page again; the typed translations stay pending.
QWidget *TranslationGridView::buildUnreadNotice()
{
    // Only built here, hidden; the constructor places it between the table and the pager.
    m_unread = new QWidget(this);
    m_unread->setObjectName(QStringLiteral("translationUnread"));
    auto *row = new QHBoxLayout(m_unread);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(new QLabel(tx("The translations could not be read.",
                                 "Les traductions n'ont pas pu être lues."),
                              m_unread));
    auto *again = new QPushButton(tx("Refresh", "Rafraîchir"), m_unread);
    again->setObjectName(QStringLiteral("translationRefresh"));
    // Reads again with the page, search and filters as they stand.
    connect(again, &QPushButton::clicked, this, &TranslationGridView::reload);
    row->addWidget(again);
    row->addStretch(1);
    m_unread->hide();
    return m_unread;
}

void TranslationGridView::showRead(bool read)
{
    m_unread->setVisible(!read);
    // The pager is refreshed after a failure too, with the total showRead finds in m_total, and
    // loaded() is emitted either way.
    showPage(m_total);
}

void TranslationGridView::showPage(qint64 total)
{
    m_total = total;
    // An empty result still counts as one page, so the label reads "1 / 1" and both buttons are
    // disabled.
    const int pages = std::max(1, ZavoDataListBase::pageCountOf(total, m_take));
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_page).arg(pages));
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pages);
    // Emitted after a successful read, after a failed one and when no language is set, but not for
    // an answer dropped as outdated.
    emit loaded();
}

} // namespace zavo

#include "moc_product_translation_grid.cpp"
