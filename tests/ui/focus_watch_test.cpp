// A widget's watch on the focus ends with its own destructor: the focus its
// QWidget part clears afterwards is not reported to the half-destroyed object.

#include "helpers/focus_watch.h"

#include "window_activation.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

struct Reports
{
    int whileWhole = 0;
    int afterItsDestructor = 0;
};

class Watching : public QWidget
{
public:
    explicit Watching(Reports &reports)
        : m_reports(reports)
    {
        auto *layout = new QVBoxLayout(this);
        m_field = new QLineEdit(this);
        layout->addWidget(m_field);
        const auto report = [this] {
            ++(m_destroyed ? m_reports.afterItsDestructor : m_reports.whileWhole);
        };
        m_watch = FocusWatch(this, report);
    }
    // A plain connection to the application's signal is called once more
    // after this, as the QWidget part clears the focus of the field.
    ~Watching() override { m_destroyed = true; }
    QLineEdit *field() const { return m_field; }

private:
    Reports &m_reports;
    QLineEdit *m_field = nullptr;
    bool m_destroyed = false;
    FocusWatch m_watch;
};

} // namespace

TEST(FocusWatchTest, AWidgetGoingWithTheFocusInsideIsNotToldOfItAfterItsDestructor)
{
    Reports reports;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    auto *watching = new Watching(reports);
    layout->addWidget(watching);
    window.show();
    ASSERT_TRUE(test::activateWindow(window));
    watching->field()->setFocus();
    ASSERT_TRUE(watching->field()->hasFocus());
    EXPECT_GE(reports.whileWhole, 1);
    delete watching;
    EXPECT_EQ(reports.afterItsDestructor, 0);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}
