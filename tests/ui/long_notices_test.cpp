// Long texts from the server in the dialogs and the notices: a word with no
// break point (an address typed without spaces) shows whole, broken where its
// lines end, and notices too many or too long for the window's height wait
// their turn instead of running past its bottom.
#include "components/toast.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "l10n/ui_language.h"
#include "text_fit.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"

#include <QSet>

#include <functional>

namespace zavo::test {
namespace {

using zavo::testing::CutText;
using zavo::testing::cutTexts;
using zavo::testing::describe;

// 200 characters without a blank or a hyphen, as a clerk may type an address.
QString unbrokenAddress()
{
    QString word = QStringLiteral("Livraison:");
    while (word.size() < 200)
        word += QStringLiteral("BatimentC3MarcheInternationalDeRungis");
    return word.left(200);
}

// A reason of many words, longer than a dialog's width holds on a few lines.
QString longReason()
{
    QString reason;
    for (int line = 1; line <= 30; ++line)
        reason += QStringLiteral("la quantité livrée dépasse le stock du lot %1, ").arg(line);
    return reason;
}

struct Shown
{
    const char *name;
    std::function<void(QWidget *context, const QString &text)> open;
};

const Shown kShown[] = {
    {"error_message",
     [](QWidget *context, const QString &text) {
         DialogHelper::error(context, QStringLiteral("Adresse refusée : ") + text, QStringLiteral("Erreur"));
     }},
    {"error_title",
     [](QWidget *context, const QString &text) {
         DialogHelper::error(context, QStringLiteral("Le client n'existe plus."), text);
     }},
    {"notice_title",
     [](QWidget *context, const QString &text) {
         DialogHelper::showNotification(context, text, ToastKind::error);
     }},
    {"notice_second_line",
     [](QWidget *context, const QString &text) {
         DialogHelper::showNotification(context,
                                        QStringLiteral("Erreur"),
                                        ToastKind::error,
                                        QStringLiteral("Adresse refusée : ") + text);
     }},
};

struct Look
{
    QSize size;
    ThemeMode theme;
    bool french;
};

class LongNotices : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        saved = ToastHost::timings();
        DialogWindowTest::SetUp();
    }
    void TearDown() override
    {
        if (ModalLayer *layer = top())
            layer->closeWith(std::nullopt);
        ToastHost::setTimings(saved);
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
        DialogWindowTest::TearDown();
    }
    // The window as a clerk has it, at rest.
    void lookAs(const Look &look)
    {
        ZavoTheme::apply(look.theme);
        applyUiLocale(look.french ? QLocale(QLocale::French, QLocale::France)
                                  : QLocale(QLocale::English, QLocale::UnitedStates));
        window->resize(look.size);
        QApplication::processEvents();
    }
    // Every toast shown now, as parts of the window.
    QList<QRect> shownToasts() const
    {
        QList<QRect> places;
        if (ToastHost *host = ToastHost::existing(first))
            for (ZavoToast *toast : host->toasts())
                places.append(QRect(toast->mapTo(window.get(), QPoint(0, 0)), toast->size()));
        return places;
    }
    // No text of the window cut, the labels holding `text` inside it at the
    // height their lines take.
    void expectShownWhole(const QString &text)
    {
        for (const CutText &cut : cutTexts(window.get()))
            ADD_FAILURE() << describe(cut).toStdString();
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->isVisible() || !label->text().contains(text))
                continue;
            const QRect place(label->mapTo(window.get(), QPoint(0, 0)), label->size());
            EXPECT_TRUE(window->rect().contains(place))
                << "the label runs out of the window to " << place.right() << ", " << place.bottom();
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        }
    }
    void expectShownWholeInEveryLook(const Shown &shown, const QString &text)
    {
        ToastHost::setTimings({std::chrono::seconds(30), std::chrono::milliseconds(0)});
        const Look looks[] = {{{1280, 1024}, ThemeMode::light, false},
                              {{800, 600}, ThemeMode::dark, true},
                              {{800, 600}, ThemeMode::light, false},
                              {{1280, 1024}, ThemeMode::dark, true}};
        for (const Look &look : looks) {
            SCOPED_TRACE(std::string(shown.name) + " at " + std::to_string(look.size.width())
                         + (look.french ? " in French" : " in English"));
            lookAs(look);
            shown.open(first, text);
            processEventsFor(std::chrono::milliseconds(30));
            expectShownWhole(text);
            closeAll();
        }
    }
    void closeAll()
    {
        if (ModalLayer *layer = top())
            layer->closeWith(std::nullopt);
        if (ToastHost *host = ToastHost::existing(first))
            for (ZavoToast *toast : host->toasts())
                toast->dismiss();
        processEventsFor(std::chrono::milliseconds(10));
    }
    ToastTimings saved;
};

TEST_F(LongNotices, AWordWithNoBreakPointShowsWholeInDialogsAndNotices)
{
    for (const Shown &shown : kShown)
        expectShownWholeInEveryLook(shown, unbrokenAddress());
}

// A title of many lines takes the height they need at the width the dialog
// is given, not at the wider one it asked for.
TEST_F(LongNotices, ADialogOfManyLinesShowsEachOfThem)
{
    for (const Shown &shown : kShown)
        if (QByteArray(shown.name).startsWith("error"))
            expectShownWholeInEveryLook(shown, longReason());
}

// A notice too long for the window's height at its usual width takes more of
// the width.
TEST_F(LongNotices, ANoticeTallerThanTheWindowTakesMoreOfItsWidth)
{
    for (const Shown &shown : kShown)
        if (QByteArray(shown.name).startsWith("notice"))
            expectShownWholeInEveryLook(shown, longReason());
}

// Three long notices at once on a 1280×1024 window: those the window's height
// holds show, the older ones come as the newer go, and every one is seen.
TEST_F(LongNotices, ThreeLongNoticesStayInsideTheWindowAndEachIsSeen)
{
    ToastHost::setTimings({std::chrono::milliseconds(400), std::chrono::milliseconds(0)});
    lookAs({{1280, 1024}, ThemeMode::light, false});
    QString refused;
    for (int line = 1; line <= 18; ++line)
        refused += QStringLiteral("Ligne %1 : la quantité livrée dépasse le stock du lot. ").arg(line);
    const QStringList titles{QStringLiteral("Refus 1"), QStringLiteral("Refus 2"), QStringLiteral("Refus 3")};
    for (const QString &title : titles)
        DialogHelper::showNotification(first, title, ToastKind::error, refused);
    QApplication::processEvents();

    ToastHost *host = ToastHost::existing(first);
    ASSERT_NE(host, nullptr);
    int together = 0;
    for (ZavoToast *toast : host->findChildren<ZavoToast *>())
        together += toast->heightForWidth(toast->minimumWidth()) + 8;
    ASSERT_GT(together, window->height()) << "the three would not run past the window";

    QSet<QString> seen;
    QStringList outside;
    const bool allGone = waitUntil(
        [&] {
            for (ZavoToast *toast : host->toasts())
                seen.insert(toast->title());
            for (const QRect &place : shownToasts())
                if (!window->rect().contains(place))
                    outside << QStringLiteral("%1..%2").arg(place.top()).arg(place.bottom());
            return host->findChildren<ZavoToast *>().isEmpty();
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(allGone);
    EXPECT_TRUE(outside.isEmpty()) << "past the bottom: " << outside.join(' ').toStdString();
    EXPECT_EQ(seen, QSet<QString>(titles.begin(), titles.end()));
}

} // namespace
} // namespace zavo::test
