// The add-folder form as typed: which server addresses it takes, and the
// message under the address when the password would cross the network
// readable.
#include "components/add_folder_form.h"

#include "models/_general/form_validator_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// The message under the address, "" while none is shown.
QString shownMessage(const AddFolderForm &form)
{
    const auto *label = form.findChild<QLabel *>(
        QLatin1String(FormValidatorRegistry::messageObjectName));
    return label && label->isVisible() ? label->text() : QString();
}

constexpr const char *kInTheClear
    = "Over http only a server on this computer is reached: enter the server's https address.";

TEST(AddFolderFormTest, PlainHttpIsTakenOnlyForThisComputer)
{
    const struct
    {
        const char *api;
        bool taken;
        bool told; // the message under the address
    } cases[] = {
        {"https://erp.example.com", true, false},
        {"https://192.0.2.7:8443/", true, false},
        {"http://127.0.0.1:8080", true, false},
        {"http://127.8.9.10", true, false},
        {"http://localhost:8080/", true, false},
        {"http://LocalHost", true, false},
        {"http://[::1]:8080", true, false},
        {"http://erp.example.com", false, true},
        {"HTTP://erp.example.com", false, true},
        {"http://192.0.2.7:8080", false, true},
        {"http://10.0.0.1", false, true},
        {"http://[2001:db8::1]", false, true},
        {"http://localhost.example.com", false, true},
        {"http://0.0.0.0:8080", false, true},
        {"ftp://127.0.0.1", false, false},
        {"erp.example.com", false, false},
    };
    for (const auto &address : cases) {
        SCOPED_TRACE(address.api);
        AddFolderForm form(nullptr, true);
        form.show();
        QTest::keyClicks(form.nameField(), QStringLiteral("Alpha"));
        QTest::keyClicks(form.identifierField(), QStringLiteral("A"));
        QTest::keyClicks(form.apiField(), QString::fromLatin1(address.api));
        EXPECT_EQ(form.folder().has_value(), address.taken);
        EXPECT_EQ(form.addButton()->isEnabled(), address.taken);
        EXPECT_EQ(shownMessage(form), address.told ? kInTheClear : "");
        EXPECT_EQ(form.apiField()->property("zavoError").toBool(), address.told);
    }
}

TEST(AddFolderFormTest, TheMessageGoesOnceTheAddressIsCorrected)
{
    AddFolderForm form(nullptr, true);
    form.show();
    form.nameField()->setText(QStringLiteral("Alpha"));
    form.identifierField()->setText(QStringLiteral("A"));
    QTest::keyClicks(form.apiField(), QStringLiteral("http://erp.example.com"));
    ASSERT_EQ(shownMessage(form), kInTheClear);
    form.apiField()->home(false);
    QTest::keyClick(form.apiField(), Qt::Key_Right);
    QTest::keyClick(form.apiField(), Qt::Key_Right);
    QTest::keyClick(form.apiField(), Qt::Key_Right);
    QTest::keyClick(form.apiField(), Qt::Key_Right);
    QTest::keyClicks(form.apiField(), QStringLiteral("s"));
    EXPECT_EQ(form.apiField()->text(), "https://erp.example.com");
    EXPECT_EQ(shownMessage(form), "");
    EXPECT_FALSE(form.apiField()->property("zavoError").toBool());
    ASSERT_TRUE(form.folder().has_value());
    EXPECT_EQ(form.folder()->api, "https://erp.example.com");
}

} // namespace
} // namespace zavo
