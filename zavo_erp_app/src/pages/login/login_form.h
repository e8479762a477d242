#pragma once

// The sign-in form of the sign-in page, one narrow column: the folder chooser
// (left out while the list is empty), the user name, the password with its eye
// button, and the sign-in button, which shows a loader while a sign-in runs.
#include "models/core/folder.h"

#include <QList>
#include <QWidget>

class QAction;
class QLabel;

namespace zavo {

class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoLoader;
class ZavoTextForm;

class LoginForm : public QWidget
{
    Q_OBJECT
public:
    explicit LoginForm(QWidget *parent = nullptr);

    ZavoDropdownButton *folderChooser() const { return m_chooser; }
    QLabel *folderLabel() const { return m_chooserLabel; }
    ZavoTextForm *loginField() const { return m_login; }
    ZavoTextForm *passwordField() const { return m_password; }
    ZavoElevatedButton *signInButton() const { return m_button; }
    QAction *passwordEye() const { return m_eye; }
    ZavoLoader *buttonLoader() const { return m_loader; }

    QString login() const;
    QString password() const;
    bool isPasswordVisible() const { return m_passwordVisible; }

    // One entry per folder, in list order, the selected identifier shown
    // (nothing when no folder has it).
    void setFolders(const QList<Folder> &folders, const QString &selectedId);
    void setSigningIn(bool signingIn);
    // Both fields are required; shows the message of each empty one.
    bool validate();
    void focusLogin();

signals:
    void signInRequested();
    void folderChosen(const QString &zavoId);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslate();
    void togglePasswordVisible();
    void placeLoader();

    QLabel *m_chooserLabel;
    ZavoDropdownButton *m_chooser;
    ZavoTextForm *m_login;
    ZavoTextForm *m_password;
    QAction *m_eye;
    ZavoElevatedButton *m_button;
    ZavoLoader *m_loader;
    bool m_passwordVisible = false;
    bool m_signingIn = false;
};

} // namespace zavo
