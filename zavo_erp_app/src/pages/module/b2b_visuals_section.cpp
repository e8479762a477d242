/*
 * Draws one row per portal picture and lets the user upload, replace or remove its file. Choices
 * are written straight into the caller's parameters, held by reference; saving them is left to the
 * owner, which calls commit() afterwards. load() fills the file map the rows read, and an upload
 * runs from upload() through uploadPicked() to uploadAnswered(). Two id sets decide which files
 * may be deleted: those named at the last save and those uploaded since. The rows are thrown away
 * and built again after each change, so no widget keeps state.
 */
#include "pages/module/b2b_visuals_section.h"

#include "components/files/attachment_panel.h"
#include "components/files/file_open_picker.h"
#include "components/files/file_thumbnail.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "l10n/tx.h"
#include "pages/module/module_texts.h"
#include "services/file/file_service.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kPortalFiles = QStringLiteral("B2B");
const QStringList kVisualExtensions{QStringLiteral("png"), QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"), QStringLiteral("webp"),
                                    QStringLiteral("svg")};

// Address lookups and deletions both build their request here, so they agree on the entity type
// and differ only by file id.
FileDownloadRequest portalFile(qint64 fileId)
{
    return {kPortalFiles, fileId, true};
}

} // namespace

// One entry drives a whole row: the code serves as file category and object name suffix, and the
// slot says which parameter holds the file id.
struct B2bVisualsSection::Visual
{
    QString code;
    QString english;
    QString french;
    // A pointer to member, not a reference, because the table is shared by all sections and each
    // applies it to its own parameters.
    std::optional<qint64> B2bParameter::*slot;
};

const QList<B2bVisualsSection::Visual> &B2bVisualsSection::visuals()
{
    // The order here is the order of the rows.
    static const QList<Visual> all{
        {QStringLiteral("B2B_LOGO"), QStringLiteral("Logo"), QStringLiteral("Logo"),
         &B2bParameter::logoFileId},
        {QStringLiteral("B2B_LOGIN_VISUAL"), QStringLiteral("Login screen visual"),
         QStringLiteral("Visuel de l'écran de connexion"), &B2bParameter::loginVisualFileId},
        {QStringLiteral("B2B_HERO"), QStringLiteral("Home banner"),
         QStringLiteral("Bannière d'accueil"), &B2bParameter::heroFileId}};
    return all;
}

B2bVisualsSection::B2bVisualsSection(qint64 moduleId, B2bParameter &parameters, QWidget *parent)
    : QWidget(parent)
    , m_moduleId(moduleId)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("b2bVisuals"));
    // Taken before any click can change a slot: commit() compares against these ids to find the
    // files that a save has replaced.
    for (const Visual &visual : visuals())
        if (const auto id = slotOf(visual))
            m_storedIds.insert(*id);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(moduleBlockTitle(tx("Portal visuals", "Visuels du portail"), this));
    layout->addWidget(moduleHelpLine(
        tx("Images shown on the portal login screen and home page. Accepted formats: PNG, JPG, "
           "WEBP, SVG.",
           "Images affichées sur l'écran de connexion et l'accueil du portail. Formats acceptés : "
           "PNG, JPG, WEBP, SVG."),
        this));
    m_rows = new QVBoxLayout;
    layout->addLayout(m_rows);
    // The rows exist before load() has answered; until then the file map is empty and even a named
    // picture shows the plain icon.
    rebuild();
}

B2bVisualsSection::~B2bVisualsSection()
{
    // A visit closed without saving: its uploads are named by nothing stored.
    for (const qint64 id : std::as_const(m_uploaded))
        FileService::deleteFile(portalFile(id));
}

// Const, yet it returns a writable slot: m_parameters is a reference, so the constness of the
// section does not reach what it refers to.
std::optional<qint64> &B2bVisualsSection::slotOf(const Visual &visual) const
{
    return m_parameters.*(visual.slot);
}

void B2bVisualsSection::load(std::function<void()> then)
{
    FileListFilter filter;
    filter.entityType = kPortalFiles;
    filter.entityId = m_moduleId;
    filter.isPhoto = true;
    FileService::listFiles(filter)
        .then(this, [this, then](const ZavoResponseDTO<QList<FileInformation>> &envelope) {
            // Set on each answer, while the maps below are replaced only by a successful one;
            // subtitle() uses the flag to tell an unread file from an absent one.
            m_filesUnread = ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed;
            if (const auto files = ApiHelpers::readResponse(envelope, this, false, true).result()) {
                // The addresses go with the old list, so the thumbnails ask for new ones.
                m_addresses.clear();
                m_files.clear();
                for (const FileInformation &file : *files)
                    m_files.insert(file.id, file);
            }
            // Redrawn after a failure too, since the captions change then; `then` also runs in
            // both cases and may be empty.
            rebuild();
            if (then)
                then();
        });
}

void B2bVisualsSection::commit()
{
    // Example: 5 was stored, 9 was uploaded and the slot now names 9. The union is {5, 9} and
    // named is {9}, so 5 is deleted and 9 becomes the stored id.
    QSet<qint64> named;
    for (const Visual &visual : visuals())
        if (const auto id = slotOf(visual))
            named.insert(*id);
    for (const qint64 id : m_storedIds + m_uploaded)
        if (!named.contains(id))
            deleteFile(id);
    m_storedIds = named;
    // Without this the destructor would delete files that the saved parameters now name.
    m_uploaded.clear();
}

void B2bVisualsSection::rebuild()
{
    // takeAt() hands the item over, and deleting an item does not delete its widget, so the two
    // are disposed of separately.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // The row may hold the button whose click led here: it goes once that returns.
            row->hide();
            // Detached at once so that findChild() meets only the new row; both carry the same
            // object names until the deferred deletion runs.
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
    for (const Visual &visual : visuals())
        m_rows->addWidget(row(visual, this));
}

QString B2bVisualsSection::subtitle(const QString &code) const
{
    for (const Visual &visual : visuals()) {
        if (visual.code != code)
            continue;
        const auto id = slotOf(visual);
        // A picture the portal names is not none because the files could not be read.
        if (id && !m_files.contains(*id) && m_filesUnread)
            return tx("The picture could not be read.", "L'image n'a pas pu être lue.");
        // Also the caption for a named id that a successful list did not contain.
        if (!id || !m_files.contains(*id))
            return tx("No visual", "Aucun visuel");
        const FileInformation &file = m_files[*id];
        return file.filename + QStringLiteral(" \u00B7 ") + FileHelper::formatFileSize(file.fileSize);
    }
    return {};
}

QWidget *B2bVisualsSection::row(const Visual &visual, QWidget *parent)
{
    const Scale scale = Scale::of(this);
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const auto id = slotOf(visual);
    const int side = int(scale.sw(40));
    // A thumbnail needs both a named id and a listed file; otherwise the generic icon takes its
    // place.
    if (id && m_files.contains(*id)) {
        auto *thumbnail = new FileThumbnail(addressOf(*id), side, row);
        thumbnail->setObjectName(QStringLiteral("b2bVisualThumbnail_") + visual.code);
        line->addWidget(thumbnail);
    } else {
        auto *icon = new QLabel(row);
        followTheme(icon, [icon, side] {
            icon->setPixmap(
                kitIcon(KitIcon::image, ZavoTheme::current().textFieldHint).pixmap(side, side));
        });
        line->addWidget(icon);
    }
    auto *texts = new QVBoxLayout;
    texts->addWidget(new QLabel(tx(visual.english, visual.french), row));
    auto *caption = moduleHelpLine(subtitle(visual.code), row);
    caption->setObjectName(QStringLiteral("b2bVisualSubtitle_") + visual.code);
    texts->addWidget(caption);
    line->addLayout(texts, 1);
    auto *upload = new QToolButton(row);
    upload->setObjectName(QStringLiteral("b2bVisualUpload_") + visual.code);
    followThemeIcon(upload, KitIcon::upload, themeColour(&ThemeSpec::onBackground));
    upload->setAutoRaise(true);
    upload->setToolTip(id ? tx("Replace", "Remplacer") : tx("Upload", "Téléverser"));
    upload->setEnabled(!m_busy);
    // The local button hides the method of the same name, hence `this->`. The visual is captured
    // by copy.
    connect(upload, &QToolButton::clicked, this, [this, visual] { this->upload(visual); });
    line->addWidget(upload);
    // Depends on the id alone, so a picture whose file could not be read can still be removed.
    if (id) {
        auto *remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("b2bVisualRemove_") + visual.code);
        followThemeIcon(remove, KitIcon::bin, readableThemeColour(QColor(0xD3, 0x2F, 0x2F)));
        remove->setAutoRaise(true);
        remove->setToolTip(tx("Remove", "Retirer"));
        remove->setEnabled(!m_busy);
        connect(remove, &QToolButton::clicked, this, [this, visual] { this->remove(visual); });
        line->addWidget(remove);
    }
    return row;
}

// Null for an unknown code. The button lives only until the next rebuild(), so ask again after
// each change instead of keeping the pointer.
QToolButton *B2bVisualsSection::uploadButton(const QString &code) const
{
    return findChild<QToolButton *>(QStringLiteral("b2bVisualUpload_") + code);
}

// Null as well when the slot is empty, since such a row has no remove button.
QToolButton *B2bVisualsSection::removeButton(const QString &code) const
{
    return findChild<QToolButton *>(QStringLiteral("b2bVisualRemove_") + code);
}

QFuture<std::optional<QString>> B2bVisualsSection::addressOf(qint64 fileId)
{
    if (m_addresses.contains(fileId))
        return QtFuture::makeReadyFuture(std::optional<QString>(m_addresses[fileId]));
    // The continuation has no context object and may run after the section is gone; the guard
    // protects the cache write, and the address is still returned. Failures are not cached, so the
    // next rebuild asks again.
    QPointer<B2bVisualsSection> self(this);
    return FileService::getPresignedUrl(portalFile(fileId))
        .then([self, fileId](const ZavoResponseDTO<QString> &envelope) -> std::optional<QString> {
            // Silent: without an address the grey icon stands.
            const auto address = ApiHelpers::readResponse(envelope).result();
            if (address && self)
                self->m_addresses.insert(fileId, *address);
            return address;
        });
}

void B2bVisualsSection::upload(const Visual &visual)
{
    if (m_busy)
        return;
    FileOpenPickers::current()(this, kVisualExtensions)
        .then(this, [this, visual](const std::optional<FileHandle> &picked) {
            // The picker answers later, and the section may have been disabled in the meantime.
            if (picked && isEnabled())
                uploadPicked(visual, *picked);
        });
}

void B2bVisualsSection::uploadPicked(const Visual &visual, const FileHandle &picked)
{
    const FileHandle file = AttachmentPanel::createXFileFromPlatformFile(picked);
    // A file without a content type is tested as an empty string.
    if (!FileHelper::isImage(file.contentType().value_or(QString()))) {
        DialogHelper::error(this,
                            tx("Please select only image files (JPEG, PNG, GIF, BMP, WebP).",
                               "Veuillez sélectionner uniquement des fichiers image (JPEG, PNG, "
                               "GIF, BMP, WebP)."),
                            tx("Error", "Erreur"));
        return;
    }
    FileUploadRequest request;
    request.entityType = kPortalFiles;
    request.entityId = m_moduleId;
    request.fileCategory = visual.code;
    request.isPhoto = true;
    request.file = file;
    setBusy(true);
    QPointer<B2bVisualsSection> self(this);
    // The application is the context so that the answer is handled even if the section has been
    // destroyed. With `this` the continuation would be dropped and the uploaded file would stay on
    // the server.
    FileService::uploadFile(request).then(
        QCoreApplication::instance(), [self, visual](const ZavoResponseDTO<FileInformation> &envelope) {
            if (!self) {
                // The dialog closed meanwhile: nothing will ever name this file.
                if (!envelope.error && envelope.response)
                    FileService::deleteFile(portalFile(envelope.response->id));
                return;
            }
            self->uploadAnswered(visual, envelope);
        });
}

void B2bVisualsSection::uploadAnswered(const Visual &visual, const ZavoResponseDTO<FileInformation> &envelope)
{
    const auto stored = changeAnswer(envelope, this);
    if (stored) {
        // Must come before the slot is overwritten, as it reads the old id. If the slot held 9
        // from this visit, 9 is deleted now; if it held 5 from the last save, 5 waits for
        // commit().
        letGo(slotOf(visual));
        m_files.insert(stored->id, *stored);
        m_uploaded.insert(stored->id);
        slotOf(visual) = stored->id;
    }
    // Runs after a failure too, to enable the buttons again; its rebuild also draws the new
    // picture.
    setBusy(false);
}

void B2bVisualsSection::remove(const Visual &visual)
{
    DialogHelper::confirm(this,
                          tx("Remove this visual? The file is permanently deleted.",
                             "Retirer ce visuel ? Le fichier est supprimé définitivement."),
                          tx("Deletion", "Suppression"))
        .then(this, [this, visual](std::optional<bool> yes) {
            // An empty answer differs from true as well, so a dialog left without a choice removes
            // nothing.
            if (yes != true)
                return;
            // Called before the reset, which would lose the id. A file stored before this visit
            // only leaves its slot here and is deleted by commit().
            letGo(slotOf(visual), true);
            slotOf(visual).reset();
            rebuild();
        });
}

void B2bVisualsSection::letGo(std::optional<qint64> fileId, bool asked)
{
    if (!fileId || !m_uploaded.contains(*fileId))
        return;
    // Forgotten before the request goes out, so neither commit() nor the destructor asks for the
    // same deletion again.
    m_uploaded.remove(*fileId);
    deleteFile(*fileId, asked);
}

void B2bVisualsSection::deleteFile(qint64 fileId, bool asked)
{
    FileService::deleteFile(portalFile(fileId))
        .then(this, [this, fileId, asked](const ZavoResponseDTO<bool> &envelope) {
            // A clean-up the user never asked for is not told when it is not made.
            const bool deleted = asked ? changeMade(envelope, this)
                                       : ApiHelpers::readResponse(envelope, this, false, true)
                                             .result()
                                             .value_or(false);
            // No redraw is needed: the callers pass ids that the slots have stopped naming or are
            // about to.
            if (deleted) {
                m_files.remove(fileId);
                m_addresses.remove(fileId);
            }
        });
}

void B2bVisualsSection::setBusy(bool busy)
{
    // Set before the rebuild, because the buttons read it only when they are created, and before
    // the signal, so that listeners find isBusy() up to date.
    m_busy = busy;
    rebuild();
    emit busyChanged(busy);
}

} // namespace zavo

#include "moc_b2b_visuals_section.cpp"
