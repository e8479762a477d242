// Keys typed ahead of the screen: a clerk's keys that arrive while the work
// of the key before is still under way (its call to the server, what it does
// after its frame, the loading overlay, a hold) wait, then go in order to the
// field the work gave the focus to.
#include "helpers/type_ahead.h"

#include "api_test_fixture.h"
#include "clerk_typist.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/loading_overlay.h"
#include "components/toast.h"
#include "data_list_fixture.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/press_sends_once.h"
#include "helpers/service_call.h"
#include "window_activation.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

// A field that runs `onEnter` on Enter and keeps the rest.
class EnterField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (onEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            onEnter();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

class TypeAheadTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        window.resize(400, 200);
        typeAhead = new TypeAhead(&window);
        auto *layout = new QVBoxLayout(&window);
        for (const char *name : {"code", "label", "quantity"}) {
            auto *field = new EnterField(&window);
            field->setObjectName(QLatin1String(name));
            layout->addWidget(field);
            fields << field;
        }
        button = new QPushButton(QStringLiteral("Open"), &window);
        layout->addWidget(button);
        window.show();
        ASSERT_TRUE(activateWindow(window));
        fields[0]->setFocus();
    }
    // Played, then every key handed over.
    void play(ClerkTypist &clerk)
    {
        ASSERT_TRUE(clerk.finish(10s)) << clerk.journal().join('\n').toStdString();
        ASSERT_TRUE(
            waitUntil([this] { return typeAhead->waitingKeys() == 0 && !typeAhead->isHolding(); },
                      10s));
    }
    // A warning toast told the clerk his keys were not taken; the toasts go.
    bool clerkToldAndToastsCleared()
    {
        ToastHost *host = ToastHost::existing(&window);
        const QList<ZavoToast *> toasts = host ? host->toasts() : QList<ZavoToast *>();
        const bool told = std::any_of(toasts.begin(), toasts.end(), [](const ZavoToast *toast) {
            return toast->kind() == ToastKind::warning;
        });
        qDeleteAll(toasts);
        return told;
    }
    // The fields emptied, the keys in the first.
    void startOver()
    {
        for (EnterField *field : fields)
            field->clear();
        fields[0]->setFocus();
    }
    // The fields' texts, "|" between them.
    std::string texts() const
    {
        QStringList all;
        for (QLineEdit *field : fields)
            all << field->text();
        return all.join(QLatin1Char('|')).toStdString();
    }

    // A list of three rows named R1 to R3, taps and double taps left to the test.
    static ZavoDataListConfig<ListRecord> threeRows(FakeListLoader<ListRecord> &fake)
    {
        return namedRows(fake, 3);
    }
    // The list shown below the fields, its rows read; null when they never were asked.
    ZavoDataList<ListRecord> *shownList(const ZavoDataListConfig<ListRecord> &config,
                                        FakeListLoader<ListRecord> &fake)
    {
        auto *list = new ZavoDataList<ListRecord>(config, &window);
        window.layout()->addWidget(list);
        list->show();
        if (!waitUntil([&] { return fake.count() > 0; }))
            return nullptr;
        fake.answerLast();
        return list;
    }

    QWidget window;
    TypeAhead *typeAhead = nullptr;
    // Enter that looks the field up, then sends the focus to `next`.
    std::function<void()> lookUpThenFocus(EnterField *next)
    {
        return [this, next] {
            serviceCall<bool>("TestService", "lookUp", ServiceRequest::get("/Product/GetByCode"))
                .then(&window, [next](const ZavoResponseDTO<bool> &) { next->setFocus(); });
        };
    }

    QList<EnterField *> fields;
    QPushButton *button = nullptr;
};

// Enter in the code looks it up; its answer sends the focus to the quantity.
// The quantity typed meanwhile goes there, not into the code.
TEST_F(TypeAheadTest, KeysTypedWhileAKeysCallAnswersGoWhereTheAnswerSendsTheFocus)
{
    server.enqueueJson(200, R"({"response": true})", 400ms);
    fields[0]->onEnter = lookUpThenFocus(fields[2]);
    ClerkTypist clerk(window);
    clerk.type(QStringLiteral("SAUM01")).key(Qt::Key_Return).type(QStringLiteral("12"));
    play(clerk);
    EXPECT_EQ(texts(), "SAUM01||12");
}

// A click made while keys typed before it still wait for a look-up takes its
// turn behind them, as the window system queues it: the button clicked acts
// on the quantity typed and takes the focus as a click gives it. With no key
// waiting behind the look-up, the click goes through at once.
TEST_F(TypeAheadTest, AClickBehindKeysStillWaitingActsOnceTheyAreIn)
{
    struct Case
    {
        const char *name;
        QString quantity; // typed between the Enter and the click
        std::string seenByTheClick;
    };
    for (const Case &c : {Case{"behind keys waiting", QStringLiteral("12"), "12"},
                          Case{"with no key waiting", QString(), ""}}) {
        SCOPED_TRACE(c.name);
        startOver();
        server.enqueueJson(200, R"({"response": true})", 400ms);
        fields[0]->onEnter = lookUpThenFocus(fields[2]);
        QStringList seen;
        const QMetaObject::Connection clicked
            = QObject::connect(button, &QPushButton::clicked, &window, [this, &seen] {
                  seen << fields[2]->text();
              });
        ClerkTypist clerk(window);
        clerk.type(QStringLiteral("SAUM01")).key(Qt::Key_Return);
        if (!c.quantity.isEmpty())
            clerk.type(c.quantity);
        clerk.act(QStringLiteral("a click on the button"), [this] {
            QTest::mouseClick(window.windowHandle(),
                              Qt::LeftButton,
                              {},
                              button->mapTo(&window, button->rect().center()));
        });
        play(clerk);
        QObject::disconnect(clicked);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.first().toStdString(), c.seenByTheClick);
        EXPECT_EQ(texts(), "SAUM01||" + c.quantity.toStdString());
        if (!c.quantity.isEmpty())
            EXPECT_TRUE(button->hasFocus()) << clerk.journal().join('\n').toStdString();
    }
}

// A double click on a button that saves, made while keys typed before it
// still wait, is one press: the save goes once, as it does when nothing
// waits and the button is deaf while its save travels, where the second
// click was handed over once the first save had answered and saved again.
TEST_F(TypeAheadTest, ADoubleClickBehindKeysStillWaitingSavesOnce)
{
    sendChangesOncePerPress(&window);
    auto *save = new QPushButton(QStringLiteral("Enregistrer"), &window);
    QStringList saved;
    QObject::connect(save, &QPushButton::clicked, &window, [this, &saved] {
        saved << fields[2]->text();
        serviceCall<bool>("TestService",
                          "save",
                          ServiceRequest::post("/Product/Save", QByteArray("{}")));
    });
    window.layout()->addWidget(save);
    save->show();
    for (const bool keysWaiting : {true, false}) {
        SCOPED_TRACE(keysWaiting ? "behind keys waiting" : "with no key waiting");
        startOver();
        saved.clear();
        server.enqueueJson(200, R"({"response": true})", 400ms);
        for (int answer = 0; answer < 2; ++answer)
            server.enqueueJson(200, R"({"response": true})", 300ms);
        fields[0]->onEnter = lookUpThenFocus(fields[2]);
        ClerkTypist clerk(window);
        clerk.type(QStringLiteral("SAUM01")).key(Qt::Key_Return);
        if (keysWaiting)
            clerk.type(QStringLiteral("12"));
        else
            clerk.pause(800ms);
        clerk.act(QStringLiteral("a double click on Enregistrer"), [this, save] {
            QTest::mouseDClick(window.windowHandle(),
                               Qt::LeftButton,
                               {},
                               save->mapTo(&window, save->rect().center()));
        });
        play(clerk);
        ASSERT_TRUE(waitUntil([save] { return save->cursor().shape() != Qt::BusyCursor; }, 5s));
        EXPECT_EQ(saved.join(QLatin1Char('/')).toStdString(), keysWaiting ? "12" : "")
            << clerk.journal().join('\n').toStdString();
    }
}

// A shortcut of the screen (Ctrl+Return, or Ctrl+Enter on the keypad) pressed
// while the keys before it wait: it acts once they are in, not before.
TEST_F(TypeAheadTest, AShortcutPressedWhileKeysWaitActsOnceTheyAreIn)
{
    QStringList seen;
    for (const QKeyCombination pressed : {QKeyCombination(Qt::ControlModifier, Qt::Key_Return),
                                          QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
                                                          Qt::Key_Enter)}) {
        SCOPED_TRACE(QKeySequence(pressed).toString().toStdString());
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | pressed.key()), &window);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, [&] {
            seen << QString::fromStdString(texts());
        });
        startOver();
        seen.clear();
        server.enqueueJson(200, R"({"response": true})", 400ms);
        fields[0]->onEnter = lookUpThenFocus(fields[2]);
        ClerkTypist clerk(window);
        clerk.type(QStringLiteral("SAUM01")).key(Qt::Key_Return).type(QStringLiteral("12"));
        clerk.key(pressed.key(), pressed.keyboardModifiers());
        play(clerk);
        EXPECT_EQ(seen.join(QLatin1String(" / ")).toStdString(), "SAUM01||12");
        delete shortcut;
    }
}

// A clerk far ahead of a slow screen: each Enter looks up, then sends the
// focus on. The keys typed long before the screen takes them still wait,
// since the screen takes the keys before them one by one. A screen that
// takes none for the longest wait gives them up, into no field, and tells
// the clerk; the keys typed then go straight into the field focused.
TEST_F(TypeAheadTest, KeysFarAheadOfAScreenThatTakesTheKeysBeforeThemStillWaitTheirTurn)
{
    // Each look-up takes two thirds of the longest wait, both together more
    // than it: a wide margin either way on a busy machine.
    typeAhead->setLongestWait(1500ms);
    fields[0]->onEnter = lookUpThenFocus(fields[1]);
    fields[1]->onEnter = lookUpThenFocus(fields[2]);
    for (const bool stuck : {false, true}) {
        SCOPED_TRACE(stuck ? "a screen that takes no key" : "a slow screen");
        startOver();
        server.enqueueJson(200, R"({"response": true})", 1000ms);
        server.enqueueJson(200, R"({"response": true})", 1000ms);
        TypeAhead::Hold hold;
        if (stuck)
            hold = TypeAhead::hold();
        ClerkTypist clerk(window);
        clerk.type(QStringLiteral("A")).keys(Qt::Key_Return, 2).type(QStringLiteral("12"));
        ASSERT_TRUE(clerk.finish(10s));
        if (stuck) {
            ASSERT_TRUE(waitUntil([this] { return typeAhead->waitingKeys() == 0; }, 10s));
            EXPECT_EQ(texts(), "||");
            ToastHost *host = ToastHost::existing(&window);
            ASSERT_TRUE(host && !host->toasts().isEmpty());
            EXPECT_EQ(host->toasts().first()->kind(), ToastKind::warning);
            ClerkTypist again(window);
            again.type(QStringLiteral("B"));
            ASSERT_TRUE(again.finish(10s));
            ASSERT_TRUE(waitUntil([this] { return fields[0]->text() == QLatin1String("B"); }, 5s))
                << texts();
            hold.release();
        }
        play(clerk);
        if (!stuck)
            EXPECT_EQ(texts(), "A||12");
    }
}

// The look-up the keys typed behind Enter wait for fails: no answer in time,
// the connection lost, a fault of the server, an answer whose body cannot be
// read, or a refusal the screen shows in an error or a warning dialog, or in
// an information that what was asked did not happen. The
// screen left after the failure (another field, the dialog) gets none of
// them: they are dropped and the clerk is told, and the keys typed then go
// straight through. A refusal told next to the field the
// keys were typed for hands them on to it, as an answer does.
TEST_F(TypeAheadTest, KeysTypedBehindACallThatFailsAreDroppedAndTheClerkTold)
{
    ApiHelpers::setTimeoutScale(0.05); // 15 s -> 750 ms
    const QByteArray refusal = R"({"response": null, "error": {"error": {"errorCode": "PRODUCT_UNKNOWN",
        "errorMessage": "Unknown product", "errorDescription": "", "errorDebugMessage": ""},
        "errorDebugMessage": ""}})";
    ScriptedAnswer lost = ScriptedAnswer::dropped();
    lost.delay = 400ms;
    // Where the screen tells the refusal; next to the field, the focus goes to the label.
    enum class Told { nextToTheField, inAnError, inAWarning, inAnInformationOfNothingDone };
    struct Case
    {
        const char *name;
        QList<ScriptedAnswer> answers; // a read whose connection is lost is sent twice
        Told told;
        bool dropped;
    };
    const Told field = Told::nextToTheField;
    const QList<Case> cases{
        {"no answer in time",
         {ScriptedAnswer::json(200, R"({"response": true})", 3000ms)},
         field,
         true},
        {"the connection lost", {lost, lost}, field, true},
        {"a fault of the server", {ScriptedAnswer::json(500, refusal, 400ms)}, field, true},
        {"an answer that cannot be read",
         {ScriptedAnswer::json(200, "<html>busy</html>", 400ms)},
         field,
         true},
        {"a refusal shown in an error dialog",
         {ScriptedAnswer::json(409, refusal, 400ms)},
         Told::inAnError,
         true},
        {"a refusal shown in a warning dialog",
         {ScriptedAnswer::json(409, refusal, 400ms)},
         Told::inAWarning,
         true},
        {"nothing found, told in an information",
         {ScriptedAnswer::json(409, refusal, 400ms)},
         Told::inAnInformationOfNothingDone,
         true},
        {"a refusal told next to the field",
         {ScriptedAnswer::json(400, refusal, 400ms)},
         field,
         false},
    };
    for (const Case &failure : cases) {
        SCOPED_TRACE(failure.name);
        startOver();
        for (const ScriptedAnswer &answer : failure.answers)
            server.enqueue(answer);
        fields[0]->onEnter = [this, &failure] {
            serviceCall<bool>("TestService", "lookUp", ServiceRequest::get("/Product/GetByCode"))
                .then(&window, [this, &failure](const ZavoResponseDTO<bool> &reply) {
                    if (reply.response || !failure.dropped)
                        fields[2]->setFocus();
                    else if (failure.told == Told::inAnError)
                        DialogHelper::error(&window, reply.getErrorMessage(), QStringLiteral("Error"));
                    else if (failure.told == Told::inAWarning)
                        DialogHelper::warning(&window,
                                              reply.getErrorMessage(),
                                              QStringLiteral("Warning"));
                    else if (failure.told == Told::inAnInformationOfNothingDone)
                        DialogHelper::information(&window,
                                                  reply.getErrorMessage(),
                                                  QStringLiteral("Information"),
                                                  Informs::notDone);
                    else
                        fields[1]->setFocus();
                });
        };
        ClerkTypist clerk(window);
        clerk.type(QStringLiteral("SAUM01")).key(Qt::Key_Return).type(QStringLiteral("12"));
        clerk.key(Qt::Key_Return);
        play(clerk);
        if (!failure.dropped) {
            EXPECT_EQ(texts(), "SAUM01||12");
            continue;
        }
        const bool inADialog = failure.told != field;
        EXPECT_EQ(texts(), "SAUM01||");
        EXPECT_TRUE(clerkToldAndToastsCleared());
        // The Enter typed ahead left the dialog open; the one typed now closes it.
        EXPECT_EQ(ModalLayer::topLayer(&window) != nullptr, inADialog);
        ClerkTypist again(window);
        again.key(Qt::Key_Return).type(QStringLiteral("7"));
        ASSERT_TRUE(again.finish(10s));
        ASSERT_TRUE(waitUntil([this] { return fields[1]->text() == QLatin1String("7")
                                              || fields[0]->text() != QLatin1String("SAUM01"); },
                              5s));
        EXPECT_EQ(ModalLayer::topLayer(&window), nullptr);
        EXPECT_EQ(texts(), inADialog ? "SAUM017||" : "SAUM01|7|");
    }
}

// A screen built on a click (a page the router opens) holds the keys typed
// while it builds and its first read answers: they go where that answer
// sends the focus. One the code builds by itself holds nothing: the keys go
// on into the field they are typed in.
TEST_F(TypeAheadTest, KeysTypedWhileAClickedScreenReadsGoWhereItsAnswerSendsTheFocus)
{
    for (const bool clicked : {true, false}) {
        SCOPED_TRACE(clicked ? "clicked" : "by the code");
        startOver();
        server.enqueueJson(200, R"({"response": true})", 400ms);
        const auto open = [this] {
            typeAhead->screenChanged();
            QTimer::singleShot(0, &window, [this] {
                serviceCall<bool>("TestService", "read", ServiceRequest::get("/Product/GetById"))
                    .then(&window, [this](const ZavoResponseDTO<bool> &) { fields[2]->setFocus(); });
            });
        };
        const QMetaObject::Connection opening
            = QObject::connect(button, &QPushButton::clicked, &window, open);
        ClerkTypist clerk(window);
        if (clicked)
            clerk.act(QStringLiteral("the page"),
                      [this] { QTest::mouseClick(button, Qt::LeftButton); });
        else
            clerk.act(QStringLiteral("the page"), [this, open] {
                fields[0]->setFocus();
                open();
            });
        clerk.type(QStringLiteral("12"));
        play(clerk);
        ASSERT_TRUE(waitUntil([this] { return fields[2]->hasFocus(); }, 10s));
        QObject::disconnect(opening);
        EXPECT_EQ(texts(), clicked ? "||12" : "12||");
    }
}

// A click on a row of a list that also opens on a double click: its tap
// waits to tell one from the other, then opens a form. The keys typed
// behind the click go into that form, not into the list left behind it.
TEST_F(TypeAheadTest, KeysTypedBehindAClickOnARowGoIntoWhatItsTapOpens)
{
    ZavoDataListBase::setDoubleTapInterval(300);
    FakeListLoader<ListRecord> fake;
    ZavoDataListConfig<ListRecord> config = threeRows(fake);
    QStringList opened;
    config.onTap = [&](const ListRecord &record, int) {
        opened << record.name;
        fields[2]->setFocus();
    };
    config.onDoubleTap = [&](const ListRecord &record, int) { opened << "twice " + record.name; };
    ZavoDataList<ListRecord> *list = shownList(config, fake);
    ASSERT_NE(list, nullptr);
    ZavoDataListView *view = list->table();
    const QPoint row = view->visualRect(list->model()->index(1, 0)).center();
    ClerkTypist clerk(window);
    clerk.act(QStringLiteral("the row clicked"),
              [view, row] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row); });
    clerk.type(QStringLiteral("12"));
    play(clerk);
    const bool tapped = waitUntil([&] { return !opened.isEmpty(); }, 5s);
    ZavoDataListBase::setDoubleTapInterval(-1);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(opened, QStringList{"R2"});
    EXPECT_EQ(texts(), "||12");
}

// A double click on a row that opens on a double click, made while keys
// typed before it still wait, opens it as a double click and not also as
// a tap, where its second press waited for the tap the first one held for.
TEST_F(TypeAheadTest, ADoubleClickOnARowBehindKeysStillWaitingOpensItOnce)
{
    ZavoDataListBase::setDoubleTapInterval(300);
    FakeListLoader<ListRecord> fake;
    ZavoDataListConfig<ListRecord> config = threeRows(fake);
    QStringList opened;
    config.onTap = [&](const ListRecord &record, int) { opened << record.name; };
    config.onDoubleTap = [&](const ListRecord &record, int) { opened << "twice " + record.name; };
    ZavoDataList<ListRecord> *list = shownList(config, fake);
    ASSERT_NE(list, nullptr);
    ZavoDataListView *view = list->table();
    const QPoint row
        = view->viewport()->mapTo(&window, view->visualRect(list->model()->index(1, 0)).center());
    server.enqueueJson(200, R"({"response": true})", 400ms);
    fields[0]->onEnter = lookUpThenFocus(fields[2]);
    ClerkTypist clerk(window);
    clerk.type(QStringLiteral("SAUM01")).key(Qt::Key_Return).type(QStringLiteral("12"));
    clerk.act(QStringLiteral("the row clicked twice"),
              [this, row] { QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, row); });
    play(clerk);
    QTest::qWait(500); // the tap's interval, for a tap that should not come
    ZavoDataListBase::setDoubleTapInterval(-1);
    EXPECT_EQ(opened.join(QLatin1Char('/')).toStdString(), "twice R2");
    EXPECT_EQ(texts(), "SAUM01||12");
}

// A search typed into a list that searches once the clerk pauses, then Down
// and Enter before its rows have come: Enter opens the first of them once
// they are in, and the quantity typed behind it goes into the form it opens,
// where it went on with the search and the opening was dropped.
TEST_F(TypeAheadTest, KeysTypedBehindAnEnterThatAwaitsASearchsRowsGoWhereItsOpeningLeads)
{
    FakeListLoader<ListRecord> fake;
    ZavoDataListConfig<ListRecord> config = threeRows(fake);
    config.searchPauseMs = 60;
    config.keyboardNavigation = true;
    QStringList opened;
    config.onTap = [&](const ListRecord &record, int) {
        opened << record.name;
        fields[2]->setFocus();
    };
    ZavoDataList<ListRecord> *list = shownList(config, fake);
    ASSERT_TRUE(list && list->searchBox());
    list->searchBox()->lineEdit()->setFocus();
    ClerkTypist clerk(window);
    clerk.type(QStringLiteral("R2")).pause(300ms).key(Qt::Key_Down).key(Qt::Key_Return);
    clerk.type(QStringLiteral("12")).pause(300ms);
    clerk.act(QStringLiteral("the search answers"), [&fake] {
        fake.data = {listRecords(3)[1]};
        fake.answerLast();
    });
    play(clerk);
    EXPECT_EQ(opened.join(QLatin1Char('/')).toStdString(), "R2")
        << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(list->searchBox()->lineEdit()->text().toStdString(), "R2");
    EXPECT_EQ(texts(), "||12");
}

// A click on a dialog's save holds the keys typed behind it until the save
// has answered: a dialog that closes then hands them to the field the focus
// goes back to. One that stays open on its saves takes them at once, while
// it saves.
TEST_F(TypeAheadTest, KeysTypedBehindADialogsSaveClickGoWhereTheFocusIsOnceItAnswered)
{
    for (const bool staysOpen : {false, true}) {
        SCOPED_TRACE(staysOpen ? "a dialog that stays open" : "a dialog that closes once saved");
        startOver();
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *note = new QLineEdit(content);
        auto *save = new QPushButton(QStringLiteral("Enregistrer"), content);
        column->addWidget(note);
        column->addWidget(save);
        if (staysOpen)
            TypeAhead::staysOpenOnClicks(content);
        auto *layer = new ModalLayer(&window, content, {});
        layer->open(note);
        server.enqueueJson(200, R"({"response": true})", 400ms);
        QString typedWhileSaving;
        bool answered = false;
        QObject::connect(save, &QPushButton::clicked, content, [&, content, note, layer] {
            serviceCall<bool>("TestService", "save", ServiceRequest::post("/Product/Update", {}))
                .then(content, [&, note, layer](const ZavoResponseDTO<bool> &) {
                    typedWhileSaving = note->text();
                    answered = true;
                    if (!staysOpen)
                        layer->closeWith(true);
                });
        });
        ClerkTypist clerk(window);
        clerk.act(QStringLiteral("Enregistrer"), [save] { QTest::mouseClick(save, Qt::LeftButton); });
        if (staysOpen)
            clerk.act(QStringLiteral("back in the note"), [note] { QTest::mouseClick(note, Qt::LeftButton); });
        clerk.type(QStringLiteral("12"));
        play(clerk);
        ASSERT_TRUE(waitUntil(
            [&] { return answered && typeAhead->waitingKeys() == 0 && !typeAhead->isHolding(); }, 10s));
        if (staysOpen) {
            EXPECT_EQ(typedWhileSaving, QStringLiteral("12"));
            EXPECT_EQ(texts(), "||");
            layer->closeWith(std::nullopt);
        } else {
            EXPECT_EQ(typedWhileSaving, QString());
            EXPECT_EQ(texts(), "12||");
        }
        QApplication::processEvents();
    }
}

// A question the clerk's Enter opens takes the keys typed behind it: Tab
// and Space answer it "Oui". One the answer of the look-up raises by itself
// takes none of the keys typed before it showed (they were typed for the
// fields): they are dropped and the clerk told; those typed once it is there
// answer it.
TEST_F(TypeAheadTest, AQuestionTheAnswerRaisesTakesNoKeyTypedBeforeItShowed)
{
    for (const bool raisedByTheAnswer : {false, true}) {
        SCOPED_TRACE(raisedByTheAnswer ? "raised by the answer" : "opened by the key");
        startOver();
        std::optional<bool> answer;
        const auto ask = [&] {
            DialogHelper::confirm(&window,
                                  QStringLiteral("Update the rounds?"),
                                  QStringLiteral("Warning"))
                .then(&window, [&](std::optional<bool> given) { answer = given.value_or(false); });
        };
        if (raisedByTheAnswer)
            server.enqueueJson(200, R"({"response": true})", 400ms);
        fields[0]->onEnter = [&] {
            if (!raisedByTheAnswer) {
                ask();
                return;
            }
            serviceCall<bool>("TestService", "lookUp", ServiceRequest::get("/Product/GetByCode"))
                .then(&window, [&](const ZavoResponseDTO<bool> &) { ask(); });
        };
        ClerkTypist clerk(window);
        clerk.type(QStringLiteral("R2")).key(Qt::Key_Return).keys(Qt::Key_Tab, 2).key(Qt::Key_Space);
        play(clerk);
        if (!raisedByTheAnswer) {
            ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 5s));
            EXPECT_EQ(answer, true);
            continue;
        }
        processEventsFor(200ms);
        ASSERT_FALSE(answer.has_value())
            << "answered by the keys typed for the fields: " << (*answer ? "yes" : "no");
        ASSERT_NE(ModalLayer::topLayer(&window), nullptr);
        EXPECT_TRUE(clerkToldAndToastsCleared());
        ClerkTypist reading(window);
        reading.keys(Qt::Key_Tab, 2).key(Qt::Key_Space);
        play(reading);
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 5s));
        EXPECT_EQ(answer, true);
        EXPECT_EQ(texts(), "R2||");
    }
}

// Enter moves the focus on after its frame; the keys behind it, come
// together from a busy event loop, wait for that.
TEST_F(TypeAheadTest, KeysComeTogetherAfterABusyLoopWaitForWhatTheKeyBeforeDoesAfterItsFrame)
{
    fields[0]->onEnter = [this] {
        QTimer::singleShot(0, fields[1], [this] { fields[1]->setFocus(); });
    };
    fields[1]->onEnter = [this] {
        QTimer::singleShot(0, fields[1], [this] {
            QTimer::singleShot(0, fields[2], [this] { fields[2]->setFocus(); });
        });
    };
    ClerkTypist clerk(window);
    clerk.type(QStringLiteral("A")).key(Qt::Key_Return).type(QStringLiteral("b")).key(Qt::Key_Return);
    clerk.type(QStringLiteral("3"));
    QTimer::singleShot(10, &window, [] { QThread::msleep(300); });
    play(clerk);
    EXPECT_EQ(texts(), "A|b|3");
}

// Keys typed under the loading overlay, or while the code holds them, are
// not lost: they reach the field that has the focus once it is over.
TEST_F(TypeAheadTest, KeysTypedUnderTheOverlayOrAHoldReachTheFieldFocusedOnceItEnds)
{
    for (const bool overlay : {true, false}) {
        SCOPED_TRACE(overlay ? "overlay" : "hold");
        startOver();
        quint64 ticket = 0;
        TypeAhead::Hold hold;
        if (overlay)
            ticket = LoadingOverlay::show(&window, std::nullopt, std::nullopt);
        else
            hold = TypeAhead::hold();
        QTimer::singleShot(400, &window, [&] {
            if (overlay)
                LoadingOverlay::hide(ticket);
            else
                hold.release();
            fields[1]->setFocus();
        });
        ClerkTypist clerk(window);
        clerk.type(QStringLiteral("7")).key(Qt::Key_Tab).type(QStringLiteral("8"));
        play(clerk);
        EXPECT_EQ(texts(), "|7|8");
    }
}

// The outcome of the overlay's work shown over it, the overlay kept until
// that message is closed: Enter typed as it comes closes it, and what is
// typed after goes to the field focused once the overlay is gone.
TEST_F(TypeAheadTest, AMessageShownOverTheOverlayTakesTheKeysTypedForIt)
{
    typeAhead->setLongestWait(1s);
    const quint64 ticket = LoadingOverlay::show(&window, std::nullopt, std::nullopt);
    QTimer::singleShot(300, &window, [&] {
        DialogHelper::success(&window, QStringLiteral("Saved"), QStringLiteral("Success"))
            .then(&window, [&] {
                LoadingOverlay::hide(ticket);
                fields[1]->setFocus();
            });
    });
    ClerkTypist clerk(window);
    clerk.pause(500ms).key(Qt::Key_Return).pause().type(QStringLiteral("8"));
    play(clerk);
    EXPECT_FALSE(LoadingOverlay::isShown()) << "the message is still open";
    EXPECT_EQ(texts(), "|8|");
}

// Enter checks the code; the check's answer asks "Issue?" once the key's
// turns are over, while its release still waits: that release is dropped
// with no word to the clerk, who lost nothing. "Oui" clicked, the work runs
// under the overlay, and the keys typed there wait for the field it focuses.
TEST_F(TypeAheadTest, AReleaseDroppedBeforeAQuestionLeavesTheKeysUnderTheOverlayHeld)
{
    server.enqueueJson(200, R"({"response": true})", 200ms);
    quint64 ticket = 0;
    fields[0]->onEnter = [&] {
        serviceCall<bool>("TestService", "check", ServiceRequest::get("/Product/GetByCode"))
            .then(&window, [&](const ZavoResponseDTO<bool> &) {
                DialogHelper::confirm(&window, QStringLiteral("Issue?"), QStringLiteral("Issue"))
                    .then(&window, [&](std::optional<bool>) {
                        ticket = LoadingOverlay::show(&window, std::nullopt, std::nullopt);
                        QTimer::singleShot(500, &window, [&] {
                            LoadingOverlay::hide(ticket);
                            fields[1]->setFocus();
                        });
                    });
            });
    };
    ClerkTypist clerk(window);
    clerk.type(QStringLiteral("A")).key(Qt::Key_Return).pause(500ms);
    clerk.act(QStringLiteral("Oui"), [&] {
        ModalLayer *question = ModalLayer::topLayer(&window);
        ASSERT_NE(question, nullptr);
        QTest::mouseClick(question->findChild<QAbstractButton *>("zavoDialogFilledButton"),
                          Qt::LeftButton);
    });
    clerk.pause(200ms).type(QStringLiteral("42"));
    play(clerk);
    ASSERT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }, 5s));
    EXPECT_FALSE(clerkToldAndToastsCleared());
    EXPECT_EQ(texts(), "A|42|") << clerk.journal().join('\n').toStdString();
}

} // namespace
} // namespace zavo::test
