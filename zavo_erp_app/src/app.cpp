#include "app.h"

#include "app_customer_pages.h"
#include "app_handles.h"
#include "app_import_pages.h"
#include "app_list_pages.h"
#include "app_lot_pages.h"
#include "app_arrival_pages.h"
#include "app_sale_pages.h"
#include "app_module_pages.h"
#include "app_product_pages.h"
#include "app_routes.h"
#include "app_deposit_pages.h"
#include "app_inventory_pages.h"
#include "app_manufacturing_pages.h"
#include "app_drm_pages.h"
#include "app_stock_pages.h"
#include "app_settings_pages.h"
#include "app_vat_pages.h"
#include "app_waste_pages.h"
#include "app_supplier_pages.h"
#include "app_accounting_pages.h"
#include "app_tariff_pages.h"
#include "app_stat_pages.h"
#include "app_tax_pages.h"
#include "app_delivery_pages.h"
#include "helpers/button_keys.h"
#include "helpers/commit_on_press.h"
#include "helpers/double_click_target.h"
#include "helpers/press_sends_once.h"
#include "helpers/focus_in_view.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/type_ahead.h"
#include "helpers/update_checker.h"
#include "helpers/update_dialog.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_traceability_forms.h"
#include "platform/native_services.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/session_memory.h"
#include "styles/zavo_palette.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace {

// Posted by the first frame's paint, handled once its paint pass is done.
QEvent::Type firstFrameDoneEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

QPointer<RootView> g_root;
int g_updateCheckDelayMs = 2000;
constexpr int kCaptionMarkSize = 16;

// The marks are drawn, not typed: the interface font has no cross or square,
// and the fallback font that has them would be loaded for the caption alone.
QToolButton *captionButton(const char *name, KitIcon mark, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(kitIcon(mark, Qt::black, kCaptionMarkSize));
    button->setIconSize(QSize(kCaptionMarkSize, kCaptionMarkSize));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(46, CaptionBar::kHeight);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: white; }"
                       "QToolButton:hover { background: %1; }")
            .arg(Palette::css(Palette::kNeutral200)));
    return button;
}

} // namespace

CaptionBar::CaptionBar(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_minimise(captionButton("captionMinimise", KitIcon::windowMinimise, this))
    , m_maximise(captionButton("captionMaximise", KitIcon::windowMaximise, this))
    , m_close(captionButton("captionClose", KitIcon::cross, this))
{
    setObjectName(QStringLiteral("captionBar"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    m_title->setObjectName(QStringLiteral("captionTitle"));
    m_title->setStyleSheet(QStringLiteral("color: black; background: transparent;"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_title, 1);
    row->addWidget(m_minimise);
    row->addWidget(m_maximise);
    row->addWidget(m_close);

    TextNotifier &title = AppConfig::windowTitleNotifier();
    m_title->setText(title.value());
    connect(&title, &TextNotifier::changed, m_title, &QLabel::setText);
    connect(m_minimise, &QToolButton::clicked, this, [] {
        NativeServices::windowManager().minimize();
    });
    connect(m_maximise, &QToolButton::clicked, this, &CaptionBar::toggleMaximised);
    connect(m_close, &QToolButton::clicked, this, [] { NativeServices::windowManager().close(); });
    retranslate();
}

QString CaptionBar::title() const
{
    return m_title->text();
}

void CaptionBar::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

void CaptionBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        NativeServices::windowManager().startDragging();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        toggleMaximised();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CaptionBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CaptionBar::retranslate()
{
    m_minimise->setToolTip(tx("Minimise", "Réduire"));
    m_maximise->setToolTip(tx("Maximise", "Agrandir"));
    m_close->setToolTip(tx("Close", "Fermer"));
}

void CaptionBar::toggleMaximised()
{
    WindowManagerPlugin &manager = NativeServices::windowManager();
    if (manager.isMaximized())
        manager.restore();
    else
        manager.maximize();
}

MyApp::MyApp(QWidget *parent)
    : QWidget(parent)
    , m_context(new AppContext(parent ? parent : this, this))
    , m_rescale(new QTimer(this))
{
    setObjectName(QStringLiteral("myApp"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    applyUiLocale(m_context->locale().locale());
    RouteSession session;
    session.user = []() -> const User * {
        const std::optional<User> &user = AppConfig::user();
        return user ? &*user : nullptr;
    };
    session.preferences = [] { return AppConfig::userPreferences(); };
    registerEntityListPages(*m_context);
    registerModulePages(*m_context);
    registerCustomerPages(*m_context);
    registerLotPages(*m_context);
    registerSalePages(*m_context);
    registerArrivalPages(*m_context);
    registerProductPages(*m_context);
    registerStockPages(*m_context);
    registerDepositPages();
    registerManufacturingPages();
    registerInventoryPages();
    registerDrmPages();
    registerWastePages();
    registerImportPages(*m_context);
    registerSupplierPages(*m_context);
    registerTariffPages(*m_context);
    registerAccountingPages(*m_context);
    registerVatPages();
    registerSettingsPages();
    registerTaxPages(*m_context);
    registerStatPages();
    registerDeliveryPages(*m_context);
    m_registeredPages = AppRoutes::registeredPageNames();
    installArrivalTraceabilityForms();
    // The look is in force before the first page is built: its widgets are
    // measured and laid out once, in the interface font (the system's default
    // font is never loaded for them).
    applyAppearance();
    m_router = new Router(AppRoutes::config(*m_context, std::move(session)), this);
    column->addWidget(m_router);
    // Theme and locale restyle the pages in place: the location and every
    // edit survive.
    connect(m_context, &AppContext::appearanceChanged, this, &MyApp::applyAppearance);
    // A resize often comes in steps (maximising, dragging an edge): the theme
    // is rebuilt once they have settled.
    m_rescale->setSingleShot(true);
    m_rescale->setInterval(50);
    connect(m_rescale, &QTimer::timeout, this, &MyApp::followWindowSize);
    window()->installEventFilter(this);
    pressButtonsWithEnter(this);
    commitFieldsOnPress(this);
    sendChangesOncePerPress(this);
    keepDoubleClicksOnTheirTarget(this);
    showFocusInScrollAreas(this);
    SessionMemory::releaseAtSignOut(this);
}

bool MyApp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        m_rescale->start();
    return QWidget::eventFilter(watched, event);
}

void MyApp::followWindowSize()
{
    if (std::abs(Scale::of(window()).uniformFactor() - m_appliedFactor) > 1e-3)
        applyAppearance();
}

void MyApp::applyAppearance()
{
    const Scale scale = Scale::of(window());
    m_appliedFactor = scale.uniformFactor();
    // The readable names of the server's tables are read at their first use
    // (the audit history), not before the first screen.
    ZavoTheme::apply(m_context->theme().themeMode(), scale);
}

// The route table is the process's: pages whose builders use this
// application's context go with it, and a later one registers its own.
MyApp::~MyApp()
{
    for (const QString &name : std::as_const(m_registeredPages))
        AppRoutes::registerPage(name, nullptr);
}

void MyApp::leaveForLogin(QWidget *context)
{
    Router *router = context ? Router::of(context) : nullptr;
    if (!router)
        router = m_router;
    if (!router)
        return;
    // The step back closes what is on top: the dialogs left open, which
    // belong to the session that ended (their saves could only be refused,
    // and they would cover the sign-in), else the page.
    const QList<ModalLayer *> open = ModalLayer::layers(window());
    const QList<QPointer<ModalLayer>> dialogs(open.crbegin(), open.crend());
    for (const QPointer<ModalLayer> &dialog : dialogs)
        if (dialog) // an answer may have closed it with the one above
            dialog->closeWith(std::nullopt);
    if (dialogs.isEmpty() && router->canPop())
        router->pop();
    router->go(QStringLiteral("/login"));
}

QString MyApp::location() const
{
    return m_router ? m_router->location() : QString();
}

void MyApp::setUpdateCheckDelayMs(int delay)
{
    g_updateCheckDelayMs = delay;
}

void MyApp::onFirstFrame()
{
    if (m_firstFramePainted)
        return;
    m_firstFramePainted = true;
    // The caption bar is the first widget of the window's first paint pass:
    // the frame is whole, and handed to the window system, once that pass has
    // returned. Ahead of whatever else is queued: a timer, or the pass that an
    // update asked for meanwhile, would come first.
    QCoreApplication::postEvent(this, new QEvent(firstFrameDoneEvent()), Qt::HighEventPriority);
}

bool MyApp::event(QEvent *event)
{
    if (event->type() != firstFrameDoneEvent())
        return QWidget::event(event);
    reportFirstFrame();
    return true;
}

void MyApp::reportFirstFrame()
{
    const EngineProject &project = NativeServices::project();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (project.hostStartEpochMs > 0)
        qInfo().noquote() << QStringLiteral(
                                 "[APP] first frame painted at %1 (%2 ms after host start)")
                                 .arg(now)
                                 .arg(now - project.hostStartEpochMs);
    else
        qInfo().noquote() << QStringLiteral("[APP] first frame painted at %1").arg(now);
    if (g_updateCheckDelayMs >= 0)
        QTimer::singleShot(0, this, &MyApp::checkForUpdates);
}

void MyApp::checkForUpdates()
{
    qDebug().noquote() << QStringLiteral("Checking for updates...");
    QTimer::singleShot(g_updateCheckDelayMs, this, [this] {
        WindowsVersionChecker::checkForUpdate().then(this, [](const UpdateInfo &info) {
            qDebug().noquote() << QStringLiteral(
                                      "Update check: current=%1, latest=%2, needsUpdate=%3")
                                      .arg(info.current,
                                           info.latest,
                                           info.updateNeeded ? QStringLiteral("true")
                                                             : QStringLiteral("false"));
            QWidget *context = navigatorKey().currentContext();
            if (info.updateNeeded && context && context->isVisible())
                WindowsUpdateDialog::open(context, info);
        });
    });
}

RootView::RootView(QWidget *parent)
    : QWidget(parent)
    , m_caption(new CaptionBar(this))
    , m_app(new MyApp(this))
{
    setObjectName(QStringLiteral("rootView"));
    // Keys typed ahead of the screen wait for it (helpers/type_ahead.h),
    // also for a page opened by a click.
    auto *typeAhead = new TypeAhead(this);
    connect(m_app->router(), &Router::locationChanged, typeAhead, &TypeAhead::screenChanged);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_caption);
    column->addWidget(m_app, 1);
    connect(m_caption, &CaptionBar::firstPainted, m_app, &MyApp::onFirstFrame);
    // Dialogs leave the caption bar usable: the window can always be closed.
    if (parent)
        parent->window()->setProperty(ModalLayer::kTopInsetProperty, CaptionBar::kHeight);
    g_root = this;
}

RootView *RootView::instance()
{
    return g_root;
}

} // namespace zavo

#include "moc_app.cpp"
