/*
 * Lends an editor's tab menu to the shared side bar and takes it back. forEditor() ties the page's
 * callbacks to the page's lifetime, install() hands them to the provider and notes the menu
 * generation, and release() and reinstallIfReplaced() compare that number with the provider's to
 * see whether another menu has taken the place. Tab changes pass through the provider's
 * handleNavigation() while the menu is installed.
 */
#include "pages/document_editor/document_editor_side_bar.h"

#include "models/side_bar_menus.h"
#include "pages/document_editor/document_editor_kit.h"

#include <QPointer>

namespace zavo {

DocumentEditorSideBar::DocumentEditorSideBar(SideBarProvider &provider,
                                             MenuSelected onTab,
                                             BackGuard onBack)
    : m_provider(provider)
    , m_onTab(std::move(onTab))
    , m_onBack(std::move(onBack))
{}

std::unique_ptr<DocumentEditorSideBar> DocumentEditorSideBar::forEditor(SideBarProvider &provider,
                                                                        QObject *page,
                                                                        MenuSelected screenChanged,
                                                                        std::function<bool()> loading,
                                                                        BackGuard confirmQuit)
{
    auto bar = std::make_unique<DocumentEditorSideBar>(provider, MenuSelected(), BackGuard());
    QPointer<QObject> self(page);
    bar->m_onTab = [self, screenChanged = std::move(screenChanged)](int index) {
        if (self)
            screenChanged(index);
    };
    // An answer to leave changes nothing yet: a way out that asks the pages
    // under this one too may still be refused there.
    bar->m_onBack = [self, loading = std::move(loading), confirmQuit = std::move(confirmQuit)]() -> QFuture<bool> {
        // The page is tested first, so loading() and confirmQuit() are not called once it is gone.
        // A ready true lets the back arrow leave without a question.
        if (!self || loading())
            return QtFuture::makeReadyFuture(true);
        return confirmQuit();
    };
    return bar;
}

DocumentEditorSideBar::~DocumentEditorSideBar()
{
    release();
}

void DocumentEditorSideBar::install(int currentTab)
{
    if (m_installed)
        return;
    m_provider.setSideBar(&getSaleDetailGroupedMenus, m_onTab, m_onBack);
    m_installed = true;
    // Read after setSideBar(), so it is the number in force with this menu in place.
    m_generation = m_provider.menuGeneration();
    // Must follow m_installed = true, since select() does not reach the provider without it.
    if (currentTab != DocumentEditorKit::generalTab)
        select(currentTab);
}

void DocumentEditorSideBar::release()
{
    if (!m_installed)
        return;
    m_installed = false;
    // A page shown over this one may have put its own menu in meanwhile.
    if (m_provider.menuGeneration() == m_generation)
        m_provider.resetSideBar();
}

void DocumentEditorSideBar::reinstallIfReplaced(int currentTab)
{
    if (m_provider.menuGeneration() == m_generation)
        return;
    // install() returns at once while the flag is set, so it is cleared first.
    m_installed = false;
    install(currentTab);
}

void DocumentEditorSideBar::navigate(int index)
{
    if (m_installed)
        m_provider.handleNavigation(index);
    else if (m_onTab)
        m_onTab(index);
}

void DocumentEditorSideBar::select(int index)
{
    // The flag spans just the handleNavigation() call: a tab callback made inside it can be told
    // from a user's own click.
    m_selecting = true;
    if (m_installed)
        m_provider.handleNavigation(index);
    m_selecting = false;
}

void DocumentEditorSideBar::sync(int index)
{
    if (m_installed && m_provider.selectedIndex() != index)
        select(index);
}

} // namespace zavo
