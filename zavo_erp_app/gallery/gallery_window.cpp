/*
 * Shows the registered pages one at a time, picked from a list, and switches the application
 * between light and dark. The row number ties the parts together: it indexes pages(), the list and
 * m_built alike, so pages() has to keep the same order from call to call. Selection goes through
 * the list, whose row change has showRow build the page if needed and bring it forward.
 */
#include "gallery_window.h"

#include "gallery_registry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo::gallery {

GalleryWindow::GalleryWindow(bool dark, QWidget *parent)
    : QWidget(parent)
    , m_dark(dark)
{
    setWindowTitle(QStringLiteral("Zavo gallery"));
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *side = new QVBoxLayout;
    side->setContentsMargins(8, 8, 8, 8);
    m_themeButton = new QPushButton(this);
    m_themeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_themeButton, &QPushButton::clicked, this, [this] { setDark(!m_dark); });
    side->addWidget(m_themeButton);
    m_list = new QListWidget(this);
    m_list->setFixedWidth(150);
    m_list->setFocusPolicy(Qt::NoFocus);
    side->addWidget(m_list, 1);
    root->addLayout(side);

    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack, 1);

    const auto all = pages();
    // Null marks a page not built yet. Sized before row 0 is selected, since showRow indexes it.
    m_built.assign(all.size(), nullptr);
    for (const auto &page : all)
        m_list->addItem(page.name);
    if (all.empty())
        m_stack->addWidget(new QLabel(QStringLiteral("No page registered"), m_stack));
    // Connected before the first selection, so that setting row 0 builds the first page.
    connect(m_list, &QListWidget::currentRowChanged, this, &GalleryWindow::showRow);
    if (!all.empty())
        m_list->setCurrentRow(0);
    // The style sheet carries scaled sizes: rebuild it once the window settles.
    m_reapply = new QTimer(this);
    m_reapply->setSingleShot(true);
    m_reapply->setInterval(100);
    connect(m_reapply, &QTimer::timeout, this, [this] { applyTheme(m_dark); });
    setDark(m_dark);
}

void GalleryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Restarts a wait already running: resizes at 0, 40 and 80 ms give one rebuild, at about 180
    // ms.
    m_reapply->start();
}

void GalleryWindow::showRow(int row)
{
    const auto all = pages();
    // The list reports -1 when no row is current.
    if (row < 0 || row >= int(all.size()))
        return;
    if (!m_built[row]) {
        auto *scroll = new QScrollArea(m_stack);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(all[row].make(scroll));
        m_built[row] = scroll;
        m_stack->addWidget(scroll);
    }
    m_stack->setCurrentWidget(m_built[row]);
}

bool GalleryWindow::showPage(const QString &name)
{
    const auto all = pages();
    for (int row = 0; row < int(all.size()); ++row) {
        // The match is exact and case-sensitive; of two equal names the first wins.
        if (all[row].name == name) {
            m_list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void GalleryWindow::setDark(bool dark)
{
    m_dark = dark;
    applyTheme(dark);
    // Names the theme a click leads to, not the current one.
    m_themeButton->setText(dark ? QStringLiteral("Light theme") : QStringLiteral("Dark theme"));
}

} // namespace zavo::gallery
