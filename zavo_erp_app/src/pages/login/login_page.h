#pragma once

// The page of "/login": runs the folder start-up of the current environment,
// switches between the production and staging environments, lets the user
// choose the folder and open the folder settings, signs in, then loads the
// session's settings in a fixed order and goes to "/dashboard".
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace zavo {

class AppContext;
class ApplicationService;
class EnvironmentSwitch;
class LoginForm;
class TypeAheadBuffer;
class ZavoLoader;

class LoginPage : public QWidget
{
    Q_OBJECT
public:
    // The part under the logo, worked out from the folders each time the page
    // is drawn: no folder selected, the selected folder down, or the form;
    // `pending` (an empty part that keeps the keys typed) until the page's
    // first start-up has read the folder list.
    enum class FolderPart { noFolder, folderDown, signInForm, pending };

    explicit LoginPage(AppContext &context, QWidget *parent = nullptr);
    ~LoginPage() override;

    FolderPart folderPart() const;
    // The form is made after the first frame, or when first shown or asked for.
    LoginForm *form() const;
    QLabel *folderMessage() const;
    // The retry part is made when first shown or asked for.
    QToolButton *retryButton() const;
    ZavoLoader *retryLoader() const;
    EnvironmentSwitch *environmentSwitch() const { return m_switch; }
    QToolButton *settingsButton() const { return m_settings; }
    QWidget *band() const { return m_band; }
    QLabel *stagingTitle() const { return m_stagingTitle; }
    QLabel *makerLabel() const { return m_maker; }

    bool isStartUpRunning() const { return m_startingUp; }
    // Folder start-ups ended on this page.
    int finishedStartUps() const { return m_finishedStartUps; }
    bool isSigningIn() const { return m_signingIn; }

    // The folder start-up; does nothing while one runs.
    void initApplication();
    // The sign-in sequence; does nothing while one runs.
    void signIn();

signals:
    void startUpStarted();
    void startUpFinished();
    // The sign-in sequence ended; `signedIn` when it went on to "/dashboard".
    void signInFinished(bool signedIn);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildBand();
    QWidget *buildLeftPart();
    // The message parts are made when first needed, or after the first frame.
    void ensureNoFolderPart();
    void ensureFolderDownPart();
    void buildRemainingParts();
    void ensureSignInPart();
    void retranslate();
    void retranslateFolderMessages();
    void redraw();
    void redrawRetry();
    void showPart(FolderPart part);
    void onDependenciesChanged();

    void onEnvironmentChanged(const QString &environment);
    void changeFolder(const QString &zavoId);
    void goToLoginSettingsView();

    void setSigningIn(bool signingIn);
    void authenticate();
    void refuseAddressInTheClear();
    void onAuthenticated(bool authenticated);
    void initializePrintProvider();
    void loadUserPreferences();
    void loadStartUpSettings();
    void startUpLoadAnswered();
    void loadAvailableLanguages();
    void loadSeizureTypes();
    void loadModuleConfigurations();
    void loadColumnConfigurations();
    void finishSignIn();

    AppContext &m_context;
    QWidget *m_band = nullptr;
    QLabel *m_stagingTitle = nullptr;
    EnvironmentSwitch *m_switch = nullptr;
    QToolButton *m_settings = nullptr;
    QLabel *m_maker = nullptr;
    QLabel *m_logo = nullptr;
    QStackedWidget *m_parts = nullptr;
    QWidget *m_noFolderPage = nullptr;
    QWidget *m_downPage = nullptr;
    QWidget *m_formPage = nullptr;
    TypeAheadBuffer *m_typeAhead = nullptr;
    QLabel *m_noFolderMessage = nullptr;
    QLabel *m_downMessage = nullptr;
    QToolButton *m_retry = nullptr;
    ZavoLoader *m_retryLoader = nullptr;
    LoginForm *m_form = nullptr;

    QPointer<ApplicationService> m_startUp;
    bool m_startingUp = false;
    int m_finishedStartUps = 0;
    bool m_signingIn = false;
    int m_pendingStartUpLoads = 0;
    bool m_shown = false;
    bool m_folderListRead = false;
    bool m_typedAheadForForm = false;
    bool m_remainingPartsQueued = false;
    bool m_dependencyRunQueued = false;
    bool m_closing = false;
};

} // namespace zavo
