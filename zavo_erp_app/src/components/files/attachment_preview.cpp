/*
 * Picks and builds the widget that shows a file's bytes: a fitted picture, the PDF preview, a
 * read-only text box, or a card with the file's name, type, size and a download button. The stored
 * content type decides through attachmentPreviewKind, unless the caller wants pictures only. Bytes
 * that turn out not to be a picture or a PDF still give a widget, a message for the one and the
 * card for the other. Saving is left to the callback handed in, which is used by the card alone.
 */
#include "components/files/attachment_preview.h"

#include "components/files/file_icons.h"
#include "helpers/file_helper.h"
#include "helpers/outside_picture.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "theme/components/pdf/zavo_pdf_preview.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kPreviewBrand = 0xFF1E4E7B;
constexpr QRgb kPreviewError = 0xFFFF4242;

// Centres a 48 pixel icon above the message, in the error colour whichever icon is asked for. The
// text wraps, so a long translation does not force the surrounding panel wider.
QWidget *messageWithIcon(FileActionIcon icon, const QString &message, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    auto *iconLabel = new QLabel(box);
    iconLabel->setPixmap(fileActionIcon(icon, QColor(kPreviewError), 48).pixmap(48, 48));
    iconLabel->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(message, box);
    text->setObjectName(QStringLiteral("previewMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(iconLabel);
    column->addWidget(text);
    return box;
}

QString notAvailableText()
{
    return tx("Preview not available for this file type.",
              "Aperçu non disponible pour ce type de fichier.");
}

// Decodes the bytes without looking at the stored content type. When the decoder gives no picture,
// the message takes its place, so the caller gets a widget either way.
QWidget *picturePreview(const QByteArray &content, QWidget *parent)
{
    const std::optional<QImage> picture = decodedOutsidePicture(content);
    if (!picture)
        return messageWithIcon(FileActionIcon::error,
                               tx("Unable to display image.", "Impossible d'afficher l'image."),
                               parent);
    // QPixmap belongs to the GUI thread, so this conversion, like the building of the widgets, has
    // to run there.
    auto *fitted = new FittedPicture(QPixmap::fromImage(*picture), parent);
    fitted->setObjectName(QStringLiteral("previewPicture"));
    return fitted;
}

QWidget *textPreview(const QByteArray &content, QWidget *parent)
{
    auto *text = new QPlainTextEdit(parent);
    text->setObjectName(QStringLiteral("previewText"));
    text->setReadOnly(true);
    // Tab moves on to the next control; otherwise the text box would keep the key to itself and
    // hold the keyboard focus.
    text->setTabChangesFocus(true);
    // Must follow setReadOnly, which sets interaction flags of its own and would overwrite these.
    // Selecting by keyboard as well as by mouse lets the text be copied without a mouse.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #F5F5F5; color: #212121; "
                                       "border: none; border-radius: 8px; padding: 8px; }"));
    // Set as plain text, so markup inside an XML or HTML file is shown as written and not
    // rendered.
    text->setPlainText(attachmentPreviewText(content));
    return text;
}

QString notPdfText()
{
    return tx("This file is not a readable PDF.", "Ce fichier n'est pas un PDF lisible.");
}

// The file's card: its type and size, `reason` and the download button.
QWidget *unavailablePreview(const FileInformation &file,
                            const QString &reason,
                            std::function<void()> onDownload,
                            QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("previewUnavailable"));
    auto *column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(8);
    auto *icon = new FileIconWidget(FileHelper::getFileIcon(file.contentType),
                                    QColor(kPreviewBrand),
                                    64,
                                    box);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *name = new QLabel(file.filename, box);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    // The colon is part of the translated label because French puts a space before it; the space
    // between label and value is added here for both languages.
    for (const QString &line :
         {tx("Type:", "Type :") + QLatin1Char(' ') + file.contentType,
          tx("Size:", "Taille :") + QLatin1Char(' ') + FileHelper::formatFileSize(file.fileSize)}) {
        auto *label = new QLabel(line, box);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    auto *message = new QLabel(reason, box);
    message->setObjectName(QStringLiteral("previewMessage"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    auto *download = new QPushButton(fileActionIcon(FileActionIcon::download, QColor(kPreviewBrand)),
                                     tx("Download", "Télécharger"),
                                     box);
    download->setObjectName(QStringLiteral("previewDownload"));
    // The lambda holds its own copy of the callback, and with the card as context object the
    // connection ends when the card is destroyed. The test matters because calling an empty
    // std::function throws.
    QObject::connect(download, &QPushButton::clicked, box, [onDownload] {
        if (onDownload)
            onDownload();
    });
    column->addWidget(download, 0, Qt::AlignHCenter);
    return box;
}

} // namespace

// Looks for words inside the lower-cased type, so "IMAGE/PNG" counts as an image. The order of the
// tests decides when several match: "image/svg+xml" contains both "image" and "xml" and becomes an
// image. An empty type matches nothing and ends as unavailable.
AttachmentPreviewKind attachmentPreviewKind(const QString &contentType)
{
    const QString type = contentType.toLower();
    if (type.contains(QLatin1String("image")))
        return AttachmentPreviewKind::image;
    if (type.contains(QLatin1String("pdf")))
        return AttachmentPreviewKind::pdf;
    if (type.contains(QLatin1String("text")) || type.contains(QLatin1String("json"))
        || type.contains(QLatin1String("xml")))
        return AttachmentPreviewKind::text;
    return AttachmentPreviewKind::unavailable;
}

QString attachmentPreviewText(const QByteArray &content)
{
    // Stateless makes a multi-byte character cut off at the end of the content count as an error,
    // instead of being kept back for a next chunk that won't come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens on the conversion to QString. With auto here, hasError would be asked
    // before a single byte had been decoded.
    const QString decoded = utf8.decode(content);
    if (!utf8.hasError())
        return decoded;
    // Latin-1 maps each byte to one character and so cannot fail. The bytes 63 61 66 E9 are
    // invalid UTF-8, since E9 opens a sequence that is not continued, and come out here as "café".
    return QString::fromLatin1(content);
}

QWidget *buildAttachmentPreview(const FileInformation &file,
                                const QByteArray &content,
                                bool picturesOnly,
                                std::function<void()> onDownload,
                                QWidget *parent)
{
    // Tested before the content type, so a photo stored under a wrong or empty type is still tried
    // as a picture.
    if (picturesOnly)
        return picturePreview(content, parent);
    switch (attachmentPreviewKind(file.contentType)) {
    case AttachmentPreviewKind::image:
        return picturePreview(content, parent);
    case AttachmentPreviewKind::pdf: {
        // Bytes that are no PDF would open as a blank page.
        if (!Utils::isPdf(content))
            return unavailablePreview(file, notPdfText(), std::move(onDownload), parent);
        ZavoPrintConfiguration configuration;
        configuration.initialPageFormat = ZavoPageFormat::a4();
        auto *pdf = new ZavoPdfPreview(content, file.filename, configuration, {}, parent);
        pdf->setObjectName(QStringLiteral("previewPdf"));
        return pdf;
    }
    case AttachmentPreviewKind::text:
        return textPreview(content, parent);
    // Leaves the switch for the card below. The callback is moved at most once, because the PDF
    // case that also moves it returns at once.
    case AttachmentPreviewKind::unavailable:
        break;
    }
    return unavailablePreview(file, notAvailableText(), std::move(onDownload), parent);
}

FittedPicture::FittedPicture(QPixmap picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(std::move(picture))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Asks for the picture's own size, cut to 640 by 480 on each side separately: 1600x1200 gives
// 640x480, while 2000x100 gives 640x100. Proportions are kept later, in paintEvent.
QSize FittedPicture::sizeHint() const
{
    return m_picture.size().boundedTo(QSize(640, 480));
}

void FittedPicture::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The largest size with the picture's proportions that fits the widget: 1600x1200 in an area
    // of 800x300 becomes 400x300.
    QSizeF fitted = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    // A small picture is not enlarged. At 400x300 in an area of 1000x600 the scaling gives
    // 800x600, which is wider than the picture, so its own size is used; comparing widths is
    // enough because the proportions are equal.
    if (fitted.width() > m_picture.width())
        fitted = m_picture.size();
    // Half of the space left over goes to each side: 400x300 in 1000x600 starts at (300, 150).
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
    painter.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
}

} // namespace zavo
