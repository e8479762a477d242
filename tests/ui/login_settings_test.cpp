// The sign-in page's folder settings dialog: deleting folders after the
// question, and a folder added from it.
#include "components/add_folder_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "login_page_fixture.h"
#include "pages/login/login_settings_view.h"

#include <QPushButton>
#include <QToolButton>

namespace zavo {
namespace {

using test::LoginPageTest;
using test::waitUntil;

// The folder settings dialog of the page.
class LoginSettingsTest : public LoginPageTest
{
protected:
    LoginSettingsView *openSettings()
    {
        page()->settingsButton()->click();
        LoginSettingsView *view = nullptr;
        EXPECT_TRUE(waitUntil([this, &view] {
            return (view = window->findChild<LoginSettingsView *>()) != nullptr;
        }));
        return view;
    }
    // Answers the open confirmation with the button of that text.
    void answer(const char *text)
    {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        ASSERT_NE(layer, nullptr);
        for (QPushButton *button : layer->findChildren<QPushButton *>())
            if (button->text() == QLatin1String(text)) {
                button->click();
                QApplication::processEvents();
                return;
            }
        FAIL() << "no button " << text;
    }
    static QStringList cardNames(LoginSettingsView *view)
    {
        QStringList names;
        for (QWidget *card : view->folderCards())
            names << card->findChild<QLabel *>("loginSettingsFolderName")->text();
        return names;
    }
};

TEST_F(LoginSettingsTest, DeletingAFolderAsksThenSelectsTheFirstOneLeft)
{
    const QString other = QStringLiteral("http://other.example");
    store("prod",
          {upFolder("A", QStringLiteral("Café")),
           upFolder("B", QStringLiteral("Beta")),
           upFolder("C", QStringLiteral("Gamma")),
           upFolder("B", QStringLiteral("Beta copy")),
           Folder{other, false, "B", "Beta elsewhere"}},
          "C");
    server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    open();
    ASSERT_EQ(ZavoConfig::instance().zavoId, "C");
    LoginSettingsView *view = openSettings();
    ASSERT_NE(view, nullptr);
    // The name decoded as on the sign-in page and in the title, while the
    // stored form keeps one byte a character.
    const QStringList names = cardNames(view);
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names[0], QStringLiteral("A - Café"));
    EXPECT_EQ(AppConfig::folders()[0].name, AppConfig::byteForm(QStringLiteral("Café")));
    EXPECT_EQ(view->folderCards()[0]->findChild<QLabel *>("loginSettingsFolderDetail")->text(),
              QStringLiteral("API: %1 - UP: true").arg(server.baseUrl()));
    EXPECT_EQ(view->folderCards()[4]->findChild<QLabel *>("loginSettingsFolderDetail")->text(),
              "API: http://other.example - UP: false");

    // Declining changes nothing.
    const Folder beta = AppConfig::folders()[1];
    view->deleteConfig(beta);
    answer("No");
    EXPECT_EQ(AppConfig::folders().size(), 5);
    EXPECT_EQ(ZavoConfig::instance().zavoId, "C");

    // Both entries with B's identifier and address go, the one elsewhere stays,
    // and the first folder becomes the selected one.
    view->deleteConfig(beta);
    answer("Yes");
    ASSERT_TRUE(waitUntil([view] { return view->folderCards().size() == 3; }));
    EXPECT_EQ(cardNames(view).mid(1), QStringList({"C - Gamma", "B - Beta elsewhere"}));
    EXPECT_EQ(ZavoConfig::instance().zavoId, "A");
    EXPECT_EQ(SettingsService::getAppConfig("prod").file->folders.size(), 3);

    // Every folder deleted: the page has none to sign in to.
    while (!AppConfig::folders().isEmpty()) {
        view->deleteConfig(AppConfig::folders().first());
        answer("Yes");
    }
    ASSERT_TRUE(waitUntil([view] { return view->folderCards().isEmpty(); }));
    DialogHelper::close(view);
    ASSERT_TRUE(
        waitUntil([this] { return page()->folderPart() == LoginPage::FolderPart::noFolder; }));
    EXPECT_EQ(page()->folderMessage()->text(), "Unable to connect, no folder configured.");
}

TEST_F(LoginSettingsTest, AFolderAddedFromTheSettingsCountsAsDownUntilTheRetry)
{
    store("prod", {upFolder("A", QStringLiteral("Alpha"))});
    server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    open();
    LoginSettingsView *view = openSettings();
    ASSERT_NE(view, nullptr);
    view->addButton()->click();
    AddFolderForm *added = nullptr;
    ASSERT_TRUE(waitUntil(
        [this, &added] { return (added = window->findChild<AddFolderForm *>()) != nullptr; }));
    added->nameField()->setText(QStringLiteral("Nouveau"));
    added->identifierField()->setText(QStringLiteral("N"));
    added->apiField()->setText(server.baseUrl());
    added->addButton()->click();
    ASSERT_TRUE(waitUntil([view] { return view->folderCards().size() == 2; }));
    EXPECT_EQ(AppConfig::folders()[1].zavoId, "N");
    EXPECT_FALSE(AppConfig::folders()[1].isUp);
    // A folder was selected already: it stays so.
    EXPECT_EQ(ZavoConfig::instance().zavoId, "A");
    EXPECT_EQ(SettingsService::getAppConfig("prod").file->folders.size(), 2);
}

} // namespace
} // namespace zavo
