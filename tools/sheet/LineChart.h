#pragma once

#include "CellRef.h"

#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct LineSeries {
    CellBlock values; // one column
    std::string name;
    uint32_t lineColor = 0;  // 0xRRGGBB
    bool markers = true;     // a marker on every point
    uint32_t markerFill = 0; // 0xRRGGBB
    uint32_t markerOutline = 0;
};

struct LineChartDescription {
    std::string objectName = "Chart";
    double left = 0, top = 0, width = 0, height = 0; // points
    std::string title;
    CellBlock categories; // one column
    std::vector<LineSeries> series;
};

// Adds an embedded line chart with markers to the sheet. The office draws a
// marker's outline in its fill colour whatever it is told; an outline in
// another colour is drawn as a copy of the series underneath, with slightly
// larger markers in the outline colour, no line and no legend entry.
void addLineChart(const css::uno::Reference<css::uno::XComponentContext>& context,
                  const css::uno::Reference<css::sheet::XSpreadsheet>& sheet,
                  const LineChartDescription& description);
