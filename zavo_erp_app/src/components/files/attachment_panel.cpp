/*
 * Shows the files or photos attached to one record and lets the user filter, preview, download,
 * open, upload and delete them. loadFiles() fills m_allFiles, from which the categories and then
 * m_shownFiles are derived, and rebuildRows() turns those into row widgets whose signals lead back
 * to the panel's actions. Uploads and deletions end by reading the list again instead of editing
 * it in place. m_busy is the shared gate: uploads, downloads, viewing and deletions refuse to
 * start while it is set, whereas the side preview runs beside them and guards itself with a
 * ticket. Answers arrive later on futures, so state that may have changed during a wait is checked
 * again.
 */
#include "components/files/attachment_panel.h"

#include "components/files/attachment_preview.h"
#include "components/files/attachment_row.h"
#include "components/files/file_icons.h"
#include "components/files/file_open_picker.h"
#include "components/key_tap.h"
#include "components/record_sheet/travelling_writes.h"
#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/focus_return.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "services/file/file_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// Colour of the close and download icons, written as alpha, red, green, blue.
constexpr QRgb kPanelBrand = 0xFF1E4E7B;

// The wordings in which the two kinds of panel differ.
struct AttachmentTexts
{
    // attachmentTexts() fills these by position, so a text added or moved here must be added or
    // moved in both of its lists.
    QString title, addButton, emptyInCategory, empty, categoryDialogTitle, uploaded, deleted,
        unread;
    // The question is put together around the quoted name: for a photo a.png the English wording
    // reads: Do you want to delete the photo "a.png" ?
    QString deleteQuestion(const QString &name, bool photo) const
    {
        const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
        if (photo)
            return tx("Do you want to delete the photo ", "Voulez-vous supprimer la photo ")
                   + quoted + QStringLiteral(" ?");
        return tx("Do you want to delete the ", "Voulez-vous supprimer le fichier ") + quoted
               + tx(" file ?", " ?");
    }
};

// The texts are built on each call and not kept, so a caller that runs after a language change
// gets the new wording.
AttachmentTexts attachmentTexts(AttachmentKind kind)
{
    if (kind == AttachmentKind::photos)
        return {QStringLiteral("Photos"),
                tx("Add a photo", "Ajouter une photo"),
                tx(" No photos in this category", "Aucune photo dans cette catégorie"),
                tx("No photo", "Aucune photo"),
                tx("Select a category", "Sélectionner une catégorie"),
                tx("File uploaded successfully", "Photo téléversée avec succès."),
                tx("Photo deleted successfully", "Photo supprimée avec succès."),
                tx("The photos could not be read.", "Les photos n'ont pas pu être lues.")};
    return {tx("Files", "Fichiers"),
            tx("Add a file", "Ajouter un fichier"),
            tx("No file in this category", "Aucun fichier dans cette catégorie"),
            tx("No file", "Aucun fichier"),
            tx("Select a category", "Sélectionnez une catégorie"),
            tx("File successfully uploaded.", "Fichier téléversé avec succès."),
            tx("File successfully deleted", "Fichier supprimé avec succès."),
            tx("The files could not be read.", "Les fichiers n'ont pas pu être lus.")};
}

// Offered to the picker of a photo panel. uploadPicked() still tests the content type of what was
// picked, so the two should agree on what counts as a photo.
const QStringList kPhotoExtensions{QStringLiteral("jpg"),
                                   QStringLiteral("jpeg"),
                                   QStringLiteral("png"),
                                   QStringLiteral("webp"),
                                   QStringLiteral("bmp"),
                                   QStringLiteral("gif")};

// Takes a widget out of the panel at once (no later search finds it) and
// deletes it once its own signals have returned.
void discardWidget(QWidget *widget)
{
    widget->hide();
    // Without a parent the widget would no longer be deleted along with the panel, so the
    // deleteLater() that follows is what frees it.
    widget->setParent(nullptr);
    widget->deleteLater();
}

QFont boldened(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

// ---- pure parts -------------------------------------------------------------

QStringList AttachmentPanel::extractCategories(const QList<FileInformation> &files)
{
    // Files without a category add no entry, and the comparison is case-sensitive: the categories
    // "b", "", "B", "b" give the list "B", "b".
    QStringList categories;
    for (const FileInformation &file : files)
        if (!file.fileCategory.isEmpty() && !categories.contains(file.fileCategory))
            categories << file.fileCategory;
    // Character codes, no language collation: "B" before "a".
    std::sort(categories.begin(), categories.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return categories;
}

QList<FileInformation> AttachmentPanel::filterByCategory(const QList<FileInformation> &files,
                                                         const std::optional<QString> &category)
{
    // No category and an empty one both mean no filter, so files without a category cannot be
    // singled out here. Otherwise the match is exact, including case.
    if (!category || category->isEmpty())
        return files;
    QList<FileInformation> out;
    for (const FileInformation &file : files)
        if (file.fileCategory == *category)
            out << file;
    return out;
}

FileHandle AttachmentPanel::createXFileFromPlatformFile(const FileHandle &picked)
{
    const QString &name = picked.name();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The type is judged by what follows the last dot: "scan.tar.gz" gives "gz". A name without a
    // dot is handed over whole, and "scan." gives an empty extension.
    const QString extension = dot < 0 ? name : name.mid(dot + 1);
    const QString mimeType = FileHelper::getMimeType(extension);
    // A file held in memory has no path to refer to, so its bytes are carried over; one on disk is
    // passed on by path and is not read here.
    if (picked.isInMemory())
        return FileHandle::fromBytes(name, picked.readAll().value_or(QByteArray()), mimeType);
    return FileHandle::fromPath(picked.path(), mimeType);
}

QStringList AttachmentPanel::pickerExtensions() const
{
    return m_kind == AttachmentKind::photos ? kPhotoExtensions : QStringList();
}

// ---- the view -----------------------------------------------------------------

AttachmentPanel::AttachmentPanel(AttachmentKind kind,
                                 QString entityType,
                                 qint64 entityId,
                                 bool showCategoryFilter,
                                 QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_entityType(std::move(entityType))
    , m_entityId(entityId)
    , m_showCategoryFilter(showCategoryFilter)
    , m_mayChange(UserRights::mayChangeAttachments(m_entityType))
{
    // The right to change was worked out from the member m_entityType, because the constructor's
    // parameter had already been moved from. The widgets are built first and filled at the end of
    // the constructor.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new ZavoShadowContainer(this);
    outer->addWidget(m_frame);

    auto *upload = new ZavoElevatedButton(QString(), m_frame);
    upload->setObjectName(QStringLiteral("uploadButton"));
    upload->setIcon(fileActionIcon(m_kind == AttachmentKind::photos ? FileActionIcon::addPhoto
                                                                    : FileActionIcon::upload,
                                   Qt::white));
    connect(upload, &QAbstractButton::clicked, this, &AttachmentPanel::uploadFile);
    m_uploadButton = upload;
    // The button is made even when the user may not change attachments, since retranslate() and
    // setBusy() use it without a null check.
    if (m_mayChange)
        m_frame->setHeaderTrailing(upload);
    else
        upload->hide(); // out of the header, which shows what it holds

    auto *body = new QWidget(m_frame);
    auto *columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);

    // The list: filter row, then the rows, the empty text or the busy ring.
    auto *list = new QWidget(body);
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    m_filterRow = new QWidget(list);
    auto *filterLine = new QHBoxLayout(m_filterRow);
    filterLine->setContentsMargins(0, 0, 0, 0);
    m_filterLabel = new QLabel(m_filterRow);
    m_filter = new QComboBox(m_filterRow);
    m_filter->setObjectName(QStringLiteral("categoryFilter"));
    filterLine->addWidget(m_filterLabel);
    filterLine->addWidget(m_filter, 1);
    // activated comes from a choice by the user and not from changes made in code, so
    // rebuildFilter() can clear and refill the box without coming back here. The entry for all
    // categories carries no data, which is how it becomes "no category".
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_filter->itemData(index);
        onCategoryChanged(data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt);
    });
    listColumn->addWidget(m_filterRow);

    m_listArea = new QStackedWidget(list);
    m_busyPage = new QWidget(m_listArea);
    auto *busyColumn = new QVBoxLayout(m_busyPage);
    busyColumn->setAlignment(Qt::AlignCenter);
    busyColumn->addWidget(new ZavoLoader(m_busyPage, std::nullopt, std::nullopt, 80.0, 40.0),
                          0,
                          Qt::AlignHCenter);
    m_cancelUpload = new QPushButton(m_busyPage);
    m_cancelUpload->setObjectName(QStringLiteral("cancelUpload"));
    m_cancelUpload->setFlat(true);
    connect(m_cancelUpload, &QPushButton::clicked, this, &AttachmentPanel::cancelUpload);
    busyColumn->addWidget(m_cancelUpload, 0, Qt::AlignHCenter);
    // Added first, so the busy page has index 0 and the scrolled rows added later have index 1.
    // setBusy() switches by these numbers.
    m_listArea->addWidget(m_busyPage);

    m_rowsPage = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rowsPage);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(4);
    m_empty = new QLabel(m_rowsPage);
    m_empty->setObjectName(QStringLiteral("emptyLabel"));
    m_empty->setAlignment(Qt::AlignCenter);
    followTheme(m_empty, [empty = m_empty] {
        empty->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(readableOnThemeFill(ZavoTheme::current(), QColor(Qt::gray), Qt::transparent)
                         .name()));
    });
    // The empty text and the stretch stay in this layout for good. rebuildRows() inserts its rows
    // from position 0, so they come before both, and the stretch keeps them at the top.
    m_rowsLayout->addWidget(m_empty);
    m_rowsLayout->addStretch(1);
    m_listArea->addWidget(surfaceScroll(m_rowsPage, m_listArea));
    listColumn->addWidget(m_listArea, 1);
    columns->addWidget(list, 2);

    // The side preview of the selected file.
    m_preview = new QWidget(body);
    m_preview->setObjectName(QStringLiteral("sidePreview"));
    auto *previewColumn = new QVBoxLayout(m_preview);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    auto *previewHeader = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    m_previewName = new QLabel(m_preview);
    m_previewName->setObjectName(QStringLiteral("previewName"));
    m_previewName->setFont(boldened(m_previewName->font()));
    // With its width hint ignored, a long file name cannot force the preview column wider.
    m_previewName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_previewSize = new QLabel(m_preview);
    names->addWidget(m_previewName);
    names->addWidget(m_previewSize);
    previewHeader->addLayout(names, 1);
    auto *close = new QToolButton(m_preview);
    close->setObjectName(QStringLiteral("closePreview"));
    close->setAutoRaise(true);
    close->setIcon(fileActionIcon(FileActionIcon::close, QColor(kPanelBrand)));
    close->setProperty("tipKey", QStringLiteral("closePreview"));
    connect(close, &QToolButton::clicked, this, &AttachmentPanel::closePreview);
    previewHeader->addWidget(close, 0, Qt::AlignTop);
    previewColumn->addLayout(previewHeader);
    m_previewBody = new QWidget(m_preview);
    m_previewBodyLayout = new QVBoxLayout(m_previewBody);
    m_previewBodyLayout->setContentsMargins(0, 0, 0, 0);
    previewColumn->addWidget(m_previewBody, 1);
    m_previewDownload = new QPushButton(m_preview);
    m_previewDownload->setObjectName(QStringLiteral("previewFooterDownload"));
    m_previewDownload->setFlat(true);
    m_previewDownload->setIcon(fileActionIcon(FileActionIcon::download, QColor(kPanelBrand)));
    // Saves the content already fetched for the preview, without a second download. Both values
    // are tested because closing the preview or choosing another row empties the content.
    connect(m_previewDownload, &QPushButton::clicked, this, [this] {
        if (m_selectedFile && m_previewContent)
            FileHelper::saveFile(this, *m_previewContent, m_selectedFile->filename);
    });
    previewColumn->addWidget(m_previewDownload, 0, Qt::AlignRight);
    columns->addWidget(m_preview, 3);
    m_preview->hide();

    m_frame->setContent(body);
    // These calls need the finished widgets: retranslate() sets texts on them, and loadFiles()
    // calls setBusy(), which switches the list area and the buttons. That first busyChanged signal
    // is emitted before an owner has been able to connect to it.
    retranslate();
    rebuildFilter();
    loadFiles();
}

AttachmentPanel::~AttachmentPanel()
{
    // A panel that goes away takes its transfer with it.
    if (m_upload.isRunning())
        m_upload.cancel();
}

QAbstractButton *AttachmentPanel::uploadButton() const
{
    return m_uploadButton;
}

bool AttachmentPanel::categoryFilterShown() const
{
    // Asks for the row's own hidden flag. isVisible() would also be false while the panel itself
    // is not on screen.
    return !m_filterRow->isHidden();
}

void AttachmentPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Rows, preview and filter entries get their texts when they are built, so they are built
        // anew. Links already cached are used again for the new rows.
        retranslate();
        rebuildFilter();
        rebuildRows();
        rebuildPreview();
    }
    QWidget::changeEvent(event);
}

void AttachmentPanel::retranslate()
{
    const AttachmentTexts texts = attachmentTexts(m_kind);
    m_frame->setTitle(texts.title);
    m_uploadButton->setText(texts.addButton);
    m_filterLabel->setText(tx("Category:", "Catégorie :"));
    m_cancelUpload->setText(tx("Cancel", "Annuler"));
    m_previewDownload->setText(tx("Download", "Télécharger"));
    // The close button is not kept in a member, so it is found by the object name given in the
    // constructor; the two names must stay the same.
    if (auto *close = m_preview->findChild<QToolButton *>(QStringLiteral("closePreview")))
        close->setToolTip(tx("Close preview", "Fermer l'aperçu"));
}

void AttachmentPanel::setBusy(bool busy)
{
    m_busy = busy;
    m_uploadButton->setEnabled(!busy);
    // Decided at this call and not followed afterwards, so uploadPicked() starts its upload before
    // it calls setBusy(true). For list reads, downloads and deletions the ring is shown without a
    // cancel button.
    m_cancelUpload->setVisible(busy && isUploading());
    m_listArea->setCurrentIndex(busy ? 0 : 1);
    if (!busy)
        keepKeysShown();
    // Emitted last, so a listener finds the buttons, the shown page and the keyboard focus already
    // in their new state.
    emit busyChanged(busy);
}

// Qt moves the keys off a control hidden with them only to a control that
// takes them then: the filter row hidden by a reload, while the panel was
// busy and everything else disabled, kept them, and what was typed went to
// its hidden category.
void AttachmentPanel::keepKeysShown()
{
    QWidget *keys = QApplication::focusWidget();
    // Focus outside the panel, or on a control that can still be seen, is left where it is.
    if (keys && !keys->isVisible() && isAncestorOf(keys))
        FocusReturn::around(keys).giveBack();
}

FileDownloadRequest AttachmentPanel::requestFor(const FileInformation &file) const
{
    // The photo flag follows the kind of panel and not the file: an image listed in a files panel
    // is still requested as a file.
    return {m_entityType, file.id, m_kind == AttachmentKind::photos};
}

template<class T>
std::optional<T> AttachmentPanel::readAnswer(const ZavoResponseDTO<T> &envelope)
{
    // Used for what is read: the list, the links and the contents. Uploads and deletions are
    // judged by changeAnswer() and changeMade() instead.
    return ApiHelpers::readResponse(envelope, this, false, true).result();
}

// ---- list ---------------------------------------------------------------------

void AttachmentPanel::loadFiles()
{
    setBusy(true);
    FileListFilter filter;
    filter.entityType = m_entityType;
    filter.entityId = m_entityId;
    filter.isPhoto = m_kind == AttachmentKind::photos;
    // Giving the panel as context ties the continuation to it: it runs in the panel's thread and
    // is dropped if the panel is destroyed before the answer comes.
    FileService::listFiles(filter).then(this,
                                        [this](
                                            const ZavoResponseDTO<QList<FileInformation>> &answer) {
                                            const auto files = readAnswer(answer);
                                            // A list never read is not a record without files;
                                            // a later failed read keeps the files shown.
                                            if (!files && m_allFiles.isEmpty()) {
                                                // This also applies when an earlier read succeeded
                                                // with no files: the label then changes from the "no
                                                // file" wording to the "could not be read" one. The
                                                // next successful read clears the flag.
                                                m_listUnread = true;
                                                rebuildRows();
                                            }
                                            if (files) {
                                                m_listUnread = false;
                                                // Emptied before applyFilter() builds the rows,
                                                // otherwise they would take links obtained for the
                                                // previous list. Each successful read therefore asks
                                                // for its thumbnails' links again.
                                                m_urlCache.clear();
                                                m_allFiles = *files;
                                                m_categories = extractCategories(m_allFiles);
                                                rebuildFilter();
                                                applyFilter();
                                            }
                                            setBusy(false);
                                            // Follows failed reads as well, so it means that the
                                            // read has ended and not that files arrived. The panel
                                            // has already left its busy state by then.
                                            emit filesLoaded();
                                        });
}

void AttachmentPanel::onCategoryChanged(const std::optional<QString> &category)
{
    // Filtering works on the files in memory and asks the server for nothing. The category chosen
    // here is also the one the next upload goes into, see chooseUploadCategory().
    m_selectedCategory = category;
    applyFilter();
}

void AttachmentPanel::applyFilter()
{
    m_shownFiles = filterByCategory(m_allFiles, m_selectedCategory);
    rebuildRows();
}

void AttachmentPanel::rebuildFilter()
{
    const bool mayShow = m_kind == AttachmentKind::photos || m_showCategoryFilter;
    // A photo panel may show the filter without being asked to, a files panel needs
    // m_showCategoryFilter. Either way it is hidden when no file has a category.
    m_filterRow->setHidden(!mayShow || m_categories.isEmpty());
    m_filter->clear();
    // Being the first item added to an emptied box, this entry becomes the current one, which is
    // right when no category is selected.
    m_filter->addItem(tx("All categories", "Toutes les catégories"));
    for (const QString &category : m_categories)
        m_filter->addItem(category, category);
    // The selection survives reloads, even when its last file has gone.
    if (m_selectedCategory && !m_selectedCategory->isEmpty()) {
        // Searched by data and not by text, so a real category with the same name as the first
        // entry is not mistaken for it.
        int index = m_filter->findData(*m_selectedCategory);
        if (index < 0) {
            m_filter->addItem(*m_selectedCategory, *m_selectedCategory);
            index = m_filter->count() - 1;
        }
        m_filter->setCurrentIndex(index);
    }
}

void AttachmentPanel::rebuildRows()
{
    for (AttachmentRow *row : std::as_const(m_rows))
        discardWidget(row);
    m_rows.clear();
    const AttachmentTexts texts = attachmentTexts(m_kind);
    const bool inCategory = m_selectedCategory && !m_selectedCategory->isEmpty();
    // A list that could not be read outranks the other two wordings, since nothing can then be
    // said about whether files exist. The text is set even when rows follow and the label is
    // hidden.
    m_empty->setText(m_listUnread ? texts.unread
                     : inCategory ? texts.emptyInCategory
                                  : texts.empty);
    m_empty->setVisible(m_shownFiles.isEmpty());
    const bool photos = m_kind == AttachmentKind::photos;
    int position = 0;
    for (const FileInformation &file : std::as_const(m_shownFiles)) {
        // Photos get a thumbnail whatever their content type, files only when it is an image type.
        // Other rows receive a finished future without a value, so no link is requested for them.
        const bool thumbnail = photos || FileHelper::isImage(file.contentType);
        auto *row = new AttachmentRow(file,
                                      {.thumbnail = thumbnail, .alwaysCategory = photos},
                                      thumbnail
                                          ? presignedUrl(file)
                                          : QtFuture::makeReadyFuture(std::optional<QString>()),
                                      m_rowsPage);
        // The rows are new objects, and the file data may have been read again, so the selection
        // is found by id.
        row->setSelected(m_selectedFile && m_selectedFile->id == file.id);
        row->deleteButton()->setVisible(m_mayChange);
        // Each handler holds its own copy of the file, because m_shownFiles can be replaced by a
        // reload or a new filter while an action is still waiting.
        connect(row, &AttachmentRow::clicked, this, [this, file] { loadFilePreview(file); });
        connect(row, &AttachmentRow::viewRequested, this, [this, file] { viewFile(file); });
        connect(row, &AttachmentRow::downloadRequested, this, [this, file] { downloadFile(file); });
        connect(row, &AttachmentRow::deleteRequested, this, [this, file] { deleteFile(file); });
        m_rowsLayout->insertWidget(position++, row);
        m_rows << row;
    }
}

QFuture<std::optional<QString>> AttachmentPanel::presignedUrl(const FileInformation &file)
{
    if (const auto cached = m_urlCache.constFind(file.id); cached != m_urlCache.cend())
        return QtFuture::makeReadyFuture(std::optional<QString>(*cached));
    // The continuation below is given no context object, so it can still run after the panel has
    // gone. The guard is null by then and the row's future ends without a value.
    QPointer<AttachmentPanel> guard(this);
    const qint64 id = file.id;
    return FileService::getPresignedUrl(requestFor(file))
        .then([guard, id](const ZavoResponseDTO<QString> &answer) -> std::optional<QString> {
            if (!guard)
                return std::nullopt;
            const auto url = guard->readAnswer(answer);
            // A failed request is not cached, so the next rebuildRows() asks for this link again.
            if (url)
                guard->m_urlCache.insert(id, *url);
            return url;
        });
}

// ---- upload ---------------------------------------------------------------------

QFuture<AttachmentPanel::CategoryChoice> AttachmentPanel::chooseUploadCategory()
{
    // proceed keeps two cases apart that both lack a category: {true, none} uploads the file
    // without one, {false, none} means the dialog was left without a choice and stops the upload.
    // The dialog appears only when no category is selected and the record has some to offer.
    if (m_selectedCategory && !m_selectedCategory->isEmpty())
        return QtFuture::makeReadyFuture(CategoryChoice{true, m_selectedCategory});
    if (m_categories.isEmpty())
        return QtFuture::makeReadyFuture(CategoryChoice{true, std::nullopt});
    // A file gets a category only by choosing an existing one.
    return showCategoryDialog(m_categories).then([](const std::optional<QString> &category) {
        return CategoryChoice{category.has_value(), category};
    });
}

void AttachmentPanel::uploadFile()
{
    // Nothing is marked busy while the category and the file are being chosen, so another action
    // may start meanwhile; uploadPicked() checks again for that reason.
    if (m_busy || !m_mayChange)
        return;
    chooseUploadCategory().then(this, [this](const CategoryChoice &choice) {
        if (!choice.proceed)
            return;
        FileOpenPickers::current()(this, pickerExtensions())
            .then(this, [this, category = choice.category](const std::optional<FileHandle> &picked) {
                if (picked)
                    uploadPicked(category, *picked);
            });
    });
}

void AttachmentPanel::uploadPicked(const std::optional<QString> &category, const FileHandle &picked)
{
    if (m_busy)
        return;
    // Gives the file a content type taken from its extension, which the photo test below relies
    // on: a picked "plan.pdf" is refused in a photo panel before anything is sent.
    const FileHandle file = createXFileFromPlatformFile(picked);
    if (m_kind == AttachmentKind::photos
        && !FileHelper::isImage(file.contentType().value_or(QString()))) {
        DialogHelper::error(this,
                            tx("Please select only image files (JPEG, PNG, GIF, BMP, WebP).",
                               "Veuillez sélectionner uniquement des fichiers image (JPEG, PNG, "
                               "GIF, BMP, WebP)."),
                            tx("Error", "Erreur"));
        return;
    }
    FileUploadRequest request;
    request.entityType = m_entityType;
    request.entityId = m_entityId;
    request.fileCategory = category;
    request.isPhoto = m_kind == AttachmentKind::photos;
    request.file = file;
    // Kept in a member so that cancelUpload() and the destructor can reach the running transfer.
    m_upload = FileService::uploadFile(request);
    setBusy(true);
    const QFuture<bool> stored = m_upload
                                     .then(this,
                                           [this](const ZavoResponseDTO<FileInformation> &answer) {
                                               return applyUploadAnswer(answer);
                                           })
                                     .onCanceled(this, [this] {
                                         // A cancelled upload skips the answer handler, so the
                                         // busy state has to end here. The result is true because
                                         // nothing was refused: false stands for a refusal, as in
                                         // applyUploadAnswer().
                                         setBusy(false);
                                         return true;
                                     });
    TravellingWrites::holdUntilAnswered(this, stored);
}

bool AttachmentPanel::applyUploadAnswer(const ZavoResponseDTO<FileInformation> &answer)
{
    const bool stored = changeAnswer(answer, this).has_value();
    // Ended before any message opens, and on refusal too, so the panel is usable again in both
    // cases.
    setBusy(false);
    if (!stored)
        return false;
    // When the panel is no longer shown the success message is left out, but the list is still
    // read. Otherwise the reload waits until the message is closed, while the result goes back at
    // once and does not wait for the user.
    if (!stillShown()) {
        loadFiles();
        return true;
    }
    DialogHelper::information(this, attachmentTexts(m_kind).uploaded, tx("Success", "Succès"))
        .then(this, [this] { loadFiles(); });
    return true;
}

void AttachmentPanel::cancelUpload()
{
    // Cancelling is all there is to do: the onCanceled handler in uploadPicked() ends the busy
    // state. Without an upload under way this does nothing.
    if (m_upload.isRunning())
        m_upload.cancel();
}

QFuture<std::optional<QString>> AttachmentPanel::showCategoryDialog(const QStringList &categories)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("categoryDialog"));
    auto *column = new QVBoxLayout(content);
    auto *list = new QListWidget(content);
    list->setObjectName(QStringLiteral("categoryList"));
    list->setFixedWidth(300);
    list->addItems(categories);
    column->addWidget(list);
    auto *cancel = new QPushButton(tx("Cancel", "Annuler"), content);
    cancel->setObjectName(QStringLiteral("categoryCancel"));
    column->addWidget(cancel, 0, Qt::AlignRight);
    // Closing with a text answers the dialog's future with that category; the cancel button closes
    // without one, which chooseUploadCategory() reads as "do not proceed".
    connect(list, &QListWidget::itemClicked, content, [content](QListWidgetItem *item) {
        DialogHelper::closeWith(content, item->text());
    });
    // itemClicked comes from the mouse, so the keyboard needs its own way to the same answer.
    chooseByKeys(list, [content](const QModelIndex &index) {
        DialogHelper::closeWith(content, index.data().toString());
    });
    connect(cancel, &QPushButton::clicked, content, [content] { DialogHelper::close(content); });
    auto *header = new ZavoDialogModalHeader(attachmentTexts(m_kind).categoryDialogTitle);
    return DialogHelper::custom<QString>(this, header, content);
}

// ---- preview, download, view --------------------------------------------------------

void AttachmentPanel::loadFilePreview(const FileInformation &file)
{
    m_selectedFile = file;
    // Emptied before rebuildPreview(), so the previous file's content is neither shown nor offered
    // for download under the new name while the ring turns.
    m_previewContent.reset();
    m_previewLoading = true;
    // Each request takes the next number. If A is clicked with ticket 1 and B with ticket 2 before
    // A has answered, A's answer finds 1 against 2 and is dropped, in whatever order the two
    // arrive.
    const quint64 ticket = ++m_previewTicket;
    for (AttachmentRow *row : std::as_const(m_rows))
        row->setSelected(row->file().id == file.id);
    rebuildPreview();
    FileService::downloadFile(requestFor(file))
        .then(this, [this, ticket](const ZavoResponseDTO<FileResponse> &answer) {
            // Another row was chosen meanwhile, or the preview closed: its
            // answer is not this file's to show.
            if (ticket != m_previewTicket)
                return;
            // After a failed read the content stays empty while loading ends, and from that pair
            // rebuildPreview() chooses its "unable to load" text.
            if (const auto content = readAnswer(answer))
                m_previewContent = content->content;
            m_previewLoading = false;
            rebuildPreview();
        });
}

void AttachmentPanel::closePreview()
{
    // Makes a download still under way outdated; its answer would otherwise fill the content again
    // after the preview was closed.
    ++m_previewTicket;
    m_selectedFile.reset();
    m_previewContent.reset();
    m_previewLoading = false;
    for (AttachmentRow *row : std::as_const(m_rows))
        row->setSelected(false);
    rebuildPreview();
}

void AttachmentPanel::rebuildPreview()
{
    // takeAt() hands over the layout item, and deleting that does not delete the widget inside, so
    // each is disposed of separately.
    while (QLayoutItem *item = m_previewBodyLayout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            discardWidget(widget);
        delete item;
    }
    m_preview->setVisible(m_selectedFile.has_value());
    if (!m_selectedFile) {
        // Sent for a closed preview too, so a listener hears of both directions.
        emit previewChanged();
        return;
    }
    const FileInformation file = *m_selectedFile;
    m_previewName->setText(file.filename);
    m_previewSize->setText(tx("Size:", "Taille :") + QLatin1Char(' ')
                           + FileHelper::formatFileSize(file.fileSize));
    m_previewDownload->setEnabled(m_previewContent.has_value());
    QWidget *shown = nullptr;
    // Three states in this order: still loading, loaded without content, and content present. An
    // empty file counts as content, since the test is whether a value exists and not how long it
    // is.
    if (m_previewLoading) {
        shown = new ZavoLoader(m_previewBody, std::nullopt, std::nullopt, 80.0, 40.0);
    } else if (!m_previewContent) {
        auto *label = new QLabel(tx("Unable to load preview.", "Impossible de charger l'aperçu."),
                                 m_previewBody);
        label->setObjectName(QStringLiteral("previewMessage"));
        label->setAlignment(Qt::AlignCenter);
        shown = label;
    } else {
        const QByteArray content = *m_previewContent;
        // The save action holds its own copy of the content and name and does not depend on a
        // later selection. Copying a QByteArray shares its data, so this costs little even for a
        // large file.
        shown = buildAttachmentPreview(
            file,
            content,
            m_kind == AttachmentKind::photos,
            [this, content, name = file.filename] { FileHelper::saveFile(this, content, name); },
            m_previewBody);
    }
    m_previewBodyLayout->addWidget(shown);
    emit previewChanged();
}

void AttachmentPanel::downloadFile(const FileInformation &file)
{
    if (m_busy)
        return;
    setBusy(true);
    FileService::downloadFile(requestFor(file))
        .then(this, [this, name = file.filename](const ZavoResponseDTO<FileResponse> &answer) {
            const auto content = readAnswer(answer);
            // Ended before the content is saved, and after a failed download as well, so the panel
            // does not stay locked.
            setBusy(false);
            if (content)
                FileHelper::saveFile(this, content->content, name);
        });
}

void AttachmentPanel::viewFile(const FileInformation &file)
{
    if (m_busy)
        return;
    setBusy(true);
    FileService::downloadFile(requestFor(file))
        .then(this, [this, file](const ZavoResponseDTO<FileResponse> &answer) {
            const auto content = readAnswer(answer);
            setBusy(false);
            // The panel may have left the screen during the download, and then no dialog is
            // opened.
            if (content && stillShown())
                showFilePreview(file, content->content);
        });
}

void AttachmentPanel::showFilePreview(const FileInformation &file, const QByteArray &content)
{
    auto *header = new ZavoDialogModalHeader(file.filename);
    header->setTitleFont(boldened(header->font()));
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("previewDialog"));
    const QSize area = window()->size() * 0.8;
    // Four fifths of the window, less the header. A 1200 by 800 window gives 960 by 640, and a
    // header 60 high leaves 580 for the content; in a very low window the height stops at 100. The
    // header is measured after its bold font is set, as that can change its height.
    box->setFixedSize(area.width(), std::max(100, area.height() - header->sizeHint().height()));
    auto *column = new QVBoxLayout(box);
    // The save action may be held by the preview widget as well as the button, so it checks that
    // the dialog's content still exists before using it as parent.
    QPointer<QWidget> dialogContent(box);
    const auto save = [dialogContent, content, name = file.filename] {
        if (dialogContent)
            FileHelper::saveFile(dialogContent, content, name);
    };
    column->addWidget(buildAttachmentPreview(file,
                                             content,
                                             m_kind == AttachmentKind::photos,
                                             save,
                                             box),
                      1);
    auto *download = new QPushButton(fileActionIcon(FileActionIcon::download, QColor(kPanelBrand)),
                                     tx("Download", "Télécharger"),
                                     box);
    download->setObjectName(QStringLiteral("previewDialogDownload"));
    download->setFlat(true);
    connect(download, &QPushButton::clicked, box, save);
    column->addWidget(download, 0, Qt::AlignRight);
    DialogHelper::customDialog(this, header, box);
}

// ---- deletion -------------------------------------------------------------------------

void AttachmentPanel::deleteFile(const FileInformation &file)
{
    if (m_busy || !m_mayChange)
        return;
    const bool photos = m_kind == AttachmentKind::photos;
    DialogHelper::confirm(this,
                          attachmentTexts(m_kind).deleteQuestion(file.filename, photos),
                          tx("Deletion", "Suppression"))
        .then(this, [this, file](const std::optional<bool> &confirmed) {
            // Closing the question without an answer gives no value and counts as a no. The busy
            // state is tested again because another action may have started while the question was
            // open.
            if (!confirmed || !*confirmed || m_busy)
                return;
            setBusy(true);
            // The page's ways out wait, as for an upload: a refusal is told
            // and the page stays.
            const QFuture<bool> deleted
                = FileService::deleteFile(requestFor(file))
                      .then(this, [this](const ZavoResponseDTO<bool> &answer) {
                          setBusy(false);
                          if (!changeMade(answer, this))
                              return false;
                          // As after an upload, the success message needs a panel that is shown,
                          // while the list is read again either way. After a refusal neither
                          // happens and the rows stay as they were.
                          if (!stillShown()) {
                              loadFiles();
                              return true;
                          }
                          DialogHelper::information(this,
                                                    attachmentTexts(m_kind).deleted,
                                                    tx("Success", "Succès"))
                              .then(this, [this] { loadFiles(); });
                          return true;
                      });
            TravellingWrites::holdUntilAnswered(this, deleted);
        });
}

} // namespace zavo

#include "moc_attachment_panel.cpp"
