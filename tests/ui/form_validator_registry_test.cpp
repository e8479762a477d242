// Form validation: every field's checks, error border property, message under the field.
#include "models/_general/form_validator_registry.h"

#include "form_test_models.h"
#include "models/_general/form_view_page_state.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// A validator answers nullopt for a valid value and a message for an error. None, empty text and
// text of spaces alone all count as missing here.
std::optional<QString> required(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return QStringLiteral("Required");
    return std::nullopt;
}

// Lets none and empty text pass, so on a field with both checks an empty value gives "Required"
// only.
std::optional<QString> noDigits(const std::optional<QString> &text)
{
    if (text && text->contains(QRegularExpression("[0-9]")))
        return QStringLiteral("No digits");
    return std::nullopt;
}

bool hasErrorBorder(const QWidget *w)
{
    // A property that was never set reads as an invalid QVariant, which toBool() turns into false,
    // so a field not yet validated has no error border.
    return w->property(FormValidatorRegistry::errorProperty).toBool();
}

// The form owns the layout, the fields and the registry as their parent. It is declared first
// because the initialisers below it run in this order and need its address.
struct Form
{
    QWidget form;
    QVBoxLayout *column = new QVBoxLayout(&form);
    QLineEdit *name = new QLineEdit(&form);
    QLineEdit *city = new QLineEdit(&form);
    FormValidatorRegistry *registry = new FormValidatorRegistry(&form);

    Form()
    {
        column->addWidget(name);
        column->addWidget(city);
        // The order of registration matters: the first validator that fails gives the message of
        // the field.
        registry->addField(name, required);
        registry->addField(name, noDigits);
        registry->addField(city, noDigits);
        form.show();
    }
};

TEST(FormValidatorRegistry, ShowsBorderAndMessageUnderTheFailingFieldOnly)
{
    Form f;
    EXPECT_FALSE(f.registry->validate());
    EXPECT_TRUE(hasErrorBorder(f.name));
    EXPECT_FALSE(hasErrorBorder(f.city));
    QLabel *message = f.registry->messageLabel(f.name);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "Required");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->objectName(), FormValidatorRegistry::messageObjectName);
    EXPECT_EQ(f.column->indexOf(message), f.column->indexOf(f.name) + 1); // right under it
    // The valid field has no label yet, so it has no gap under it.
    EXPECT_EQ(f.registry->messageLabel(f.city), nullptr);

    f.name->setText("Lyon 3");
    EXPECT_FALSE(f.registry->validate());
    // "Lyon 3" passes the first check and fails the second. The label from the first failure is
    // used again with the new text.
    EXPECT_EQ(message->text(), "No digits"); // the next validator of the field

    f.name->setText("Lyon");
    EXPECT_TRUE(f.registry->validate());
    EXPECT_FALSE(hasErrorBorder(f.name));
    EXPECT_FALSE(message->isVisible());
    EXPECT_FALSE(f.registry->errorOf(f.name).has_value());
}

TEST(FormValidatorRegistry, AnEmptyMessageMarksTheFieldWithoutText)
{
    Form f;
    // On the stack and declared after the form, so it is destroyed first and leaves its parent
    // before the parent deletes its children.
    QLineEdit quiet(&f.form);
    f.column->addWidget(&quiet);
    f.registry->addField(&quiet, [](const std::optional<QString> &) {
        return std::optional<QString>(QString());
    });
    // Satisfies both checks of the name, so that only the quiet field can make validate() fail.
    f.name->setText("ok");
    EXPECT_FALSE(f.registry->validate());
    EXPECT_TRUE(hasErrorBorder(&quiet));
    // The error is an empty text, not nullopt: the field counts as invalid although there is
    // nothing to display.
    EXPECT_EQ(f.registry->errorOf(&quiet), QString());
    const QLabel *label = f.registry->messageLabel(&quiet);
    EXPECT_TRUE(label == nullptr || !label->isVisible());
}

TEST(FormValidatorRegistry, HiddenMessagesAndOwnLabels)
{
    QWidget form;
    auto *grid = new QGridLayout(&form);
    auto *code = new QLineEdit(&form);
    auto *own = new QLabel(&form);
    auto *bare = new QLineEdit(&form);
    grid->addWidget(code, 0, 0);
    grid->addWidget(own, 1, 0);
    grid->addWidget(bare, 0, 1);
    FormValidatorRegistry registry(&form);
    registry.addField(code, required, own);
    registry.addField(bare, required, nullptr, false); // border only
    form.show();

    EXPECT_FALSE(registry.validate());
    EXPECT_EQ(own->text(), "Required");
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(hasErrorBorder(bare));
    EXPECT_EQ(registry.messageLabel(bare), nullptr);

    registry.reset();
    EXPECT_FALSE(hasErrorBorder(code));
    // reset() hides the label supplied by the form; it does not delete it.
    EXPECT_FALSE(own->isVisible());
}

TEST(FormValidatorRegistry, OutsideABoxLayoutTheMessageFollowsTheField)
{
    QWidget form;
    auto *field = new QLineEdit(&form);
    field->setGeometry(10, 20, 200, 30);
    FormValidatorRegistry registry(&form);
    registry.addField(field, required);
    form.resize(400, 200);
    form.show();
    EXPECT_FALSE(registry.validate());
    QLabel *message = registry.messageLabel(field);
    ASSERT_NE(message, nullptr);
    // QRect::bottom() is top + height - 1, here 20 + 30 - 1 = 49, so the message starts at 50, the
    // first row below the field. After the move to 60 it has to start at 90, with no new
    // validation.
    EXPECT_EQ(message->geometry().top(), field->geometry().bottom() + 1);
    field->move(10, 60);
    EXPECT_EQ(message->geometry().top(), field->geometry().bottom() + 1);
}

TEST(FormValidatorRegistry, FieldsGoneOrRemovedNoLongerCount)
{
    Form f;
    f.name->setText("ok");
    // The registry must forget a field that is deleted behind its back, or the next validate()
    // would use a dangling pointer.
    delete f.city;
    EXPECT_TRUE(f.registry->validate());
    f.registry->removeField(f.name);
    // An empty name would fail "Required" if it were still registered. A field the registry does
    // not know counts as valid.
    f.name->clear();
    EXPECT_TRUE(f.registry->validate());
    EXPECT_TRUE(f.registry->validateField(f.name));
}

TEST(FormValidatorRegistry, OneFieldAloneWhenFocusLeavesIt)
{
    Form f;
    f.city->setText("9");
    EXPECT_FALSE(f.registry->validateField(f.city));
    EXPECT_TRUE(hasErrorBorder(f.city));
    // The name is empty and would fail, but checking one field must not mark the others.
    EXPECT_FALSE(hasErrorBorder(f.name)); // not validated
}

// A bound view validates its form at each change.
class ValidatedView
    : public QWidget
    , public FormViewPageState<FormTestNotifier>
{
public:
    QLineEdit *code = new QLineEdit(this);

    ValidatedView()
    {
        auto *column = new QVBoxLayout(this);
        column->addWidget(code);
        bindField("code", code);
    }
    FormValidatorRegistry *form() const { return formKey; }
    void buildForm()
    {
        // formKey comes from the page state; setting it gives the view's validate() a registry to
        // work with.
        formKey = new FormValidatorRegistry(this);
        formKey->addField(code, required);
    }
};

TEST(FormValidatorRegistry, ABoundViewValidatesAtEveryChange)
{
    FormTestNotifier notifier(formTestRecord());
    ValidatedView view;
    view.initFormViewPage(&notifier);
    view.buildForm();
    view.show();
    EXPECT_TRUE(view.validate());

    view.code->selectAll();
    // The whole text is selected, so one key press empties "P-001". The border must then appear
    // without a call to validate(), and typing "A" must remove it.
    QTest::keyClick(view.code, Qt::Key_Delete);
    EXPECT_TRUE(hasErrorBorder(view.code));
    EXPECT_EQ(view.form()->errorOf(view.code), QStringLiteral("Required"));
    QTest::keyClicks(view.code, "A");
    EXPECT_FALSE(hasErrorBorder(view.code));
}

} // namespace
} // namespace zavo
