#pragma once

#include <QString>

namespace zavo {

// Labels of the codes that sales and purchase documents, their lines and
// stock movements carry, for the screens that show a code on its own (a
// list's cell, the change history). Codes are compared exactly; an unknown
// one has an empty label.
namespace DocumentCodeLabels {

// A document's status letter; "F" is an invoiced document.
QString headerStatusLabel(const QString &code);
// A line's status letter: "Q" quote, "N" ordered, "C" and "R" confirmed.
QString lineStatusLabel(const QString &code, bool french);
// A line's type: "P" a product, "" a comment.
QString lineTypeLabel(const QString &code);
// "ORDER" or "CREDIT_NOTE".
QString documentKindLabel(const QString &code);
// A credit note's type: "PRICE" or "RETURN".
QString creditNoteTypeLabel(const QString &code);
// A stock movement's type ("TRANSFER") and status ("DRAFT", "CONFIRMED", "CANCELLED").
QString movementTypeLabel(const QString &code);
QString movementStatusLabel(const QString &code, bool french);

} // namespace DocumentCodeLabels

} // namespace zavo
