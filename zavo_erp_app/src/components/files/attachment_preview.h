#pragma once

// What the attachment panels show of one file's content: a picture, the PDF
// preview, the text, or the file's card with a download button.
#include "models/file/file_information.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace zavo {

enum class AttachmentPreviewKind { image, pdf, text, unavailable };

// Chosen from the stored content type, in lower case, first match wins.
AttachmentPreviewKind attachmentPreviewKind(const QString &contentType);

// The text of a text content: UTF-8 when it is valid UTF-8, otherwise one
// character per byte.
QString attachmentPreviewText(const QByteArray &content);

// The preview of `content` for `file`. `picturesOnly` shows every content as
// a picture (the photo panel). `onDownload` saves the content.
QWidget *buildAttachmentPreview(const FileInformation &file,
                                const QByteArray &content,
                                bool picturesOnly,
                                std::function<void()> onDownload,
                                QWidget *parent = nullptr);

// A picture fitted inside its area, keeping its proportions.
class FittedPicture : public QWidget
{
public:
    explicit FittedPicture(QPixmap picture, QWidget *parent = nullptr);
    const QPixmap &picture() const { return m_picture; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace zavo
