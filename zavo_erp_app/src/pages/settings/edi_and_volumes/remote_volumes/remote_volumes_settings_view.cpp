/*
 * Links the list of remote volumes to two cards for the selected one, its files and its settings.
 * The notifier reads the volumes; each change it signals runs through volumesChanged(), which
 * copies them and redraws the list and the detail. Selection is a row number, while
 * m_detailVolumeId remembers whose values fill the fields, so that a redraw does not overwrite
 * typing. Listings are loaded on request and numbered, which lets a late answer for a volume left
 * behind be dropped. Saving and creating do not patch the local list: both ask the notifier to
 * read it again.
 */
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volumes_settings_view.h"

#include "components/data_list/zavo_data_list.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/remote_volume_settings_change_notifier.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_create_dialog.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_files_view.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_texts.h"
#include "pages/settings/edi_and_volumes/settings_master_detail.h"
#include "services/audit/audit_scopes.h"
#include "services/data_import/remote_volume_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

// The layout helper receives the builders of the list and of the detail as callbacks, and these
// set the members used later, such as m_list and m_fields. The layout therefore has to come before
// any volume is shown.
RemoteVolumesSettingsView::RemoteVolumesSettingsView(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new RemoteVolumeSettingsChangeNotifier(this))
{
    setObjectName(QStringLiteral("RemoteVolumesSettingsView"));
    m_master = layOutSettingsMaster(
        this,
        {tx("Remote volumes", "Volumes distants"),
         tx("Add a remote volume", "Ajouter un volume distant"),
         tx("Select a remote volume on the left", "Sélectionnez un volume distant à gauche")},
        [this](QWidget *content) {
            m_list = new ZavoDataList<RemoteVolume>(listConfig(), content);
            m_list->setObjectName(QStringLiteral("remoteVolumeList"));
            return m_list;
        },
        [this] { return buildDetail(); });
    connect(m_master.header->historyButton(),
            &QAbstractButton::clicked,
            this,
            &RemoteVolumesSettingsView::showHistory);
    connect(m_master.header->addButton(),
            &QAbstractButton::clicked,
            this,
            &RemoteVolumesSettingsView::addVolume);

    // Connected before the first read is asked for, so that its signals find the view listening.
    connect(m_notifier, &RemoteVolumeSettingsChangeNotifier::changed, this,
            &RemoteVolumesSettingsView::volumesChanged);
    m_notifier->loadVolumesOnNextTurn(this);
}

RemoteVolumesSettingsView::~RemoteVolumesSettingsView() = default;

ZavoElevatedButton *RemoteVolumesSettingsView::historyButton() const
{
    return m_master.header->historyButton();
}

ZavoElevatedButton *RemoteVolumesSettingsView::addButton() const
{
    return m_master.header->addButton();
}

// Finds a field by its exact key and returns null for an unknown one. fillFields() and entries()
// use the result unchecked, so a key renamed in buildSettingsCard() must be renamed there too.
ZavoTextForm *RemoteVolumesSettingsView::field(const QString &key) const
{
    for (const auto &[name, form] : m_fields)
        if (name == key)
            return form;
    return nullptr;
}

// Row 0 is selected from the start, even while there are no volumes, so the range check is what
// yields none then. The volume is returned as a copy, which stays valid when a later read replaces
// the list.
std::optional<RemoteVolume> RemoteVolumesSettingsView::selectedVolume() const
{
    if (m_selected < 0 || m_selected >= m_volumes.size())
        return std::nullopt;
    return m_volumes.at(m_selected);
}

// The configuration is given the addresses of m_volumes and m_selected, not copies, so both must
// remain members that live as long as the list.
ZavoDataListConfig<RemoteVolume> RemoteVolumesSettingsView::listConfig()
{
    return settingsMasterListConfig(
        this,
        QStringLiteral("Volume(s)"),
        &m_volumes,
        &m_selected,
        [](const RemoteVolume &volume) { return qMakePair(volume.code, volume.name); },
        [this](int index) { selectVolume(index); },
        {[this] { return m_notifier->volumes().has_value(); }, [this] { m_notifier->loadVolumes(this); }});
}

QWidget *RemoteVolumesSettingsView::buildDetail()
{
    QWidget *files = buildFilesCard();
    QWidget *settings = buildSettingsCard();
    return settingsTwoCardDetail(this, files, settings);
}

// The button inside the view and the Refresh button in the card's header start the same load.
// Refresh stays hidden until refreshFiles() finds a listing to renew.
QWidget *RemoteVolumesSettingsView::buildFilesCard()
{
    m_files = new RemoteVolumeFilesView;
    connect(m_files, &RemoteVolumeFilesView::viewRequested, this,
            &RemoteVolumesSettingsView::loadVolumeFiles);
    auto *card = new SettingsTitledCard(tx("Volume files", "Fichiers du volume"), m_files, this);
    m_refresh = new ZavoElevatedButton(QString(), card);
    m_refresh->setObjectName(QStringLiteral("remoteVolumeRefresh"));
    m_refresh->setIcon(kitIcon(KitIcon::sync, Qt::white));
    m_refresh->setToolTip(tx("Refresh", "Rafraîchir"));
    m_refresh->hide();
    card->addTrailing(m_refresh);
    connect(m_refresh, &QAbstractButton::clicked, this, &RemoteVolumesSettingsView::loadVolumeFiles);
    return card;
}

QWidget *RemoteVolumesSettingsView::buildSettingsCard()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(int(Scale::of(this).sh(12)));
    // Creates a field and registers it under its key, which also ends its object name: "port"
    // gives "remoteVolume_port". A field made without this helper would not be found by field().
    const auto add = [this, body](const char *key, const QString &label) {
        auto *form = new ZavoTextForm(label, body);
        form->setObjectName(QStringLiteral("remoteVolume_") + QLatin1String(key));
        form->setApplyValidators(false);
        m_fields.append({QString::fromLatin1(key), form});
        return form;
    };
    const auto pair = [column](ZavoTextForm *first, ZavoTextForm *second) {
        auto *row = new QHBoxLayout;
        row->addWidget(first, 1);
        row->addWidget(second, 1);
        column->addLayout(row);
    };
    // The two calls to add() may run in either order, so the order of m_fields is not fixed. The
    // places on the row are, since they follow the parameters, and lookups go by key.
    pair(add("code", QStringLiteral("Code")), add("name", tx("Name", "Nom")));
    ZavoTextForm *port = nullptr;
    // The port, and the password below, are also kept in a variable because they need more setup
    // than the helper gives.
    pair(add("protocol", tx("Protocol", "Protocole")), port = add("port", QStringLiteral("Port")));
    port->setFormatters({remoteVolumePortFormatter()});
    pair(add("host", tx("Host", "Hôte")), add("path", tx("Path", "Chemin")));
    ZavoTextForm *password = nullptr;
    pair(add("username", tx("User", "Utilisateur")), password = add("password", tx("Password", "Mot de passe")));
    password->setPassword(true);
    // Tells the user that an empty field leaves the stored password as it is.
    password->setPlaceholder(tx("Unchanged", "Inchangé"));
    column->addWidget(add("complements", tx("Complements", "Compléments")));
    column->addStretch(1);

    auto *card = new SettingsTitledCard(tx("Volume settings", "Réglages du volume"),
                                        settingsScrolled(body),
                                        this);
    m_save = settingsActionButton(tx("Save", "Sauvegarder"), Palette::kSuccess,
                                  kitIcon(KitIcon::save, Qt::white), card);
    m_save->setObjectName(QStringLiteral("remoteVolumeSave"));
    card->addTrailing(m_save);
    connect(m_save, &QAbstractButton::clicked, this, &RemoteVolumesSettingsView::saveVolume);
    return card;
}

// Runs on each signal of the notifier, at the start of a read as well as at its end. While a read
// is running, the previous volumes stay in use.
void RemoteVolumesSettingsView::volumesChanged()
{
    // Only the first read hides the page: a read again (after a save) leaves
    // the entries where the keys are, and what is typed meanwhile, in place.
    m_master.stack->setCurrentIndex(m_notifier->isLoading() && !m_notifier->volumes() ? 0 : 1);
    if (m_notifier->isLoading())
        return;
    // With nothing read, the list becomes empty and showDetail() then turns to the page that asks
    // for a selection. The copy must be replaced before the calls below, as showDetail() looks the
    // selection up in it.
    m_volumes = m_notifier->volumes() ? m_notifier->volumes()->dataList : QList<RemoteVolume>();
    m_list->loadItems();
    showDetail();
}

void RemoteVolumesSettingsView::selectVolume(int index)
{
    if (index < 0 || index >= m_volumes.size())
        return;
    // The edits count only when the row changes: choosing the current row again keeps what was
    // typed, because showDetail() does not refill the same volume.
    settingsSwitchRecord(
        this,
        index != m_selected && holdsEdits(),
        [this, index] {
            // The range is tested again because the volumes may have been read anew, and be fewer,
            // by the time this runs.
            if (index < m_volumes.size())
                showVolume(index);
        },
        [this] { m_list->refreshRows(); });
}

void RemoteVolumesSettingsView::showVolume(int index)
{
    // The listing belongs to the volume being left. Raising the number disowns a request still
    // running: if number 4 is on its way, the counter moves to 5 and answer 4 is ignored. That
    // answer will then not clear the loading flag, so it is cleared here.
    if (index != m_selected) {
        m_listing.reset();
        m_listingLoading = false;
        ++m_listingRequest;
    }
    m_selected = index;
    m_list->refreshRows();
    showDetail();
}

void RemoteVolumesSettingsView::showDetail()
{
    const std::optional<RemoteVolume> volume = selectedVolume();
    m_master.detailStack->setCurrentIndex(volume ? 1 : 0);
    if (!volume) {
        // Forgetting the id makes the next volume shown fill the fields, even if it is the same
        // one as before.
        m_detailVolumeId.reset();
        return;
    }
    // The entries are refilled only for another volume: a redraw keeps edits.
    if (m_detailVolumeId != volume->id)
        fillFields(*volume);
    refreshFiles();
}

// Records the id along with the values, since showDetail() and holdsEdits() both rely on it to
// know whose values the fields hold.
void RemoteVolumesSettingsView::fillFields(const RemoteVolume &volume)
{
    m_detailVolumeId = volume.id;
    const RemoteVolumeEntries shown = remoteVolumeEntriesOf(volume);
    field("code")->setText(shown.code);
    field("name")->setText(shown.name);
    field("protocol")->setText(shown.protocol);
    field("port")->setText(shown.port);
    field("host")->setText(shown.host);
    field("path")->setText(shown.path);
    field("username")->setText(shown.username);
    field("password")->setText(shown.password);
    field("complements")->setText(shown.complements);
}

// Compares the fields with the volume as last read, not with a flag set on typing: changing "/in"
// to "/in2" counts as an edit, and typing "/in" again undoes it. A typed password is always a
// difference, since the volume's side is empty. Fields that still belong to another volume do not
// count.
bool RemoteVolumesSettingsView::holdsEdits() const
{
    const std::optional<RemoteVolume> volume = selectedVolume();
    return volume && m_detailVolumeId == volume->id && !(entries() == remoteVolumeEntriesOf(*volume));
}

// Takes the texts as typed, without trimming or checking them.
RemoteVolumeEntries RemoteVolumesSettingsView::entries() const
{
    RemoteVolumeEntries typed;
    typed.code = field("code")->text();
    typed.name = field("name")->text();
    typed.protocol = field("protocol")->text();
    typed.port = field("port")->text();
    typed.host = field("host")->text();
    typed.path = field("path")->text();
    typed.username = field("username")->text();
    typed.password = field("password")->text();
    typed.complements = field("complements")->text();
    return typed;
}

// Loading goes before an existing listing, so a refresh shows the progress. An empty listing still
// counts as one and keeps Refresh visible; before any listing, the view's own button is the way to
// ask.
void RemoteVolumesSettingsView::refreshFiles()
{
    using State = RemoteVolumeFilesView::State;
    m_files->display(m_listingLoading ? State::loading
                     : m_listing      ? State::loaded
                                      : State::notLoaded,
                     m_listing);
    m_refresh->setVisible(m_listing.has_value() && !m_listingLoading);
}

// The listing already held is not dropped when a new load starts, so it can come back if that load
// fails.
void RemoteVolumesSettingsView::loadVolumeFiles()
{
    const std::optional<RemoteVolume> volume = selectedVolume();
    if (!volume)
        return;
    m_listingLoading = true;
    // The answer is matched against this number. With loads 1 and 2 both running, answer 1 is
    // ignored and the progress stays until answer 2.
    const quint64 request = ++m_listingRequest;
    refreshFiles();
    // The view may be gone when the answer comes; the pointer is then null and the callback stops.
    QPointer<RemoteVolumesSettingsView> self(this);
    RemoteVolumeService::listDirectory(volume->id)
        .then(this, [self, request](const ZavoResponseDTO<QList<RemoteVolumeItem>> &envelope) {
            if (!self || request != self->m_listingRequest)
                return;
            const auto listed = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            // Cleared on failure too. If no listing was held, refreshFiles() then brings the
            // request button back so that the user can try again.
            self->m_listingLoading = false;
            // A failed refresh keeps the listing shown before.
            if (listed)
                self->m_listing = *listed;
            self->refreshFiles();
        });
}

void RemoteVolumesSettingsView::saveVolume()
{
    const std::optional<RemoteVolume> volume = selectedVolume();
    if (!volume)
        return;
    QPointer<RemoteVolumesSettingsView> self(this);
    // The texts are captured once, both to build the body and to recognise later whether the
    // password was changed during the save.
    const RemoteVolumeEntries sent = entries();
    // Leaving the tab or the page meanwhile waits, so that a refusal is told.
    const auto answered = RemoteVolumeService::update(remoteVolumeUpdateOf(*volume, sent))
        .then(this, [self, sent](const ZavoResponseDTO<RemoteVolume> &envelope) {
            if (!self)
                return;
            // When the change was not made, the fields keep what was typed, password included, and
            // the volumes are not read again.
            if (!changeMade(envelope, self.data(), true))
                return;
            // The server keeps the password sent; the field empties again,
            // unless another was typed while the save ran: that one is still to save.
            if (self->field("password")->text() == sent.password)
                self->field("password")->setText(QString());
            // Brings the saved values into m_volumes, which holdsEdits() compares against. The
            // fields are not refilled, as the volume's id is the same.
            self->m_notifier->loadVolumes(self.data());
            DialogHelper::showNotification(self.data(), tx("Success", "Succès"), ToastKind::success,
                                           tx("Volume saved successfully.",
                                              "Volume sauvegardé avec succès."));
        });
    SettingProvider::holdOnPageOf(this, answered);
}

// Reads the volumes again only if the dialog answered true; no answer, or false, changes nothing.
// The selected row number stays as it was, so the new volume is not opened by itself.
void RemoteVolumesSettingsView::addVolume()
{
    QPointer<RemoteVolumesSettingsView> self(this);
    openSettingsCreationDialog(this, tx("Create a remote volume", "Créer un volume distant"),
                               new RemoteVolumeCreateDialog)
        .then(this, [self](std::optional<bool> created) {
            if (self && created == true)
                self->m_notifier->loadVolumes(self.data());
        });
}

// Does not depend on the selection: the same audit scope is asked for whichever volume is shown.
void RemoteVolumesSettingsView::showHistory()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Remote volumes history", "Historique des volumes distants"),
                                  std::nullopt,
                                  AuditScopes::remoteVolumes());
}

} // namespace zavo

#include "moc_remote_volumes_settings_view.cpp"
