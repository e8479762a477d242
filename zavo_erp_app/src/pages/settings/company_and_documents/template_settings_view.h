#pragma once

// The "Modèles" tab: the template file the server lays out each kind of
// printable document with, one row per document type, with upload,
// replacement, download and deletion. The client never opens a template.
#include "models/document/document_type.h"
#include "models/file/file_information.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class FileHandle;
class SettingsErrorPanel;

class TemplateSettingsView : public QWidget
{
    Q_OBJECT
public:
    using Entry = QPair<DocumentTypeEnum, std::optional<FileInformation>>;

    explicit TemplateSettingsView(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    int loadCount() const { return m_loads; }
    const QList<Entry> &entries() const { return m_entries; }
    std::optional<FileInformation> templateOf(DocumentTypeEnum type) const;
    // The row of a type, by its code ("SALE_INVOICE"); null when not listed.
    QWidget *row(DocumentTypeEnum type) const;

    // The content type an uploaded template is sent with, from its extension
    // in any case; a name without a dot counts whole as its extension.
    static QString templateMimeType(const QString &fileName);
    // What the upload offers to pick: the kinds of files templates are made of.
    static QStringList templateExtensions();
    // The name proposed when saving a downloaded template: the stored name's
    // last part, never a folder or a step up.
    static QString proposedFileName(const QString &storedName);

signals:
    void loaded();
    // After an upload, a deletion or a download has had its answer.
    void operationFinished();

private:
    void loadTemplates();
    void applyList(const QList<FileInformation> &files);
    void uploadTemplate(DocumentTypeEnum type);
    void sendTemplate(DocumentTypeEnum type, const FileHandle &picked);
    void deleteTemplate(DocumentTypeEnum type);
    void removeTemplate(DocumentTypeEnum type, const FileInformation &file);
    void downloadTemplate(DocumentTypeEnum type);
    void setLoading(bool loading);
    void rebuildRows();
    QWidget *buildRow(const Entry &entry, int index);
    void buildRowButtons(QWidget *rowWidget, const Entry &entry);
    int indexOf(DocumentTypeEnum type) const;

    bool m_loading = false;
    int m_loads = 0;
    QList<Entry> m_entries;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_rowsPanel = nullptr;
    SettingsErrorPanel *m_errorPanel = nullptr;
    // Why the last read of the templates failed, shown instead of the rows.
    std::optional<QString> m_readError;
};

} // namespace zavo
