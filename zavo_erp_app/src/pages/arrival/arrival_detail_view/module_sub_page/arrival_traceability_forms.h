#pragma once

// The seafood and meat forms in their dialogs, as the line confirmation
// asks them.
#include "helpers/arrival_function_helper.h"

namespace zavo {

// "FISH" opens the seafood form, "MEAT" the meat form; completes with the
// answered attributes, none when the dialog is closed otherwise.
QFuture<std::optional<QList<LotAttribute>>> openArrivalTraceabilityForm(
    QWidget *context,
    const QString &modelCode,
    const QList<LotAttribute> &attributes,
    const ArrivalTraceabilityLine &summary);

// Gives the line confirmation these forms.
void installArrivalTraceabilityForms();

} // namespace zavo
