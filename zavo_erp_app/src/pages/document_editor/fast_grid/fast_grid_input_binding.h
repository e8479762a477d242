#pragma once

// Binds the input of a grid cell to its line field: the input shows the
// field's text, writes what the user types into it, reports the focus into
// it (LineField::hasFocus) and takes the focus when the field asks. Enter,
// Escape, Tab and Shift+Tab go to the row's callbacks (next cell, previous
// cell, traversal), unless the caller handles Enter itself (the code cell).
#include <QObject>

namespace zavo {

class LineField;
class ZavoTextForm;
struct ZavoRowCallbacks;

struct FastGridInputKeys
{
    bool enterIsNextCell = true;
};

void bindFastGridInput(ZavoTextForm *form,
                       LineField *field,
                       const ZavoRowCallbacks &callbacks,
                       FastGridInputKeys keys = {});

} // namespace zavo
