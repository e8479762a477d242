#pragma once

// The steps of a walk through the sale editor: a document opened on its
// route, an entry of its "Actions" menu, the date dialog and the message
// that ends a run.
#include "components/date_picker_view.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "services/sale/sale_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace zavo::testing {

class SaleEditorWalkTest : public HostedAppTest
{
protected:
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    bool waitDialog()
    {
        using namespace std::chrono_literals;
        return zavo::test::waitUntil([this] { return topDialog() != nullptr; }, 10s);
    }
    bool waitNoDialog()
    {
        using namespace std::chrono_literals;
        return zavo::test::waitUntil([this] { return topDialog() == nullptr; }, 20s);
    }
    QString dialogText() const
    {
        QStringList texts;
        if (ModalLayer *layer = topDialog())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    }
    // Closes the message dialog on top with its button.
    void acknowledge()
    {
        ASSERT_TRUE(waitDialog());
        auto buttons = topDialog()->findChildren<QAbstractButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        click(buttons.last());
        ASSERT_TRUE(waitNoDialog());
    }

    // The keyboard as the line panel's user works it.
    static QWidget *focused() { return QApplication::focusWidget(); }
    static bool hasFocusIn(QWidget *field)
    {
        return focused() && (focused() == field || field->isAncestorOf(focused()));
    }
    static void key(int code)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), Qt::Key(code));
        QApplication::processEvents();
    }
    static void typeText(const QString &text)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClicks(focused(), text);
    }
    // Enter until `field` has the focus: the line panel's road through its inputs.
    static void enterUntil(QWidget *field)
    {
        for (int i = 0; i < 10 && !hasFocusIn(field); ++i)
            key(Qt::Key_Return);
        ASSERT_TRUE(hasFocusIn(field)) << focusName();
    }

    SaleDetailPage *open(qint64 id)
    {
        using namespace std::chrono_literals;
        SaleHeader header;
        header.id = id;
        router()->push(QStringLiteral("/sale/detail"), header);
        SaleDetailPage *page = nullptr;
        EXPECT_TRUE(zavo::test::waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading() && page->provider().object()
                       && page->provider().object()->id == id;
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    // The titles an open menu shows, in order.
    static QStringList menuTitles(ZavoActionMenu *menu)
    {
        QStringList titles;
        if (!menu)
            return titles;
        for (int i = 0; i < menu->count(); ++i) {
            QString title;
            for (QLabel *label : menu->entry(i)->findChildren<QLabel *>())
                if (!label->text().isEmpty() && title.isEmpty())
                    title = label->text();
            titles << title;
        }
        return titles;
    }
    // The titles the "Actions" menu shows; the menu stays open.
    QStringList openMenu(SaleDetailPage *page)
    {
        click(page->actionsButton());
        ZavoActionMenu *menu = nullptr;
        EXPECT_TRUE(zavo::test::waitUntil([&] {
            return (menu = window->findChild<ZavoActionMenu *>()) != nullptr;
        })) << "not so within 5 s";
        return menuTitles(menu);
    }
    void choose(SaleDetailPage *page, const QString &title)
    {
        const QStringList titles = openMenu(page);
        const int index = int(titles.indexOf(title));
        ASSERT_GE(index, 0) << title.toStdString() << " in " << titles.join(", ").toStdString();
        window->findChild<ZavoActionMenu *>()->choose(index);
        QApplication::processEvents();
    }

    // Enters `typed` (ddMMyy; today when empty) in the date dialog on top and presses "Ok".
    void enterDialogDate(const QString &typed = {})
    {
        ASSERT_TRUE(waitDialog());
        DatePickerView *picker = nullptr;
        ASSERT_TRUE(zavo::test::waitUntil([&] { return (picker = topDialog()->findChild<DatePickerView *>()); }));
        ZavoLineEdit *edit = picker->dateField()->lineEdit();
        edit->setFocus();
        if (!typed.isEmpty()) {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    static SaleHeader stored(qint64 id)
    {
        const auto answer = awaited(SaleService::getSale(id));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(SaleHeader());
    }
};

} // namespace zavo::testing
