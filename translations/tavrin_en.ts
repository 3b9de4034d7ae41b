<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CapabilityHistogram</name>
    <message>
        <source>Histogram of the readings</source>
        <translation>Histogram of the readings</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>LSL</source>
        <translation>LSL</translation>
    </message>
    <message>
        <source>USL</source>
        <translation>USL</translation>
    </message>
</context>
<context>
    <name>CheckInstrumentForm</name>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Check Instrument</source>
        <translation>Check Instrument</translation>
    </message>
    <message>
        <source>Check standard</source>
        <translation>Check standard</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Result per angle</source>
        <translation>Result per angle</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Certified</source>
        <translation>Certified</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Check result</source>
        <translation>Check result</translation>
    </message>
    <message>
        <source>Standard:</source>
        <translation>Standard:</translation>
    </message>
    <message>
        <source>Readings:</source>
        <translation>Readings:</translation>
    </message>
    <message>
        <source>Reading %1 of %2 taken</source>
        <translation>Reading %1 of %2 taken</translation>
    </message>
    <message>
        <source>No check standard is registered. Add one under Seting &gt; Check Standards.</source>
        <translation>No check standard is registered. Add one under Setting &gt; Check Standards.</translation>
    </message>
    <message>
        <source>Certified: %1 GU (uncertainty %2 GU); allowed deviation ±%3 GU; valid until %4</source>
        <translation>Certified: %1 GU (uncertainty %2 GU); allowed deviation ±%3 GU; valid until %4</translation>
    </message>
    <message>
        <source>The certificate of standard %1 expired on %2. Renew it under Check Standards before checking against it.</source>
        <translation>The certificate of standard %1 expired on %2. Renew it under Check Standards before checking against it.</translation>
    </message>
    <message>
        <source>The check could not be recorded and does not count: %1</source>
        <translation>The check could not be recorded and does not count: %1</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>not checked</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Fail: not certified</source>
        <translation>Fail: not certified</translation>
    </message>
    <message>
        <source>Fail: no reading</source>
        <translation>Fail: no reading</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Readings (20°, 60°, 85°): %1</source>
        <translation>Readings (20°, 60°, 85°): %1</translation>
    </message>
    <message>
        <source>The instrument passed the check.</source>
        <translation>The instrument passed the check.</translation>
    </message>
    <message>
        <source>The instrument failed the check.</source>
        <translation>The instrument failed the check.</translation>
    </message>
</context>
<context>
    <name>CheckStandardsForm</name>
    <message>
        <source>Certified GU at 20°</source>
        <translation>Certified GU at 20°</translation>
    </message>
    <message>
        <source>Certified GU at 60°</source>
        <translation>Certified GU at 60°</translation>
    </message>
    <message>
        <source>Certified GU at 85°</source>
        <translation>Certified GU at 85°</translation>
    </message>
    <message>
        <source>Uncertainty</source>
        <translation>Uncertainty</translation>
    </message>
    <message>
        <source>Allowed deviation</source>
        <translation>Allowed deviation</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Check Standards</source>
        <translation>Check Standards</translation>
    </message>
    <message>
        <source>Check standards</source>
        <translation>Check standards</translation>
    </message>
    <message>
        <source>Serial no.</source>
        <translation>Serial no.</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>20°</source>
        <translation>20°</translation>
    </message>
    <message>
        <source>60°</source>
        <translation>60°</translation>
    </message>
    <message>
        <source>85°</source>
        <translation>85°</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Issued</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Expires</translation>
    </message>
    <message>
        <source>Allowed ±</source>
        <translation>Allowed ±</translation>
    </message>
    <message>
        <source>Certificate issued</source>
        <translation>Certificate issued</translation>
    </message>
    <message>
        <source>Certificate expires</source>
        <translation>Certificate expires</translation>
    </message>
    <message>
        <source>Check interval in hours</source>
        <translation>Check interval in hours</translation>
    </message>
    <message>
        <source> h</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Check interval off</source>
        <translation>Check interval off</translation>
    </message>
    <message>
        <source>to</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Serial no.:</source>
        <translation>Serial no.:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Certified GU:</source>
        <translation>Certified GU:</translation>
    </message>
    <message>
        <source>Uncertainty (GU):</source>
        <translation>Uncertainty (GU):</translation>
    </message>
    <message>
        <source>Certificate valid:</source>
        <translation>Certificate valid:</translation>
    </message>
    <message>
        <source>Allowed deviation (GU):</source>
        <translation>Allowed deviation (GU):</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Check interval</source>
        <translation>Check interval</translation>
    </message>
    <message>
        <source>A passing check holds for</source>
        <translation>A passing check holds for</translation>
    </message>
    <message>
        <source>The check interval could not be stored in %1.</source>
        <translation>The check interval could not be stored in %1.</translation>
    </message>
    <message>
        <source>The check standards cannot be read: %1</source>
        <translation>The check standards cannot be read: %1</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>The certificate has expired.</translation>
    </message>
    <message>
        <source>Enter the standard&apos;s serial number.</source>
        <translation>Enter the standard&apos;s serial number.</translation>
    </message>
    <message>
        <source>A standard with serial number %1 is registered already.</source>
        <translation>A standard with serial number %1 is registered already.</translation>
    </message>
    <message>
        <source>A certified value lies between 0 and 2000 GU.</source>
        <translation>A certified value lies between 0 and 2000 GU.</translation>
    </message>
    <message>
        <source>Enter the certified gloss of at least one angle.</source>
        <translation>Enter the certified gloss of at least one angle.</translation>
    </message>
    <message>
        <source>The certificate cannot expire before it was issued.</source>
        <translation>The certificate cannot expire before it was issued.</translation>
    </message>
    <message>
        <source>The allowed deviation must be more than 0 GU.</source>
        <translation>The allowed deviation must be more than 0 GU.</translation>
    </message>
    <message>
        <source>The standard could not be stored: %1</source>
        <translation>The standard could not be stored: %1</translation>
    </message>
</context>
<context>
    <name>ChecksForm</name>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>every station</source>
        <translation>every station</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>every standard</source>
        <translation>every standard</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Passed and failed</source>
        <translation>Passed and failed</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Recorded checks</source>
        <translation>Recorded checks</translation>
    </message>
    <message>
        <source>Checked at</source>
        <translation>Checked at</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Certified 20°/60°/85°</source>
        <translation>Certified 20°/60°/85°</translation>
    </message>
    <message>
        <source>Mean 20°/60°/85°</source>
        <translation>Mean 20°/60°/85°</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Station:</source>
        <translation>Station:</translation>
    </message>
    <message>
        <source>Standard:</source>
        <translation>Standard:</translation>
    </message>
    <message>
        <source>The checks cannot be read: %1</source>
        <translation>The checks cannot be read: %1</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Fail</translation>
    </message>
    <message numerus="yes">
        <source>%n check(s)</source>
        <translation>
            <numerusform>%n check</numerusform>
            <numerusform>%n checks</numerusform>
        </translation>
    </message>
    <message>
        <source>Export the checks</source>
        <translation>Export the checks</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
</context>
<context>
    <name>ComSetForm</name>
    <message>
        <source>Communication Port Settings</source>
        <translation>Communication Port Settings</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ControlChartExport</name>
    <message>
        <source>Individuals + Moving Range</source>
        <translation>Individuals + Moving Range</translation>
    </message>
    <message>
        <source>X̄–R</source>
        <translation>X̄–R</translation>
    </message>
    <message>
        <source>X̄–S</source>
        <translation>X̄–S</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Subgroup size</source>
        <translation>Subgroup size</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>saved baseline “%1”</source>
        <translation>saved baseline “%1”</translation>
    </message>
    <message>
        <source>points %1 to %2</source>
        <translation>points %1 to %2</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>CL</source>
        <translation>CL</translation>
    </message>
    <message>
        <source>UCL</source>
        <translation>UCL</translation>
    </message>
    <message>
        <source>LCL</source>
        <translation>LCL</translation>
    </message>
    <message>
        <source>σ within</source>
        <translation>σ within</translation>
    </message>
    <message>
        <source>σ overall</source>
        <translation>σ overall</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>LSL</source>
        <translation>LSL</translation>
    </message>
    <message>
        <source>USL</source>
        <translation>USL</translation>
    </message>
    <message>
        <source>Cp</source>
        <translation>Cp</translation>
    </message>
    <message>
        <source>Cpk</source>
        <translation>Cpk</translation>
    </message>
    <message>
        <source>Pp</source>
        <translation>Pp</translation>
    </message>
    <message>
        <source>Ppk</source>
        <translation>Ppk</translation>
    </message>
    <message>
        <source>Flagged points</source>
        <translation>Flagged points</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Rules</translation>
    </message>
</context>
<context>
    <name>ControlChartForm</name>
    <message>
        <source>Nelson 1: one point beyond 3σ</source>
        <translation>Nelson 1: one point beyond 3σ</translation>
    </message>
    <message>
        <source>Nelson 2: nine points in a row on one side</source>
        <translation>Nelson 2: nine points in a row on one side</translation>
    </message>
    <message>
        <source>Nelson 3: six points in a row rising or falling</source>
        <translation>Nelson 3: six points in a row rising or falling</translation>
    </message>
    <message>
        <source>Nelson 4: fourteen points in a row alternating</source>
        <translation>Nelson 4: fourteen points in a row alternating</translation>
    </message>
    <message>
        <source>Nelson 5: two of three beyond 2σ on one side</source>
        <translation>Nelson 5: two of three beyond 2σ on one side</translation>
    </message>
    <message>
        <source>Nelson 6: four of five beyond 1σ on one side</source>
        <translation>Nelson 6: four of five beyond 1σ on one side</translation>
    </message>
    <message>
        <source>Nelson 7: fifteen points in a row within 1σ</source>
        <translation>Nelson 7: fifteen points in a row within 1σ</translation>
    </message>
    <message>
        <source>Nelson 8: eight points in a row beyond 1σ</source>
        <translation>Nelson 8: eight points in a row beyond 1σ</translation>
    </message>
    <message>
        <source>Western Electric 1: one point beyond 3σ</source>
        <translation>Western Electric 1: one point beyond 3σ</translation>
    </message>
    <message>
        <source>Western Electric 2: two of three beyond 2σ</source>
        <translation>Western Electric 2: two of three beyond 2σ</translation>
    </message>
    <message>
        <source>Western Electric 3: four of five beyond 1σ</source>
        <translation>Western Electric 3: four of five beyond 1σ</translation>
    </message>
    <message>
        <source>Western Electric 4: eight points in a row on one side</source>
        <translation>Western Electric 4: eight points in a row on one side</translation>
    </message>
    <message>
        <source>Control Chart</source>
        <translation>Control Chart</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>All data rows</source>
        <translation>All data rows</translation>
    </message>
    <message>
        <source>Ticked rows</source>
        <translation>Ticked rows</translation>
    </message>
    <message>
        <source>Individuals + Moving Range</source>
        <translation>Individuals + Moving Range</translation>
    </message>
    <message>
        <source>X̄–R</source>
        <translation>X̄–R</translation>
    </message>
    <message>
        <source>X̄–S</source>
        <translation>X̄–S</translation>
    </message>
    <message>
        <source>Consecutive readings</source>
        <translation>Consecutive readings</translation>
    </message>
    <message>
        <source>By Document NO.</source>
        <translation>By Document NO.</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Recompute Limits</source>
        <translation>Recompute Limits</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Angle:</translation>
    </message>
    <message>
        <source>Chart:</source>
        <translation>Chart:</translation>
    </message>
    <message>
        <source>Subgroup size:</source>
        <translation>Subgroup size:</translation>
    </message>
    <message>
        <source>Subgroups:</source>
        <translation>Subgroups:</translation>
    </message>
    <message>
        <source>Limits from point:</source>
        <translation>Limits from point:</translation>
    </message>
    <message>
        <source>to point:</source>
        <translation>to point:</translation>
    </message>
    <message>
        <source>Capability figures</source>
        <translation>Capability figures</translation>
    </message>
    <message>
        <source>Flagged points:</source>
        <translation>Flagged points:</translation>
    </message>
    <message>
        <source>Flagged points</source>
        <translation>Flagged points</translation>
    </message>
    <message>
        <source>Save PNG...</source>
        <translation>Save PNG...</translation>
    </message>
    <message>
        <source>Save PDF...</source>
        <translation>Save PDF...</translation>
    </message>
    <message>
        <source>Save CSV...</source>
        <translation>Save CSV...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Point %1, row %2, %3, %4 GU: %5</source>
        <translation>Point %1, row %2, %3, %4 GU: %5</translation>
    </message>
    <message>
        <source>Flagged points: %1</source>
        <translation>Flagged points: %1</translation>
    </message>
    <message>
        <source>Control Chart, %1, %2</source>
        <translation>Control Chart, %1, %2</translation>
    </message>
    <message>
        <source>Save the Chart as PNG</source>
        <translation>Save the Chart as PNG</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>The chart could not be saved as %1.</source>
        <translation>The chart could not be saved as %1.</translation>
    </message>
    <message>
        <source>Save the Chart as PDF</source>
        <translation>Save the Chart as PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Save the Figures as CSV</source>
        <translation>Save the Figures as CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>The figures could not be saved as %1.</source>
        <translation>The figures could not be saved as %1.</translation>
    </message>
    <message>
        <source>Save Limits...</source>
        <translation>Save Limits...</translation>
    </message>
    <message>
        <source>Use Saved Limits...</source>
        <translation>Use Saved Limits...</translation>
    </message>
    <message>
        <source>Point %1, row %2, %3, spread %4 GU beyond the lower chart&apos;s limits</source>
        <translation>Point %1, row %2, %3, spread %4 GU beyond the lower chart&apos;s limits</translation>
    </message>
    <message>
        <source>There are no limits to save: the chart needs at least two readings.</source>
        <translation>There are no limits to save: the chart needs at least two readings.</translation>
    </message>
    <message>
        <source>Save Limits</source>
        <translation>Save Limits</translation>
    </message>
    <message>
        <source>Name of the limits (the stations of the plant chart against them by it):</source>
        <translation>Name of the limits (the stations of the plant chart against them by it):</translation>
    </message>
    <message>
        <source>The limits need a name.</source>
        <translation>The limits need a name.</translation>
    </message>
    <message>
        <source>points %1 to %2 of %3</source>
        <translation>points %1 to %2 of %3</translation>
    </message>
    <message>
        <source>the limits &quot;%1&quot;</source>
        <translation>the limits &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The limits could not be saved: %1</source>
        <translation>The limits could not be saved: %1</translation>
    </message>
    <message>
        <source>The saved limits could not be read: %1</source>
        <translation>The saved limits could not be read: %1</translation>
    </message>
    <message>
        <source>No limits have been saved yet.</source>
        <translation>No limits have been saved yet.</translation>
    </message>
    <message>
        <source>%1 (%2°, %3, %4 readings, saved by %5 on %6)</source>
        <translation>%1 (%2°, %3, %4 readings, saved by %5 on %6)</translation>
    </message>
    <message>
        <source>Use Saved Limits</source>
        <translation>Use Saved Limits</translation>
    </message>
    <message>
        <source>Limits:</source>
        <translation>Limits:</translation>
    </message>
</context>
<context>
    <name>ControlChartView</name>
    <message>
        <source>Individuals (X)</source>
        <translation>Individuals (X)</translation>
    </message>
    <message>
        <source>Subgroup means (X̄)</source>
        <translation>Subgroup means (X̄)</translation>
    </message>
    <message>
        <source>Moving ranges (MR)</source>
        <translation>Moving ranges (MR)</translation>
    </message>
    <message>
        <source>Ranges (R)</source>
        <translation>Ranges (R)</translation>
    </message>
    <message>
        <source>Standard deviations (S)</source>
        <translation>Standard deviations (S)</translation>
    </message>
    <message>
        <source>Control chart</source>
        <translation>Control chart</translation>
    </message>
    <message>
        <source>No readings to chart at this angle.</source>
        <translation>No readings to chart at this angle.</translation>
    </message>
    <message>
        <source>UCL %1</source>
        <translation>UCL %1</translation>
    </message>
    <message>
        <source>CL %1</source>
        <translation>CL %1</translation>
    </message>
    <message>
        <source>LCL %1</source>
        <translation>LCL %1</translation>
    </message>
    <message>
        <source>USL %1</source>
        <translation>USL %1</translation>
    </message>
    <message>
        <source>LSL %1</source>
        <translation>LSL %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Point %1
Row: %2
Time: %3
Value: %4
Rules: %5</source>
        <translation>Point %1
Row: %2
Time: %3
Value: %4
Rules: %5</translation>
    </message>
</context>
<context>
    <name>CsvExportForm</name>
    <message>
        <source>Export CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Rows to export</source>
        <translation>Rows to export</translation>
    </message>
    <message>
        <source>All data rows</source>
        <translation>All data rows</translation>
    </message>
    <message>
        <source>Ticked rows</source>
        <translation>Ticked rows</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DataAdjustWriteForm</name>
    <message>
        <source> - 提示</source>
        <translation> - Prompt</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>写入所有选中项</source>
        <translation>Write All Ticked</translation>
    </message>
    <message>
        <source>因子写入</source>
        <translation>Factor Write</translation>
    </message>
    <message>
        <source>输入因子调整系数（0--20）：</source>
        <translation>Adjustment coefficient (0--20):</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>确定要写入“%1因子%2”到仪器？</source>
        <translation>Write “%1 factor %2” to the instrument?</translation>
    </message>
    <message>
        <source>确定要写入“%1”因子系数到仪器？</source>
        <translation>Write the “%1” factor coefficients to the instrument?</translation>
    </message>
    <message>
        <source>  因子系数文件保存失败！  
%1
%2</source>
        <translation>  The factor coefficient file could not be saved!  
%1
%2</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source> - User Manual</source>
        <translation> - User Manual</translation>
    </message>
    <message>
        <source>The user manual cannot be opened: the file %1 is missing. Please reinstall the program or copy UserManual.html into its data folder.</source>
        <translation>The user manual cannot be opened: the file %1 is missing. Please reinstall the program or copy UserManual.html into its data folder.</translation>
    </message>
</context>
<context>
    <name>HistoryFiguresPanel</name>
    <message>
        <source>Figures per angle:</source>
        <translation>Figures per angle:</translation>
    </message>
    <message>
        <source>Angle advice:</source>
        <translation>Angle advice:</translation>
    </message>
    <message>
        <source>- (no 60° reading in these readings)</source>
        <translation>- (no 60° reading in these readings)</translation>
    </message>
</context>
<context>
    <name>HistoryFilterBox</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Product no. or name:</source>
        <translation>Product no. or name:</translation>
    </message>
    <message>
        <source>Document:</source>
        <translation>Document:</translation>
    </message>
    <message>
        <source>file path, Untitled or document id</source>
        <translation>file path, Untitled or document id</translation>
    </message>
    <message>
        <source>Station:</source>
        <translation>Station:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>Instrument:</source>
        <translation>Instrument:</translation>
    </message>
    <message>
        <source>Taken without a valid check</source>
        <translation>Taken without a valid check</translation>
    </message>
</context>
<context>
    <name>HistoryForm</name>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Readings:</source>
        <translation>Readings:</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Open as Table</source>
        <translation>Open as Table</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 of %2 readings</source>
        <translation>%1 of %2 readings</translation>
    </message>
    <message>
        <source>The history archive could not be read: %1</source>
        <translation>The history archive could not be read: %1</translation>
    </message>
    <message>
        <source>The filter finds no readings.</source>
        <translation>The filter finds no readings.</translation>
    </message>
    <message>
        <source>The filter finds %1 readings; a table takes the first %2 of them. Open them?</source>
        <translation>The filter finds %1 readings; a table takes the first %2 of them. Open them?</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Archive:</source>
        <translation>Archive:</translation>
    </message>
    <message>
        <source>This PC</source>
        <translation>This PC</translation>
    </message>
    <message>
        <source>Plant server (%1)</source>
        <translation>Plant server (%1)</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exporting...</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>Reading...</translation>
    </message>
    <message>
        <source>Check Integrity...</source>
        <translation>Check Integrity...</translation>
    </message>
    <message>
        <source>Checking the event log...</source>
        <translation>Checking the event log...</translation>
    </message>
    <message>
        <source>Check Integrity</source>
        <translation>Check Integrity</translation>
    </message>
    <message>
        <source>Control Chart</source>
        <translation>Control Chart</translation>
    </message>
    <message>
        <source>Export Event Log...</source>
        <translation>Export Event Log...</translation>
    </message>
    <message>
        <source>Export Event Log</source>
        <translation>Export Event Log</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Language(L)</source>
        <translation>Language(L)</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>File(F)</source>
        <translation>File(F)</translation>
    </message>
    <message>
        <source>Open File(O)</source>
        <translation>Open File(O)</translation>
    </message>
    <message>
        <source>Save(S)</source>
        <translation>Save(S)</translation>
    </message>
    <message>
        <source>Save As(E)</source>
        <translation>Save As(E)</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Print All(P)</source>
        <translation>Print All(P)</translation>
    </message>
    <message>
        <source>Exit(Q)</source>
        <translation>Exit(Q)</translation>
    </message>
    <message>
        <source>Seting(S)</source>
        <translation>Setting(S)</translation>
    </message>
    <message>
        <source>Tolerance Setting(T)</source>
        <translation>Tolerance Setting(T)</translation>
    </message>
    <message>
        <source>Print Information Setting(I)</source>
        <translation>Print Information Setting(I)</translation>
    </message>
    <message>
        <source>Communication Port Setting(C)</source>
        <translation>Communication Port Setting(C)</translation>
    </message>
    <message>
        <source>Operate(O)</source>
        <translation>Operate(O)</translation>
    </message>
    <message>
        <source>Measure(M)</source>
        <translation>Measure(M)</translation>
    </message>
    <message>
        <source>Data Upload To Computer(U)</source>
        <translation>Upload Data To Computer(U)</translation>
    </message>
    <message>
        <source>Standard Value Write In(W)</source>
        <translation>Write Standard Values(W)</translation>
    </message>
    <message>
        <source>Calibration(C)</source>
        <translation>Calibration(C)</translation>
    </message>
    <message>
        <source>Instrument Configuration Download(D)</source>
        <translation>Instrument Configuration Download(D)</translation>
    </message>
    <message>
        <source>Analysis(A)</source>
        <translation>Analysis(A)</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Scale to Readings</source>
        <translation>Scale to Readings</translation>
    </message>
    <message>
        <source>Help(H)</source>
        <translation>Help(H)</translation>
    </message>
    <message>
        <source>User Manual(F1)</source>
        <translation>User Manual(F1)</translation>
    </message>
    <message>
        <source>About(A)</source>
        <translation>About(A)</translation>
    </message>
    <message>
        <source>Mouse Right Button</source>
        <translation>Mouse Right Button</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Set As Standard Sample</source>
        <translation>Set As Standard Sample</translation>
    </message>
    <message>
        <source>Internal Calibration Function(N)</source>
        <translation>Internal Calibration Function(N)</translation>
    </message>
    <message>
        <source>Zero Correction(Z)</source>
        <translation>Zero Correction(Z)</translation>
    </message>
    <message>
        <source>Data Adjustment Factor(D)</source>
        <translation>Data Adjustment Factor(D)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>打印全部</source>
        <translation>Print All</translation>
    </message>
    <message>
        <source>容差设置</source>
        <translation>Tolerance Setting</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Print Settings</translation>
    </message>
    <message>
        <source>通信端口设置</source>
        <translation>Communication Port Setting</translation>
    </message>
    <message>
        <source>仪器数据上传电脑</source>
        <translation>Upload Instrument Data To PC</translation>
    </message>
    <message>
        <source>标准值写入仪器</source>
        <translation>Write Standard Values To Instrument</translation>
    </message>
    <message>
        <source>校正</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolerance:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Export Selected Information</source>
        <translation>Export Selected Information</translation>
    </message>
    <message>
        <source>Delete Selected Information</source>
        <translation>Delete Selected Information</translation>
    </message>
    <message>
        <source>Print Report</source>
        <translation>Print Report</translation>
    </message>
    <message>
        <source>Data Upload To PC</source>
        <translation>Upload Data To PC</translation>
    </message>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Check Standards...</source>
        <translation>Check Standards...</translation>
    </message>
    <message>
        <source>Check Instrument...</source>
        <translation>Check Instrument...</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Control Chart</source>
        <translation>Control Chart</translation>
    </message>
</context>
<context>
    <name>MeasureForm</name>
    <message>
        <source>Single measure:</source>
        <translation>Single measure:</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Aotu measure:</source>
        <translation>Auto measure:</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Measurement</translation>
    </message>
</context>
<context>
    <name>MeasureGridView</name>
    <message>
        <source>Measurement table</source>
        <translation>Measurement table</translation>
    </message>
</context>
<context>
    <name>MeasureSelectForm</name>
    <message>
        <source>New form file to measure</source>
        <translation>Measure into a new data file</translation>
    </message>
    <message>
        <source>Add the measurement data on the current data file</source>
        <translation>Add the measurements to the current data file</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SELECT</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>PrintInfoForm</name>
    <message>
        <source>Print Information Set</source>
        <translation>Print Information Setting</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The text of &quot;%1&quot; cannot be used. %2</source>
        <translation>The text of &quot;%1&quot; cannot be used. %2</translation>
    </message>
    <message>
        <source>The print information could not be stored in the settings database. It applies until the program ends.</source>
        <translation>The print information could not be stored in the settings database. It applies until the program ends.</translation>
    </message>
</context>
<context>
    <name>PrintedReport</name>
    <message>
        <source>Filling in the report</source>
        <translation>Filling in the report</translation>
    </message>
    <message>
        <source>Setting the row heights</source>
        <translation>Setting the row heights</translation>
    </message>
    <message>
        <source>Reading the page margins</source>
        <translation>Reading the page margins</translation>
    </message>
    <message>
        <source>Drawing the chart</source>
        <translation>Drawing the chart</translation>
    </message>
    <message>
        <source>Writing &quot;-&quot; for the missing values</source>
        <translation>Writing &quot;-&quot; for the missing values</translation>
    </message>
    <message>
        <source>Fitting the report to its pages</source>
        <translation>Fitting the report to its pages</translation>
    </message>
    <message>
        <source>Saving a copy of the report</source>
        <translation>Saving a copy of the report</translation>
    </message>
    <message>
        <source>Printing on %1</source>
        <translation>Printing on %1</translation>
    </message>
    <message>
        <source>Printing to %1</source>
        <translation>Printing to %1</translation>
    </message>
</context>
<context>
    <name>RenameForm</name>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Data export failed!

%1

%2 was not written.</source>
        <translation>Data export failed!

%1

%2 was not written.</translation>
    </message>
    <message>
        <source>The report was not printed!

%1</source>
        <translation>The report was not printed!

%1</translation>
    </message>
    <message>
        <source>The report was printed without its chart.

%1</source>
        <translation>The report was printed without its chart.

%1</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Next (N)</source>
        <translation>Find Next (N)</translation>
    </message>
</context>
<context>
    <name>SpreadsheetExport</name>
    <message>
        <source>Export progress</source>
        <translation>Export progress</translation>
    </message>
    <message>
        <source>Writing the rows</source>
        <translation>Writing the rows</translation>
    </message>
    <message>
        <source>Drawing the borders</source>
        <translation>Drawing the borders</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Saving %1</translation>
    </message>
</context>
<context>
    <name>StatisticsForm</name>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>All data rows</source>
        <translation>All data rows</translation>
    </message>
    <message>
        <source>Ticked rows</source>
        <translation>Ticked rows</translation>
    </message>
    <message>
        <source>Figures per angle:</source>
        <translation>Figures per angle:</translation>
    </message>
    <message>
        <source>Angle advice:</source>
        <translation>Angle advice:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>- (no 60° reading in these rows)</source>
        <translation>- (no 60° reading in these rows)</translation>
    </message>
</context>
<context>
    <name>SysConfigDownloadForm</name>
    <message>
        <source>Standard sample data:</source>
        <translation>Standard sample data:</translation>
    </message>
    <message>
        <source>Tolerance value setting:</source>
        <translation>Tolerance value setting:</translation>
    </message>
    <message>
        <source>Open standard sample value</source>
        <translation>Open standard sample value</translation>
    </message>
    <message>
        <source>Close standard sample value</source>
        <translation>Close standard sample value</translation>
    </message>
    <message>
        <source>Downloaded </source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Instrument Configuration Download</source>
        <translation>Instrument Configuration Download</translation>
    </message>
    <message>
        <source>Communication port is not open!</source>
        <translation>Communication port is not open!</translation>
    </message>
    <message>
        <source>Written instrument configuration was successful!</source>
        <translation>The instrument configuration was written successfully!</translation>
    </message>
    <message>
        <source>Written instrument configuration failed!</source>
        <translation>Writing the instrument configuration failed!</translation>
    </message>
    <message>
        <source>Invalid value, please re-enter!</source>
        <translation>Invalid value, please re-enter!</translation>
    </message>
</context>
<context>
    <name>TableEditing</name>
    <message>
        <source>    No selected content!    </source>
        <translation>    No selected content!    </translation>
    </message>
    <message>
        <source>Delete the selected data?</source>
        <translation>Delete the selected data?</translation>
    </message>
    <message>
        <source>Make sure you want to delete this data?</source>
        <translation>Are you sure you want to delete this data?</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>，the communication port was opened!</source>
        <translation>, the communication port was opened!</translation>
    </message>
    <message>
        <source>,open communication port failed!</source>
        <translation>, opening the communication port failed!</translation>
    </message>
    <message>
        <source>,open the communication port failed!</source>
        <translation>, opening the communication port failed!</translation>
    </message>
    <message>
        <source>,communication port is open!</source>
        <translation>, the communication port is open!</translation>
    </message>
    <message>
        <source>,open communication port failure!</source>
        <translation>, opening the communication port failed!</translation>
    </message>
    <message>
        <source> Instrument Model: </source>
        <translation> Instrument Model: </translation>
    </message>
    <message>
        <source>   Instrument Model: </source>
        <translation>   Instrument Model: </translation>
    </message>
    <message>
        <source> Instrument model: </source>
        <translation> Instrument model: </translation>
    </message>
    <message>
        <source> he current communication port is </source>
        <translation> The current communication port is </translation>
    </message>
    <message>
        <source> The current communication port is </source>
        <translation> The current communication port is </translation>
    </message>
    <message>
        <source> The current setting of the communication port is </source>
        <translation> The current setting of the communication port is </translation>
    </message>
    <message>
        <source> Ineffective communication port or communication port is occupied!</source>
        <translation> Invalid communication port, or the port is occupied!</translation>
    </message>
    <message>
        <source> - Prompt</source>
        <translation> - Prompt</translation>
    </message>
    <message>
        <source>Judge at 20°: 60° gives %1 GU, above 70 GU, so the surface is high gloss and 20° tells such samples apart better.</source>
        <translation>Judge at 20°: 60° gives %1 GU, above 70 GU, so the surface is high gloss and 20° tells such samples apart better.</translation>
    </message>
    <message>
        <source>Judge at 85°: 60° gives %1 GU, below 10 GU, so the surface is low gloss and 85° tells such samples apart better.</source>
        <translation>Judge at 85°: 60° gives %1 GU, below 10 GU, so the surface is low gloss and 85° tells such samples apart better.</translation>
    </message>
    <message>
        <source>Judge at 60°: 60° gives %1 GU, within 10 to 70 GU, so the surface is medium gloss.</source>
        <translation>Judge at 60°: 60° gives %1 GU, within 10 to 70 GU, so the surface is medium gloss.</translation>
    </message>
    <message>
        <source>60° gives %1 GU, above 70 GU: a high-gloss surface, which a 20° measurement (VK300) would differentiate better.</source>
        <translation>60° gives %1 GU, above 70 GU: a high-gloss surface, which a 20° measurement (VK300) would differentiate better.</translation>
    </message>
    <message>
        <source>60° gives %1 GU, below 10 GU: a low-gloss surface, which an 85° measurement (VK300) would differentiate better.</source>
        <translation>60° gives %1 GU, below 10 GU: a low-gloss surface, which an 85° measurement (VK300) would differentiate better.</translation>
    </message>
    <message>
        <source>60° gives %1 GU, within 10 to 70 GU: 60° is the right angle.</source>
        <translation>60° gives %1 GU, within 10 to 70 GU: 60° is the right angle.</translation>
    </message>
    <message>
        <source>Ticked rows</source>
        <translation>Ticked rows</translation>
    </message>
    <message>
        <source>All data rows</source>
        <translation>All data rows</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Cp</source>
        <translation>Cp</translation>
    </message>
    <message>
        <source>Cpk</source>
        <translation>Cpk</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Standard sample</source>
        <translation>Standard sample</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>NG rows</source>
        <translation>NG rows</translation>
    </message>
    <message>
        <source>NG share</source>
        <translation>NG share</translation>
    </message>
    <message>
        <source>Angle advice</source>
        <translation>Angle advice</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Standard sample:</source>
        <translation>Standard sample:</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolerance:</translation>
    </message>
    <message>
        <source>NG rows:</source>
        <translation>NG rows:</translation>
    </message>
    <message>
        <source>NG share:</source>
        <translation>NG share:</translation>
    </message>
    <message>
        <source>Invalid file type.</source>
        <translation>Invalid file type.</translation>
    </message>
    <message>
        <source>Invalid file path!</source>
        <translation>Invalid file path!</translation>
    </message>
    <message>
        <source>Invalid file!</source>
        <translation>Invalid file!</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>.vk (*.vk)</source>
        <translation>.vk (*.vk)</translation>
    </message>
    <message>
        <source>The data file %1 was not saved. %2</source>
        <translation>The data file %1 was not saved. %2</translation>
    </message>
    <message>
        <source>The data file %1 was not saved: %2.</source>
        <translation>The data file %1 was not saved: %2.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>.vk file (*.vk)</source>
        <translation>.vk file (*.vk)</translation>
    </message>
    <message>
        <source>The data file %1 could not be opened: %2.</source>
        <translation>The data file %1 could not be opened: %2.</translation>
    </message>
    <message>
        <source>The data file %1 could not be read: %2.</source>
        <translation>The data file %1 could not be read: %2.</translation>
    </message>
    <message>
        <source>The data file %1 could not be opened. %2</source>
        <translation>The data file %1 could not be opened. %2</translation>
    </message>
    <message>
        <source>Whether to save the changes?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>  Save changes?  </source>
        <translation>  Save changes?  </translation>
    </message>
    <message>
        <source>the print information &quot;%1&quot;</source>
        <translation>the print information &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the tolerance</source>
        <translation>the tolerance</translation>
    </message>
    <message>
        <source>row %1, &quot;%2&quot;</source>
        <translation>row %1, &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The text of %1 cannot be saved. %2</source>
        <translation>The text of %1 cannot be saved. %2</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot; of %2 cannot be written in the code page %3.</source>
        <translation>The text &quot;%1&quot; of %2 cannot be written in the code page %3.</translation>
    </message>
    <message>
        <source>The data cannot be written in the code page %1.</source>
        <translation>The data cannot be written in the code page %1.</translation>
    </message>
    <message>
        <source>The file ends inside record %1: it is cut off.</source>
        <translation>The file ends inside record %1: it is cut off.</translation>
    </message>
    <message>
        <source>Record %1 is empty.</source>
        <translation>Record %1 is empty.</translation>
    </message>
    <message>
        <source>In record %1 a field does not begin with a double quote.</source>
        <translation>In record %1 a field does not begin with a double quote.</translation>
    </message>
    <message>
        <source>In record %1 a field has no closing double quote.</source>
        <translation>In record %1 a field has no closing double quote.</translation>
    </message>
    <message>
        <source>In record %1 a closing double quote is followed by text instead of a comma or a line end.</source>
        <translation>In record %1 a closing double quote is followed by text instead of a comma or a line end.</translation>
    </message>
    <message>
        <source>Record %1 holds %2 fields instead of %3.</source>
        <translation>Record %1 holds %2 fields instead of %3.</translation>
    </message>
    <message>
        <source>Record %1 holds bytes that are not valid text in the code page %2.</source>
        <translation>Record %1 holds bytes that are not valid text in the code page %2.</translation>
    </message>
    <message>
        <source>A text must not contain a double quote (&quot;).</source>
        <translation>A text must not contain a double quote (&quot;).</translation>
    </message>
    <message>
        <source>A text must not contain a line break.</source>
        <translation>A text must not contain a line break.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>The file is not a measurement data file.</source>
        <translation>The file is not a measurement data file.</translation>
    </message>
    <message>
        <source>The file ends after its first record: the print information and tolerance are missing.</source>
        <translation>The file ends after its first record: the print information and tolerance are missing.</translation>
    </message>
    <message>
        <source> - Untitled</source>
        <translation> - Untitled</translation>
    </message>
    <message>
        <source>Document NO. :</source>
        <translation>Document No.:</translation>
    </message>
    <message>
        <source>Company Name:</source>
        <translation>Company Name:</translation>
    </message>
    <message>
        <source>Department:</source>
        <translation>Department:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Produce NO. :</source>
        <translation>Product No.:</translation>
    </message>
    <message>
        <source>Produce Name:</source>
        <translation>Product Name:</translation>
    </message>
    <message>
        <source>DOCUMENT NO.</source>
        <translation>DOCUMENT NO.</translation>
    </message>
    <message>
        <source>COMPANY</source>
        <translation>COMPANY</translation>
    </message>
    <message>
        <source>DEPARTMENT</source>
        <translation>DEPARTMENT</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>USER</translation>
    </message>
    <message>
        <source>PRODUCE NO.</source>
        <translation>PRODUCT NO.</translation>
    </message>
    <message>
        <source>PRODUCE NAME</source>
        <translation>PRODUCT NAME</translation>
    </message>
    <message>
        <source>Communication port:</source>
        <translation>Communication port:</translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>DOCUMENT
NO.</source>
        <translation>DOCUMENT
NO.</translation>
    </message>
    <message>
        <source>PRODUCE
NO.</source>
        <translation>PRODUCT
NO.</translation>
    </message>
    <message>
        <source>PRODUCE
NAME</source>
        <translation>PRODUCT
NAME</translation>
    </message>
    <message>
        <source>a coefficient text cannot be written in the code page %1</source>
        <translation>a coefficient text cannot be written in the code page %1</translation>
    </message>
    <message>
        <source>20度角</source>
        <translation>20° angle</translation>
    </message>
    <message>
        <source>60度角</source>
        <translation>60° angle</translation>
    </message>
    <message>
        <source>85度角</source>
        <translation>85° angle</translation>
    </message>
    <message>
        <source>因子0 （参考值：18--21）</source>
        <translation>Factor 0 (reference: 18--21)</translation>
    </message>
    <message>
        <source>因子1 （参考值：21--77）</source>
        <translation>Factor 1 (reference: 21--77)</translation>
    </message>
    <message>
        <source>因子2 （参考值：77--81）</source>
        <translation>Factor 2 (reference: 77--81)</translation>
    </message>
    <message>
        <source>因子3 （参考值：81--84）</source>
        <translation>Factor 3 (reference: 81--84)</translation>
    </message>
    <message>
        <source>因子4 （参考值：85--95）</source>
        <translation>Factor 4 (reference: 85--95)</translation>
    </message>
    <message>
        <source>因子5 （参考值：95--103）</source>
        <translation>Factor 5 (reference: 95--103)</translation>
    </message>
    <message>
        <source>因子6 （参考值：103--142）</source>
        <translation>Factor 6 (reference: 103--142)</translation>
    </message>
    <message>
        <source>因子07（参考值：142--146）</source>
        <translation>Factor 7 (reference: 142--146)</translation>
    </message>
    <message>
        <source>因子8 （参考值：146--147）</source>
        <translation>Factor 8 (reference: 146--147)</translation>
    </message>
    <message>
        <source>因子9 （参考值：147--149）</source>
        <translation>Factor 9 (reference: 147--149)</translation>
    </message>
    <message>
        <source>因子10 （参考值：&gt;149）</source>
        <translation>Factor 10 (reference: &gt;149)</translation>
    </message>
    <message>
        <source>因子11 （参考值：&gt;149）</source>
        <translation>Factor 11 (reference: &gt;149)</translation>
    </message>
    <message>
        <source>因子12 （参考值：&gt;149）</source>
        <translation>Factor 12 (reference: &gt;149)</translation>
    </message>
    <message>
        <source>Time intervals not less than 0.5 seconds!</source>
        <translation>The time interval must not be less than 0.5 seconds!</translation>
    </message>
    <message>
        <source>Time intervals not more than 3600 seconds!</source>
        <translation>The time interval must not be more than 3600 seconds!</translation>
    </message>
    <message>
        <source>Invalid value, please re-enter!</source>
        <translation>Invalid value, please re-enter!</translation>
    </message>
    <message>
        <source>Value out of range (0 - 6553.4), please re-enter!</source>
        <translation>Value out of range (0 - 6553.4), please re-enter!</translation>
    </message>
    <message>
        <source>Please choose the tolerance sign of %1°!</source>
        <translation>Please choose the tolerance sign of %1°!</translation>
    </message>
    <message>
        <source>  无效的的因子系数！  </source>
        <translation>  Invalid factor coefficient!  </translation>
    </message>
    <message>
        <source>角度选择：</source>
        <translation>Angle:</translation>
    </message>
    <message>
        <source>通信端未打开！</source>
        <translation>Communication port is not open!</translation>
    </message>
    <message>
        <source>    因子调整系数写入已完成！    </source>
        <translation>    The factor adjustment coefficients were written!    </translation>
    </message>
    <message>
        <source>    因子调整系数写入失败！    </source>
        <translation>    Writing the factor adjustment coefficients failed!    </translation>
    </message>
    <message>
        <source>  无选中项！  </source>
        <translation>  Nothing is ticked!  </translation>
    </message>
    <message>
        <source>  请选择写入数据的角度！  </source>
        <translation>  Please choose the angle to write!  </translation>
    </message>
    <message>
        <source>Make sure you want to do the operation of correction?</source>
        <translation>Are you sure you want to calibrate?</translation>
    </message>
    <message>
        <source>Correction, please wait...</source>
        <translation>Calibrating, please wait...</translation>
    </message>
    <message>
        <source>    Calibration is complete!    </source>
        <translation>    Calibration is complete!    </translation>
    </message>
    <message>
        <source>    Calibration unfinished!    </source>
        <translation>    Calibration was not finished!    </translation>
    </message>
    <message>
        <source>Zero correction, please wait...</source>
        <translation>Zero correction, please wait...</translation>
    </message>
    <message>
        <source>    Zero calibration has been completed!    </source>
        <translation>    Zero calibration has been completed!    </translation>
    </message>
    <message>
        <source>    Zero calibration is not finished!    </source>
        <translation>    Zero calibration was not finished!    </translation>
    </message>
    <message>
        <source>Time interval(s)：</source>
        <translation>Time interval (s):</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>    Measure failed!    </source>
        <translation>    Measure failed!    </translation>
    </message>
    <message>
        <source>Communication port is not open!</source>
        <translation>Communication port is not open!</translation>
    </message>
    <message>
        <source>Gloss - Prompt</source>
        <translation>Gloss - Prompt</translation>
    </message>
    <message>
        <source>  Invalid %1 Angle values!  </source>
        <translation>  Invalid %1° value!  </translation>
    </message>
    <message>
        <source>  Invalid standard values.  </source>
        <translation>  Invalid standard values.  </translation>
    </message>
    <message>
        <source>  Invalid stored %1 Angle value!  </source>
        <translation>  Invalid stored %1° value!  </translation>
    </message>
    <message>
        <source>  Invalid instrument model!  </source>
        <translation>  Invalid instrument model!  </translation>
    </message>
    <message>
        <source>Uploading, please wait...</source>
        <translation>Uploading, please wait...</translation>
    </message>
    <message>
        <source>      Data upload failed!      </source>
        <translation>      Data upload failed!      </translation>
    </message>
    <message>
        <source>      No data in the instrument!      </source>
        <translation>      No data in the instrument!      </translation>
    </message>
    <message>
        <source>      Data upload is terminated!      </source>
        <translation>      Data upload was stopped!      </translation>
    </message>
    <message>
        <source>      Data uploaded successfully!      </source>
        <translation>      Data uploaded successfully!      </translation>
    </message>
    <message>
        <source>20°(95--110)</source>
        <translation>20°(95--110)</translation>
    </message>
    <message>
        <source>60°(95--109)</source>
        <translation>60°(95--109)</translation>
    </message>
    <message>
        <source>85°(95--110)</source>
        <translation>85°(95--110)</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written (is the disk full?)</source>
        <translation>only %1 of %2 bytes could be written (is the disk full?)</translation>
    </message>
    <message>
        <source>You may not use the communication port %1: it can only be opened by its owner. Ask the administrator of this computer for access.</source>
        <translation>You may not use the communication port %1: it can only be opened by its owner. Ask the administrator of this computer for access.</translation>
    </message>
    <message>
        <source>You may not use the communication port %1: it belongs to the group &quot;%2&quot;, and you are not a member of it.

To join the group, run
    sudo usermod -aG %2 $USER
then log out and log in again.</source>
        <translation>You may not use the communication port %1: it belongs to the group &quot;%2&quot;, and you are not a member of it.

To join the group, run
    sudo usermod -aG %2 $USER
then log out and log in again.</translation>
    </message>
    <message>
        <source>The table has no readings to export.</source>
        <translation>The table has no readings to export.</translation>
    </message>
    <message>
        <source>No row is ticked. Tick the rows to export, or export all data rows.</source>
        <translation>No row is ticked. Tick the rows to export, or export all data rows.</translation>
    </message>
    <message>
        <source>1 row was exported to %1.</source>
        <translation>1 row was exported to %1.</translation>
    </message>
    <message>
        <source>%1 rows were exported to %2.</source>
        <translation>%1 rows were exported to %2.</translation>
    </message>
    <message>
        <source>The CSV file %1 was not saved: %2.</source>
        <translation>The CSV file %1 was not saved: %2.</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>    No selected content!    </source>
        <translation>    No selected content!    </translation>
    </message>
    <message>
        <source>Data export is completed！</source>
        <translation>Data export is completed!</translation>
    </message>
    <message>
        <source>Save the file</source>
        <translation>Save the file</translation>
    </message>
    <message>
        <source>Are preparing to print, please wait...</source>
        <translation>Preparing to print, please wait...</translation>
    </message>
    <message>
        <source>Tavrin is the PC companion of the VK series gloss meters. It is the property of its authors and is licensed for use with VK instruments only; copying or passing it on without their permission is not allowed. Measured values are only as good as the instrument&apos;s calibration: check it regularly against its standard tile.</source>
        <translation>Tavrin is the PC companion of the VK series gloss meters. It is the property of its authors and is licensed for use with VK instruments only; copying or passing it on without their permission is not allowed. Measured values are only as good as the instrument&apos;s calibration: check it regularly against its standard tile.</translation>
    </message>
    <message>
        <source>
Open communication port fails, whether to re-set the communication port?

</source>
        <translation>
Opening the communication port failed. Set the communication port again?

</translation>
    </message>
    <message>
        <source>Software has been running</source>
        <translation>The software is already running.</translation>
    </message>
    <message>
        <source>NO.</source>
        <translation>NO.</translation>
    </message>
    <message>
        <source> SEL</source>
        <translation> SEL</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>20°</source>
        <translation>20°</translation>
    </message>
    <message>
        <source>60°</source>
        <translation>60°</translation>
    </message>
    <message>
        <source>85°</source>
        <translation>85°</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>20°diff.</source>
        <translation>20°diff.</translation>
    </message>
    <message>
        <source>60°diff.</source>
        <translation>60°diff.</translation>
    </message>
    <message>
        <source>85°diff.</source>
        <translation>85°diff.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Name is too long, please re-enter!</source>
        <translation>Name is too long, please re-enter!</translation>
    </message>
    <message>
        <source>Name(Less than 13 characters)：</source>
        <translation>Name (less than 13 characters):</translation>
    </message>
    <message>
        <source>The name holds a character that the code page %1 of this installation cannot write. Please re-enter the name.</source>
        <translation>The name holds a character that the code page %1 of this installation cannot write. Please re-enter the name.</translation>
    </message>
    <message>
        <source>The name cannot be stored in a data file. %1 Please re-enter the name.</source>
        <translation>The name cannot be stored in a data file. %1 Please re-enter the name.</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Content:</translation>
    </message>
    <message>
        <source>The content of find cannot be empty!</source>
        <translation>The search text cannot be empty!</translation>
    </message>
    <message>
        <source>Searching everything of specified area is Complete!</source>
        <translation>The whole table has been searched!</translation>
    </message>
    <message>
        <source>Search Content not found!</source>
        <translation>Search text not found!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>TYPE</translation>
    </message>
    <message>
        <source>NG</source>
        <translation>NG</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Opening %1 ...</source>
        <translation>Opening %1 ...</translation>
    </message>
    <message>
        <source>the archive could not be read</source>
        <translation>the archive could not be read</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>NG readings</source>
        <translation>NG readings</translation>
    </message>
    <message>
        <source>Taken at</source>
        <translation>Taken at</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Product no.</source>
        <translation>Product no.</translation>
    </message>
    <message>
        <source>Product name</source>
        <translation>Product name</translation>
    </message>
    <message>
        <source>The table is in use by another command. Open the readings when it has ended.</source>
        <translation>The table is in use by another command. Open the readings when it has ended.</translation>
    </message>
    <message>
        <source>the History window was closed</source>
        <translation>the History window was closed</translation>
    </message>
    <message>
        <source>this PC&apos;s database server</source>
        <translation>this PC&apos;s database server</translation>
    </message>
    <message>
        <source>History archive: connecting to %1.</source>
        <translation>History archive: connecting to %1.</translation>
    </message>
    <message>
        <source>History archive: connected to %1.</source>
        <translation>History archive: connected to %1.</translation>
    </message>
    <message>
        <source>History archive: %1 refused the user &quot;%2&quot; (wrong or missing password; the password belongs in ~/.pgpass); readings are kept on this PC.</source>
        <translation>History archive: %1 refused the user &quot;%2&quot; (wrong or missing password; the password belongs in ~/.pgpass); readings are kept on this PC.</translation>
    </message>
    <message>
        <source>History archive: the archive on %1 cannot be used: %2; readings are kept on this PC.</source>
        <translation>History archive: the archive on %1 cannot be used: %2; readings are kept on this PC.</translation>
    </message>
    <message>
        <source>History archive: %1 refused the readings (%2); readings are kept on this PC.</source>
        <translation>History archive: %1 refused the readings (%2); readings are kept on this PC.</translation>
    </message>
    <message>
        <source>History archive: waiting for %1 (%2); readings are kept on this PC.</source>
        <translation>History archive: waiting for %1 (%2); readings are kept on this PC.</translation>
    </message>
    <message>
        <source>History archive: the server in install.ini [Archive] is not used (%1); readings are kept on this PC.</source>
        <translation>History archive: the server in install.ini [Archive] is not used (%1); readings are kept on this PC.</translation>
    </message>
    <message>
        <source>History archive: readings cannot be kept on this PC (%1).</source>
        <translation>History archive: readings cannot be kept on this PC (%1).</translation>
    </message>
    <message>
        <source>The communication port %1 is still locked by the file %2. The program that locked it (process %3) has ended without removing it, and you may not remove it yourself.

To free the port, run
    sudo rm %4</source>
        <translation>The communication port %1 is still locked by the file %2. The program that locked it (process %3) has ended without removing it, and you may not remove it yourself.

To free the port, run
    sudo rm %4</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Invalid communications port or communications port occupied</source>
        <translation>Invalid communication port, or the port is occupied</translation>
    </message>
    <message>
        <source>%1, not counted in the figures</source>
        <translation>%1, not counted in the figures</translation>
    </message>
    <message>
        <source>Station %1, event %2 (%3, %4, archive row %5, %6): changed after it was written.</source>
        <translation>Station %1, event %2 (%3, %4, archive row %5, %6): changed after it was written.</translation>
    </message>
    <message>
        <source>Station %1, event %2: removed (the chain goes on at archive row %3, %4, %5).</source>
        <translation>Station %1, event %2: removed (the chain goes on at archive row %3, %4, %5).</translation>
    </message>
    <message>
        <source>Station %1, archive row %2 (%3, %4, %5): inserted, never part of the chain.</source>
        <translation>Station %1, archive row %2 (%3, %4, %5): inserted, never part of the chain.</translation>
    </message>
    <message>
        <source>Station %1, event %2 (%3, %4, archive row %5): reordered, it stands before an event it followed.</source>
        <translation>Station %1, event %2 (%3, %4, archive row %5): reordered, it stands before an event it followed.</translation>
    </message>
    <message>
        <source>Station %1: the events from event %2 on were cut from the end.</source>
        <translation>Station %1: the events from event %2 on were cut from the end.</translation>
    </message>
    <message>
        <source>The event log of %1 cannot be read: %2</source>
        <translation>The event log of %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>The event log of %1 is whole: %2 events of %3 stations, every chain intact.</source>
        <translation>The event log of %1 is whole: %2 events of %3 stations, every chain intact.</translation>
    </message>
    <message>
        <source>The event log of %1 has been altered: %2 of %3 stations.</source>
        <translation>The event log of %1 has been altered: %2 of %3 stations.</translation>
    </message>
    <message>
        <source>there is no archive at %1</source>
        <translation>there is no archive at %1</translation>
    </message>
    <message>
        <source>the server %1</source>
        <translation>the server %1</translation>
    </message>
    <message>
        <source>The plant server %1 cannot be used: %2</source>
        <translation>The plant server %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>none valid</source>
        <translation>none valid</translation>
    </message>
    <message>
        <source>Instrument checked %1 against standard %2</source>
        <translation>Instrument checked %1 against standard %2</translation>
    </message>
    <message>
        <source>Instrument not checked: no passing check yet</source>
        <translation>Instrument not checked: no passing check yet</translation>
    </message>
    <message>
        <source>Instrument check due: the last passing check was %1</source>
        <translation>Instrument check due: the last passing check was %1</translation>
    </message>
    <message>
        <source>Instrument check due: the certificate of standard %1 expired on %2</source>
        <translation>Instrument check due: the certificate of standard %1 expired on %2</translation>
    </message>
    <message>
        <source>%1.
This installation asks for a passing check first. To go on without one, type the reason; it is recorded.</source>
        <translation>%1.
This installation asks for a passing check first. To go on without one, type the reason; it is recorded.</translation>
    </message>
    <message>
        <source>The reason could not be recorded, so the instrument cannot be used without a check: %1</source>
        <translation>The reason could not be recorded, so the instrument cannot be used without a check: %1</translation>
    </message>
    <message>
        <source>The instrument&apos;s %1 could not be recorded: %2</source>
        <translation>The instrument&apos;s %1 could not be recorded: %2</translation>
    </message>
    <message>
        <source>none (Pp, Ppk, Cp, Cpk and NG rows need one)</source>
        <translation>none (Pp, Ppk, Cp, Cpk and NG rows need one)</translation>
    </message>
    <message>
        <source>Pp</source>
        <translation>Pp</translation>
    </message>
    <message>
        <source>Ppk</source>
        <translation>Ppk</translation>
    </message>
    <message>
        <source>σ within (MR̄/1.128)</source>
        <translation>σ within (MR̄/1.128)</translation>
    </message>
    <message>
        <source>60° mean of %1 rows: %2</source>
        <translation>60° mean of %1 rows: %2</translation>
    </message>
</context>
<context>
    <name>TavrinApplication</name>
    <message>
        <source>open a data file</source>
        <translation>open a data file</translation>
    </message>
    <message>
        <source>save the table</source>
        <translation>save the table</translation>
    </message>
    <message>
        <source>save the table under a new name</source>
        <translation>save the table under a new name</translation>
    </message>
    <message>
        <source>export rows as CSV</source>
        <translation>export rows as CSV</translation>
    </message>
    <message>
        <source>print every row</source>
        <translation>print every row</translation>
    </message>
    <message>
        <source>end the program</source>
        <translation>end the program</translation>
    </message>
    <message>
        <source>tolerance</source>
        <translation>tolerance</translation>
    </message>
    <message>
        <source>print information</source>
        <translation>print information</translation>
    </message>
    <message>
        <source>port settings</source>
        <translation>port settings</translation>
    </message>
    <message>
        <source>measure</source>
        <translation>measure</translation>
    </message>
    <message>
        <source>upload the instrument&apos;s records</source>
        <translation>upload the instrument&apos;s records</translation>
    </message>
    <message>
        <source>standard values</source>
        <translation>standard values</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>calibration</translation>
    </message>
    <message>
        <source>instrument configuration</source>
        <translation>instrument configuration</translation>
    </message>
    <message>
        <source>zero correction</source>
        <translation>zero correction</translation>
    </message>
    <message>
        <source>adjustment factors</source>
        <translation>adjustment factors</translation>
    </message>
    <message>
        <source>export the ticked rows</source>
        <translation>export the ticked rows</translation>
    </message>
    <message>
        <source>print the ticked rows</source>
        <translation>print the ticked rows</translation>
    </message>
    <message>
        <source>delete the ticked rows</source>
        <translation>delete the ticked rows</translation>
    </message>
    <message>
        <source>rename the row</source>
        <translation>rename the row</translation>
    </message>
    <message>
        <source>delete the row</source>
        <translation>delete the row</translation>
    </message>
    <message>
        <source>make the row the standard sample</source>
        <translation>make the row the standard sample</translation>
    </message>
    <message>
        <source>statistics</source>
        <translation>statistics</translation>
    </message>
    <message>
        <source>scale the chart to the readings</source>
        <translation>scale the chart to the readings</translation>
    </message>
    <message>
        <source>about</source>
        <translation>about</translation>
    </message>
    <message>
        <source>user manual</source>
        <translation>user manual</translation>
    </message>
    <message>
        <source>choose the language</source>
        <translation>choose the language</translation>
    </message>
    <message>
        <source>The language could not be stored in %1.</source>
        <translation>The language could not be stored in %1.</translation>
    </message>
    <message>
        <source>The language applies after a restart of the program.</source>
        <translation>The language applies after a restart of the program.</translation>
    </message>
    <message>
        <source>The chart&apos;s scaling could not be stored in %1.</source>
        <translation>The chart&apos;s scaling could not be stored in %1.</translation>
    </message>
    <message>
        <source>history</source>
        <translation>history</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Data Upload</source>
        <translation>Data Upload</translation>
    </message>
    <message>
        <source>check standards</source>
        <translation>check standards</translation>
    </message>
    <message>
        <source>check the instrument</source>
        <translation>check the instrument</translation>
    </message>
    <message>
        <source>checks</source>
        <translation>checks</translation>
    </message>
    <message>
        <source>control chart</source>
        <translation>control chart</translation>
    </message>
    <message>
        <source>Why are these rows deleted (%1)? The reason is recorded.</source>
        <translation>Why are these rows deleted (%1)? The reason is recorded.</translation>
    </message>
</context>
<context>
    <name>TolSetForm</name>
    <message>
        <source>Tolerance Setting</source>
        <translation>Tolerance Setting</translation>
    </message>
    <message>
        <source>The tolerance could not be stored in the settings.</source>
        <translation>The tolerance could not be stored in the settings.</translation>
    </message>
</context>
<context>
    <name>Tolerance</name>
    <message>
        <source>Tolerance: </source>
        <translation>Tolerance: </translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolerance:</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>Starting LibreOffice</source>
        <translation>Starting LibreOffice</translation>
    </message>
    <message>
        <source>Opening the template %1</source>
        <translation>Opening the template %1</translation>
    </message>
    <message>
        <source>Closing the workbook</source>
        <translation>Closing the workbook</translation>
    </message>
</context>
<context>
    <name>WorkbookClient</name>
    <message>
        <source>LibreOffice Calc is needed for the export and the report, and it was not found in %1.

Install it with &quot;sudo apt install libreoffice-calc&quot;, or give its program folder under [Office] in data/install.ini.</source>
        <translation>LibreOffice Calc is needed for the export and the report, and it was not found in %1.

Install it with &quot;sudo apt install libreoffice-calc&quot;, or give its program folder under [Office] in data/install.ini.</translation>
    </message>
    <message>
        <source>The spreadsheet helper %1 is missing, so the program cannot use LibreOffice. Reinstall the program.</source>
        <translation>The spreadsheet helper %1 is missing, so the program cannot use LibreOffice. Reinstall the program.</translation>
    </message>
    <message>
        <source>The spreadsheet helper %1 cannot be started: %2</source>
        <translation>The spreadsheet helper %1 cannot be started: %2</translation>
    </message>
    <message>
        <source>The spreadsheet helper gave no reason.</source>
        <translation>The spreadsheet helper gave no reason.</translation>
    </message>
    <message>
        <source>The spreadsheet helper has ended.</source>
        <translation>The spreadsheet helper has ended.</translation>
    </message>
    <message>
        <source>The spreadsheet helper ended unexpectedly.</source>
        <translation>The spreadsheet helper ended unexpectedly.</translation>
    </message>
    <message>
        <source>The spreadsheet helper stopped answering and was ended.</source>
        <translation>The spreadsheet helper stopped answering and was ended.</translation>
    </message>
</context>
<context>
    <name>WriteCorrectionDataForm</name>
    <message>
        <source>Write</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Standard Value Write</source>
        <translation>Standard Value Write</translation>
    </message>
    <message>
        <source>Communication port is not open!</source>
        <translation>Communication port is not open!</translation>
    </message>
    <message>
        <source>    Write standard value success!    </source>
        <translation>    The standard values were written successfully!    </translation>
    </message>
    <message>
        <source>    Write standard value failed!    </source>
        <translation>    Writing the standard values failed!    </translation>
    </message>
    <message>
        <source>The standard values could not be stored in the settings.</source>
        <translation>The standard values could not be stored in the settings.</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About </source>
        <translation>About </translation>
    </message>
    <message>
        <source>Description: For VK series gloss meter</source>
        <translation>Description: For VK series gloss meters</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>系统信息(&amp;S)...</source>
        <translation>&amp;System Information...</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
</context>
</TS>
