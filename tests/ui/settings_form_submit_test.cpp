// What a settings form in a dialog does with its request: busy until the
// reply, the follow-up only on an accepted reply, and nothing at all once the
// form has gone (a dialog closed while its save was on the way).
#include "pages/settings/common/settings_form_submit.h"

#include "dialog_fixture.h"
#include "wait_for.h"

#include <QPromise>

namespace zavo::test {
namespace {

struct Seen
{
    QList<bool> busy;
    QList<bool> accepted;
};

class SettingsFormSubmit : public DialogWindowTest
{
protected:
    void submit(QWidget *form)
    {
        promise.start();
        submitSettingsForm(
            form,
            promise.future(),
            [this](bool busy) { seen.busy << busy; },
            [this](const bool &value) { seen.accepted << value; });
    }
    void answer(const ZavoResponseDTO<bool> &reply)
    {
        promise.addResult(reply);
        promise.finish();
        processEventsFor(50ms);
    }

    QPromise<ZavoResponseDTO<bool>> promise;
    Seen seen;
};

TEST_F(SettingsFormSubmit, BusyUntilTheReplyAndTheFollowUpOnlyWhenAccepted)
{
    ZavoResponseDTO<bool> accepted;
    accepted.response = true;
    const ZavoResponseDTO<bool> refused
        = ZavoResponseDTO<bool>::fromMessage(QStringLiteral("REFUSED"), QStringLiteral("Refused"));
    const struct
    {
        const char *name;
        ZavoResponseDTO<bool> reply;
        QList<bool> accepted;
    } cases[] = {
        {"accepted", accepted, {true}},
        {"refused", refused, {}},
    };
    for (const auto &c : cases) {
        promise = QPromise<ZavoResponseDTO<bool>>();
        seen = {};
        auto *form = new QWidget(window.get());
        submit(form);
        EXPECT_EQ(seen.busy, QList<bool>{true}) << c.name << ": busy as soon as it is sent";
        EXPECT_TRUE(seen.accepted.isEmpty()) << c.name;
        answer(c.reply);
        EXPECT_EQ(seen.busy, (QList<bool>{true, false})) << c.name;
        EXPECT_EQ(seen.accepted, c.accepted) << c.name;
        delete form;
    }
}

TEST_F(SettingsFormSubmit, AFormGoneBeforeTheReplyHearsNothing)
{
    auto *form = new QWidget(window.get());
    submit(form);
    delete form;
    ZavoResponseDTO<bool> accepted;
    accepted.response = true;
    answer(accepted);
    EXPECT_EQ(seen.busy, QList<bool>{true});
    EXPECT_TRUE(seen.accepted.isEmpty());
}

} // namespace
} // namespace zavo::test
