#pragma once

namespace zavo {

// What an issuing screen prints and saves besides the mails: nothing, only
// the documents without an e-mail recipient, or every document.
enum class PrintOption { noPrint, printUnique, printAll };
enum class PdfOption { noPdf, pdfNoEmail, pdfAll };

} // namespace zavo
