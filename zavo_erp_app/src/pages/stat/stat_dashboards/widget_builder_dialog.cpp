#include "pages/stat/stat_dashboards/widget_builder_dialog.h"

#include "components/small/zavo_switch.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_metrics.h"
#include "pages/stat/stat_dashboards/widget_pickers.h"
#include "pages/stat/stat_widget_content.h"
#include "services/stat/stat_service.h"
#include "theme/components/chip_flow_layout.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr qsizetype kRawPreviewRows = 15;

template<class T>
QString builderErrorText(const ZavoResponseDTO<T> &reply)
{
    if (reply.error && reply.error->error && !reply.error->error->errorMessage.isEmpty())
        return reply.error->error->errorMessage;
    return QStringLiteral("Erreur inconnue");
}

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

} // namespace

WidgetBuilderDialog::WidgetBuilderDialog(Handler onAdd,
                                         std::optional<StatWidget> existingWidget,
                                         Handler onEdit,
                                         StatDateRange range,
                                         QWidget *parent)
    : QWidget(parent)
    , m_onAdd(std::move(onAdd))
    , m_existing(std::move(existingWidget))
    , m_onEdit(std::move(onEdit))
    , m_range(std::move(range))
    , m_state(m_existing ? WidgetBuilderState::forWidget(*m_existing) : WidgetBuilderState::forNew())
{
    setObjectName(QStringLiteral("widgetBuilderDialog"));
    setMinimumSize(740, 560); // open() sets the design size, within the window
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *heading = new QLabel(m_existing ? QStringLiteral("Modifier le widget") : QStringLiteral("Nouveau widget"), this);
    heading->setObjectName(QStringLiteral("widgetBuilderTitle"));
    heading->setFont(ZavoTheme::fontOfPixels(18, QFont::Bold));
    header->addWidget(heading, 1);
    auto *close = smallButton(QStringLiteral("×"), QStringLiteral("Fermer"), this);
    connect(close, &QToolButton::clicked, this, [this] { DialogHelper::close(this); });
    header->addWidget(close);
    column->addLayout(header);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildTypeTiles());
    left->addWidget(sectionTitle(QStringLiteral("Source de données"), this));
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("widgetBuilderSource"));
    for (const QString &slug : stat_fields::sourceTables())
        m_source->addItem(stat_fields::sourceLabel(slug), slug);
    m_source->setCurrentIndex(m_source->findData(m_state.source));
    connect(m_source, &QComboBox::activated, this, [this](int index) {
        m_state.changeSource(m_source->itemData(index).toString());
        m_previewState.reset();
        changed(true);
    });
    left->addWidget(m_source);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setObjectName(QStringLiteral("widgetBuilderPanelScroll"));
    scroll->setStyleSheet(QStringLiteral("#widgetBuilderPanelScroll, #widgetBuilderPanelScroll > QWidget > QWidget"
                                         " { background: transparent; }"));
    m_panel = new QWidget(scroll);
    m_panelColumn = new QVBoxLayout(m_panel);
    scroll->setWidget(m_panel);
    left->addWidget(scroll, 1);
    body->addLayout(left, 1);
    body->addWidget(buildRightColumn(), 1);
    column->addLayout(body, 1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("widgetBuilderCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
    footer->addWidget(cancel);
    m_main = new ZavoElevatedButton(m_existing ? QStringLiteral("Enregistrer") : QStringLiteral("Ajouter au tableau"), this);
    m_main->setObjectName(QStringLiteral("widgetBuilderSubmit"));
    connect(m_main, &QAbstractButton::clicked, this, &WidgetBuilderDialog::submit);
    footer->addWidget(m_main);
    column->addLayout(footer);
    changed(false);
    QPointer<WidgetBuilderDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->loadPreview();
    });
}

void WidgetBuilderDialog::open(QWidget *context,
                               Handler onAdd,
                               std::optional<StatWidget> existingWidget,
                               Handler onEdit,
                               StatDateRange range)
{
    auto *dialog = new WidgetBuilderDialog(std::move(onAdd), std::move(existingWidget), std::move(onEdit),
                                           std::move(range));
    const QWidget *window = context ? context->window() : nullptr;
    const int width = dialog_metrics::isw(context, 1500);
    const int height = dialog_metrics::ish(context, 850);
    dialog->setMinimumSize(window ? qMin(width, window->width() - 48) : width,
                           window ? qMin(height, window->height() - 48) : height);
    CustomDialogOptions options;
    options.contentPadding = QMargins(16, 16, 16, 16);
    DialogHelper::customDialog(context, nullptr, dialog, options);
}

QWidget *WidgetBuilderDialog::buildTypeTiles()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (WidgetType type : widgetTypes()) {
        auto *tile = new QToolButton(row);
        tile->setObjectName(QStringLiteral("widgetType_") + widgetTypeName(type));
        tile->setText(widgetTypeLabel(type));
        tile->setCheckable(true);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tile->setMinimumHeight(40);
        connect(tile, &QToolButton::clicked, this, [this, type] { chooseType(type); });
        layout->addWidget(tile);
        m_tiles.append(tile);
    }
    return row;
}

QWidget *WidgetBuilderDialog::buildRightColumn()
{
    auto *right = new QWidget(this);
    auto *column = new QVBoxLayout(right);
    column->addWidget(sectionTitle(QStringLiteral("Titre du widget"), right));
    m_title = new ZavoTextForm(QString(), right);
    m_title->setObjectName(QStringLiteral("widgetBuilderTitleField"));
    m_title->setPlaceholder(QStringLiteral("Ex : Évolution du CA mensuel"));
    m_title->setText(m_state.title);
    connect(m_title, &ZavoTextForm::textEdited, this, [this](const QString &text) { m_state.title = text; });
    column->addWidget(m_title);
    auto *head = new QHBoxLayout;
    head->addWidget(sectionTitle(QStringLiteral("APERÇU"), right), 1);
    m_refresh = smallButton(QStringLiteral("⟳"), QStringLiteral("Actualiser l'aperçu"), right);
    m_refresh->setObjectName(QStringLiteral("widgetBuilderRefresh"));
    connect(m_refresh, &QToolButton::clicked, this, &WidgetBuilderDialog::loadPreview);
    head->addWidget(m_refresh);
    column->addLayout(head);
    m_previewBox = new QWidget(right);
    m_previewColumn = new QVBoxLayout(m_previewBox);
    m_previewColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_previewBox, 1);
    m_pillRow = new QWidget(right);
    new ChipFlowLayout(m_pillRow);
    column->addWidget(m_pillRow);
    return right;
}

void WidgetBuilderDialog::chooseType(WidgetType type)
{
    if (m_state.rawMode && type != WidgetType::table)
        return;
    m_state.type = type;
    m_previewState.reset();
    changed(false);
}

void WidgetBuilderDialog::changed(bool reloadPreview)
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        const WidgetType type = widgetTypes()[i];
        m_tiles[i]->setChecked(type == m_state.type);
        m_tiles[i]->setEnabled(!m_state.rawMode || type == WidgetType::table);
        m_tiles[i]->setToolTip(m_state.rawMode && type != WidgetType::table
                                   ? QStringLiteral("Non disponible en mode sans regroupement")
                                   : widgetTypeDescription(type));
    }
    m_source->setCurrentIndex(m_source->findData(m_state.source));
    m_main->setEnabled(m_state.isValid());
    rebuildPanel();
    while (QLayoutItem *item = m_pillRow->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &pill : m_state.summaryPills())
        m_pillRow->layout()->addWidget(new ZavoChip(pill, ZavoTheme::current().primary, ZavoChipStyle::tinted, m_pillRow));
    if (reloadPreview)
        loadPreview();
    else
        rebuildPreview();
}

QStringList WidgetBuilderDialog::pills() const
{
    return m_state.summaryPills();
}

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

QWidget *WidgetBuilderDialog::fieldButton(const QString &label, bool removable, std::function<void()> onTap,
                                          std::function<void()> onRemove)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(label, row);
    connect(button, &QPushButton::clicked, this, std::move(onTap));
    layout->addWidget(button, 1);
    if (removable) {
        auto *remove = smallButton(QStringLiteral("×"), QStringLiteral("Retirer"), row);
        connect(remove, &QToolButton::clicked, this, std::move(onRemove));
        layout->addWidget(remove);
    }
    return row;
}

QWidget *WidgetBuilderDialog::measureRow(const WidgetMeasureConfig &measure,
                                         std::function<void(WidgetMeasureConfig)> onChange,
                                         std::function<void()> onRemove)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QString text = stat_fields::fieldLabel(measure.path, true);
    if (!measure.label.isEmpty())
        text += QStringLiteral("  \"") + measure.label + QLatin1Char('"');
    auto *field = new QPushButton(text, row);
    connect(field, &QPushButton::clicked, this, [this, measure, onChange] {
        pickField(true, false, {}, measure.path, std::nullopt, [measure, onChange](const QString &path) {
            WidgetMeasureConfig picked = measure;
            picked.path = path;
            onChange(picked);
        });
    });
    layout->addWidget(field, 1);
    auto *aggregator = new QComboBox(row);
    for (const QString &code : stat_fields::aggregators())
        aggregator->addItem(stat_fields::aggregatorLabel(code), code);
    aggregator->setCurrentIndex(aggregator->findData(measure.aggregator));
    aggregator->setVisible(!measure.path.isEmpty()); // the row count has no aggregator to choose
    connect(aggregator, &QComboBox::activated, this, [aggregator, measure, onChange](int index) {
        WidgetMeasureConfig changedMeasure = measure;
        changedMeasure.aggregator = aggregator->itemData(index).toString();
        onChange(changedMeasure);
    });
    layout->addWidget(aggregator);
    if (m_state.usesMeasureList()) {
        auto *rename = smallButton(QStringLiteral("Aa"), QStringLiteral("Nom de la colonne"), row);
        rename->setObjectName(QStringLiteral("widgetMeasureName"));
        connect(rename, &QToolButton::clicked, this, [this, measure, onChange] {
            QPointer<WidgetBuilderDialog> self(this);
            DialogHelper::custom<QString>(this, nullptr, new WidgetColumnNameDialog(measure.label))
                .then(this, [self, measure, onChange](std::optional<QString> name) {
                    if (!self || !name)
                        return;
                    WidgetMeasureConfig named = measure;
                    named.label = *name;
                    onChange(named);
                });
        });
        layout->addWidget(rename);
    }
    if (onRemove) {
        auto *remove = smallButton(QStringLiteral("×"), QStringLiteral("Retirer"), row);
        connect(remove, &QToolButton::clicked, this, std::move(onRemove));
        layout->addWidget(remove);
    }
    return row;
}

QWidget *WidgetBuilderDialog::filterRow(int index)
{
    const WidgetFilterConfig filter = m_state.filters[index];
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *field = new QPushButton(filter.field.isEmpty() ? QStringLiteral("Choisir un champ…")
                                                         : stat_fields::fieldLabel(filter.field, false), row);
    connect(field, &QPushButton::clicked, this, [this, index, filter] {
        pickField(false, false, {}, filter.field, QStringLiteral("Choisir un champ de filtre"), [this, index](const QString &path) {
            m_state.filters[index].field = path;
            m_state.filters[index].values.clear();
            changed(false);
        });
    });
    layout->addWidget(field, 1);
    auto *op = new QComboBox(row);
    op->addItem(QStringLiteral("dans"), QStringLiteral("in"));
    op->addItem(QStringLiteral("pas dans"), QStringLiteral("not_in"));
    op->setCurrentIndex(op->findData(filter.op));
    connect(op, &QComboBox::activated, this, [this, index, op](int i) { m_state.filters[index].op = op->itemData(i).toString(); });
    layout->addWidget(op);
    const qsizetype count = filter.values.size();
    auto *values = new QPushButton(filter.field.isEmpty() ? QStringLiteral("Choisissez d'abord un champ")
                                   : count == 0 ? QStringLiteral("Choisir les valeurs…")
                                                : QStringLiteral("%1 valeur%2 sélectionnée%2").arg(count).arg(count >= 2 ? "s" : ""),
                                   row);
    values->setEnabled(!filter.field.isEmpty());
    connect(values, &QPushButton::clicked, this, [this, index, filter] {
        QPointer<WidgetBuilderDialog> self(this);
        DialogHelper::custom<QStringList>(this, nullptr,
                                          new WidgetDistinctValuesPicker(m_state.source, filter.field, filter.values))
            .then(this, [self, index](std::optional<QStringList> chosen) {
                if (!self || !chosen || index >= self->m_state.filters.size())
                    return;
                self->m_state.filters[index].values = *chosen;
                self->changed(true);
            });
    });
    layout->addWidget(values, 1);
    auto *remove = smallButton(QStringLiteral("×"), QStringLiteral("Retirer"), row);
    connect(remove, &QToolButton::clicked, this, [this, index] {
        m_state.filters.removeAt(index);
        changed(false);
    });
    layout->addWidget(remove);
    return row;
}

void WidgetBuilderDialog::pickField(bool forMeasures, bool showAll, QStringList excluded, std::optional<QString> current,
                                    std::optional<QString> title, std::function<void(QString)> onPicked)
{
    WidgetFieldPicker::Options options{m_state.source, forMeasures, showAll, std::move(excluded), std::move(current),
                                       std::move(title)};
    QPointer<WidgetBuilderDialog> self(this);
    DialogHelper::custom<QString>(this, nullptr, new WidgetFieldPicker(options))
        .then(this, [self, onPicked = std::move(onPicked)](std::optional<QString> path) {
            if (self && path)
                onPicked(*path);
        });
}

void WidgetBuilderDialog::rebuildPanel()
{
    while (QLayoutItem *item = m_panelColumn->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const bool kpi = m_state.type == WidgetType::kpi;
    if (!kpi && !m_state.rawMode) {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < m_state.groupBy.size(); ++i) {
            const QString path = m_state.groupBy[i];
            column->addWidget(fieldButton(
                stat_fields::fieldLabel(path, false), true,
                [this, i, path] {
                    QStringList others = m_state.groupBy;
                    others.removeAt(i);
                    pickField(false, false, others, path, std::nullopt, [this, i](const QString &picked) {
                        if (i < m_state.groupBy.size())
                            m_state.groupBy[i] = picked;
                        changed(true);
                    });
                },
                [this, i] {
                    if (i < m_state.groupBy.size())
                        m_state.groupBy.removeAt(i);
                    changed(true);
                }));
        }
        if (m_state.groupBy.isEmpty())
            column->addWidget(new QLabel(QStringLiteral("Aucun regroupement"), list));
        m_panelColumn->addWidget(card(
            QStringLiteral("Regroupement"), list,
            [this] {
                pickField(false, false, m_state.groupBy, std::nullopt, std::nullopt, [this](const QString &picked) {
                    m_state.groupBy.append(picked);
                    changed(true);
                });
            },
            QStringLiteral("Ajouter un regroupement")));
    }
    if (m_state.rawMode) {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < m_state.rawFields.size(); ++i) {
            const QString path = m_state.rawFields[i];
            column->addWidget(fieldButton(
                stat_fields::fieldLabel(path, false), true,
                [this, i, path] {
                    QStringList others = m_state.rawFields;
                    others.removeAt(i);
                    pickField(false, true, others, path, std::nullopt, [this, i](const QString &picked) {
                        if (i < m_state.rawFields.size())
                            m_state.rawFields[i] = picked;
                        changed(true);
                    });
                },
                [this, i] {
                    if (i < m_state.rawFields.size())
                        m_state.rawFields.removeAt(i);
                    changed(true);
                }));
        }
        m_panelColumn->addWidget(card(
            QStringLiteral("Champs"), list,
            [this] {
                pickField(false, true, m_state.rawFields, std::nullopt, std::nullopt, [this](const QString &picked) {
                    m_state.rawFields.append(picked);
                    changed(true);
                });
            },
            QStringLiteral("Ajouter un champ")));
    } else if (m_state.usesMeasureList()) {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < m_state.measures.size(); ++i) {
            column->addWidget(measureRow(
                m_state.measures[i],
                [this, i](WidgetMeasureConfig measure) {
                    if (i < m_state.measures.size())
                        m_state.measures[i] = measure;
                    changed(true);
                },
                m_state.measures.size() > 1 ? std::function<void()>([this, i] {
                    if (i < m_state.measures.size())
                        m_state.measures.removeAt(i);
                    changed(true);
                })
                                            : std::function<void()>()));
        }
        m_panelColumn->addWidget(card(
            QStringLiteral("Mesures"), list,
            [this] {
                const QStringList fields = stat_fields::measures(m_state.source);
                WidgetMeasureConfig measure;
                measure.path = fields.isEmpty() ? QString() : fields.first();
                measure.aggregator = fields.isEmpty() ? QStringLiteral("count") : QStringLiteral("sum");
                m_state.measures.append(measure);
                changed(true);
            },
            QStringLiteral("Ajouter une mesure")));
    } else {
        const WidgetMeasureConfig current = m_state.measure.value_or(WidgetMeasureConfig{});
        m_panelColumn->addWidget(card(QStringLiteral("Valeur"),
                                      measureRow(current,
                                                 [this](WidgetMeasureConfig measure) {
                                                     m_state.measure = measure;
                                                     changed(true);
                                                 },
                                                 {}),
                                      {}, QString()));
    }

    auto *filters = new QWidget;
    auto *filterColumn = new QVBoxLayout(filters);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_state.filters.size(); ++i)
        filterColumn->addWidget(filterRow(i));
    if (m_state.filters.isEmpty())
        filterColumn->addWidget(new QLabel(QStringLiteral("Aucun filtre"), filters));
    m_panelColumn->addWidget(card(
        QStringLiteral("Filtres"), filters,
        [this] {
            pickField(false, false, {}, std::nullopt, QStringLiteral("Choisir un champ de filtre"),
                      [this](const QString &picked) {
                          WidgetFilterConfig filter;
                          filter.field = picked;
                          m_state.filters.append(filter);
                          changed(false);
                      });
        },
        QStringLiteral("Ajouter un filtre")));

    QPointer<WidgetBuilderDialog> self(this);
    if (m_state.type == WidgetType::table) {
        auto *raw = new ZavoSwitch(QStringLiteral("Sans regroupement"), m_state.rawMode, [self](bool on) {
            if (!self)
                return;
            QTimer::singleShot(0, self, [self, on] {
                if (!self)
                    return;
                self->m_state.setRawMode(on);
                self->m_previewState.reset();
                self->changed(true);
            });
        });
        raw->setObjectName(QStringLiteral("widgetBuilderRaw"));
        m_panelColumn->addWidget(raw);
    }
    if (m_state.type == WidgetType::bar && m_state.measures.size() >= 2) {
        auto *normalize = new ZavoSwitch(QStringLiteral("Normaliser les séries"), m_state.normalize, [self](bool on) {
            if (!self)
                return;
            QTimer::singleShot(0, self, [self, on] {
                if (!self)
                    return;
                self->m_state.normalize = on;
                self->changed(false);
            });
        });
        m_panelColumn->addWidget(normalize);
    }
    if (!m_state.rawMode) {
        auto *previous = new ZavoSwitch(QStringLiteral("Période précédente"), m_state.usePreviousPeriod, [self](bool on) {
            if (!self)
                return;
            QTimer::singleShot(0, self, [self, on] {
                if (!self)
                    return;
                self->m_state.usePreviousPeriod = on;
                self->changed(true);
            });
        });
        m_panelColumn->addWidget(previous);
    }
    m_panelColumn->addStretch(1);
}

void WidgetBuilderDialog::rebuildPreview()
{
    if (m_preview) {
        m_previewColumn->removeWidget(m_preview);
        m_preview->deleteLater();
    }
    const StatWidget widget = m_state.toWidget(m_existing, 0);
    WidgetDataState shown = m_previewState.value_or(WidgetDataState::idle());
    if (shown.rawRows && shown.rawRows->size() > kRawPreviewRows)
        shown.rawRows->resize(kRawPreviewRows);
    m_refresh->setEnabled(!shown.loading);
    if (m_state.rawMode && m_state.rawFields.isEmpty()) {
        auto *hint = new QLabel(QStringLiteral("Ajoutez des champs pour voir l'aperçu"), m_previewBox);
        hint->setAlignment(Qt::AlignCenter);
        m_preview = hint;
    } else {
        m_preview = buildStatWidgetContent(widget, &shown, m_previewBox);
    }
    m_preview->setObjectName(QStringLiteral("widgetBuilderPreview"));
    m_previewColumn->addWidget(m_preview, 1);
}

void WidgetBuilderDialog::loadPreview()
{
    const quint64 serial = ++m_previewSerial;
    QPointer<WidgetBuilderDialog> self(this);
    if (m_state.rawMode) {
        const std::optional<StatRawQuery> query = m_state.previewRaw(m_range);
        if (!query) {
            m_previewState.reset();
            rebuildPreview();
            return;
        }
        m_previewState = WidgetDataState::loadingState();
        rebuildPreview();
        StatService::customRaw(*query).then(this, [self, serial](ZavoResponseDTO<QList<StatRawRow>> reply) {
            if (!self || serial != self->m_previewSerial)
                return;
            WidgetDataState state;
            if (reply.error)
                state.error = builderErrorText(reply);
            else
                state.rawRows = reply.response.value_or(QList<StatRawRow>{});
            self->m_previewState = state;
            self->rebuildPreview();
        });
        return;
    }
    const StatCustomQuery query = m_state.previewGroupBy(m_range);
    const qsizetype count = query.fields.size();
    const bool multi = m_state.usesMeasureList();
    m_previewState = WidgetDataState::loadingState();
    rebuildPreview();
    StatService::customGroupBy(query).then(this, [self, serial, count, multi](ZavoResponseDTO<QList<StatGroup>> reply) {
        if (!self || serial != self->m_previewSerial)
            return;
        WidgetDataState state;
        if (reply.error) {
            state.error = builderErrorText(reply);
        } else if (multi) {
            QList<StatGroupValues> groups;
            for (const StatGroup &group : reply.response.value_or(QList<StatGroup>{})) {
                QList<double> values;
                for (qsizetype m = 0; m < count; ++m)
                    values.append(group.value(QStringLiteral("f%1").arg(m)));
                groups.append({group.key, values});
            }
            state.multiData = groups;
        } else {
            QList<StatGroupValue> groups;
            for (const StatGroup &group : reply.response.value_or(QList<StatGroup>{}))
                groups.append({group.key, group.value(QStringLiteral("f0"))});
            state.data = groups;
        }
        self->m_previewState = state;
        self->rebuildPreview();
    });
}

void WidgetBuilderDialog::submit()
{
    if (!m_state.isValid())
        return;
    if (m_state.title.trimmed().isEmpty())
        m_state.title = m_title->text();
    if (m_existing) {
        const StatWidget widget = m_state.toWidget(m_existing, m_existing->id);
        if (m_onEdit)
            m_onEdit(widget);
    } else {
        const qint64 id = -std::abs(QDateTime::currentMSecsSinceEpoch() * 1000);
        const StatWidget widget = m_state.toWidget(std::nullopt, id);
        if (m_onAdd)
            m_onAdd(widget);
    }
    DialogHelper::close(this);
}

} // namespace zavo
