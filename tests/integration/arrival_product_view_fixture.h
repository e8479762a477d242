/*
 * Gives each test a new arrival on the server and an ArrivalProductView on it in a shown window,
 * so a test acts by key events and then reads the stored result back with serverLines. SetUp puts
 * counting callbacks into ApiHelpers before it creates the arrival, so failures are counted in
 * reactions. The view and its reload callback share one notifier: a reload fetches the header and
 * puts it back there. The typing helpers depend on keyboard focus, and press waits until the view
 * is idle, so calls have to follow the order in which a clerk would act.
 */
#pragma once

// The lines tab of the arrival editor on a new supplier order of the local
// server's demo folder, with the reactions of the client core counted and the
// keys a clerk types into the line form.
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "integration_fixture.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"
#include "services/arrival/arrival_service.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace arrival_lines {

using namespace std::chrono_literals;
namespace keys = arrival_line_keys;

constexpr qint64 kFruitWholesaler = 9;

struct Reactions
{
    int sessionExpired = 0;
    int maintenance = 0;
    int notifications = 0;
    int dialogs = 0;
    // Set by dialogs and notifications only; a session expiry or maintenance reaction raises
    // total() and leaves this text as it was.
    QString lastMessage;

    int total() const { return sessionExpired + maintenance + notifications + dialogs; }
};

// A function that returns a value cannot use ASSERT, so a failed answer marks the test failed and
// the caller goes on with a default T, such as id 0 or an empty list.
template<class T>
T must(const ZavoResponseDTO<T> &answer)
{
    EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    return answer.response.value_or(T{});
}

class ArrivalProductViewTest : public SignedInServerTest
{
protected:
    void SetUp() override
    {
        SignedInServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so its outcome is
        // checked here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        installReactions();
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("O"));
        body.supplierId = kFruitWholesaler;
        // The header has to be in the notifier before the view is built, and reload and
        // serverLines take their id from it.
        notifier.updateBaseObject(must(awaited(ArrivalService::createArrival(body))));
        notifier.printLotLabel = false;
        ArrivalDocumentCallbacks callbacks;
        callbacks.reload = [this] {
            ++reloads;
            // With window as context, the continuation runs in its thread and is dropped if the
            // window goes first. A failed reply keeps the former header, though the reload is
            // already counted.
            return ArrivalService::getArrival(notifier.headerId())
                .then(&window, [this](const ZavoResponseDTO<ArrivalHeader> &reply) {
                    if (reply.response)
                        notifier.updateBaseObject(*reply.response);
                });
        };
        callbacks.print = [this](std::optional<QString>) {
            ++prints;
            return QtFuture::makeReadyFuture();
        };
        // The window is the parent and deletes the view, so the pointer needs no delete.
        view = new ArrivalProductView(notifier, callbacks, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(1600, 900);
        window.show();
        // Widgets get keyboard focus only in an active window, and the typing helpers need it.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(zavo::test::waitUntil(
            [this] { return view->list()->isInitialized() && !view->warehouses().isEmpty(); }, 10s));
    }

    void TearDown() override
    {
        ApiHelpers::setTimeoutScale(1.0);
        // ApiHelpers is static and its callbacks capture this fixture, so they are cleared before
        // the fixture is destroyed.
        ApiHelpers::init(ZavoConfig::instance(), nullptr, nullptr, nullptr, nullptr);
        SignedInServerTest::TearDown();
    }

    void installReactions()
    {
        // The dialog and notification callbacks have the same signature, so only their position
        // tells them apart: dialog second, notification third. Swapping them would still compile
        // and count wrongly.
        ApiHelpers::init(
            ZavoConfig::instance(),
            [this](QWidget *) {
                ++reactions.sessionExpired;
                return QtFuture::makeReadyFuture();
            },
            [this](QWidget *, const ZavoError &error, const ZavoError &) {
                ++reactions.dialogs;
                reactions.lastMessage = error.errorMessage;
            },
            [this](QWidget *, const ZavoError &error, const ZavoError &) {
                ++reactions.notifications;
                reactions.lastMessage = error.errorMessage;
            },
            [this](QWidget *) {
                ++reactions.maintenance;
                return QtFuture::makeReadyFuture();
            });
    }

    QList<ArrivalDetail> serverLines()
    {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        // The id breaks ties between equal positions, so tests can rely on lines[0].
        filter.sortBy = {{"position", "ASC"}, {"id", "ASC"}};
        return must(awaited(ArrivalService::getArrivalDetails(notifier.headerId(), filter))).dataList;
    }

    // Takes a code; a product whose use-by date is required gets one, as the
    // form will not save it without.
    void enterCode(const QString &code, bool withUseBy = true)
    {
        QFuture<bool> taken = view->onCodeSelection(code);
        ASSERT_TRUE(zavo::test::waitFor(taken, 10s));
        ASSERT_TRUE(taken.result()) << code.toStdString();
        zavo::test::processEventsFor(20ms);
        if (withUseBy && view->form()->durationField()->isVisible())
            useBy(QStringLiteral("31/12/2026"));
    }

    void useBy(const QString &text)
    {
        ZavoDateFormField *field = view->form()->durationField();
        field->lineEdit()->setFocus(Qt::OtherFocusReason);
        // Selecting all makes the first key replace the old text, so a field can be typed twice.
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    // Types into a field of the form and leaves it, as Tab would.
    void type(const QString &key, const QString &text)
    {
        ZavoTextForm *field = view->form()->textField(key);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled()) << key.toStdString();
        field->lineEdit()->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        view->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    void press(int key)
    {
        // The focused widget gets the key, so a test chooses between form and rows by setting the
        // focus first; the view is the fallback when nothing has it.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        QTest::keyClick(target, Qt::Key(key));
        ASSERT_TRUE(zavo::test::waitUntil([this] { return !view->isBusy() && !view->isSaving(); }, 10s));
        zavo::test::processEventsFor(50ms);
    }

    // Presses "yes" on the question on screen; false when none shows.
    bool answerYes()
    {
        QPushButton *yes = nullptr;
        if (!zavo::test::waitUntil([&] {
                // Searched again on each poll, because the dialog may not exist yet at the first
                // one.
                yes = window.findChild<QPushButton *>("zavoDialogFilledButton");
                return yes && yes->isVisible();
            }, 10s))
            return false;
        yes->click();
        return true;
    }

    QStringList fieldTexts() const
    {
        QStringList texts;
        for (const QString &key : keys::all())
            texts << view->entry().text(key);
        return texts;
    }

    QWidget window;
    ArrivalDetailChangeNotifier notifier;
    ArrivalProductView *view = nullptr;
    Reactions reactions;
    int reloads = 0;
    int prints = 0;
};

} // namespace arrival_lines
} // namespace zavo::testing
