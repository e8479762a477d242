/*
 * Lays out one file as a list row and turns mouse actions into signals. The constructor builds the
 * leading picture or icon, the two text labels and the three buttons from a copy of the file. The
 * signals carry no file, so a listener that needs it reads file() from the row. Selection is a
 * flag set from outside through setSelected; a click only reports itself and does not change the
 * flag, which paintEvent shows as a tint.
 */
#include "components/files/attachment_row.h"

#include "components/files/file_icons.h"
#include "components/files/file_thumbnail.h"
#include "core/shown_text.h"
#include "helpers/file_helper.h"
#include "l10n/tx.h"
#include "theme/icons/kit_icons.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kRowBrand = 0xFF1E4E7B;
constexpr QRgb kRowDelete = 0xFFFF4242;
constexpr int kLeadingSize = 56;

// The "yMd" form of the interface's language, of the local day of a file the
// server stamped in UTC.
QString shortDate(const ZavoDateTime &date)
{
    // Converted before the day is taken, since the day can differ: 23:30 UTC on 31 December is
    // already 1 January at UTC+1, shown as 01/01 with the year in French and 1/1 in English.
    const ZavoDateTime local = date.toLocal();
    const QDate day(local.year(), local.month(), local.day());
    return day.toString(uiIsFrench() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("M/d/yyyy"));
}

// A flat button whose frame appears under the pointer. The object name is given so that the button
// can be found among the row's children.
QToolButton *rowButton(const QIcon &icon, const QString &tip, const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The size line comes first and is there for every file. A file without category and date gives
// that line alone, or two lines with alwaysCategory, the second having nothing after its label.
QStringList AttachmentRow::subtitleLines(const FileInformation &file, bool alwaysCategory)
{
    QStringList lines{tx("Size:", "Taille :") + QLatin1Char(' ')
                      + FileHelper::formatFileSize(file.fileSize)};
    if (alwaysCategory || !file.fileCategory.isEmpty())
        lines << tx("Category:", "Catégorie :") + QLatin1Char(' ') + file.fileCategory;
    // The date is optional and is dereferenced only after this test.
    if (file.createDate)
        lines << tx("Created on: ", "Créé le : ") + shortDate(*file.createDate);
    return lines;
}

AttachmentRow::AttachmentRow(const FileInformation &file,
                             Options options,
                             QFuture<std::optional<QString>> thumbnailAddress,
                             QWidget *parent)
    : QWidget(parent)
    , m_file(file)
{
    setObjectName(QStringLiteral("attachmentRow"));
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(12);
    // The address future is used for a thumbnail only; with the type icon it is dropped unread, so
    // the caller may pass an empty one in that case.
    if (options.thumbnail)
        m_leading = new FileThumbnail(std::move(thumbnailAddress), kLeadingSize, this);
    else
        m_leading = new FileIconWidget(FileHelper::getFileIcon(file.contentType),
                                       QColor(kRowBrand),
                                       40,
                                       this);
    row->addWidget(m_leading, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Only the label gets the shortened text; m_file keeps the whole name for those who act on the
    // file.
    m_title = new QLabel(cutToShown(file.filename), this);
    m_title->setObjectName(QStringLiteral("rowTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // The lines are joined first and shortened as one text, so whatever limit applies covers the
    // whole subtitle, not each line.
    m_subtitle = new QLabel(cutToShown(
                                subtitleLines(file, options.alwaysCategory).join(QLatin1Char('\n'))),
                            this);
    m_subtitle->setObjectName(QStringLiteral("rowSubtitle"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The stretch of 1 gives the texts the width left over, which keeps the buttons at the right
    // edge.
    row->addLayout(texts, 1);

    m_view = rowButton(fileActionIcon(FileActionIcon::view, QColor(kRowBrand)),
                       tx("View", "Voir"),
                       "viewButton",
                       this);
    m_download = rowButton(fileActionIcon(FileActionIcon::download, QColor(kRowBrand)),
                           tx("Download", "Télécharger"),
                           "downloadButton",
                           this);
    m_delete = rowButton(kitIcon(KitIcon::bin, QColor(kRowDelete)),
                         tx("Delete", "Supprimer"),
                         "deleteButton",
                         this);
    for (QToolButton *button : {m_view, m_download, m_delete})
        row->addWidget(button, 0, Qt::AlignVCenter);
    // Signal to signal connections. The buttons accept their own mouse events, so pressing one
    // does not also reach mouseReleaseEvent and select the row.
    connect(m_view, &QToolButton::clicked, this, &AttachmentRow::viewRequested);
    connect(m_download, &QToolButton::clicked, this, &AttachmentRow::downloadRequested);
    connect(m_delete, &QToolButton::clicked, this, &AttachmentRow::deleteRequested);
}

void AttachmentRow::setSelected(bool selected)
{
    // Setting the same state again costs no repaint, so a caller can go through all rows and set
    // each one.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

// Counts as a click on release, and only inside the row: moving the pointer off before letting go
// cancels it. Other buttons and releases outside go to the base class.
void AttachmentRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AttachmentRow::paintEvent(QPaintEvent *)
{
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint(kRowBrand);
    // One tenth opacity lets the panel's background through. The labels and buttons are child
    // widgets and are painted after this, on top of the tint.
    tint.setAlphaF(0.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace zavo

#include "moc_attachment_row.cpp"
