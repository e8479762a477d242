#pragma once

// What the line panel shows and lets the user touch, derived from the line
// being edited and the document's flags. Pure: the panel reads the facts of
// its inputs, and the table of controls follows from them alone.
#include <QString>

namespace zavo {

struct SaleLinePanelInputs;

// The quantity input a line is entered in.
enum class SaleLinePanelQuantity { none, box, unit, weight };

struct SaleLinePanelFacts
{
    bool hasLine = false;         // an editor is present
    bool isEditing = false;       // the line is open for entry
    bool isNew = true;            // no editor, or a line not saved yet
    bool isComment = false;       // code beginning with "*"
    bool isRemainder = false;     // the whole line goes to back-order
    bool isFree = false;          // free, where the folder allows free lines
    bool readOnly = false;        // the document can no longer change
    bool isQuote = false;         // the document is a quote
    bool splittable = true;       // absent product snapshot counts as splittable
    bool batchManagement = false; // the product is managed by lot
    bool hasLot = false;          // the line carries its lot record
    bool canSetIsFreeInLine = false;
    bool tareEnabled = false;
    bool netWeightBilling = false; // the line bills on net weight (fish by weight)
    bool confirmationMode = false;
    bool canOpenRemainder = false;
    int warehouseCount = 0;
    QString orderUnitBase; // the unit base the quantity is entered in
    QString sellUnitBase;  // "B", "U", "W" or "V"
};

struct SaleLinePanelControls
{
    // Shown
    bool codeEntryShown = false; // "Code (F4)" while no line is open, "Code" otherwise
    bool warehouseShown = false;
    bool tareRowShown = false;
    bool billingRowShown = false;
    bool freeShown = false;
    // Enabled
    bool label1 = false;
    bool label2 = false;
    bool additionalInfo = false;
    bool lot = false;
    bool warehouse = false;
    bool lotInfo = false;
    bool stockDetail = false;
    bool preparation = false;
    bool instructions = false; // "Consignes" (F3)
    bool box = false;
    bool unit = false;
    bool weight = false;
    bool tare = false;
    bool netWeightBilling = false;
    bool grossPrice = false;
    bool grossWeight = false;
    bool free = false;
    bool priceDetail = false;
    bool priceEntry = false;
    bool discount = false;
    bool deleteButton = false;
    bool remainderButton = false;
    bool cancelButton = false;
    bool saveButton = false;
    // Every entry field but the code entry is read-only while this holds.
    bool fieldsReadOnly = false;
    // The lot comes in the Enter order after the complementary designation.
    bool lotEditable = false;
    bool canPickPreparationInstruction = false;
    bool canSave = false; // the save button shows its "F10" badge

    bool operator==(const SaleLinePanelControls &) const = default;
};

SaleLinePanelFacts saleLinePanelFacts(const SaleLinePanelInputs &inputs);
SaleLinePanelControls saleLinePanelControls(const SaleLinePanelFacts &facts);

// The quantity field a line is entered in, and the one of its sell unit.
SaleLinePanelQuantity saleLinePanelQuantityField(const SaleLinePanelFacts &facts);
SaleLinePanelQuantity saleLinePanelSellUnitField(const SaleLinePanelFacts &facts);

} // namespace zavo
