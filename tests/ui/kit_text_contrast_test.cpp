// The kit's labelled pieces in the colours pages give them (status, source
// and creator chips, coloured and disabled buttons, outlined and text
// buttons, read-only and filled fields, a dashboard widget's refusal),
// painted in both themes: each label
// stands out from what is behind it (4.5:1), as do a banner's message, a
// chosen list row's texts and a pie's percentages; a banner's sign, radio
// rings and sort arrows read (3:1), and the side bar's document tabs show
// whole at 1280 pixels in both languages.
#include "components/data_list/zavo_data_list.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/zavo_banners.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "data_list_fixture.h"
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"
#include "l10n/ui_language.h"
#include "models/side_bar_menus.h"
#include "models/statistic/stat_widget.h"
#include "pages/stat/stat_widget_content.h"
#include "styles/readable_ink.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "text_walk.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/widgets/info_chip.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/chart_axis.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zavo::testing {
namespace {

class KitTextContrast : public ::testing::TestWithParam<ThemeMode>
{
protected:
    void SetUp() override
    {
        ZavoTheme::apply(GetParam(), Scale(QSizeF(1920, 1080)));
        window.resize(1920, 1080);
        layout = new QVBoxLayout(&window);
    }
    void TearDown() override { ZavoTheme::apply(ThemeMode::light); }

    template<class W>
    W *add(W *widget)
    {
        layout->addWidget(widget, 0, Qt::AlignLeft);
        return widget;
    }
    void expectEveryTextReadable()
    {
        window.show();
        QApplication::processEvents();
        const QList<ShownText> texts = shownTexts(&window);
        ASSERT_FALSE(texts.isEmpty());
        for (const ShownText &text : texts)
            EXPECT_GE(text.contrast, 4.5) << describe(text).toStdString();
    }

    QWidget window;
    QVBoxLayout *layout = nullptr;
};

TEST_P(KitTextContrast, HeaderChipsReadOnTheirFills)
{
    for (const char *status : {"Q", "O", "P", "C", "V", "L"}) {
        auto *chip = add(new ZavoChip(OrderStatusHelper::getStatusLabel(QString::fromLatin1(status),
                                                                         false),
                                      Qt::white,
                                      ZavoChipStyle::flat));
        chip->setBackgroundColor(
            QColor::fromRgba(OrderStatusHelper::getStatusColor(QString::fromLatin1(status), false)));
    }
    for (const char *source : {"MANUAL", "B2B", "EDI", "AI", "CRM", "IMPORT"}) {
        auto *chip = add(
            new ZavoChip(OrderSourceHelper::getSourceLabel(QString::fromLatin1(source)),
                         Qt::white,
                         ZavoChipStyle::flat));
        chip->setBackgroundColor(
            QColor::fromRgba(OrderSourceHelper::getSourceColor(QString::fromLatin1(source))));
        // The same colours as tinted chips, as lists and sheets show them.
        add(new ZavoChip(OrderSourceHelper::getSourceLabel(QString::fromLatin1(source)),
                         QColor::fromRgba(OrderSourceHelper::getSourceColor(QString::fromLatin1(source)))));
    }
    auto *creator = add(new ZavoChip(QStringLiteral("Administrateur"), Qt::white, ZavoChipStyle::flat));
    creator->setBackgroundColor(QColor::fromRgba(Palette::kOrange));
    add(new ZavoChip(QStringLiteral("Défaut"), Qt::white, ZavoChipStyle::flat));
    add(new InfoChip(KitIcon::percent, QStringLiteral("Coeff."), QStringLiteral("1.2"),
                     QColor::fromRgba(Palette::kGreen)));
    expectEveryTextReadable();
}

TEST_P(KitTextContrast, ButtonsReadInEveryVariantAndState)
{
    add(new ZavoElevatedButton(QStringLiteral("Actions")));
    auto *save = add(new ZavoElevatedButton(QStringLiteral("Sauvegarder")));
    save->setBackgroundColor(QColor::fromRgba(Palette::kGreenDark));
    save->setForegroundColor(Qt::white);
    auto *remove = add(new ZavoElevatedButton(QStringLiteral("Supprimer")));
    remove->setBackgroundColor(QColor::fromRgba(Palette::kRed));
    remove->setForegroundColor(Qt::white);
    add(new ZavoElevatedButton(QStringLiteral("Ajouter des lots")))->setEnabled(false);
    for (const char *variant : {"", "outlined", "filled", "text"}) {
        for (const bool enabled : {true, false}) {
            auto *button = add(new QPushButton(QStringLiteral("Suivant %1").arg(variant)));
            if (*variant)
                button->setProperty("zavoVariant", QString::fromLatin1(variant));
            button->setEnabled(enabled);
        }
    }
    expectEveryTextReadable();
}

TEST_P(KitTextContrast, ReadOnlyAndFilledFieldsShowTheirText)
{
    auto *number = add(new ZavoTextForm(QStringLiteral("N°")));
    number->setText(QStringLiteral("VE000003"));
    number->setReadOnly(true);
    auto *disabled = add(new ZavoTextForm(QStringLiteral("Client")));
    disabled->setText(QStringLiteral("C0002"));
    disabled->setEnabled(false);
    // The print preview's copies count and the line panel's purchase price.
    for (const QColor fill : {QColor(Qt::white), QColor(0xFFF2F2F2)}) {
        auto *filled = add(new ZavoNumberForm(QString()));
        filled->setBackgroundColor(fill);
        filled->setText(QStringLiteral("2"));
        filled->setReadOnly(true);
    }
    auto *placeholder = add(new ZavoTextForm(QString()));
    placeholder->setPlaceholder(QStringLiteral("Rechercher"));
    expectEveryTextReadable();
}

// A disabled field on a card, as a document's invoice number and date are,
// lays its grey veil over the card, not over the page behind the card: on
// the dark theme's cards it was a darker box than the fields beside it.
TEST_P(KitTextContrast, ADisabledFieldOnACardIsShadedOverTheCard)
{
    auto *card = add(new ZavoShadowContainer);
    card->setTitle(QStringLiteral("Référence commande"));
    auto *column = new QWidget(card);
    column->setFixedWidth(600);
    auto *fields = new QVBoxLayout(column);
    auto *invoice = new ZavoTextForm(QStringLiteral("Facture N."));
    invoice->setText(QStringLiteral("FA000012"));
    auto *invoiceDate = new ZavoDateFormField;
    invoiceDate->setLabel(QStringLiteral("Date facture"));
    for (QWidget *field : {static_cast<QWidget *>(invoice), static_cast<QWidget *>(invoiceDate)}) {
        field->setFixedWidth(240);
        field->setEnabled(false);
        fields->addWidget(field, 0, Qt::AlignLeft);
    }
    card->setContent(column);
    window.show();
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    const QColor cardFill = shot.pixelColor(
        column->mapTo(&window, QPoint(500, column->height() / 2)));
    const QColor veiled = colourOver(ZavoInputStyles::disabledShade(), cardFill);
    const std::pair<const char *, QLineEdit *> edits[] = {{"invoice number", invoice->lineEdit()},
                                                          {"invoice date",
                                                           invoiceDate->findChild<QLineEdit *>()}};
    for (const auto &[name, edit] : edits) {
        ASSERT_NE(edit, nullptr) << name;
        const QColor fill = shot.pixelColor(
            edit->mapTo(&window, QPoint(edit->width() * 3 / 5, edit->height() / 2)));
        const int off = std::max({std::abs(fill.red() - veiled.red()),
                                  std::abs(fill.green() - veiled.green()),
                                  std::abs(fill.blue() - veiled.blue())});
        EXPECT_LE(off, 3) << name << ": " << fill.name().toStdString()
                          << ", the veil over the card " << cardFill.name().toStdString() << " is "
                          << veiled.name().toStdString();
    }
    expectEveryTextReadable();
}

// A field's message under it (a stored text longer than the field takes, a
// failed check) reads on the page and on a card alike.
TEST_P(KitTextContrast, FieldMessagesReadOnThePageAndOnACard)
{
    const auto messages = [](QWidget *parent) {
        auto *column = new QWidget(parent);
        auto *fields = new QVBoxLayout(column);
        auto *stored = new ZavoTextForm(QStringLiteral("Nom"));
        stored->setMaxLength(10);
        stored->setText(QStringLiteral("Société Coopérative des Maraîchers"));
        auto *required = new ZavoTextForm(QStringLiteral("Code"));
        required->validate();
        fields->addWidget(stored);
        fields->addWidget(required);
        return column;
    };
    add(messages(nullptr));
    auto *card = add(new ZavoShadowContainer);
    card->setTitle(QStringLiteral("Adresse de facturation"));
    card->setContent(messages(card));
    expectEveryTextReadable();
}

// The server's refusal of a dashboard widget, written in its card.
TEST_P(KitTextContrast, AWidgetsRefusalReadsOnItsCard)
{
    StatWidget widget;
    widget.widgetType = QStringLiteral("bar");
    widget.tableSlug = QStringLiteral("sal_detail");
    WidgetDataState refused;
    refused.error = QStringLiteral(
        "Le champ \"customer\" n'est pas proposé pour la table \"sal_detail\".");
    auto *card = add(new ZavoShadowContainer);
    card->setTitle(QStringLiteral("Montant HT par client"));
    card->setContent(buildStatWidgetContent(widget, &refused, card));
    card->setMinimumSize(600, 200);
    expectEveryTextReadable();
}

// A pie's legend drawn in one theme, on a card, reads after a switch to the
// other: its names and amounts take the new theme's text colour.
TEST_P(KitTextContrast, APiesLegendReadsAfterASwitchOfTheme)
{
    const ThemeMode other = GetParam() == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
    ZavoTheme::apply(other, Scale(QSizeF(1920, 1080)));
    auto *card = add(new ZavoShadowContainer);
    card->setTitle(QStringLiteral("Part de chaque client"));
    auto *pie = new ZavoPieChart({{QStringLiteral("Restaurant Le Quai"), 60},
                                  {QStringLiteral("Traiteur Delacroix"), 40}},
                                 250, {}, 0.45);
    pie->setMinimumSize(620, 260);
    card->setContent(pie);
    window.show();
    QApplication::processEvents();
    ZavoTheme::apply(GetParam(), Scale(QSizeF(1920, 1080)));
    QApplication::processEvents();
    const QList<QLabel *> legend = pie->findChildren<QLabel *>(QStringLiteral("pieLegendName"));
    ASSERT_EQ(legend.size(), 2);
    expectEveryTextReadable();
}

// A name whose section colour is pale, as the pie draws it: white on it would not read.
QString paleSectionName()
{
    for (int i = 0; i < 2000; ++i) {
        const QString name = QStringLiteral("Famille %1").arg(i);
        if (contrastRatio(Qt::white, ZavoPieChart::colorFromName(name)) < 1.6)
            return name;
    }
    return {};
}

TEST_P(KitTextContrast, ChosenRowsPieLabelsRingsAndSortArrowsRead)
{
    // A list whose chosen row takes the blue-grey of the tax profiles, sorted by its first column.
    zavo::test::FakeListLoader<zavo::test::ListRecord> fake;
    fake.data = zavo::test::listRecords(4);
    ZavoDataListConfig<zavo::test::ListRecord> config;
    config.loadItems = fake.loader();
    config.filters = makeFilterMap(20);
    config.columns = {{QStringLiteral("Code"), ZavoColumnSize::medium, {}, {}, QStringLiteral("code"),
                       ZavoSortState::ascending},
                      {QStringLiteral("Montant"), ZavoColumnSize::medium, {}, {}, QStringLiteral("amount")}};
    config.rowBuilder = [](const SelectionItem<zavo::test::ListRecord> &item, int) {
        ZavoDataRow row;
        row.row.cells = {item.item.name, QString::number(item.item.amount)};
        row.row.color = item.item.id == 2 ? QColor(0x60, 0x7D, 0x8B) : QColor(Qt::transparent);
        return row;
    };
    auto *list = new ZavoDataList<zavo::test::ListRecord>(config);
    list->setMinimumSize(600, 300);
    add(list);
    const QString pale = paleSectionName();
    ASSERT_FALSE(pale.isEmpty());
    auto *pie = add(new ZavoPieChart({{pale, 60}, {QStringLiteral("Autre"), 40}}, 250, {}, 0.45));
    pie->setMinimumSize(620, 260);
    auto *chosen = add(new QRadioButton(QStringLiteral("Mensuel")));
    chosen->setChecked(true);
    add(new QRadioButton(QStringLiteral("Trimestriel")));
    window.show();
    ASSERT_TRUE(zavo::test::waitUntil([&] { return fake.count() > 0; }));
    fake.answerLast();
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !pie->insideLabels().isEmpty(); }));
    // The labels are read once the pie has finished coming in.
    ASSERT_TRUE(zavo::test::waitUntil([&] {
        const auto *entry = pie->findChild<zavo::ChartTransition *>();
        return entry && !entry->isRunning();
    }));
    const QList<ShownText> texts = shownTexts(&window);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const ShownText &t) {
        return t.text == QStringLiteral("R2") && t.background == QColor(0x60, 0x7D, 0x8B);
    })) << "the chosen row's text is read on its fill";
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const ShownText &t) {
        return t.where.endsWith(QStringLiteral("[section label]"));
    })) << "the pie's percentages are read";
    for (const ShownText &text : texts)
        EXPECT_GE(text.contrast, 4.5) << describe(text).toStdString();
    const QList<ShownMark> marks = shownMarks(&window);
    EXPECT_EQ(std::count_if(marks.begin(), marks.end(), [](const ShownMark &m) {
                  return m.where.endsWith(QStringLiteral("[ring]"));
              }),
              2);
    EXPECT_EQ(std::count_if(marks.begin(), marks.end(), [](const ShownMark &m) {
                  return m.where.contains(QStringLiteral("[sort arrow"));
              }),
              2)
        << "the sorted heading's arrow, on its fill and against the faint one";
    for (const ShownMark &mark : marks)
        EXPECT_GE(mark.contrast, mark.needed) << describe(mark).toStdString();
}

// A tinted chip on a row of its own light colour, as a validated excise
// declaration shows its validator's name on its green row: the name reads
// on the chip over the row in either theme, not in the dark theme's light ink.
TEST_P(KitTextContrast, ATintedChipOnALightRowReads)
{
    zavo::test::FakeListLoader<zavo::test::ListRecord> fake;
    fake.data = zavo::test::listRecords(2);
    ZavoDataListConfig<zavo::test::ListRecord> config;
    config.loadItems = fake.loader();
    config.filters = makeFilterMap(20);
    config.columns = {{QStringLiteral("Validé par"), ZavoColumnSize::large, {}, {}, {}}};
    config.rowBuilder = [](const SelectionItem<zavo::test::ListRecord> &item, int) {
        ZavoDataCell validator;
        validator.alignment = Qt::AlignCenter;
        validator.chip = ZavoCellChip{QStringLiteral("Alice Martin"), ZavoTheme::current().primary};
        validator.chip->style = ZavoChipStyle::tinted;
        ZavoDataRow row;
        row.row.cells = {validator};
        row.row.color = QColor(item.item.id == 1 ? 0xFFDCFCE7 : 0xFFFFEDD5);
        return row;
    };
    auto *list = new ZavoDataList<zavo::test::ListRecord>(config);
    list->setMinimumSize(600, 300);
    add(list);
    window.show();
    ASSERT_TRUE(zavo::test::waitUntil([&] { return fake.count() > 0; }));
    fake.answerLast();
    auto *view = list->findChild<ZavoDataListView *>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(zavo::test::waitUntil([&] { return view->model()->rowCount() == 2; }));
    QApplication::processEvents();
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shot.width() / double(view->viewport()->width());
    for (int r = 0; r < 2; ++r) {
        const QRect cell = view->visualRect(view->model()->index(r, 0));
        // The chip's middle: its veil, with the name written across it.
        QRect middle(0, 0, 60, 10);
        middle.moveCenter(cell.center());
        const QRect area(QPointF(QPointF(middle.topLeft()) * ratio).toPoint(),
                         (QSizeF(middle.size()) * ratio).toSize());
        const QColor fill = dominantColour(shot, area);
        EXPECT_GE(contrastRatio(strongestInk(shot, area, fill), fill), 4.5)
            << "row " << r << ": the name on " << fill.name().toStdString();
    }
}

// A dialog's bar: its faded subtitle (the module settings' module name)
// still reads on the bar's primary fill.
TEST_P(KitTextContrast, ADialogBarsSubtitleReadsOnItsFill)
{
    auto *header = add(new ZavoDialogModalHeader(QStringLiteral("Paramètres du module")));
    header->setSubtitle(QStringLiteral("Marée"));
    EXPECT_GE(contrastRatio(header->subtitleColor(), header->barColor()), 4.5)
        << header->subtitleColor().name().toStdString() << " on "
        << header->barColor().name().toStdString();
    EXPECT_NE(header->subtitleColor(), ZavoTheme::current().onPrimary)
        << "still faded beside the title";
}

// A banner of each kind, on the page: its message reads on its tint, and its
// sign (a warning's orange triangle) stands out from it.
TEST_P(KitTextContrast, ABannersMessageAndSignReadOnItsTint)
{
    using Kind = ZavoBanner::Kind;
    for (const Kind kind : {Kind::warning, Kind::information, Kind::instruction})
        add(new ZavoBanner(kind, QStringLiteral("Aucune adresse d'expédition pour ce modèle.")))
            ->setMinimumWidth(500);
    expectEveryTextReadable();
    int signs = 0;
    for (const ShownMark &mark : iconsAtRest(&window)) {
        ++signs;
        EXPECT_GE(mark.contrast, mark.needed) << describe(mark).toStdString();
    }
    EXPECT_GE(signs, 2) << "the warning's and the information's signs";
}

INSTANTIATE_TEST_SUITE_P(BothThemes,
                         KitTextContrast,
                         ::testing::Values(ThemeMode::light, ThemeMode::dark),
                         [](const auto &info) {
                             return std::string(info.param == ThemeMode::dark ? "dark" : "light");
                         });

// The document tabs carry their function key: at 1280 × 1024 each label fits
// the room its entry leaves between the icon and the chevron.
TEST(SideBarEntries, DocumentTabsShowWholeWithTheirKeysAt1280)
{
    const Scale narrow(QSizeF(1280, 1024));
    ZavoTheme::apply(ThemeMode::light, narrow);
    const QFontMetricsF metrics(SideBarWidget::labelFont(narrow));
    const double width = narrow.sw(250);
    const QRectF tile = SideBarWidget::entryTile(QRect(0, 0, int(width), int(narrow.sh(64))), narrow);
    const double room = SideBarWidget::entryParts(tile, narrow).label.width();
    for (const QLocale &locale : {QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        applyUiLocale(locale);
        for (const GroupedMenuModel &group : getSaleDetailGroupedMenus(nullptr))
            for (const SidebarItemModel &item : group.items)
                EXPECT_LE(metrics.horizontalAdvance(item.label), room)
                    << item.label.toStdString() << " in " << room;
        for (const GroupedMenuModel &group : getArrivalDetailGroupedMenus(nullptr))
            for (const SidebarItemModel &item : group.items)
                EXPECT_LE(metrics.horizontalAdvance(item.label), room)
                    << item.label.toStdString() << " in " << room;
    }
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    ZavoTheme::apply(ThemeMode::light);
}

// The record sheets' longer entries ("Attributs personnalisés") take a second
// line rather than an ellipsis at 1280 pixels.
TEST(SideBarEntries, RecordSheetEntriesShowWholeAt1280)
{
    const Scale narrow(QSizeF(1280, 1024));
    const double width = narrow.sw(250);
    const QRectF tile = SideBarWidget::entryTile(QRect(0, 0, int(width), int(narrow.sh(64))), narrow);
    const QRectF room = SideBarWidget::entryParts(tile, narrow).label;
    const QFont font = SideBarWidget::labelFont(narrow);
    EXPECT_FALSE(SideBarWidget::labelShowsWhole(QStringLiteral("Anticonstitutionnellement-long"),
                                                room,
                                                font));
    for (const QLocale &locale : {QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        applyUiLocale(locale);
        QStringList labels = customerSheetTabLabels(true) + supplierSheetTabLabels()
                             + productSheetTabLabels();
        for (const GroupedMenuModel &group : getProfileGroupedMenus(nullptr))
            for (const SidebarItemModel &item : group.items)
                labels << item.label;
        for (const QString &label : labels)
            EXPECT_TRUE(SideBarWidget::labelShowsWhole(label, room, font))
                << label.toStdString() << " in " << room.width();
    }
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
}

} // namespace
} // namespace zavo::testing
