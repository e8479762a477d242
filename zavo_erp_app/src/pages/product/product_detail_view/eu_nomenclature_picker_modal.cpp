/*
 * Two paths hold the state of the picker: the chapters opened so far and the leaf chosen, if there
 * is one. Typing, clicking a row or a breadcrumb chip changes one of them or the query, and
 * refresh() then redraws rows, breadcrumb, footer and "Ok" from that state. Row n of the list
 * stands for entry n of m_rowPaths, so both are rebuilt together, and clicks, keys and the single
 * search hit all end in activateRow() with an index. The dialog closes with the chosen path, or
 * through "Cancel" without one.
 */
#include "pages/product/product_detail_view/eu_nomenclature_picker_modal.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "l10n/tx.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

namespace {

// Builds the text of one row: a filled or hollow dot for a leaf, an arrow for a chapter. Ancestors
// are passed for search hits and add a second line telling where the leaf sits; while browsing the
// list is empty, as the breadcrumb shows the place.
QString nomenclatureRowText(const EuNomenclatureNode &node,
                            const QList<EuNomenclatureNode> &ancestors,
                            bool selected)
{
    QString text = (node.isLeaf() ? (selected ? QStringLiteral("● ") : QStringLiteral("○ "))
                                  : QStringLiteral("› "))
                   + node.code + QStringLiteral("   ") + node.label;
    if (!node.supplementaryUnit.isEmpty())
        text += QStringLiteral("   US : ") + node.supplementaryUnit;
    if (!ancestors.isEmpty())
        text += QLatin1Char('\n') + ProductSheetRules::joinPathLabels(ancestors);
    return text;
}

} // namespace

EuNomenclaturePickerModal::EuNomenclaturePickerModal(QList<EuNomenclatureNode> tree,
                                                     std::optional<QString> initialCode,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_tree(std::move(tree))
{
    setObjectName(QStringLiteral("euNomenclaturePicker"));
    if (initialCode) {
        const QList<EuNomenclatureNode> path = ProductSheetRules::findLeafPath(m_tree, *initialCode);
        // A code that leads to no leaf gives an empty path: the picker then opens at the roots
        // with nothing selected.
        if (!path.isEmpty()) {
            m_selection = path;
            // The leaf is left out, so the level that contains it is shown: a path of 3 nodes
            // opens the first 2 and lists the children of the second.
            m_browse = path.mid(0, path.size() - 1);
        }
    }
    m_search = new ZavoTextForm(QStringLiteral("Rechercher un code ou un libellé"), this);
    m_search->setObjectName(QStringLiteral("euNomenclatureSearch"));
    m_search->setShowSearch(true);
    connect(m_search, &ZavoTextForm::textEdited, this, &EuNomenclaturePickerModal::setSearchText);
    // Enter takes the one code a search finds; Down goes on to the rows.
    connect(m_search, &ZavoTextForm::enterPressed, this, &EuNomenclaturePickerModal::takeSingleHit);
    m_search->lineEdit()->installEventFilter(this);
    m_breadcrumb = new QWidget(this);
    m_crumbs = new QHBoxLayout(m_breadcrumb);
    m_crumbs->setContentsMargins(0, 0, 0, 0);
    m_rows = new QListWidget(this);
    m_rows->setObjectName(QStringLiteral("euNomenclatureRows"));
    connect(m_rows, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = m_rows->row(item);
        // Must be worked out before activateRow(), which may replace m_rowPaths with the rows of
        // another level. The range test also covers the "no result" row, which has no path.
        m_clickOpenedLevel = row >= 0 && row < m_rowPaths.size()
                             && !m_rowPaths[row].last().isLeaf();
        activateRow(row, false);
    });
    connect(m_rows, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        activateRow(m_rows->row(item), true);
    });
    m_rows->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport and key events at the view itself, so
    // both need the filter.
    m_rows->viewport()->installEventFilter(this);
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("euNomenclatureFooter"));
    m_footer->setTextFormat(Qt::PlainText);
    // A label otherwise asks for the full width of its text; this lets a long path be cut instead
    // of pushing the buttons aside.
    m_footer->setMinimumWidth(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("euNomenclatureCancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("euNomenclatureOk"));
    connect(m_ok, &QAbstractButton::clicked, this, [this] {
        if (!m_selection.isEmpty())
            DialogHelper::closeWith(this, EuNomenclaturePath{m_selection});
    });
    auto *footer = new QHBoxLayout;
    footer->addWidget(m_footer, 1);
    footer->addWidget(cancel);
    footer->addWidget(m_ok);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_search);
    column->addWidget(m_breadcrumb);
    column->addWidget(m_rows, 1);
    column->addLayout(footer);
    // Comes last because it fills widgets that must all exist by now.
    refresh();
}

QFuture<std::optional<EuNomenclaturePath>> EuNomenclaturePickerModal::show(
    QWidget *context, QList<EuNomenclatureNode> tree, std::optional<QString> initialCode)
{
    auto *picker = new EuNomenclaturePickerModal(std::move(tree), std::move(initialCode));
    const Scale scale = Scale::of(context);
    picker->setFixedSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    options.initialFocus = picker->m_search->lineEdit();
    return DialogHelper::custom<EuNomenclaturePath>(context,
                                                    new ZavoDialogModalHeader(
                                                        tx("EU Nomenclature", "Nomenclature UE")),
                                                    picker,
                                                    options);
}

QList<EuNomenclatureNode> EuNomenclaturePickerModal::currentLevel() const
{
    // An empty browse path means the roots. The last node opened is a chapter, since leaves go to
    // m_selection and not to m_browse.
    return m_browse.isEmpty() ? m_tree : m_browse.last().children;
}

void EuNomenclaturePickerModal::setSearchText(const QString &text)
{
    // Browse path and selection stay as they are, so emptying the search brings back the level
    // that was open before it.
    m_query = text;
    refresh();
}

void EuNomenclaturePickerModal::takeSingleHit()
{
    // Blank text counts as browsing, so Enter there does not take the only row of a level. The
    // paths are counted and not the list rows, because the "no result" row would also make one.
    if (!m_query.trimmed().isEmpty() && m_rowPaths.size() == 1)
        activateRow(0, true);
}

// Down from the search walks into the rows; Enter on a row opens a level
// or takes a code, as a double click does.
bool EuNomenclaturePickerModal::eventFilter(QObject *watched, QEvent *event)
{
    // Returns false for whatever is not part of such a double click, so the viewport handles it as
    // usual.
    if (watched == m_rows->viewport())
        return isSecondClickOnOpenedLevel(event);
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Without a path there is only the "no result" row, and the focus stays in the search.
    if (watched == m_search->lineEdit() && key == Qt::Key_Down && !m_rowPaths.isEmpty()) {
        m_rows->setFocus(Qt::OtherFocusReason);
        m_rows->setCurrentRow(0);
        return true;
    }
    if (watched == m_rows && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // With no current row the index is -1, which activateRow() ignores.
        activateRow(m_rows->currentRow(), true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The first click of a double click on a chapter opened it: the second
// lands on a row of the level it opened, which the user never clicked.
bool EuNomenclaturePickerModal::isSecondClickOnOpenedLevel(QEvent *event)
{
    // The events come as press, release (the click that opens the chapter), double click, release.
    // The last two are swallowed here; let through, they could act on whatever row now lies under
    // the pointer.
    if (event->type() == QEvent::MouseButtonDblClick && m_clickOpenedLevel) {
        m_dropRelease = true;
        return true;
    }
    // The exchange runs for a release only and resets the flag, so one release is dropped and the
    // next click works again.
    return event->type() == QEvent::MouseButtonRelease && std::exchange(m_dropRelease, false);
}

void EuNomenclaturePickerModal::activateRow(int index, bool open)
{
    if (index < 0 || index >= m_rowPaths.size())
        return;
    // A copy, because refresh() clears m_rowPaths while `node` still refers into this path.
    const QList<EuNomenclatureNode> path = m_rowPaths[index];
    const EuNomenclatureNode &node = path.last();
    if (!node.isLeaf()) {
        // A click, a double click or Enter opens a chapter; the keys go on
        // from its first row.
        m_browse = path;
        // A leaf chosen earlier is given up when another level opens, which also disables "Ok" in
        // refresh().
        m_selection.clear();
        refresh();
        // refresh() has emptied the list and with it the current row, so keyboard use needs a new
        // one. Without focus in the list no row is marked.
        if (m_rows->hasFocus())
            m_rows->setCurrentRow(0);
        return;
    }
    m_selection = path;
    // A leaf opened by Enter or a double click closes the dialog at once; a single click only
    // selects it and waits for "Ok".
    if (open) {
        DialogHelper::closeWith(this, EuNomenclaturePath{m_selection});
        return;
    }
    refresh();
}

void EuNomenclaturePickerModal::rebuildBreadcrumb()
{
    // takeAt() hands the item over to the caller, so item and widget are both deleted here. The
    // stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_crumbs->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // `keep` is how many opened chapters remain after a click: with A › B › C open, the chip of B
    // has keep 2 and leaves A › B. The chip of the level shown is bold and cannot be clicked.
    auto chip = [this](const QString &text, bool current, int keep) {
        // A push button reads "&" as a shortcut marker, so the label goes through this helper
        // first.
        auto *button = new QPushButton(asTypedOnMnemonicWidget(text), m_breadcrumb);
        button->setFlat(true);
        button->setEnabled(!current);
        QFont font = button->font();
        font.setBold(current);
        button->setFont(font);
        connect(button, &QPushButton::clicked, this, [this, keep] {
            m_browse = m_browse.mid(0, keep);
            m_selection.clear();
            refresh();
        });
        m_crumbs->addWidget(button);
    };
    chip(QStringLiteral("Tout"), m_browse.isEmpty(), 0);
    for (int index = 0; index < m_browse.size(); ++index) {
        m_crumbs->addWidget(new QLabel(QStringLiteral("›"), m_breadcrumb));
        const EuNomenclatureNode &node = m_browse[index];
        chip(node.code.isEmpty() ? node.label : node.code + QStringLiteral("  ") + node.label,
             index == m_browse.size() - 1,
             index + 1);
    }
    m_crumbs->addStretch(1);
}

void EuNomenclaturePickerModal::refresh()
{
    const bool searching = !m_query.trimmed().isEmpty();
    const QString selectedCode = m_selection.isEmpty() ? QString() : m_selection.last().code;
    // List and paths are emptied and refilled in step; a row added to one alone would make every
    // later index point to the wrong node.
    m_rows->clear();
    m_rowPaths.clear();
    if (searching) {
        // The search runs over the whole tree, not just the level that is open.
        for (const auto &hit : ProductSheetRules::searchLeaves(m_tree, m_query)) {
            QList<EuNomenclatureNode> path = hit.ancestors;
            path.append(hit.leaf);
            m_rows->addItem(
                nomenclatureRowText(hit.leaf, hit.ancestors, hit.leaf.code == selectedCode));
            m_rowPaths.append(path);
        }
    } else {
        for (const EuNomenclatureNode &node : currentLevel()) {
            QList<EuNomenclatureNode> path = m_browse;
            path.append(node);
            m_rows->addItem(
                nomenclatureRowText(node, {}, node.isLeaf() && node.code == selectedCode));
            m_rowPaths.append(path);
        }
    }
    // Clearing the list dropped its highlight, so the chosen leaf is marked again if it is among
    // the rows. If it is not, the footer still names it and "Ok" stays enabled.
    for (int index = 0; index < m_rowPaths.size(); ++index) {
        const EuNomenclatureNode &node = m_rowPaths[index].last();
        if (node.isLeaf() && node.code == selectedCode)
            m_rows->item(index)->setSelected(true);
    }
    // This row gets no entry in m_rowPaths, so activating it does nothing.
    if (m_rowPaths.isEmpty())
        m_rows->addItem(QStringLiteral("Aucun résultat"));
    m_breadcrumb->setVisible(!searching);
    rebuildBreadcrumb();
    m_footer->setText(QStringLiteral("Sélection : ")
                      + (m_selection.isEmpty()
                             ? QStringLiteral("—")
                             : selectedCode + QStringLiteral(" — ")
                                   + ProductSheetRules::joinPathLabels(m_selection)));
    m_ok->setEnabled(!m_selection.isEmpty());
}

} // namespace zavo

#include "moc_eu_nomenclature_picker_modal.cpp"
