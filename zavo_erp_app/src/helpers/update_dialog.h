#pragma once

// The update dialog (French texts only): versions, notes, and the button that
// downloads the installer and, after a confirmation, starts it. A forced
// update offers no "Plus tard"; a refused installer shows why, keeps the
// button usable for another try and offers to quit.
#include "helpers/update_checker.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zavo {

class WindowsUpdateDialog : public QWidget
{
    Q_OBJECT
public:
    explicit WindowsUpdateDialog(UpdateInfo info, QWidget *parent = nullptr);

    // Opens it on `context`'s window; a click outside never closes it, Escape
    // only when the update is not forced.
    static WindowsUpdateDialog *open(QWidget *context, const UpdateInfo &info);

    bool isDownloading() const { return m_downloading; }
    QPushButton *laterButton() const { return m_later; }
    QPushButton *installButton() const { return m_install; }
    QPushButton *quitButton() const { return m_quit; }
    QLabel *errorLabel() const { return m_error; }
    QString titleText() const;

signals:
    // The confirmation is open (tests answer it).
    void confirmationOpened(QWidget *confirmation);

private:
    void downloadAndInstall();
    void onDownloaded(const std::optional<QString> &path);
    void onConfirmed(const QString &path, std::optional<bool> answer);
    void setDownloading(bool downloading);

    UpdateInfo m_info;
    bool m_downloading = false;
    QLabel *m_title;
    QLabel *m_error;
    QProgressBar *m_progress;
    QLabel *m_progressText;
    QPushButton *m_later = nullptr;
    QPushButton *m_install;
    QPushButton *m_quit;
};

} // namespace zavo
