/*
 * Builds the labels, number cells and card frames used by the order-portal lists. A card gives
 * layOutCard two builders, and cardHeader returns its search field with the header so that the
 * card can read the text when `searched` runs. Nothing is kept between calls, and the widgets
 * belong to the parent passed in.
 */
#include "pages/customer/customer_detail_view/customer_b2b_list_kit.h"

#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/follow_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace customerB2b {

QLabel *noteLabel(const QString &text, QWidget *parent)
{
    auto *note = new QLabel(text, parent);
    note->setWordWrap(true);
    followReadableInk(note, kNoteInk);
    return note;
}

ZavoDataCell numberCell(const QString &text, bool bold)
{
    ZavoDataCell cell(text);
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cell.bold = bold;
    return cell;
}

CardHeader cardHeader(QWidget *owner,
                      const QString &title,
                      std::optional<qsizetype> count,
                      const QString &name,
                      std::function<void()> searched)
{
    auto *header = new QWidget(owner);
    auto *row = new QHBoxLayout(header);
    auto *titleLabel = new QLabel(title, header);
    titleLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // An unread list must not look like an empty one: a count of 0 gives "(0)", no count gives
    // "(—)".
    auto *countLabel = new QLabel(count ? QStringLiteral("  (%1)").arg(*count) : QStringLiteral("  (—)"),
                                  header);
    countLabel->setObjectName(name + QStringLiteral("Count"));
    followReadableInk(countLabel, kNoteInk);
    row->addWidget(titleLabel);
    row->addWidget(countLabel);
    row->addStretch(1);
    auto *search = new ZavoTextForm(QString(), header);
    search->setObjectName(name + QStringLiteral("Search"));
    search->setPlaceholder(tx("Search", "Recherche"));
    search->setApplyValidators(false);
    search->setFixedWidth(220);
    // With `owner` as the context, the callback is dropped when the owner is destroyed, so it may
    // capture the owner.
    QObject::connect(search, &ZavoTextForm::textEdited, owner, std::move(searched));
    row->addWidget(search);
    return {header, search};
}

// Call it once per owner, which must not have a layout yet. `header()` has finished before
// `content()` starts, so the content may rely on what the header made.
void layOutCard(QWidget *owner,
                const std::function<QWidget *()> &header,
                const std::function<QWidget *()> &content)
{
    auto *card = new ZavoShadowContainer(owner);
    card->setReplacementHeader(header());
    card->setContent(content());
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

} // namespace customerB2b

} // namespace zavo
