#pragma once
// The creation dialogs the pages install into ArrivalFunctionHelper.
#include "helpers/arrival_function_helper.h"

namespace zavo::arrival_creation {

struct Dialogs
{
    ArrivalFunctionHelper::NewArrivalDialog arrival;
    ArrivalFunctionHelper::NewCreditNoteDialog creditNote;
};

Dialogs &installed();

} // namespace zavo::arrival_creation
