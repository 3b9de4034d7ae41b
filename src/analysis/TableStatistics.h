#pragma once

#include "analysis/AngleStatistics.h"
#include "table/RowScope.h"

#include <QString>

#include <array>
#include <optional>

class MeasureTable;

// Everything the Statistics window shows, computed from the table as it is.
struct TableStatistics {
    RowScope scope = RowScope::AllDataRows;
    // Data rows in the scope that count: the standard sample's own row
    // never does.
    int rowCount = 0;
    bool standardLeftOut = false; // the standard sample's row was in the scope

    // Per angle, 0 = 20°, 1 = 60°, 2 = 85°; "-" and other texts that are no
    // number are left out.
    std::array<AngleStatistics, 3> angles{};
    // Pp and Ppk from the SD above, Cp and Cpk from the within sigma of the
    // moving ranges between consecutive counted rows with a reading.
    std::array<Capability, 3> capability{};

    // The standard sample is the first "TYPE" row of the whole table, ticked
    // or not, as for the evaluation; its values are empty where the cell
    // holds no number.
    bool hasStandard = false;
    int standardRow = 0; // the table's row of the standard sample, 0 without one
    QString standardName;
    std::array<std::optional<double>, 3> standardValues{};
    QString toleranceText;
    double tolerance = 0; // its leading number, as the evaluation reads it

    // Rows of the scope whose "Result" reads "NG"; empty without a standard
    // sample. The share is of the rows in the scope; empty also without rows.
    std::optional<int> ngRows;
    std::optional<double> ngShare;

    // Whether any counted row has a 20° or an 85° reading: the angle advice
    // then chooses between the three angles (VK300), else it says what 60°
    // alone can tell. The advice judges the 60° mean shown above it.
    bool otherAngles = false;

    static TableStatistics of(const MeasureTable& table, const QString& toleranceText,
                              RowScope scope);
};
