/*
 * Lists the document types with the template file stored for each, and uploads, replaces, deletes
 * or downloads that file. loadTemplates() reads the list, applyList() merges it into m_entries and
 * rebuildRows() makes the widgets anew from those entries, so a change of the entries shows only
 * after a rebuild. The row buttons pass on a document type, and the operations look up its file
 * when they start. Each request shows the busy page through setLoading(), which afterwards picks
 * the rows or the error panel. An upload reads the list again, while a deletion edits the entry in
 * place.
 */
#include "pages/settings/company_and_documents/template_settings_view.h"

#include "components/files/file_open_picker.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "models/file/file_handle.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/settings_error_panel.h"
#include "services/file/file_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// Shared by the list, upload, delete and download requests, so that they all name the same kind of
// entity.
const char *kTemplateEntity = "TEMPLATE";

// The extension is written in lower case and without its dot, because templateMimeType() lowers
// the one it cuts from a file name and then compares exactly.
struct TemplateMimeType
{
    const char *extension;
    const char *type;
};

// The types the template store is told; unlike FileHelper::getMimeType it
// names only the kinds of files templates are made of.
constexpr TemplateMimeType kTemplateMimeTypes[] = {
    {"pdf", "application/pdf"},
    {"doc", "application/msword"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xls", "application/vnd.ms-excel"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"png", "image/png"},
    {"txt", "text/plain"},
};

// A row shaded every other line, as lists are.
class TemplateListRow : public QWidget
{
public:
    // paintEvent() takes its colours from the current theme each time it runs, so a theme change
    // needs no more than a repaint.
    TemplateListRow(bool shaded, QWidget *parent)
        : QWidget(parent)
        , m_shaded(shaded)
    {
        followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const ThemeSpec &theme = ZavoTheme::current();
        if (m_shaded)
            painter.fillRect(rect(), theme.textFieldFill);
        // Drawn after the shading, which would otherwise cover it. In a row 40 pixels high the
        // line lies at y = 39, the last one inside the widget.
        painter.fillRect(QRect(0, height() - 1, width(), 1), theme.divider);
    }

private:
    bool m_shaded;
};

// Without a colour the button keeps its own background. The lambda holds the two text pointers and
// not copies, so both must outlive the button; string literals do.
ZavoElevatedButton *templateRowButton(const QString &name,
                              const char *english,
                              const char *french,
                              std::optional<QColor> colour,
                              QWidget *parent)
{
    auto *button = new ZavoElevatedButton(QString(), parent);
    button->setObjectName(name);
    if (colour)
        button->setBackgroundColor(*colour);
    followLanguage(button, [button, english, french] { button->setText(tx(english, french)); });
    return button;
}

} // namespace

// The pages enter the stack as rows, busy, error, which gives them the indexes 0, 1 and 2 that
// setLoading() uses. A page added between them would shift those numbers.
TemplateSettingsView::TemplateSettingsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TemplateSettingsView"));
    const Scale scale = Scale::of(parent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(scale.sw(24)), int(scale.sh(24)), int(scale.sw(24)),
                               int(scale.sh(24)));
    auto *title = new QLabel(this);
    title->setObjectName(QStringLiteral("templatesTitle"));
    title->setFont(ZavoTheme::fontOfPixels(scale.sf(24), QFont::Bold));
    auto *subtitle = new QLabel(this);
    subtitle->setObjectName(QStringLiteral("templatesSubtitle"));
    subtitle->setFont(ZavoTheme::fontOfPixels(scale.sf(14)));
    followTheme(subtitle, [subtitle] {
        subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(
            ZavoTheme::current().textFieldHint.name()));
    });
    followLanguage(this, [title, subtitle] {
        title->setText(tx("Document templates configuration",
                          "Configuration des modèles de documents"));
        subtitle->setText(tx("Manage templates for each document type",
                             "Gérez les modèles pour chaque type de document"));
    });
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addSpacing(int(scale.sh(16)));

    m_stack = new QStackedWidget(this);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_rowsPanel = new QWidget(scroll);
    m_rows = new QVBoxLayout(m_rowsPanel);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // This stretch stays the last item for the life of the view: it pushes the rows to the top,
    // and rebuildRows() counts on it when it clears and refills the layout.
    m_rows->addStretch(1);
    scroll->setWidget(m_rowsPanel);
    m_stack->addWidget(scroll);
    auto *busy = new QWidget(m_stack);
    auto *busyColumn = new QVBoxLayout(busy);
    busyColumn->addWidget(new ZavoLoader(busy), 0, Qt::AlignCenter);
    m_stack->addWidget(busy);
    m_errorPanel = new SettingsErrorPanel(m_stack);
    connect(m_errorPanel, &SettingsErrorPanel::refreshRequested, this, &TemplateSettingsView::loadTemplates);
    m_stack->addWidget(m_errorPanel);
    layout->addWidget(m_stack, 1);

    // Comes last because it switches the stack at once, and its answer writes to the error panel
    // and the rows.
    loadTemplates();
}

// Cuts the text after the last dot, lowers it and looks it up in the table. "Offer.DOCX" is found
// as "docx"; "notes.tar.gz" gives "gz", which is not listed, and falls back to
// application/octet-stream, as does a name that ends in a dot.
QString TemplateSettingsView::templateMimeType(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
    for (const TemplateMimeType &entry : kTemplateMimeTypes)
        if (extension == QLatin1String(entry.extension))
            return QString::fromLatin1(entry.type);
    return QStringLiteral("application/octet-stream");
}

// Built from the table that templateMimeType() searches, so an extension added there is both
// offered by the picker and given its type.
QStringList TemplateSettingsView::templateExtensions()
{
    QStringList extensions;
    for (const TemplateMimeType &entry : kTemplateMimeTypes)
        extensions << QString::fromLatin1(entry.extension);
    return extensions;
}

QString TemplateSettingsView::proposedFileName(const QString &storedName)
{
    QString name = storedName;
    // Both separators count, whatever the platform, and the later one wins. In
    // "folder/sub\inv.docx" they stand at 6 and 10, so the name starts at 11: "inv.docx". With
    // neither, both searches give -1 and the name stays whole.
    const int cut = int(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))));
    if (cut >= 0)
        name = name.mid(cut + 1);
    // Trimmed before the tests below, so that a name of blanks, or dots with blanks around them,
    // is caught as well. A stored name such as "folder/" leaves nothing after the cut and becomes
    // "template".
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("template");
    return name;
}

// Empty in two cases: the type has no entry, or it has one without a file. The result is a copy,
// so it stays valid when the entries change later.
std::optional<FileInformation> TemplateSettingsView::templateOf(DocumentTypeEnum type) const
{
    const int index = indexOf(type);
    return index < 0 ? std::nullopt : m_entries.at(index).second;
}

// Finds the widget by the object name buildRow() gave it, so the two must build that name in the
// same way.
QWidget *TemplateSettingsView::row(DocumentTypeEnum type) const
{
    return m_rowsPanel->findChild<QWidget *>(QStringLiteral("templateRow_") + documentTypeCode(type));
}

// A type has at most one entry, because applyList() calls this before it appends. The position is
// also that of the row in the layout, as rebuildRows() inserts in the order of the entries.
int TemplateSettingsView::indexOf(DocumentTypeEnum type) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first == type)
            return i;
    return -1;
}

void TemplateSettingsView::setLoading(bool loading)
{
    m_loading = loading;
    // Busy goes before an error, and an error before the rows. m_readError therefore has to be up
    // to date before this is called with false.
    m_stack->setCurrentIndex(loading ? 1 : m_readError ? 2 : 0);
}

void TemplateSettingsView::loadTemplates()
{
    ++m_loads;
    setLoading(true);
    FileListFilter filter;
    filter.entityType = QString::fromLatin1(kTemplateEntity);
    filter.entityId = 0;
    filter.isPhoto = false;
    FileService::listFiles(filter).then(this, [this](const ZavoResponseDTO<QList<FileInformation>> &envelope) {
        const auto files = ApiHelpers::readResponse(envelope, this, false, true).result();
        // Without the list no row may say that its type has no template.
        m_readError = files ? std::nullopt : std::optional(envelope.getErrorMessage());
        m_errorPanel->setText(m_readError.value_or(QString()));
        // When the read fails the entries keep their earlier content; the error panel covers the
        // rows built from them.
        if (files)
            applyList(*files);
        // The page is chosen and the rows are rebuilt before loaded() goes out, so a listener
        // finds the view in its final state.
        setLoading(false);
        rebuildRows();
        emit loaded();
    });
}

// The fixed types keep their places; a stored template of the tariff
// mailing adds its row at the end. The last file of a category wins.
void TemplateSettingsView::applyList(const QList<FileInformation> &files)
{
    // Emptying these entries first lets a template that is gone from the new list vanish from its
    // row, while the entry itself keeps its position.
    for (DocumentTypeEnum type : allDocumentTypes()) {
        if (type == DocumentTypeEnum::customer_tariff)
            continue;
        const int index = indexOf(type);
        if (index < 0)
            m_entries.append({type, std::nullopt});
        else
            m_entries[index].second = std::nullopt;
    }
    for (const FileInformation &file : files) {
        if (file.fileCategory.isEmpty())
            continue;
        // A file whose category matches no known type is passed over, like one without a category,
        // since there is no row to put it in.
        const auto type = documentTypeFromCode(file.fileCategory);
        if (!type)
            continue;
        const int index = indexOf(*type);
        // The first pass gave the types it covers an entry, so an append here serves a type it
        // left out, such as customer_tariff.
        if (index < 0)
            m_entries.append({*type, file});
        else
            m_entries[index].second = file;
    }
}

void TemplateSettingsView::rebuildRows()
{
    // Takes items from the front until only the closing stretch is left: five rows and the stretch
    // make six items, so it runs five times.
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        // A row on its way out is no longer found under its type's name.
        if (QWidget *old = item->widget()) {
            old->setObjectName(QString());
            // deleteLater() acts only once control is back in the event loop; until then the old
            // row would still be drawn in the panel beside the new ones.
            old->hide();
            old->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and deleting the item does not delete its
        // widget, which is why the two are disposed of separately.
        delete item;
    }
    // Inserting at i, not appending, keeps the rows above the stretch.
    for (int i = 0; i < m_entries.size(); ++i)
        m_rows->insertWidget(i, buildRow(m_entries.at(i), i));
}

QWidget *TemplateSettingsView::buildRow(const Entry &entry, int index)
{
    const QString code = documentTypeCode(entry.first);
    // Counting from 0, the rows at 1, 3, 5 and so on are shaded.
    auto *rowWidget = new TemplateListRow(index % 2 == 1, m_rowsPanel);
    rowWidget->setObjectName(QStringLiteral("templateRow_") + code);
    const Scale scale = Scale::of(this);
    auto *line = new QHBoxLayout(rowWidget);
    line->setContentsMargins(int(scale.sw(12)), int(scale.sh(8)), int(scale.sw(12)),
                             int(scale.sh(8)));
    line->setSpacing(int(scale.sw(12)));
    auto *label = new QLabel(documentTypeLabel(code, uiIsFrench()), rowWidget);
    label->setObjectName(QStringLiteral("templateType"));
    line->addWidget(label, 2);
    auto *file = new QLabel(rowWidget);
    file->setObjectName(QStringLiteral("templateFile"));
    if (entry.second) {
        // The name is shortened once, while the row is built, to 360 scaled units; the tooltip
        // keeps it in full.
        file->setText(file->fontMetrics().elidedText(entry.second->filename, Qt::ElideRight,
                                                     int(scale.sw(360))));
        file->setToolTip(entry.second->filename);
    } else {
        file->setText(tx("No template", "Aucun modèle"));
        QFont italic = file->font();
        italic.setItalic(true);
        file->setFont(italic);
        followTheme(file, [file] {
            file->setStyleSheet(QStringLiteral("color: %1;").arg(
                ZavoTheme::current().textFieldHint.name()));
        });
    }
    // The two labels share the width left beside the buttons at 2 to 3: of 500 pixels, about 200
    // go to the type and 300 to the file.
    line->addWidget(file, 3);
    // Called after both labels are in the line, because it appends the button column to the row's
    // layout and so fixes it as the last one.
    buildRowButtons(rowWidget, entry);
    return rowWidget;
}

// The buttons sit in a column of one width, so the file names line up.
void TemplateSettingsView::buildRowButtons(QWidget *rowWidget, const Entry &entry)
{
    auto *buttons = new QWidget(rowWidget);
    buttons->setFixedWidth(int(Scale::of(this).sw(380)));
    auto *line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    // The cast relies on buildRow() having given the row a QHBoxLayout.
    static_cast<QHBoxLayout *>(rowWidget->layout())->addWidget(buttons);
    // The click handlers keep the type by value. The entry is a reference into m_entries, which
    // may have changed or moved by the time a button is pressed.
    const DocumentTypeEnum type = entry.first;
    if (!entry.second) {
        auto *upload = templateRowButton(QStringLiteral("templateUpload"), "Upload template",
                                 "Téléverser un modèle", std::nullopt, rowWidget);
        connect(upload, &QAbstractButton::clicked, this, [this, type] { uploadTemplate(type); });
        line->addWidget(upload);
        return;
    }
    auto *download = templateRowButton(QStringLiteral("templateDownload"), "Download", "Télécharger",
                               std::nullopt, rowWidget);
    connect(download, &QAbstractButton::clicked, this, [this, type] { downloadTemplate(type); });
    auto *change = templateRowButton(QStringLiteral("templateChange"), "Change", "Modifier",
                             QColor(Palette::kWarning), rowWidget);
    // Replacing is the same upload as a first one: no deletion is requested beforehand, and the
    // list read afterwards tells which file the row shows.
    connect(change, &QAbstractButton::clicked, this, [this, type] { uploadTemplate(type); });
    auto *remove = templateRowButton(QStringLiteral("templateDelete"), "Delete", "Supprimer",
                             QColor(Palette::kError), rowWidget);
    connect(remove, &QAbstractButton::clicked, this, [this, type] { deleteTemplate(type); });
    line->addWidget(download);
    line->addWidget(change);
    line->addWidget(remove);
}

// When nothing is picked the view stays as it is: no busy page is shown and operationFinished() is
// not emitted.
void TemplateSettingsView::uploadTemplate(DocumentTypeEnum type)
{
    FileOpenPickers::current()(this, templateExtensions()).then(this, [this, type](const std::optional<FileHandle> &picked) {
        if (picked)
            sendTemplate(type, *picked);
    });
}

void TemplateSettingsView::sendTemplate(DocumentTypeEnum type, const FileHandle &picked)
{
    setLoading(true);
    const QString mimeType = templateMimeType(picked.name());
    FileUploadRequest request;
    request.entityType = QString::fromLatin1(kTemplateEntity);
    request.entityId = 0;
    // This code is what applyList() turns back into a type when the file comes back in the list.
    request.fileCategory = documentTypeCode(type);
    request.templateType = documentTypeCode(type);
    request.isPhoto = false;
    // The handle is built anew in both cases so that it carries the type found in the table. A
    // file held in memory is passed on by its bytes, any other by its path.
    request.file = picked.isInMemory()
                       ? FileHandle::fromBytes(picked.name(), picked.readAll().value_or(QByteArray()),
                                               mimeType)
                       : FileHandle::fromPath(picked.path(), mimeType);
    // Leaving the tab or the page meanwhile waits, so that a refusal is told.
    const auto answered = FileService::uploadFile(request)
        .then(this,
              [this](const ZavoResponseDTO<FileInformation> &envelope) {
                  if (!changeMade(envelope, this)) {
                      setLoading(false);
                      emit operationFinished();
                      return;
                  }
                  // Connected before the read starts, so its loaded() cannot be missed, and for a
                  // single shot, so later reads do not repeat the message. Success is thus told
                  // once the list has been read again, and operationFinished() waits for that too.
                  connect(this, &TemplateSettingsView::loaded, this, [this] {
                      DialogHelper::showNotification(this,
                                                     tx("Template uploaded successfully",
                                                        "Modèle téléversé avec succès"),
                                                     ToastKind::success);
                      emit operationFinished();
                  }, Qt::SingleShotConnection);
                  loadTemplates();
              })
        .onCanceled(this, [this] {
            // A cancelled future skips the answer handler above, so the busy page has to be left
            // here or it would stay.
            setLoading(false);
            emit operationFinished();
        });
    // What is held ends when the upload's answer has been handled; it does not wait for the list
    // read started there.
    SettingProvider::holdOnPageOf(this, answered);
}

void TemplateSettingsView::deleteTemplate(DocumentTypeEnum type)
{
    const std::optional<FileInformation> file = templateOf(type);
    if (!file)
        return;
    ConfirmOptions options;
    options.cancelText = tx("No", "Non");
    options.confirmText = tx("Yes", "Oui");
    DialogHelper::confirm(this,
                          tx("Do you really want to delete this template?",
                             "Voulez-vous vraiment supprimer ce modèle ?"),
                          tx("Delete", "Supprimer"),
                          options)
        .then(this, [this, type, file = *file](std::optional<bool> answer) {
            // A dialog closed without an answer counts as "No"; in both cases nothing is sent and
            // operationFinished() is not emitted.
            if (answer.value_or(false))
                removeTemplate(type, file);
        });
}

// A deleted template leaves its row at once, without reading the list again.
void TemplateSettingsView::removeTemplate(DocumentTypeEnum type, const FileInformation &file)
{
    setLoading(true);
    FileDeleteRequest request;
    request.entityType = QString::fromLatin1(kTemplateEntity);
    request.fileId = file.id;
    request.isPhoto = false;
    const auto answered = FileService::deleteFile(request).then(this, [this, type](const ZavoResponseDTO<bool> &envelope) {
        if (changeMade(envelope, this)) {
            // Looked up when the answer comes, not when the request leaves, since a position found
            // earlier might no longer fit the entries.
            const int index = indexOf(type);
            if (index >= 0)
                m_entries[index].second = std::nullopt;
            DialogHelper::showNotification(this,
                                           tx("Template deleted successfully",
                                              "Modèle supprimé avec succès"),
                                           ToastKind::success);
        }
        // Reached after a refusal as well, with the entries untouched: operationFinished() says
        // that the operation is over, not that it succeeded.
        setLoading(false);
        rebuildRows();
        emit operationFinished();
    });
    SettingProvider::holdOnPageOf(this, answered);
}

// Fetches the content under the busy page, then offers to save it under a name taken from the
// stored one. A type without a file ends here with no request and no signal.
void TemplateSettingsView::downloadTemplate(DocumentTypeEnum type)
{
    const std::optional<FileInformation> file = templateOf(type);
    if (!file)
        return;
    setLoading(true);
    FileDownloadRequest request;
    request.entityType = QString::fromLatin1(kTemplateEntity);
    request.fileId = file->id;
    request.isPhoto = false;
    const QString name = proposedFileName(file->filename);
    FileService::downloadFile(request).then(this, [this, name](const ZavoResponseDTO<FileResponse> &envelope) {
        const std::optional<FileResponse> content = ApiHelpers::readResponse(envelope, this, false, true).result();
        // The busy page goes before the file is saved, so the rows are back while the user deals
        // with saving.
        setLoading(false);
        if (!content) {
            emit operationFinished();
            return;
        }
        // With content in hand, operationFinished() waits for the saving step to end; without it,
        // the signal has already gone out above.
        FileHelper::saveFile(this, content->content, name).then(this, [this] { emit operationFinished(); });
    });
}

} // namespace zavo

#include "moc_template_settings_view.cpp"
