#pragma once

// The fixture of the lot page walks: the lot list, the sheet and the lot
// information opened as a user opens them, the toasts they tell, and each
// page saved in both themes with ZAVO_SCREENSHOT_DIR set.
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "lot_list_walk.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/lot/lot_info_view.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace zavo::testing {

class LotPagesWalk : public LotWalkTest
{
protected:
    void TearDown() override
    {
        if (m_server)
            deleteFaults();
        LotWalkTest::TearDown();
    }

    // The page at `location`, once its list shows rows.
    template<class Page>
    Page *openWithRows(const char *location)
    {
        router()->go(location);
        Page *page = nullptr;
        EXPECT_TRUE(zavo::test::waitUntil(
            [&] {
                page = current<Page>();
                return page && !page->list()->getPageItems().isEmpty();
            },
            std::chrono::seconds(10)));
        return page;
    }
    static void key(int code, QWidget *to = nullptr)
    {
        QWidget *target = to ? to : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(code));
    }
    bool toastTitled(const QString &title) const
    {
        for (ZavoToast *toast : toasts())
            if (toast->title() == title)
                return true;
        return false;
    }
    void screenshots(const QString &name, const std::function<void()> &show)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        for (const char *theme : {"light", "dark"}) {
            if (QLatin1String(theme) == QLatin1String("dark"))
                click(topBar()->themeToggler());
            show();
            screenshot(QStringLiteral("%1_%2.png").arg(name, theme), 600);
        }
        click(topBar()->themeToggler());
    }

    // The sheet of `lotId` pushed over the page, once it has read the lot;
    // null when it did not.
    LotDetailPage *openLotSheet(qint64 lotId)
    {
        router()->push("/lot/detail", lotId);
        LotDetailPage *page = nullptr;
        const bool read = zavo::test::waitUntil(
            [&] {
                page = current<LotDetailPage>();
                return page && page->isLoaded();
            },
            std::chrono::seconds(10));
        return read ? page : nullptr;
    }
    // The lot information dialog of `lotId`, once it has read the lot; null
    // when it did not come.
    LotInfoView *openLotInfo(qint64 lotId, bool editable)
    {
        LotInfoView::open(router()->currentShellPage(), lotId, editable);
        LotInfoView *view = nullptr;
        const bool read = zavo::test::waitUntil(
            [&] {
                view = window->findChild<LotInfoView *>();
                return view && !view->isLoading();
            },
            std::chrono::seconds(10));
        return read ? view : nullptr;
    }

    // A demo lot that still has attributes to edit: received on a purchase
    // document that is not validated, and used by a sale.
    Lot editableSoldLot()
    {
        return editableReceivedLot([](const Lot &lot) {
            return lot.lotHistory && !lot.lotHistory->salesEntries.isEmpty();
        });
    }
};

} // namespace zavo::testing
