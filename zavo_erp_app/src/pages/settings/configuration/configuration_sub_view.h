#pragma once

// The frame of every configuration sub-view: load the area's rows after the
// first frame, show them in the sub-view's controls, collect the edits as
// text by key, compare them with the rows by the sub-view's rule, save them
// in one bulk request and read the area again.
#include "helpers/queued_read.h"
#include "models/configuration/configuration.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/settings/configuration/configuration_rules.h"

#include <QFuture>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

struct CopyField;
class SettingProvider;
class ZavoCard;
class ZavoTextForm;
class ZavoElevatedButton;

using ConfigurationRows = ZavoResponseDTO<QList<Configuration>>;

// The two requests of a sub-view; tests hand in their own.
struct ConfigurationCalls
{
    std::function<QFuture<ConfigurationRows>()> load;
    std::function<QFuture<ConfigurationRows>(const EditedValues &)> save;
};

struct ConfigurationFrameTexts
{
    const char *titleEnglish, *titleFrench;
    const char *savedEnglish, *savedFrench; // the success notice's subtitle
};

class ConfigurationSubView : public QWidget
{
    Q_OBJECT
public:
    // A read under way, or asked for the next turn (at opening, after "Refresh").
    bool isLoading() const { return m_loading || m_queuedLoad.pending(); }
    bool hasError() const { return m_error; }
    QString errorText() const { return m_errorText; }
    const QList<Configuration> &rows() const { return m_rows; }
    const EditedValues &editedValues() const { return m_edited; }
    ConfigurationChangeRule changeRule() const { return m_rule; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *refreshButton() const { return m_refresh; }
    int loadCount() const { return m_loads; }

    void setCalls(ConfigurationCalls calls) { m_calls = std::move(calls); }
    // The rule applied to the edits; the page's flag follows it one frame later.
    bool hasChanged();

signals:
    // After each load's answer has been applied (or refused).
    void loaded();
    // After each save's answer has been handled.
    void saved(bool succeeded);

protected:
    ConfigurationSubView(SettingProvider &provider,
                         ConfigurationFrameTexts texts,
                         ConfigurationChangeRule rule,
                         std::function<QFuture<ConfigurationRows>()> load,
                         QWidget *parent);

    // The scrolling column the sub-view lays its cards in.
    QVBoxLayout *column() const { return m_column; }
    // The title and the Save button, for the sub-view's first card.
    QWidget *headerRow(QWidget *parent);
    ZavoCard *card(QWidget *content);
    // Puts the loaded rows into the controls (the rows are set already).
    virtual void applyRows() = 0;
    // Run after a save's success notice, before the area is read again;
    // Save stays disabled until then.
    virtual QFuture<void> afterSuccessfulSave();
    // An edit of the user: the key's text, then the view refreshed.
    void edit(const QString &key, const QString &text);
    // An edit kept by the sub-view itself (a typed record): the view refreshed.
    void editsChanged() { refresh(); }
    // The comparison of the edits with what was loaded; by default the rule
    // on the edited values and the rows.
    virtual bool editsDiffer() const;
    // The validation gate of the change test: while it fails nothing can be
    // saved and the page's flag keeps its value. None by default.
    virtual bool editsValid() const { return true; }
    // Something was edited after the last save was sent; by default the
    // edited values against those it sent.
    virtual bool editedSinceSave() const { return m_edited != m_sent; }
    // The field shows its key's value (empty without one), its default as placeholder.
    void showRow(ZavoTextForm *field, const QString &key) const;
    // The copies card; each field commits a count held in 1..99.
    // A history depth field; it commits empty text or days held in 1..3650.
    ZavoTextForm *historyDelayField(const QString &key, QWidget *parent);
    QWidget *copiesBlock(const QList<CopyField> &fields, QList<ZavoTextForm *> &created);

private:
    // Done once the read's answer is applied.
    QFuture<void> load();
    void onLoaded(const ConfigurationRows &envelope);
    void onSave();
    QFuture<void> onSaved(const ConfigurationRows &envelope);
    bool storedAllSent(const QList<Configuration> &stored);
    // What a rebuild does: the error panel or the controls, Save's state.
    void refresh();
    QWidget *buildError();

    SettingProvider &m_provider;
    ConfigurationFrameTexts m_texts;
    ConfigurationChangeRule m_rule;
    ConfigurationCalls m_calls;
    bool m_loading = true;
    QueuedRead m_queuedLoad;
    bool m_error = false;
    QString m_errorText;
    QList<Configuration> m_rows;
    EditedValues m_edited;
    EditedValues m_sent; // the edits of the last save sent
    int m_loads = 0;

    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_errorLabel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_refresh = nullptr;
};

} // namespace zavo
