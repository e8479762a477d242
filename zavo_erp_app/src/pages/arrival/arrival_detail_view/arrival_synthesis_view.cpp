#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_format.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

struct ArrivalFigureSpec
{
    const char *english;
    const char *french;
};

constexpr ArrivalFigureSpec kArrivalFigures[] = {
    {"Lines", "Lignes"},
    {"Products", "Articles"},
    {"Boxes", "Colis"},
    {"Weight", "Poids"},
    {"Total excluding tax", "Total HT"},
    {"Total VAT", "Total TVA"},
    {"Total", "Total TTC"},
};

} // namespace

ArrivalSynthesisView::ArrivalSynthesisView(ArrivalDetailChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("ArrivalSynthesisView"));
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setHorizontalSpacing(int(scale.sw(24)));
    grid->setVerticalSpacing(int(scale.sh(8)));
    int row = 0;
    for (const ArrivalFigureSpec &spec : kArrivalFigures) {
        auto *title = new QLabel(content);
        title->setFont(ZavoTheme::font(TextStyle::bodyMedium, scale));
        auto *value = new QLabel(QStringLiteral("–"), content);
        value->setObjectName(QStringLiteral("arrivalFigure"));
        value->setFont(ZavoTheme::font(TextStyle::titleMedium, scale, QFont::DemiBold));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(title, row, 0);
        grid->addWidget(value, row, 1);
        m_figures.append({spec.english, spec.french, title, value});
        ++row;
    }
    grid->setColumnStretch(2, 1);
    auto *frame = new ZavoShadowContainer;
    frame->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    layout->addStretch(1);
    retranslate();
}

QFuture<void> ArrivalSynthesisView::reloadSynthesis()
{
    const int generation = ++m_readGeneration;
    QPointer<ArrivalSynthesisView> self(this);
    return ArrivalService::getArrivalSynthesis(m_notifier.headerId())
        .then(this, [self, generation](const ZavoResponseDTO<ArrivalSynthesis> &envelope) {
            if (!self || generation != self->m_readGeneration)
                return;
            const auto synthesis = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            if (!synthesis)
                return;
            self->m_synthesis = synthesis;
            self->showSynthesis();
        });
}

void ArrivalSynthesisView::showSynthesis()
{
    if (!m_synthesis)
        return;
    const ArrivalSynthesis &s = *m_synthesis;
    const QString values[] = {
        QString::number(s.lineNumber),
        QString::number(s.productNumber),
        SaleSynthesisFormat::plain(s.totalBox),
        SaleSynthesisFormat::plain(s.totalWeight),
        SaleSynthesisFormat::money(s.totalAmountExcludingTax),
        SaleSynthesisFormat::money(s.totalVatAmount),
        SaleSynthesisFormat::money(s.totalAmount),
    };
    for (int i = 0; i < m_figures.size(); ++i)
        m_figures[i].value->setText(values[i]);
    emit synthesisShown();
}

QString ArrivalSynthesisView::figureText(const QString &englishTitle) const
{
    for (const Figure &figure : m_figures)
        if (englishTitle == QLatin1String(figure.english))
            return figure.value->text();
    return QString();
}

void ArrivalSynthesisView::retranslate()
{
    for (const Figure &figure : std::as_const(m_figures))
        figure.title->setText(tx(figure.english, figure.french));
}

void ArrivalSynthesisView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace zavo
