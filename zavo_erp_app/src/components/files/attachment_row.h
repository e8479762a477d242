#pragma once

#include "models/file/file_information.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace zavo {

// One file of an attachment panel's list: its thumbnail or type icon, name,
// size, category and date, and the view, download and delete buttons. A
// click on the row selects it.
class AttachmentRow : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool thumbnail = false;      // a picture from the file's address, not its type icon
        bool alwaysCategory = false; // the category line even when empty
    };

    AttachmentRow(const FileInformation &file,
                  Options options,
                  QFuture<std::optional<QString>> thumbnailAddress,
                  QWidget *parent = nullptr);

    const FileInformation &file() const { return m_file; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QLabel *title() const { return m_title; }
    QLabel *subtitle() const { return m_subtitle; }
    QWidget *leading() const { return m_leading; }
    QToolButton *viewButton() const { return m_view; }
    QToolButton *downloadButton() const { return m_download; }
    QToolButton *deleteButton() const { return m_delete; }

    // The subtitle's lines for a file.
    static QStringList subtitleLines(const FileInformation &file, bool alwaysCategory);

signals:
    void clicked();
    void viewRequested();
    void downloadRequested();
    void deleteRequested();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    FileInformation m_file;
    bool m_selected = false;
    QWidget *m_leading = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QToolButton *m_view = nullptr;
    QToolButton *m_download = nullptr;
    QToolButton *m_delete = nullptr;
};

} // namespace zavo
