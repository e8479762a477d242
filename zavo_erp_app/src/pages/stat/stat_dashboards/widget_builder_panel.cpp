// The builder's configuration column: the raw switch, the grouping, the
// measures or raw fields, the filter rows and the display switches, redrawn
// from the builder's state after every change.
#include "components/small/zavo_switch.h"
#include "extensions/visible_text.h"
#include "helpers/dialog_helper.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
#include "pages/stat/stat_dashboards/widget_builder_kit.h"
#include "pages/stat/stat_dashboards/widget_pickers.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace widget_builder_kit {

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ZavoTheme::fontOfPixels(13, QFont::DemiBold));
    return label;
}

QToolButton *smallButton(const QString &text, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(ZavoTheme::fontOfPixels(16, QFont::Bold));
    button->setMinimumSize(28, 28);
    return button;
}

// Returns a box without a parent, which the caller must place in a layout. Adding the control to
// the column makes it a child of the box, so deleting the box deletes the switch too.
QWidget *withSubtitle(QWidget *control, const QString &subtitle)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    column->addWidget(control);
    auto *line = new QLabel(subtitle, box);
    line->setObjectName(QStringLiteral("widgetBuilderSubtitle"));
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("font-size: 11px;")); // in the text colour of the theme of the moment
    column->addWidget(line);
    return box;
}

QPushButton *emptyListBox(const QString &text, QWidget *parent)
{
    auto *box = new QPushButton(text, parent);
    box->setObjectName(QStringLiteral("widgetBuilderEmptyBox"));
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace widget_builder_kit

using namespace widget_builder_kit;

namespace {

// Returns the bare list widget and hands its layout back through the reference, so the caller can
// add rows. The widget has no parent until card() adds it to its column.
QWidget *listColumn(QVBoxLayout *&column)
{
    auto *list = new QWidget;
    column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    return list;
}

// The switch's change, once the switch has finished its own click.
template<class Apply>
ZavoSwitch *deferredSwitch(WidgetBuilderDialog *dialog, const QString &label, bool value, Apply apply)
{
    // The new value is applied on the next turn of the event loop, because applying it calls
    // changed(), which rebuilds the panel this switch sits in. The functions passed in use the
    // dialog's `this`, so the guard is tested before they run.
    QPointer<WidgetBuilderDialog> guard(dialog);
    return new ZavoSwitch(label, value, [guard, apply](bool on) {
        QTimer::singleShot(0, guard, [guard, apply, on] {
            if (guard)
                apply(on);
        });
    });
}

} // namespace

// Frames one section of the panel: a title, an optional "+" and the content, which becomes a child
// of the box and is deleted with it. Without onAdd there is no "+", as for the single measure,
// which can be changed but not added to.
QWidget *WidgetBuilderDialog::card(const QString &title, QWidget *content, std::function<void()> onAdd,
                                   const QString &addTip)
{
    auto *box = new QWidget(m_panel);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 6);
    auto *head = new QHBoxLayout;
    head->addWidget(sectionTitle(title, box), 1);
    if (onAdd) {
        auto *add = smallButton(QStringLiteral("+"), addTip, box);
        add->setObjectName(QStringLiteral("widgetBuilderAdd_") + title);
        connect(add, &QToolButton::clicked, this, std::move(onAdd));
        head->addWidget(add);
    }
    column->addLayout(head);
    column->addWidget(content);
    return box;
}

// An empty path (the row count of a raw list) can be replaced, not removed.
QWidget *WidgetBuilderDialog::fieldButton(const QString &label, bool removable, std::function<void()> onTap,
                                          std::function<void()> onRemove)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(label, row);
    button->setObjectName(QStringLiteral("widgetBuilderField"));
    connect(button, &QPushButton::clicked, this, std::move(onTap));
    layout->addWidget(button, 1);
    // onRemove is used only when the row is removable; otherwise it is dropped with the call.
    if (removable) {
        auto *remove = smallButton(QStringLiteral("×"), QStringLiteral("Retirer"), row);
        remove->setObjectName(QStringLiteral("widgetBuilderFieldRemove"));
        connect(remove, &QToolButton::clicked, this, std::move(onRemove));
        layout->addWidget(remove);
    }
    return row;
}

// Draws one measure as a field button, an aggregator list, a rename button and, if onRemove is
// given, a "×". The handlers edit a copy of the measure as it was when the row was drawn and pass
// the whole of it to onChange. The caller must therefore redraw the row after each change, as
// changed() does, or a second edit would undo the first.
QWidget *WidgetBuilderDialog::measureRow(const std::optional<WidgetMeasureConfig> &measure,
                                         std::function<void(WidgetMeasureConfig, bool reload)> onChange,
                                         std::function<void()> onRemove)
{
    // A single measure not chosen yet is drawn from a default config, so picking an aggregator
    // first already creates a measure.
    const WidgetMeasureConfig current = measure.value_or(WidgetMeasureConfig{});
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QString text = measure ? stat_fields::fieldLabel(current.path, true) : QStringLiteral("Choisir un champ...");
    if (!current.label.isEmpty())
        text += QStringLiteral("\n\"") + current.label + QLatin1Char('"');
    auto *field = new QPushButton(asTypedOnMnemonicWidget(text), row);
    field->setObjectName(QStringLiteral("widgetMeasureField"));
    // Two lines of text need twice the line spacing: at 17 pixels a line the minimum becomes 34.
    if (!current.label.isEmpty()) // room for the column name's line (a style sheet minimum, as the theme's)
        field->setStyleSheet(QStringLiteral("QPushButton { min-height: %1px; }").arg(2 * field->fontMetrics().lineSpacing()));
    connect(field, &QPushButton::clicked, this, [this, measure, current, onChange] {
        // A measure that is not set passes no current path, which differs from passing an empty
        // one.
        pickField(true, false, {}, measure ? std::optional(current.path) : std::nullopt, std::nullopt,
                  [current, onChange](const QString &path) {
                      WidgetMeasureConfig picked = current;
                      picked.path = path;
                      // Another field means other figures, hence true: the preview must ask again.
                      // The aggregator below does the same.
                      onChange(picked, true);
                  });
    });
    layout->addWidget(field, 1);
    auto *aggregator = new QComboBox(row);
    aggregator->setObjectName(QStringLiteral("widgetMeasureAggregator"));
    for (const QString &code : stat_fields::aggregators())
        aggregator->addItem(stat_fields::aggregatorLabel(code), code);
    // Entries are found by their code, not by the label shown; an unknown code gives -1 and leaves
    // the list without a selection.
    aggregator->setCurrentIndex(aggregator->findData(current.aggregator));
    connect(aggregator, &QComboBox::activated, this, [aggregator, current, onChange](int index) {
        WidgetMeasureConfig changedMeasure = current;
        changedMeasure.aggregator = aggregator->itemData(index).toString();
        onChange(changedMeasure, true);
    });
    layout->addWidget(aggregator);
    auto *rename = smallButton(QStringLiteral("Aa"), QStringLiteral("Renommer la colonne"), row);
    rename->setObjectName(QStringLiteral("widgetMeasureName"));
    // Faded while the column keeps its field's name, in the brand's colour once
    // renamed; either in the shade that reads on the dialog of the theme of
    // the moment.
    const bool named = !current.label.isEmpty();
    // The flag can be captured by value because a rename redraws the row, while the theme is read
    // at the time of the call.
    followReadableInk(rename, [named] {
        const ThemeSpec &theme = ZavoTheme::current();
        return named ? theme.primary
                     : colourOver(withAlpha(theme.onSurface, 0.6), theme.dialogBackground);
    });
    connect(rename, &QToolButton::clicked, this, [this, current, onChange] {
        QPointer<WidgetBuilderDialog> self(this);
        DialogHelper::custom<QString>(this, nullptr, new WidgetColumnNameDialog(current.label))
            .then(this, [self, current, onChange](std::optional<QString> name) {
                // Only a missing answer leaves the measure alone. An empty name is an answer too:
                // it clears the label, and the column goes back to its field's name.
                if (!self || !name)
                    return;
                WidgetMeasureConfig named = current;
                named.label = *name;
                // A new name changes no figure, so the held result is drawn again without a
                // request.
                onChange(named, false);
            });
    });
    layout->addWidget(rename);
    if (onRemove) {
        auto *remove = smallButton(QStringLiteral("×"), QStringLiteral("Retirer"), row);
        remove->setObjectName(QStringLiteral("widgetMeasureRemove"));
        connect(remove, &QToolButton::clicked, this, std::move(onRemove));
        layout->addWidget(remove);
    }
    return row;
}

// Draws one filter as two lines: field, operator and "×" above, the values button below. The
// handlers know the filter by its index and write to single members of the stored filter, so one
// edit does not overwrite another.
QWidget *WidgetBuilderDialog::filterRow(int index)
{
    const WidgetFilterConfig filter = m_state.filters[index];
    auto *row = new QWidget;
    auto *lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 4);
    auto *layout = new QHBoxLayout;
    lines->addLayout(layout);
    auto *field = new QPushButton(filter.field.isEmpty() ? QStringLiteral("Choisir un champ…")
                                                         : stat_fields::fieldLabel(filter.field, false), row);
    field->setObjectName(QStringLiteral("widgetFilterField"));
    connect(field, &QPushButton::clicked, this, [this, index, filter] {
        pickField(false, false, {}, filter.field.isEmpty() ? std::nullopt : std::optional(filter.field),
                  QStringLiteral("Choisir un champ de filtre"), [this, index](const QString &path) {
                      // The picker answers later, when the list may have become shorter, so the
                      // index is tested again before use.
                      if (index >= m_state.filters.size())
                          return;
                      m_state.filters[index].field = path;
                      // The chosen values belong to the former field and mean nothing for the new
                      // one. No request is made yet; picking values will make it.
                      m_state.filters[index].values.clear();
                      changed(false);
                  });
    });
    layout->addWidget(field, 1);
    auto *op = new QComboBox(row);
    op->setObjectName(QStringLiteral("widgetFilterOperator"));
    op->addItem(QStringLiteral("dans"), QStringLiteral("in"));
    op->addItem(QStringLiteral("pas dans"), QStringLiteral("not_in"));
    op->setCurrentIndex(op->findData(filter.op));
    connect(op, &QComboBox::activated, this, [this, index, op](int i) {
        // The operator is stored without a redraw. It is not lost when the field or the values
        // change later, because those handlers do not write back the copy taken above.
        if (index < m_state.filters.size())
            m_state.filters[index].op = op->itemData(i).toString();
    });
    layout->addWidget(op);
    auto *remove = smallButton(QStringLiteral("×"), QStringLiteral("Retirer"), row);
    connect(remove, &QToolButton::clicked, this, [this, index] {
        m_state.filters.removeAt(index);
        changed(false);
    });
    layout->addWidget(remove);

    // One value reads "1 valeur sélectionnée", three read "3 valeurs sélectionnées": the second
    // arg() fills both %2 markers. French keeps the singular below two, and zero has its own text.
    const qsizetype count = filter.values.size();
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    auto *values = new QPushButton(filter.field.isEmpty() ? QStringLiteral("Choisissez d'abord un champ")
                                   : count == 0 ? QStringLiteral("Choisir les valeurs…")
                                                : QStringLiteral("%1 valeur%2 sélectionnée%2").arg(count).arg(plural),
                                   row);
    values->setObjectName(QStringLiteral("widgetFilterValues"));
    // Values are looked up for a field, so the button stays disabled until one is chosen.
    values->setEnabled(!filter.field.isEmpty());
    connect(values, &QPushButton::clicked, this, [this, index, filter] {
        QPointer<WidgetBuilderDialog> self(this);
        DialogHelper::custom<QStringList>(this, nullptr,
                                          new WidgetDistinctValuesPicker(m_state.source, filter.field, filter.values))
            .then(this, [self, index](std::optional<QStringList> chosen) {
                // Closing the picker without an answer keeps the former values, while an empty
                // list is stored and clears them.
                if (!self || !chosen || index >= self->m_state.filters.size())
                    return;
                self->m_state.filters[index].values = *chosen;
                self->changed(true);
            });
    });
    lines->addWidget(values);
    return row;
}

// Opens the field picker on the current source and calls onPicked later, only if a path was chosen
// and the dialog still exists. Callers can therefore use `this` in onPicked, but must test any
// index again. An empty path counts as chosen, since it stands for the row count of a raw list.
void WidgetBuilderDialog::pickField(bool forMeasures, bool showAll, QStringList excluded, std::optional<QString> current,
                                    std::optional<QString> title, std::function<void(QString)> onPicked)
{
    // The options are filled by position, so this order must match the order of the members in
    // WidgetFieldPicker::Options.
    WidgetFieldPicker::Options options{m_state.source, forMeasures, showAll, std::move(excluded), std::move(current),
                                       std::move(title)};
    QPointer<WidgetBuilderDialog> self(this);
    DialogHelper::custom<QString>(this, nullptr, new WidgetFieldPicker(options))
        .then(this, [self, onPicked = std::move(onPicked)](std::optional<QString> path) {
            if (self && path)
                onPicked(*path);
        });
}

// The grouping or the raw fields: one button per path, a tap replaces it
// (the others excluded from the picker), × removes it.
QWidget *WidgetBuilderDialog::pathList(QStringList WidgetBuilderState::*paths, bool rawFields)
{
    // The pointer to member selects the list to edit, so the grouping and the raw fields share
    // this code, and the handlers read the list as it is at the click rather than as it was drawn.
    QVBoxLayout *column = nullptr;
    QWidget *list = listColumn(column);
    const QStringList shown = m_state.*paths;
    for (int i = 0; i < shown.size(); ++i) {
        const QString path = shown[i];
        column->addWidget(fieldButton(
            stat_fields::fieldLabel(path, false), !path.isEmpty(),
            [this, paths, rawFields, i, path] {
                // The row's own path is taken out of the exclusions so that it can still be
                // picked: with A, B and C listed, a tap on B excludes A and C only.
                QStringList others = m_state.*paths;
                others.removeAt(i);
                pickField(false, rawFields, others, path, std::nullopt, [this, paths, i](const QString &picked) {
                    // The list may have changed while the picker was open; a row that is gone
                    // leaves it untouched.
                    if (i < (m_state.*paths).size())
                        (m_state.*paths)[i] = picked;
                    changed(true);
                });
            },
            [this, paths, i] {
                if (i < (m_state.*paths).size())
                    (m_state.*paths).removeAt(i);
                changed(true);
            }));
    }
    if (shown.isEmpty()) {
        // The box calls the same addPath() as the card's "+", so both ways of adding behave alike.
        QPushButton *box = emptyListBox(rawFields ? QStringLiteral("Appuyer sur + pour ajouter un champ")
                                                  : QStringLiteral("Appuyer sur + pour ajouter un regroupement"),
                                        list);
        connect(box, &QPushButton::clicked, this, [this, paths, rawFields] { addPath(paths, rawFields); });
        column->addWidget(box);
    }
    return list;
}

// Passes the paths already listed as exclusions, so the picker is told not to offer a duplicate,
// then appends the choice at the end and asks for new figures.
void WidgetBuilderDialog::addPath(QStringList WidgetBuilderState::*paths, bool rawFields)
{
    pickField(false, rawFields, m_state.*paths, std::nullopt, std::nullopt, [this, paths](const QString &picked) {
        (m_state.*paths).append(picked);
        changed(true);
    });
}

// Appends a measure at once, without a picker, on the source's first measure field, or with an
// empty path when the source has none. No request is made here; choosing the row's field or
// aggregator makes one.
void WidgetBuilderDialog::addListMeasure()
{
    const QStringList fields = stat_fields::measures(m_state.source);
    WidgetMeasureConfig measure;
    measure.path = fields.isEmpty() ? QString() : fields.first();
    m_state.measures.append(measure);
    changed(false);
}

// Draws a row for each measure and writes an edit back at the row's index. The reload flag is
// passed on as measureRow() gives it, so a rename does not ask again, whereas a removal does.
QWidget *WidgetBuilderDialog::measureList()
{
    QVBoxLayout *column = nullptr;
    QWidget *list = listColumn(column);
    for (int i = 0; i < m_state.measures.size(); ++i)
        column->addWidget(measureRow(
            m_state.measures[i],
            [this, i](WidgetMeasureConfig measure, bool reload) {
                if (i < m_state.measures.size())
                    m_state.measures[i] = measure;
                changed(reload);
            },
            [this, i] {
                if (i < m_state.measures.size())
                    m_state.measures.removeAt(i);
                changed(true);
            }));
    if (m_state.measures.isEmpty()) {
        QPushButton *box = emptyListBox(QStringLiteral("Appuyer sur + pour ajouter une mesure"), list);
        connect(box, &QPushButton::clicked, this, &WidgetBuilderDialog::addListMeasure);
        column->addWidget(box);
    }
    return list;
}

// The one measure of a key figure, a line or a pie: a new field or
// aggregator drops the column name.
QWidget *WidgetBuilderDialog::singleMeasure()
{
    return measureRow(m_state.measure, [this](WidgetMeasureConfig measure, bool reload) {
        // A rename arrives with reload false and keeps its label. If the column was named "CA" and
        // the aggregator then changes, the call arrives with true and the name is cleared.
        if (reload)
            measure.label.clear();
        m_state.measure = measure;
        changed(reload);
    }, {});
}

// Unlike the other lists, an empty one shows plain text rather than a button, so a filter is added
// through the card's "+" alone.
QWidget *WidgetBuilderDialog::filterList()
{
    QVBoxLayout *column = nullptr;
    QWidget *list = listColumn(column);
    for (int i = 0; i < m_state.filters.size(); ++i)
        column->addWidget(filterRow(i));
    if (m_state.filters.isEmpty())
        column->addWidget(new QLabel(QStringLiteral("Appuyer sur + pour ajouter un filtre"), list));
    return list;
}

// Empties the panel and builds it again from m_state, so the cards shown depend on the kind and on
// raw mode. No row is updated in place: the indexes captured by the handlers match the lists
// because the rows are made anew here.
void WidgetBuilderDialog::rebuildPanel()
{
    while (QLayoutItem *item = m_panelColumn->takeAt(0)) {
        // deleteLater() is needed because this often runs inside a click on one of these very
        // widgets, such as a row's "×"; deleting it at once would destroy the sender during its
        // own signal. The stretch at the end has no widget, hence the test.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // Any kind may turn raw: its rows are then listed in a table.
    ZavoSwitch *raw = deferredSwitch(this, QStringLiteral("Sans regroupement"), m_state.rawMode, [this](bool on) {
        // Raw rows and grouped figures are held in different members of the result, so the old one
        // is dropped before the new request.
        m_state.setRawMode(on);
        m_previewState.reset();
        changed(true);
    });
    raw->setObjectName(QStringLiteral("widgetBuilderRaw"));
    m_panelColumn->addWidget(withSubtitle(raw, QStringLiteral("Affiche les lignes brutes sans agrégation")));

    const bool kpi = m_state.type == WidgetType::kpi;
    const auto groupBy = &WidgetBuilderState::groupBy;
    const auto rawFields = &WidgetBuilderState::rawFields;
    // A key figure is a single value and raw rows are not grouped, so neither gets the grouping
    // card.
    if (!kpi && !m_state.rawMode)
        m_panelColumn->addWidget(card(QStringLiteral("Regroupement"), pathList(groupBy, false),
                                      [this, groupBy] { addPath(groupBy, false); },
                                      QStringLiteral("Ajouter un regroupement")));
    // One of three cards follows: fields in raw mode, a list of measures where the kind takes
    // several, otherwise a single measure without a "+". Raw mode is tested first because it
    // overrides the kind.
    if (m_state.rawMode)
        m_panelColumn->addWidget(card(QStringLiteral("Champs"), pathList(rawFields, true),
                                      [this, rawFields] { addPath(rawFields, true); },
                                      QStringLiteral("Ajouter un champ")));
    else if (m_state.usesMeasureList())
        m_panelColumn->addWidget(card(QStringLiteral("Mesures"), measureList(),
                                      [this] { addListMeasure(); }, QStringLiteral("Ajouter une mesure")));
    else
        m_panelColumn->addWidget(card(kpi ? QStringLiteral("Valeur") : QStringLiteral("Mesures"), singleMeasure(),
                                      {}, QString()));

    m_panelColumn->addWidget(card(
        QStringLiteral("Filtres"), filterList(),
        [this] {
            // The filter is created only once a field is picked, so leaving the picker adds
            // nothing. No field is excluded, which lets the same one be filtered twice, for
            // instance once with "in" and once with "not_in".
            pickField(false, false, {}, std::nullopt, QStringLiteral("Choisir un champ de filtre"),
                      [this](const QString &picked) {
                          WidgetFilterConfig filter;
                          filter.field = picked;
                          m_state.filters.append(filter);
                          // The new filter has no values yet, so no request is made until they are
                          // picked.
                          changed(false);
                      });
        },
        QStringLiteral("Ajouter un filtre")));

    // Scaling series against one another needs at least two of them, so with a single measure the
    // switch is hidden. Hiding it leaves m_state.normalize as it was, and the setting shows again
    // when a second measure is added.
    if (!m_state.rawMode && m_state.type == WidgetType::bar && m_state.measures.size() >= 2) {
        ZavoSwitch *normalize = deferredSwitch(this, QStringLiteral("Normaliser les séries"), m_state.normalize,
                                               [this](bool on) {
                                                   m_state.normalize = on;
                                                   // Only the drawing changes, so the figures already
                                                   // held are used again.
                                                   changed(false);
                                               });
        m_panelColumn->addWidget(withSubtitle(
            normalize, QStringLiteral("Chaque série est mise à l'échelle sur son propre max pour comparer les tendances")));
    }
    if (!m_state.rawMode) {
        ZavoSwitch *previous = deferredSwitch(this, QStringLiteral("Période précédente"), m_state.usePreviousPeriod,
                                              [this](bool on) {
                                                  m_state.usePreviousPeriod = on;
                                                  // The figures come from another period, so they must
                                                  // be asked for again.
                                                  changed(true);
                                              });
        m_panelColumn->addWidget(
            withSubtitle(previous, QStringLiteral("Affiche les données de la période précédant celle du dashboard")));
    }
    // Takes up the spare height so the cards stay at the top. The loop above removes it with the
    // rest, so it is added again at each rebuild, after the last card.
    m_panelColumn->addStretch(1);
}

} // namespace zavo
