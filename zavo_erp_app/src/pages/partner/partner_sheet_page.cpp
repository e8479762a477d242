/*
 * Puts the record frame on the page, wires its buttons to the sheet's requests and closes a load.
 * The constructor leaves the frame null, so buildFrame() has to run before anything that uses it,
 * finishLoad() included.
 */
#include "pages/partner/partner_sheet_page.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "notifier/app_context.h"
#include "theme/components/zavo_elevated_button.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

PartnerSheetPage::PartnerSheetPage(AppContext &context, QString code, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_code(std::move(code))
{}

PartnerSheetPage::~PartnerSheetPage() = default;

void PartnerSheetPage::buildFrame(FormChangeNotifierBase &notifier,
                                  QWidget *header,
                                  const QString &actionName,
                                  Requests requests)
{
    m_frame = new RecordSheetFrame(m_context.sideBar(), notifier, QStringLiteral("Services"), this);
    m_frame->setHistoryVisible(false); // the history is an entry of the Action menu
    m_frame->setHeader(header);
    m_action = new ZavoElevatedButton(QStringLiteral("Action"));
    m_action->setObjectName(actionName);
    m_frame->addHeaderButton(m_action);
    connect(m_action, &ZavoElevatedButton::clicked, this, &PartnerSheetPage::showActions);
    // With the page as context, the requests are no longer called once it is destroyed.
    connect(m_frame, &RecordSheetFrame::saveRequested, this, std::move(requests.save));
    connect(m_frame, &RecordSheetFrame::deleteRequested, this, std::move(requests.remove));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Focus given to the page goes on to the frame.
    setFocusProxy(m_frame);
    // load() is virtual and belongs to the derived sheet, so it waits for the event loop, by when
    // a constructor that called buildFrame() has finished.
    QTimer::singleShot(0, this, [this] { load(); });
}

void PartnerSheetPage::finishLoad(bool found)
{
    // Listeners hear of a failed load before the frame is told to leave.
    emit loaded(found);
    if (!found)
        m_frame->leave();
}

} // namespace zavo

#include "moc_partner_sheet_page.cpp"
