// A portal section typed by a clerk as its editor opens: "Ajouter" clicked
// in the portal's settings, then at once, never waiting for the screen, the
// section's code, Tab, its label, Tab, its order, while the product
// categories it offers are still being read; a category ticked and
// "Sauvegarder" clicked. The section is read back from the server as typed.
// A stored section's next save answered with another section keeps its own.
// Languages the sign-in could not read are told and read again.
#include "clerk_typist.h"
#include "components/small/read_failure_panel.h"
#include "helpers/change_answer.h"
#include "helpers/type_ahead.h"
#include "l10n/tx.h"
#include "marketplace_walk_fixture.h"
#include "models/json/json_fwd.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QScopeGuard>
#include <QTest>

#include <nlohmann/json.hpp>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

class ClerkB2bSectionWalk : public MarketplaceWalk
{
protected:
    // A product category of no section yet (the demo's each have theirs).
    std::optional<qint64> freeCategory(const QString &code, const QString &name)
    {
        ValueItemCreate free;
        free.code = code;
        free.name = name;
        const auto category = awaited(
            ValueListService::createValueItem(free, QStringLiteral("PRODUCT_CATEGORY")));
        EXPECT_TRUE(category.response) << category.getErrorMessage().toStdString();
        return category.response ? std::optional<qint64>(category.response->id) : std::nullopt;
    }

    // A section typed as `code` over a category of its own, saved in its
    // editor, and another section of the folder.
    struct StoredSection
    {
        B2bCategoryPage *editor = nullptr;
        qint64 own = 0;
        std::optional<B2bCategoryAdmin> other;
    };
    StoredSection storedSectionBesideAnother(const char *code,
                                             const char *categoryCode,
                                             const char *categoryName)
    {
        StoredSection stored;
        signInWithModule("B2B");
        if (HasFatalFailure())
            return stored;
        const std::optional<qint64> category = freeCategory(QString::fromUtf8(categoryCode),
                                                            QString::fromUtf8(categoryName));
        auto *view = category ? openSettings<ModuleB2bView>("B2B") : nullptr;
        stored.editor = view ? newSectionEditor(view) : nullptr;
        if (!stored.editor) {
            ADD_FAILURE() << "no section editor";
            return stored;
        }
        QTest::keyClicks(stored.editor->codeField()->lineEdit(), code);
        stored.editor->setSelectedCategoryIds({*category});
        click(stored.editor->saveButton());
        if (!waitUntil([&] {
                return stored.editor->record().has_value() && !stored.editor->isSaving();
            })) {
            ADD_FAILURE() << "the section was not saved";
            return stored;
        }
        stored.own = stored.editor->record()->id;
        for (const B2bCategoryAdmin &section :
             awaited(B2bAdminService::listCategories()).response.value_or(QList<B2bCategoryAdmin>()))
            if (section.id != stored.own)
                stored.other = section;
        if (!stored.other)
            ADD_FAILURE() << "no other section in the demo";
        return stored;
    }
};

TEST_F(ClerkB2bSectionWalk, ASectionTypedAsItsEditorOpensIsStoredAsTyped)
{
    signInWithModule("B2B");
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<qint64> category = freeCategory(QStringLiteral("QUAICAT"),
                                                        QStringLiteral("Quai"));
    ASSERT_TRUE(category);
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 900})");
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("click on Ajouter"), [&] { click(view->sectionAddButton()); });
    clerk.type(QStringLiteral("QUAI")).key(Qt::Key_Tab).type(QStringLiteral("Marée du jour"));
    clerk.key(Qt::Key_Tab).type(QStringLiteral("3"));
    const bool done = clerk.finish();
    B2bCategoryPage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = window->findChild<B2bCategoryPage *>();
        const TypeAhead *typeAhead = TypeAhead::instance();
        return editor && !editor->isLoading()
               && (!typeAhead || (typeAhead->waitingKeys() == 0 && !typeAhead->isHolding()));
    }, 20s));
    deleteFaults();
    ASSERT_TRUE(done) << clerk.journal().join('\n').toStdString();
    editor->setSelectedCategoryIds({*category});
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return editor->record().has_value() && !editor->isSaving(); }))
        << "code " << editor->codeField()->text().toStdString() << ", label "
        << editor->labelField()->text().toStdString() << "\n"
        << clerk.journal().join('\n').toStdString();

    std::optional<B2bCategoryAdmin> stored;
    for (const B2bCategoryAdmin &section :
         awaited(B2bAdminService::listCategories()).response.value_or(QList<B2bCategoryAdmin>()))
        if (section.code == QStringLiteral("QUAI"))
            stored = section;
    ASSERT_TRUE(stored) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(stored->name, QStringLiteral("Marée du jour"));
    EXPECT_EQ(stored->position, 3);
}

// A stored section whose next save is answered with another section tells
// so and stays the section it is, what was typed still to save.
TEST_F(ClerkB2bSectionWalk, ASaveAnsweredWithAnotherSectionIsToldAndNotTaken)
{
    const StoredSection stored = storedSectionBesideAnother("CRIEE", "CRIEECAT", "Criée");
    ASSERT_FALSE(HasFatalFailure());
    B2bCategoryPage *editor = stored.editor;
    const qint64 own = stored.own;
    const std::optional<B2bCategoryAdmin> other = stored.other;

    const auto keep = keepToastsUp();
    editor->labelField()->lineEdit()->selectAll();
    QTest::keyClicks(editor->labelField()->lineEdit(), "Halle du matin");
    answerOnceWith("/B2BAdmin/Category/Set",
                   nlohmann::json::parse(zavo::json::encode(*other).dump()));
    const QString success = tx("Success", "Succès");
    const auto successes = toastTitles().count(success);
    click(editor->saveButton());
    EXPECT_TRUE(waitUntil([&] { return toastTitles().contains(otherRecordAnsweredText()); }));
    ASSERT_TRUE(waitUntil([&] { return !editor->isSaving(); }));
    EXPECT_EQ(editor->record()->id, own);
    EXPECT_EQ(editor->codeField()->text(), QStringLiteral("CRIEE"));
    EXPECT_EQ(editor->labelField()->text(), QStringLiteral("Halle du matin"));
    EXPECT_EQ(toastTitles().count(success), successes) << "no success told";
}

// A sub-level's save is answered with its section: answered with another
// section, it tells so, and neither the sub-level nor its section takes it.
TEST_F(ClerkB2bSectionWalk, ASubLevelSaveAnsweredWithAnotherSectionIsToldAndNotTaken)
{
    const StoredSection stored = storedSectionBesideAnother("VIVIER", "VIVIERCAT", "Vivier");
    ASSERT_FALSE(HasFatalFailure());
    B2bCategoryPage *editor = stored.editor;
    const qint64 own = stored.own;
    const std::optional<B2bCategoryAdmin> other = stored.other;
    ASSERT_NE(editor->addSubLevelButton(), nullptr);

    B2bFamilyPage *subLevel = subLevelEditorOpenedBy(editor->addSubLevelButton());
    ASSERT_NE(subLevel, nullptr);
    QTest::keyClicks(subLevel->codeField()->lineEdit(), "HOMARD");
    const auto keep = keepToastsUp();
    answerOnceWith("/B2BAdmin/Category/Family/Set",
                   nlohmann::json::parse(zavo::json::encode(*other).dump()));
    const QString success = tx("Success", "Succès");
    const auto successes = toastTitles().count(success);
    click(subLevel->saveButton());
    EXPECT_TRUE(waitUntil([&] { return toastTitles().contains(otherRecordAnsweredText()); }));
    ASSERT_TRUE(waitUntil([&] { return !subLevel->isSaving(); }));
    EXPECT_EQ(editor->record()->id, own) << "the section editor took the other section";
    EXPECT_EQ(editor->codeField()->text(), QStringLiteral("VIVIER"));
    EXPECT_FALSE(subLevel->record().has_value());
    EXPECT_EQ(subLevel->codeField()->text(), QStringLiteral("HOMARD"));
    EXPECT_EQ(toastTitles().count(success), successes) << "no success told";
}

// A section's language choice whose languages the sign-in could not read
// says so, and its "Réessayer" reads them and offers them.
TEST_F(ClerkB2bSectionWalk, LanguagesTheSignInCouldNotReadAreToldAndReadAgain)
{
    signInWithModule("B2B");
    ASSERT_FALSE(HasFatalFailure());
    const auto read = awaited(ConfigurationService::getLanguages());
    ASSERT_TRUE(read.response) << read.getErrorMessage().toStdString();
    const QList<Language> declared = read.response->dataList;
    ASSERT_FALSE(declared.isEmpty());
    const auto restore = qScopeGuard([declared] {
        AppConfig::availableLanguages() = declared;
        AppConfig::availableLanguagesUnread() = false;
    });
    auto *view = openSettings<ModuleB2bView>("B2B");
    ASSERT_NE(view, nullptr);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        AppConfig::availableLanguages().clear();
        AppConfig::availableLanguagesUnread() = true;
        failReads("/Configuration/Language/GetAll", failure);
        B2bCategoryPage *editor = newSectionEditor(view);
        ASSERT_NE(editor, nullptr);
        auto *unread = editor->findChild<ReadFailurePanel *>("b2bEditorLanguagesUnread");
        ASSERT_NE(unread, nullptr);
        EXPECT_TRUE(unread->isVisible());
        EXPECT_EQ(editor->languageChoice()->button()->entries().size(), 1);
        retryUntilRead(unread->retryButton(), editor, "b2bEditorLanguagesUnread");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(editor->languageChoice()->button()->entries().size(), declared.size() + 1);
        EXPECT_EQ(editor->languageChoice()->button()->shownText(), "Par défaut");
        ModalLayer::topLayer(window.get())->closeWith(std::nullopt);
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<B2bCategoryPage *>(); }, 10s));
    }
}

} // namespace
} // namespace zavo::testing
