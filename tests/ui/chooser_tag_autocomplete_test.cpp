// The tag entry: suggestions, the create row, Enter, one creation at a time.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "theme/components/zavo_tag_autocomplete.h"
#include "wait_for.h"

#include <QPromise>
#include <QTest>

namespace zavo::test {
namespace {

// Without a name the tag shows its code alone in the chip; with one the label is made of both.
ProductTag tag(qint64 id, const QString &code, std::optional<QString> name = std::nullopt)
{
    ProductTag t;
    t.id = id;
    t.code = code;
    t.name = std::move(name);
    return t;
}

// Plays the owner of the field: it hands each new selection back, and answers a creation by hand
// through a promise, so a test decides when and how it ends.
class TagAutocompleteTest : public DialogWindowTest
{
protected:
    ZavoTagAutocomplete *make(QList<ProductTag> available, QList<ProductTag> selected = {})
    {
        ZavoTagAutocomplete::Params params;
        params.availableTags = std::move(available);
        params.selectedTags = std::move(selected);
        params.placeholder = QStringLiteral("Search or create a tag...");
        params.emptyText = QStringLiteral("No tag");
        // Reads the member field at the time of the call, so a test that deletes the widget must
        // expect no further change from it.
        params.onChanged = [this](const QList<ProductTag> &next) {
            handed.append(next);
            field->setSelectedTags(next);
        };
        // Returns a future that stays unfinished until answer() is called, which keeps the
        // creation running as long as the test needs. A further creation puts a new promise in
        // pending.
        params.onCreate = [this](const QString &text) {
            creations << text;
            pending = std::make_shared<QPromise<std::optional<ProductTag>>>();
            pending->start();
            return pending->future();
        };
        params.onReadAgain = [this] { ++readsAgain; };
        field = new ZavoTagAutocomplete(params, window.get());
        window->layout()->addWidget(field);
        field->show();
        QApplication::processEvents();
        return field;
    }
    // Replaces the whole text of the field. Typing and insert() both overwrite the selection made
    // here, but an empty text does neither, hence the clear() at the end.
    void type(const QString &text)
    {
        QLineEdit *edit = field->field()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text); // the key simulator knows only ASCII keys
        if (text.isEmpty())
            edit->clear();
    }
    static QStringList codes(const QList<ProductTag> &tags)
    {
        QStringList out;
        for (const ProductTag &t : tags)
            out << t.code;
        return out;
    }
    // Needs a creation to have been asked, or pending is null. An empty optional stands for a
    // creation that failed. The events run for a moment afterwards so that the result can reach
    // the field.
    void answer(std::optional<ProductTag> created)
    {
        pending->addResult(created);
        pending->finish();
        processEventsFor(20ms);
    }

    ZavoTagAutocomplete *field = nullptr;
    QList<QList<ProductTag>> handed;
    QStringList creations;
    // Held by the fixture, not by the field, so it can still be answered once the field is
    // deleted. Null as long as nothing was created.
    std::shared_ptr<QPromise<std::optional<ProductTag>>> pending;
    int readsAgain = 0;
};

// Tags that could not be read: a name typed may be one of them, so nothing
// is suggested nor created, the overlay says so and Enter reads them again;
// once read, they are suggested as before.
TEST_F(TagAutocompleteTest, UnreadTagsOfferNoCreationAndEnterReadsThemAgain)
{
    make({});
    field->setAvailableUnread();
    type(QStringLiteral("bio"));
    EXPECT_FALSE(field->offersCreate());
    EXPECT_FALSE(field->showsCreateRow());
    EXPECT_TRUE(field->showsUnreadRow());
    field->handleEnter();
    EXPECT_EQ(readsAgain, 1);
    EXPECT_TRUE(creations.isEmpty());
    // The text "bio" is still in the field: the suggestions must follow the arrival of the tags
    // without another key.
    field->setAvailableTags({tag(3, "BIO", QStringLiteral("Biologique"))});
    EXPECT_FALSE(field->showsUnreadRow());
    EXPECT_EQ(codes(field->suggestions()), QStringList{"BIO"});
    // Now that the tags are known, "biox" is known to match none of them, so its creation can be
    // offered.
    type(QStringLiteral("biox"));
    EXPECT_TRUE(field->offersCreate());
}

// Tags being read: nothing is created meanwhile, and an Enter typed on a
// text is taken once they are read, on that text only: the existing tag is
// attached, an unknown name offered for creation, a text changed since keeps
// its Enter for itself, and a read that fails drops it.
TEST_F(TagAutocompleteTest, EnterTypedWhileTheTagsAreReadWaitsForThem)
{
    const QList<ProductTag> read{tag(3, "BIO", QStringLiteral("Biologique"))};
    // What is typed before and after Enter, how the reading ends, then the codes attached and the
    // number of creations expected.
    struct Case
    {
        const char *typed;
        const char *typedAfterEnter;
        bool readFails;
        QStringList attached;
        int creations;
    };
    // In the third row the text has become "biol" when the tags arrive. It would still match
    // Biologique, but the Enter was given for "bio", so nothing is attached.
    const Case cases[] = {{"bio", "", false, {"BIO"}, 0},
                          {"Promo", "", false, {}, 1},
                          {"bio", "l", false, {}, 0},
                          {"bio", "", true, {}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + "+" + c.typedAfterEnter);
        // The rows share one fixture, so what the row before recorded has to go first.
        handed.clear();
        creations.clear();
        make({});
        field->setAvailableReading();
        type(QString::fromLatin1(c.typed));
        EXPECT_FALSE(field->showsCreateRow());
        EXPECT_TRUE(field->showsReadingRow());
        field->handleEnter();
        QTest::keyClicks(field->field()->lineEdit(), QString::fromLatin1(c.typedAfterEnter));
        // Holds for "Promo" too: its creation may start once the tags are read, not at the Enter.
        EXPECT_TRUE(creations.isEmpty());
        if (c.readFails)
            field->setAvailableUnread();
        else
            field->setAvailableTags(read);
        EXPECT_FALSE(field->showsReadingRow());
        EXPECT_EQ(codes(field->selectedTags()), c.attached);
        EXPECT_EQ(creations.size(), c.creations);
        // Set in the row that creates a tag. The creation is ended as a failure before the field
        // is deleted, and the reset keeps the next row from answering it again.
        if (pending)
            answer(std::nullopt);
        pending.reset();
        delete field;
    }
}

TEST_F(TagAutocompleteTest, QueryIgnoresCaseAccentsAndSurroundingBlanks)
{
    make({tag(1, QString::fromUtf8("ÉTÉ")),
          tag(2, "FRAIS", QStringLiteral("Produit frais")),
          tag(3, "BIO", QStringLiteral("Biologique"))});
    // Creation is refused on an exact match, not on any match: "fr" suggests FRAIS and may still
    // be created, while "ete" is taken for ÉTÉ itself. An empty text lists the tags but creates
    // nothing. Unlike the multi-select's filter, this one ignores accents.
    const struct
    {
        const char *typed;
        QStringList suggested;
        bool create;
    } cases[] = {
        {"ete", {QString::fromUtf8("ÉTÉ")}, false},
        {"Été", {QString::fromUtf8("ÉTÉ")}, false},
        {"fr", {"FRAIS"}, true},
        {"  bio ", {"BIO"}, false},
        {"  biox ", {}, true},
        {"", {QString::fromUtf8("ÉTÉ"), "FRAIS", "BIO"}, false},
    };
    for (const auto &c : cases) {
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(codes(field->suggestions()), c.suggested) << c.typed;
        EXPECT_EQ(field->offersCreate(), c.create) << c.typed;
    }
    type("  biox ");
    // The blanks around the text are dropped from the row as well, so it shows the name that would
    // be created.
    EXPECT_EQ(field->createRowText(), "Create \"biox\"");
}

TEST_F(TagAutocompleteTest, AttachedTagIsNeverSuggestedButStillMatchesExactly)
{
    make({tag(1, "BIO", QStringLiteral("Biologique")), tag(2, "FRAIS")},
         {tag(1, "BIO", QStringLiteral("Biologique"))});
    // BIO is already attached, so it is left out of the suggestions, but it still counts as an
    // exact match and bars the creation of a second one. Enter then has nothing to do.
    type("bio");
    EXPECT_TRUE(field->suggestions().isEmpty());
    EXPECT_FALSE(field->offersCreate());
    EXPECT_FALSE(field->overlay()->isVisible()); // nothing to offer, nothing drawn
    QTest::keyClick(field->field()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(creations.isEmpty());
}

TEST_F(TagAutocompleteTest, EnterAttachesTheFirstSuggestionAndKeepsTyping)
{
    // Both codes match "fr". FRAIS comes first in the available tags and wins over the exact FR.
    make({tag(1, "FRAIS"), tag(2, "FR")});
    type("fr");
    QTest::keyClick(field->field()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(codes(handed.last()), QStringList{"FRAIS"}); // first in order, not the exact one
    EXPECT_EQ(field->field()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), field->field()->lineEdit());
    EXPECT_EQ(field->chipLabels(), QList<QString>{"FRAIS"});
}

TEST_F(TagAutocompleteTest, OneCreationAtATimeAndItsTagIsAttached)
{
    make({tag(1, "FRAIS")});
    type("  bio ");
    QTest::keyClick(field->field()->lineEdit(), Qt::Key_Return);
    // Three requests reach the field before any answer: Enter, this direct call and Enter again.
    // One creation must come of them, with the blanks trimmed.
    field->createAndSelect();
    QTest::keyClick(field->field()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(creations, QStringList{"bio"});
    EXPECT_TRUE(field->isCreating());
    answer(tag(9, "BIO"));
    EXPECT_FALSE(field->isCreating());
    EXPECT_EQ(codes(handed.last()), QStringList{"BIO"});
    EXPECT_EQ(field->field()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), field->field()->lineEdit());
}

TEST_F(TagAutocompleteTest, FailedCreationKeepsTheTextAndOffersAgain)
{
    make({});
    type("neuf");
    field->createAndSelect();
    // The failure must also end the running creation, or the second createAndSelect() below would
    // be ignored and the count would stay at one.
    answer(std::nullopt);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(field->field()->text(), "neuf");
    EXPECT_TRUE(field->offersCreate());
    field->createAndSelect();
    EXPECT_EQ(creations.size(), 2);
}

// Deleted while its line edit has the focus: neither the focus loss nor the late answer
// may reach the half-destroyed field.
TEST_F(TagAutocompleteTest, ResultAfterTheComponentIsGoneIsDropped)
{
    make({});
    type("neuf");
    field->createAndSelect();
    delete field;
    // The owner's callback uses this pointer, so it must not keep the address of the deleted
    // field.
    field = nullptr;
    answer(tag(3, "NEUF"));
    EXPECT_TRUE(handed.isEmpty());
}

TEST_F(TagAutocompleteTest, RemovingAChipMakesItASuggestionAgainAndLabelsNameIt)
{
    // The name of FRAIS is present but empty here, and the chip must show the code without the
    // separator.
    make({tag(1, "BIO", QStringLiteral("Biologique")), tag(2, "FRAIS", QString())},
         {tag(1, "BIO", QStringLiteral("Biologique")), tag(2, "FRAIS", QString())});
    EXPECT_EQ(field->chipLabels(), (QList<QString>{"BIO : Biologique", "FRAIS"}));
    // This tag carries no name, unlike the attached one, and is removed all the same: the name
    // plays no part in finding it.
    field->remove(tag(1, "BIO"));
    EXPECT_EQ(codes(handed.last()), QStringList{"FRAIS"});
    type("");
    EXPECT_EQ(codes(field->suggestions()), QStringList{"BIO"});
}

TEST_F(TagAutocompleteTest, AtMostTwentySuggestions)
{
    // The codes T1 to T30 all match "t", ten more than may be suggested.
    QList<ProductTag> many;
    for (int i = 1; i <= 30; ++i)
        many << tag(i, QStringLiteral("T%1").arg(i));
    make(many);
    type("t");
    EXPECT_EQ(field->suggestions().size(), 20);
    EXPECT_EQ(field->shownSuggestions().size(), 20);
}

// Building the suggestions must never open a window of its own: the field's window stays
// active, so focusing again reopens the overlay.
TEST_F(TagAutocompleteTest, FocusOpensEscapeAndOutsideClickClose)
{
    make({tag(1, "BIO")});
    field->field()->lineEdit()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(field->isOverlayShown());
    EXPECT_EQ(field->overlay()->parentWidget(), window.get());
    // Escape must give up the focus as well: a field that kept it would get no new focus event
    // from the setFocus() below, and the overlay would stay closed.
    QTest::keyClick(field->field()->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(field->isOverlayShown());
    EXPECT_FALSE(field->field()->lineEdit()->hasFocus());
    field->field()->lineEdit()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(field->isOverlayShown());
    EXPECT_TRUE(window->isActiveWindow());
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_FALSE(field->isOverlayShown());
}

} // namespace
} // namespace zavo::test
