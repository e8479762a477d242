#pragma once

// What the walks of a way out taken while a save travels share: the save
// answered 900 ms late, stored or refused, whether its refusal is on screen,
// and the faults lifted after each test.
#include "components/toast.h"
#include "helpers/dialog_helper_layer.h"
#include "shell_ways_out.h"
#include "wait_for.h"

#include <QByteArray>
#include <QLabel>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace zavo::testing {

struct SaveAnswer
{
    const char *what;
    bool refused;
};

inline const SaveAnswer kSaveAnswers[] = {{"stored", false}, {"refused", true}};

template<class Walk>
class LateSaveWalk : public Walk
{
protected:
    void TearDown() override
    {
        if (!this->IsSkipped())
            Walk::deleteFaults();
        Walk::TearDown();
    }

    // The next write to `path` is answered 900 ms late, refused when `refused`.
    static void answerLate(const QString &path, bool refused)
    {
        QByteArray fault = refused ? Walk::refusal(path, 400, "TEST_REFUSAL", 1)
                                   : R"({"path": ")" + path.toUtf8() + R"(", "count": 1})";
        fault.insert(1, R"("delayMs": 900, )");
        Walk::admin("/_Test/Fault", fault);
    }

    // Once the write was stored, the way out `way` taken from `location` went on.
    void expectWentOn(ShellWay way, const QString &location)
    {
        const auto tenSeconds = std::chrono::seconds(10);
        if (way == ShellWay::signingOut) {
            EXPECT_TRUE(
                zavo::test::waitUntil([this] { return this->router()->location() == "/login"; },
                                      tenSeconds))
                << "still signed in after the write was stored";
            this->keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
        } else if (way == ShellWay::closingTheWindow) {
            EXPECT_TRUE(
                zavo::test::waitUntil([this] { return !this->window->isVisible(); }, tenSeconds))
                << "the window stays after the write was stored";
        } else {
            EXPECT_TRUE(zavo::test::waitUntil([&] { return this->router()->location() != location; },
                                              tenSeconds))
                << "the page stays after the write was stored";
        }
    }

    // The server's refusal is on screen, in a notice or in a dialog.
    bool refusalTold() const
    {
        const QString refusal = QString::fromUtf8(Walk::kTestRefusal);
        return zavo::test::waitUntil(
            [&] {
                for (ZavoToast *toast : this->toasts())
                    if ((toast->title() + toast->subtitle().value_or(QString())).contains(refusal))
                        return true;
                for (ModalLayer *layer : ModalLayer::layers(this->window.get()))
                    for (QLabel *label : layer->findChildren<QLabel *>())
                        if (label->text().contains(refusal))
                            return true;
                return false;
            },
            std::chrono::seconds(10));
    }
};

} // namespace zavo::testing
