#pragma once

// What a batch issue does besides mailing: print and save as PDF every
// document, only those without an e-mail recipient, or none.
namespace zavo {

enum class PrintOption { noPrint, printUnique, printAll };
enum class PdfOption { noPdf, pdfNoEmail, pdfAll };

} // namespace zavo
