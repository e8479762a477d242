#pragma once

// A page placed in a shown window of the common screen, as the shell shows
// one, against the scripted server: the day set to Monday 16 March 2026 and
// every request not scripted answered with an empty payload.
#include "api_test_fixture.h"
#include "core/client_clock.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace zavo::test {

class PageWindowTest : public ApiTestFixture
{
public:
    void place(QWidget *widget)
    {
        window->layout()->addWidget(widget);
        widget->show();
    }

    std::unique_ptr<QWidget> window;

protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        ClientClock::setNow(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
        server.setFallback(ScriptedAnswer::json(200, R"({"response":null})"));
        window = std::make_unique<QWidget>();
        window->resize(1280, 900);
        new QVBoxLayout(window.get());
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        ClientClock::reset();
        ApiTestFixture::TearDown();
    }
};

} // namespace zavo::test
