/*
 * Creates the footer widget as a child of the given parent.
 */
#include "components/footer/footer_slot.h"

#include "components/footer/footer_widget.h"

namespace zavo {

QWidget *buildFooter(AppContext &, QWidget *parent)
{
    return new FooterWidget(parent);
}

} // namespace zavo
