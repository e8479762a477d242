/*
 * Gathers file paths by two routes and hands them to the host's handler as file handles. Dropped
 * paths go through handleFiles(), which sorts them by extension and reports the refused names; a
 * click or a key goes through pickFiles(), which gives the extensions to the picker and takes its
 * answer without checking them again. Apart from that, the drag events set m_dragOver through
 * setDragOver(), which animates m_highlight between 0 and 1, and paintEvent() blends its colours
 * and border width by that number.
 */
#include "components/files/zavo_file_drop_zone.h"

#include "components/files/file_icons.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_dialog.h"
#include "helpers/file_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_input_styles.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>

namespace zavo {

namespace {

// One slot shared by all zones. It stays empty until setPicker() fills it, and an empty slot sends
// pickManyFiles() to the system dialog.
ManyFilesPicker &dropZonePicker()
{
    static ManyFilesPicker picker;
    return picker;
}

QFuture<QStringList> pickManyFiles(QWidget *context, const QStringList &extensions)
{
    if (dropZonePicker())
        return dropZonePicker()(context, extensions);
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::openMany;
    request.extensions = extensions;
    return openFileDialog(context, request);
}

// The file's name: what follows the last separator of its path.
QString dropZoneFileName(const QString &path)
{
    // Both separators count. In "C:\docs\plan.pdf" the last one is at 7, so the name starts at 8;
    // with no separator both searches give -1 and the whole string is kept.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')),
                                   path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString dropZoneExtension(const QString &name)
{
    // "scan.tar.GZ" gives "gz". A name that ends in a dot gives an empty string, the same as a
    // name without one.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Linear blend of each channel, alpha included: t = 0 gives `from`, t = 1 gives `to`. A channel
// going from 1.0 to 0.0 at t = 0.08 becomes 0.92.
QColor mixed(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

ZavoFileDropZone::ZavoFileDropZone(QStringList allowedExtensions,
                                   FileSelectionHandler onFilesSelected,
                                   QString label,
                                   bool enabled,
                                   QWidget *parent)
    : QWidget(parent)
    , m_extensions(std::move(allowedExtensions))
    , m_onFilesSelected(std::move(onFilesSelected))
    , m_label(std::move(label))
    , m_enabled(enabled)
{
    setObjectName(QStringLiteral("fileDropZone"));
    setAcceptDrops(m_enabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(m_enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(150);
    // Each animation step lands in m_highlight, the only animated value that painting reads.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_highlight = value.toDouble();
        update();
    });
    Scale::follow(this);
}

void ZavoFileDropZone::setLabel(const QString &label)
{
    if (m_label == label)
        return;
    m_label = label;
    update();
}

void ZavoFileDropZone::setZoneEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    setAcceptDrops(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The drag flag keeps its value, but the highlight also depends on m_enabled. Running this
    // again fades the highlight out when the zone is disabled under a drag, and back in when it is
    // enabled.
    setDragOver(m_dragOver);
    update();
}

// The allowed entries are lowered as well, so "PDF" matches "a.pdf". They must come without a dot,
// as ".pdf" would never equal "pdf", and an empty list refuses every name.
bool ZavoFileDropZone::hasAllowedExtension(const QString &name, const QStringList &allowedExtensions)
{
    const QString extension = dropZoneExtension(name);
    if (extension.isEmpty())
        return false;
    for (const QString &allowed : allowedExtensions)
        if (allowed.toLower() == extension)
            return true;
    return false;
}

void ZavoFileDropZone::setPicker(ManyFilesPicker picker)
{
    dropZonePicker() = std::move(picker);
}

// A mixed drop is split, not rejected as a whole: with only "pdf" allowed, a.pdf and b.exe produce
// an error naming b.exe, then a call to the host with a.pdf alone. The host is not called when
// nothing is kept.
void ZavoFileDropZone::handleFiles(const QStringList &paths)
{
    if (!m_enabled || paths.isEmpty())
        return;
    QList<FileHandle> kept;
    QStringList refused;
    for (const QString &path : paths) {
        const QString name = dropZoneFileName(path);
        if (hasAllowedExtension(name, m_extensions))
            kept << FileHandle::fromPath(path);
        else
            refused << name;
    }
    if (!refused.isEmpty())
        DialogHelper::showNotification(this,
                                       tx("Unsupported format: ", "Format non accepté : ")
                                           + refused.join(QStringLiteral(", ")),
                                       ToastKind::error);
    if (!kept.isEmpty() && m_onFilesSelected)
        m_onFilesSelected(kept);
}

void ZavoFileDropZone::pickFiles()
{
    if (!m_enabled)
        return;
    // The answer comes after this method has returned, and the zone may be gone by then, so the
    // continuation goes through a guarded pointer instead of a captured `this`.
    QPointer<ZavoFileDropZone> self(this);
    pickManyFiles(this, m_extensions).then(this, [self](const QStringList &paths) {
        if (!self || paths.isEmpty())
            return;
        QList<FileHandle> handles;
        for (const QString &path : paths) {
            if (path.isEmpty())
                continue;
            const QString name = dropZoneFileName(path);
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            // Unlike handleFiles(), this route passes a MIME type along, looked up from the text
            // after the last dot, or from an empty string when the name has no dot.
            handles << FileHandle::fromPath(path,
                                            FileHelper::getMimeType(dot < 0 ? QString()
                                                                            : name.mid(dot + 1)));
        }
        if (!handles.isEmpty() && self->m_onFilesSelected)
            self->m_onFilesSelected(handles);
    });
}

QSize ZavoFileDropZone::sizeHint() const
{
    const Scale scale = Scale::of(this);
    return QSize(int(scale.sw(600)), int(scale.sh(140)));
}

// Also called with an unchanged flag, by setZoneEnabled(), to work out the target again.
void ZavoFileDropZone::setDragOver(bool dragOver)
{
    m_dragOver = dragOver;
    const double target = isHighlighted() ? 1.0 : 0.0;
    m_animation->stop();
    // A hidden zone has no transition to show, so the value jumps straight to its target.
    if (!isVisible()) {
        m_highlight = target;
        update();
        return;
    }
    // Starts from the present value, not from 0 or 1: a drag that leaves when the highlight is at
    // 0.4 fades back from 0.4 without a jump.
    m_animation->setStartValue(m_highlight);
    m_animation->setEndValue(target);
    m_animation->start();
    update();
}

void ZavoFileDropZone::paintEvent(QPaintEvent *)
{
    const ThemeSpec &theme = ZavoTheme::current();
    const Scale scale = Scale::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_highlight;
    // The border grows from 1 to 2 pixels. A pen is centred on its path, so the frame is inset by
    // half the width to keep the whole stroke inside the widget.
    const double borderWidth = 1 + t;
    const QRectF frame = QRectF(rect()).adjusted(borderWidth / 2,
                                                 borderWidth / 2,
                                                 -borderWidth / 2,
                                                 -borderWidth / 2);
    const double radius = scale.sf(12);
    // Even at full highlight the background is still the surface colour with 8 % of the primary
    // mixed in.
    const QColor background = mixed(theme.surface,
                                    mixed(theme.surface, theme.primary, 0.08),
                                    t);
    const QColor border = mixed(withAlpha(theme.outline, 0.6), theme.primary, t);
    QColor content = mixed(theme.outline, theme.primary, t);
    if (!m_enabled)
        content = withAlpha(content, 0.5);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(background);
    painter.drawRoundedRect(frame, radius, radius);
    if (hasFocus()) {
        // Reached by Tab, Enter or Space opens the file dialog: the frame says so.
        painter.setPen(QPen(ZavoInputStyles::focusColour(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }

    const double iconSize = scale.sf(42);
    const double gap = scale.sh(8);
    QFont font = ZavoTheme::fontOfPixels(scale.sf(14), QFont::DemiBold);
    const QFontMetricsF metrics(font);
    // Used for measuring only: its width, 12 pixels in from each side of the frame, sets where the
    // label wraps. The height really needed comes from textBounds.
    const QRectF textBox(frame.left() + 12, 0, frame.width() - 24, metrics.height() * 2);
    const QRectF textBounds = metrics.boundingRect(textBox, Qt::AlignHCenter | Qt::TextWordWrap, m_label);
    const double total = iconSize + gap + textBounds.height();
    // Icon, gap and text are centred as one block: 42 + 8 + 20 makes 70, so in a frame centred at
    // y = 70 the icon starts at 35.
    const double top = frame.center().y() - total / 2;
    paintFileActionIcon(painter,
                        QRectF(frame.center().x() - iconSize / 2, top, iconSize, iconSize),
                        FileActionIcon::upload,
                        content);
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(QRectF(textBox.left(), top + iconSize + gap, textBox.width(), textBounds.height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     m_label);
}

void ZavoFileDropZone::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the zone cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        pickFiles();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZavoFileDropZone::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Space) {
        event->accept();
        pickFiles();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZavoFileDropZone::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the presence of URLs is tested here, so web addresses light the zone up too;
    // dropEvent() sorts them out.
    if (!m_enabled || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDragOver(true);
}

void ZavoFileDropZone::dragMoveEvent(QDragMoveEvent *event)
{
    // Tested again because the zone can be disabled while a drag is over it.
    if (!m_enabled) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void ZavoFileDropZone::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDragOver(false);
    QWidget::dragLeaveEvent(event);
}

void ZavoFileDropZone::dropEvent(QDropEvent *event)
{
    // A drop arrives in place of a leave event, so the highlight has to be ended here, and before
    // the early return, or the flag would stay set on a disabled zone.
    setDragOver(false);
    if (!m_enabled) {
        event->ignore();
        return;
    }
    // URLs that are not local files are left out without a message. If none remains, handleFiles()
    // gets an empty list and does nothing.
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    handleFiles(paths);
}

} // namespace zavo

#include "moc_zavo_file_drop_zone.cpp"
