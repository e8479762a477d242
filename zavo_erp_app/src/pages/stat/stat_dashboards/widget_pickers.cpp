/*
 * These widgets are dialog contents that hand their result back through DialogHelper::closeWith,
 * while their × button closes with no value passed. The field picker's position is a walk of join
 * names, m_path; rebuild() must follow a change of it, because the table, fields and joins on show
 * are derived again from the stat_fields catalogues. What an entry means travels as a prefixed
 * string in the item's data, which choose() reads back. The values picker is filled by an
 * asynchronous reply and keeps its ticked values apart from the list items, so a search or a
 * refill of the list does not lose them.
 */
#include "pages/stat/stat_dashboards/widget_pickers.h"

#include "components/key_tap.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "pages/stat/stat_dashboards/widget_models.h"
#include "services/stat/stat_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "translations/zavo_stat_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Role of the string "field:<path>" or "join:<name>" on an entry. Section titles and the empty
// notice leave it unset, which makes choose() ignore them and entries() return their text.
constexpr int kEntryRole = Qt::UserRole + 1;

QLabel *pickerTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ZavoTheme::fontOfPixels(15, QFont::DemiBold));
    return label;
}

// The parent is at once the owner of the button, the context of the connection and the widget
// whose dialog is closed, so it has to be the dialog's content itself.
QToolButton *closeButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("pickerClose"));
    button->setText(QStringLiteral("×"));
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, parent, [parent] { DialogHelper::close(parent); });
    return button;
}

} // namespace

WidgetFieldPicker::WidgetFieldPicker(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("widgetFieldPicker"));
    setFixedSize(380, 480);
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    m_back = new QToolButton(this);
    m_back->setText(QStringLiteral("‹"));
    m_back->setToolTip(QStringLiteral("Retour"));
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, &WidgetFieldPicker::goBack);
    header->addWidget(m_back);
    // An explicit title wins. After it showAll is tested before forMeasures, the same precedence
    // rebuild() uses for the sections, so title and content agree when both flags are set.
    const QString title = m_options.dialogTitle.value_or(
        m_options.showAll ? QStringLiteral("Choisir un champ")
                          : m_options.forMeasures ? QStringLiteral("Choisir une mesure")
                                                  : QStringLiteral("Choisir un regroupement"));
    header->addWidget(pickerTitle(title, this), 1);
    header->addWidget(closeButton(this));
    column->addLayout(header);
    m_breadcrumb = new QLabel(this);
    m_breadcrumb->setObjectName(QStringLiteral("widgetFieldBreadcrumb"));
    m_breadcrumb->setTextFormat(Qt::RichText);
    // A tap on a name of the walk goes back to it.
    connect(m_breadcrumb, &QLabel::linkActivated, this, [this](const QString &link) {
        // The link holds the index of the tapped name, and that name stays in the walk: with three
        // names walked, link 1 keeps the first two.
        m_path = m_path.mid(0, link.toInt() + 1);
        rebuild();
    });
    column->addWidget(m_breadcrumb);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("widgetFieldList"));
    connect(m_list, &QListWidget::itemClicked, this, &WidgetFieldPicker::choose);
    chooseByKeys(m_list, [this](const QModelIndex &index) { choose(m_list->itemFromIndex(index)); });
    column->addWidget(m_list, 1);
    rebuild();
}

// An empty walk stands for the source itself. Otherwise the names joined by dots must equal a
// catalogue path exactly: {"lot", "product"} looks for "lot.product". A walk the catalogue does
// not know gives an empty string, which rebuild() turns into no fields.
QString WidgetFieldPicker::currentTable() const
{
    if (m_path.isEmpty())
        return m_options.tableSlug;
    const QString prefix = m_path.join(QLatin1Char('.'));
    for (const auto &[path, target] : stat_fields::joins(m_options.tableSlug))
        if (path == prefix)
            return target;
    return {};
}

// Keeps the paths that start with the walk and go exactly one step further. At {"lot"},
// "lot.product" yields "product", while "lot" is too short and a path of three names too long. A
// deep join can thus be reached from the list only when the steps before it are in the catalogue
// too.
QStringList WidgetFieldPicker::currentJoins() const
{
    const QString prefix = m_path.join(QLatin1Char('.'));
    QStringList names;
    for (const auto &[path, target] : stat_fields::joins(m_options.tableSlug)) {
        QStringList parts = path.split(QLatin1Char('.'));
        if (parts.size() != m_path.size() + 1 || parts.mid(0, m_path.size()) != m_path)
            continue;
        if (!names.contains(parts.last()))
            names.append(parts.last());
    }
    return names;
}

// Exclusions are compared as full paths, so excluding "lot.code" leaves a "code" of the source
// itself on offer. The names returned stay short, since addField() puts the prefix on again.
QStringList WidgetFieldPicker::filtered(const QStringList &fields) const
{
    QStringList out;
    const QString prefix = m_path.join(QLatin1Char('.'));
    for (const QString &field : fields) {
        const QString full = prefix.isEmpty() ? field : prefix + QLatin1Char('.') + field;
        if (!m_options.excludedKeys.contains(full))
            out.append(field);
    }
    return out;
}

void WidgetFieldPicker::addSection(const QString &title)
{
    auto *item = new QListWidgetItem(title.toUpper(), m_list);
    // Without flags the title can be neither selected nor activated like an entry.
    item->setFlags(Qt::NoItemFlags);
    item->setFont(ZavoTheme::fontOfPixels(11, QFont::DemiBold));
}

void WidgetFieldPicker::addField(const QString &field, bool asMeasure)
{
    const QString prefix = m_path.join(QLatin1Char('.'));
    const QString full = prefix.isEmpty() ? field : prefix + QLatin1Char('.') + field;
    // The empty field is the row count, so it takes a measure's label whatever the section says.
    const QString label = field.isEmpty() || asMeasure ? statMeasureLabel(field) : statDimensionLabel(field);
    auto *item = new QListWidgetItem(label, m_list);
    item->setData(kEntryRole, QStringLiteral("field:") + full);
    // An unset currentValue equals no path, so nothing is ticked then. The comparison uses the
    // full path, so a field of the same name in another table is not marked.
    if (m_options.currentValue == full) {
        item->setText(QStringLiteral("✓ ") + label);
        item->setForeground(ZavoTheme::current().primary);
    }
}

// Redraws the whole picker from m_path. Clearing the list deletes its items, so an item pointer
// held across this call is no longer valid.
void WidgetFieldPicker::rebuild()
{
    m_list->clear();
    m_back->setVisible(!m_path.isEmpty());
    m_breadcrumb->setVisible(!m_path.isEmpty());
    QStringList crumbs;
    // The label is rich text, hence the escaping of the names. Index and colour aside, the name is
    // filled in by the same arg() call as the colour, so a "%1" inside a name is not taken for a
    // placeholder. The last name is the current level and gets no link.
    for (qsizetype i = 0; i < m_path.size(); ++i)
        crumbs.append(i + 1 < m_path.size() ? QStringLiteral("<a href=\"%1\" style=\"color: %2;\">%3</a>")
                                                  .arg(i)
                                                  .arg(ZavoTheme::current().primary.name(), m_path[i].toHtmlEscaped())
                                            : m_path[i].toHtmlEscaped());
    m_breadcrumb->setText(crumbs.join(QStringLiteral(" › ")));
    const QString table = currentTable();
    const QStringList dimensions = table.isEmpty() ? QStringList() : filtered(stat_fields::dimensions(table));
    const QStringList measures = table.isEmpty() ? QStringList() : filtered(stat_fields::measures(table));
    bool any = false;
    // An empty group adds nothing, not even its title, and leaves `any` untouched; that flag
    // decides on the notice at the end.
    auto section = [&](const QString &title, const QStringList &fields, bool asMeasure) {
        if (fields.isEmpty())
            return;
        addSection(title);
        for (const QString &field : fields)
            addField(field, asMeasure);
        any = true;
    };
    if (m_options.showAll) {
        section(QStringLiteral("Dimensions"), dimensions, false);
        section(QStringLiteral("Mesures"), measures, true);
    } else if (m_options.forMeasures) {
        section(QStringLiteral("Mesures"), measures, true);
    } else {
        section(QStringLiteral("Champs"), dimensions, false);
    }
    const QStringList joins = currentJoins();
    if (!joins.isEmpty()) {
        addSection(QStringLiteral("Jointures"));
        for (const QString &name : joins) {
            auto *item = new QListWidgetItem(QStringLiteral("🔗 ") + name + QStringLiteral("  ›"), m_list);
            item->setData(kEntryRole, QStringLiteral("join:") + name);
        }
        any = true;
    }
    // Reached when the table has no joins below it and its fields are missing or all excluded.
    if (!any) {
        auto *item = new QListWidgetItem(QStringLiteral("Aucun champ disponible"), m_list);
        item->setFlags(Qt::NoItemFlags);
        item->setTextAlignment(Qt::AlignCenter);
    }
}

QStringList WidgetFieldPicker::entries() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i) {
        const QString entry = m_list->item(i)->data(kEntryRole).toString();
        out.append(entry.isEmpty() ? m_list->item(i)->text() : entry);
    }
    return out;
}

void WidgetFieldPicker::enterJoin(const QString &name)
{
    m_path.append(name);
    rebuild();
}

void WidgetFieldPicker::goBack()
{
    if (!m_path.isEmpty())
        m_path.removeLast();
    rebuild();
}

// The offsets 5 and 6 are the lengths of "join:" and "field:". The entry is copied out of the item
// first, because entering a join rebuilds the list and deletes that item. A field ends the dialog
// with its full path from the source.
void WidgetFieldPicker::choose(QListWidgetItem *item)
{
    const QString entry = item->data(kEntryRole).toString();
    if (entry.startsWith(QLatin1String("join:")))
        enterJoin(entry.mid(5));
    else if (entry.startsWith(QLatin1String("field:")))
        DialogHelper::closeWith(this, entry.mid(6));
}

WidgetDistinctValuesPicker::WidgetDistinctValuesPicker(QString tableSlug,
                                                       QString field,
                                                       QStringList initialValues,
                                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("widgetDistinctValues"));
    setFixedSize(380, 500);
    // Duplicates are dropped here because toggle() removes a single occurrence: a value held twice
    // would still be selected after being unticked.
    for (const QString &value : initialValues)
        if (!m_selected.contains(value))
            m_selected.append(value);
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addWidget(pickerTitle(QStringLiteral("Choisir les valeurs"), this));
    m_count = new QLabel(this);
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(ZavoTheme::current().primary.name()));
    header->addWidget(m_count, 1);
    header->addWidget(closeButton(this));
    column->addLayout(header);
    m_search = new ZavoTextForm(QString(), this);
    m_search->setPlaceholder(QStringLiteral("Rechercher…"));
    connect(m_search, &ZavoTextForm::textEdited, this, &WidgetDistinctValuesPicker::setSearch);
    column->addWidget(m_search);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("widgetDistinctList"));
    // Lets the view measure one row for all of them, which matters with a long list of values.
    m_list->setUniformItemSizes(true);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { toggle(item->text()); });
    chooseByKeys(m_list, [this](const QModelIndex &index) { toggle(index.data().toString()); });
    column->addWidget(m_list, 1);
    m_message = new QLabel(this);
    m_message->setAlignment(Qt::AlignCenter);
    column->addWidget(m_message, 1);
    auto *footer = new QHBoxLayout;
    auto *clear = new QPushButton(QStringLiteral("Tout désélectionner"), this);
    // Unticks the values hidden by the search as well. The search text itself is kept, as
    // refreshList() applies it again.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_selected.clear();
        refreshList();
    });
    footer->addWidget(clear);
    footer->addStretch(1);
    auto *confirm = new ZavoElevatedButton(QStringLiteral("Confirmer"), this);
    confirm->setObjectName(QStringLiteral("widgetDistinctConfirm"));
    // After a failed load nothing could be ticked: the initial values stand,
    // or none after "Tout désélectionner".
    connect(confirm, &QAbstractButton::clicked, this, [this] { DialogHelper::closeWith(this, m_selected); });
    footer->addWidget(confirm);
    column->addLayout(footer);
    // Runs before the request, so the dialog opens with the loading message and the count of the
    // initial values.
    refreshList();
    // The dialog may be closed before the reply comes; the guard then turns null and the reply is
    // dropped.
    QPointer<WidgetDistinctValuesPicker> self(this);
    StatService::getDistinctValues(tableSlug, field).then(this, [self](ZavoResponseDTO<QList<QString>> reply) {
        if (!self)
            return;
        // A response wins, then a non-empty message from the service, then the generic text, so a
        // failure never shows a blank message.
        if (reply.response)
            self->setValues(QStringList(*reply.response), std::nullopt);
        else if (reply.error && reply.error->error && !reply.error->error->errorMessage.isEmpty())
            self->setValues(std::nullopt, reply.error->error->errorMessage);
        else
            self->setValues(std::nullopt, QStringLiteral("Erreur inconnue"));
    });
}

// removeOne() returns false when the value was not selected, which means it has to be added. From
// {A, B}, toggling A gives {B}, and toggling it again gives {B, A}: the result is in the order of
// ticking, not of the list.
void WidgetDistinctValuesPicker::toggle(const QString &value)
{
    const bool checked = !m_selected.removeOne(value);
    if (checked)
        m_selected.append(value);
    // The state is set from m_selected rather than flipped, so a click on the check box itself,
    // which Qt already flips, ends in the same state as a click on the text.
    for (QListWidgetItem *item : m_list->findItems(value, Qt::MatchExactly))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    showCount();
}

void WidgetDistinctValuesPicker::setSearch(const QString &text)
{
    m_searchText = text;
    applySearch();
}

// Both members are replaced together, so a success clears an earlier error and a failure clears
// earlier values. With both unset the picker counts as still loading.
void WidgetDistinctValuesPicker::setValues(std::optional<QStringList> values, std::optional<QString> error)
{
    m_values = std::move(values);
    m_error = std::move(error);
    refreshList();
}

void WidgetDistinctValuesPicker::showCount()
{
    // Counts the selection, not the visible ticks: values hidden by the search or absent from the
    // loaded list are included.
    m_count->setText(m_selected.isEmpty() ? QString() : QString::number(m_selected.size()) + QStringLiteral(" sélectionné(s)"));
}

// Recreates the items with ticks taken from m_selected. New items start visible, so the search has
// to be applied after them.
void WidgetDistinctValuesPicker::refreshList()
{
    showCount();
    m_list->clear();
    if (m_values)
        for (const QString &value : *m_values) {
            auto *item = new QListWidgetItem(value, m_list);
            // Without the selectable flag a click ticks the row and leaves no highlight.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(m_selected.contains(value) ? Qt::Checked : Qt::Unchecked);
        }
    applySearch();
}

// The items stay; a search only hides those that do not contain it.
void WidgetDistinctValuesPicker::applySearch()
{
    int shown = 0;
    // Painting is held back during the pass, so that hiding many rows costs one repaint.
    m_list->setUpdatesEnabled(false);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const bool match = m_searchText.isEmpty() || item->text().contains(m_searchText, Qt::CaseInsensitive);
        // Hidden and matching, or visible and not matching, are the two states that need a change;
        // rows already right are left alone.
        if (item->isHidden() == match)
            item->setHidden(!match);
        shown += match ? 1 : 0;
    }
    m_list->setUpdatesEnabled(true);
    // List and message share the same stretch in the column, and one of them is shown at a time.
    m_list->setVisible(shown > 0);
    m_message->setVisible(shown == 0);
    m_message->setStyleSheet(m_error ? QStringLiteral("color: %1; font-size: 12pt;").arg(ZavoTheme::current().error.name())
                                     : QString());
    // An error comes first. Loaded values with nothing visible mean an empty list or a search
    // without a match, both told the same way; neither set means the reply is still awaited.
    m_message->setText(m_error ? *m_error : m_values ? QStringLiteral("Aucune valeur") : QStringLiteral("Chargement…"));
}

// Cancel closes without a value, whereas OK passes one even when the field is empty. The text is
// trimmed, so a name made of spaces counts as empty.
WidgetColumnNameDialog::WidgetColumnNameDialog(const QString &current, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("widgetColumnName"));
    setFixedWidth(380);
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addWidget(pickerTitle(QStringLiteral("Nom de la colonne"), this), 1);
    header->addWidget(closeButton(this));
    column->addLayout(header);
    m_name = new ZavoTextForm(QString(), this);
    m_name->setPlaceholder(QStringLiteral("Nom affiché en tableau"));
    m_name->setText(current);
    column->addWidget(m_name);
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("widgetColumnNameCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
    footer->addWidget(cancel);
    auto *confirm = new ZavoElevatedButton(QStringLiteral("OK"), this);
    confirm->setObjectName(QStringLiteral("widgetColumnNameConfirm"));
    connect(confirm, &QAbstractButton::clicked, this,
            [this] { DialogHelper::closeWith(this, m_name->text().trimmed()); });
    footer->addWidget(confirm);
    column->addLayout(footer);
}

} // namespace zavo
