// The order portal's pictures and default tariff from the B2B settings,
// against the local server: a logo is uploaded, replaced and removed, and
// only a saved visit lets the file it no longer names go; a visit left by
// Cancel deletes what it uploaded and keeps what the portal names.
#include "marketplace_walk_fixture.h"
#include "picture_bytes.h"

#include "components/files/file_open_picker.h"
#include "components/files/file_thumbnail.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "pages/module/b2b_category_page.h"
#include "pages/module/b2b_theme_page.h"
#include "pages/module/b2b_visuals_section.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/file/file_service.h"
#include "services/module/module_service.h"

#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::pngOf;

class PortalVisualsWalk : public MarketplaceWalk
{
protected:
    void SetUp() override
    {
        MarketplaceWalk::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FileOpenPickers::setCurrent([this](QWidget *, const QStringList &extensions) {
            m_offered = extensions;
            return QtFuture::makeReadyFuture(std::optional<FileHandle>(m_next));
        });
        signIn("admin");
        ASSERT_FALSE(HasFatalFailure());
        openMarketplace();
        if (!marketplace()->card("B2B")->params().installed)
            toggleThroughCard("B2B", true);
    }
    void TearDown() override
    {
        FileOpenPickers::setCurrent({});
        MarketplaceWalk::TearDown();
    }
    static B2bParameter stored()
    {
        return awaited(ModuleService::getB2bModule()).response.value().parameters;
    }
    static QList<qint64> portalFileIds()
    {
        FileListFilter filter;
        filter.entityType = "B2B";
        filter.entityId = awaited(ModuleService::getB2bModule()).response.value().id;
        filter.isPhoto = true;
        const auto listed = awaited(FileService::listFiles(filter));
        QList<qint64> ids;
        for (const FileInformation &file : listed.response.value())
            ids << file.id;
        return ids;
    }
    // Picks a picture for the logo row and waits for its upload.
    qint64 uploadLogo(B2bVisualsSection *visuals, const QString &name, QColor colour)
    {
        m_next = FileHandle::fromBytes(name, pngOf(QSize(24, 16), colour));
        const auto before = visuals->files().keys();
        click(visuals->uploadButton("B2B_LOGO"));
        qint64 added = 0;
        EXPECT_TRUE(waitUntil([&] {
            for (const qint64 id : visuals->files().keys())
                if (!before.contains(id))
                    added = id;
            return added != 0 && !visuals->isBusy();
        }));
        return added;
    }
    // The section's editor, opened from its row, once it has read what it offers.
    B2bCategoryPage *openSection(ModuleB2bView *view, qint64 sectionId)
    {
        click(view->sectionEditButton(sectionId));
        B2bCategoryPage *editor = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            editor = window->findChild<B2bCategoryPage *>();
            return editor && !editor->isLoading();
        }));
        return editor;
    }
    void saveSettings(ModuleB2bView *view)
    {
        click(view->saveButton());
        ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    }

    FileHandle m_next;
    QStringList m_offered;
};

// A server of its own: the walk counts every picture of the portal, and the
// other walks leave some behind.
class PortalLogoWalk : public PortalVisualsWalk
{};

TEST_F(PortalLogoWalk, ALogoIsUploadedReplacedAndRemovedAndOnlyASavedVisitDropsTheOldFile)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    B2bVisualsSection *visuals = view->visuals();
    ASSERT_NE(visuals, nullptr);
    EXPECT_EQ(visuals->subtitle("B2B_LOGO"), tx("No visual", "Aucun visuel"));
    EXPECT_EQ(visuals->uploadButton("B2B_LOGO")->toolTip(), tx("Upload", "Téléverser"));
    EXPECT_EQ(visuals->removeButton("B2B_LOGO"), nullptr);

    // A picture named in capitals is taken; its thumbnail shows once read.
    const qint64 first = uploadLogo(visuals, "LOGO.PNG", Qt::red);
    ASSERT_NE(first, 0);
    EXPECT_TRUE(m_offered.contains("svg") && m_offered.contains("webp"));
    EXPECT_TRUE(visuals->subtitle("B2B_LOGO").startsWith(QStringLiteral("LOGO.PNG \u00B7 ")))
        << visuals->subtitle("B2B_LOGO").toStdString();
    EXPECT_EQ(visuals->uploadButton("B2B_LOGO")->toolTip(), tx("Replace", "Remplacer"));
    ASSERT_TRUE(waitUntil([&] {
        auto *thumbnail = visuals->findChild<FileThumbnail *>("b2bVisualThumbnail_B2B_LOGO");
        return thumbnail && thumbnail->state() == FileThumbnail::State::shown;
    }));
    screenshots("b2b_portal_visuals");
    saveSettings(view);
    EXPECT_EQ(stored().logoFileId, std::optional<qint64>(first));

    // Replaced, then left by Cancel: the portal still names the first file, the new one goes.
    view = openSettings<ModuleB2bView>("B2B");
    visuals = view->visuals();
    const qint64 dropped = uploadLogo(visuals, "logo-bleu.png", Qt::blue);
    ASSERT_NE(dropped, 0);
    EXPECT_TRUE(portalFileIds().contains(first));
    closeSettings();
    EXPECT_EQ(stored().logoFileId, std::optional<qint64>(first));
    ASSERT_TRUE(waitUntil([] { return portalFileIds().size() == 1; }));
    EXPECT_EQ(portalFileIds(), QList<qint64>{first});

    // Replaced and saved: the old file goes with the save.
    view = openSettings<ModuleB2bView>("B2B");
    visuals = view->visuals();
    const qint64 second = uploadLogo(visuals, "logo-vert.png", Qt::green);
    EXPECT_TRUE(portalFileIds().contains(first));
    saveSettings(view);
    EXPECT_EQ(stored().logoFileId, std::optional<qint64>(second));
    ASSERT_TRUE(waitUntil([&] { return !portalFileIds().contains(first); }));

    // A file that is no picture is refused before anything is sent.
    view = openSettings<ModuleB2bView>("B2B");
    visuals = view->visuals();
    m_next = FileHandle::fromBytes("notes.txt", "not a picture");
    click(visuals->uploadButton("B2B_LOGO"));
    ASSERT_TRUE(waitUntil([this] {
        return topLayer() && topLayer()->findChild<QPushButton *>("zavoDialogFilledButton");
    }));
    answerQuestion(); // the error dialog's OK
    EXPECT_EQ(portalFileIds(), QList<qint64>{second});

    // Removed after the question and saved: no logo, and its file is gone.
    click(visuals->removeButton("B2B_LOGO"));
    answerQuestion();
    ASSERT_TRUE(waitUntil([&] {
        return visuals->subtitle("B2B_LOGO") == tx("No visual", "Aucun visuel");
    }));
    EXPECT_TRUE(portalFileIds().contains(second));
    saveSettings(view);
    EXPECT_EQ(stored().logoFileId, std::nullopt);
    ASSERT_TRUE(waitUntil([] { return portalFileIds().isEmpty(); }));
}

// The portal's pictures that cannot be read are not none: the logo the
// portal names says it could not be read, and a save keeps it.
TEST_F(PortalLogoWalk, ALogoWhoseFilesCannotBeReadIsNotShownAsNone)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    const qint64 logo = uploadLogo(view->visuals(), "logo.png", Qt::red);
    ASSERT_NE(logo, 0);
    saveSettings(view);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/File/List", failure);
        view = openSettings<ModuleB2bView>("B2B");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->visuals()->subtitle("B2B_LOGO").toStdString(),
                  tx("The picture could not be read.", "L'image n'a pas pu être lue.").toStdString());
        saveSettings(view);
        EXPECT_EQ(stored().logoFileId, std::optional<qint64>(logo));
        deleteFaults();
    }
    EXPECT_EQ(portalFileIds(), QList<qint64>{logo});
}

// The region the cut-off hour is read in, when its setting cannot be read,
// is not named as the default one.
TEST_F(PortalVisualsWalk, ACutOffRegionThatCannotBeReadIsNotNamedAsTheDefault)
{
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Configuration/Get/Input", failure);
        auto *view = openSettings<ModuleB2bView>("B2B");
        ASSERT_NE(view, nullptr);
        auto *info = view->findChild<QLabel *>(QStringLiteral("b2bCutOffInfo"));
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->toolTip().contains(QStringLiteral("Europe/Paris")))
            << info->toolTip().toStdString();
        EXPECT_TRUE(info->toolTip().contains(
            tx("its name could not be read", "son nom n'a pas pu être lu")))
            << info->toolTip().toStdString();
        closeSettings();
        deleteFaults();
    }
}

// While the record travels, Save stays grey and no picture can be sent; an
// upload that ends after its dialog closed leaves no file behind.
TEST_F(PortalVisualsWalk, SaveWaitsForItsRequestAndALateUploadLeavesNoFile)
{
    using namespace std::chrono_literals;
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    const QList<qint64> before = portalFileIds();
    admin("/_Test/Fault", R"({"path": "/Module/B2b/Update", "delayMs": 800, "count": 1})");
    m_next = FileHandle::fromBytes("logo.png", pngOf(QSize(24, 16), Qt::red));
    click(view->saveButton());
    ASSERT_FALSE(view->saveButton()->isEnabled());
    click(view->visuals()->uploadButton("B2B_LOGO"));
    QTest::qWait(300);
    EXPECT_FALSE(view->saveButton()->isEnabled()) << "the request is still under way";
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }, 10s));
    EXPECT_EQ(portalFileIds(), before) << "nothing uploaded that the saved record does not name";
    deleteFaults();

    view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    admin("/_Test/Fault", R"({"path": "/File/Upload", "delayMs": 600, "count": 1})");
    click(view->visuals()->uploadButton("B2B_LOGO"));
    ASSERT_TRUE(waitUntil([&] { return view->visuals()->isBusy(); }));
    closeSettings();
    QTest::qWait(1200);
    EXPECT_TRUE(waitUntil([&] { return portalFileIds() == before; })) << "the late upload is deleted";
}

TEST_F(PortalVisualsWalk, TheDefaultTariffIsChosenByItsCodeAndAnEmptiedFieldStoresNone)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    ZavoTextFormSelector *tariff = view->defaultTariffField();
    ASSERT_NE(tariff, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tariff->codeText() == "WHOLESALE"; }))
        << tariff->codeText().toStdString();
    retype(tariff->codeField(), "base");
    QTest::keyClick(tariff->codeField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return tariff->currentItem() && tariff->currentItem()->id == 88; }))
        << tariff->codeText().toStdString() << " "
        << (tariff->currentItem() ? tariff->currentItem()->id : -1);
    saveSettings(view);
    EXPECT_EQ(stored().defaultTariffId, std::optional<qint64>(88));

    view = openSettings<ModuleB2bView>("B2B");
    tariff = view->defaultTariffField();
    ASSERT_TRUE(waitUntil([&] { return tariff->codeText() == "BASE"; }));
    retype(tariff->codeField(), "");
    QTest::keyClick(tariff->codeField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !tariff->currentItem(); }));
    saveSettings(view);
    EXPECT_EQ(stored().defaultTariffId, std::nullopt);
}

// A sub-level whose families cannot be read would be saved with none: Save
// stays off until "Refresh" reads them. A refused section save keeps the editor.
TEST_F(PortalVisualsWalk, ASubLevelWithoutItsFamiliesCannotBeSavedAndARefusedSectionKeepsItsInput)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->sections().isEmpty());
    const B2bCategoryAdmin section = view->sections().first();
    ASSERT_FALSE(section.families.isEmpty());
    B2bCategoryPage *editor = openSection(view, section.id);
    ASSERT_NE(editor, nullptr);

    admin("/_Test/Fault", R"({"path": "/B2BAdmin/Category/AvailableFamilies", "status": 500, "count": 1})");
    B2bFamilyPage *subLevel = subLevelEditorOpenedBy(
        editor->subLevelEditButton(section.families.first().id));
    ASSERT_NE(subLevel, nullptr);
    EXPECT_FALSE(subLevel->saveButton()->isEnabled());
    ASSERT_NE(subLevel->refreshButton(), nullptr);
    click(subLevel->refreshButton());
    ASSERT_TRUE(waitUntil([&] { return subLevel->saveButton()->isEnabled(); }));
    QList<qint64> mapped;
    for (const B2bMappedItem &family : section.families.first().productFamilies)
        mapped << family.id;
    EXPECT_EQ(subLevel->selectedFamilyIds(), mapped);
    click(subLevel->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<B2bFamilyPage *>() == nullptr; }));

    // Another section's code is refused by the server: the editor stays with what was typed.
    ASSERT_GE(view->sections().size(), 2);
    retype(editor->codeField(), view->sections().last().code);
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled() && toastCount() > 0; }));
    EXPECT_EQ(window->findChild<B2bCategoryPage *>(), editor);
    EXPECT_EQ(editor->codeField()->text(), view->sections().last().code);
    EXPECT_EQ(editor->record()->code, section.code);
    click(editor->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<B2bCategoryPage *>() == nullptr; }));
}

// A section opened while the product categories cannot be read keeps the
// categories it was read with, chosen, for a save to send back.
TEST_F(PortalVisualsWalk, ASectionWhoseCategoriesCannotBeReadKeepsThem)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->sections().isEmpty());
    const B2bCategoryAdmin section = view->sections().first();
    QList<qint64> linked;
    for (const B2bMappedItem &category : section.productCategories)
        linked << category.id;
    ASSERT_FALSE(linked.isEmpty());
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/ValueList/GetListByCode", failure);
        B2bCategoryPage *editor = openSection(view, section.id);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->selectedCategoryIds(), linked);
        EXPECT_EQ(editor->offeredCategories().size(), linked.size()) << "the linked categories are offered";
        deleteFaults();
        click(editor->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return window->findChild<B2bCategoryPage *>() == nullptr; }));
    }
    closeSettings();
}

// A section, a sub-level or a theme saved from its editor that the server
// answers without an error but without the record was not saved: the editor
// says so and stays open with what was typed.
TEST_F(PortalVisualsWalk, AnEditorSaveAnsweredWithoutItsRecordIsToldAndKeepsWhatWasTyped)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    const auto keep = keepToastsUp();
    ASSERT_FALSE(view->sections().isEmpty());
    const B2bCategoryAdmin section = view->sections().first();
    ASSERT_FALSE(section.families.isEmpty());
    std::optional<qint64> theme;
    for (const B2bTheme &shown : view->themes())
        if (view->themeEditButton(shown.id))
            theme = shown.id;
    ASSERT_TRUE(theme) << "a theme that can be edited";

    struct Editor
    {
        QPointer<QWidget> page;
        ZavoTextForm *field = nullptr;
        QAbstractButton *save = nullptr;
    };
    const auto subLevel = [&]() -> Editor {
        B2bCategoryPage *parent = openSection(view, section.id);
        if (!parent)
            return {};
        click(parent->subLevelEditButton(section.families.first().id));
        B2bFamilyPage *editor = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            editor = window->findChild<B2bFamilyPage *>();
            return editor && !editor->isLoading() && editor->saveButton()->isEnabled();
        })) << "not so within 5 s";
        return editor ? Editor{editor, editor->labelField(), editor->saveButton()} : Editor{};
    };
    const struct
    {
        const char *what;
        const char *route;
        std::function<Editor()> open;
    } cases[] = {
        {"a section",
         "/B2BAdmin/Category/Set",
         [&]() -> Editor {
             B2bCategoryPage *editor = openSection(view, section.id);
             return editor ? Editor{editor, editor->labelField(), editor->saveButton()} : Editor{};
         }},
        {"a sub-level", "/B2BAdmin/Category/Family/Set", subLevel},
        {"a theme",
         "/B2BAdmin/Theme/Update",
         [&]() -> Editor {
             click(view->themeEditButton(*theme));
             B2bThemePage *editor = nullptr;
             EXPECT_TRUE(waitUntil([&] {
                 return (editor = window->findChild<B2bThemePage *>()) != nullptr;
             })) << "not so within 5 s";
             return editor ? Editor{editor, editor->nameField(), editor->saveButton()} : Editor{};
         }},
    };
    for (const auto &editor : cases) {
        SCOPED_TRACE(editor.what);
        const Editor shown = editor.open();
        ASSERT_TRUE(shown.page && shown.field && shown.save) << "the editor never showed";
        retype(shown.field, QStringLiteral("Essai non fait"));
        answerUnmadeOnce(editor.route, "null");
        click(shown.save);
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(shown.page) << "the editor stays";
        EXPECT_TRUE(shown.page->isVisible());
        EXPECT_EQ(shown.field->text(), QStringLiteral("Essai non fait"));
        EXPECT_TRUE(waitUntil([&] { return shown.save->isEnabled(); }));
        dismissToasts();
        while (topLayer() && !topLayer()->findChild<ModuleB2bView *>())
            closeTopDialog();
    }
    closeSettings();
}

// A theme list that cannot be read is said so and leaves the portal's theme
// as it is stored, Save sends once while its request runs, and a deletion the server does not
// answer with true leaves the section listed.
TEST_F(PortalVisualsWalk, AnUnreadThemeListKeepsTheThemeAndOnlyATrueAnswerDeletesASection)
{
    using namespace std::chrono_literals;
    const auto themes = awaited(B2bAdminService::listThemes());
    ASSERT_TRUE(themes.response && !themes.response->isEmpty());
    std::optional<qint64> chosen;
    for (const B2bTheme &theme : *themes.response)
        if (theme.actif)
            chosen = theme.id;
    ASSERT_TRUE(chosen);
    B2bParameter parameters = stored();
    parameters.themeId = chosen;
    ASSERT_TRUE(awaited(ModuleService::updateB2bModule(parameters)).response);

    admin("/_Test/Fault", R"({"path": "/B2BAdmin/Theme/List", "status": 500, "count": 1})");
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->themes().isEmpty());
    auto *unread = view->findChild<QLabel *>("b2bThemesUnread");
    EXPECT_TRUE(unread && unread->isVisible()) << "the themes' failure is said, not a portal without themes";
    admin("/_Test/Fault", R"({"path": "/Module/B2b/Update", "delayMs": 400, "count": 1})");
    click(view->saveButton());
    EXPECT_FALSE(view->saveButton()->isEnabled()) << "no second request while one runs";
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }, 10s));
    EXPECT_EQ(stored().themeId, chosen);

    view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->sections().isEmpty());
    const qint64 section = view->sections().first().id;
    admin("/_Test/Fault", R"({"path": "/B2BAdmin/Category/Delete", "status": 200, "count": 1, )"
                          R"("body": "{\"response\":false,\"information\":null,\"error\":null}"})");
    click(view->sectionDeleteButton(section));
    answerQuestion();
    EXPECT_TRUE(toldNotMade()) << "the deletion not made is told";
    ASSERT_NE(view->sectionDeleteButton(section), nullptr) << "the row stays";
    bool listed = false;
    for (const B2bCategoryAdmin &kept : view->sections())
        listed = listed || kept.id == section;
    EXPECT_TRUE(listed);
    closeSettings();
}

// Sections whose read fails are not a portal without any: the settings say
// they could not be read rather than that every product shows under "Other".
TEST_F(PortalVisualsWalk, SectionsThatCannotBeReadAreSaidSoAndNotShownAsNone)
{
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/B2BAdmin/Category/List", failure);
        auto *view = openSettings<ModuleB2bView>("B2B");
        ASSERT_NE(view, nullptr);
        auto *unread = view->findChild<QLabel *>("b2bSectionsUnread");
        ASSERT_NE(unread, nullptr) << "the sections' failure is said";
        EXPECT_TRUE(unread->isVisible());
        for (const QLabel *label : view->findChildren<QLabel *>())
            EXPECT_FALSE(label->text().startsWith(tx("No section", "Aucun rayon"))) << label->text().toStdString();
        deleteFaults();
        closeSettings();
    }
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->sections().isEmpty());
    EXPECT_EQ(view->findChild<QLabel *>("b2bSectionsUnread"), nullptr);
    closeSettings();
}

// A theme's or a sub-level's deletion the server answers with false, without
// an error, deleted nothing: a red notice says so and its row stays.
TEST_F(PortalVisualsWalk, AThemeOrSubLevelDeletionAnsweredFalseIsToldAndTheRowStays)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    const auto keep = keepToastsUp();
    std::optional<qint64> theme;
    for (const B2bTheme &shown : view->themes())
        if (view->themeDeleteButton(shown.id))
            theme = shown.id;
    ASSERT_TRUE(theme) << "a theme that can be deleted";
    answerUnmadeOnce("/B2BAdmin/Theme/Delete");
    click(view->themeDeleteButton(*theme));
    answerQuestion();
    EXPECT_TRUE(toldNotMade());
    EXPECT_NE(view->themeDeleteButton(*theme), nullptr) << "the row stays";
    dismissToasts();

    ASSERT_FALSE(view->sections().isEmpty());
    const B2bCategoryAdmin section = view->sections().first();
    ASSERT_FALSE(section.families.isEmpty());
    B2bCategoryPage *editor = openSection(view, section.id);
    ASSERT_NE(editor, nullptr);
    const QStringList rows = editor->subLevelRowTexts();
    answerUnmadeOnce("/B2BAdmin/Category/Family/Delete");
    editor->deleteSubLevel(section.families.first());
    answerQuestion();
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(editor->subLevelRowTexts(), rows);
    EXPECT_NE(editor->subLevelDeleteButton(section.families.first().id), nullptr);
    click(editor->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<B2bCategoryPage *>() == nullptr; }));
}

// An upload answered without its file is told, and the row shows no new picture.
TEST_F(PortalVisualsWalk, AnUploadAnsweredWithoutItsFileIsToldAndAddsNoPicture)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    B2bVisualsSection *visuals = view->visuals();
    const auto keep = keepToastsUp();
    const auto shownBefore = visuals->files().keys();
    const QList<qint64> storedBefore = portalFileIds();
    answerUnmadeOnce("/File/Upload", "null");
    m_next = FileHandle::fromBytes("logo-perdu.png", pngOf(QSize(24, 16), Qt::magenta));
    click(visuals->uploadButton("B2B_LOGO"));
    EXPECT_TRUE(toldNotMade());
    EXPECT_TRUE(waitUntil([visuals] { return !visuals->isBusy(); }));
    EXPECT_EQ(visuals->files().keys(), shownBefore);
    EXPECT_EQ(portalFileIds(), storedBefore);
    closeSettings();
}

// A picture the clerk removes is deleted at once when this visit uploaded it:
// a deletion the server answers with false is told and the file is still
// there. The upload a replacement lets go is a clean-up and is not told.
TEST_F(PortalVisualsWalk, ARemovedPictureAnsweredFalseIsToldButAReplacedUploadIsNot)
{
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    B2bVisualsSection *visuals = view->visuals();
    const auto keep = keepToastsUp();
    const qint64 replaced = uploadLogo(visuals, "logo-rouge.png", Qt::red);
    ASSERT_NE(replaced, 0);
    answerUnmadeOnce("/File/Delete");
    const qint64 kept = uploadLogo(visuals, "logo-vert.png", Qt::green);
    ASSERT_NE(kept, 0);
    EXPECT_TRUE(portalFileIds().contains(replaced)) << "its clean-up was answered false";

    answerUnmadeOnce("/File/Delete");
    click(visuals->removeButton("B2B_LOGO"));
    answerQuestion();
    EXPECT_TRUE(toldNotMade());
    EXPECT_TRUE(portalFileIds().contains(kept)) << "nothing was deleted";
    const QList<ZavoToast *> shown = toasts();
    EXPECT_EQ(std::count_if(shown.cbegin(),
                            shown.cend(),
                            [](ZavoToast *toast) { return toast->title() == changeNotMadeText(); }),
              1)
        << "only the removal the clerk asked for is told";
    closeSettings();
}

} // namespace
} // namespace zavo::testing
