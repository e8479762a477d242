#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_format.h"

#include "pages/document_editor/header_extras/document_header_extras_kit.h"

namespace zavo::SaleSynthesisFormat {

QString money(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" €");
}

QString whole(double value)
{
    return QString::number(value, 'f', 0);
}

QString plain(double value)
{
    return DocumentHeaderExtrasKit::plainNumber(value);
}

QString costValue(double value)
{
    return DocumentHeaderExtrasKit::costValue(value);
}

QString base(double value)
{
    return QString::number(value, 'f', 5);
}

QString unitLabel(const QString &unit)
{
    return DocumentHeaderExtrasKit::unitLabel(unit);
}

} // namespace zavo::SaleSynthesisFormat
