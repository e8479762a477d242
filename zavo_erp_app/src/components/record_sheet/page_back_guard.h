#pragma once

// The leave question of a page that is not a record sheet (it has no
// sub-menu), put on the top bar's back button while the page shows: the
// button then leaves only when `confirmLeave` answers true. While a page
// pushed over it covers it, the question stays with the ways out that drop
// every page. Escape stays the page's own.
#include "notifier/app_context.h"
#include "notifier/side_bar_provider.h"

#include <QEvent>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zavo {

class PageBackGuard : public QObject
{
public:
    // Without a provider, the current application context's one is used.
    PageBackGuard(QWidget *page,
                  std::function<QFuture<bool>()> confirmLeave,
                  SideBarProvider *sideBar = nullptr)
        : QObject(page)
        , m_page(page)
        , m_confirmLeave(std::move(confirmLeave))
        , m_sideBar(sideBar)
    {
        if (!m_sideBar)
            if (AppContext *context = AppContext::current())
                m_sideBar = &context->sideBar();
        page->installEventFilter(this);
        if (page->isVisible())
            install();
    }
    ~PageBackGuard() override
    {
        release();
        dropHeld();
    }

    bool isInstalled() const { return m_token != 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_page) {
            if (event->type() == QEvent::Show) {
                dropHeld();
                install();
            } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
                if (isInstalled())
                    hold();
                release();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    BackGuard question()
    {
        QPointer<PageBackGuard> self(this);
        return [self]() -> QFuture<bool> {
            if (!self || !self->m_confirmLeave)
                return QtFuture::makeReadyFuture(true);
            return self->m_confirmLeave();
        };
    }
    void install()
    {
        if (m_sideBar)
            m_token = m_sideBar->setBackGuard(question());
    }
    void release()
    {
        if (m_sideBar && m_token != 0)
            m_sideBar->clearBackGuard(m_token);
        m_token = 0;
    }
    void hold()
    {
        dropHeld();
        if (m_sideBar)
            m_heldToken = m_sideBar->holdHiddenGuard(m_page, question());
    }
    void dropHeld()
    {
        if (m_sideBar && m_heldToken != 0)
            m_sideBar->dropHiddenGuard(m_heldToken);
        m_heldToken = 0;
    }

    QWidget *m_page;
    std::function<QFuture<bool>()> m_confirmLeave;
    QPointer<SideBarProvider> m_sideBar;
    int m_token = 0;
    int m_heldToken = 0; // while the page is covered
};

} // namespace zavo
