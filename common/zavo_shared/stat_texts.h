/*
 * Turns catalogue names into the words a reader sees, in English or French. One constant table
 * holds the wordings; textOf finds one by its full key, and columnLabelWith builds a column
 * heading from a field path by putting candidate keys to a lookup it is given. columnLabel joins
 * the two by passing textOf as that lookup, while a caller that holds its texts elsewhere can pass
 * its own and get headings built by the same rule. An unknown name is no error: textOf returns
 * null, and a heading falls back to the field's code.
 */
#pragma once

// The words of the statistics catalogue in both languages (UTF-8): its
// sources, dimensions and measures, keyed "stat_source_<table>",
// "stat_dim_<field>" and "stat_measure_<field>". The client's package texts
// hold them, and the local server prints its dashboards with them, so a
// printed column reads as the page's.
#include <string>
#include <string_view>

namespace zavo::shared {

// One bilingual text: its key and its two wordings.
struct TextRow
{
    // The whole key, prefix included. The prefix keeps a field's dimension text apart from its
    // measure text: stat_dim_order_ref is "Order reference", stat_measure_order_ref is "Order
    // references".
    const char *key;
    // Both wordings are zero-terminated text that the row does not own, so they must outlive it,
    // as string literals do. Neither should be null or empty: null is how textOf reports an
    // unknown key, and columnLabelWith takes an empty text for a missing one.
    const char *en;
    // Accented letters take two bytes in UTF-8, so a byte count is not a letter count: "Entrepôt"
    // has eight letters and nine bytes. Column widths cannot be taken from the string's size.
    const char *fr;
};

namespace stat {

// Texts go by field name, not by table, so one row serves every table with that field:
// stat_dim_code gives "Code" for products, brands and units alike. Wordings are not unique and
// cannot be turned back into keys: "Montant HT" is the French of both total_excl_tax and
// amount_ht. A row does not make a field available either: stat_dim_customer_group has a text, but
// no table of the statistics catalogue lists that field. The other way round, a field added to the
// catalogue without a row here is shown by its code.
inline constexpr TextRow kTexts[] = {
    // Statistics sources: French source words first, then server table names;
    // like sources share a text
    {"stat_source_commandes", "Orders", "Commandes"},
    {"stat_source_factures", "Invoices", "Factures"},
    {"stat_source_arrivages", "Arrivals", "Arrivages"},
    {"stat_source_lignes_commandees", "Lines (ordered)", "Lignes (commandées)"},
    {"stat_source_lignes_confirmees", "Lines (confirmed)", "Lignes (confirmées)"},
    {"stat_source_lignes_devis", "Lines (quotes)", "Lignes (devis)"},
    {"stat_source_lignes_facturees", "Lines (invoiced)", "Lignes (facturées)"},
    {"stat_source_stock", "Stock", "Stock"},
    {"stat_source_clients", "Customers", "Clients"},
    {"stat_source_articles", "Products", "Articles"},
    {"stat_source_lots", "Lots / Stocks", "Lots / Stocks"},
    {"stat_source_fournisseurs", "Suppliers", "Fournisseurs"},
    {"stat_source_sal_header", "Orders", "Commandes"},
    {"stat_source_sal_invoice", "Invoices", "Factures"},
    {"stat_source_arr_header", "Arrivals", "Arrivages"},
    {"stat_source_sal_order_detail", "Lines (ordered)", "Lignes (commandées)"},
    {"stat_source_arr_order_detail", "Arrival lines (ordered)", "Lignes d'arrivage (commandées)"},
    {"stat_source_sal_detail", "Lines (sales)", "Lignes (vente)"},
    {"stat_source_sal_quote_detail", "Lines (quotes)", "Lignes (devis)"},
    {"stat_source_sal_invoice_detail", "Lines (invoiced)", "Lignes (facturées)"},
    {"stat_source_stk_stock", "Stock", "Stock"},
    {"stat_source_cus_customer", "Customers", "Clients"},
    {"stat_source_prd_product", "Products", "Articles"},
    {"stat_source_stk_lot", "Lots / Stocks", "Lots / Stocks"},
    {"stat_source_sup_supplier", "Suppliers", "Fournisseurs"},
    {"stat_source_arr_detail", "Arrival lines", "Lignes d'arrivage"},
    {"stat_source_arr_invoice", "Arrival invoices", "Factures arrivage"},
    {"stat_source_inv_detail", "Inventories", "Inventaires"},
    {"stat_source_mfg_production", "Productions", "Productions"},
    {"stat_source_mfg_production_input", "Production inputs", "Consommations production"},
    {"stat_source_mfg_production_output", "Production outputs", "Sorties production"},

    // Statistics dimensions
    {"stat_dim_order_status", "Order status", "Statut de la commande"},
    {"stat_dim_type", "Type", "Type"},
    {"stat_dim_credit_note_type", "Credit note type", "Type d'avoir"},
    {"stat_dim_customer_code", "Customer code", "Code client"},
    {"stat_dim_customer", "Customer", "Client"},
    {"stat_dim_customer_name", "Company name", "Raison sociale"},
    {"stat_dim_customer_company_name", "Customer company name", "Raison sociale du client"},
    {"stat_dim_customer_family", "Customer family", "Famille client"},
    {"stat_dim_customer_sub_family", "Customer sub family", "Sous famille client"},
    {"stat_dim_customer_country", "Customer country", "Pays du client"},
    {"stat_dim_customer_city", "Customer city", "Ville du client"},
    {"stat_dim_customer_group", "Customer group", "Groupe client"},
    {"stat_dim_representative", "Representative", "Commercial"},
    {"stat_dim_segment", "Segment", "Segment"},
    {"stat_dim_segment_code", "Segment code", "Code segment"},
    {"stat_dim_billing_segment", "Billing segment", "Segment de facturation"},
    {"stat_dim_billing_segment_code", "Billing segment code", "Code segment de facturation"},
    {"stat_dim_delivery_city", "Delivery city", "Ville de livraison"},
    {"stat_dim_delivery_country", "Delivery country", "Pays de livraison"},
    {"stat_dim_delivery_round", "Delivery round", "Tournée"},
    {"stat_dim_delivery_round_code", "Delivery round code", "Code tournée"},
    {"stat_dim_billing_period", "Billing period", "Période de facturation"},
    {"stat_dim_invoiced", "Invoiced status", "Statut de facturation"},
    {"stat_dim_header", "Order number", "N° de commande"},
    {"stat_dim_order_ref", "Order reference", "Référence de commande"},
    {"stat_dim_order_date", "Order date", "Date de commande"},
    {"stat_dim_delivery_date", "Delivery date", "Date de livraison"},
    {"stat_dim_invoice_date", "Invoice date", "Date de facture"},
    {"stat_dim_billing_name", "Name (billing)", "Nom (facturation)"},
    {"stat_dim_billing_address1", "Address 1 (billing)", "Adresse 1 (facturation)"},
    {"stat_dim_billing_address2", "Address 2 (billing)", "Adresse 2 (facturation)"},
    {"stat_dim_billing_address3", "Address 3 (billing)", "Adresse 3 (facturation)"},
    {"stat_dim_billing_zipcode", "Postal code (billing)", "Code postal (facturation)"},
    {"stat_dim_billing_city", "City (billing)", "Ville (facturation)"},
    {"stat_dim_billing_country_name", "Country (billing)", "Pays (facturation)"},
    {"stat_dim_billing_country_code", "Country code (billing)", "Code pays (facturation)"},
    {"stat_dim_delivery_name", "Name (delivery)", "Nom (livraison)"},
    {"stat_dim_delivery_address1", "Address 1 (delivery)", "Adresse 1 (livraison)"},
    {"stat_dim_delivery_address2", "Address 2 (delivery)", "Adresse 2 (livraison)"},
    {"stat_dim_delivery_address3", "Address 3 (delivery)", "Adresse 3 (livraison)"},
    {"stat_dim_delivery_zipcode", "Postal code (delivery)", "Code postal (livraison)"},
    {"stat_dim_delivery_country_name", "Country (delivery)", "Pays (livraison)"},
    {"stat_dim_delivery_country_code", "Country code (delivery)", "Code pays (livraison)"},
    {"stat_dim_contact_lastname", "Contact last name", "Nom du contact"},
    {"stat_dim_contact_firstname", "Contact first name", "Prénom du contact"},
    {"stat_dim_contact_phone", "Contact phone", "Téléphone du contact"},
    {"stat_dim_contact_mobile", "Contact mobile", "Portable du contact"},
    {"stat_dim_contact_email", "Contact e-mail", "E-mail du contact"},
    {"stat_dim_delivery_instructions", "Delivery instructions", "Instructions de livraison"},
    {"stat_dim_remark", "Remark", "Remarque"},
    {"stat_dim_billing_direct", "Direct billing", "Facturation directe"},
    {"stat_dim_factor_active", "Active factoring", "Affacturage actif"},
    {"stat_dim_accounting_status", "Accounting status", "Statut comptable"},
    {"stat_dim_company_name", "Company name", "Raison sociale"},
    {"stat_dim_commercial_name", "Trade name", "Nom commercial"},
    {"stat_dim_address1", "Address 1", "Adresse 1"},
    {"stat_dim_address2", "Address 2", "Adresse 2"},
    {"stat_dim_address3", "Address 3", "Adresse 3"},
    {"stat_dim_country_name", "Country name", "Nom du pays"},
    {"stat_dim_country_code", "Country code", "Code pays"},
    {"stat_dim_username", "Username", "Identifiant"},
    {"stat_dim_firstname", "First name", "Prénom"},
    {"stat_dim_lastname", "Last name", "Nom"},
    {"stat_dim_date_day", "By day", "Par jour"},
    {"stat_dim_date_week", "By week", "Par semaine"},
    {"stat_dim_date_month", "By month", "Par mois"},
    {"stat_dim_date_semester", "By semester", "Par semestre"},
    {"stat_dim_date_year", "By year", "Par année"},
    {"stat_dim_invoice_type", "Invoice type", "Type de facture"},
    {"stat_dim_journal_code", "Journal code", "Code journal"},
    {"stat_dim_payment_condition", "Payment condition", "Condition de règlement"},
    {"stat_dim_arrival_status", "Arrival status", "Statut de l'arrivage"},
    {"stat_dim_supplier_code", "Supplier code", "Code fournisseur"},
    {"stat_dim_supplier", "Supplier", "Fournisseur"},
    {"stat_dim_supplier_name", "Supplier name", "Nom du fournisseur"},
    {"stat_dim_supplier_family", "Supplier family", "Famille fournisseur"},
    {"stat_dim_supplier_country", "Supplier country", "Pays du fournisseur"},
    {"stat_dim_supplier_lot", "Supplier lot", "Lot fournisseur"},
    {"stat_dim_supplier_ref", "Supplier reference", "Réf. fournisseur"},
    {"stat_dim_product", "Product", "Article"},
    {"stat_dim_product_code", "Product code", "Code article"},
    {"stat_dim_product_label", "Product label", "Libellé article"},
    {"stat_dim_lot", "Lot", "Lot"},
    {"stat_dim_lot_code", "Lot number", "N° lot"},
    {"stat_dim_lot_origin", "Lot origin", "Origine du lot"},
    {"stat_dim_lot_state", "Lot state", "État du lot"},
    {"stat_dim_warehouse", "Warehouse", "Entrepôt"},
    {"stat_dim_line_type", "Line type", "Type de ligne"},
    {"stat_dim_line_status", "Line status", "Statut de la ligne"},
    {"stat_dim_status", "Status", "Statut"},
    {"stat_dim_is_order", "Has order", "A une commande"},
    {"stat_dim_is_quote", "Has quote", "A un devis"},
    {"stat_dim_order_detail_product", "Order line product", "Article de la ligne de commande"},
    {"stat_dim_order_detail_lot", "Order line lot", "Lot de la ligne de commande"},
    {"stat_dim_quote_detail_product", "Quote line product", "Article de la ligne de devis"},
    {"stat_dim_lot_code_ordered", "Lot number (ordered)", "N° lot (commandée)"},
    {"stat_dim_supplier_lot_ordered", "Supplier lot (ordered)", "Lot fournisseur (commandée)"},
    {"stat_dim_supplier_ref_ordered", "Supplier reference (ordered)", "Réf. fournisseur (commandée)"},
    {"stat_dim_fiscal_status_ordered", "Fiscal status (ordered)", "Statut fiscal (commandée)"},
    {"stat_dim_fiscal_status_quoted", "Fiscal status (quoted)", "Statut fiscal (devis)"},
    {"stat_dim_product_ordered", "Product (ordered)", "Article (commandée)"},
    {"stat_dim_product_code_ordered", "Product code (ordered)", "Code article (commandée)"},
    {"stat_dim_lot_ordered", "Lot (ordered)", "Lot (commandée)"},
    {"stat_dim_warehouse_ordered", "Warehouse (ordered)", "Entrepôt (commandée)"},
    {"stat_dim_product_quoted", "Product (quoted)", "Article (devis)"},
    {"stat_dim_product_code_quoted", "Product code (quoted)", "Code article (devis)"},
    {"stat_dim_family", "Family", "Famille"},
    {"stat_dim_sub_family", "Sub family", "Sous famille"},
    {"stat_dim_category", "Category", "Catégorie"},
    {"stat_dim_product_category", "Product category", "Catégorie article"},
    {"stat_dim_brand", "Brand", "Marque"},
    {"stat_dim_origin", "Origin", "Origine"},
    {"stat_dim_workshop", "Workshop", "Atelier"},
    {"stat_dim_tariff_segment", "Tariff segment", "Segment tarifaire"},
    {"stat_dim_country", "Country", "Pays"},
    {"stat_dim_city", "City", "Ville"},
    {"stat_dim_zipcode", "Postal code", "Code postal"},
    {"stat_dim_state", "State", "État"},
    {"stat_dim_sellable", "Sellable", "Vendable"},
    {"stat_dim_buyable", "Buyable", "Achetable"},
    {"stat_dim_batch_management", "Lot management", "Gestion par lot"},
    {"stat_dim_duration_type", "Shelf-life type", "Type de durée de conservation"},
    {"stat_dim_default_supplier", "Default supplier", "Fournisseur par défaut"},
    {"stat_dim_default_warehouse", "Default warehouse", "Entrepôt par défaut"},
    {"stat_dim_fiscal_status", "Fiscal status", "Statut fiscal"},
    {"stat_dim_inventory_status", "Inventory status", "Statut d'inventaire"},
    {"stat_dim_buy_unit", "Purchase unit", "Unité d'achat"},
    {"stat_dim_sell_unit", "Sales unit", "Unité de vente"},
    {"stat_dim_order_unit", "Order unit", "Unité de commande"},
    {"stat_dim_code", "Code", "Code"},
    {"stat_dim_name", "Label", "Libellé"},
    {"stat_dim_label1", "Description", "Désignation"},
    {"stat_dim_label2", "Label 2", "Libellé 2"},
    {"stat_dim_internal_notes", "Internal notes", "Notes internes"},
    {"stat_dim_vat_appliance", "VAT appliance", "Régime TVA"},
    {"stat_dim_tax_profile", "Tax profile", "Profil de taxe"},
    {"stat_dim_accounting_charge", "Accounting charge", "Imputation comptable"},
    {"stat_dim_base_unit", "Base unit", "Unité de base"},
    {"stat_dim_warehouse_type", "Warehouse type", "Type d'entrepôt"},
    {"stat_dim_production_code", "Production code", "Code de fabrication"},
    {"stat_dim_bom", "Bill of material", "Nomenclature"},
    {"stat_dim_resource", "Resource", "Ressource"},

    // Statistics measures
    {"stat_measure_count", "Count", "Nombre"},
    {"stat_measure_total_incl_tax", "Total incl. tax", "Total TTC"},
    {"stat_measure_total_excl_tax", "Total excl. tax", "Montant HT"},
    {"stat_measure_header", "Orders", "Commandes"},
    {"stat_measure_order_ref", "Order references", "Références de commande"},
    {"stat_measure_delivery_date", "Delivery dates", "Dates de livraison"},
    {"stat_measure_total_vat", "Total VAT", "Total TVA"},
    {"stat_measure_total_taxes", "Total taxes", "Total des taxes"},
    {"stat_measure_total_fees", "Total fees", "Total des frais"},
    {"stat_measure_total_charges", "Total charges", "Total des charges"},
    {"stat_measure_total_deposit", "Total deposits", "Total consignes"},
    {"stat_measure_margin_gross_amount", "Gross margin", "Marge brute"},
    {"stat_measure_margin_gross_percent", "Gross margin %", "Marge brute %"},
    {"stat_measure_mark_percent", "Markup %", "Taux de marque"},
    {"stat_measure_discount", "Discount", "Remise"},
    {"stat_measure_qty_box_confirmed", "Box quantity (confirmed)", "Qté colis (confirmée)"},
    {"stat_measure_qty_unit_confirmed", "Unit quantity (confirmed)", "Qté unités (confirmée)"},
    {"stat_measure_qty_weight_confirmed", "Weight quantity (confirmed)", "Qté poids (confirmée)"},
    {"stat_measure_qty_volume_confirmed", "Volume quantity (confirmed)", "Qté volume (confirmée)"},
    {"stat_measure_qty_box_ordered", "Box quantity (ordered)", "Qté colis (commandée)"},
    {"stat_measure_qty_unit_ordered", "Unit quantity (ordered)", "Qté unités (commandée)"},
    {"stat_measure_qty_weight_ordered", "Weight quantity (ordered)", "Qté poids (commandée)"},
    {"stat_measure_qty_volume_ordered", "Volume quantity (ordered)", "Qté volume (commandée)"},
    {"stat_measure_qty_box_quoted", "Box quantity (quoted)", "Qté colis (devis)"},
    {"stat_measure_qty_unit_quoted", "Unit quantity (quoted)", "Qté unités (devis)"},
    {"stat_measure_qty_weight_quoted", "Weight quantity (quoted)", "Qté poids (devis)"},
    {"stat_measure_qty_volume_quoted", "Volume quantity (quoted)", "Qté volume (devis)"},
    {"stat_measure_price_entry_confirmed", "Entry price (confirmed)", "Prix saisi (confirmée)"},
    {"stat_measure_price_entry_ordered", "Entry price (ordered)", "Prix saisi (commandée)"},
    {"stat_measure_price_entry_quoted", "Entry price (quoted)", "Prix saisi (devis)"},
    {"stat_measure_price_base_confirmed", "Base price (confirmed)", "Prix tarif (confirmée)"},
    {"stat_measure_price_base_ordered", "Base price (ordered)", "Prix tarif (commandée)"},
    {"stat_measure_price_base_quoted", "Base price (quoted)", "Prix tarif (devis)"},
    {"stat_measure_cost_price_confirmed", "Cost price (confirmed)", "Prix de revient (confirmée)"},
    {"stat_measure_cost_price_ordered", "Cost price (ordered)", "Prix de revient (commandée)"},
    {"stat_measure_cost_price_quoted", "Cost price (quoted)", "Prix de revient (devis)"},
    {"stat_measure_discount_ordered", "Discount (ordered)", "Remise (commandée)"},
    {"stat_measure_discount_quoted", "Discount (quoted)", "Remise (devis)"},
    {"stat_measure_amount_ht_confirmed", "Amount excl. tax (confirmed)", "Montant HT (confirmée)"},
    {"stat_measure_amount_ht_ordered", "Amount excl. tax (ordered)", "Montant HT (commandée)"},
    {"stat_measure_amount_ht_quoted", "Amount excl. tax (quoted)", "Montant HT (devis)"},
    {"stat_measure_total_line_fees_confirmed", "Line fees (confirmed)", "Frais de ligne (confirmée)"},
    {"stat_measure_total_charges_confirmed", "Charges (confirmed)", "Charges (confirmée)"},
    {"stat_measure_unit_confirmed", "Units (confirmed)", "Unités (confirmée)"},
    {"stat_measure_box_confirmed", "Boxes (confirmed)", "Colis (confirmée)"},
    {"stat_measure_weight_confirmed", "Weight (confirmed)", "Poids (confirmée)"},
    {"stat_measure_total_excl_tax_confirmed", "Total excl. tax (confirmed)", "Montant HT (confirmée)"},
    {"stat_measure_total_costs_confirmed", "Total costs (confirmed)", "Total des coûts (confirmée)"},
    {"stat_measure_discount_confirmed", "Discount (confirmed)", "Remise (confirmée)"},
    {"stat_measure_unit_ordered", "Units (ordered)", "Unités (commandée)"},
    {"stat_measure_box_ordered", "Boxes (ordered)", "Colis (commandée)"},
    {"stat_measure_weight_ordered", "Weight (ordered)", "Poids (commandée)"},
    {"stat_measure_total_excl_tax_ordered", "Total excl. tax (ordered)", "Montant HT (commandée)"},
    {"stat_measure_total_costs_ordered", "Total costs (ordered)", "Total des coûts (commandée)"},
    {"stat_measure_unit_quoted", "Units (quoted)", "Unités (devis)"},
    {"stat_measure_box_quoted", "Boxes (quoted)", "Colis (devis)"},
    {"stat_measure_weight_quoted", "Weight (quoted)", "Poids (devis)"},
    {"stat_measure_total_excl_tax_quoted", "Total excl. tax (quoted)", "Montant HT (devis)"},
    {"stat_measure_total_costs_quoted", "Total costs (quoted)", "Total des coûts (devis)"},
    {"stat_measure_amount_deposit", "Deposit amount", "Montant des consignes"},
    {"stat_measure_amount_ht", "Amount excl. tax", "Montant HT"},
    {"stat_measure_amount_vat", "VAT amount", "Montant TVA"},
    {"stat_measure_amount_ttc", "Amount incl. tax", "Montant TTC"},
    {"stat_measure_accounting_max_balance", "Max balance", "Encours max"},
    {"stat_measure_invoice_max_balance", "Maximum invoiced balance", "Encours facturé maximum"},
    {"stat_measure_factor_insured_amount",
     "Factoring insured amount",
     "Montant assuré par l'affacturage"},
    {"stat_measure_box", "Boxes", "Colis"},
    {"stat_measure_weight", "Weight", "Poids"},
    {"stat_measure_total_costs", "Total costs", "Total des coûts"},
    {"stat_measure_unit", "Units", "Unités"},
    {"stat_measure_qty_box", "Quantity (boxes)", "Quantité (colis)"},
    {"stat_measure_qty_unit", "Quantity (units)", "Quantité (unités)"},
    {"stat_measure_qty_weight", "Quantity (weight)", "Quantité (poids)"},
    {"stat_measure_qty_volume", "Quantity (volume)", "Quantité (volume)"},
    {"stat_measure_price_entry", "Entry price", "Prix saisi"},
    {"stat_measure_price_base", "Base price", "Prix tarif"},
    {"stat_measure_price_excluding_tax", "Net price excl. tax", "Prix net HT"},
    {"stat_measure_cost_price", "Cost price", "Prix de revient"},
    {"stat_measure_total_line_fees", "Line fees", "Frais de ligne"},
    {"stat_measure_theoretical_box", "Theoretical boxes", "Colis théoriques"},
    {"stat_measure_theoretical_unit", "Theoretical units", "Unités théoriques"},
    {"stat_measure_theoretical_weight", "Theoretical weight", "Poids théorique"},
    {"stat_measure_gap_box", "Gap (boxes)", "Écart colis"},
    {"stat_measure_gap_unit", "Gap (units)", "Écart (unités)"},
    {"stat_measure_gap_weight", "Gap (weight)", "Écart (poids)"},
    {"stat_measure_total_amount", "Total cost", "Coût total"},
    {"stat_measure_qty_box_planned", "Planned boxes", "Colis prévus"},
    {"stat_measure_qty_box_actual", "Actual boxes", "Colis réels"},
    {"stat_measure_qty_unit_planned", "Planned units", "Unités prévues"},
    {"stat_measure_qty_unit_actual", "Actual units", "Unités réelles"},
    {"stat_measure_qty_weight_planned", "Planned weight", "Poids prévu"},
    {"stat_measure_qty_weight_actual", "Actual weight", "Poids réel"},
    {"stat_measure_unit_cost", "Unit cost", "Coût unitaire"},
    {"stat_measure_cost_alloc_pct", "Cost allocation %", "% allocation coût"},
    {"stat_measure_total_unit", "Quantity", "Quantité"},
    {"stat_measure_total_box", "Total boxes", "Total colis"},
    {"stat_measure_total_piece", "Unit", "Unité"},
    {"stat_measure_total_weight", "Total weight", "Poids total"},
    {"stat_measure_total_weight_net", "Total net weight", "Poids net total"},
    {"stat_measure_total_weight_gross", "Total gross weight", "Poids brut total"},
    {"stat_measure_total_volume", "Total volume", "Volume total"},
    {"stat_measure_arrival_box", "Arrivals (boxes)", "Arrivages (colis)"},
    {"stat_measure_arrival_unit", "Arrivals (units)", "Arrivages (unités)"},
    {"stat_measure_arrival_weight", "Arrivals (weight)", "Arrivages (poids)"},
    {"stat_measure_sales_box", "Sales (boxes)", "Ventes (colis)"},
    {"stat_measure_sales_unit", "Sales (units)", "Ventes (unités)"},
    {"stat_measure_sales_weight", "Sales (weight)", "Ventes (poids)"},
    {"stat_measure_movement_in_unit", "In (units)", "Entrées"},
    {"stat_measure_movement_out_unit", "Out (units)", "Sorties"},
    {"stat_measure_movement_in_box", "Transfers in (boxes)", "Transferts entrants (colis)"},
    {"stat_measure_movement_out_box", "Out (boxes)", "Sorties (colis)"},
    {"stat_measure_production_input_box",
     "Production input (boxes)",
     "Entrées de fabrication (colis)"},
    {"stat_measure_production_output_box",
     "Production output (boxes)",
     "Sorties de fabrication (colis)"},
};

// The key's text in one language; nullptr when the catalogue has none.
inline const char *textOf(std::string_view key, bool french)
{
    // The whole key is compared: "stat_measure_box" is found, "box" is not. The comparison goes by
    // length and bytes, so `key` need not be zero-terminated and may be a view into a longer
    // string. Were a key listed twice, the first row would be returned and the second never
    // reached.
    for (const TextRow &row : kTexts)
        if (key == row.key)
            return french ? row.fr : row.en;
    // Null, not an empty string, marks an unknown key. A std::string must not be constructed from
    // a null pointer, so a caller that wants a string has to test the result first, as columnLabel
    // does. A non-null result points at constant data that lives as long as the program and must
    // not be freed.
    return nullptr;
}

// A column of statistics rows or a grouping, named by its field path
// ("total_excl_tax", "date_day", "lot.product.label1"): the text of its last
// field, a dimension's or else a measure's, after the joins that lead to it
// (" › " between them); the empty field is the row count; a field without a
// text keeps its code. `text(key)` gives a key's text, empty when none.
template<class TextOfKey>
std::string columnLabelWith(std::string_view path, TextOfKey &&text)
{
    // In "lot.product.label1" the last dot is at index 11, so the joins are "lot.product." and the
    // field is "label1". In "date_day" there is no dot: the joins are empty and the whole path is
    // the field.
    const std::size_t cut = path.rfind('.');
    // The joins keep their final dot, hence cut + 1 characters. The loop further down turns each
    // dot into a separator, and this last one becomes the separator in front of the label; without
    // it the heading would read "lot › productDescription".
    const std::string_view joins = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
    // A string of its own, since the keys are made by joining a prefix to it. A path that ends in
    // a dot leaves the field empty and is read as the row count behind that join: "lot." becomes
    // "lot › Count" in English.
    const std::string field(cut == std::string_view::npos ? path : path.substr(cut + 1));
    // Set before the search, so that a field with no text under either key still gets a heading:
    // "shelf_row" stays "shelf_row", and "lot.shelf_row" becomes "lot › shelf_row".
    std::string label = field;
    // The order of the keys is the order of preference. total_excl_tax has no dimension text, so
    // its first key finds nothing and the second gives "Total excl. tax". order_ref has both texts
    // and takes the dimension's, because the path alone does not tell which use was meant. The
    // empty field gets the fixed key stat_measure_count, since a prefix with nothing after it is
    // not a key of the table. Source texts play no part in headings.
    const std::string keys[] = {field.empty() ? std::string("stat_measure_count") : "stat_dim_" + field,
                                "stat_measure_" + field};
    // `text` is called at most twice. The view it receives points at a local key, so a lookup must
    // not keep it after the heading is built. Its result initialises a std::string: it has to be a
    // string or convert to one implicitly, and must not be a null pointer. An empty result sends
    // the search on to the next key.
    for (const std::string &key : keys)
        if (std::string found = text(std::string_view(key)); !found.empty()) {
            // `found` ends with the if statement while `label` is needed after the loop, so the
            // characters are moved over; `found` is not read again.
            label = std::move(found);
            // Stopping here is what gives the first key its priority. Without the break, order_ref
            // would go on to its measure text and be headed "Order references".
            break;
        }
    // Only the joins are rewritten here. Their names are not looked up, so they read the same in
    // both languages: "lot.product.label1" gives "lot › product › Description" in English and "lot
    // › product › Désignation" in French.
    std::string out;
    for (const char c : joins) {
        // Working byte by byte is correct for UTF-8, because a dot is one ASCII byte that never
        // occurs inside a longer character. The separator's arrow does take several bytes, so it
        // is appended as a string and could not be a single char.
        if (c == '.')
            out += " › ";
        else
            out += c;
    }
    // Without joins `out` is empty and the label stands alone: "date_day" gives "By day" or "Par
    // jour".
    return out + label;
}

// The same in one language, from this catalogue.
inline std::string columnLabel(std::string_view path, bool french)
{
    // The lambda adapts textOf to what the template expects, a key in and a string out, and fixes
    // the language for every key tried: the empty path in French asks for stat_measure_count and
    // gives "Nombre". It is used only during this call. A change to how paths are split or keys
    // are ordered belongs in columnLabelWith, so that headings built with another lookup follow it
    // too.
    return columnLabelWith(path, [french](std::string_view key) {
        const char *found = textOf(key, french);
        // Null becomes the empty string that means "no text" to the template. This is an ordinary
        // case, not a rare one: each measure without a dimension text passes through it, as
        // total_excl_tax does when stat_dim_total_excl_tax is tried first. Handing the null
        // pointer on would construct a std::string from null, which is undefined behaviour.
        return found ? std::string(found) : std::string();
    });
}

} // namespace stat
} // namespace zavo::shared
