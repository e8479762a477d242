/*
 * Runs the load, edit and save cycle that a configuration area builds on. The constructor prepares
 * a scrolling page and an error page and schedules the first load; a successful load replaces
 * m_rows, drops the edits and calls applyRows(). Typed values gather in m_edited, and refresh()
 * decides from them, m_loading and m_error which page shows and whether Save is enabled. A save
 * sends m_edited, and a fully stored one ends in a new load unless something was typed meanwhile.
 */
#include "pages/settings/configuration/configuration_sub_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/common/configuration_fields.h"
#include "pages/settings/common/setting_provider.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

// The area supplies how its rows are read, while saving goes through
// ConfigurationService::updateConfigurations for every area.
ConfigurationSubView::ConfigurationSubView(SettingProvider &provider,
                                           ConfigurationFrameTexts texts,
                                           ConfigurationChangeRule rule,
                                           std::function<QFuture<ConfigurationRows>()> load,
                                           QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
    , m_texts(texts)
    , m_rule(rule)
    , m_calls{std::move(load), &ConfigurationService::updateConfigurations}
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("configurationScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    m_column = new QVBoxLayout(content);
    const Scale scale = Scale::of(parent);
    m_column->setContentsMargins(int(scale.sw(16)), int(scale.sh(16)), int(scale.sw(16)),
                                 int(scale.sh(16)));
    m_column->setSpacing(int(scale.sh(16)));
    scroll->setWidget(content);
    // The order of these two pages matters: refresh() picks index 0 for the content and index 1
    // for the error.
    m_stack->addWidget(scroll);
    m_stack->addWidget(buildError());

    // Waiting for the event loop lets the constructors of derived classes finish first, so the
    // fields that applyRows() fills exist by then. With this as context, the timer does nothing if
    // the view is deleted before it fires.
    QTimer::singleShot(0, this, [this] { this->load(); });
}

// Creates m_save as well as the title. Until it is called m_save is null, which is why refresh()
// tests it. The button starts disabled because no rows are loaded yet.
QWidget *ConfigurationSubView::headerRow(QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(header);
    title->setObjectName(QStringLiteral("configurationTitle"));
    title->setFont(ZavoTheme::font(TextStyle::titleLarge, Scale::of(parent)));
    followLanguage(title, [this, title] {
        title->setText(tx(m_texts.titleEnglish, m_texts.titleFrench));
    });
    row->addWidget(title, 1);
    m_save = new ZavoElevatedButton(QString(), header);
    m_save->setObjectName(QStringLiteral("configurationSave"));
    m_save->setIcon(kitIcon(KitIcon::save, Qt::white));
    m_save->setEnabled(false);
    followLanguage(m_save, [this] { m_save->setText(tx("Save", "Sauvegarder")); });
    connect(m_save, &QAbstractButton::clicked, this, &ConfigurationSubView::onSave);
    row->addWidget(m_save);
    return header;
}

// The card gets the scrolled content widget as parent but is not placed in m_column; the caller
// adds it to a layout.
ZavoCard *ConfigurationSubView::card(QWidget *content)
{
    auto *zavoCard = new ZavoCard(content, m_column->parentWidget());
    zavoCard->setShadowStyle(BoxShadowStyleEnum::style1);
    return zavoCard;
}

// Needs m_stack to exist, and must run before the first refresh(), which writes to m_errorLabel
// without a null test.
QWidget *ConfigurationSubView::buildError()
{
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("configurationError"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    m_errorLabel = new QLabel(panel);
    m_errorLabel->setObjectName(QStringLiteral("configurationErrorText"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    column->addWidget(m_errorLabel);
    m_refresh = new ZavoElevatedButton(QString(), panel);
    m_refresh->setObjectName(QStringLiteral("configurationRefresh"));
    m_refresh->setIcon(kitIcon(KitIcon::sync, Qt::black));
    m_refresh->setBackgroundColor(QColor(Qt::white));
    m_refresh->setForegroundColor(QColor(Qt::black));
    const Scale scale = Scale::of(m_stack);
    m_refresh->setFixedButtonSize(QSizeF(scale.sw(160), scale.sh(25)));
    followLanguage(m_refresh, [this] { m_refresh->setText(tx("Refresh", "Rafraîchir")); });
    connect(m_refresh, &QAbstractButton::clicked, this, [this] {
        m_queuedLoad.queue(this, [this] { load(); });
    });
    column->addWidget(m_refresh, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return panel;
}

QFuture<void> ConfigurationSubView::load()
{
    // Set before refresh() so that Save is already off while the read runs. onLoaded() clears it,
    // whether the read worked or not.
    m_loading = true;
    ++m_loads;
    refresh();
    // With this as context, the continuation runs in the view's thread and is dropped if the view
    // is destroyed first.
    return m_calls.load().then(this,
                               [this](const ConfigurationRows &envelope) { onLoaded(envelope); });
}

void ConfigurationSubView::onLoaded(const ConfigurationRows &envelope)
{
    ApiHelpers::readResponse(envelope, this, false, true);
    m_loading = false;
    // A failed read leaves m_rows and m_edited as they were and only switches to the error page,
    // so a later refresh that succeeds starts from known state.
    if (envelope.error) {
        m_error = true;
        m_errorText = envelope.getErrorMessage();
    } else {
        // Edits go before the new rows are shown: with m_edited empty, each change rule answers
        // "unchanged", so Save stays off until something is edited again.
        m_edited.clear();
        m_error = false;
        m_errorText.clear();
        // An answer without rows counts as an empty list, not as an error.
        m_rows = envelope.response.value_or(QList<Configuration>());
        applyRows();
    }
    refresh();
    emit loaded();
}

void ConfigurationSubView::edit(const QString &key, const QString &text)
{
    // A key stays in m_edited even when its old text is typed back: with "5" stored, typing "6"
    // and then "5" leaves an entry "5", which compares equal and counts as no change.
    m_edited.insert(key, text);
    refresh();
}

void ConfigurationSubView::showRow(ZavoTextForm *field, const QString &key) const
{
    // The default is only a hint: a row without value whose default is "30" shows an empty field
    // with 30 as placeholder.
    field->setText(configurationValue(m_rows, key).value_or(QString()));
    field->setPlaceholder(configurationHint(m_rows, key));
}

ZavoTextForm *ConfigurationSubView::historyDelayField(const QString &key, QWidget *parent)
{
    return committingField(key, true, [this, key](ZavoTextForm *field, const QString &text) {
        // The corrected text is shown first and then read back from the field, so the edit holds
        // what the user sees: "5000" is shown and kept as "3650".
        field->setText(committedHistoryDelay(text));
        edit(key, field->text());
    }, parent);
}

QWidget *ConfigurationSubView::copiesBlock(const QList<CopyField> &fields,
                                           QList<ZavoTextForm *> &created)
{
    return card(copiesCard(
        fields,
        created,
        [this](const QString &key, ZavoTextForm *field, const QString &text) {
            // A cleared field becomes "1", and that "1" is recorded as an edit.
            field->setText(committedCopies(text));
            edit(key, field->text());
        },
        m_column->parentWidget()));
}

bool ConfigurationSubView::editsDiffer() const
{
    return configurationChanged(m_rule, m_edited, m_rows);
}

bool ConfigurationSubView::hasChanged()
{
    // Invalid edits are passed on as no answer at all, neither changed nor unchanged; the
    // provider's reply is what decides.
    return m_provider.postChangeTest(this, editsValid() ? std::optional(editsDiffer()) : std::nullopt);
}

// Call it after any change to m_error, m_loading or m_edited. During a load, a save or an error
// the condition stops before hasChanged(), so the provider is not asked then.
void ConfigurationSubView::refresh()
{
    m_errorLabel->setText(m_errorText);
    m_stack->setCurrentIndex(m_error ? 1 : 0);
    if (m_save)
        m_save->setEnabled(!m_error && !m_loading && hasChanged());
}

void ConfigurationSubView::onSave()
{
    m_loading = true;
    refresh();
    // A snapshot of what goes out: m_edited can still change while the save runs, and
    // storedAllSent() must judge the answer against the keys really sent.
    m_sent = m_edited;
    // Leaving meanwhile waits until the stored values are read back: the
    // edits are judged against them, a refusal is told before the question.
    m_provider.holdUntilAnswered(
        m_calls.save(m_edited)
            .then(this, [this](const ConfigurationRows &envelope) { return onSaved(envelope); })
            .unwrap());
}

// A failed save keeps what the user typed, so that it can be sent again;
// only a saved change is read back. Done once what follows is applied.
QFuture<void> ConfigurationSubView::onSaved(const ConfigurationRows &envelope)
{
    // storedAllSent() shows a notice of its own, so it runs only once changeMade() has accepted
    // the answer.
    const bool succeeded = changeMade(envelope, this) && storedAllSent(*envelope.response);
    // Listeners hear this before the read back: m_rows still holds the earlier values and
    // m_loading is still true.
    emit saved(succeeded);
    if (!succeeded) {
        m_loading = false;
        refresh();
        return QtFuture::makeReadyFuture();
    }
    DialogHelper::showNotification(this,
                                   tx("Success", "Succès"),
                                   ToastKind::success,
                                   tx(m_texts.savedEnglish, m_texts.savedFrench));
    // The continuation itself returns a future; unwrap() makes the result finish only when the
    // reload has, which is what onSave() hands to the provider.
    return afterSuccessfulSave()
        .then(this,
              [this] {
                  // Reading the area again would put the stored values over
                  // what was typed while the save ran: that stays, to be
                  // saved in its turn.
                  if (editedSinceSave()) {
                      // Without a load no onLoaded() follows to clear m_loading, and Save would
                      // stay disabled.
                      m_loading = false;
                      refresh();
                      return QtFuture::makeReadyFuture();
                  }
                  return load();
              })
        .unwrap();
}

// The server answers the rows it stored: a setting sent that the answer
// leaves out was not saved, and stays typed to be saved again.
bool ConfigurationSubView::storedAllSent(const QList<Configuration> &stored)
{
    // With three keys sent and one left out, the notice says 1 of the 3 and the whole save counts
    // as failed, so m_edited keeps all three and the next save sends them again.
    const QStringList missing = Configuration::keysNotAnswered(m_sent.keys(), stored);
    if (missing.isEmpty())
        return true;
    DialogHelper::showNotification(
        this,
        tx("Settings not saved", "Paramètres non enregistrés"),
        ToastKind::error,
        tx("%1 of the %2 settings were not saved: they are still to be saved.",
           "%1 des %2 paramètres n'ont pas été enregistrés : ils restent à enregistrer.")
            .arg(missing.size())
            .arg(m_sent.size()));
    return false;
}

QFuture<void> ConfigurationSubView::afterSuccessfulSave()
{
    // A finished future lets onSaved() go on at once; the read back waits for whatever future is
    // returned here.
    return QtFuture::makeReadyFuture();
}

} // namespace zavo

#include "moc_configuration_sub_view.cpp"
