#pragma once

// The profile page as the top bar's user entry opens it: in a modal of its own,
// closed only by its header's close button.
class QWidget;

namespace zavo {

class AppContext;

// The dialog's width, in width units; its height is the modal content height.
inline constexpr double kProfileDialogWidth = 1280;

// Opens the dialog over the window of `anchor` on the next turn of the event
// loop, sized from the window as it is now.
void openProfileDialog(AppContext &context, QWidget *anchor);

} // namespace zavo
