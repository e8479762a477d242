#pragma once

#include "helpers/typed_data_guard.h"
#include "notifier/stat/stat_dashboard_state.h"
#include "pages/stat/stat_dashboards/widget_models.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

// The modal editor of one dashboard widget: source, kind, grouping,
// measures or raw fields, filters, the two display switches and the title,
// beside a live preview of the definition on the dashboard's period. Its
// main button hands the finished widget to onAdd or onEdit and closes. A
// widget changed since it opened is an edit: leaving asks first.
class WidgetBuilderDialog
    : public QWidget
    , public DialogEdits
{
    Q_OBJECT

public:
    using Handler = std::function<void(const StatWidget &)>;

    WidgetBuilderDialog(Handler onAdd,
                        std::optional<StatWidget> existingWidget,
                        Handler onEdit,
                        StatDateRange range,
                        QWidget *parent = nullptr);

    // Opens it over `context` (no header, closed by a click outside).
    static void open(QWidget *context,
                     Handler onAdd,
                     std::optional<StatWidget> existingWidget,
                     Handler onEdit,
                     StatDateRange range);

    WidgetBuilderState &state() { return m_state; }
    void changed(bool reloadPreview); // after a change of state()
    void chooseType(WidgetType type);
    void loadPreview();
    void submit();
    bool isValid() const { return m_state.isValid(); }
    bool holdsEdits() const override { return m_state != m_opened; }
    ZavoElevatedButton *mainButton() const { return m_main; }
    QComboBox *sourceSelector() const { return m_source; }
    ZavoTextForm *titleField() const { return m_title; }
    QWidget *preview() const { return m_preview; }
    QStringList pills() const;
    std::optional<WidgetDataState> previewState() const { return m_previewState; }

private:
    QWidget *buildTypeTiles();
    QWidget *buildRightColumn();
    void rebuildPanel();
    void rebuildPreview();
    QWidget *rawPreviewTable(const QList<StatRawRow> &rows);
    QWidget *fieldButton(const QString &label, bool removable, std::function<void()> onTap,
                         std::function<void()> onRemove);
    // `onChange` gets the changed measure and whether the preview must ask again.
    QWidget *measureRow(const std::optional<WidgetMeasureConfig> &measure,
                        std::function<void(WidgetMeasureConfig, bool reload)> onChange,
                        std::function<void()> onRemove);
    QWidget *pathList(QStringList WidgetBuilderState::*paths, bool rawFields);
    void addPath(QStringList WidgetBuilderState::*paths, bool rawFields);
    QWidget *measureList();
    void addListMeasure();
    QWidget *singleMeasure();
    QWidget *filterList();
    QWidget *filterRow(int index);
    QWidget *card(const QString &title, QWidget *content, std::function<void()> onAdd, const QString &addTip);
    void pickField(bool forMeasures, bool showAll, QStringList excluded, std::optional<QString> current,
                   std::optional<QString> title, std::function<void(QString)> onPicked);

    Handler m_onAdd;
    std::optional<StatWidget> m_existing;
    Handler m_onEdit;
    StatDateRange m_range;
    WidgetBuilderState m_state;
    WidgetBuilderState m_opened; // as it opened: what leaving drops nothing of
    std::optional<WidgetDataState> m_previewState;
    quint64 m_previewSerial = 0;
    QList<QToolButton *> m_tiles;
    QComboBox *m_source = nullptr;
    QWidget *m_panel = nullptr;
    QVBoxLayout *m_panelColumn = nullptr;
    ZavoTextForm *m_title = nullptr;
    QWidget *m_previewBox = nullptr;
    QVBoxLayout *m_previewColumn = nullptr;
    QWidget *m_preview = nullptr;
    QToolButton *m_refresh = nullptr;
    QWidget *m_pillRow = nullptr;
    ZavoElevatedButton *m_main = nullptr;
};

} // namespace zavo
