#pragma once

// The files of one record as a panel: the list with its category filter, the
// upload, the side preview, the large preview, saving and deletion. The
// document panel and the photo panel are its two kinds.
#include "models/file/file_information.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class AttachmentRow;
class ZavoShadowContainer;

enum class AttachmentKind { documents, photos };

class AttachmentPanel : public QWidget
{
    Q_OBJECT
public:
    AttachmentPanel(AttachmentKind kind,
                    QString entityType,
                    qint64 entityId,
                    bool showCategoryFilter,
                    QWidget *parent = nullptr);
    ~AttachmentPanel() override;

    // The distinct non-empty categories, in ascending order of character codes.
    static QStringList extractCategories(const QList<FileInformation> &files);
    // The files of that category; all of them for none or an empty category.
    static QList<FileInformation> filterByCategory(const QList<FileInformation> &files,
                                                   const std::optional<QString> &category);
    // The file to send for a picked one: its media type from the text after
    // the name's last dot (the whole name without a dot).
    static FileHandle createXFileFromPlatformFile(const FileHandle &picked);
    // The extensions the picker offers; empty for any file.
    QStringList pickerExtensions() const;

    AttachmentKind kind() const { return m_kind; }
    const QList<FileInformation> &allFiles() const { return m_allFiles; }
    const QList<FileInformation> &shownFiles() const { return m_shownFiles; }
    const QStringList &categories() const { return m_categories; }
    bool isBusy() const { return m_busy; }
    bool isUploading() const { return m_upload.isRunning(); }
    bool mayChange() const { return m_mayChange; }
    const std::optional<QString> &selectedCategory() const { return m_selectedCategory; }
    const std::optional<FileInformation> &selectedFile() const { return m_selectedFile; }
    const std::optional<QByteArray> &previewContent() const { return m_previewContent; }
    bool isPreviewLoading() const { return m_previewLoading; }

    QAbstractButton *uploadButton() const;
    QComboBox *categoryFilter() const { return m_filter; }
    bool categoryFilterShown() const;
    QList<AttachmentRow *> rows() const { return m_rows; }
    QLabel *emptyLabel() const { return m_empty; }
    QWidget *previewPanel() const { return m_preview; }
    QWidget *previewBody() const { return m_previewBody; }
    QPushButton *cancelUploadButton() const { return m_cancelUpload; }

    void loadFiles();
    void uploadFile();
    void cancelUpload();
    void loadFilePreview(const FileInformation &file);
    void closePreview();
    void downloadFile(const FileInformation &file);
    void viewFile(const FileInformation &file);
    void deleteFile(const FileInformation &file);
    void onCategoryChanged(const std::optional<QString> &category);
    // The thumbnail address of a file, asked once per loaded list.
    QFuture<std::optional<QString>> presignedUrl(const FileInformation &file);

signals:
    void filesLoaded();
    void busyChanged(bool busy);
    void previewChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct CategoryChoice
    {
        bool proceed = false;
        std::optional<QString> category;
    };

    QFuture<CategoryChoice> chooseUploadCategory();
    QFuture<std::optional<QString>> showCategoryDialog(const QStringList &categories);
    void uploadPicked(const std::optional<QString> &category, const FileHandle &picked);
    // True when the file was stored; a refusal is told.
    bool applyUploadAnswer(const ZavoResponseDTO<FileInformation> &answer);
    void showFilePreview(const FileInformation &file, const QByteArray &content);
    FileDownloadRequest requestFor(const FileInformation &file) const;
    template<class T>
    std::optional<T> readAnswer(const ZavoResponseDTO<T> &envelope);

    void setBusy(bool busy);
    // Keys left on a control the reload hid go to the nearest part still shown.
    void keepKeysShown();
    void applyFilter();
    void rebuildFilter();
    void rebuildRows();
    void rebuildPreview();
    void retranslate();
    bool stillShown() const { return isVisible(); }

    const AttachmentKind m_kind;
    const QString m_entityType;
    const qint64 m_entityId;
    const bool m_showCategoryFilter;
    // Add and delete are offered only to whom the record's right lets change it.
    const bool m_mayChange;

    QList<FileInformation> m_allFiles;
    QList<FileInformation> m_shownFiles;
    QStringList m_categories;
    bool m_busy = false;
    // The list could not be read and none was read before.
    bool m_listUnread = false;
    std::optional<QString> m_selectedCategory;
    std::optional<FileInformation> m_selectedFile;
    std::optional<QByteArray> m_previewContent;
    bool m_previewLoading = false;
    quint64 m_previewTicket = 0; // the preview answer that may still be shown
    QHash<qint64, QString> m_urlCache;
    QFuture<ZavoResponseDTO<FileInformation>> m_upload;

    ZavoShadowContainer *m_frame = nullptr;
    QAbstractButton *m_uploadButton = nullptr;
    QWidget *m_filterRow = nullptr;
    QLabel *m_filterLabel = nullptr;
    QComboBox *m_filter = nullptr;
    QStackedWidget *m_listArea = nullptr;
    QWidget *m_busyPage = nullptr;
    QPushButton *m_cancelUpload = nullptr;
    QWidget *m_rowsPage = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QLabel *m_empty = nullptr;
    QList<AttachmentRow *> m_rows;
    QWidget *m_preview = nullptr;
    QLabel *m_previewName = nullptr;
    QLabel *m_previewSize = nullptr;
    QWidget *m_previewBody = nullptr;
    QVBoxLayout *m_previewBodyLayout = nullptr;
    QPushButton *m_previewDownload = nullptr;
};

} // namespace zavo
