/*
 * Lets the clerk count packagings per kind in a dialog and returns the counts when saved. The
 * constructor shows a loader and starts reading the kinds; the reply is merged with the document's
 * packagings into m_lines, and the cards are built from that. A press on plus or minus goes
 * through step, which changes m_lines and rebuilds the cards, so the widgets never hold a count of
 * their own. Saving filters m_lines through resultOf.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_header_packagings_view.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/row_stops.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_extras_kit.h"
#include "services/value_list/value_list_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

SaleHeaderPackagingsView::SaleHeaderPackagingsView(const QList<SaleHeaderPackaging> &packagings,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_packagings(packagings)
{
    setObjectName(QStringLiteral("saleHeaderPackagingsView"));
    m_stack = new QStackedLayout(this);
    // The stack's order matters: index 0 is the loader and index 1 the content, and load switches
    // between them by number.
    m_stack->addWidget(new ZavoLoader(this));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = SaleHeaderExtrasKit::cardColumn(this, &m_cards);
    layout->addWidget(m_scroll);
    m_empty = SaleHeaderExtrasKit::emptyText(QString(), content);
    layout->addWidget(m_empty);
    auto *bottom = new QHBoxLayout;
    m_save = SaleHeaderExtrasKit::saveButton(content);
    bottom->addStretch();
    bottom->addWidget(m_save);
    layout->addLayout(bottom);
    m_stack->addWidget(content);
    // The result is worked out at the click, so it holds the counts as they stand then.
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        DialogHelper::closeWith<QList<SaleHeaderPackaging>>(this, resultOf(m_lines));
    });
    m_stack->setCurrentIndex(0);
    // Comes last because the reply handler uses the stack, the card layout and the save button
    // made above.
    load();
}

QFuture<std::optional<QList<SaleHeaderPackaging>>> SaleHeaderPackagingsView::show(
    QWidget *context, const QList<SaleHeaderPackaging> &packagings)
{
    auto *view = new SaleHeaderPackagingsView(packagings);
    view->setMinimumWidth(int(Scale::of(context).sw(560)));
    return DialogHelper::custom<QList<SaleHeaderPackaging>>(
        context, new ZavoDialogModalHeader(QStringLiteral("Emballages")), view,
        SaleHeaderExtrasKit::dialogOptions());
}

// With kinds 7 and 9 and a document counting 9 twice and 12 three times, the lines are 7 with 0, 9
// with 2, then 12 with 3.
QList<SaleHeaderPackagingsView::Line> SaleHeaderPackagingsView::linesFor(
    const QList<ValueItem> &kinds, const QList<SaleHeaderPackaging> &packagings)
{
    QList<Line> lines;
    // The first packaging with the id wins; a second entry for the same kind is neither added to
    // it nor shown.
    const auto countOf = [&packagings](qint64 id) -> qint64 {
        for (const SaleHeaderPackaging &packaging : packagings)
            if (packaging.packagingId == id)
                return packaging.quantity;
        return 0;
    };
    // Looks at the lines as they grow, so an unlisted kind that occurs twice in the document still
    // gets a single card.
    const auto known = [&lines](qint64 id) {
        return std::any_of(lines.begin(), lines.end(), [id](const Line &line) {
            return line.packagingId == id;
        });
    };
    // A kind without a name is labelled with its code.
    for (const ValueItem &kind : kinds)
        lines.append(Line{kind.id, kind.name.isEmpty() ? kind.code : kind.name, countOf(kind.id)});
    for (const SaleHeaderPackaging &packaging : packagings)
        if (!known(packaging.packagingId))
            lines.append(Line{packaging.packagingId,
                              packaging.packagingName.value_or(packaging.packagingCode),
                              packaging.quantity});
    return lines;
}

// A kind brought down to zero is left out, which is how it is removed from the document. Just the
// id and the quantity are filled in; the other fields keep their defaults.
QList<SaleHeaderPackaging> SaleHeaderPackagingsView::resultOf(const QList<Line> &lines)
{
    QList<SaleHeaderPackaging> result;
    for (const Line &line : lines)
        if (line.quantity > 0) {
            SaleHeaderPackaging packaging;
            packaging.packagingId = line.packagingId;
            packaging.quantity = line.quantity;
            result.append(packaging);
        }
    return result;
}

void SaleHeaderPackagingsView::load()
{
    QPointer<SaleHeaderPackagingsView> self(this);
    ValueListService::getValueList(QStringLiteral("SALE_PACKAGING"))
        .then(this, [self](const ZavoResponseDTO<QList<ValueItem>> &reply) {
            if (!self)
                return;
            const auto kinds = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // Kept apart from the lines because a failed read and an empty value list both arrive
            // here as no kinds, yet rebuild must tell them apart.
            self->m_kindsUnread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
            self->m_lines = linesFor(kinds.value_or(QList<ValueItem>()), self->m_packagings);
            // The snapshot holdsEdits compares with: one plus followed by one minus leaves the
            // view without edits.
            self->m_loadedLines = self->m_lines;
            self->m_loading = false;
            self->rebuild();
            self->m_stack->setCurrentIndex(1);
            // Emitted last, so a listener finds the lines filled, the cards built and the loader
            // gone.
            emit self->loadedLines();
        });
}

void SaleHeaderPackagingsView::step(int index, int delta)
{
    // An index outside the list is ignored.
    if (index < 0 || index >= m_lines.size())
        return;
    // The count stops at zero: a step of -1 from 0 leaves 0, and -5 from 3 also gives 0.
    m_lines[index].quantity = std::max<qint64>(0, m_lines[index].quantity + delta);
    rebuild();
}

void SaleHeaderPackagingsView::rebuild()
{
    // The keys stay on the button of the card they pressed: a count is
    // pressed again and again.
    const std::optional<RowStop> keys = focusedRowStop(m_cards);
    SaleHeaderExtrasKit::clear(m_cards);
    // After a failed read this is false even if the document has packagings; the cards are still
    // built below, but they stay hidden together with the save button.
    const bool any = !m_kindsUnread && !m_lines.isEmpty();
    // Kinds that could not be read are not a folder without any.
    m_empty->setText(m_kindsUnread ? QStringLiteral("Les types d'emballage n'ont pas pu être lus.")
                                   : QStringLiteral("Aucun type d'emballage configuré.\nCréez-en dans "
                                                    "Réglages → Listes de valeurs → Emballages."));
    m_empty->setVisible(!any);
    m_scroll->setVisible(any);
    m_save->setVisible(any);
    for (int index = 0; index < m_lines.size(); ++index) {
        const Line &line = m_lines.at(index);
        QFrame *card = SaleHeaderExtrasKit::card(nullptr);
        auto *row = new QHBoxLayout(card);
        auto *label = new QLabel(line.label, card);
        QFont font = label->font();
        font.setBold(line.quantity > 0);
        label->setFont(font);
        // A long label gives way instead of widening the card, which matters because the column
        // has no horizontal scroll bar.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(label, 1);
        // No icon: the minus sign is its text.
        QToolButton *minus
            = SaleHeaderExtrasKit::iconButton(KitIcon::cross, QStringLiteral("Retirer"), {}, card);
        minus->setText(QStringLiteral("−"));
        minus->setObjectName(QStringLiteral("saleHeaderPackagingMinus"));
        minus->setEnabled(line.quantity >= 1);
        auto *count = new QLabel(QString::number(line.quantity), card);
        count->setObjectName(QStringLiteral("saleHeaderPackagingCount"));
        count->setAlignment(Qt::AlignCenter);
        count->setMinimumWidth(int(Scale::of(this).sw(40)));
        QFont countFont = count->font();
        countFont.setBold(true);
        count->setFont(countFont);
        // A zero count is "nothing yet" in the grey of disabled texts, yet
        // the clerk reads it as a figure: both inks take their readable shade.
        followReadableInk(count,
                          line.quantity > 0 ? themeColour(&ThemeSpec::primary) : ThemeColour([] {
                              return QColor(Palette::kGrey500);
                          }));
        QToolButton *plus = SaleHeaderExtrasKit::iconButton(KitIcon::add,
                                                            QStringLiteral("Ajouter"),
                                                            themeIconColour(&ThemeSpec::primary),
                                                            card);
        plus->setObjectName(QStringLiteral("saleHeaderPackagingPlus"));
        row->addWidget(minus);
        row->addWidget(count);
        row->addWidget(plus);
        // The handler keeps the index, not the line: the reference ends with this loop pass, while
        // the index stays valid because step never adds, removes or reorders lines.
        connect(minus, &QToolButton::clicked, this, [this, index] { step(index, -1); });
        connect(plus, &QToolButton::clicked, this, [this, index] { step(index, 1); });
        m_cards->addWidget(card);
    }
    // Runs after the loop, when the column knows the height of its cards.
    SaleHeaderExtrasKit::fitCardColumn(m_cards);
    chainRowStops(m_cards, nullptr, {m_save});
    // Focus goes back once the new buttons exist and are chained, with the save button passed
    // along as the other target.
    if (keys)
        focusRowStop(m_cards, *keys, m_save);
}

} // namespace zavo

#include "moc_sale_header_packagings_view.cpp"
