/*
 * Runs the sign-in screen from finding a usable folder to opening the dashboard. A start-up run
 * reads the folder list; redraw() then derives from AppConfig, ZavoConfig and the page's flags
 * which stacked part shows. Parts are built on demand, so code that needs one calls its ensure
 * function first. A sign-in goes through signIn(), authenticate() and onAuthenticated() to four
 * parallel reads, and the last answer calls finishSignIn(). Answers arrive as continuations bound
 * to the page; m_closing, m_startUp and m_signingIn decide what a late one may still change.
 */
#include "pages/login/login_page.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "core/zavo_config.h"
#include "extensions/zavo_string_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/direct_address.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "notifier/providers/columns_provider.h"
#include "notifier/providers/module_provider.h"
#include "notifier/providers/print_provider.h"
#include "notifier/settings_provider.h"
#include "pages/login/environment_switch.h"
#include "pages/login/folder_new_view.h"
#include "pages/login/login_form.h"
#include "pages/login/login_icons.h"
#include "pages/login/login_settings_view.h"
#include "pages/login/login_side_image.h"
#include "pages/login/type_ahead_buffer.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/application_service.h"
#include "services/configuration/configuration_service.h"
#include "services/login/login_service.h"
#include "services/module/module_service.h"
#include "services/settings_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/widgets/wrapped_label.h"
#include "theme/zavo_theme.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

constexpr QRgb kStagingBand = Palette::kStaging;
constexpr QRgb kErrorText = Palette::kErrorText;
constexpr int kFormWidth = 380;
constexpr int kLogoHeight = 110;

QLabel *errorTitle(const char *name, QWidget *parent)
{
    auto *label = new WrappedLabel(QString(), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kErrorText));
    label->setPalette(palette);
    return label;
}

// The maker's logo; its word mark while the picture is not shipped.
QLabel *makerLogo(QWidget *parent)
{
    auto *logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("loginLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedHeight(kLogoHeight);
    const QPixmap picture(QStringLiteral(":/assets/images/trevik_logo.png"));
    // A missing or unreadable picture gives a null pixmap. Both forms of the logo have the same
    // fixed height, so the layout does not depend on which one is used.
    if (!picture.isNull()) {
        logo->setPixmap(picture.scaledToHeight(kLogoHeight, Qt::SmoothTransformation));
        return logo;
    }
    logo->setText(QStringLiteral("TREVIK"));
    QFont font = logo->font();
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    font.setPixelSize(48);
    logo->setFont(font);
    logo->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::kBrandButton)));
    return logo;
}

// Carries a Qt JSON object over to the nlohmann type by way of compact text. Parsing is told not
// to throw; a failure comes back as a discarded value and is turned into nullopt.
std::optional<nlohmann::json> toJson(const QJsonObject &object)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    nlohmann::json value = nlohmann::json::parse(text.constData(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

} // namespace

// Keeps a reference to the context, which has to outlive the page. The band and the left part are
// built before retranslate() and redraw(), since those two use their widgets without testing for
// null. No folder list has been read yet, so the first redraw shows the pending part.
LoginPage::LoginPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("LoginPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildBand();
    column->addWidget(m_band);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    column->addLayout(body, 1);
    // The stretch factors share the width 45 to 55: a body 1000 pixels wide gives about 450 to the
    // form's side and 550 to the picture, as far as their minimum sizes allow.
    body->addWidget(buildLeftPart(), 45);
    body->addWidget(new LoginSideImage(this), 55);

    connect(m_switch, &EnvironmentSwitch::environmentChosen, this, &LoginPage::onEnvironmentChanged);
    connect(m_settings, &QToolButton::clicked, this, &LoginPage::goToLoginSettingsView);
    connect(&m_context.theme(), &AppThemeProvider::changed, this, &LoginPage::onDependenciesChanged);
    retranslate();
    redraw();
}

LoginPage::~LoginPage()
{
    // A start-up still running ends here, before this page is half gone: its
    // last answer finds the page closing and touches nothing.
    m_closing = true;
    // Left to QObject's own clean-up, these children would be deleted after the page's members
    // were already destroyed. Only direct children are collected, which the services are because
    // the page is their parent.
    qDeleteAll(findChildren<ApplicationService *>(Qt::FindDirectChildrenOnly));
}

void LoginPage::buildBand()
{
    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("loginBand"));
    m_band->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(m_band);
    row->setContentsMargins(16, 6, 16, 6);
    m_stagingTitle = new QLabel(QStringLiteral("MODE STAGING"), m_band);
    m_stagingTitle->setObjectName(QStringLiteral("loginStagingTitle"));
    QFont bold = m_stagingTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_stagingTitle->setFont(bold);
    row->addWidget(m_stagingTitle);
    row->addStretch(1);
    m_switch = new EnvironmentSwitch(m_band);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    row->addSpacing(16);

    auto *settingsColumn = new QVBoxLayout;
    settingsColumn->setSpacing(0);
    m_settings = new QToolButton(m_band);
    m_settings->setObjectName(QStringLiteral("loginSettingsButton"));
    m_settings->setAutoRaise(true);
    m_settings->setIconSize(QSize(24, 24));
    m_maker = new QLabel(m_band);
    m_maker->setObjectName(QStringLiteral("loginMaker"));
    m_maker->setText(QStringLiteral("TREVIK v") + ZavoConfig::instance().zavoApplicationVersion);
    QFont small = m_maker->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_maker->setFont(small);
    settingsColumn->addWidget(m_settings, 0, Qt::AlignHCenter);
    settingsColumn->addWidget(m_maker, 0, Qt::AlignHCenter);
    row->addLayout(settingsColumn);
}

// Every widget is made inside its final parent: with the application's style
// sheet, a widget moved to another parent after it was polished and measured
// is polished and measured again.
QWidget *LoginPage::buildLeftPart()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("loginLeftPart"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll->viewport());
    content->setObjectName(QStringLiteral("loginLeftContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    // The logo shows with the form: its place depends on the form's height.
    m_logo = makerLogo(content);
    m_logo->hide();
    column->addWidget(m_logo);
    column->addSpacing(24);
    m_parts = new QStackedWidget(content);
    m_parts->setObjectName(QStringLiteral("loginFolderPart"));
    column->addWidget(m_parts);
    // The empty space below equals the logo's height above, so that with equal stretches at both
    // ends the form sits close to the middle of the column.
    column->addSpacing(kLogoHeight);
    column->addStretch(1);
    // In FolderPart's order; each part is filled when first needed or after
    // the first frame. The form, the tallest part, gives the column its
    // height: the logo shows once it is made, so nothing moves afterwards.
    m_noFolderPage = new QWidget(m_parts);
    m_parts->addWidget(m_noFolderPage);
    m_downPage = new QWidget(m_parts);
    m_parts->addWidget(m_downPage);
    m_formPage = new QWidget(m_parts);
    m_parts->addWidget(m_formPage);
    m_typeAhead = new TypeAheadBuffer(m_parts);
    m_parts->addWidget(m_typeAhead);
    // Given to the scroll area once whole: it measures its content as it
    // takes it, and the first screen is laid out from that measure.
    scroll->setWidget(content);
    return scroll;
}

void LoginPage::ensureNoFolderPart()
{
    // The message label doubles as the mark that this part is built. Without the test a second
    // call would add a second label and try to put another layout on the same page.
    if (m_noFolderMessage)
        return;
    auto *noFolderColumn = new QVBoxLayout(m_noFolderPage);
    m_noFolderMessage = errorTitle("loginNoFolderMessage", m_noFolderPage);
    noFolderColumn->addWidget(m_noFolderMessage);
    noFolderColumn->addStretch(1);
    retranslateFolderMessages();
}

void LoginPage::ensureFolderDownPart()
{
    // The retry button marks this part as built, and retranslateFolderMessages() and redrawRetry()
    // test it too. They have to be called after it and its companions exist, or the part would
    // show without text and icon.
    if (m_retry)
        return;
    QWidget *down = m_downPage;
    auto *downColumn = new QVBoxLayout(down);
    m_downMessage = errorTitle("loginFolderDownMessage", down);
    downColumn->addWidget(m_downMessage);
    auto *retryRow = new QHBoxLayout;
    downColumn->addLayout(retryRow);
    downColumn->addStretch(1);
    m_retry = new QToolButton(down);
    m_retry->setObjectName(QStringLiteral("loginRetryButton"));
    m_retry->setIconSize(QSize(28, 28));
    m_retry->setAutoRaise(true);
    m_retryLoader = new ZavoLoader(down, std::nullopt, std::nullopt, 28, 28);
    m_retryLoader->setObjectName(QStringLiteral("loginRetryLoader"));
    retryRow->addStretch(1);
    retryRow->addWidget(m_retry);
    retryRow->addWidget(m_retryLoader);
    retryRow->addStretch(1);
    connect(m_retry, &QToolButton::clicked, this, &LoginPage::initApplication);
    retranslateFolderMessages();
    redrawRetry();
}

void LoginPage::buildRemainingParts()
{
    // This runs from a queued timer, so the page may have begun to close since it was asked for.
    if (m_closing)
        return;
    ensureSignInPart();
    ensureNoFolderPart();
    ensureFolderDownPart();
}

void LoginPage::ensureSignInPart()
{
    if (m_form)
        return;
    auto *formRow = new QHBoxLayout(m_formPage);
    formRow->setContentsMargins(0, 0, 0, 0);
    m_form = new LoginForm(m_formPage);
    // One narrow column, narrower still in a small window.
    m_form->setMaximumWidth(kFormWidth);
    m_form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    formRow->addStretch(1);
    // The weight of 100 against 1 on each side lets the form take nearly the whole width up to its
    // maximum. In a wide column it stops at 380 pixels and the two stretches share the rest, which
    // centres it.
    formRow->addWidget(m_form, 100, Qt::AlignTop);
    formRow->addStretch(1);
    connect(m_form, &LoginForm::signInRequested, this, &LoginPage::signIn);
    connect(m_form, &LoginForm::folderChosen, this, &LoginPage::changeFolder);
    // Built after the list was read, the form has missed earlier updates and is filled here. Built
    // before, it stays empty until redraw() fills it.
    if (m_folderListRead)
        m_form->setFolders(AppConfig::folders(), ZavoConfig::instance().zavoId);
    m_logo->show();
}

LoginForm *LoginPage::form() const
{
    // Asking for the form builds it if needed, so the result is not null. The cast is there
    // because building changes the page although the getter is const.
    const_cast<LoginPage *>(this)->ensureSignInPart();
    return m_form;
}

LoginPage::FolderPart LoginPage::folderPart() const
{
    // The cast holds as long as buildLeftPart() adds the pages in the order of the enum's values;
    // showPart() relies on the same match in the other direction.
    return FolderPart(m_parts->currentIndex());
}

QToolButton *LoginPage::retryButton() const
{
    const_cast<LoginPage *>(this)->ensureFolderDownPart();
    return m_retry;
}

ZavoLoader *LoginPage::retryLoader() const
{
    const_cast<LoginPage *>(this)->ensureFolderDownPart();
    return m_retryLoader;
}

QLabel *LoginPage::folderMessage() const
{
    // Gives the label of the part showing now, and null for the form and the pending part, which
    // have no message.
    switch (folderPart()) {
    case FolderPart::noFolder:
        return m_noFolderMessage;
    case FolderPart::folderDown:
        return m_downMessage;
    case FolderPart::signInForm:
    case FolderPart::pending:
        break;
    }
    return nullptr;
}

void LoginPage::retranslate()
{
    retranslateFolderMessages();
    m_settings->setToolTip(tx("Settings", "Paramètres"));
}

void LoginPage::retranslateFolderMessages()
{
    // Parts not built yet are skipped; their ensure functions call this again once the labels
    // exist.
    if (m_noFolderMessage)
        m_noFolderMessage->setText(tx("Unable to connect, no folder configured.",
                                      "Impossible de se connecter, aucun dossier configuré."));
    if (m_retry) {
        m_downMessage->setText(tx("Unable to connect, cannot connect to this folder.",
                                  "Impossible de se connecter au dossier."));
        m_retry->setToolTip(tx("Try again", "Réessayer"));
    }
}

// Brings band, icons, folder chooser and visible part in line with the current state. It holds no
// state of its own, so it can be called after any change, and callers set their flags before
// calling it.
void LoginPage::redraw()
{
    if (m_closing)
        return;
    const bool staging = AppConfig::isStaging();
    QPalette palette = m_band->palette();
    palette.setColor(QPalette::Window,
                     staging ? QColor::fromRgba(kStagingBand) : QColor(Qt::transparent));
    m_band->setPalette(palette);
    m_stagingTitle->setVisible(staging);
    m_switch->setEnvironment(AppConfig::environment());
    m_settings->setIcon(loginIcon(LoginIcon::gear, ZavoTheme::current().onSurface, 24));
    redrawRetry();

    const Folder *folder = AppConfig::getFolder();
    // The order of the tests matters: a missing folder only means "no folder" once the list has
    // been read. With the list read and the selected folder down, the result is folderDown; during
    // a sign-in the same state gives signInForm.
    FolderPart part = !m_folderListRead ? FolderPart::pending
                      : !folder         ? FolderPart::noFolder
                      : folder->isUp    ? FolderPart::signInForm
                                        : FolderPart::folderDown;
    // A sign-in under way keeps its form, whatever a probe found meanwhile.
    if (m_signingIn)
        part = FolderPart::signInForm;
    // Until the list is read the chooser keeps its place in the hidden form,
    // as it has whenever the form shows: the column's height is the final one.
    if (m_folderListRead) {
        // Builds the form even when another part will show, because the chooser has to be kept up
        // to date and the form's height places the logo.
        ensureSignInPart();
        m_form->setFolders(AppConfig::folders(), ZavoConfig::instance().zavoId);
    }
    showPart(part);
}

void LoginPage::redrawRetry()
{
    if (!m_retry)
        return;
    m_retry->setIcon(loginIcon(LoginIcon::refresh, ZavoTheme::current().onSurface, 28));
    // Button and loader exchange places: exactly one of them is meant to show, depending on
    // whether a start-up runs.
    m_retry->setVisible(!m_startingUp);
    m_retryLoader->setVisible(m_startingUp);
}

void LoginPage::showPart(FolderPart part)
{
    if (part == FolderPart::noFolder)
        ensureNoFolderPart();
    else if (part == FolderPart::folderDown)
        ensureFolderDownPart();
    else if (part == FolderPart::signInForm)
        ensureSignInPart();
    // Has to be read before the index changes, since hiding the pending part takes the focus from
    // the buffer. The answer is kept in a member because the form may come later, after the
    // folderDown part.
    if (folderPart() == FolderPart::pending && part != FolderPart::pending)
        m_typedAheadForForm = m_typeAhead->hasFocus();
    m_parts->setCurrentIndex(int(part));
    // What was typed before the form showed goes on in its first field, also
    // when the form comes after the probe of a folder last seen down.
    if (part == FolderPart::signInForm && m_typedAheadForForm) {
        // Cleared first so that the keys are replayed once. The field gets the focus before the
        // replay, and further typing then continues in the same place.
        m_typedAheadForForm = false;
        m_form->focusLogin();
        m_typeAhead->replayTo(m_form->loginField()->lineEdit());
    }
}

// ---- dependencies: first show, theme, language, window size -----------------

void LoginPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps those from starting
    // another run.
    if (m_shown)
        return;
    m_shown = true;
    if (folderPart() == FolderPart::pending)
        m_typeAhead->setFocus(Qt::OtherFocusReason);
    // After the frame, and only while this page is the one shown: a page
    // left at once runs no start-up.
    QTimer::singleShot(0, this, [this] {
        // Checked when the timer fires, not when it is set. If the page is no longer the current
        // one, m_shown is reset so that a later show event can try again.
        const Router *router = Router::of(this);
        if (isVisible() && (!router || router->currentPage() == this))
            initApplication();
        else
            m_shown = false;
    });
}

void LoginPage::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The first paint queues the building of the other parts, so that they do not delay the first
    // frame. Later paints stop here.
    if (m_remainingPartsQueued)
        return;
    m_remainingPartsQueued = true;
    QTimer::singleShot(0, this, &LoginPage::buildRemainingParts);
}

void LoginPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first resize event carries an invalid old size: it is the initial layout, not a change
    // of window size, and needs no new start-up.
    if (event->oldSize().isValid() && event->oldSize() != event->size())
        onDependenciesChanged();
}

void LoginPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The texts are replaced before the redraw and the start-up it queues. The form handles
        // its own language event.
        retranslate();
        onDependenciesChanged();
    }
    QWidget::changeEvent(event);
}

void LoginPage::onDependenciesChanged()
{
    redraw();
    // Once the page shows; never while a sign-in runs, whose own preferences
    // change theme and language: a start-up then would reread the folders
    // under the sign-in.
    if (!m_shown || m_dependencyRunQueued)
        return;
    // Gathers a burst of changes into one run: ten resize events handled before the timer fires
    // queue a single start-up. The flag is lowered before the run, so a change made during it can
    // queue another.
    m_dependencyRunQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_dependencyRunQueued = false;
        // Tested again here because a sign-in may have begun between the queuing and the timer.
        if (!m_signingIn)
            initApplication();
    });
}

// ---- folder start-up ------------------------------------------------------

void LoginPage::initApplication()
{
    // One run at a time. onEnvironmentChanged() clears the flag itself, which is how a new
    // environment's run may start while an old one is still ending.
    if (m_startingUp || m_closing)
        return;
    // Set before the redraw, which swaps the retry button for its loader, and before the signal,
    // so that a slot asking for another start-up is turned away.
    m_startingUp = true;
    redraw();
    emit startUpStarted();
    auto *service = new ApplicationService(
        this,
        FolderNewView::startUpPrompts(this,
                                      [self = QPointer<LoginPage>(this)](const QString &other) {
                                          if (self)
                                              self->onEnvironmentChanged(other);
                                      }),
        [this] {
            if (m_closing)
                return;
            m_folderListRead = true;
            redraw();
        },
        this);
    // Remembered before the run starts: the continuation compares against it to tell whether its
    // run is still the current one.
    m_startUp = service;
    // Bound to the page, so it is not called on a page already destroyed. It holds the service by
    // plain pointer, which the page owns as its parent.
    service->initApplication().then(this, [this, service](const std::optional<QString> &error) {
        if (m_closing)
            return;
        // Deleted later and not at once, because this code may still be running on behalf of the
        // service. An outdated run is also disposed of here before its result is ignored.
        service->deleteLater();
        // After an environment switch an older run may end last: only the
        // current run clears the flag.
        if (m_startUp != service)
            return;
        m_startUp = nullptr;
        m_startingUp = false;
        // Also set when the run ends without having reported the list, for example on an error;
        // otherwise the page would stay on the pending part.
        m_folderListRead = true;
        ++m_finishedStartUps;
        if (error)
            qWarning().noquote() << QStringLiteral("[APP] folder start-up: %1").arg(*error);
        redraw();
        // Keys typed ahead wait for the form during the first start-up only.
        m_typedAheadForForm = false;
        // Comes after the redraw, which is the last chance to replay the keys into the form. What
        // is still buffered is dropped.
        m_typeAhead->clear();
        // The focus moves only if the run succeeded, the form is what shows and no sign-in is
        // under way, so a user already waiting is not disturbed.
        if (!error && !m_signingIn && folderPart() == FolderPart::signInForm)
            m_form->focusLogin();
        emit startUpFinished();
    });
}

void LoginPage::onEnvironmentChanged(const QString &environment)
{
    // Choosing the environment already active changes nothing and starts no run.
    if (environment == AppConfig::environment())
        return;
    // The switch is made either way; the user learns that the environment
    // left will not start again as he leaves it.
    if (const std::optional<QString> error = AppConfig::setEnvironment(environment))
        DialogHelper::showNotification(this,
                                       tx("The settings of the environment left were not saved",
                                          "Les paramètres de l'environnement quitté n'ont pas été "
                                          "enregistrés"),
                                       ToastKind::error,
                                       *error);
    // A run of the old environment stops at its next step; it no longer
    // holds back the new environment's run.
    m_startingUp = false;
    // Detaches the old run. If run A is under way and the switch starts run B, A's end finds
    // m_startUp different from itself and leaves B's flags alone. Both fields are reset before
    // initApplication(), which would otherwise return at once.
    m_startUp = nullptr;
    redraw();
    initApplication();
}

void LoginPage::changeFolder(const QString &zavoId)
{
    // An unchanged choice is dropped here, so it causes no write to the settings.
    if (zavoId.isEmpty() || zavoId == ZavoConfig::instance().zavoId)
        return;
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, zavoId));
    // The folder is chosen for this session either way; the user learns that
    // the next start will not remember it.
    if (const std::optional<QString> error = SettingsService::saveAppConfig())
        DialogHelper::showNotification(this,
                                       tx("The folder choice was not saved", "Le choix du dossier n'a pas été enregistré"),
                                       ToastKind::error,
                                       *error);
}

void LoginPage::goToLoginSettingsView()
{
    auto *header = new ZavoDialogModalHeader(tx("Settings", "Paramètres"));
    header->setTitleAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    auto *view = new LoginSettingsView(this);
    view->setParent(nullptr);
    CustomDialogOptions options;
    options.barrierDismissible = true;
    // The settings dialog may have changed what the page shows, so the page is redrawn however the
    // dialog ended.
    DialogHelper::customDialog(this, header, view, options)
        .then(this, [this](const std::optional<QVariant> &) { redraw(); });
}

// ---- sign-in ---------------------------------------------------------------

void LoginPage::setSigningIn(bool signingIn)
{
    // The flag is set before the redraw, which pins the form while it is true. Once it is false
    // the real state shows again: a folder found down during a failed sign-in now brings up the
    // folderDown part. The form has to exist already, as it does when its own signal began the
    // sign-in.
    m_signingIn = signingIn;
    m_form->setSigningIn(signingIn);
    redraw();
}

void LoginPage::signIn()
{
    // The button stays enabled while a sign-in runs, so a second click or Enter does arrive here
    // and has to be dropped.
    if (m_signingIn)
        return;
    if (!m_form->validate())
        return;
    setSigningIn(true);
    authenticate();
}

void LoginPage::authenticate()
{
    const Folder *folder = AppConfig::getFolder();
    if (!folder) {
        // Ends through the same path as a refused sign-in, so that the loader is taken away and
        // signInFinished is emitted.
        onAuthenticated(false);
        return;
    }
    // Checked before the server address is put into use and before the password is read. The
    // strict mode makes a malformed address an invalid QUrl instead of a repaired one.
    if (!isPrivateTransport(QUrl(folder->api, QUrl::StrictMode))) {
        refuseAddressInTheClear();
        return;
    }
    // Points the configuration at the folder's server and empties the token, so that one left from
    // an earlier session is not kept for this request. An empty QString replaces the token,
    // whereas nullopt leaves the folder identifier as it is.
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(folder->api, std::nullopt, QString()));
    const QString login = m_form->login();
    AppConfig::setLogin(login);
    // The service is given this digest and not the typed password.
    const QString digest = ZavoStringExtension::hashString(m_form->password());
    LoginService::signIn(login, digest).then(this, [this](const ZavoResponseDTO<LoginToken> &answer) {
        const std::optional<LoginToken> token
            = ApiHelpers::readResponse(answer, this, true).result();
        if (!token) {
            onAuthenticated(false);
            return;
        }
        // The token lives in memory only; nothing of the session is written.
        AppConfig::setToken(token->token);
        // Token and user are in place before onAuthenticated(), which looks up the user's printers
        // and preferences and then sends four more requests.
        ZavoConfig::setInstance(
            ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, token->token));
        AppConfig::setUser(token->user);
        onAuthenticated(true);
    });
}

// A folder kept from before with a plain http address on another host: the
// digest of the password is not sent where anyone on the way could read it.
void LoginPage::refuseAddressInTheClear()
{
    // The refusal is shaped like a server's answer, so readResponse() handles it in the same way
    // as a failed sign-in.
    const auto refusal = ZavoResponseDTO<LoginToken>::fromMessage(
        QStringLiteral("FOLDER_ADDRESS_NOT_HTTPS"),
        tx("This folder's server address is not https: the password would cross the network "
           "readable by anyone. Remove the folder and add it again with its https address.",
           "L'adresse du serveur de ce dossier n'est pas en https : le mot de passe traverserait "
           "le réseau lisible par tous. Supprimez le dossier et ajoutez-le de nouveau avec son "
           "adresse https."));
    ApiHelpers::readResponse(refusal, this, true);
    onAuthenticated(false);
}

// Every outcome of authenticate() ends here. A failure closes the sign-in at once; a success goes
// on to the user's settings, and the loader stays until the last of the four reads has answered.
void LoginPage::onAuthenticated(bool authenticated)
{
    if (!authenticated) {
        setSigningIn(false);
        emit signInFinished(false);
        return;
    }
    initializePrintProvider();
    loadUserPreferences();
    loadStartUpSettings();
}

void LoginPage::initializePrintProvider()
{
    const AppConfigFile file = AppConfig::toFile();
    const QString userKey = AppConfig::user() ? QString::number(AppConfig::user()->id) : QString();
    const Folder *folder = AppConfig::getFolder();
    const QString folderKey = folder ? folder->zavoId : QString();
    std::optional<nlohmann::json> map;
    // The configurations are nested by user and then by folder: for user 7 and folder "A1" the
    // entry is printerConfigurations["7"]["A1"]. A level that is missing or is not an object
    // leaves the map empty, and the provider is then initialised with nothing.
    if (!userKey.isEmpty()) {
        const QJsonValue user = file.printerConfigurations.value(userKey);
        if (user.isObject()) {
            const QJsonValue configuration = user.toObject().value(folderKey);
            if (configuration.isObject())
                map = toJson(configuration.toObject());
        }
    }
    m_context.printers().initializeFromMap(map);
}

void LoginPage::loadUserPreferences()
{
    const UserPreferences &preferences = AppConfig::userPreferences();
    const QString language = preferences.applicationLanguage.trimmed();
    // The first two letters are enough to pick the language: "en_US" gives "en". A blank
    // preference falls back to French.
    if (!language.isEmpty())
        m_context.locale().setLocale(QLocale(preferences.applicationLanguage.left(2)));
    else
        m_context.locale().setLocale(QLocale(QLocale::French, QLocale::France));
    // A blank preference leaves the present theme. A change comes back to this page as a signal;
    // m_signingIn is still true then, which keeps it from starting a new folder run.
    if (!preferences.themeMode.trimmed().isEmpty())
        m_context.theme().setTheme(preferences.themeMode);
}

void LoginPage::loadStartUpSettings()
{
    // The four reads are independent: sent together, the home waits for the
    // slowest answer instead of their sum.
    m_pendingStartUpLoads = 4;
    loadAvailableLanguages();
    loadSeizureTypes();
    loadModuleConfigurations();
    loadColumnConfigurations();
}

void LoginPage::startUpLoadAnswered()
{
    // Each of the four loads calls this once, whether its answer was good or not. The count goes
    // 4, 3, 2, 1, 0 and the last answer, whichever it is, finishes the sign-in. A load that left
    // the call out would keep the loader turning.
    if (--m_pendingStartUpLoads == 0)
        finishSignIn();
}

void LoginPage::loadAvailableLanguages()
{
    ConfigurationService::getLanguages()
        .then(this, [this](const ZavoResponseDTO<ZavoList<Language>> &answer) {
            const auto languages = ApiHelpers::readResponse(answer, this, false, true).result();
            // A failed read empties the list and raises the unread flag, which lets a reader tell
            // it from a server that has no languages.
            AppConfig::availableLanguages() = languages ? languages->dataList : QList<Language>{};
            AppConfig::availableLanguagesUnread() = !languages;
            startUpLoadAnswered();
        });
}

void LoginPage::loadSeizureTypes()
{
    ConfigurationService::getInputsTypeConfigs()
        .then(this, [this](const ZavoResponseDTO<QList<Configuration>> &answer) {
            const auto rows = ApiHelpers::readResponse(answer, this, false, true).result();
            SettingsProvider &settings = m_context.settings();
            // A failed read counts as an empty list and leaves the settings as they were. Rows
            // with other keys are ignored, and a row without a value sets an empty string.
            for (const Configuration &row : rows.value_or(QList<Configuration>{})) {
                const QString value = row.value.value_or(QString());
                if (row.key == QLatin1String("sale.input.type"))
                    settings.setSaleDetailSeizure(value);
                else if (row.key == QLatin1String("sale.input.tare"))
                    settings.setSaleTare(value);
                else if (row.key == QLatin1String("arrival.input.type"))
                    settings.setArrivalDetailSeizure(value);
                else if (row.key == QLatin1String("arrival.input.tare"))
                    settings.setArrivalTare(value);
            }
            startUpLoadAnswered();
        });
}

void LoginPage::loadModuleConfigurations()
{
    ModuleService::getAllModules().then(this, [this](const ZavoResponseDTO<AllModules> &answer) {
        // A failure is recorded in the provider and does not stop the sign-in, which goes on to
        // the count below in both cases.
        if (const auto modules = ApiHelpers::readResponse(answer, this, false, true).result())
            m_context.modules().applyAllModules(*modules);
        else
            m_context.modules().markUnread();
        startUpLoadAnswered();
    });
}

void LoginPage::loadColumnConfigurations()
{
    ConfigurationService::getColumnsConfigs()
        .then(this, [this](const ZavoResponseDTO<QList<Configuration>> &answer) {
            const auto rows = ApiHelpers::readResponse(answer, this, false, true).result();
            // Both branches tell the provider something, so that an unread configuration is
            // handled apart from one that was read and is empty.
            if (rows)
                m_context.columns().applyColumnsConfigurations(this, *rows);
            else
                m_context.columns().applyUnreadColumnsConfigurations(this);
            startUpLoadAnswered();
        });
}

void LoginPage::finishSignIn()
{
    // A successful answer without a token stays here.
    const bool signedIn = !AppConfig::token().isEmpty();
    // Looked up before the navigation, while the page still has its place among the router's
    // pages.
    Router *router = Router::of(this);
    if (signedIn) {
        AppConfig::updateWindowTitle();
        // The page is removed by this navigation (deleted later).
        if (router)
            router->go(QStringLiteral("/dashboard"));
    }
    // The page and its form still exist here because the navigation deletes them later. The loader
    // is also cleared when no token came, which returns the user to a usable form.
    setSigningIn(false);
    emit signInFinished(signedIn);
}

} // namespace zavo

#include "moc_login_page.cpp"
