/*
 * Queues server answers, works the dialog on top of the window and builds module records for tests
 * of the module pages. A test queues its answers on the inherited server before the action that
 * asks for them, then uses answerQuestion() and dialogMessage() on whichever layer is on top. The
 * animation settings belong to ModuleCard as a whole, so they are set for each test and put back
 * after it.
 */
#pragma once

// The marketplace and the module settings views in a shown window against a
// scripted server, with the progress animation of the cards shortened.
#include "helpers/dialog_helper_layer.h"
#include "notifier/providers/module_provider.h"
#include "pages/module/module_card.h"
#include "profile_fixture.h"

#include <QLabel>
#include <QPushButton>

namespace zavo::test {

class ModuleFixture : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        ModuleCard::setProgressStepMs(1);
        ModuleCard::setExtraTenths(0);
    }
    void TearDown() override
    {
        // These settings are static and would carry over into later tests in the same program.
        ModuleCard::setProgressStepMs(100);
        ModuleCard::setExtraTenths(std::nullopt);
        ProfileFixture::TearDown();
    }

    // One answer whose "response" is `payload`.
    void answer(const nlohmann::json &payload,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        server.enqueueJson(200,
                           QByteArray::fromStdString(nlohmann::json{{"response", payload}}.dump()),
                           delay);
    }
    void answerError(const char *code = "INVALID_REQUEST", const char *message = "refused")
    {
        server.enqueueJson(400, errorEnvelope(code, message));
    }

    // Null when no dialog is open. The helpers below pass that on as a null button or an empty
    // text.
    ModalLayer *topLayer() const { return ModalLayer::topLayer(window.get()); }
    QPushButton *dialogButton(const char *name) const
    {
        ModalLayer *layer = topLayer();
        return layer ? layer->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
    }
    // Answers the open question: yes, or cancel.
    void answerQuestion(bool yes)
    {
        // Waits because the question may open late. A failed ASSERT leaves only this helper, and
        // the calling test runs on.
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
        QPushButton *button = dialogButton(yes ? "zavoDialogFilledButton" : "zavoDialogTextButton");
        ASSERT_NE(button, nullptr);
        click(button);
        QApplication::processEvents();
    }
    QString dialogMessage() const
    {
        ModalLayer *layer = topLayer();
        auto *label = layer ? layer->findChild<QLabel *>(QStringLiteral("zavoDialogMessage"))
                            : nullptr;
        return label ? label->text() : QString();
    }

    ModuleProvider &modules() const { return context->modules(); }

    // `parameters` is taken by value because three keys are added to it. It must be an object or
    // null: a string key on a JSON array throws.
    static nlohmann::json moduleRecord(const char *code, bool enabled, nlohmann::json parameters)
    {
        parameters["id"] = 1;
        parameters["createDate"] = nullptr;
        parameters["createUser"] = nullptr;
        return {{"id", 3},
                {"createDate", nullptr},
                {"createUser", nullptr},
                {"code", code},
                {"enabled", enabled},
                {"type", "SALE"},
                {"parameters", parameters}};
    }
};

} // namespace zavo::test
