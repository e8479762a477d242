#include "ai_reading/demo_supplier_invoices.h"

#include "printing/pdf_document.h"

namespace zavo::server::ai_reading {

std::vector<DemoInvoiceFile> demoSupplierInvoices()
{
    SupplierInvoice criee;
    criee.supplierName = "Criée de Lorient";
    criee.vatIntracom = "FR07420002311";
    criee.siret = "42000231100021";
    criee.number = "FA-CRIEE-2612-104";
    criee.date = "15/12/2026";
    criee.lines = {{"F01-SAUM01", "Saumon Atlantique entier", "-", "CL-2612-11", 4, 22, 10.90, 239.80},
                   {"F01-THON01", "Longe de thon albacore", "-", "CL-2612-12", 2, 20, 18.50, 370.00}};
    for (auto &line : criee.lines)
        line.ean.clear();
    criee.totalExcludingVat = 609.80;
    criee.vat = 33.54;
    criee.totalIncludingVat = 643.34;

    SupplierInvoice guilvinec;
    guilvinec.supplierName = "Armement Le Guilvinec";
    guilvinec.vatIntracom = "FR14420004622";
    guilvinec.siret = "42000462200022";
    guilvinec.number = "FA-GUIL-2612-057";
    guilvinec.date = "16/12/2026";
    guilvinec.lines = {{"F02-CABI01", "Cabillaud filet", "", "GV-5571", 3, 15, 14.20, 213.00},
                       {"GV-MERL-L", "Merlu entier de ligne", "3760123459999", "GV-5572", 2, 12, 9.80, 117.60}};
    guilvinec.totalExcludingVat = 330.60;
    guilvinec.vat = 18.18;
    guilvinec.totalIncludingVat = 348.78;

    return {{"facture-criee-lorient-FA-CRIEE-2612-104.pdf", criee},
            {"facture-guilvinec-FA-GUIL-2612-057.pdf", guilvinec}};
}

std::string demoUnreadablePdf()
{
    printing::PdfDocument pdf;
    pdf.setTitle("Bon de livraison");
    pdf.heading("Bon de livraison — copie numérisée");
    pdf.paragraph("Document reçu par télécopie, illisible pour la lecture automatique.");
    return pdf.finish();
}

} // namespace zavo::server::ai_reading
