// A product sheet left while a photo or a document it uploads travels,
// against the local server's demo folder: the file picked, then the sheet
// left by the top bar's back arrow, by Escape, by signing out or by closing
// the window, the server answering 900 ms later, stored or refused. The
// sheet stays until the answer: stored, the way out goes on and the file is
// stored once; refused, the refusal is told and the sheet stays.
#include "components/files/attachment_panel.h"
#include "components/files/file_open_picker.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"
#include "pages/product/product_detail_page.h"
#include "services/file/file_service.h"
#include "shell_ways_out.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace zavo::testing {
namespace upload_ways_out_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

enum class Way { backArrow, escape, signingOut, closingTheWindow };

struct UploadedTab
{
    const char *what;
    int tab; // of the product sheet
    bool photo;
};

const UploadedTab kTabs[] = {{"photos", 8, true}, {"documents", 9, false}};

class SheetUploading
    : public LateSaveWalk<SignedInShellTest>
    , public ::testing::WithParamInterface<std::tuple<UploadedTab, Way, SaveAnswer>>
{
protected:
    void SetUp() override
    {
        LateSaveWalk<SignedInShellTest>::SetUp();
        FileOpenPickers::setCurrent([](QWidget *, const QStringList &) {
            return QtFuture::makeReadyFuture(std::optional<FileHandle>(picked()));
        });
    }
    void TearDown() override
    {
        FileOpenPickers::setCurrent(nullptr);
        LateSaveWalk<SignedInShellTest>::TearDown();
    }

    static FileHandle picked()
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(0xFF2E7D32));
        QByteArray png;
        QBuffer buffer(&png);
        picture.save(&buffer, "PNG");
        return FileHandle::fromBytes(QStringLiteral("etiquette.png"),
                                     png,
                                     QStringLiteral("image/png"));
    }

    static int storedFiles(bool photo)
    {
        FileListFilter filter;
        filter.entityType = QStringLiteral("PRODUCT");
        filter.entityId = kSalmon;
        filter.isPhoto = photo;
        const auto all = awaited(FileService::listFiles(filter));
        return all.response ? int(all.response->size()) : -1;
    }

    // The shell's ways out as a user takes them, Escape from the focused control.
    void take(Way way)
    {
        if (way != Way::escape) {
            const QList<ShellWayOut> ways = shellWaysOut(*window);
            ways[way == Way::backArrow ? 0 : way == Way::signingOut ? 2 : 3].take();
            return;
        }
        ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() != nullptr; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    static constexpr qint64 kSalmon = 1; // SAUM01
};

TEST_P(SheetUploading, TheWayOutWaitsForTheUpload)
{
    const auto [shown, way, answer] = GetParam();
    const auto keep = keepToastsUp();
    const int before = storedFiles(shown.photo);
    QPointer<ProductDetailPage> sheet
        = openRecordSheet<ProductDetailPage>(QStringLiteral("/product/detail"),
                                             QStringLiteral("SAUM01"));
    ASSERT_TRUE(sheet);
    sheet->frame()->selectTab(shown.tab);
    QPointer<AttachmentPanel> panel = qobject_cast<AttachmentPanel *>(
        sheet->frame()->tabView(shown.tab));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible() && !panel->isBusy(); }));
    const QString location = router()->location();
    answerLate(QStringLiteral("/File/Upload"), answer.refused);
    click(panel->uploadButton());
    ASSERT_TRUE(waitUntil([&] { return panel->isUploading(); }));
    take(way);
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the sheet went before the upload was answered";
    if (answer.refused) {
        EXPECT_TRUE(refusalTold()) << "the refusal was not told";
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(sheet.isNull()) << "the sheet went with its refusal";
        if (way == Way::signingOut)
            keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
        EXPECT_EQ(storedFiles(shown.photo), before);
        return;
    }
    if (way == Way::signingOut) {
        EXPECT_TRUE(waitUntil([this] { return router()->location() == "/login"; }, 10s))
            << "still signed in after the upload";
        keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
    } else if (way == Way::closingTheWindow) {
        EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
            << "the window stays after the upload was stored";
    } else {
        EXPECT_TRUE(waitUntil([&] { return router()->location() != location; }, 10s))
            << "the sheet stays after the file was stored";
    }
    EXPECT_TRUE(waitUntil([&] { return storedFiles(shown.photo) == before + 1; }, 10s))
        << storedFiles(shown.photo) - before << " files stored for one upload";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<UploadedTab, Way, SaveAnswer>> &info)
{
    static const char *const kWays[] = {"backArrow", "Escape", "signingOut", "closingTheWindow"};
    return std::string(std::get<0>(info.param).what) + "_" + kWays[int(std::get<1>(info.param))]
           + "_" + std::get<2>(info.param).what;
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         SheetUploading,
                         ::testing::Combine(::testing::ValuesIn(kTabs),
                                            ::testing::Values(Way::backArrow,
                                                              Way::escape,
                                                              Way::signingOut,
                                                              Way::closingTheWindow),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace upload_ways_out_walk
} // namespace zavo::testing
