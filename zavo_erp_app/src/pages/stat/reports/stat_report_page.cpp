/*
 * Runs the shared life of a report page: building the frame, starting the first load when the page
 * is first shown, and switching between loader, report and failure. Subclasses provide title,
 * request and filter dialog through virtual methods, which is why the constructor calls none of
 * them. A load whose answer is still the latest ends in the page's apply step and, if it failed,
 * in showLoadFailure, which must come second to override what the page set on its parts.
 */
#include "pages/stat/reports/stat_report_page.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

StatReportPage::StatReportPage(QWidget *parent)
    : QWidget(parent)
{
    m_frame = new ZavoShadowContainer;
    m_frame->setObjectName(QStringLiteral("statReportFrame"));
    auto *buttons = new QWidget;
    m_headerRow = new QHBoxLayout(buttons);
    m_headerRow->setContentsMargins(0, 0, 0, 0);
    m_print = statFrameButton("statReportPrint");
    m_filters = statFrameButton("statReportFilters");
    m_headerRow->addWidget(m_print);
    m_headerRow->addWidget(m_filters);
    m_frame->setHeaderTrailing(buttons);
    connect(m_print, &QAbstractButton::clicked, this, [this] { printStat(); });
    connect(m_filters, &QAbstractButton::clicked, this, [this] { displayFilter(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    m_frameSwitch = new StatLoaderSwitch(m_frame);
    // A new switch starts on its loader; the frame has to show at once unless the page calls
    // setFrameShown(false).
    m_frameSwitch->setReady(true);
    layout->addWidget(m_frameSwitch);
}

StatReportPage::~StatReportPage() = default;

QString StatReportPage::filterDialogTitle()
{
    return tx("Changing filters", "Changement des filtres");
}

bool StatReportPage::showsFrame() const
{
    return !m_frameSwitch->showsLoader();
}

void StatReportPage::setFrameShown(bool shown)
{
    m_frameSwitch->setReady(shown);
}

void StatReportPage::setHeaderControls(QWidget *controls, bool keepFiltersButton)
{
    if (controls) {
        m_headerRow->insertWidget(0, controls);
        // Index 1 puts the gap right after the controls, giving controls, gap, Print, Filters. A
        // second call would add its controls in front of the earlier ones, not replace them.
        m_headerRow->insertSpacing(1, int(Scale::of(this).sw(8)));
    }
    m_filters->setVisible(keepFiltersButton);
}

void StatReportPage::setBody(QWidget *body)
{
    m_frame->setContent(body);
}

QFuture<std::optional<QVariant>> StatReportPage::showFilterDialog(QWidget *view, QSizeF contentSize)
{
    auto *header = new ZavoDialogModalHeader(filterDialogTitle());
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->setFixedSize(contentSize.toSize());
    return DialogHelper::customDialog(this, header, view);
}

QString StatReportPage::loadFailureText(const std::optional<ZavoResponseError> &error)
{
    QString message = tx("The report could not be loaded.", "Le rapport n'a pas pu être chargé.");
    std::optional<ZavoError> shown;
    // The direct error wins over its cause; without either, or with a blank message, only the
    // general sentence remains.
    if (error)
        shown = error->error ? error->error : error->errorCause;
    if (shown && !shown->getErrorMessage().trimmed().isEmpty())
        message += QLatin1Char('\n') + shown->getErrorMessage().trimmed();
    return message;
}

void StatReportPage::showLoadFailure()
{
    // The frame must be visible even if the page had put the loader in its place, or the Filters
    // button could not be reached.
    m_frameSwitch->setReady(true);
    // The search also returns the frame's own switch, which is skipped: showing the failure there
    // would hide the header line with the whole frame.
    for (StatLoaderSwitch *part : findChildren<StatLoaderSwitch *>())
        if (part != m_frameSwitch)
            part->showFailure(m_loadFailure);
}

QSizeF StatReportPage::countDialogSize() const
{
    const Scale scale = Scale::of(this);
    return {scale.sw(400), scale.sh(200)};
}

QSizeF StatReportPage::periodDialogSize() const
{
    const Scale scale = Scale::of(this);
    return ZavoTheme::getModalContentSize(this,
                                          QMarginsF(scale.sw(300),
                                                    scale.sh(150),
                                                    scale.sw(300),
                                                    scale.sh(150)));
}

// Qt sends a show event each time the page is shown again, so the flag keeps the automatic load to
// the first one.
void StatReportPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstLoadScheduled)
        return;
    m_firstLoadScheduled = true;
    // The title comes from a pure virtual method, so the texts wait until the subclass is built.
    retranslate();
    m_firstLoad.queue(this, [this] { reloadStat(); });
}

void StatReportPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void StatReportPage::retranslate()
{
    m_frame->setTitle(frameTitle());
    m_print->setText(tx("Print", "Imprimer"));
    m_filters->setText(tx("Filters", "Filtres"));
}

} // namespace zavo

#include "moc_stat_report_page.cpp"
