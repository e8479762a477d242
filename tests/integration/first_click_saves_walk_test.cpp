// The first click saves, against the demo folder: a field typed in, then a
// single click on its page's save button while the field still has the
// focus, commits the field and saves it. A walk presses every save button of
// the route table's pages so; a clerk changes the customer's second and
// third address lines and the first legal notice of the documents, clicks
// once and finds them stored; and the customer sheet's save stays in view
// whichever of its fields has the focus.
#include "clerk_typist.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_page_room.h"
#include "components/zavo_text_form.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "pages/settings/company_and_documents/document_settings_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "route_table_walk.h"
#include "services/company/company_service.h"
#include "services/customer/customer_service.h"
#include "typed_edits.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Counts the times a widget lost the focus: each is a commit of its field.
class FocusLosses : public QObject
{
public:
    explicit FocusLosses(QWidget *watched)
        : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            ++count;
        return false;
    }
};

bool isSaveButton(const QAbstractButton *button)
{
    static const QRegularExpression kSave(QStringLiteral("^(enregistrer|sauvegarder|save)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return kSave.match(button->text().trimmed()).hasMatch();
}

class FirstClickSavesWalk : public AdminRouteTableWalk
{
protected:
    // The shown page's widgets of that kind, enabled ones only unless `disabledToo`.
    template<class T>
    QList<T *> shown(bool disabledToo = false) const
    {
        QList<T *> found;
        QWidget *page = router()->currentShellPage();
        for (T *widget : page ? page->findChildren<T *>() : QList<T *>())
            if (widget->isVisible() && (disabledToo || widget->isEnabled())
                && !ModalLayer::enclosing(widget))
                found << widget;
        return found;
    }

    // The text fields of the shown page the keys can change: lines and boxes.
    QList<QWidget *> editableLines() const
    {
        QList<QWidget *> lines;
        for (QWidget *field : editableTextFields(router()->currentShellPage()))
            if (!ModalLayer::enclosing(field))
                lines << field;
        return lines;
    }

    // The first line of the page at `location` whose edit enables `save` only
    // once it is committed (the field is left): a click on the save while the
    // field still has the focus is the one that must not be lost. Its place
    // among the editable lines, or -1; the page is fresh again after.
    int lineCommittedOnLeaving(const QString &location)
    {
        for (int i = 0; i < 12; ++i) {
            QAbstractButton *save = disabledSave();
            const QList<QWidget *> lines = editableLines();
            if (!save || i >= lines.size())
                return -1;
            if (!typeAnX(lines[i]))
                continue;
            if (save->isEnabled()) { // taken as typed: the page is modified, start again
                open(location);
                continue;
            }
            lines[i]->clearFocus();
            const bool enabled = waitUntil([save] { return save->isEnabled(); }, 300ms);
            closeDialogs();
            if (enabled) {
                open(location);
                return i;
            }
        }
        return -1;
    }
    // The shown page's first save button, while it has nothing to save.
    QAbstractButton *disabledSave() const
    {
        for (QAbstractButton *button : shown<QAbstractButton>(true))
            if (isSaveButton(button) && !button->isEnabled())
                return button;
        return nullptr;
    }

    // Presses `save` once, `field` focused with an edit: the field must have
    // committed before the click is handled, and the click must not be lost.
    QString pressOnce(QAbstractButton *save, QWidget *field)
    {
        FocusLosses losses(field);
        int clicks = 0;
        bool committedFirst = true;
        const QMetaObject::Connection spy = QObject::connect(save, &QAbstractButton::clicked, [&] {
            ++clicks;
            committedFirst = committedFirst && losses.count > 0;
        });
        clickOnScreen(save);
        QApplication::processEvents();
        QObject::disconnect(spy);
        if (losses.count == 0)
            return QStringLiteral("the field kept its edit uncommitted");
        if (clicks == 0 && save->isEnabled())
            return QStringLiteral("the click only enabled it");
        if (!committedFirst)
            return QStringLiteral("saved before the field committed");
        return {};
    }

    CustomerDetailPage *openCustomer(const QString &code)
    {
        router()->push(QStringLiteral("/customer/detail"), code);
        CustomerDetailPage *sheet = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                sheet = window->findChild<CustomerDetailPage *>();
                return sheet && sheet->isVisible() && !sheet->frame()->isLoading();
            },
            10s))
            << "not so within 10 s";
        return sheet;
    }
    static Customer storedCustomer(const QString &code)
    {
        const auto answer = awaited(CustomerService::getCustomerByCode(code));
        return answer.response.value_or(Customer());
    }
    // A click where the middle of `widget` is drawn on the screen, as the
    // mouse makes it: to whatever shows there.
    void clickOnScreen(QWidget *widget)
    {
        const QPoint at = widget->mapTo(window.get(), widget->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }
    // Whether `button` is whole inside what the page's room shows.
    bool inView(QWidget *button) const
    {
        auto *room = window->findChild<ShellPageRoom *>(QStringLiteral("shellPageRoom"));
        if (!room || !button->isVisible())
            return false;
        const QRect place(button->mapTo(room->viewport(), QPoint(0, 0)), button->size());
        return room->viewport()->rect().contains(place);
    }
};

TEST_F(FirstClickSavesWalk, EverySaveButtonOfTheRouteTableTakesTheFieldBeingTyped)
{
    QStringList lost;
    int pressed = 0;
    for (const QString &location : AppRoutes::pageLocations()) {
        open(location);
        if (!isBuiltPage(router()->currentShellPage()))
            continue;
        QAbstractButton *save = disabledSave();
        if (!save)
            continue;
        const QString label = save->text();
        const int line = lineCommittedOnLeaving(location);
        if (line < 0)
            continue;
        // The same edit on the fresh page, and one press.
        save = disabledSave();
        const QList<QWidget *> lines = editableLines();
        if (!save || line >= lines.size() || !typeAnX(lines[line])) {
            lost << location + QStringLiteral(": the page was not the same again");
            continue;
        }
        ++pressed;
        const QString fault = pressOnce(save, lines[line]);
        if (!fault.isEmpty())
            lost << QStringLiteral("%1: \"%2\": %3").arg(location, label, fault);
        settle(100);
        closeDialogs();
    }
    EXPECT_GE(pressed, 8);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(QLatin1Char('\n')).toStdString();
}

// The second and the third address lines of C0001 as a clerk changes them:
// a click in the field, the new text typed, one click on "Enregistrer".
TEST_F(FirstClickSavesWalk, AnAddressLineChangedAndSavedByOneClickIsStored)
{
    const struct
    {
        const char *field;
        const char *typed;
        QString Customer::*stored;
    } lines[] = {{"address2", "Batiment B", &Customer::address2},
                 {"address3", "Quai 4", &Customer::address3}};
    for (const auto &line : lines) {
        SCOPED_TRACE(line.field);
        open(QStringLiteral("/dashboard/home"));
        CustomerDetailPage *sheet = openCustomer(QStringLiteral("C0001"));
        ASSERT_NE(sheet, nullptr);
        auto *field = sheet->generalView()->findChild<ZavoTextForm *>(line.field);
        ASSERT_NE(field, nullptr);
        QAbstractButton *save = sheet->frame()->saveButton();
        ClerkTypist clerk(*window);
        clerk.act(QStringLiteral("a click in the field"), [field] { click(field->lineEdit()); })
            .key(Qt::Key_A, Qt::ControlModifier)
            .type(QString::fromLatin1(line.typed))
            .pause()
            .act(QStringLiteral("one click on Enregistrer"), [this, save] { clickOnScreen(save); });
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
        // The sheet asks before it saves.
        answerQuestion(true);
        EXPECT_TRUE(waitUntil(
            [&] { return storedCustomer(QStringLiteral("C0001")).*line.stored == line.typed; }, 10s))
            << "stored: " << (storedCustomer(QStringLiteral("C0001")).*line.stored).toStdString();
        settle(100);
        closeDialogs();
    }
}

// Settings, "Document": the first legal notice typed, then "Sauvegarder"
// clicked once while the text box still has the focus.
TEST_F(FirstClickSavesWalk, ALegalNoticeSavedByOneClickIsStored)
{
    open(QStringLiteral("/settings/dashboard"));
    auto *settings = router()->currentShellPage()->findChild<GeneralSettingsPage *>();
    if (!settings)
        settings = qobject_cast<GeneralSettingsPage *>(router()->currentShellPage());
    ASSERT_NE(settings, nullptr);
    DocumentSettingsView *notices = nullptr;
    for (int index = 0; settings->tabs()->tabHeader(index) && !notices; ++index) {
        click(settings->tabs()->tabHeader(index));
        QApplication::processEvents();
        if (QWidget *view = settings->tabs()->currentView())
            notices = qobject_cast<DocumentSettingsView *>(view) ? qobject_cast<DocumentSettingsView *>(view)
                                                                 : view->findChild<DocumentSettingsView *>();
    }
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(waitUntil([&] { return notices->loadCount() > 0 && !notices->isLoading(); }, 10s));
    QPlainTextEdit *first = notices->noticeField(1);
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("a click in the notice"), [first] { click(first); })
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("Penalites de retard 10 pour cent"))
        .pause()
        .act(QStringLiteral("one click on Sauvegarder"),
             [this, notices] { clickOnScreen(notices->saveButton()); });
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    EXPECT_TRUE(waitUntil(
        [] {
            const auto stored = awaited(CompanyService::get());
            return stored.response
                   && stored.response->legalNotice1 == QStringLiteral("Penalites de retard 10 pour cent");
        },
        10s));
}

// Whichever field of the customer sheet's general tab has the focus, its
// "Enregistrer" stays whole in view.
TEST_F(FirstClickSavesWalk, TheSheetsSaveStaysInViewWhileItsFieldsHaveTheFocus)
{
    CustomerDetailPage *sheet = openCustomer(QStringLiteral("C0001"));
    ASSERT_NE(sheet, nullptr);
    QAbstractButton *save = sheet->frame()->saveButton();
    ASSERT_TRUE(inView(save));
    QStringList hidden;
    for (QLineEdit *edit : sheet->generalView()->findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || !edit->isEnabled())
            continue;
        edit->setFocus();
        QApplication::processEvents();
        if (!inView(save))
            hidden << edit->parentWidget()->objectName();
    }
    EXPECT_TRUE(hidden.isEmpty()) << "Enregistrer out of view while in " << hidden.join(", ").toStdString();
}

} // namespace
} // namespace zavo::testing
