#include "helpers/arrival_function_helper.h"

#include "helpers/api_helpers.h"
#include "helpers/bulk_line_run.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "services/arrival/arrival_service.h"

#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <memory>

namespace zavo {

namespace {

ArrivalFunctionHelper::TraceabilityForm &arrivalTraceabilityForm()
{
    static ArrivalFunctionHelper::TraceabilityForm form;
    return form;
}

// Opens the form of one model and keeps its answers on the line, while the
// page that asked is still there (the line lives in that page).
QFuture<bool> arrivalTraceabilityPrompt(QWidget *context,
                                        ArrivalDetail &line,
                                        const QString &modelCode,
                                        const ArrivalTraceabilityLine &summary)
{
    const ArrivalFunctionHelper::TraceabilityForm &form = arrivalTraceabilityForm();
    if (!form || !context)
        return QtFuture::makeReadyFuture(false);
    QPointer<QWidget> guard(context);
    ArrivalDetail *target = &line;
    return form(context, modelCode, ArrivalFunctionHelper::lotAttributesOfModel(line, modelCode), summary)
        .then([guard, target](const std::optional<QList<LotAttribute>> &answers) {
            if (!answers || !guard)
                return false;
            ArrivalFunctionHelper::applyTraceabilityAnswers(*target, *answers);
            return true;
        });
}

QString arrivalProgressText(const QString &verb, const ArrivalDetail &line)
{
    std::optional<QString> unitName;
    if (line.detailExtension)
        unitName = line.detailExtension->defaultBuyUnitName;
    return BulkLineRun::progressText(verb,
                                     ArrivalFunctionHelper::getArrivalDetailProductCode(line),
                                     ArrivalFunctionHelper::getArrivalDetailLabel1(line),
                                     unitName,
                                     ArrivalFunctionHelper::getArrivalDetailBuyQuantity(line)
                                         .value_or(0));
}

// The traceability phase of a batch: one line after the other, stopping at
// the first form left unanswered or when the page goes away.
struct ArrivalTraceabilityRun
{
    QPointer<QWidget> context;
    QList<ArrivalDetail> lines;
    qsizetype next = 0;
    QPromise<bool> result;
};

void arrivalAskNextTraceability(const std::shared_ptr<ArrivalTraceabilityRun> &run)
{
    if (!run->context) {
        run->result.addResult(false);
        run->result.finish();
        return;
    }
    if (run->next >= run->lines.size()) {
        run->result.addResult(true);
        run->result.finish();
        return;
    }
    ArrivalDetail &line = run->lines[run->next];
    ArrivalFunctionHelper::onCheckProductDefinitionCodeAction(run->context, line, QStringLiteral("C"),
                                                              line.status)
        .then([run](bool goOn) {
            if (!goOn) {
                run->result.addResult(false);
                run->result.finish();
                return;
            }
            ++run->next;
            arrivalAskNextTraceability(run);
        });
}

} // namespace

void ArrivalFunctionHelper::setTraceabilityForm(TraceabilityForm form)
{
    arrivalTraceabilityForm() = std::move(form);
}

UpdateArrivalDetail ArrivalFunctionHelper::confirmationBody(const ArrivalDetail &line)
{
    UpdateArrivalDetail body = line.status == u"N"
                                   ? UpdateArrivalDetail::confirmAsOrdered(line)
                                   : UpdateArrivalDetail::fromDetail(line, QStringLiteral("C"),
                                                                     line.entryMode);
    body.originId = line.detailExtension ? line.detailExtension->originId : std::nullopt;
    body.durationDate.reset();
    if (line.lot)
        body.attributes = line.lot->lotAttributes;
    return body;
}

ArrivalTraceabilityLine ArrivalFunctionHelper::traceabilityLine(const ArrivalDetail &line,
                                                                const QString &status)
{
    ArrivalTraceabilityLine summary;
    summary.productCode = getArrivalDetailProductCode(line, status);
    summary.label1 = getArrivalDetailLabel1(line, status);
    summary.lotCode = getArrivalDetailLotCode(line, status);
    summary.buyQuantity = getArrivalDetailBuyQuantity(line, status);
    if (line.detailExtension)
        summary.buyUnitName = line.detailExtension->defaultBuyUnitName;
    return summary;
}

QList<LotAttribute> ArrivalFunctionHelper::lotAttributesOfModel(const ArrivalDetail &line,
                                                                const QString &modelCode)
{
    QList<LotAttribute> out;
    if (!line.lot || !line.lot->lotAttributes)
        return out;
    for (const LotAttribute &attribute : *line.lot->lotAttributes)
        if (attribute.modelCode == modelCode)
            out.append(attribute);
    return out;
}

void ArrivalFunctionHelper::applyTraceabilityAnswers(ArrivalDetail &line,
                                                     const QList<LotAttribute> &answers)
{
    if (!line.lot || !line.lot->lotAttributes)
        return;
    QList<LotAttribute> &attributes = *line.lot->lotAttributes;
    for (const LotAttribute &answer : answers) {
        for (LotAttribute &attribute : attributes) {
            if (attribute.code != answer.code || attribute.modelCode != answer.modelCode)
                continue;
            attribute.valueInt = answer.valueInt;
            attribute.valueText = answer.valueText;
            attribute.valueDecimal = answer.valueDecimal;
            attribute.valueDate = answer.valueDate;
            attribute.valueBool = answer.valueBool;
            break;
        }
    }
}

bool ArrivalFunctionHelper::needsTraceabilityForm(const ArrivalDetail &line, const QString &status)
{
    if (status == u"N" || status == u"Q" || !line.detailExtension
        || !line.detailExtension->productDefinitionCode)
        return false;
    const QString &definition = *line.detailExtension->productDefinitionCode;
    if (definition == u"FISH")
        return line.detailExtension->originCode == u"SAUVAGE"; // wild catch only
    return definition == u"MEAT";
}

QFuture<bool> ArrivalFunctionHelper::onCheckProductDefinitionCodeAction(QWidget *context,
                                                                        ArrivalDetail &line,
                                                                        const QString &status,
                                                                        const QString &valueStatus)
{
    if (!needsTraceabilityForm(line, status))
        return QtFuture::makeReadyFuture(true);
    const ArrivalTraceabilityLine summary
        = traceabilityLine(line, valueStatus.isEmpty() ? status : valueStatus);
    if (*line.detailExtension->productDefinitionCode == u"FISH")
        return productFishAction(context, line, summary);
    return productMeatAction(context, line, summary);
}

QFuture<bool> ArrivalFunctionHelper::productFishAction(QWidget *context,
                                                       ArrivalDetail &line,
                                                       const ArrivalTraceabilityLine &summary)
{
    return arrivalTraceabilityPrompt(context, line, QStringLiteral("FISH"), summary);
}

QFuture<bool> ArrivalFunctionHelper::productMeatAction(QWidget *context,
                                                       ArrivalDetail &line,
                                                       const ArrivalTraceabilityLine &summary)
{
    return arrivalTraceabilityPrompt(context, line, QStringLiteral("MEAT"), summary);
}

QFuture<std::optional<LineErrorResult>> ArrivalFunctionHelper::onConfirmDetail(
    QWidget *context, const ArrivalDetail &line)
{
    QPointer<QWidget> guard(context);
    const qint64 id = line.id;
    const QString code = line.productCode;
    const std::optional<QString> label = line.label1;
    return ArrivalService::updateArrivalDetail(confirmationBody(line))
        .then([guard, id, code, label](const ZavoResponseDTO<ArrivalDetail> &reply)
                  -> std::optional<LineErrorResult> {
            if (ApiHelpers::readResponse(reply, guard.data()).result())
                return std::nullopt;
            return LineErrorResult::make(id, code, label, reply.error);
        });
}

QFuture<bool> ArrivalFunctionHelper::confirmDetails(QWidget *context, QList<ArrivalDetail> lines)
{
    auto run = std::make_shared<ArrivalTraceabilityRun>();
    run->context = context;
    run->lines = std::move(lines);
    run->result.start();
    QFuture<bool> asked = run->result.future();
    arrivalAskNextTraceability(run);
    return asked
        .then([run](bool answered) -> QFuture<bool> {
            if (!answered || !run->context)
                return QtFuture::makeReadyFuture(false);
            QList<BulkLineStep> steps;
            for (const ArrivalDetail &line : std::as_const(run->lines)) {
                QPointer<QWidget> guard = run->context;
                steps.append({arrivalProgressText(QStringLiteral("Confirmation "), line),
                              [guard, line] { return onConfirmDetail(guard.data(), line); }});
            }
            return BulkLineRun::run(run->context, steps);
        })
        .unwrap();
}

QFuture<std::optional<LineErrorResult>> ArrivalFunctionHelper::onDeleteDetail(
    QWidget *context, const ArrivalDetail &line)
{
    QPointer<QWidget> guard(context);
    const qint64 id = line.id;
    const QString code = line.productCode;
    const std::optional<QString> label = line.label1;
    return ArrivalService::deleteArrivalDetail(id).then(
        [guard, id, code, label](const ZavoResponseDTO<bool> &reply) -> std::optional<LineErrorResult> {
            // A reply that says false did not delete the line either.
            if (ApiHelpers::readResponse(reply, guard.data()).result() == true)
                return std::nullopt;
            return LineErrorResult::make(id, code, label, reply.error);
        });
}

QFuture<bool> ArrivalFunctionHelper::deleteDetails(QWidget *context, const QList<ArrivalDetail> &lines)
{
    QList<BulkLineStep> steps;
    QPointer<QWidget> guard(context);
    for (const ArrivalDetail &line : lines)
        steps.append({arrivalProgressText(QStringLiteral("Suppression: "), line),
                      [guard, line] { return onDeleteDetail(guard.data(), line); }});
    return BulkLineRun::run(context, steps);
}

QFuture<void> ArrivalFunctionHelper::displayLineErrorResult(QWidget *context,
                                                            const QList<LineErrorResult> &errors)
{
    return BulkLineRun::displayLineErrorResult(context, errors);
}

} // namespace zavo
