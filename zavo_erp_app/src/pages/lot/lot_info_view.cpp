#include "pages/lot/lot_info_view.h"

#include "components/small/zavo_banners.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/type_ahead.h"
#include "helpers/typed_data_guard.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/lot/lot_attribute_cards.h"
#include "pages/lot/lot_page_parts.h"
#include "pages/lot/lot_quantities.h"
#include "services/print/print_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/surface_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

LotInfoView::LotInfoView(qint64 lotId, bool canEdit, QWidget *parent)
    : QWidget(parent)
    , m_lotId(lotId)
    , m_canEdit(canEdit && UserRights::holds(UserRights::kStock, UserRights::Grant::update))
{
    setObjectName(QStringLiteral("lotInfoView"));
    // Saved, the attributes stay on screen to be typed on.
    TypeAhead::staysOpenOnClicks(this);
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader);
    fetch();
}

void LotInfoView::open(QWidget *context, qint64 lotId, bool canEdit)
{
    auto *view = new LotInfoView(lotId, canEdit);
    view->setMinimumSize(900, 500);
    DialogHelper::customDialog(context,
                               new ZavoDialogModalHeader(tx("Lot infos", "Informations lot")),
                               view);
}

void LotInfoView::fetch()
{
    StockService::getLotById(m_lotId, true).then(this, [this](ZavoResponseDTO<Lot> answer) {
        ApiHelpers::readResponse(answer, this, false, true).then(this, [this](std::optional<Lot> lot) {
            m_lot = std::move(lot);
            if (!m_lot) {
                showLot();
                return;
            }
            PrintService::printArrivalLabel(m_lotId).then(this,
                                                          [this](
                                                              ZavoResponseDTO<FileResponse> label) {
                                                              m_label = std::move(label);
                                                              showLot();
                                                          });
        });
    });
}

void LotInfoView::showLot()
{
    m_loading = false;
    if (!m_lot) {
        auto *error = new QLabel(QStringLiteral("Erreur lors du chargement du lot."));
        error->setObjectName(QStringLiteral("lotInfoError"));
        error->setAlignment(Qt::AlignCenter);
        error->setStyleSheet(QStringLiteral("color: #F44336;"));
        m_stack->addWidget(error);
        m_stack->setCurrentWidget(error);
        return;
    }
    m_content = new QWidget;
    auto *columns = new QHBoxLayout(m_content);
    columns->addWidget(buildInfo(), 1);
    if (m_lot->lotAttributes && !m_lot->lotAttributes->isEmpty())
        columns->addWidget(buildAttributes(), 1);
    columns->addWidget(buildLabel(), 1);
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
}

QWidget *LotInfoView::buildInfo()
{
    const Lot &lot = *m_lot;
    const auto fields = [](QList<QPair<QString, QString>> rows) {
        auto *body = new QWidget;
        auto *layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        for (const auto &[label, text] : rows) {
            auto *field = lotparts::readOnlyField(label, QStringLiteral("lotInfo_") + label);
            field->setText(text);
            layout->addWidget(field);
        }
        return body;
    };
    QList<QPair<QString, QString>> product{{tx("Code", "Code"), lot.productCode},
                                           {tx("Label 1", "Libellé 1"), lot.label1}};
    if (lot.label2 && !lot.label2->isEmpty())
        product.append({tx("Label 2", "Libellé 2"), *lot.label2});
    const auto letter = lotquantities::base(lot);
    std::optional<double> actual;
    if (letter && lot.stocks)
        actual = lotquantities::total(lot);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->addWidget(lotparts::titledCard(tx("Product infos", "Infos article"), fields(product)));
    layout->addWidget(
        lotparts::titledCard(tx("Supplier infos", "Infos fournisseur"),
                             fields({{tx("Code", "Code"), lot.supplierCode.value_or(QString())},
                                     {tx("Name", "Nom"),
                                      lot.supplierCompanyName.value_or(QString())}})));
    layout->addWidget(
        lotparts::titledCard(tx("Lot infos", "Infos lot"),
                             fields({{tx("Unit", "Unité"),
                                      lot.lotExtension
                                          ? lot.lotExtension->defaultBuyUnitName.value_or(QString())
                                          : QString()},
                                     {tx("Actual quantity", "Quantité réelle"),
                                      lotquantities::cardText(actual)}})));
    layout->addStretch(1);
    return surfaceScroll(column, nullptr);
}

QWidget *LotInfoView::buildAttributes()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    if (m_canEdit && m_lot->lotHistory && !m_lot->lotHistory->salesEntries.isEmpty())
        layout->addWidget(new ZavoWarningBox(QStringLiteral(
            "Ce lot a déjà été vendu. Modifier ses attributs peut créer des incohérences avec les "
            "ventes existantes.")));
    layout->addWidget(new LotAttributeCards(*m_lot->lotAttributes,
                                            m_canEdit,
                                            [this](int index, const LotAttribute &attribute) {
                                                if (m_lot && m_lot->lotAttributes
                                                    && index < m_lot->lotAttributes->size())
                                                    (*m_lot->lotAttributes)[index] = attribute;
                                            }));
    if (m_canEdit) {
        m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"));
        m_save->setObjectName(QStringLiteral("lotInfoSave"));
        connect(m_save, &QAbstractButton::clicked, this, &LotInfoView::saveAttributes);
        layout->addWidget(m_save, 0, Qt::AlignRight);
    }
    return surfaceScroll(column, nullptr);
}

QWidget *LotInfoView::buildLabel()
{
    return lotparts::labelPreview(m_label, QStringLiteral("Étiquette de lot non configurée"));
}

// The attributes the server saved, with the values typed since `sent` left
// over them: the cards show those, and the next save must send them.
QList<LotAttribute> LotInfoView::withEditsSince(QList<LotAttribute> saved,
                                                const QList<LotAttribute> &sent,
                                                const QList<LotAttribute> &shown)
{
    const auto find = [](const QList<LotAttribute> &list, const LotAttribute &wanted) {
        return std::find_if(list.cbegin(), list.cend(), [&wanted](const LotAttribute &attribute) {
            return attribute.modelCode == wanted.modelCode && attribute.code == wanted.code;
        });
    };
    for (LotAttribute &stored : saved) {
        const auto before = find(sent, stored);
        const auto now = find(shown, stored);
        if (before == sent.cend() || now == shown.cend() || *now == *before)
            continue;
        stored.valueText = now->valueText;
        stored.valueDecimal = now->valueDecimal;
        stored.valueDate = now->valueDate;
        stored.valueBool = now->valueBool;
        stored.valueInt = now->valueInt;
    }
    return saved;
}

void LotInfoView::saveAttributes()
{
    if (!m_lot || !m_lot->lotAttributes || m_lot->lotAttributes->isEmpty() || m_saving)
        return;
    m_saving = true;
    if (m_save)
        m_save->setEnabled(false);
    const QList<LotAttribute> sent = *m_lot->lotAttributes;
    // Leaving the dialog meanwhile waits for the answer: a refusal is told
    // before the question, and values stored are not asked about.
    const auto answered = StockService::updateLotAttributes(m_lotId, sent)
        .then(this, [this, sent](ZavoResponseDTO<QList<LotAttribute>> answer) {
            m_saving = false;
            if (m_save)
                m_save->setEnabled(true);
            const auto ofThisLot = [this](const QList<LotAttribute> &answered) {
                return lotparts::attributesOfLot(answered, m_lotId);
            };
            if (!changeMadeOnRecord(answer, this, ofThisLot))
                return;
            const bool typedSince = *m_lot->lotAttributes != sent;
            m_lot->lotAttributes = withEditsSince(*answer.response, sent, *m_lot->lotAttributes);
            if (TypedDataGuard *guard = TypedDataGuard::enclosing(this); guard && !typedSince)
                guard->rebase();
            DialogHelper::showNotification(this, tx("Success", "Succès"), ToastKind::success);
        });
    TypedDataGuard::holdUntilAnswered(this, answered);
}

} // namespace zavo

#include "moc_lot_info_view.cpp"
