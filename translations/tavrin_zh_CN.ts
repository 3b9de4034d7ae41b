<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CapabilityHistogram</name>
    <message>
        <source>Histogram of the readings</source>
        <translation>读数直方图</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>直方图</translation>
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
        <translation>核查</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Check Instrument</source>
        <translation>仪器核查</translation>
    </message>
    <message>
        <source>Check standard</source>
        <translation>核查标准板</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>读数次数</translation>
    </message>
    <message>
        <source>Result per angle</source>
        <translation>各角度结果</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Certified</source>
        <translation>证书值</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>偏差</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Check result</source>
        <translation>核查结果</translation>
    </message>
    <message>
        <source>Standard:</source>
        <translation>标准板：</translation>
    </message>
    <message>
        <source>Readings:</source>
        <translation>读数次数：</translation>
    </message>
    <message>
        <source>Reading %1 of %2 taken</source>
        <translation>已取第 %1 / %2 次读数</translation>
    </message>
    <message>
        <source>No check standard is registered. Add one under Seting &gt; Check Standards.</source>
        <translation>尚未登记核查标准板。请在“设置 &gt; 核查标准板...”中添加。</translation>
    </message>
    <message>
        <source>Certified: %1 GU (uncertainty %2 GU); allowed deviation ±%3 GU; valid until %4</source>
        <translation>证书值：%1 GU（不确定度 %2 GU）；允许偏差 ±%3 GU；有效期至 %4</translation>
    </message>
    <message>
        <source>The certificate of standard %1 expired on %2. Renew it under Check Standards before checking against it.</source>
        <translation>标准板 %1 的证书已于 %2 过期。请先在“核查标准板”中更新证书，再用它核查。</translation>
    </message>
    <message>
        <source>The check could not be recorded and does not count: %1</source>
        <translation>核查无法记录，因此无效：%1</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>不核查</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>Fail: not certified</source>
        <translation>不通过：证书无此角度</translation>
    </message>
    <message>
        <source>Fail: no reading</source>
        <translation>不通过：无读数</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>不通过</translation>
    </message>
    <message>
        <source>Readings (20°, 60°, 85°): %1</source>
        <translation>读数（20°、60°、85°）：%1</translation>
    </message>
    <message>
        <source>The instrument passed the check.</source>
        <translation>仪器核查通过。</translation>
    </message>
    <message>
        <source>The instrument failed the check.</source>
        <translation>仪器核查未通过。</translation>
    </message>
</context>
<context>
    <name>CheckStandardsForm</name>
    <message>
        <source>Certified GU at 20°</source>
        <translation>20° 证书光泽值</translation>
    </message>
    <message>
        <source>Certified GU at 60°</source>
        <translation>60° 证书光泽值</translation>
    </message>
    <message>
        <source>Certified GU at 85°</source>
        <translation>85° 证书光泽值</translation>
    </message>
    <message>
        <source>Uncertainty</source>
        <translation>不确定度</translation>
    </message>
    <message>
        <source>Allowed deviation</source>
        <translation>允许偏差</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Check Standards</source>
        <translation>核查标准板</translation>
    </message>
    <message>
        <source>Check standards</source>
        <translation>核查标准板</translation>
    </message>
    <message>
        <source>Serial no.</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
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
        <translation>签发</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>到期</translation>
    </message>
    <message>
        <source>Allowed ±</source>
        <translation>允许 ±</translation>
    </message>
    <message>
        <source>Certificate issued</source>
        <translation>证书签发日期</translation>
    </message>
    <message>
        <source>Certificate expires</source>
        <translation>证书到期日期</translation>
    </message>
    <message>
        <source>Check interval in hours</source>
        <translation>核查间隔（小时）</translation>
    </message>
    <message>
        <source> h</source>
        <translation> 小时</translation>
    </message>
    <message>
        <source>Check interval off</source>
        <translation>核查间隔关闭</translation>
    </message>
    <message>
        <source>to</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Serial no.:</source>
        <translation>编号：</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>说明：</translation>
    </message>
    <message>
        <source>Certified GU:</source>
        <translation>证书光泽值：</translation>
    </message>
    <message>
        <source>Uncertainty (GU):</source>
        <translation>不确定度 (GU)：</translation>
    </message>
    <message>
        <source>Certificate valid:</source>
        <translation>证书有效期：</translation>
    </message>
    <message>
        <source>Allowed deviation (GU):</source>
        <translation>允许偏差 (GU)：</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准板</translation>
    </message>
    <message>
        <source>Check interval</source>
        <translation>核查间隔</translation>
    </message>
    <message>
        <source>A passing check holds for</source>
        <translation>通过的核查有效期</translation>
    </message>
    <message>
        <source>The check interval could not be stored in %1.</source>
        <translation>核查间隔无法保存到 %1。</translation>
    </message>
    <message>
        <source>The check standards cannot be read: %1</source>
        <translation>无法读取核查标准板：%1</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>证书已过期。</translation>
    </message>
    <message>
        <source>Enter the standard&apos;s serial number.</source>
        <translation>请输入标准板编号。</translation>
    </message>
    <message>
        <source>A standard with serial number %1 is registered already.</source>
        <translation>编号为 %1 的标准板已登记。</translation>
    </message>
    <message>
        <source>A certified value lies between 0 and 2000 GU.</source>
        <translation>证书值应在 0 到 2000 GU 之间。</translation>
    </message>
    <message>
        <source>Enter the certified gloss of at least one angle.</source>
        <translation>请至少输入一个角度的证书光泽值。</translation>
    </message>
    <message>
        <source>The certificate cannot expire before it was issued.</source>
        <translation>证书到期日期不能早于签发日期。</translation>
    </message>
    <message>
        <source>The allowed deviation must be more than 0 GU.</source>
        <translation>允许偏差必须大于 0 GU。</translation>
    </message>
    <message>
        <source>The standard could not be stored: %1</source>
        <translation>无法保存标准板：%1</translation>
    </message>
</context>
<context>
    <name>ChecksForm</name>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>导出 CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>核查记录</translation>
    </message>
    <message>
        <source>From</source>
        <translation>起始</translation>
    </message>
    <message>
        <source>To</source>
        <translation>截止</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>工作站</translation>
    </message>
    <message>
        <source>every station</source>
        <translation>所有工作站</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准板</translation>
    </message>
    <message>
        <source>every standard</source>
        <translation>所有标准板</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Passed and failed</source>
        <translation>通过和未通过</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>未通过</translation>
    </message>
    <message>
        <source>Recorded checks</source>
        <translation>已记录的核查</translation>
    </message>
    <message>
        <source>Checked at</source>
        <translation>核查时间</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>仪器</translation>
    </message>
    <message>
        <source>Certified 20°/60°/85°</source>
        <translation>证书值 20°/60°/85°</translation>
    </message>
    <message>
        <source>Mean 20°/60°/85°</source>
        <translation>平均值 20°/60°/85°</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>起始：</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>截止：</translation>
    </message>
    <message>
        <source>Station:</source>
        <translation>工作站：</translation>
    </message>
    <message>
        <source>Standard:</source>
        <translation>标准板：</translation>
    </message>
    <message>
        <source>The checks cannot be read: %1</source>
        <translation>无法读取核查记录：%1</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>不通过</translation>
    </message>
    <message numerus="yes">
        <source>%n check(s)</source>
        <translation>
            <numerusform>%n 次核查</numerusform>
        </translation>
    </message>
    <message>
        <source>Export the checks</source>
        <translation>导出核查记录</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>无法写入文件 %1：%2</translation>
    </message>
</context>
<context>
    <name>ComSetForm</name>
    <message>
        <source>Communication Port Settings</source>
        <translation>通信端口设置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ControlChartExport</name>
    <message>
        <source>Individuals + Moving Range</source>
        <translation>单值 + 移动极差</translation>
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
        <translation>控制图</translation>
    </message>
    <message>
        <source>Subgroup size</source>
        <translation>子组大小</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>控制限</translation>
    </message>
    <message>
        <source>saved baseline “%1”</source>
        <translation>已保存的基准“%1”</translation>
    </message>
    <message>
        <source>points %1 to %2</source>
        <translation>第 %1 至 %2 点</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>点数</translation>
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
        <translation>组内 σ</translation>
    </message>
    <message>
        <source>σ overall</source>
        <translation>总体 σ</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>平均值</translation>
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
        <translation>标记的点</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>点</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>判异规则</translation>
    </message>
</context>
<context>
    <name>ControlChartForm</name>
    <message>
        <source>Nelson 1: one point beyond 3σ</source>
        <translation>Nelson 1：一点超出 3σ</translation>
    </message>
    <message>
        <source>Nelson 2: nine points in a row on one side</source>
        <translation>Nelson 2：连续九点在中心线同一侧</translation>
    </message>
    <message>
        <source>Nelson 3: six points in a row rising or falling</source>
        <translation>Nelson 3：连续六点递增或递减</translation>
    </message>
    <message>
        <source>Nelson 4: fourteen points in a row alternating</source>
        <translation>Nelson 4：连续十四点交替上下</translation>
    </message>
    <message>
        <source>Nelson 5: two of three beyond 2σ on one side</source>
        <translation>Nelson 5：三点中有两点在同侧超出 2σ</translation>
    </message>
    <message>
        <source>Nelson 6: four of five beyond 1σ on one side</source>
        <translation>Nelson 6：五点中有四点在同侧超出 1σ</translation>
    </message>
    <message>
        <source>Nelson 7: fifteen points in a row within 1σ</source>
        <translation>Nelson 7：连续十五点在 1σ 以内</translation>
    </message>
    <message>
        <source>Nelson 8: eight points in a row beyond 1σ</source>
        <translation>Nelson 8：连续八点超出 1σ（两侧均可）</translation>
    </message>
    <message>
        <source>Western Electric 1: one point beyond 3σ</source>
        <translation>西电 1：一点超出 3σ</translation>
    </message>
    <message>
        <source>Western Electric 2: two of three beyond 2σ</source>
        <translation>西电 2：三点中有两点超出 2σ</translation>
    </message>
    <message>
        <source>Western Electric 3: four of five beyond 1σ</source>
        <translation>西电 3：五点中有四点超出 1σ</translation>
    </message>
    <message>
        <source>Western Electric 4: eight points in a row on one side</source>
        <translation>西电 4：连续八点在中心线同一侧</translation>
    </message>
    <message>
        <source>Control Chart</source>
        <translation>控制图</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行</translation>
    </message>
    <message>
        <source>All data rows</source>
        <translation>全部数据行</translation>
    </message>
    <message>
        <source>Ticked rows</source>
        <translation>选中的行</translation>
    </message>
    <message>
        <source>Individuals + Moving Range</source>
        <translation>单值 + 移动极差</translation>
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
        <translation>连续读数</translation>
    </message>
    <message>
        <source>By Document NO.</source>
        <translation>按单据编号</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>判异规则</translation>
    </message>
    <message>
        <source>Recompute Limits</source>
        <translation>重新计算控制限</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>角度：</translation>
    </message>
    <message>
        <source>Chart:</source>
        <translation>控制图：</translation>
    </message>
    <message>
        <source>Subgroup size:</source>
        <translation>子组大小：</translation>
    </message>
    <message>
        <source>Subgroups:</source>
        <translation>子组：</translation>
    </message>
    <message>
        <source>Limits from point:</source>
        <translation>控制限起始点：</translation>
    </message>
    <message>
        <source>to point:</source>
        <translation>终止点：</translation>
    </message>
    <message>
        <source>Capability figures</source>
        <translation>能力指数</translation>
    </message>
    <message>
        <source>Flagged points:</source>
        <translation>标记的点：</translation>
    </message>
    <message>
        <source>Flagged points</source>
        <translation>标记的点</translation>
    </message>
    <message>
        <source>Save PNG...</source>
        <translation>保存 PNG...</translation>
    </message>
    <message>
        <source>Save PDF...</source>
        <translation>保存 PDF...</translation>
    </message>
    <message>
        <source>Save CSV...</source>
        <translation>保存 CSV...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Point %1, row %2, %3, %4 GU: %5</source>
        <translation>第 %1 点，行 %2，%3，%4 GU：%5</translation>
    </message>
    <message>
        <source>Flagged points: %1</source>
        <translation>标记的点：%1</translation>
    </message>
    <message>
        <source>Control Chart, %1, %2</source>
        <translation>控制图，%1，%2</translation>
    </message>
    <message>
        <source>Save the Chart as PNG</source>
        <translation>将控制图保存为 PNG</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 图片 (*.png)</translation>
    </message>
    <message>
        <source>The chart could not be saved as %1.</source>
        <translation>控制图无法保存为 %1。</translation>
    </message>
    <message>
        <source>Save the Chart as PDF</source>
        <translation>将控制图保存为 PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>Save the Figures as CSV</source>
        <translation>将数据保存为 CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>The figures could not be saved as %1.</source>
        <translation>数据无法保存为 %1。</translation>
    </message>
    <message>
        <source>Save Limits...</source>
        <translation>保存控制限...</translation>
    </message>
    <message>
        <source>Use Saved Limits...</source>
        <translation>使用已保存的控制限...</translation>
    </message>
    <message>
        <source>Point %1, row %2, %3, spread %4 GU beyond the lower chart&apos;s limits</source>
        <translation>点 %1，行 %2，%3，离散 %4 GU 超出下图的控制限</translation>
    </message>
    <message>
        <source>There are no limits to save: the chart needs at least two readings.</source>
        <translation>没有可保存的控制限：图至少需要两个读数。</translation>
    </message>
    <message>
        <source>Save Limits</source>
        <translation>保存控制限</translation>
    </message>
    <message>
        <source>Name of the limits (the stations of the plant chart against them by it):</source>
        <translation>控制限名称（工厂各工位按此名称使用）：</translation>
    </message>
    <message>
        <source>The limits need a name.</source>
        <translation>控制限需要一个名称。</translation>
    </message>
    <message>
        <source>points %1 to %2 of %3</source>
        <translation>%3 的第 %1 至 %2 点</translation>
    </message>
    <message>
        <source>the limits &quot;%1&quot;</source>
        <translation>控制限“%1”</translation>
    </message>
    <message>
        <source>The limits could not be saved: %1</source>
        <translation>控制限无法保存：%1</translation>
    </message>
    <message>
        <source>The saved limits could not be read: %1</source>
        <translation>无法读取已保存的控制限：%1</translation>
    </message>
    <message>
        <source>No limits have been saved yet.</source>
        <translation>尚未保存任何控制限。</translation>
    </message>
    <message>
        <source>%1 (%2°, %3, %4 readings, saved by %5 on %6)</source>
        <translation>%1（%2°，%3，%4 个读数，由 %5 于 %6 保存）</translation>
    </message>
    <message>
        <source>Use Saved Limits</source>
        <translation>使用已保存的控制限</translation>
    </message>
    <message>
        <source>Limits:</source>
        <translation>控制限：</translation>
    </message>
</context>
<context>
    <name>ControlChartView</name>
    <message>
        <source>Individuals (X)</source>
        <translation>单值 (X)</translation>
    </message>
    <message>
        <source>Subgroup means (X̄)</source>
        <translation>子组均值 (X̄)</translation>
    </message>
    <message>
        <source>Moving ranges (MR)</source>
        <translation>移动极差 (MR)</translation>
    </message>
    <message>
        <source>Ranges (R)</source>
        <translation>极差 (R)</translation>
    </message>
    <message>
        <source>Standard deviations (S)</source>
        <translation>标准差 (S)</translation>
    </message>
    <message>
        <source>Control chart</source>
        <translation>控制图</translation>
    </message>
    <message>
        <source>No readings to chart at this angle.</source>
        <translation>此角度没有可绘制的读数。</translation>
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
        <translation>无</translation>
    </message>
    <message>
        <source>Point %1
Row: %2
Time: %3
Value: %4
Rules: %5</source>
        <translation>第 %1 点
行：%2
时间：%3
数值：%4
判异规则：%5</translation>
    </message>
</context>
<context>
    <name>CsvExportForm</name>
    <message>
        <source>Export CSV</source>
        <translation>导出 CSV</translation>
    </message>
    <message>
        <source>Rows to export</source>
        <translation>导出的行</translation>
    </message>
    <message>
        <source>All data rows</source>
        <translation>全部数据行</translation>
    </message>
    <message>
        <source>Ticked rows</source>
        <translation>选中的行</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>导出...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DataAdjustWriteForm</name>
    <message>
        <source> - 提示</source>
        <translation> - 提示</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>写入所有选中项</source>
        <translation>写入所有选中项</translation>
    </message>
    <message>
        <source>因子写入</source>
        <translation>因子写入</translation>
    </message>
    <message>
        <source>输入因子调整系数（0--20）：</source>
        <translation>输入因子调整系数（0--20）：</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>确定要写入“%1因子%2”到仪器？</source>
        <translation>确定要写入“%1因子%2”到仪器？</translation>
    </message>
    <message>
        <source>确定要写入“%1”因子系数到仪器？</source>
        <translation>确定要写入“%1”因子系数到仪器？</translation>
    </message>
    <message>
        <source>  因子系数文件保存失败！  
%1
%2</source>
        <translation>  因子系数文件保存失败！  
%1
%2</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source> - User Manual</source>
        <translation> - 用户手册</translation>
    </message>
    <message>
        <source>The user manual cannot be opened: the file %1 is missing. Please reinstall the program or copy UserManual.html into its data folder.</source>
        <translation>无法打开用户手册：缺少文件 %1。请重新安装程序，或将 UserManual.html 复制到其 data 文件夹中。</translation>
    </message>
</context>
<context>
    <name>HistoryFiguresPanel</name>
    <message>
        <source>Figures per angle:</source>
        <translation>各角度数值：</translation>
    </message>
    <message>
        <source>Angle advice:</source>
        <translation>角度建议：</translation>
    </message>
    <message>
        <source>- (no 60° reading in these readings)</source>
        <translation>-（这些读数中没有 60° 读数）</translation>
    </message>
</context>
<context>
    <name>HistoryFilterBox</name>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>从：</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>到：</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>结果：</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Product no. or name:</source>
        <translation>产品编号或名称：</translation>
    </message>
    <message>
        <source>Document:</source>
        <translation>文档：</translation>
    </message>
    <message>
        <source>file path, Untitled or document id</source>
        <translation>文件路径、未命名或文档 ID</translation>
    </message>
    <message>
        <source>Station:</source>
        <translation>工作站：</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>操作员：</translation>
    </message>
    <message>
        <source>Instrument:</source>
        <translation>仪器：</translation>
    </message>
    <message>
        <source>Taken without a valid check</source>
        <translation>无有效核查时测得</translation>
    </message>
</context>
<context>
    <name>HistoryForm</name>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Readings:</source>
        <translation>读数：</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>导出 CSV...</translation>
    </message>
    <message>
        <source>Open as Table</source>
        <translation>作为表格打开</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>%1 of %2 readings</source>
        <translation>%1 / %2 个读数</translation>
    </message>
    <message>
        <source>The history archive could not be read: %1</source>
        <translation>无法读取历史档案：%1</translation>
    </message>
    <message>
        <source>The filter finds no readings.</source>
        <translation>筛选条件没有找到读数。</translation>
    </message>
    <message>
        <source>The filter finds %1 readings; a table takes the first %2 of them. Open them?</source>
        <translation>筛选条件找到 %1 个读数；表格只接收其中前 %2 个。是否打开？</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>导出 CSV</translation>
    </message>
    <message>
        <source>Archive:</source>
        <translation>档案：</translation>
    </message>
    <message>
        <source>This PC</source>
        <translation>本机</translation>
    </message>
    <message>
        <source>Plant server (%1)</source>
        <translation>工厂服务器（%1）</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>正在查询...</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>正在导出...</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>正在读取...</translation>
    </message>
    <message>
        <source>Check Integrity...</source>
        <translation>检查完整性...</translation>
    </message>
    <message>
        <source>Checking the event log...</source>
        <translation>正在检查事件日志...</translation>
    </message>
    <message>
        <source>Check Integrity</source>
        <translation>检查完整性</translation>
    </message>
    <message>
        <source>Control Chart</source>
        <translation>控制图</translation>
    </message>
    <message>
        <source>Export Event Log...</source>
        <translation>导出事件日志...</translation>
    </message>
    <message>
        <source>Export Event Log</source>
        <translation>导出事件日志</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Language(L)</source>
        <translation>语言(L)</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>File(F)</source>
        <translation>文件(F)</translation>
    </message>
    <message>
        <source>Open File(O)</source>
        <translation>打开文件(O)</translation>
    </message>
    <message>
        <source>Save(S)</source>
        <translation>保存(S)</translation>
    </message>
    <message>
        <source>Save As(E)</source>
        <translation>另存为(E)</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>导出 CSV...</translation>
    </message>
    <message>
        <source>Print All(P)</source>
        <translation>全部打印(P)</translation>
    </message>
    <message>
        <source>Exit(Q)</source>
        <translation>退出(Q)</translation>
    </message>
    <message>
        <source>Seting(S)</source>
        <translation>设置(S)</translation>
    </message>
    <message>
        <source>Tolerance Setting(T)</source>
        <translation>容差设置(T)</translation>
    </message>
    <message>
        <source>Print Information Setting(I)</source>
        <translation>打印信息设置(I)</translation>
    </message>
    <message>
        <source>Communication Port Setting(C)</source>
        <translation>通信端口设置(C)</translation>
    </message>
    <message>
        <source>Operate(O)</source>
        <translation>操作(O)</translation>
    </message>
    <message>
        <source>Measure(M)</source>
        <translation>测量(M)</translation>
    </message>
    <message>
        <source>Data Upload To Computer(U)</source>
        <translation>数据上传电脑(U)</translation>
    </message>
    <message>
        <source>Standard Value Write In(W)</source>
        <translation>标准值写入(W)</translation>
    </message>
    <message>
        <source>Calibration(C)</source>
        <translation>校正(C)</translation>
    </message>
    <message>
        <source>Instrument Configuration Download(D)</source>
        <translation>仪器配置下载(D)</translation>
    </message>
    <message>
        <source>Analysis(A)</source>
        <translation>分析(A)</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Scale to Readings</source>
        <translation>按读数缩放</translation>
    </message>
    <message>
        <source>Help(H)</source>
        <translation>帮助(H)</translation>
    </message>
    <message>
        <source>User Manual(F1)</source>
        <translation>用户手册(F1)</translation>
    </message>
    <message>
        <source>About(A)</source>
        <translation>关于(A)</translation>
    </message>
    <message>
        <source>Mouse Right Button</source>
        <translation>鼠标右键</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Set As Standard Sample</source>
        <translation>设为标准样</translation>
    </message>
    <message>
        <source>Internal Calibration Function(N)</source>
        <translation>内部校准功能(N)</translation>
    </message>
    <message>
        <source>Zero Correction(Z)</source>
        <translation>零点校正(Z)</translation>
    </message>
    <message>
        <source>Data Adjustment Factor(D)</source>
        <translation>数据调整因子(D)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>打印全部</source>
        <translation>打印全部</translation>
    </message>
    <message>
        <source>容差设置</source>
        <translation>容差设置</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>打印设置</translation>
    </message>
    <message>
        <source>通信端口设置</source>
        <translation>通信端口设置</translation>
    </message>
    <message>
        <source>仪器数据上传电脑</source>
        <translation>仪器数据上传电脑</translation>
    </message>
    <message>
        <source>标准值写入仪器</source>
        <translation>标准值写入仪器</translation>
    </message>
    <message>
        <source>校正</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>容差：</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Export Selected Information</source>
        <translation>导出选中信息</translation>
    </message>
    <message>
        <source>Delete Selected Information</source>
        <translation>删除选中信息</translation>
    </message>
    <message>
        <source>Print Report</source>
        <translation>打印报告</translation>
    </message>
    <message>
        <source>Data Upload To PC</source>
        <translation>数据上传电脑</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Check Standards...</source>
        <translation>核查标准板...</translation>
    </message>
    <message>
        <source>Check Instrument...</source>
        <translation>仪器核查...</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>核查记录</translation>
    </message>
    <message>
        <source>Control Chart</source>
        <translation>控制图</translation>
    </message>
</context>
<context>
    <name>MeasureForm</name>
    <message>
        <source>Single measure:</source>
        <translation>单次测量：</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Aotu measure:</source>
        <translation>自动测量：</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
</context>
<context>
    <name>MeasureGridView</name>
    <message>
        <source>Measurement table</source>
        <translation>测量数据表</translation>
    </message>
</context>
<context>
    <name>MeasureSelectForm</name>
    <message>
        <source>New form file to measure</source>
        <translation>新建数据文件测量</translation>
    </message>
    <message>
        <source>Add the measurement data on the current data file</source>
        <translation>在当前数据文件中追加测量数据</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SELECT</source>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>PrintInfoForm</name>
    <message>
        <source>Print Information Set</source>
        <translation>打印信息设置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The text of &quot;%1&quot; cannot be used. %2</source>
        <translation>“%1”的文字不能使用。%2</translation>
    </message>
    <message>
        <source>The print information could not be stored in the settings database. It applies until the program ends.</source>
        <translation>打印信息无法保存到设置数据库，仅在本次运行期间有效。</translation>
    </message>
</context>
<context>
    <name>PrintedReport</name>
    <message>
        <source>Filling in the report</source>
        <translation>正在填写报告</translation>
    </message>
    <message>
        <source>Setting the row heights</source>
        <translation>正在设置行高</translation>
    </message>
    <message>
        <source>Reading the page margins</source>
        <translation>正在读取页边距</translation>
    </message>
    <message>
        <source>Drawing the chart</source>
        <translation>正在绘制图表</translation>
    </message>
    <message>
        <source>Writing &quot;-&quot; for the missing values</source>
        <translation>正在为缺少的值写入“-”</translation>
    </message>
    <message>
        <source>Fitting the report to its pages</source>
        <translation>正在使报告适合页面</translation>
    </message>
    <message>
        <source>Saving a copy of the report</source>
        <translation>正在保存报告副本</translation>
    </message>
    <message>
        <source>Printing on %1</source>
        <translation>正在打印到 %1</translation>
    </message>
    <message>
        <source>Printing to %1</source>
        <translation>正在打印到 %1</translation>
    </message>
</context>
<context>
    <name>RenameForm</name>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Data export failed!

%1

%2 was not written.</source>
        <translation>数据导出失败！

%1

未写入 %2。</translation>
    </message>
    <message>
        <source>The report was not printed!

%1</source>
        <translation>报告未打印！

%1</translation>
    </message>
    <message>
        <source>The report was printed without its chart.

%1</source>
        <translation>报告已打印，但没有图表。

%1</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Next (N)</source>
        <translation>下一个(N)</translation>
    </message>
</context>
<context>
    <name>SpreadsheetExport</name>
    <message>
        <source>Export progress</source>
        <translation>导出进度</translation>
    </message>
    <message>
        <source>Writing the rows</source>
        <translation>正在写入数据行</translation>
    </message>
    <message>
        <source>Drawing the borders</source>
        <translation>正在绘制边框</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>正在保存 %1</translation>
    </message>
</context>
<context>
    <name>StatisticsForm</name>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行</translation>
    </message>
    <message>
        <source>All data rows</source>
        <translation>全部数据行</translation>
    </message>
    <message>
        <source>Ticked rows</source>
        <translation>选中的行</translation>
    </message>
    <message>
        <source>Figures per angle:</source>
        <translation>各角度数值：</translation>
    </message>
    <message>
        <source>Angle advice:</source>
        <translation>角度建议：</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>- (no 60° reading in these rows)</source>
        <translation>-（这些行中没有 60° 读数）</translation>
    </message>
</context>
<context>
    <name>SysConfigDownloadForm</name>
    <message>
        <source>Standard sample data:</source>
        <translation>标准样数据：</translation>
    </message>
    <message>
        <source>Tolerance value setting:</source>
        <translation>容差值设置：</translation>
    </message>
    <message>
        <source>Open standard sample value</source>
        <translation>开启标准样值</translation>
    </message>
    <message>
        <source>Close standard sample value</source>
        <translation>关闭标准样值</translation>
    </message>
    <message>
        <source>Downloaded </source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Instrument Configuration Download</source>
        <translation>仪器配置下载</translation>
    </message>
    <message>
        <source>Communication port is not open!</source>
        <translation>通信端口未打开！</translation>
    </message>
    <message>
        <source>Written instrument configuration was successful!</source>
        <translation>仪器配置写入成功！</translation>
    </message>
    <message>
        <source>Written instrument configuration failed!</source>
        <translation>仪器配置写入失败！</translation>
    </message>
    <message>
        <source>Invalid value, please re-enter!</source>
        <translation>无效的值，请重新输入！</translation>
    </message>
</context>
<context>
    <name>TableEditing</name>
    <message>
        <source>    No selected content!    </source>
        <translation>    没有选中的内容！    </translation>
    </message>
    <message>
        <source>Delete the selected data?</source>
        <translation>删除选中的数据？</translation>
    </message>
    <message>
        <source>Make sure you want to delete this data?</source>
        <translation>确定要删除此数据吗？</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>，the communication port was opened!</source>
        <translation>，通信端口已打开！</translation>
    </message>
    <message>
        <source>,open communication port failed!</source>
        <translation>，打开通信端口失败！</translation>
    </message>
    <message>
        <source>,open the communication port failed!</source>
        <translation>，打开通信端口失败！</translation>
    </message>
    <message>
        <source>,communication port is open!</source>
        <translation>，通信端口已打开！</translation>
    </message>
    <message>
        <source>,open communication port failure!</source>
        <translation>，打开通信端口失败！</translation>
    </message>
    <message>
        <source> Instrument Model: </source>
        <translation> 仪器型号：</translation>
    </message>
    <message>
        <source>   Instrument Model: </source>
        <translation>   仪器型号：</translation>
    </message>
    <message>
        <source> Instrument model: </source>
        <translation> 仪器型号：</translation>
    </message>
    <message>
        <source> he current communication port is </source>
        <translation> 当前通信端口为 </translation>
    </message>
    <message>
        <source> The current communication port is </source>
        <translation> 当前通信端口为 </translation>
    </message>
    <message>
        <source> The current setting of the communication port is </source>
        <translation> 当前设置的通信端口为 </translation>
    </message>
    <message>
        <source> Ineffective communication port or communication port is occupied!</source>
        <translation> 通信端口无效或已被占用！</translation>
    </message>
    <message>
        <source> - Prompt</source>
        <translation> - 提示</translation>
    </message>
    <message>
        <source>Judge at 20°: 60° gives %1 GU, above 70 GU, so the surface is high gloss and 20° tells such samples apart better.</source>
        <translation>以 20° 判定：60° 读数为 %1 GU，高于 70 GU，属高光泽表面，20° 更能区分此类样品。</translation>
    </message>
    <message>
        <source>Judge at 85°: 60° gives %1 GU, below 10 GU, so the surface is low gloss and 85° tells such samples apart better.</source>
        <translation>以 85° 判定：60° 读数为 %1 GU，低于 10 GU，属低光泽表面，85° 更能区分此类样品。</translation>
    </message>
    <message>
        <source>Judge at 60°: 60° gives %1 GU, within 10 to 70 GU, so the surface is medium gloss.</source>
        <translation>以 60° 判定：60° 读数为 %1 GU，在 10 至 70 GU 之间，属中等光泽表面。</translation>
    </message>
    <message>
        <source>60° gives %1 GU, above 70 GU: a high-gloss surface, which a 20° measurement (VK300) would differentiate better.</source>
        <translation>60° 读数为 %1 GU，高于 70 GU：高光泽表面，20° 测量（VK300）能更好地区分。</translation>
    </message>
    <message>
        <source>60° gives %1 GU, below 10 GU: a low-gloss surface, which an 85° measurement (VK300) would differentiate better.</source>
        <translation>60° 读数为 %1 GU，低于 10 GU：低光泽表面，85° 测量（VK300）能更好地区分。</translation>
    </message>
    <message>
        <source>60° gives %1 GU, within 10 to 70 GU: 60° is the right angle.</source>
        <translation>60° 读数为 %1 GU，在 10 至 70 GU 之间：60° 是合适的角度。</translation>
    </message>
    <message>
        <source>Ticked rows</source>
        <translation>选中的行</translation>
    </message>
    <message>
        <source>All data rows</source>
        <translation>全部数据行</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>标准差</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>极差</translation>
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
        <translation>行</translation>
    </message>
    <message>
        <source>Standard sample</source>
        <translation>标准样</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>容差</translation>
    </message>
    <message>
        <source>NG rows</source>
        <translation>NG 行数</translation>
    </message>
    <message>
        <source>NG share</source>
        <translation>NG 比例</translation>
    </message>
    <message>
        <source>Angle advice</source>
        <translation>角度建议</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>行：</translation>
    </message>
    <message>
        <source>Standard sample:</source>
        <translation>标准样：</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>容差：</translation>
    </message>
    <message>
        <source>NG rows:</source>
        <translation>NG 行数：</translation>
    </message>
    <message>
        <source>NG share:</source>
        <translation>NG 比例：</translation>
    </message>
    <message>
        <source>Invalid file type.</source>
        <translation>无效的文件类型。</translation>
    </message>
    <message>
        <source>Invalid file path!</source>
        <translation>无效的文件路径！</translation>
    </message>
    <message>
        <source>Invalid file!</source>
        <translation>无效的文件！</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>.vk (*.vk)</source>
        <translation>.vk (*.vk)</translation>
    </message>
    <message>
        <source>The data file %1 was not saved. %2</source>
        <translation>数据文件 %1 未保存。%2</translation>
    </message>
    <message>
        <source>The data file %1 was not saved: %2.</source>
        <translation>数据文件 %1 未保存：%2。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>.vk file (*.vk)</source>
        <translation>.vk 文件 (*.vk)</translation>
    </message>
    <message>
        <source>The data file %1 could not be opened: %2.</source>
        <translation>无法打开数据文件 %1：%2。</translation>
    </message>
    <message>
        <source>The data file %1 could not be read: %2.</source>
        <translation>无法读取数据文件 %1：%2。</translation>
    </message>
    <message>
        <source>The data file %1 could not be opened. %2</source>
        <translation>无法打开数据文件 %1。%2</translation>
    </message>
    <message>
        <source>Whether to save the changes?</source>
        <translation>是否保存更改？</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>保存更改？</translation>
    </message>
    <message>
        <source>  Save changes?  </source>
        <translation>  保存更改？  </translation>
    </message>
    <message>
        <source>the print information &quot;%1&quot;</source>
        <translation>打印信息“%1”</translation>
    </message>
    <message>
        <source>the tolerance</source>
        <translation>容差</translation>
    </message>
    <message>
        <source>row %1, &quot;%2&quot;</source>
        <translation>第 %1 行“%2”</translation>
    </message>
    <message>
        <source>The text of %1 cannot be saved. %2</source>
        <translation>%1 的文字无法保存。%2</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot; of %2 cannot be written in the code page %3.</source>
        <translation>%2 的文字“%1”无法用代码页 %3 写入。</translation>
    </message>
    <message>
        <source>The data cannot be written in the code page %1.</source>
        <translation>数据无法用代码页 %1 写入。</translation>
    </message>
    <message>
        <source>The file ends inside record %1: it is cut off.</source>
        <translation>文件在第 %1 条记录中结束：文件不完整。</translation>
    </message>
    <message>
        <source>Record %1 is empty.</source>
        <translation>第 %1 条记录为空。</translation>
    </message>
    <message>
        <source>In record %1 a field does not begin with a double quote.</source>
        <translation>第 %1 条记录中有字段不以双引号开头。</translation>
    </message>
    <message>
        <source>In record %1 a field has no closing double quote.</source>
        <translation>第 %1 条记录中有字段缺少结束双引号。</translation>
    </message>
    <message>
        <source>In record %1 a closing double quote is followed by text instead of a comma or a line end.</source>
        <translation>第 %1 条记录中结束双引号后面是文字，而不是逗号或行尾。</translation>
    </message>
    <message>
        <source>Record %1 holds %2 fields instead of %3.</source>
        <translation>第 %1 条记录有 %2 个字段，应为 %3 个。</translation>
    </message>
    <message>
        <source>Record %1 holds bytes that are not valid text in the code page %2.</source>
        <translation>第 %1 条记录含有在代码页 %2 中无效的字节。</translation>
    </message>
    <message>
        <source>A text must not contain a double quote (&quot;).</source>
        <translation>文字中不能含有双引号（&quot;）。</translation>
    </message>
    <message>
        <source>A text must not contain a line break.</source>
        <translation>文字中不能含有换行。</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>文件为空。</translation>
    </message>
    <message>
        <source>The file is not a measurement data file.</source>
        <translation>该文件不是测量数据文件。</translation>
    </message>
    <message>
        <source>The file ends after its first record: the print information and tolerance are missing.</source>
        <translation>文件在第一条记录后结束：缺少打印信息和容差。</translation>
    </message>
    <message>
        <source> - Untitled</source>
        <translation> - 未命名</translation>
    </message>
    <message>
        <source>Document NO. :</source>
        <translation>文件编号：</translation>
    </message>
    <message>
        <source>Company Name:</source>
        <translation>公司名称：</translation>
    </message>
    <message>
        <source>Department:</source>
        <translation>部门：</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>用户：</translation>
    </message>
    <message>
        <source>Produce NO. :</source>
        <translation>产品编号：</translation>
    </message>
    <message>
        <source>Produce Name:</source>
        <translation>产品名称：</translation>
    </message>
    <message>
        <source>DOCUMENT NO.</source>
        <translation>文件编号</translation>
    </message>
    <message>
        <source>COMPANY</source>
        <translation>公司</translation>
    </message>
    <message>
        <source>DEPARTMENT</source>
        <translation>部门</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>PRODUCE NO.</source>
        <translation>产品编号</translation>
    </message>
    <message>
        <source>PRODUCE NAME</source>
        <translation>产品名称</translation>
    </message>
    <message>
        <source>Communication port:</source>
        <translation>通信端口：</translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>DOCUMENT
NO.</source>
        <translation>文件
编号</translation>
    </message>
    <message>
        <source>PRODUCE
NO.</source>
        <translation>产品
编号</translation>
    </message>
    <message>
        <source>PRODUCE
NAME</source>
        <translation>产品
名称</translation>
    </message>
    <message>
        <source>a coefficient text cannot be written in the code page %1</source>
        <translation>系数文字无法用代码页 %1 写入</translation>
    </message>
    <message>
        <source>20度角</source>
        <translation>20度角</translation>
    </message>
    <message>
        <source>60度角</source>
        <translation>60度角</translation>
    </message>
    <message>
        <source>85度角</source>
        <translation>85度角</translation>
    </message>
    <message>
        <source>因子0 （参考值：18--21）</source>
        <translation>因子0 （参考值：18--21）</translation>
    </message>
    <message>
        <source>因子1 （参考值：21--77）</source>
        <translation>因子1 （参考值：21--77）</translation>
    </message>
    <message>
        <source>因子2 （参考值：77--81）</source>
        <translation>因子2 （参考值：77--81）</translation>
    </message>
    <message>
        <source>因子3 （参考值：81--84）</source>
        <translation>因子3 （参考值：81--84）</translation>
    </message>
    <message>
        <source>因子4 （参考值：85--95）</source>
        <translation>因子4 （参考值：85--95）</translation>
    </message>
    <message>
        <source>因子5 （参考值：95--103）</source>
        <translation>因子5 （参考值：95--103）</translation>
    </message>
    <message>
        <source>因子6 （参考值：103--142）</source>
        <translation>因子6 （参考值：103--142）</translation>
    </message>
    <message>
        <source>因子07（参考值：142--146）</source>
        <translation>因子07（参考值：142--146）</translation>
    </message>
    <message>
        <source>因子8 （参考值：146--147）</source>
        <translation>因子8 （参考值：146--147）</translation>
    </message>
    <message>
        <source>因子9 （参考值：147--149）</source>
        <translation>因子9 （参考值：147--149）</translation>
    </message>
    <message>
        <source>因子10 （参考值：&gt;149）</source>
        <translation>因子10 （参考值：&gt;149）</translation>
    </message>
    <message>
        <source>因子11 （参考值：&gt;149）</source>
        <translation>因子11 （参考值：&gt;149）</translation>
    </message>
    <message>
        <source>因子12 （参考值：&gt;149）</source>
        <translation>因子12 （参考值：&gt;149）</translation>
    </message>
    <message>
        <source>Time intervals not less than 0.5 seconds!</source>
        <translation>时间间隔不能少于 0.5 秒！</translation>
    </message>
    <message>
        <source>Time intervals not more than 3600 seconds!</source>
        <translation>时间间隔不能超过 3600 秒！</translation>
    </message>
    <message>
        <source>Invalid value, please re-enter!</source>
        <translation>无效的值，请重新输入！</translation>
    </message>
    <message>
        <source>Value out of range (0 - 6553.4), please re-enter!</source>
        <translation>数值超出范围（0 - 6553.4），请重新输入！</translation>
    </message>
    <message>
        <source>Please choose the tolerance sign of %1°!</source>
        <translation>请选择 %1° 的容差符号！</translation>
    </message>
    <message>
        <source>  无效的的因子系数！  </source>
        <translation>  无效的的因子系数！  </translation>
    </message>
    <message>
        <source>角度选择：</source>
        <translation>角度选择：</translation>
    </message>
    <message>
        <source>通信端未打开！</source>
        <translation>通信端未打开！</translation>
    </message>
    <message>
        <source>    因子调整系数写入已完成！    </source>
        <translation>    因子调整系数写入已完成！    </translation>
    </message>
    <message>
        <source>    因子调整系数写入失败！    </source>
        <translation>    因子调整系数写入失败！    </translation>
    </message>
    <message>
        <source>  无选中项！  </source>
        <translation>  无选中项！  </translation>
    </message>
    <message>
        <source>  请选择写入数据的角度！  </source>
        <translation>  请选择写入数据的角度！  </translation>
    </message>
    <message>
        <source>Make sure you want to do the operation of correction?</source>
        <translation>确定要进行校正操作吗？</translation>
    </message>
    <message>
        <source>Correction, please wait...</source>
        <translation>正在校正，请稍候...</translation>
    </message>
    <message>
        <source>    Calibration is complete!    </source>
        <translation>    校正完成！    </translation>
    </message>
    <message>
        <source>    Calibration unfinished!    </source>
        <translation>    校正未完成！    </translation>
    </message>
    <message>
        <source>Zero correction, please wait...</source>
        <translation>正在零点校正，请稍候...</translation>
    </message>
    <message>
        <source>    Zero calibration has been completed!    </source>
        <translation>    零点校正已完成！    </translation>
    </message>
    <message>
        <source>    Zero calibration is not finished!    </source>
        <translation>    零点校正未完成！    </translation>
    </message>
    <message>
        <source>Time interval(s)：</source>
        <translation>时间间隔（秒）：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>    Measure failed!    </source>
        <translation>    测量失败！    </translation>
    </message>
    <message>
        <source>Communication port is not open!</source>
        <translation>通信端口未打开！</translation>
    </message>
    <message>
        <source>Gloss - Prompt</source>
        <translation>Tavrin - 提示</translation>
    </message>
    <message>
        <source>  Invalid %1 Angle values!  </source>
        <translation>  无效的 %1 角度值！  </translation>
    </message>
    <message>
        <source>  Invalid standard values.  </source>
        <translation>  无效的标准值。  </translation>
    </message>
    <message>
        <source>  Invalid stored %1 Angle value!  </source>
        <translation>  存储的 %1 角度值无效！  </translation>
    </message>
    <message>
        <source>  Invalid instrument model!  </source>
        <translation>  无效的仪器型号！  </translation>
    </message>
    <message>
        <source>Uploading, please wait...</source>
        <translation>正在上传，请稍候...</translation>
    </message>
    <message>
        <source>      Data upload failed!      </source>
        <translation>      数据上传失败！      </translation>
    </message>
    <message>
        <source>      No data in the instrument!      </source>
        <translation>      仪器中没有数据！      </translation>
    </message>
    <message>
        <source>      Data upload is terminated!      </source>
        <translation>      数据上传已终止！      </translation>
    </message>
    <message>
        <source>      Data uploaded successfully!      </source>
        <translation>      数据上传成功！      </translation>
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
        <translation>只写入了 %2 字节中的 %1 字节（磁盘是否已满？）</translation>
    </message>
    <message>
        <source>You may not use the communication port %1: it can only be opened by its owner. Ask the administrator of this computer for access.</source>
        <translation>您无权使用通信端口 %1：只有其所有者可以打开它。请向本计算机的管理员申请访问权限。</translation>
    </message>
    <message>
        <source>You may not use the communication port %1: it belongs to the group &quot;%2&quot;, and you are not a member of it.

To join the group, run
    sudo usermod -aG %2 $USER
then log out and log in again.</source>
        <translation>您无权使用通信端口 %1：它属于用户组“%2”，而您不是该组成员。

要加入该组，请运行
    sudo usermod -aG %2 $USER
然后注销并重新登录。</translation>
    </message>
    <message>
        <source>The table has no readings to export.</source>
        <translation>表格中没有可导出的读数。</translation>
    </message>
    <message>
        <source>No row is ticked. Tick the rows to export, or export all data rows.</source>
        <translation>没有选中的行。请勾选要导出的行，或导出全部数据行。</translation>
    </message>
    <message>
        <source>1 row was exported to %1.</source>
        <translation>已导出 1 行到 %1。</translation>
    </message>
    <message>
        <source>%1 rows were exported to %2.</source>
        <translation>已导出 %1 行到 %2。</translation>
    </message>
    <message>
        <source>The CSV file %1 was not saved: %2.</source>
        <translation>CSV 文件 %1 未保存：%2。</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>导出 CSV</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>    No selected content!    </source>
        <translation>    没有选中的内容！    </translation>
    </message>
    <message>
        <source>Data export is completed！</source>
        <translation>数据导出完成！</translation>
    </message>
    <message>
        <source>Save the file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Are preparing to print, please wait...</source>
        <translation>正在准备打印，请稍候...</translation>
    </message>
    <message>
        <source>Tavrin is the PC companion of the VK series gloss meters. It is the property of its authors and is licensed for use with VK instruments only; copying or passing it on without their permission is not allowed. Measured values are only as good as the instrument&apos;s calibration: check it regularly against its standard tile.</source>
        <translation>Tavrin 是 VK 系列光泽度仪的电脑配套软件。本软件归其作者所有，仅授权与 VK 仪器配合使用；未经许可不得复制或转让。测量值的准确度取决于仪器的校准：请定期用标准板检查。</translation>
    </message>
    <message>
        <source>
Open communication port fails, whether to re-set the communication port?

</source>
        <translation>
打开通信端口失败，是否重新设置通信端口？

</translation>
    </message>
    <message>
        <source>Software has been running</source>
        <translation>软件已在运行</translation>
    </message>
    <message>
        <source>NO.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source> SEL</source>
        <translation> 选择</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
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
        <translation>类型</translation>
    </message>
    <message>
        <source>20°diff.</source>
        <translation>20°差值</translation>
    </message>
    <message>
        <source>60°diff.</source>
        <translation>60°差值</translation>
    </message>
    <message>
        <source>85°diff.</source>
        <translation>85°差值</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>样品</translation>
    </message>
    <message>
        <source>Name is too long, please re-enter!</source>
        <translation>名称过长，请重新输入！</translation>
    </message>
    <message>
        <source>Name(Less than 13 characters)：</source>
        <translation>名称（少于 13 个字符）：</translation>
    </message>
    <message>
        <source>The name holds a character that the code page %1 of this installation cannot write. Please re-enter the name.</source>
        <translation>名称中含有本安装的代码页 %1 无法写入的字符。请重新输入名称。</translation>
    </message>
    <message>
        <source>The name cannot be stored in a data file. %1 Please re-enter the name.</source>
        <translation>名称无法保存到数据文件中。%1 请重新输入名称。</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>内容：</translation>
    </message>
    <message>
        <source>The content of find cannot be empty!</source>
        <translation>查找内容不能为空！</translation>
    </message>
    <message>
        <source>Searching everything of specified area is Complete!</source>
        <translation>指定区域已全部查找完毕！</translation>
    </message>
    <message>
        <source>Search Content not found!</source>
        <translation>未找到查找内容！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>标样</translation>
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
        <translation>正在打开 %1 ...</translation>
    </message>
    <message>
        <source>the archive could not be read</source>
        <translation>无法读取档案</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>读数</translation>
    </message>
    <message>
        <source>NG readings</source>
        <translation>NG 读数</translation>
    </message>
    <message>
        <source>Taken at</source>
        <translation>测量时间</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>工作站</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>仪器</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Product no.</source>
        <translation>产品编号</translation>
    </message>
    <message>
        <source>Product name</source>
        <translation>产品名称</translation>
    </message>
    <message>
        <source>The table is in use by another command. Open the readings when it has ended.</source>
        <translation>表格正被其他命令使用。请在该命令结束后再打开这些读数。</translation>
    </message>
    <message>
        <source>the History window was closed</source>
        <translation>历史记录窗口已关闭</translation>
    </message>
    <message>
        <source>this PC&apos;s database server</source>
        <translation>本机的数据库服务器</translation>
    </message>
    <message>
        <source>History archive: connecting to %1.</source>
        <translation>历史档案：正在连接 %1。</translation>
    </message>
    <message>
        <source>History archive: connected to %1.</source>
        <translation>历史档案：已连接到 %1。</translation>
    </message>
    <message>
        <source>History archive: %1 refused the user &quot;%2&quot; (wrong or missing password; the password belongs in ~/.pgpass); readings are kept on this PC.</source>
        <translation>历史档案：%1 拒绝了用户“%2”（密码错误或缺少密码；密码应放在 ~/.pgpass 中）；读数保存在本机。</translation>
    </message>
    <message>
        <source>History archive: the archive on %1 cannot be used: %2; readings are kept on this PC.</source>
        <translation>历史档案：%1 上的档案无法使用：%2；读数保存在本机。</translation>
    </message>
    <message>
        <source>History archive: %1 refused the readings (%2); readings are kept on this PC.</source>
        <translation>历史档案：%1 拒收读数（%2）；读数保存在本机。</translation>
    </message>
    <message>
        <source>History archive: waiting for %1 (%2); readings are kept on this PC.</source>
        <translation>历史档案：正在等待 %1（%2）；读数保存在本机。</translation>
    </message>
    <message>
        <source>History archive: the server in install.ini [Archive] is not used (%1); readings are kept on this PC.</source>
        <translation>历史档案：未使用 install.ini [Archive] 中的服务器（%1）；读数保存在本机。</translation>
    </message>
    <message>
        <source>History archive: readings cannot be kept on this PC (%1).</source>
        <translation>历史档案：读数无法保存在本机（%1）。</translation>
    </message>
    <message>
        <source>The communication port %1 is still locked by the file %2. The program that locked it (process %3) has ended without removing it, and you may not remove it yourself.

To free the port, run
    sudo rm %4</source>
        <translation>通信端口 %1 仍被文件 %2 锁定。锁定它的程序（进程 %3）已经结束，但没有删除该文件，而您无权自行删除它。

要释放该端口，请运行
    sudo rm %4</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>Invalid communications port or communications port occupied</source>
        <translation>通信端口无效或已被占用</translation>
    </message>
    <message>
        <source>%1, not counted in the figures</source>
        <translation>%1，不计入统计数据</translation>
    </message>
    <message>
        <source>Station %1, event %2 (%3, %4, archive row %5, %6): changed after it was written.</source>
        <translation>站点 %1，事件 %2（%3，%4，归档行 %5，%6）：写入后被更改。</translation>
    </message>
    <message>
        <source>Station %1, event %2: removed (the chain goes on at archive row %3, %4, %5).</source>
        <translation>站点 %1，事件 %2：已被删除（链在归档行 %3，%4，%5 处继续）。</translation>
    </message>
    <message>
        <source>Station %1, archive row %2 (%3, %4, %5): inserted, never part of the chain.</source>
        <translation>站点 %1，归档行 %2（%3，%4，%5）：被插入，从未属于该链。</translation>
    </message>
    <message>
        <source>Station %1, event %2 (%3, %4, archive row %5): reordered, it stands before an event it followed.</source>
        <translation>站点 %1，事件 %2（%3，%4，归档行 %5）：顺序被调换，它位于本应在其之前的事件之前。</translation>
    </message>
    <message>
        <source>Station %1: the events from event %2 on were cut from the end.</source>
        <translation>站点 %1：从事件 %2 起的事件已从末尾被截去。</translation>
    </message>
    <message>
        <source>The event log of %1 cannot be read: %2</source>
        <translation>无法读取 %1 的事件日志：%2</translation>
    </message>
    <message>
        <source>The event log of %1 is whole: %2 events of %3 stations, every chain intact.</source>
        <translation>%1 的事件日志完整：%3 个站点的 %2 个事件，每条链均未被改动。</translation>
    </message>
    <message>
        <source>The event log of %1 has been altered: %2 of %3 stations.</source>
        <translation>%1 的事件日志已被改动：%3 个站点中的 %2 个。</translation>
    </message>
    <message>
        <source>there is no archive at %1</source>
        <translation>%1 处没有归档</translation>
    </message>
    <message>
        <source>the server %1</source>
        <translation>服务器 %1</translation>
    </message>
    <message>
        <source>The plant server %1 cannot be used: %2</source>
        <translation>无法使用工厂服务器 %1：%2</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>核查</translation>
    </message>
    <message>
        <source>none valid</source>
        <translation>无有效核查</translation>
    </message>
    <message>
        <source>Instrument checked %1 against standard %2</source>
        <translation>仪器已于 %1 用标准板 %2 核查</translation>
    </message>
    <message>
        <source>Instrument not checked: no passing check yet</source>
        <translation>仪器未核查：尚无通过的核查</translation>
    </message>
    <message>
        <source>Instrument check due: the last passing check was %1</source>
        <translation>仪器需要核查：上次通过的核查在 %1</translation>
    </message>
    <message>
        <source>Instrument check due: the certificate of standard %1 expired on %2</source>
        <translation>仪器需要核查：标准板 %1 的证书已于 %2 过期</translation>
    </message>
    <message>
        <source>%1.
This installation asks for a passing check first. To go on without one, type the reason; it is recorded.</source>
        <translation>%1。
本安装要求先通过核查。若不核查继续，请输入原因；原因将被记录。</translation>
    </message>
    <message>
        <source>The reason could not be recorded, so the instrument cannot be used without a check: %1</source>
        <translation>原因无法记录，因此不能在未核查的情况下使用仪器：%1</translation>
    </message>
    <message>
        <source>The instrument&apos;s %1 could not be recorded: %2</source>
        <translation>无法记录仪器的 %1：%2</translation>
    </message>
    <message>
        <source>none (Pp, Ppk, Cp, Cpk and NG rows need one)</source>
        <translation>无（Pp、Ppk、Cp、Cpk 和 NG 行需要标准样）</translation>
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
        <translation>组内 σ (MR̄/1.128)</translation>
    </message>
    <message>
        <source>60° mean of %1 rows: %2</source>
        <translation>%1 行的 60° 平均值：%2</translation>
    </message>
</context>
<context>
    <name>TavrinApplication</name>
    <message>
        <source>open a data file</source>
        <translation>打开数据文件</translation>
    </message>
    <message>
        <source>save the table</source>
        <translation>保存表格</translation>
    </message>
    <message>
        <source>save the table under a new name</source>
        <translation>以新名称保存表格</translation>
    </message>
    <message>
        <source>export rows as CSV</source>
        <translation>将行导出为 CSV</translation>
    </message>
    <message>
        <source>print every row</source>
        <translation>打印全部行</translation>
    </message>
    <message>
        <source>end the program</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>tolerance</source>
        <translation>容差</translation>
    </message>
    <message>
        <source>print information</source>
        <translation>打印信息</translation>
    </message>
    <message>
        <source>port settings</source>
        <translation>端口设置</translation>
    </message>
    <message>
        <source>measure</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>upload the instrument&apos;s records</source>
        <translation>上传仪器记录</translation>
    </message>
    <message>
        <source>standard values</source>
        <translation>标准值</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>instrument configuration</source>
        <translation>仪器配置</translation>
    </message>
    <message>
        <source>zero correction</source>
        <translation>零点校正</translation>
    </message>
    <message>
        <source>adjustment factors</source>
        <translation>调整因子</translation>
    </message>
    <message>
        <source>export the ticked rows</source>
        <translation>导出选中的行</translation>
    </message>
    <message>
        <source>print the ticked rows</source>
        <translation>打印选中的行</translation>
    </message>
    <message>
        <source>delete the ticked rows</source>
        <translation>删除选中的行</translation>
    </message>
    <message>
        <source>rename the row</source>
        <translation>重命名该行</translation>
    </message>
    <message>
        <source>delete the row</source>
        <translation>删除该行</translation>
    </message>
    <message>
        <source>make the row the standard sample</source>
        <translation>将该行设为标准样</translation>
    </message>
    <message>
        <source>statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>scale the chart to the readings</source>
        <translation>按读数缩放图表</translation>
    </message>
    <message>
        <source>about</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>user manual</source>
        <translation>用户手册</translation>
    </message>
    <message>
        <source>choose the language</source>
        <translation>选择语言</translation>
    </message>
    <message>
        <source>The language could not be stored in %1.</source>
        <translation>无法将语言保存到 %1。</translation>
    </message>
    <message>
        <source>The language applies after a restart of the program.</source>
        <translation>新语言将在程序重新启动后生效。</translation>
    </message>
    <message>
        <source>The chart&apos;s scaling could not be stored in %1.</source>
        <translation>无法将图表缩放设置保存到 %1。</translation>
    </message>
    <message>
        <source>history</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Data Upload</source>
        <translation>数据上传</translation>
    </message>
    <message>
        <source>check standards</source>
        <translation>核查标准板</translation>
    </message>
    <message>
        <source>check the instrument</source>
        <translation>核查仪器</translation>
    </message>
    <message>
        <source>checks</source>
        <translation>核查记录</translation>
    </message>
    <message>
        <source>control chart</source>
        <translation>控制图</translation>
    </message>
    <message>
        <source>Why are these rows deleted (%1)? The reason is recorded.</source>
        <translation>为什么删除这些行（%1）？原因将被记录。</translation>
    </message>
</context>
<context>
    <name>TolSetForm</name>
    <message>
        <source>Tolerance Setting</source>
        <translation>容差设置</translation>
    </message>
    <message>
        <source>The tolerance could not be stored in the settings.</source>
        <translation>容差无法保存到设置中。</translation>
    </message>
</context>
<context>
    <name>Tolerance</name>
    <message>
        <source>Tolerance: </source>
        <translation>容差：</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>容差：</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>Starting LibreOffice</source>
        <translation>正在启动 LibreOffice</translation>
    </message>
    <message>
        <source>Opening the template %1</source>
        <translation>正在打开模板 %1</translation>
    </message>
    <message>
        <source>Closing the workbook</source>
        <translation>正在关闭工作簿</translation>
    </message>
</context>
<context>
    <name>WorkbookClient</name>
    <message>
        <source>LibreOffice Calc is needed for the export and the report, and it was not found in %1.

Install it with &quot;sudo apt install libreoffice-calc&quot;, or give its program folder under [Office] in data/install.ini.</source>
        <translation>导出和报告需要 LibreOffice Calc，但在 %1 中未找到。

请用“sudo apt install libreoffice-calc”安装，或在 data/install.ini 的 [Office] 下给出其程序文件夹。</translation>
    </message>
    <message>
        <source>The spreadsheet helper %1 is missing, so the program cannot use LibreOffice. Reinstall the program.</source>
        <translation>缺少电子表格辅助程序 %1，程序无法使用 LibreOffice。请重新安装程序。</translation>
    </message>
    <message>
        <source>The spreadsheet helper %1 cannot be started: %2</source>
        <translation>无法启动电子表格辅助程序 %1：%2</translation>
    </message>
    <message>
        <source>The spreadsheet helper gave no reason.</source>
        <translation>电子表格辅助程序未给出原因。</translation>
    </message>
    <message>
        <source>The spreadsheet helper has ended.</source>
        <translation>电子表格辅助程序已结束。</translation>
    </message>
    <message>
        <source>The spreadsheet helper ended unexpectedly.</source>
        <translation>电子表格辅助程序意外结束。</translation>
    </message>
    <message>
        <source>The spreadsheet helper stopped answering and was ended.</source>
        <translation>电子表格辅助程序停止响应，已被结束。</translation>
    </message>
</context>
<context>
    <name>WriteCorrectionDataForm</name>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Standard Value Write</source>
        <translation>标准值写入</translation>
    </message>
    <message>
        <source>Communication port is not open!</source>
        <translation>通信端口未打开！</translation>
    </message>
    <message>
        <source>    Write standard value success!    </source>
        <translation>    标准值写入成功！    </translation>
    </message>
    <message>
        <source>    Write standard value failed!    </source>
        <translation>    标准值写入失败！    </translation>
    </message>
    <message>
        <source>The standard values could not be stored in the settings.</source>
        <translation>标准值无法保存到设置中。</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About </source>
        <translation>关于 </translation>
    </message>
    <message>
        <source>Description: For VK series gloss meter</source>
        <translation>说明：用于 VK 系列光泽度仪</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>系统信息(&amp;S)...</source>
        <translation>系统信息(&amp;S)...</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>版本：</translation>
    </message>
</context>
</TS>
