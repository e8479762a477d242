#pragma once
// The side bar of a document editor while its page is shown: the four tab
// entries, the page's tab callback and its guard on the back arrow. The
// entry can be marked as selected without calling the page back (after a
// refused tab switch), and the menu is put back when a page shown in between
// replaced it.
#include "notifier/side_bar_provider.h"

#include <memory>

class QObject;

namespace zavo {

class DocumentEditorSideBar
{
public:
    DocumentEditorSideBar(SideBarProvider &provider, MenuSelected onTab, BackGuard onBack);
    // The side bar of an editor `page`: its tabs go to `screenChanged`; the back arrow
    // leaves at once while `loading`, else asks `confirmQuit`. The menu goes
    // back to the shell when the page is hidden. Nothing runs after the page is gone.
    static std::unique_ptr<DocumentEditorSideBar> forEditor(SideBarProvider &provider,
                                                            QObject *page,
                                                            MenuSelected screenChanged,
                                                            std::function<bool()> loading,
                                                            BackGuard confirmQuit);
    ~DocumentEditorSideBar();
    DocumentEditorSideBar(const DocumentEditorSideBar &) = delete;
    DocumentEditorSideBar &operator=(const DocumentEditorSideBar &) = delete;

    void install(int currentTab);
    // Gives the shell its own menu back, unless another page has put one in since.
    void release();
    // After a load: installs again when the menu was replaced meanwhile.
    void reinstallIfReplaced(int currentTab);
    bool isInstalled() const { return m_installed; }

    // Goes to `index` through the side bar (which calls the page), or
    // straight to the page while none is installed.
    void navigate(int index);
    // Marks `index` selected without calling the page.
    void select(int index);
    // Marks `index` selected unless it already is.
    void sync(int index);
    // True while select() runs: the page ignores its tab callback.
    bool isSelecting() const { return m_selecting; }

private:
    SideBarProvider &m_provider;
    MenuSelected m_onTab;
    BackGuard m_onBack;
    bool m_installed = false;
    bool m_selecting = false;
    int m_generation = 0;
};

} // namespace zavo
