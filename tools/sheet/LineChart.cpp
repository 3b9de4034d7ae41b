/*
 * Puts a line chart on a sheet from a LineChartDescription. addLineChart embeds a chart object
 * over the first series' values, turns its diagram into a line chart with symbols and empties it.
 * It then adds outline copies and then the series themselves. Every range reaches the chart's data
 * provider as text that rangeRepresentation builds from the sheet name. The white wall, the
 * categories on the x axis, the title and the legend come last.
 */
#include "LineChart.h"

#include "SheetError.h"
#include "Uno.h"

#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/chart/XChartDocument.hpp>
#include <com/sun/star/chart2/AxisType.hpp>
#include <com/sun/star/chart2/ScaleData.hpp>
#include <com/sun/star/chart2/Symbol.hpp>
#include <com/sun/star/chart2/SymbolStyle.hpp>
#include <com/sun/star/chart2/XAxis.hpp>
#include <com/sun/star/chart2/XChartDocument.hpp>
#include <com/sun/star/chart2/XChartTypeContainer.hpp>
#include <com/sun/star/chart2/XChartTypeTemplate.hpp>
#include <com/sun/star/chart2/XCoordinateSystem.hpp>
#include <com/sun/star/chart2/XCoordinateSystemContainer.hpp>
#include <com/sun/star/chart2/XDataSeries.hpp>
#include <com/sun/star/chart2/XDataSeriesContainer.hpp>
#include <com/sun/star/chart2/XDiagram.hpp>
#include <com/sun/star/chart2/data/LabeledDataSequence.hpp>
#include <com/sun/star/chart2/data/XDataProvider.hpp>
#include <com/sun/star/chart2/data/XDataSink.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/LineStyle.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTableChart.hpp>
#include <com/sun/star/table/XTableCharts.hpp>
#include <com/sun/star/table/XTableChartsSupplier.hpp>

#include <cmath>
#include <iostream>

using namespace css;

namespace {

sal_Int32 hmm(double points) {
    // Points to 1/100 mm at 2540 per 72 points: 72 gives 2540, and 10 gives 352.78, rounded to
    // 353.
    return static_cast<sal_Int32>(std::lround(points * 2540.0 / 72.0));
}

// "$'Sheet 1'.$C$12:$C$13", the form the sheet's data provider reads.
OUString rangeRepresentation(const OUString& sheetName, const CellBlock& block) {
    OUString quoted = sheetName;
    // Apostrophes in the name are doubled before quoting, so It's becomes 'It''s'.
    quoted = "'" + quoted.replaceAll("'", "''") + "'";
    auto corner = [](int column, int row) {
        return "$" + toOUString(CellRef::columnName(column)) + "$" + OUString::number(row + 1);
    };
    // Both corners are always written, so cell A1 on sheet S gives "$'S'.$A$1:$A$1".
    return "$" + quoted + "." + corner(block.firstColumn, block.firstRow) + ":" +
           corner(block.lastColumn, block.lastRow);
}

uno::Reference<chart2::data::XDataSequence>
sequence(const uno::Reference<chart2::data::XDataProvider>& provider, const OUString& range,
         const char* role) {
    uno::Reference<chart2::data::XDataSequence> seq =
        provider->createDataSequenceByRangeRepresentation(range);
    uno::Reference<beans::XPropertySet> props(seq, uno::UNO_QUERY);
    // Role is set only when the sequence exposes properties. This file passes "values-y" for
    // series values and "categories" for the axis.
    if (props.is())
        props->setPropertyValue("Role", uno::Any(OUString::createFromAscii(role)));
    return seq;
}

// A series name that is a text, not a cell.
uno::Reference<chart2::data::XDataSequence>
labelSequence(const uno::Reference<chart2::data::XDataProvider>& provider,
              const std::string& name) {
    // Double quotes inside the name are doubled, and the whole name is wrapped in double quotes.
    const OUString literal = "\"" + toOUString(name).replaceAll("\"", "\"\"") + "\"";
    try {
        // A value array is tried first, then the same literal as a range representation. An
        // exception or an empty result from either moves on to the next try.
        uno::Reference<chart2::data::XDataSequence> s =
            provider->createDataSequenceByValueArray("label", literal, "");
        if (s.is())
            return s;
    } catch (const uno::Exception&) {
    }
    try {
        uno::Reference<chart2::data::XDataSequence> s =
            provider->createDataSequenceByRangeRepresentation(literal);
        if (s.is())
            return s;
    } catch (const uno::Exception&) {
    }
    std::cerr << "tavrin-sheet: the office takes no text as a series name\n";
    // makeSeries still builds the series and passes this empty reference to setLabel.
    return {};
}

uno::Reference<chart2::XDataSeries>
makeSeries(const uno::Reference<uno::XComponentContext>& context,
           const uno::Reference<chart2::data::XDataProvider>& provider, const OUString& sheetName,
           const LineSeries& line, bool outlineCopy) {
    uno::Reference<chart2::XDataSeries> series(
        context->getServiceManager()->createInstanceWithContext("com.sun.star.chart2.DataSeries",
                                                                context),
        uno::UNO_QUERY_THROW);
    const uno::Reference<chart2::data::XLabeledDataSequence2> labeled =
        chart2::data::LabeledDataSequence::create(context);
    labeled->setValues(sequence(provider, rangeRepresentation(sheetName, line.values), "values-y"));
    // An outline copy gets no name, and further down it is kept out of the legend.
    if (!outlineCopy)
        labeled->setLabel(labelSequence(provider, line.name));
    uno::Reference<chart2::data::XDataSink> sink(series, uno::UNO_QUERY_THROW);
    sink->setData(sequenceOf<uno::Reference<chart2::data::XLabeledDataSequence>>(
        {uno::Reference<chart2::data::XLabeledDataSequence>(labeled, uno::UNO_QUERY_THROW)}));

    uno::Reference<beans::XPropertySet> props(series, uno::UNO_QUERY_THROW);
    chart2::Symbol symbol;
    symbol.Style = line.markers ? chart2::SymbolStyle_STANDARD : chart2::SymbolStyle_NONE;
    symbol.StandardSymbol = 0;
    // The copy's marker is 70 larger, 35 on each side, so under the normal marker it shows as a
    // ring in the outline colour.
    const sal_Int32 size = outlineCopy ? 260 : 190; // 1/100 mm
    symbol.Size = awt::Size(size, size);
    // On the normal series, fill and border both take markerFill; on the copy, both take
    // markerOutline.
    const uint32_t fill = outlineCopy ? line.markerOutline : line.markerFill;
    symbol.FillColor = static_cast<sal_Int32>(fill);
    symbol.BorderColor = static_cast<sal_Int32>(outlineCopy ? line.markerOutline : fill);
    props->setPropertyValue("Symbol", uno::Any(symbol));
    // The office fills a marker with the series' colour, whatever the symbol says.
    props->setPropertyValue("Color", uno::Any(static_cast<sal_Int32>(
                                         outlineCopy ? line.markerOutline : line.lineColor)));
    props->setPropertyValue("LineWidth", uno::Any(sal_Int32(35)));
    // The copy draws only markers, no line of its own.
    if (outlineCopy) {
        props->setPropertyValue("LineStyle", uno::Any(drawing::LineStyle_NONE));
        props->setPropertyValue("ShowLegendEntry", uno::Any(false));
    }
    return series;
}

// A new chart object named as described on the sheet, in place of one of that name.
uno::Reference<chart2::XChartDocument> embedChart(const uno::Reference<sheet::XSpreadsheet>& sheet,
                                                  const LineChartDescription& description) {
    // addNewByName needs a range, so the first series' values are used; emptyLineDiagram later
    // removes the series made from them.
    const CellBlock& values = description.series[0].values;
    uno::Reference<sheet::XCellRangeAddressable> firstValues(
        sheet->getCellRangeByPosition(values.firstColumn, values.firstRow, values.lastColumn,
                                      values.lastRow),
        uno::UNO_QUERY_THROW);
    uno::Reference<table::XTableChartsSupplier> supplier(sheet, uno::UNO_QUERY_THROW);
    const uno::Reference<table::XTableCharts> charts = supplier->getCharts();
    const OUString objectName = toOUString(description.objectName);
    if (charts->hasByName(objectName))
        charts->removeByName(objectName);
    const awt::Rectangle rect(hmm(description.left), hmm(description.top), hmm(description.width),
                              hmm(description.height));
    // The two false arguments give no header row or column, so the whole range is read as data.
    charts->addNewByName(objectName, rect,
                         sequenceOf<table::CellRangeAddress>({firstValues->getRangeAddress()}),
                         false, false);
    uno::Reference<document::XEmbeddedObjectSupplier> embedded(charts->getByName(objectName),
                                                               uno::UNO_QUERY_THROW);
    return uno::Reference<chart2::XChartDocument>(embedded->getEmbeddedObject(),
                                                  uno::UNO_QUERY_THROW);
}

// Makes the diagram a line chart with markers and empties its one series container.
uno::Reference<chart2::XDataSeriesContainer>
emptyLineDiagram(const uno::Reference<chart2::XChartDocument>& chart,
                 const uno::Reference<chart2::XCoordinateSystem>& system) {
    uno::Reference<lang::XMultiServiceFactory> types(chart->getChartTypeManager(),
                                                     uno::UNO_QUERY_THROW);
    uno::Reference<chart2::XChartTypeTemplate> lineTemplate(
        types->createInstance("com.sun.star.chart2.template.LineSymbol"), uno::UNO_QUERY_THROW);
    // The template reshapes the diagram in place. The first chart type of the coordinate system
    // then holds the series.
    lineTemplate->changeDiagram(chart->getFirstDiagram());
    uno::Reference<chart2::XChartTypeContainer> chartTypes(system, uno::UNO_QUERY_THROW);
    uno::Reference<chart2::XDataSeriesContainer> seriesContainer(chartTypes->getChartTypes()[0],
                                                                 uno::UNO_QUERY_THROW);
    // Removes the series the chart was created with, so only those added by addLineChart remain.
    for (const auto& old : seriesContainer->getDataSeries())
        seriesContainer->removeDataSeries(old);
    return seriesContainer;
}

void setCategories(const uno::Reference<uno::XComponentContext>& context,
                   const uno::Reference<chart2::data::XDataProvider>& provider,
                   const uno::Reference<chart2::XCoordinateSystem>& system,
                   const OUString& sheetName, const CellBlock& block) {
    // Dimension 0, index 0 is the main x axis; it gets the categories and becomes a category axis.
    const uno::Reference<chart2::XAxis> xAxis = system->getAxisByDimension(0, 0);
    chart2::ScaleData scale = xAxis->getScaleData();
    const uno::Reference<chart2::data::XLabeledDataSequence2> categories =
        chart2::data::LabeledDataSequence::create(context);
    categories->setValues(sequence(provider, rangeRepresentation(sheetName, block), "categories"));
    scale.Categories.set(categories, uno::UNO_QUERY_THROW);
    scale.AxisType = chart2::AxisType::CATEGORY;
    xAxis->setScaleData(scale);
}

// Title and legend through the simpler chart interface.
void setTitleAndLegend(const uno::Reference<chart2::XChartDocument>& chart,
                       const std::string& title) {
    uno::Reference<chart::XChartDocument> simple(chart, uno::UNO_QUERY_THROW);
    uno::Reference<beans::XPropertySet> simpleProps(simple, uno::UNO_QUERY_THROW);
    // An empty title turns the main title off; the legend is shown in every case.
    simpleProps->setPropertyValue("HasMainTitle", uno::Any(!title.empty()));
    if (!title.empty()) {
        uno::Reference<beans::XPropertySet> titleProps(simple->getTitle(), uno::UNO_QUERY_THROW);
        titleProps->setPropertyValue("String", uno::Any(toOUString(title)));
    }
    simpleProps->setPropertyValue("HasLegend", uno::Any(true));
}

} // namespace

void addLineChart(const uno::Reference<uno::XComponentContext>& context,
                  const uno::Reference<sheet::XSpreadsheet>& sheet,
                  const LineChartDescription& description) {
    // Checked before embedChart, which reads series[0] and removes any chart of the same name, so
    // an empty list leaves the sheet untouched.
    if (description.series.empty())
        throw SheetError("A chart needs at least one series.");
    const OUString sheetName =
        uno::Reference<container::XNamed>(sheet, uno::UNO_QUERY_THROW)->getName();
    const uno::Reference<chart2::XChartDocument> chart = embedChart(sheet, description);
    const uno::Reference<chart2::XDiagram> diagram = chart->getFirstDiagram();
    uno::Reference<chart2::XCoordinateSystemContainer> systems(diagram, uno::UNO_QUERY_THROW);
    const uno::Reference<chart2::XCoordinateSystem> system = systems->getCoordinateSystems()[0];
    const uno::Reference<chart2::XDataSeriesContainer> seriesContainer =
        emptyLineDiagram(chart, system);

    const uno::Reference<chart2::data::XDataProvider> provider = chart->getDataProvider();
    // Outline copies first, so that the coloured markers lie on top of them.
    for (const LineSeries& s : description.series) {
        // A copy is added only when markers show and the outline differs from the fill; otherwise
        // the ring would match the marker.
        if (s.markers && s.markerOutline != s.markerFill)
            seriesContainer->addDataSeries(makeSeries(context, provider, sheetName, s, true));
    }
    // Series are added in the description's order, after all copies.
    for (const LineSeries& s : description.series)
        seriesContainer->addDataSeries(makeSeries(context, provider, sheetName, s, false));

    // A plain white plot area, as on a form.
    uno::Reference<beans::XPropertySet> wall(diagram->getWall(), uno::UNO_QUERY);
    // The wall is changed only when it exposes properties.
    if (wall.is()) {
        wall->setPropertyValue("FillStyle", uno::Any(drawing::FillStyle_SOLID));
        wall->setPropertyValue("FillColor", uno::Any(sal_Int32(0xFFFFFF)));
    }
    // Categories are set after the series, on the x axis of the coordinate system taken above.
    setCategories(context, provider, system, sheetName, description.categories);
    setTitleAndLegend(chart, description.title);
}
