// The warehouse route page against a scripted server: the order rules of a
// drag and of the A→Z sort, what a save sends and what a refused one keeps,
// a deletion that asks first, and the warehouse choice buttons.
#include "components/selectors/warehouse_selection_view.h"
#include "components/toast.h"
#include "helpers/dialog_helper.h"
#include "pages/warehouse/route_step_list.h"
#include "pages/warehouse/warehouse_detail_page.h"
#include "selectors_fixture.h"
#include "signed_in_user.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace zavo::test {
namespace {

// The position is the last digit of the id: 111 gives 1 and 112 gives 2. Ids chosen in stored
// order therefore get matching positions without passing them.
WarehouseLocation routeLocation(qint64 id, const QString &code, const QString &complements = {})
{
    WarehouseLocation location;
    location.id = id;
    location.code = code;
    location.name = "Emplacement " + code;
    location.complements = complements;
    location.position = id % 10;
    return location;
}

// The position is passed apart from the id, because the tests check that it stays with its aisle
// when the order changes.
WarehouseAisle routeAisle(qint64 id,
                          const QString &code,
                          qint64 position,
                          QList<WarehouseLocation> locations = {})
{
    WarehouseAisle aisle;
    aisle.id = id;
    aisle.code = code;
    aisle.name = "Allée " + code;
    aisle.position = position;
    aisle.locations = std::move(locations);
    return aisle;
}

// Everything but the aisles is fixed. Called with none, it also serves as the warehouse a page is
// opened with, while the stored route comes from the server's answer.
Warehouse routeWarehouse(QList<WarehouseAisle> aisles)
{
    Warehouse warehouse;
    warehouse.id = 4;
    warehouse.code = "QUAI";
    warehouse.name = "Quai nord";
    warehouse.warehouseType = "STANDARD";
    warehouse.aisles = std::move(aisles);
    return warehouse;
}

QStringList codesOf(const QList<WarehouseAisle> &aisles)
{
    QStringList codes;
    for (const WarehouseAisle &aisle : aisles)
        codes << aisle.code;
    return codes;
}

// Presses the handle of row `from` and lets it go over the top edge of row
// `overRow` (over the bottom edge of the last row when overRow is the count).
void dragRow(RouteStepList *list, int from, int overRow)
{
    QApplication::processEvents(); // lays out rows just built
    QWidget *grip = list->handle(from);
    // A fatal assertion only returns from this function, which is why it must return void; the
    // calling test runs on and notices the missing move by its own checks.
    ASSERT_NE(grip, nullptr);
    QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
    // The count is a valid place to drop but not a row, so it is clamped to the last one: with
    // three rows, 3 aims at row 2 and the next line picks its bottom edge instead of the top.
    const QRect target = list->row(std::min(overRow, list->count() - 1))->geometry();
    const QPoint inList(target.center().x(),
                        overRow < list->count() ? target.top() + 2 : target.bottom() - 2);
    // Qt keeps sending mouse events to the widget that was pressed, so the move and the release go
    // to the grip, in its own coordinates, even though the point lies over another row. mapFrom
    // needs the grip to be a descendant of the list.
    const QPoint inGrip = grip->mapFrom(list, inList);
    QTest::mouseMove(grip, inGrip);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, inGrip);
}

class WarehouseRouteTest : public SelectorFixture
{
protected:

    // The answer is queued before the page exists, because building the page starts the read. The
    // page itself is given a warehouse without aisles, so any aisle a test sees came from the
    // answer. Waiting for loadedWarehouse() makes the returned page ready for use.
    WarehouseDetailPage *openPage(const Warehouse &stored)
    {
        server.enqueueJson(200, envelopeOf(stored));
        auto *page = show(new WarehouseDetailPage(routeWarehouse({})));
        EXPECT_TRUE(waitUntil([page] { return page->loadedWarehouse().has_value(); }));
        QApplication::processEvents();
        return page;
    }
    QStringList hints(QWidget *page) const
    {
        QStringList texts;
        // isHidden() tells whether the label itself was hidden, whatever its ancestors' state, so
        // a hint counts even when the window is not on screen. The texts come in the order of the
        // widget tree, which the tests rely on when they compare whole lists.
        for (QLabel *hint : page->findChildren<QLabel *>("routeHint"))
            if (!hint->isHidden() && hint->parent())
                texts << hint->text();
        return texts;
    }
    QList<ZavoToast *> toasts() const
    {
        // The host may not exist before the first toast. An empty list then lets a waiting test
        // ask again and again without a special case.
        ToastHost *host = ToastHost::existing(window.get());
        return host ? host->toasts() : QList<ZavoToast *>();
    }
};

TEST(WarehouseRouteOrder, ADropSlotIsCountedBeforeTheRowIsTakenOut)
{
    const struct
    {
        int from;
        int slot;
        QStringList order;
    } cases[] = {
        {0, 2, {"B", "A", "C"}}, // below its own place: lands one slot higher
        {0, 3, {"B", "C", "A"}},
        {2, 0, {"C", "A", "B"}},
        {1, 1, {"A", "B", "C"}},
        {1, 2, {"A", "B", "C"}},
        {0, 4, {"A", "B", "C"}}, // out of range: nothing moves
    };
    for (const auto &step : cases) {
        // Rebuilt for each case, since moveToSlot changes the list in place.
        QList<QString> codes{"A", "B", "C"};
        WarehouseDetailPage::moveToSlot(codes, step.from, step.slot);
        EXPECT_EQ(QStringList(codes), step.order) << step.from << " -> " << step.slot;
    }
}

TEST(WarehouseRouteOrder, SortingComparesLowerCaseCodesByCharacter)
{
    // Compared as "a10", "a2", "b0", "b1". Digits count as characters, so "a10" comes before "a2",
    // where a numeric order would swap them. Without lower-casing, "B0" would come before "a2".
    // The locations follow the same rule: "k9", "l10", "l2".
    QList<WarehouseAisle> aisles{routeAisle(1, "b1", 1),
                                 routeAisle(2, "a2", 2, {routeLocation(21, "L10"),
                                                         routeLocation(22, "l2"),
                                                         routeLocation(23, "K9")}),
                                 routeAisle(3, "A10", 3),
                                 routeAisle(4, "B0", 4)};
    WarehouseDetailPage::sortByCode(aisles);
    EXPECT_EQ(codesOf(aisles), (QStringList{"A10", "a2", "B0", "b1"}));
    QStringList locations;
    // Index 1 is "a2" after the sort, the one aisle with locations, which shows that one call
    // sorts both levels.
    for (const WarehouseLocation &location : aisles[1].locations)
        locations << location.code;
    EXPECT_EQ(locations, (QStringList{"K9", "L10", "l2"}));
    // "A10" was read as the third aisle and now stands first, still carrying 3: the order lives in
    // the list and not in this field.
    EXPECT_EQ(aisles[0].position, 3) << "positions stay as read";
}

// The page's buttons show inside it: none opens first as a window of its own
// (which takes the focus from the page).
TEST_F(WarehouseRouteTest, NoButtonOpensAsAWindowOfItsOwn)
{
    // Installed on the application, the filter sees the events of every object, including buttons
    // the page has not yet given a parent. A widget without a parent is a window, so showing a
    // button too early is caught here by its object name.
    struct ButtonWindows : QObject
    {
        QStringList shown;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *button = qobject_cast<ZavoElevatedButton *>(watched);
            if (event->type() == QEvent::Show && button && button->isWindow())
                shown << button->objectName();
            // Returning false passes the event on, so watching does not change how the page is
            // built.
            return false;
        }
    } windows;
    const SignedInUser administrator; // who is offered every button
    qApp->installEventFilter(&windows);
    // Built and destroyed in one statement, between installing and removing the filter, so only
    // what the page does in that time is recorded.
    delete new WarehouseDetailPage(routeWarehouse({}));
    qApp->removeEventFilter(&windows);
    EXPECT_TRUE(windows.shown.isEmpty()) << windows.shown.join(", ").toStdString();
}

TEST_F(WarehouseRouteTest, AWarehouseWithoutAislesShowsTheHintsAndOffersNothing)
{
    WarehouseDetailPage *page = openPage(routeWarehouse({}));
    // The id asked for is that of the warehouse passed to the constructor; the rest of what is
    // shown comes from the answer.
    EXPECT_EQ(requestsTo("GET", "/Stock/Warehouse/GetById").first().queryValue("id"), "4");
    EXPECT_EQ(page->titleLabel()->text(), "Parcours — Quai nord");
    // One hint for each of the three panels, in order: aisles, locations, preview.
    EXPECT_EQ(hints(page),
              (QStringList{"Aucune allée. Cliquez sur « Ajouter » pour en créer une.",
                           "Sélectionnez une allée pour voir et ordonner ses emplacements.",
                           "Aucune allée à prévisualiser."}));
    EXPECT_FALSE(page->sortButton()->isEnabled());
    EXPECT_FALSE(page->exportButton()->isEnabled());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    // This button is hidden, while the three above are shown but disabled.
    EXPECT_TRUE(page->addLocationButton()->isHidden()) << "no aisle selected";
}

// A route whose first read fails is not shown as a warehouse without aisles
// to create.
TEST_F(WarehouseRouteTest, ARouteThatCannotBeReadIsNotShownAsOneWithoutAisles)
{
    const struct
    {
        const char *name;
        QList<ScriptedAnswer> answers; // a read whose connection closed is sent twice
    } failures[] = {
        {"a server error", {ScriptedAnswer::json(500, errorEnvelope("SERVER_ERROR", "Down"))}},
        {"a connection closed", {ScriptedAnswer::dropped(), ScriptedAnswer::dropped()}},
        {"an answer that is not JSON", {ScriptedAnswer::raw(200, "text/html", "<html>Proxy</html>")}},
        {"a right refused", {ScriptedAnswer::json(401, errorEnvelope("ACCESS_DENIED", "No right"))}},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        // The server's log runs on across the cases, so each one counts from what was already
        // there.
        const qsizetype asked = requestsTo("GET", "/Stock/Warehouse/GetById").size();
        for (const ScriptedAnswer &answer : failure.answers)
            server.enqueue(answer);
        auto *page = show(new WarehouseDetailPage(routeWarehouse({})));
        // A case is through only when all its answers are used: one request for most, two for the
        // closed connection. Stopping at the first would leave the second drop queued for the next
        // case.
        ASSERT_TRUE(waitUntil([&] {
            return requestsTo("GET", "/Stock/Warehouse/GetById").size()
                   == asked + failure.answers.size();
        }));
        // The request's arrival says nothing about its answer. The hints are settled only once the
        // page is no longer busy.
        ASSERT_TRUE(waitUntil([&] { return !page->isBusy(); }));
        QApplication::processEvents();
        // The aisle and preview hints both report the failed read, while the location hint stays
        // as it is for a route without aisles, since no aisle is selected either way.
        EXPECT_EQ(hints(page).join(" | ").toStdString(),
                  "Le parcours n'a pas pu être lu. | "
                  "Sélectionnez une allée pour voir et ordonner ses emplacements. | "
                  "Le parcours n'a pas pu être lu.");
        EXPECT_FALSE(page->saveButton()->isEnabled());
        delete page;
    }
}

// A drag by the handle reorders; the refused save keeps it, the accepted one
// sends the old positions in the new order and reads the route again.
TEST_F(WarehouseRouteTest, SavingSendsTheDraggedRouteAndARefusalKeepsIt)
{
    // Only location 112 has complements, so the check on the sent body shows that the text travels
    // with its own location after the reorder.
    const Warehouse stored = routeWarehouse(
        {routeAisle(11, "A", 1, {routeLocation(111, "A-1"), routeLocation(112, "A-2", "froid")}),
         routeAisle(12, "B", 2),
         routeAisle(13, "C", 3)});
    WarehouseDetailPage *page = openPage(stored);
    ASSERT_NE(page->aisleList(), nullptr);
    ASSERT_EQ(page->aisleList()->count(), 3);
    EXPECT_TRUE(page->exportButton()->isEnabled());

    // Row 0 let go over the top edge of row 2 means slot 2, so A ends between B and C.
    dragRow(page->aisleList(), 0, 2);
    ASSERT_TRUE(waitUntil([page] { return page->hasUnsavedChanges(); }));
    EXPECT_EQ(codesOf(page->aisles()), (QStringList{"B", "A", "C"}));
    EXPECT_FALSE(page->exportButton()->isEnabled());
    EXPECT_EQ(page->exportButton()->toolTip(), "Enregistrez le parcours avant de l'exporter");
    // The preview's widgets have to be laid out before their y positions can be compared.
    QApplication::processEvents();
    auto *preview = page->previewPanel()->findChild<QWidget *>("routePreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->findChild<QWidget *>("previewAisle_12")->y()
                < preview->findChild<QWidget *>("previewAisle_11")->y())
        << "the preview follows the unsaved order";

    // The location list belongs to the selected aisle, so it is looked at only after a selection.
    // The aisle is named by its id, which the drag above did not change.
    page->selectAisle(11);
    ASSERT_NE(page->locationList(), nullptr);
    auto *locationHeader = qobject_cast<ZavoDialogHeader *>(page->locationPanel()->header());
    ASSERT_NE(locationHeader, nullptr);
    EXPECT_EQ(locationHeader->title(), "Emplacements — A");
    // The second location goes above the first, so the save below carries a change on both levels,
    // aisles and locations.
    dragRow(page->locationList(), 1, 0);
    ASSERT_TRUE(waitUntil([page] { return page->selectedAisle()->locations[0].id == 112; }));

    QSignalSpy saves(page, &WarehouseDetailPage::saveFinished);
    // The queued answers are used in order, so the refusal has to be queued before the click that
    // causes the request.
    server.enqueueJson(409, errorEnvelope("NOT_IN_WAREHOUSE", "Refused"));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }));
    // Taking the entry out brings the count back to 0, so the later wait for 1 is met by the
    // second save and not by this one.
    EXPECT_FALSE(saves.takeFirst().at(0).toBool());
    EXPECT_TRUE(page->hasUnsavedChanges());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_EQ(codesOf(page->aisles()), (QStringList{"B", "A", "C"}));

    Warehouse reordered = stored;
    // Moving index 0 to 1 turns A, B, C into B, A, C, the order the page has sent. The aisles keep
    // their positions 2, 1, 3.
    reordered.aisles.move(0, 1);
    // Two answers, one for the PUT and one for the read that follows it. With only one, the read
    // would find nothing queued.
    server.enqueueJson(200, envelopeOf(reordered));
    server.enqueueJson(200, envelopeOf(reordered));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }));
    EXPECT_TRUE(saves.takeFirst().at(0).toBool());
    const auto puts = requestsTo("PUT", "/Stock/Warehouse/Update");
    // The refused save counts too, so the last of the two requests is the one the server accepted.
    ASSERT_EQ(puts.size(), 2);
    const nlohmann::json sent = body(puts.last());
    EXPECT_EQ(sent["warehouseId"], 4);
    EXPECT_EQ(sent["name"], "Quai nord") << "the stored name, not the route's";
    ASSERT_EQ(sent["aisles"].size(), 3);
    // The order of the array carries the new route. Aisle 12 comes first and still says position
    // 2, so a reader of this body has to go by the order and not by the position.
    EXPECT_EQ(sent["aisles"][0]["id"], 12);
    EXPECT_EQ(sent["aisles"][0]["position"], 2) << "positions travel as read";
    EXPECT_EQ(sent["aisles"][1]["id"], 11);
    EXPECT_EQ(sent["aisles"][1]["locations"][0]["id"], 112);
    EXPECT_EQ(sent["aisles"][1]["locations"][0]["complements"], "froid");
    EXPECT_FALSE(page->hasUnsavedChanges());
    EXPECT_TRUE(page->exportButton()->isEnabled());
    // The read replaces the aisles, so the selection has to be found again by its id and not by a
    // row or a pointer into the old list.
    EXPECT_EQ(page->selectedAisle()->id, 11) << "the selection survives the read";
    ASSERT_TRUE(waitUntil([this] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts().last()->title(), "Success");
}

TEST_F(WarehouseRouteTest, DeletingAsksFirstAndTheSelectedAisleTakesItsLocationsAlong)
{
    const Warehouse stored = routeWarehouse(
        {routeAisle(11, "A", 1, {routeLocation(111, "A-1")}), routeAisle(12, "B", 2)});
    WarehouseDetailPage *page = openPage(stored);
    page->selectAisle(11);
    ASSERT_NE(page->locationList(), nullptr);

    auto *removeLocation = page->findChild<QToolButton *>("locationDelete_111");
    ASSERT_NE(removeLocation, nullptr);
    click(removeLocation);
    ASSERT_TRUE(waitUntil([this] { return dialogOpen(); }));
    // The text button turns the question down and the filled one, used further on, accepts it.
    // Both are looked up in the top layer, so a button of the page cannot be hit by mistake.
    auto *keep = ModalLayer::topLayer(window.get())->findChild<QPushButton *>("zavoDialogTextButton");
    ASSERT_NE(keep, nullptr);
    click(keep);
    // A request that is not sent gives no signal to wait for, so the pending work gets its chance
    // to run before the log is checked.
    settle();
    EXPECT_TRUE(requestsTo("DELETE", "/ValueList/Delete").isEmpty()) << "a refused question sends nothing";

    // The deletion takes the first answer and the read after it the second. The route read back no
    // longer holds aisle 11, which is what removes it from the page.
    server.enqueueJson(200, R"({"response":true})");
    Warehouse afterDelete = routeWarehouse({routeAisle(12, "B", 2)});
    server.enqueueJson(200, envelopeOf(afterDelete));
    // Created after openPage, so the page's first read is not counted and the wait below ends with
    // the read that follows the deletion.
    QSignalSpy reads(page, &WarehouseDetailPage::warehouseRead);
    click(page->findChild<QToolButton *>("aisleDelete_11"));
    ASSERT_TRUE(waitUntil([this] { return dialogOpen(); }));
    click(ModalLayer::topLayer(window.get())->findChild<QPushButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([&] { return reads.count() == 1; }));
    const auto deletes = requestsTo("DELETE", "/ValueList/Delete");
    // A single request in the whole test: the location whose deletion was turned down never
    // reached the server.
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes[0].queryValue("id"), "11");
    EXPECT_EQ(deletes[0].queryValue("list_identifier"), "STOCK_AISLE");
    // The selected aisle is gone from the route just read. B is still there but is not selected in
    // its place, so the location panel goes back to its hint.
    EXPECT_FALSE(page->selectedAisle());
    EXPECT_TRUE(hints(page).contains("Sélectionnez une allée pour voir et ordonner ses emplacements."));
}

TEST_F(WarehouseRouteTest, TheSelectionViewOffersOneButtonPerWarehouseAndAnswersTheClickedOne)
{
    Warehouse cold = routeWarehouse({});
    cold.id = 2;
    cold.code = "COLD";
    cold.name = "Chambre froide";
    // A copy of the first, so both share the name "Chambre froide" and differ in id, code and
    // type. Only the id tells for certain which button was clicked.
    Warehouse fiscal = cold;
    fiscal.id = 3;
    fiscal.code = "FISC";
    fiscal.warehouseType = "E1";
    auto *view = new WarehouseSelectionView({cold, fiscal});
    QFuture<std::optional<Warehouse>> answer
        = DialogHelper::custom<Warehouse>(window.get(), new QLabel("Entrepôt"), view);
    ASSERT_TRUE(waitUntil([this] { return dialogOpen(); }));
    ASSERT_EQ(view->buttons().size(), 2);
    // The widths are read right after this, and a button has its final width only once the dialog
    // has been laid out.
    QApplication::processEvents();
    EXPECT_EQ(view->buttons()[0]->width(), view->buttons()[0]->maximumWidth()) << "a button keeps its width";
    QStringList texts;
    // The lines come in the order of the button's children: code, name, type.
    for (QLabel *line : view->buttons()[1]->findChildren<QLabel *>())
        texts << line->text();
    EXPECT_EQ(texts, (QStringList{"FISC", "Chambre froide", "E1"}));
    click(view->buttons()[1]);
    ASSERT_TRUE(waitFor(answer));
    // The future can finish with an empty result, so the value is checked before the id is read
    // through it.
    ASSERT_TRUE(answer.result().has_value());
    EXPECT_EQ(answer.result()->id, 3);

    // No warehouse means no button, and the view can be built without a dialog around it.
    WarehouseSelectionView empty({});
    EXPECT_TRUE(empty.buttons().isEmpty());
}

} // namespace
} // namespace zavo::test
