/*
 * Reads the template of one document type and shows one of three pages: a loader, a refresh button
 * or the template view. The constructor's timer, the button and the template view's callback all
 * start a read through loadDocument, and onLoaded handles the answer. Once made, the template view
 * is kept, and later reads only hand it a new document.
 */
#include "pages/settings/mail/document_typed_view.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/mail/document_generic_view.h"
#include "services/document/document_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The values are page indexes of m_states and must match the order of the addWidget calls: loader,
// refresh panel, then the template view, added in onLoaded.
enum TypedViewState { typedLoading, typedRefresh, typedTemplate };

} // namespace

DocumentTypedView::DocumentTypedView(const QString &code,
                                     SettingProvider &provider,
                                     DocumentSettingChangeNotifier &accounts,
                                     QWidget *parent)
    : QWidget(parent)
    , m_code(code)
    , m_provider(provider)
    , m_accounts(accounts)
    , m_states(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("DocumentTypedView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_states);
    m_states->addWidget(new ZavoLoader(m_states));
    auto *refreshPanel = new QWidget(m_states);
    auto *column = new QVBoxLayout(refreshPanel);
    m_refresh = new ZavoElevatedButton(QString(), refreshPanel);
    m_refresh->setObjectName(QStringLiteral("documentRefresh"));
    m_refresh->setIcon(kitIcon(KitIcon::sync, Qt::white));
    followLanguage(m_refresh, [this] { m_refresh->setText(tx("Refresh", "Rafraîchir")); });
    connect(m_refresh, &QAbstractButton::clicked, this, &DocumentTypedView::loadDocument);
    column->addWidget(m_refresh, 0, Qt::AlignCenter);
    m_states->addWidget(refreshPanel);
    // Runs once control is back in the event loop, so a caller can connect to loaded() first; it
    // does not run if the widget is gone by then.
    QTimer::singleShot(0, this, &DocumentTypedView::loadDocument);
}

void DocumentTypedView::loadDocument()
{
    m_loading = true;
    // Once there is a template it stays on screen during a new read.
    if (!m_view)
        m_states->setCurrentIndex(typedLoading);
    DocumentService::get(m_code).then(this, [this](const ZavoResponseDTO<Document> &envelope) {
        onLoaded(envelope);
    });
}

// A later read replaces the reference of the shown template and keeps its
// edits; a failed one keeps what was there.
void DocumentTypedView::onLoaded(const ZavoResponseDTO<Document> &envelope)
{
    if (const auto document = ApiHelpers::readResponse(envelope, this, false, true).result()) {
        m_document = document;
        if (m_view) {
            m_view->setDocument(*document);
        } else {
            m_view = new DocumentGenericView(*document, m_provider, m_accounts,
                                             [this] { loadDocument(); }, m_states);
            // setCurrent may have been called before the view existed; the kept flag is passed on
            // here.
            m_view->setCurrent(m_current);
            m_states->addWidget(m_view);
        }
    }
    // Cleared before loaded() is emitted, so a slot on that signal sees isLoading() as false.
    m_loading = false;
    // The page depends on whether a view exists, not on how this read ended.
    m_states->setCurrentIndex(m_view ? typedTemplate : typedRefresh);
    emit loaded();
}

void DocumentTypedView::setCurrent(bool current)
{
    m_current = current;
    if (m_view)
        m_view->setCurrent(current);
}

} // namespace zavo

#include "moc_document_typed_view.cpp"
