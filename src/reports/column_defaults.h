#pragma once
// Built-in column layout of the two document item tables: caption and
// relative width per column. The layout fields start with these, and a new
// shipment falls back to them when the settings file holds no layout.
namespace tov::reports {

struct ColumnDefault {
    const char* caption;
    double width;
};

inline constexpr ColumnDefault kInvoiceColumns[7] = {{"Description of contents", 40}, {"HS Code", 10},
                                                     {"C/O", 10},     {"Quantity", 8},
                                                     {"Unit", 7},     {"Unit Value", 10},
                                                     {"Total Value", 15}};
// The sixth column holds the volume of the loaded pieces.
inline constexpr ColumnDefault kPackingColumns[6] = {{"C/NO", 10}, {"Description of contents", 50}, {"Quantity", 8},
                                                     {"N.W.", 12}, {"G.W.", 12},                     {"Volume", 8}};

}  // namespace tov::reports
