#pragma once

// A framed area that takes files dropped from the desktop, or opens the file
// picker when clicked. It keeps the files whose extension is allowed, names
// the refused ones in an error notification and hands the kept ones to its
// host, whose future it waits for. It uploads nothing itself.
#include "models/file/file_handle.h"

#include <QFuture>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace zavo {

using FileSelectionHandler = std::function<QFuture<void>(const QList<FileHandle> &files)>;
// The system's picker for several files: the chosen paths, none when cancelled.
using ManyFilesPicker
    = std::function<QFuture<QStringList>(QWidget *context, const QStringList &extensions)>;

class ZavoFileDropZone : public QWidget
{
    Q_OBJECT
public:
    ZavoFileDropZone(QStringList allowedExtensions,
                     FileSelectionHandler onFilesSelected,
                     QString label,
                     bool enabled = true,
                     QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    // A disabled zone ignores clicks and drops and is drawn at half opacity.
    void setZoneEnabled(bool enabled);
    bool isZoneEnabled() const { return m_enabled; }
    bool isDragOver() const { return m_dragOver; }
    bool isHighlighted() const { return m_dragOver && m_enabled; }

    // Dropped items by their paths, in drop order.
    void handleFiles(const QStringList &paths);
    // Opens the picker, as a click does.
    void pickFiles();

    // The part of a name after its last dot, compared without regard to case;
    // a name without a dot has no extension and is refused.
    static bool hasAllowedExtension(const QString &name, const QStringList &allowedExtensions);
    // Replaces the system picker (tests); none restores it.
    static void setPicker(ManyFilesPicker picker);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setDragOver(bool dragOver);

    QStringList m_extensions;
    FileSelectionHandler m_onFilesSelected;
    QString m_label;
    bool m_enabled = true;
    bool m_dragOver = false;
    double m_highlight = 0; // 0 normal, 1 highlighted; animated between
    QVariantAnimation *m_animation = nullptr;
};

} // namespace zavo
