/*
 * Shows one view at a time under a row of headers and guards the switch between them. A click runs
 * through changeTab(), which lets a field being edited commit, then decideSwitch(), which waits
 * for pending answers, then decideSwitchOnceAnswered(), which reads the unsaved flag and may ask
 * the user; showTab() makes the switch. m_asking spans these steps, so clicks made meanwhile are
 * ignored. The order matters, as the flag is only meaningful once the edit and the answers have
 * reached it.
 */
#include "pages/settings/settings_tab_view.h"

#include "components/pending_edit.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/widgets_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/common/setting_provider.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

// The headers in a row, the selected one underlined in the primary colour.
class SettingsTabStrip : public QWidget
{
public:
    explicit SettingsTabStrip(QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addStretch(1);
        // The underline takes its colour at paint time, so a theme change only needs a repaint.
        followTheme(this, [this] { update(); });
    }
    void addHeader(QWidget *header)
    {
        auto *row = static_cast<QHBoxLayout *>(layout());
        // Inserts before the trailing stretch, which keeps the headers to the left: with two
        // headers the count is 3 and the third goes in at 2.
        row->insertWidget(row->count() - 1, header);
        m_headers << header;
    }
    void select(int index)
    {
        m_selected = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // value() gives null for an index out of range, so nothing is drawn while m_selected is
        // -1.
        QWidget *header = m_headers.value(m_selected);
        if (!header)
            return;
        QPainter painter(this);
        const QRect area = header->geometry();
        painter.fillRect(QRect(area.left(), height() - 2, area.width(), 2),
                         ZavoTheme::current().primary);
    }

private:
    QList<QWidget *> m_headers;
    int m_selected = -1;
};

QString unsavedChangesTitle()
{
    return tx("Warning", "Attention");
}

QString unsavedChangesMessage()
{
    return tx("Changes are being made to the current page.\nDo you want to continue without "
              "saving ?",
              "Des changements sont en cours dans la page actuelle.\nVoulez-vous continuer sans "
              "sauvegarder ?");
}

SettingsTabView::SettingsTabView(SettingProvider &provider,
                                 QList<SettingsTab> tabs,
                                 QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
    , m_tabs(std::move(tabs))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_bar = new QScrollArea(this);
    m_bar->setObjectName(QStringLiteral("settingsTabBar"));
    m_bar->setFrameShape(QFrame::NoFrame);
    // The headers answer clicks and Tab; the strip holding them is no keyboard stop.
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setWidgetResizable(true);
    m_bar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bar->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_strip = new SettingsTabStrip(m_bar);
    for (int i = 0; i < m_tabs.size(); ++i) {
        QWidget *header = WidgetsHelper::buildCustomTab(m_strip, QString(), [this, i] {
            changeTab(i);
        });
        header->setObjectName(QStringLiteral("settingsTab%1").arg(i));
        // Copied into the lambda, which runs again at later language changes, after this loop has
        // ended.
        const SettingsTab tab = m_tabs[i];
        followLanguage(header, [header, tab] {
            if (auto *label = header->findChild<QLabel *>())
                label->setText(tx(tab.english, tab.french));
        });
        m_strip->addHeader(header);
        m_headers << header;
    }
    m_bar->setWidget(m_strip);
    const Scale scale = Scale::of(this);
    // Room for the horizontal scroll bar is added, so that it does not take height from the
    // headers when it appears.
    m_bar->setFixedHeight(int(scale.sh(46)) + m_bar->horizontalScrollBar()->sizeHint().height());
    m_column->addWidget(m_bar);
    if (!m_tabs.isEmpty())
        showTab(0);
}

void SettingsTabView::changeTab(int index)
{
    if (index == m_current || index < 0 || index >= m_tabs.size() || m_asking)
        return;
    // A click on a header leaves the focus: a field being typed in is still focused and
    // has not committed its text. It does now, and its view's change test
    // reaches the flag one frame later, when the switch is decided.
    const PendingEdit pending(m_view);
    // With no edit committed, there is no change test to wait for.
    if (!pending.committed()) {
        decideSwitch(index, pending);
        return;
    }
    // Set before the one-turn wait, or a second click in that gap would start another decision.
    m_asking = true;
    QTimer::singleShot(0, this, [this, index, pending] {
        m_asking = false;
        decideSwitch(index, pending);
    });
}

void SettingsTabView::decideSwitch(int index, const PendingEdit &pending)
{
    // Set before whenAnswered(), so that a callback run at once can still clear it last.
    m_asking = true;
    m_provider.whenAnswered(this, [this, index, pending] {
        m_asking = false;
        decideSwitchOnceAnswered(index, pending);
    });
}

void SettingsTabView::decideSwitchOnceAnswered(int index, const PendingEdit &pending)
{
    if (!m_provider.hasUnsavedChanges()) {
        showTab(index);
        return;
    }
    m_asking = true;
    // The view may be destroyed while the question is open, so the answer checks this pointer
    // before using it.
    QPointer<SettingsTabView> self(this);
    DialogHelper::confirm(this, unsavedChangesMessage(), unsavedChangesTitle())
        .then(this, [self, index, pending](std::optional<bool> answer) {
            if (!self)
                return;
            self->m_asking = false;
            // A refusal and a question closed without an answer both stay on the current tab.
            if (answer != true) {
                pending.restore();
                return;
            }
            self->m_provider.setUnsavedChanges(false);
            self->showTab(index);
            // The dropped view's field, given the focus back as the question
            // closed, commits as the view hides, and its change test lands
            // one turn later: the edits dropped stay dropped.
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->m_provider.setUnsavedChanges(false);
            });
        });
}

void SettingsTabView::showTab(int index)
{
    // Views are not kept: going from tab 0 to 1 and back creates a new view for 0. The old one is
    // deleted later because its own events may still be running.
    if (m_view) {
        m_column->removeWidget(m_view);
        m_view->hide();
        m_view->deleteLater();
    }
    m_current = index;
    m_strip->select(index);
    m_view = m_tabs[index].create(this);
    m_column->addWidget(m_view, 1);
    m_view->show();
    // A view just created lies above its older siblings and would cover the corner widget.
    if (m_corner)
        m_corner->raise();
    emit currentChanged(index);
}

void SettingsTabView::setCornerWidget(QWidget *widget)
{
    m_corner = widget;
    // Reparenting hides a widget, hence the show() after it. The tab view owns the widget from
    // here on; it must not be null.
    widget->setParent(this);
    widget->show();
    widget->raise();
    placeCorner();
}

void SettingsTabView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The corner widget is in no layout, so it has to be placed again at each new size.
    placeCorner();
}

// 8 units from the top and from the right edge of the tab bar.
void SettingsTabView::placeCorner()
{
    if (!m_corner)
        return;
    const Scale scale = Scale::of(this);
    const QSize size = m_corner->sizeHint();
    // At scale 1, a view 800 wide and a corner widget 100 wide give x = 800 - 8 - 100 = 692.
    m_corner->setGeometry(width() - int(scale.sw(8)) - size.width(),
                          int(scale.sh(8)),
                          size.width(),
                          size.height());
}

} // namespace zavo

#include "moc_settings_tab_view.cpp"
