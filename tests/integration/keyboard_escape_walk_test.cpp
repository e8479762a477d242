// Escape in the creation dialogs, pressed from every control they open with:
// in the customer, supplier and product wizards each field's Escape moves the
// focus back along the wizard's chain (the code field's closes the wizard),
// so that Escape pressed again and again from any field ends by closing it,
// never stopping on a field that keeps it; in the new supplier order's
// picker Escape from any control closes the picker as from its search box
// (a highlighted row is let go first).
#include "helpers/arrival_function_helper.h"
#include "keyboard_walk_fixture.h"
#include "notifier/locale_provider.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <functional>
#include <optional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class CreationDialogsEscape : public KeyboardWalkFixture
{
protected:
    ModalLayer *shownDialog() const
    {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        return layer && layer->box()->isAncestorOf(QApplication::focusWidget()) ? layer : nullptr;
    }

    // The wizard of `tile` on the dashboard `location`, opened by Tab and Enter.
    ModalLayer *openWizard(const char *location, const QString &tile)
    {
        if (router()->location() != QLatin1String(location))
            open(QString::fromLatin1(location));
        const bool reached = tabUntil([&tile](const QWidget *w) {
            const auto *found = qobject_cast<const OverviewTileWidget *>(w);
            return found && found->title() == tile;
        });
        EXPECT_TRUE(reached) << tile.toStdString();
        if (!reached)
            return nullptr;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ModalLayer *layer = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (layer = shownDialog()) != nullptr; }, 10s));
        settle();
        return layer;
    }

    // The stops of the dialog's first screen, in the order of its ring.
    static QList<QPointer<QWidget>> stopsOf(ModalLayer *layer)
    {
        QList<QPointer<QWidget>> out;
        for (QWidget *w : tabStopsIn(layer->box()))
            out << w;
        return out;
    }

    // The dialog's `index`th stop focused, the dialog opened again by `reopen`
    // when an earlier Escape closed it; its name, or nothing once past the last.
    std::optional<QString> focusStop(ModalLayer *&layer,
                                     const std::function<ModalLayer *()> &reopen,
                                     qsizetype index)
    {
        if (!ModalLayer::topLayer(window.get()))
            layer = reopen();
        if (!layer)
            return std::nullopt;
        const QList<QPointer<QWidget>> stops = stopsOf(layer);
        if (index >= stops.size() || !stops[index])
            return std::nullopt;
        stops[index]->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return reachName(stops[index]);
    }

    bool closesWithin(std::chrono::milliseconds wait) const
    {
        return waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }, wait);
    }
};

// Escape from each field of a wizard's first screen: it moves the focus to
// another field of the wizard or closes it, and pressed again it closes the
// wizard after at most one key per field.
TEST_F(CreationDialogsEscape, EscapeFromEveryWizardFieldGoesBackUntilTheWizardCloses)
{
    struct Wizard
    {
        const char *dashboard;
        const char *tile;
    };
    app()->context().locale().setLocale(QLocale(QLocale::French, QLocale::France));
    QStringList faults;
    for (const Wizard &wizard : {Wizard{"/customer/dashboard", "Nouveau client"},
                                 Wizard{"/supplier/dashboard", "Nouveau fournisseur"},
                                 Wizard{"/product/dashboard", "Nouvel article"}}) {
        SCOPED_TRACE(wizard.tile);
        const QString tile = QString::fromUtf8(wizard.tile);
        ModalLayer *layer = openWizard(wizard.dashboard, tile);
        ASSERT_NE(layer, nullptr);
        const qsizetype count = stopsOf(layer).size();
        ASSERT_GT(count, 3);
        const auto reopen = [&] { return openWizard(wizard.dashboard, tile); };
        for (qsizetype i = 0; i < count; ++i) {
            const std::optional<QString> stop = focusStop(layer, reopen, i);
            if (!stop)
                break;
            const QString &from = *stop;
            bool closed = false;
            const qsizetype faultsBefore = faults.size();
            for (qsizetype press = 0; press <= count && !closed; ++press) {
                QWidget *before = QApplication::focusWidget();
                QTest::keyClick(before, Qt::Key_Escape);
                QApplication::processEvents();
                QTest::qWait(20);
                closed = closesWithin(50ms);
                if (closed)
                    break;
                QWidget *now = QApplication::focusWidget();
                if (now == before) {
                    faults << QStringLiteral("%1: Escape from %2 keeps %3")
                                  .arg(tile, from, reachName(now));
                    break;
                }
                if (!now || !layer->box()->isAncestorOf(now)) {
                    faults << QStringLiteral("%1: Escape from %2 leaves the focus in %3")
                                  .arg(tile, from, reachName(now));
                    break;
                }
            }
            if (!closed && faults.size() == faultsBefore)
                faults << QStringLiteral("%1: Escape from %2 never closes the wizard")
                              .arg(tile, from);
            if (!closed)
                closeDialogs();
        }
        closeDialogs();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}

// Escape from every control of the new supplier order's picker closes it, and
// nothing is created.
TEST_F(CreationDialogsEscape, EscapeFromEveryControlOfTheSupplierOrderPickerClosesIt)
{
    open(QStringLiteral("/arrival/dashboard"));
    const auto openPicker = [this] {
        ArrivalFunctionHelper::newOrder(router()->currentShellPage(), OrderStatusEnum::confirmed);
        ModalLayer *layer = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (layer = shownDialog()) != nullptr; }, 10s));
        settle();
        return layer;
    };
    ModalLayer *layer = openPicker();
    ASSERT_NE(layer, nullptr);
    const qsizetype count = stopsOf(layer).size();
    ASSERT_GE(count, 3) << "the search, its filters and the table at least";
    QStringList faults;
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<QString> from = focusStop(layer, openPicker, i);
        if (!from)
            break;
        // A row the table highlights is let go by the first Escape.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (!closesWithin(300ms) && qobject_cast<QAbstractItemView *>(QApplication::focusWidget()))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (!closesWithin(2s)) {
            faults << QStringLiteral("Escape from %1 leaves the picker open, the focus in %2")
                          .arg(*from, reachName(QApplication::focusWidget()));
            closeDialogs();
        }
        EXPECT_EQ(router()->location(), QStringLiteral("/arrival/dashboard"))
            << "nothing is created";
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}

} // namespace
} // namespace zavo::testing
