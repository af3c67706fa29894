// What the slip entry window takes from the libraries of the other
// subsystems it links: the slip print engine (set up for this program, the
// print of a stored slip, the layout and print settings screens) and the
// customer's price list of the unit price screens. The program's bindings
// are in SlipServices.cpp; tests put their own in place.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace belvick {

enum class SlipPrintResult {
    Printed,     // printed and marked printed
    NotPrinted,  // the engine said why in its own message
    Declined,    // the clerk declined the engine's question: not marked printed
};

struct SlipServices {
    // At start-up: the own slip number printed, the supplier names from the
    // slip first, the bar code table built.
    std::function<void()> setUpPrinting;
    // Prints stored slip recNo (read again from the files) on the printer of
    // its kind and customer's pattern and marks it printed.
    std::function<SlipPrintResult(QWidget* owner, int32_t recNo)> printStoredSlip;
    // The layout settings and the print settings screen of slip kind 0-4.
    std::function<void(QWidget* owner, int16_t kind)> showLayoutSettings;
    std::function<void(QWidget* owner, int16_t kind)> showPrintSettings;
    // The price list of customer customerRecNo for a choice: True with the
    // chosen product's record number.
    std::function<bool(QWidget* owner, int32_t customerRecNo, int32_t& goodsRecNo)> pickFromPriceList;
};

// The program's services; a test may replace any of them.
SlipServices& slipServices();
// The bindings of the program.
SlipServices programSlipServices();

}  // namespace belvick
