#pragma once

class QWidget;

namespace zavo {

class AppContext;

// The bar across the bottom of the shell (notice, staging mode, version).
QWidget *buildFooter(AppContext &context, QWidget *parent);

} // namespace zavo
