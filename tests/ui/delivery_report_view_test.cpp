// The delivery report against a scripted server: what it asks for which log,
// the photos list without the signature, a photo that cannot be had leaving
// no gap, file lists that cannot be read said in their sections, the GPS
// text and map, the captions of refused lines and the file names proposed
// for the proof.
#include "components/zavo_tile_map.h"
#include "pages/delivery/delivery_report_dialog.h"
#include "pages/delivery/delivery_report_photos.h"
#include "pages/delivery/delivery_today_parts.h"
#include "picture_bytes.h"
#include "profile_fixture.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

// Opens delivery reports against the scripted server. Answers have to be queued before opened() is
// called, since the view asks for its files as it opens.
class DeliveryReportViewTest : public ProfileFixture
{
protected:
    // An id of 0 stands for a log not yet recorded, for which the view sends no request.
    static DeliveryRoundInstanceOrder logOf(qint64 id, const QString &status)
    {
        DeliveryRoundInstanceOrder log;
        log.id = id;
        log.status = status;
        return log;
    }
    // Only the id and the category matter to these tests: "SIGNATURE" keeps a file out of the
    // photos, while an empty category leaves it among them.
    static nlohmann::json file(qint64 id, const char *category)
    {
        return {{"id", id},          {"createDate", nullptr}, {"createUser", nullptr}, {"entityId", 7},
                {"filename", "p.png"}, {"fileKey", "k"},      {"contentType", "image/png"},
                {"fileCategory", category}, {"fileSize", 10}};
    }
    // Wraps the payload in the "response" envelope. These answers are not tied to a path, so they
    // must be queued in the order the view sends its requests.
    void answer(const nlohmann::json &payload)
    {
        server.enqueueJson(200, QByteArray::fromStdString(nlohmann::json{{"response", payload}}.dump()));
    }
    // Shows the view and waits for its loading and for each photo tile to end. Both are needed:
    // before the list arrives there are no tiles, and the loop alone would find nothing left to
    // wait for.
    DeliveryReportView *opened(const DeliveryRoundInstanceOrder &log)
    {
        auto *view = show(new DeliveryReportView(log));
        // An EXPECT, as an ASSERT cannot be used in a function that returns a value. After a
        // timeout the view is still returned and the test goes on.
        EXPECT_TRUE(waitUntil([view] {
            for (const DeliveryReportPhotoTile *tile : view->photoTiles())
                if (tile->isLoading())
                    return false;
            return !view->isLoading();
        }));
        return view;
    }
};

TEST_F(DeliveryReportViewTest, ALogWithoutIdAsksNothingAndCannotBePrinted)
{
    DeliveryRoundInstanceOrder log = logOf(0, "");
    log.signerName = QStringLiteral("Claire Martin");
    DeliveryReportView *view = opened(log);
    // One more turn of the event loop, so that a request sent late would be recorded before the
    // list is found empty.
    QApplication::processEvents();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(view->printButton()->isEnabled());
    // The signer's name comes from the log itself, so it shows without any request.
    EXPECT_TRUE(view->shownTexts().contains("Signatory : Claire Martin"));
    EXPECT_EQ(view->findChild<QLabel *>("signatureImage"), nullptr);
    EXPECT_FALSE(view->findChild<QWidget *>("reportPhotos")->isVisible());
    // Without a sales document the card holds only a dash.
    EXPECT_TRUE(view->shownTexts().contains(QStringLiteral("—")));
}

TEST_F(DeliveryReportViewTest, ARefusedSignatureIsNotAskedAndTheSignatureFileIsNoPhoto)
{
    DeliveryRoundInstanceOrder log = logOf(31, "DELIVERED");
    log.signatureRefused = true;
    log.signerName = QStringLiteral("Paul Durand");
    // The photos list names the signature too; the one photo cannot be downloaded.
    answer(nlohmann::json::array({file(5, "SIGNATURE"), file(6, "")}));
    // Second in the queue, so it answers the download of file 6. This order holds only because a
    // refused signature sends no list request of its own.
    server.enqueueJson(404, errorEnvelope("NOT_FOUND", "gone"));
    DeliveryReportView *view = opened(log);
    const QList<RecordedRequest> lists = requestsTo("POST", "/File/List");
    ASSERT_EQ(lists.size(), 1);
    // The photos are asked for without a category, so the answer names the signature as well and
    // the view has to leave it out itself.
    EXPECT_EQ(body(lists[0])["fileCategory"], nullptr);
    EXPECT_EQ(body(lists[0])["entityType"], "DELIVERY_ORDER");
    EXPECT_EQ(body(lists[0])["entityId"], 31);
    ASSERT_EQ(view->photoFiles().size(), 1);
    EXPECT_EQ(view->photoFiles()[0].id, 6);
    ASSERT_EQ(requestsTo("POST", "/File/Download").size(), 1);
    EXPECT_EQ(body(requestsTo("POST", "/File/Download")[0])["fileId"], 6);
    // The refusal line, not the signer; the failed photo takes no room.
    EXPECT_TRUE(view->shownTexts().contains("Signature refused by the customer"));
    EXPECT_FALSE(view->shownTexts().contains("Signatory : Paul Durand"));
    // The tile of the failed photo still exists but is hidden, so the count stays at one.
    ASSERT_EQ(view->photoTiles().size(), 1);
    EXPECT_FALSE(view->photoTiles()[0]->isVisible());
    EXPECT_TRUE(view->printButton()->isEnabled());
}

// The signature and the photos are the server's files: an SVG among them
// that names a picture of the machine is not drawn.
TEST_F(DeliveryReportViewTest, ASignatureOrPhotoNamingAFileOfTheMachineIsNotDrawn)
{
    // Declared first so that it outlives the view's loading: if the picture were gone by then,
    // finding no red would prove nothing.
    const LocalRedPicture local;
    const QByteArray download = QByteArray::fromStdString(
        nlohmann::json{{"response",
                        {{"filename", "p.svg"},
                         {"contentType", "image/svg+xml"},
                         {"content", local.svgNamingIt().toBase64().toStdString()}}}}
            .dump());
    const QByteArray list = QByteArray::fromStdString(
        nlohmann::json{{"response", nlohmann::json::array({file(5, "SIGNATURE"), file(6, "")})}}.dump());
    // The signature and the photos each ask for a list and then a download, two of each. The
    // answers are queued by path, so the order in which the two chains interleave does not matter.
    for (int call = 0; call < 2; ++call) {
        server.enqueueJsonFor("/File/List", 200, list);
        server.enqueueJsonFor("/File/Download", 200, download);
    }
    DeliveryReportView *view = opened(logOf(31, "DELIVERED"));
    // Both files must have been asked for; otherwise the absence of red could simply mean that
    // nothing was fetched.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("POST", "/File/Download").size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    const auto *signature = view->findChild<QLabel *>("signatureImage");
    // A missing label counts as no red: the view may leave the signature out or show it blank, as
    // long as the local picture does not appear.
    EXPECT_EQ(signature ? redPixels(signature->pixmap().toImage()) : 0, 0);
    ASSERT_EQ(view->photoTiles().size(), 1);
    EXPECT_EQ(redPixels(view->photoTiles()[0]->image()), 0);
    EXPECT_FALSE(view->photoTiles()[0]->isVisible());
}

// File lists that cannot be read are no report without a signature or
// photos: each section says its files could not be read.
TEST_F(DeliveryReportViewTest, FilesThatCannotBeReadAreSaidInTheirSections)
{
    // Four different failures, an error status, a lost connection, a body that is not JSON and a
    // refused right, which must all lead to the same lines in the report.
    const std::pair<const char *, ScriptedAnswer> failures[] = {
        {"a server error", ScriptedAnswer::json(500, errorEnvelope("SERVER_ERROR", "Down"))},
        {"a connection closed", ScriptedAnswer::dropped()},
        {"an answer that is not JSON", ScriptedAnswer::raw(200, "text/html", "<html>Proxy error</html>")},
        {"a right refused", ScriptedAnswer::json(401, errorEnvelope("ACCESS_DENIED", "No right"))},
    };
    DeliveryRoundInstanceOrder log = logOf(31, "NOT_DELIVERED");
    log.signerName = QStringLiteral("Claire Martin");
    DeliveryRoundInstanceOrderDetail refused;
    refused.id = 11;
    // Without a refused line there would be no photos of lines to ask for, and so no third section
    // to check.
    log.refusedDetails = {refused};
    for (const auto &[name, answer] : failures) {
        SCOPED_TRACE(name);
        // The fallback answers each request for which nothing is queued, so every list fails in
        // the same way, however many the view asks for.
        server.setFallback(answer);
        DeliveryReportView *view = opened(log);
        const char *const sections[] = {"signatureUnread", "photosUnread", "detailPhotosUnread"};
        const auto said = [view](const char *section) {
            const auto *line = view->findChild<QLabel *>(section);
            return line && line->isVisible();
        };
        // A line laid into a shown section shows on the next turn of the event loop.
        EXPECT_TRUE(waitUntil([&] { return std::all_of(std::begin(sections), std::end(sections), said); }));
        for (const char *section : sections)
            EXPECT_TRUE(said(section)) << section;
        const auto *photos = view->findChild<QLabel *>("photosUnread");
        EXPECT_EQ(photos ? photos->text() : QString(), "The photos could not be read.");
        EXPECT_TRUE(view->shownTexts().contains("Signatory : Claire Martin"));
        EXPECT_TRUE(view->photoTiles().isEmpty());
        // Gone before the next pass changes the fallback, so this view cannot take an answer meant
        // for the next one.
        delete view;
    }
}

TEST_F(DeliveryReportViewTest, TheMapNeedsBothCoordinates)
{
    struct Case
    {
        std::optional<double> latitude, longitude;
        const char *gps;
        bool map;
    };
    // The text rounds to four decimals, 48.85661 to 48.8566, while the marker keeps the full
    // value. One coordinate alone gives the dash and no map, whichever one is missing.
    for (const Case &c : {Case{48.85661, 2.35222, "48.8566, 2.3522", true},
                          Case{48.85661, std::nullopt, "—", false},
                          Case{std::nullopt, 2.35222, "—", false}}) {
        DeliveryRoundInstanceOrder log = logOf(0, "DELIVERED");
        log.latitude = c.latitude;
        log.longitude = c.longitude;
        EXPECT_EQ(DeliveryReportView::gpsText(log), QString::fromUtf8(c.gps));
        // Neither shown nor waited for: the map is decided when the view is built, and a log with
        // id 0 asks the server for nothing.
        DeliveryReportView view(log);
        EXPECT_EQ(view.map() != nullptr, c.map) << c.gps;
        if (view.map()) {
            EXPECT_EQ(view.map()->zoom(), 15);
            EXPECT_NEAR(view.map()->marker()->latitude, 48.85661, 1e-9);
        }
    }
}

TEST_F(DeliveryReportViewTest, RefusedLinesAreCaptionedByLabelCodeOrTheirOwnId)
{
    DeliveryRoundInstanceOrder log = logOf(0, "NOT_DELIVERED");
    DeliveryRoundInstanceOrderDetail labelled;
    labelled.id = 11;
    labelled.salDetail = SaleDetail{};
    labelled.salDetail->productCode = QStringLiteral("SAU01");
    labelled.salDetail->label1 = QStringLiteral("Saumon fumé");
    // The copy has a detail of its own, so clearing its label below leaves the first line's
    // caption as it was.
    DeliveryRoundInstanceOrderDetail coded = labelled;
    coded.id = 12;
    coded.salDetail->label1.reset();
    DeliveryRoundInstanceOrderDetail bare;
    bare.id = 13;
    log.refusedDetails = {labelled, coded, bare};
    EXPECT_EQ(DeliveryReportView::detailCaption(log, 11), QStringLiteral("Saumon fumé"));
    EXPECT_EQ(DeliveryReportView::detailCaption(log, 12), QStringLiteral("SAU01"));
    EXPECT_EQ(DeliveryReportView::detailCaption(log, 13), QStringLiteral("Article #13"));
    // An id that belongs to none of the lines gets the same caption as a line without a sales
    // detail.
    EXPECT_EQ(DeliveryReportView::detailCaption(log, 99), QStringLiteral("Article #99"));
}

TEST_F(DeliveryReportViewTest, FileNamesFromTheServerLoseTheirFolders)
{
    // Both kinds of slash separate folders, whatever the system. A name with nothing left after
    // the last slash, or only dots, becomes "document.pdf". Characters Windows forbids in names
    // turn into underscores, and "nul", a device name there even with an extension, gets one in
    // front.
    for (const auto &[given, proposed] : std::initializer_list<std::pair<const char *, const char *>>{
             {"preuve_de_livraison_3.pdf", "preuve_de_livraison_3.pdf"},
             {"../../etc/preuve.pdf", "preuve.pdf"},
             {"..\\..\\Windows\\feuille.pdf", "feuille.pdf"},
             {"/tmp/", "document.pdf"},
             {"..", "document.pdf"},
             {"tournée: \"Nord\".pdf", "tournée_ _Nord_.pdf"},
             {"nul.pdf", "_nul.pdf"}})
        EXPECT_EQ(delivery_today::plainFileName(QString::fromUtf8(given)), QString::fromUtf8(proposed)) << given;
}

} // namespace
} // namespace zavo::test
