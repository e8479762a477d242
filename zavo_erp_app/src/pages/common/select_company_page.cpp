/*
 * Shows one clickable card per company and, beside them, the details of the one picked. An event
 * filter on the cards turns a mouse release into an index, and the firm at that index is copied
 * into the selection. Every change of selection goes through refresh, which deletes the old detail
 * card and builds a new one. "Yes" closes the dialog with the selected firm, so nothing reaches
 * the caller before that click.
 */
#include "pages/common/select_company_page.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Plain text is forced because QLabel otherwise detects rich text by itself, and a company name
// holding markup would be rendered instead of shown as it is.
QLabel *companyLabel(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel *companyIcon(QStyle::StandardPixmap pixmap, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(parent->style()->standardIcon(pixmap).pixmap(24, 24));
    // Keeps the icon level with the first line when the texts beside it wrap or run to several
    // lines.
    icon->setAlignment(Qt::AlignTop);
    return icon;
}

// Takes over `lines`: callers create the labels without a parent, and the row becomes their owner
// here, so they are deleted with it.
QWidget *companyIconRow(QStyle::StandardPixmap pixmap, const QList<QLabel *> &lines, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(companyIcon(pixmap, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    for (QLabel *line : lines) {
        line->setParent(row);
        texts->addWidget(line);
    }
    layout->addLayout(texts, 1);
    return row;
}

QFrame *companyDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    return line;
}

} // namespace

QWidget *SelectCompanyPage::firmCard(const GouvFirm &firm, QWidget *parent)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // A firm without a head office, or an office without an address, gives an empty second line
    // rather than no line.
    const QString address = firm.siege ? firm.siege->adresse.value_or(QString()) : QString();
    layout->addWidget(companyIconRow(QStyle::SP_DirHomeIcon,
                                     {companyLabel(firm.nomComplet.value_or(QString()), nullptr, true),
                                      companyLabel(address, nullptr)},
                                     content));
    auto *card = new ZavoCard(content, parent);
    card->setObjectName(QStringLiteral("companyCard"));
    return card;
}

SelectCompanyPage::SelectCompanyPage(QList<GouvFirm> firms, QWidget *parent)
    : QWidget(parent)
    , m_firms(std::move(firms))
{
    setObjectName(QStringLiteral("SelectCompanyPage"));
    const Scale scale = Scale::of(this);
    auto *halves = new QHBoxLayout(this);
    halves->setSpacing(int(scale.sf(16)));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget(scroll);
    auto *column = new QVBoxLayout(list);
    column->setSpacing(int(scale.sh(8)));
    // m_cards is filled in the order of m_firms, so card i stands for firm i. eventFilter relies
    // on this match; sorting or skipping in one list must be done in the other too.
    for (const GouvFirm &firm : std::as_const(m_firms)) {
        QWidget *card = firmCard(firm, list);
        card->setCursor(Qt::PointingHandCursor);
        card->installEventFilter(this);
        m_cards.append(card);
        column->addWidget(card);
    }
    column->addStretch(1);
    scroll->setWidget(list);
    halves->addWidget(scroll, 1);

    auto *right = new QWidget(this);
    m_right = new QVBoxLayout(right);
    m_none = companyLabel(QString(), right);
    m_none->setObjectName(QStringLiteral("companyNoSelection"));
    // The label takes all the spare height of the right half, which centres its text there while
    // no company is chosen.
    m_none->setAlignment(Qt::AlignCenter);
    m_right->addWidget(m_none, 1);
    m_question = companyLabel(QString(), right);
    m_yes = new ZavoElevatedButton(QString(), right);
    m_yes->setObjectName(QStringLiteral("companyYesButton"));
    connect(m_yes, &QAbstractButton::clicked, this, [this] {
        // Dereferencing an empty optional is undefined, so the test stays even though refresh
        // hides the button while nothing is selected.
        if (m_selection)
            DialogHelper::closeWith(this, *m_selection);
    });
    m_right->addStretch(0);
    m_right->addWidget(m_question);
    m_right->addWidget(m_yes, 0, Qt::AlignRight);
    halves->addWidget(right, 1);
    // The labels and the button were created with empty texts. A null event stands for "set the
    // texts now" and is not passed on to QWidget. Both this call and refresh need the widgets of
    // the right half to exist.
    changeEvent(nullptr);
    refresh();
}

bool SelectCompanyPage::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (press || event->type() == QEvent::MouseButtonRelease) {
        // The cast pointer is only compared with the stored cards, so an object that is not a card
        // gives -1 and falls through to the base class.
        const qsizetype index = m_cards.indexOf(static_cast<QWidget *>(watched));
        if (index >= 0) {
            // The card takes the press: left to its parents, it would count
            // as a click outside the dialog and close it.
            if (!press)
                onSelectFirm(m_firms.at(index));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keeps a copy of the firm. Picking the same company again simply rebuilds its card.
void SelectCompanyPage::onSelectFirm(const GouvFirm &firm)
{
    m_selection = firm;
    refresh();
}

// The comparison is case-sensitive and looks at the start only: "Gérant associé" matches,
// "Président" and "Co-gérant" do not. A missing quality counts as empty and does not match. The
// officer's type is not tested here; refresh does that before showing the name.
std::optional<GouvDirigeant> SelectCompanyPage::getDirigeant() const
{
    if (!m_selection || !m_selection->dirigeants)
        return std::nullopt;
    for (const GouvDirigeant &officer : *m_selection->dirigeants)
        if (officer.qualite.value_or(QString()).startsWith(QStringLiteral("Gérant")))
            return officer;
    return std::nullopt;
}

void SelectCompanyPage::refresh()
{
    // The shown card never handles the click that replaces it: it goes at once.
    delete m_selectionCard;
    // Cleared at once because the function may return below without a new card, and
    // selectionCard() would then hand out a dangling pointer.
    m_selectionCard = nullptr;
    m_none->setVisible(!m_selection);
    m_question->setVisible(m_selection.has_value());
    m_yes->setVisible(m_selection.has_value());
    if (!m_selection)
        return;
    const GouvFirm &firm = *m_selection;
    auto *card = new QWidget(this);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::optional<GouvSiege> &siege = firm.siege;
    // The labels start without a parent and are named for look-up; companyIconRow below gives them
    // their owner.
    auto *street = companyLabel(siege ? siege->streetLine() : QString(), nullptr);
    street->setObjectName(QStringLiteral("companyStreet"));
    auto *town = companyLabel(siege ? siege->townLine() : QString(), nullptr);
    town->setObjectName(QStringLiteral("companyTown"));
    layout->addWidget(companyIconRow(QStyle::SP_DirHomeIcon,
                                     {companyLabel(firm.nomComplet.value_or(QString()), nullptr, true), street, town},
                                     card));
    const std::optional<GouvDirigeant> leader = getDirigeant();
    // A missing type is not equal to the text, so the whole leader section, divider included, is
    // left out for it as for a company acting as officer.
    if (leader && leader->typeDirigeant == QStringLiteral("personne physique")) {
        layout->addWidget(companyDivider(card));
        // Family name first, then first names. If one of them is missing, the joining space is
        // left at an end and trimmed away.
        auto *name = companyLabel(QStringList{leader->nom.value_or(QString()),
                                              leader->prenoms.value_or(QString())}
                                      .join(QLatin1Char(' '))
                                      .trimmed(),
                                  nullptr);
        name->setObjectName(QStringLiteral("companyLeader"));
        layout->addWidget(
            companyIconRow(QStyle::SP_FileDialogContentsView,
                           {companyLabel(tx("Leader", "Dirigeant"), nullptr, true), name},
                           card));
    }
    layout->addWidget(companyDivider(card));
    auto *siret = companyLabel(siege ? siege->siret.value_or(QString()) : QString(), nullptr);
    siret->setObjectName(QStringLiteral("companySiret"));
    layout->addWidget(companyIconRow(QStyle::SP_FileDialogDetailedView,
                                     {companyLabel(QStringLiteral("Siret"), nullptr, true), siret},
                                     card));
    auto *frame = new ZavoCard(card, this);
    frame->setObjectName(QStringLiteral("companySelectionCard"));
    // Position 0 puts the card above the question and the button, which stay in the layout from
    // one selection to the next.
    m_right->insertWidget(0, frame);
    m_selectionCard = frame;
}

// Accepts null, which the constructor passes to set the first texts; hence the test before the
// event is read and again before it is handed to QWidget.
void SelectCompanyPage::changeEvent(QEvent *event)
{
    if (!event || event->type() == QEvent::LanguageChange) {
        m_none->setText(tx("No company selected.", "Aucune entreprise sélectionnée."));
        m_question->setText(tx("Include this company's information?",
                               "Inclure les informations de cette entreprise ?"));
        m_yes->setText(tx("Yes", "Oui"));
    }
    if (event)
        QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_select_company_page.cpp"
