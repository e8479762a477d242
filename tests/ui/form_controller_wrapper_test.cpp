// One controller across rebuilds of the wrapped content.
#include "models/_general/zavo_controller_wrapper.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Reports at its own destruction whether the content had already gone. Both pointers refer to
// locals of the test, which must outlive the wrapper.
struct ListController
{
    explicit ListController(bool *contentGoneFirst, const QPointer<QWidget> *content)
        : m_contentGoneFirst(contentGoneFirst)
        , m_content(content)
    {}
    // A QPointer turns null once its widget is destroyed, so the flag stays false if the
    // controller goes first.
    ~ListController() { *m_contentGoneFirst = m_content->isNull(); }
    int attached = 0;

private:
    bool *m_contentGoneFirst;
    const QPointer<QWidget> *m_content;
};

TEST(ZavoControllerWrapper, OneCreationElevenBuildsSameController)
{
    bool contentGoneFirst = false;
    QPointer<QWidget> content;
    int created = 0;
    QList<ListController *> seen;
    auto create = [&] {
        ++created;
        return std::make_unique<ListController>(&contentGoneFirst, &content);
    };
    auto builder = [&](QWidget *context, ListController &controller) -> QWidget * {
        seen.append(&controller);
        ++controller.attached;
        content = new QLabel(QStringLiteral("list"), context);
        return content;
    };
    {
        // The inner scope destroys the wrapper before the flag is read below.
        ZavoControllerWrapper<ListController> wrapper(create, builder);
        EXPECT_EQ(created, 0); // not at construction
        EXPECT_EQ(wrapper.controller(), nullptr);
        wrapper.show(); // first build
        EXPECT_EQ(created, 1);
        for (int i = 0; i < 10; ++i) {
            QPointer<QWidget> previous = content;
            // Each rebuild passes a new factory. It also increments the count, so the count
            // staying at 1 shows that none of them was called.
            wrapper.rebuild(
                [&] {
                    ++created;
                    return std::make_unique<ListController>(&contentGoneFirst, &content);
                },
                builder);
            EXPECT_TRUE(previous.isNull()); // the old content is gone
        }
        EXPECT_EQ(created, 1);
        // One build from show() and ten from rebuild(), with the same controller address each
        // time.
        ASSERT_EQ(seen.size(), 11);
        for (ListController *c : seen)
            EXPECT_EQ(c, wrapper.controller());
        EXPECT_EQ(wrapper.controller()->attached, 11);
        EXPECT_EQ(wrapper.content(), content.data());
    }
    EXPECT_TRUE(contentGoneFirst); // content released before the controller it uses
}

// The controller lives as long as its wrapper. Each call of make() destroys its wrapper on return,
// so the factory runs again and the shared count gives 1, then 2.
TEST(ZavoControllerWrapper, AWrapperPlacedAnewGetsANewController)
{
    int created = 0;
    auto make = [&] {
        ZavoControllerWrapper<int> wrapper(
            [&] {
                ++created;
                return std::make_unique<int>(created);
            },
            [](QWidget *context, int &) { return new QWidget(context); });
        // Builds the content without showing the widget.
        wrapper.build();
        return *wrapper.controller();
    };
    EXPECT_EQ(make(), 1);
    EXPECT_EQ(make(), 2);
}

} // namespace
} // namespace zavo
